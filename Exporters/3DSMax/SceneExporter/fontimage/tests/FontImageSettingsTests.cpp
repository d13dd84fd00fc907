/*
 * Checks how the font image tool's settings record is written to its small XML file and read back,
 * and how the texts of character codes turn into numbers. The tests that touch files work in a
 * temporary folder of their own: some build a record, save it and compare the text or the reloaded
 * record, others feed hand-written XML through LoadText and look at the fields. ExpectSameSettings
 * is the comparison that the round trip and the bad files share. Loading is expected to be lenient
 * with odd values but to fail on broken XML, and a failed load leaves the defaults in the record.
 */
#include "fontimage/FontImageCreatorSettings.h"

#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quorvel;
using QuorvelTest::TemporaryFolder;

namespace {

// Each call overwrites the same file and loads it into a new record, so a test can call this twice
// without values of the first text reaching the second. A wrong result from Load is a non-fatal
// failure and the record is returned either way, which lets a test look at what a failed Load left
// behind.
FontImageCreatorSettings LoadText(const TemporaryFolder& folder, const std::string& text, bool expected = true)
{
    folder.Write("test.fisettings", text);
    FontImageCreatorSettings settings;
    settings.fontSize = 99;  // Load must replace everything, this included
    EXPECT_EQ(expected, settings.Load(folder.File("test.fisettings")));
    return settings;
}

// A field added to the record has to be added here too, or a round trip that loses it would still
// pass. Colours go through decimal text, so they are compared with the small tolerance of
// EXPECT_FLOAT_EQ. The streamed layer number tells which turn of the loop failed.
void ExpectSameSettings(const FontImageCreatorSettings& a, const FontImageCreatorSettings& b)
{
    EXPECT_EQ(a.fontFileName, b.fontFileName);
    EXPECT_EQ(a.fontSize, b.fontSize);
    EXPECT_EQ(a.fontResolution, b.fontResolution);
    EXPECT_EQ(a.strokeWidth, b.strokeWidth);
    EXPECT_EQ(a.lineCap, b.lineCap);
    EXPECT_EQ(a.lineJoin, b.lineJoin);
    EXPECT_EQ(a.dropShadowOffsetX, b.dropShadowOffsetX);
    EXPECT_EQ(a.dropShadowOffsetY, b.dropShadowOffsetY);
    for (int layer = 0; layer < FontImageLayerCount; ++layer) {
        EXPECT_EQ(a.colorBehaviors[layer], b.colorBehaviors[layer]) << layer;
        EXPECT_FLOAT_EQ(a.layerColors[layer].r, b.layerColors[layer].r) << layer;
        EXPECT_FLOAT_EQ(a.layerColors[layer].g, b.layerColors[layer].g) << layer;
        EXPECT_FLOAT_EQ(a.layerColors[layer].b, b.layerColors[layer].b) << layer;
        EXPECT_FLOAT_EQ(a.layerColors[layer].a, b.layerColors[layer].a) << layer;
        EXPECT_EQ(a.createLayerImages[layer], b.createLayerImages[layer]) << layer;
        EXPECT_EQ(a.layerImageFileNames[layer], b.layerImageFileNames[layer]) << layer;
    }
    EXPECT_EQ(a.includeAlpha, b.includeAlpha);
    EXPECT_EQ(a.paddingTop, b.paddingTop);
    EXPECT_EQ(a.paddingRight, b.paddingRight);
    EXPECT_EQ(a.paddingBottom, b.paddingBottom);
    EXPECT_EQ(a.paddingLeft, b.paddingLeft);
    EXPECT_EQ(a.characterCodes, b.characterCodes);
    EXPECT_EQ(a.createCombinedImage, b.createCombinedImage);
    EXPECT_EQ(a.combinedImageFileName, b.combinedImageFileName);
    EXPECT_EQ(a.createFontDefinition, b.createFontDefinition);
    EXPECT_EQ(a.fontDefinitionFileName, b.fontDefinitionFileName);
}

}  // namespace

// A leading 0, 0x, 0X, h or H makes the text hexadecimal: "041" is 0x41 = 65, not octal 33, while
// "65" is decimal. Reading stops at the first character that does not fit, so "49abc" gives 49 and
// "0x1g" gives 1, and with nothing to read the result is 0. Values are kept modulo 2^32: "-1"
// becomes 4294967295 and "4294967296" becomes 0.
TEST(CharacterCodeTexts, ParseAsDecimalOrHexadecimal)
{
    const struct {
        const char* text;
        uint32_t code;
    } cases[] = {{"65", 65},       {"041", 65},       {"0x41", 65},     {"0X41", 65},       {"h41", 65},
                 {"H41", 65},      {"0", 0},          {"", 0},          {"abc", 0},         {"031", 49},
                 {"  49", 49},     {"+49", 49},       {"-1", 4294967295u}, {"49abc", 49},   {"0xFFFFFFFF", 4294967295u},
                 {"0x1g", 1},      {"0xg", 0},        {"4294967296", 0}, {"h", 0},          {"0x", 0}};
    // The quotes in the failure text make the empty text and the leading spaces visible.
    for (const auto& entry : cases)
        EXPECT_EQ(entry.code, ParseCharacterCode(entry.text)) << '"' << entry.text << '"';
    // This reader takes bare digits of either case. A first character that is no hexadecimal digit
    // gives 0, even when a digit follows it.
    EXPECT_EQ(0xABu, ParseHexCharacterCode("aB"));
    EXPECT_EQ(0u, ParseHexCharacterCode("z1"));
}

// Other tests lean on these values: the saved document below shows size 16, resolution 96 and the
// round line cap although that test never sets them. A changed default therefore means a changed
// golden text.
TEST(FontImageSettings, DefaultsAreTheToolsStartingPoint)
{
    const FontImageCreatorSettings settings;
    EXPECT_EQ(16, settings.fontSize);
    EXPECT_EQ(96, settings.fontResolution);
    EXPECT_EQ(1, settings.strokeWidth);
    EXPECT_EQ(1, settings.lineCap);
    EXPECT_EQ(0, settings.lineJoin);
    EXPECT_EQ(ColorBehavior::Bw, settings.colorBehaviors[Fill]);
    EXPECT_EQ(ColorBehavior::None, settings.colorBehaviors[Stroke]);
    EXPECT_EQ(ColorBehavior::None, settings.colorBehaviors[DropShadow]);
    EXPECT_FLOAT_EQ(1.0f, settings.layerColors[Fill].r);
    EXPECT_FLOAT_EQ(0.0f, settings.layerColors[Stroke].r);
    EXPECT_TRUE(settings.includeAlpha);
    EXPECT_TRUE(settings.createCombinedImage);
    EXPECT_TRUE(settings.createLayerImages[Fill]);
    EXPECT_FALSE(settings.createLayerImages[Stroke]);
    EXPECT_FALSE(settings.createFontDefinition);
    EXPECT_TRUE(settings.characterCodes.empty());
}

// The file is compared byte for byte, so the order of elements and attributes, the indentation and
// the six decimals of the colours are all part of the format.
TEST(FontImageSettings, SavesTheDocumentInItsFixedOrder)
{
    TemporaryFolder folder;
    FontImageCreatorSettings settings;
    settings.fontFileName = "/fonts/My Font.ttf";
    settings.layerColors[Stroke] = {0.25f, 0.5f, 1.0f, 0.125f};
    settings.colorBehaviors[Stroke] = ColorBehavior::Rgb;
    settings.lineJoin = 2;
    settings.dropShadowOffsetY = -2;
    settings.paddingTop = 1;
    settings.paddingRight = 2;
    settings.paddingBottom = 3;
    settings.paddingLeft = 4;
    // The entries cover the forms on disk: two different texts make a range, equal texts such as
    // "0x41" twice make a single, and an empty end stays a range with end="". The texts are stored
    // as typed, not as numbers.
    settings.characterCodes = {{"32", "126"}, {"0x41", "0x41"}, {"h42", ""}};
    settings.combinedImageFileName = "out.png";
    settings.createLayerImages[DropShadow] = true;
    settings.layerImageFileNames[DropShadow] = "shadow.png";
    // An empty file name leaves the attribute out, which is why fillImage has create="true" alone
    // while dropShadowImage carries its name. The numbers of the line styles become words: lineCap
    // 1 is "round" and lineJoin 2 is "miter".
    ASSERT_TRUE(settings.Save(folder.File("golden.fisettings")));
    EXPECT_EQ("<settings>\n"
              "    <font fileName=\"/fonts/My Font.ttf\" size=\"16\" resolution=\"96\" />\n"
              "    <fill colorBehavior=\"bw\">\n"
              "        <color r=\"1.000000\" g=\"1.000000\" b=\"1.000000\" a=\"1.000000\" />\n"
              "    </fill>\n"
              "    <stroke colorBehavior=\"rgb\" width=\"1\" lineCap=\"round\" lineJoin=\"miter\">\n"
              "        <color r=\"0.250000\" g=\"0.500000\" b=\"1.000000\" a=\"0.125000\" />\n"
              "    </stroke>\n"
              "    <dropShadow colorBehavior=\"none\" offsetX=\"1\" offsetY=\"-2\">\n"
              "        <color r=\"0.000000\" g=\"0.000000\" b=\"0.000000\" a=\"1.000000\" />\n"
              "    </dropShadow>\n"
              "    <alpha include=\"true\" />\n"
              "    <padding top=\"1\" right=\"2\" bottom=\"3\" left=\"4\" />\n"
              "    <characterCodes>\n"
              "        <range start=\"32\" end=\"126\" />\n"
              "        <single value=\"0x41\" />\n"
              "        <range start=\"h42\" end=\"\" />\n"
              "    </characterCodes>\n"
              "    <combinedImage create=\"true\" fileName=\"out.png\" />\n"
              "    <fillImage create=\"true\" />\n"
              "    <strokeImage create=\"false\" />\n"
              "    <dropShadowImage create=\"true\" fileName=\"shadow.png\" />\n"
              "    <fontDefinition create=\"false\" />\n"
              "</settings>\n",
              folder.Read("golden.fisettings"));
}

// The fields set here differ from their defaults, because a default that Save dropped or Load
// ignored would come back right by accident. The colour parts are 0.25, 0.5 and 0.75, which six
// decimals hold exactly.
TEST(FontImageSettings, SaveAndLoadReturnTheRecord)
{
    TemporaryFolder folder;
    FontImageCreatorSettings settings;
    settings.fontFileName = "DejaVuSans.ttf";
    settings.fontSize = 32;
    settings.strokeWidth = 3;
    settings.lineCap = 2;
    settings.lineJoin = 1;
    settings.colorBehaviors[Fill] = ColorBehavior::Rgb;
    settings.colorBehaviors[DropShadow] = ColorBehavior::Bw;
    settings.layerColors[Fill] = {0.5f, 0.25f, 0.75f, 0.5f};
    settings.includeAlpha = false;
    // The first entry goes to disk as a single and has to come back with both texts filled; the
    // second goes as a range.
    settings.characterCodes = {{"9", "9"}, {"65", "90"}};
    settings.createCombinedImage = false;
    settings.createLayerImages[Stroke] = true;
    settings.layerImageFileNames[Fill] = "fill.tga";
    settings.layerImageFileNames[Stroke] = "stroke.png";
    settings.createLayerImages[DropShadow] = true;
    settings.layerImageFileNames[DropShadow] = "shadow.png";
    settings.createFontDefinition = true;
    settings.fontDefinitionFileName = "Font.fontdef";
    ASSERT_TRUE(settings.Save(folder.File("round.fisettings")));
    FontImageCreatorSettings loaded;
    ASSERT_TRUE(loaded.Load(folder.File("round.fisettings")));
    ExpectSameSettings(settings, loaded);
}

// Save accepts numbers that have no word of their own, and the next Load settles them. The fill
// starts as Bw in a new record, so the None found here comes from reading the file and not from a
// default left alone.
TEST(FontImageSettings, ValuesOutsideTheirWordsComeBackAsTheFallbacks)
{
    TemporaryFolder folder;
    FontImageCreatorSettings settings;
    settings.colorBehaviors[Fill] = static_cast<ColorBehavior>(7);
    settings.lineCap = 5;
    settings.lineJoin = -1;
    // Six decimals turn 0.1234567 into 0.123457, so saving a colour rounds it.
    settings.layerColors[Fill].r = 0.1234567f;
    ASSERT_TRUE(settings.Save(folder.File("odd.fisettings")));
    FontImageCreatorSettings loaded;
    ASSERT_TRUE(loaded.Load(folder.File("odd.fisettings")));
    EXPECT_EQ(ColorBehavior::None, loaded.colorBehaviors[Fill]);
    EXPECT_EQ(1, loaded.lineCap);
    EXPECT_EQ(0, loaded.lineJoin);
    EXPECT_FLOAT_EQ(0.123457f, loaded.layerColors[Fill].r);
}

// Names matter only in places: the root may be called "anything" and the fill's colour child "c".
// The elements may come in another order than Save writes them, and an unknown one is passed over.
TEST(FontImageSettings, LoadReadsEachElementAsWritten)
{
    TemporaryFolder folder;
    // A fill without colorBehavior turns the layer off; a font without size gives 0; a stroke
    // without width keeps 1; only "false" is false; a missing create is true.
    FontImageCreatorSettings settings = LoadText(folder,
                                                 "<anything><fill><c r=\"0.5\" b=\"x\"/></fill>"
                                                 "<font fileName=\"a.ttf\"/>"
                                                 "<stroke colorBehavior=\"RGB\" lineCap=\"square\" lineJoin=\"Bevel\"/>"
                                                 "<alpha include=\"False\"/>"
                                                 "<fontDefinition fileName=\"f.cfg\"/>"
                                                 "<combinedImage create=\"0\"/>"
                                                 "<unknown size=\"3\"/></anything>");
    EXPECT_EQ(ColorBehavior::None, settings.colorBehaviors[Fill]);
    // The parts of a colour are read one by one: r is 0.5, the absent g stays 1, and b="x",
    // present but no number, becomes 0.
    EXPECT_FLOAT_EQ(0.5f, settings.layerColors[Fill].r);
    EXPECT_FLOAT_EQ(1.0f, settings.layerColors[Fill].g);
    EXPECT_FLOAT_EQ(0.0f, settings.layerColors[Fill].b);
    EXPECT_EQ("a.ttf", settings.fontFileName);
    EXPECT_EQ(0, settings.fontSize);
    EXPECT_EQ(0, settings.fontResolution);
    // Words are matched with their case. "RGB" is not "rgb" and turns the stroke off, "Bevel"
    // falls back to 0, while "square" is known and gives 2.
    EXPECT_EQ(ColorBehavior::None, settings.colorBehaviors[Stroke]);
    EXPECT_EQ(1, settings.strokeWidth);
    EXPECT_EQ(2, settings.lineCap);
    EXPECT_EQ(0, settings.lineJoin);
    EXPECT_TRUE(settings.includeAlpha);
    EXPECT_TRUE(settings.createFontDefinition);
    EXPECT_EQ("f.cfg", settings.fontDefinitionFileName);
    EXPECT_TRUE(settings.createCombinedImage);

    // Whole numbers are read as far as they go: " -3px" gives -3, "+4" gives 4 and "x" gives 0. An
    // absent offsetX stays 1, but an absent padding is 0.
    settings = LoadText(folder, "<settings><alpha include=\"false\"/><padding top=\" -3px\" left=\"x\"/>"
                                "<dropShadow colorBehavior=\"bw\" offsetY=\"+4\"/></settings>");
    EXPECT_FALSE(settings.includeAlpha);
    EXPECT_EQ(-3, settings.paddingTop);
    EXPECT_EQ(0, settings.paddingLeft);
    EXPECT_EQ(0, settings.paddingRight);
    EXPECT_EQ(ColorBehavior::Bw, settings.colorBehaviors[DropShadow]);
    EXPECT_EQ(1, settings.dropShadowOffsetX);
    EXPECT_EQ(4, settings.dropShadowOffsetY);
}

TEST(FontImageSettings, CodeEntriesReuseThePreviousChildsTexts)
{
    TemporaryFolder folder;
    const FontImageCreatorSettings settings =
        LoadText(folder, "<settings><characterCodes><range end=\"5\"/><range start=\"10\"/><other value=\"1\"/>"
                         "<single/><single value=\"7\"/><range end=\"\"/></characterCodes>"
                         "<characterCodes><single value=\"8\"/></characterCodes></settings>");
    // Start and end carry over from child to child. The first range has no start yet; the second
    // sets 10 and keeps the end 5. The other element adds nothing and its value is not taken over,
    // as the empty single after it still gives 10 twice. The last range keeps the start 7 but
    // takes the empty end that is written out. The second characterCodes element adds to the list
    // instead of replacing it.
    const std::vector<CharacterCodeEntry> expected = {{"", "5"}, {"10", "5"}, {"10", "10"}, {"7", "7"}, {"7", ""},
                                                      {"8", "8"}};
    EXPECT_EQ(expected, settings.characterCodes);
}

// An absent element is not the same as an element without create: the latter loads as true, while
// here the drop shadow image stays off with an empty name.
TEST(FontImageSettings, OlderFilesWithoutTheDropShadowImageLoadAsBefore)
{
    TemporaryFolder folder;
    const FontImageCreatorSettings settings =
        LoadText(folder, "<settings><fillImage create=\"false\" fileName=\"f.png\"/></settings>");
    EXPECT_FALSE(settings.createLayerImages[Fill]);
    EXPECT_EQ("f.png", settings.layerImageFileNames[Fill]);
    EXPECT_FALSE(settings.createLayerImages[DropShadow]);
    EXPECT_EQ("", settings.layerImageFileNames[DropShadow]);
}

// A failed load must also undo what it had read so far: in the unclosed case the size 12 comes
// before the error and may not stay, nor may the 99 that LoadText puts in.
TEST(FontImageSettings, BadFilesLeaveTheDefaults)
{
    TemporaryFolder folder;
    const struct {
        const char* name;
        // A std::string, because the binary text begins with a zero byte, where a plain C string
        // would end. Its length 14 is 3 leading bytes plus the 11 of the element.
        std::string text;
        bool loads;
    } cases[] = {{"not XML", "this is not XML <", false},
                 {"empty", "", false},
                 {"no element", "<?xml version=\"1.0\"?><!-- nothing -->", false},
                 {"unclosed", "<settings><font size=\"12\">", false},
                 {"binary", std::string("\0\x01\xff<settings/>", 14), false},
                 {"huge and odd numbers",
                  "<settings><font size=\"99999999999999999999\" resolution=\"-2147483648\"/>"
                  "<stroke width=\"abc\"/><fill><color r=\"1e999\" g=\"nan\" a=\"-5\"/></fill></settings>",
                  true}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        const FontImageCreatorSettings settings = LoadText(folder, entry.text, entry.loads);
        if (!entry.loads) {
            ExpectSameSettings(DefaultFontImageCreatorSettings, settings);
            continue;
        }
        // Digits beyond 32 bits wrap, as the code texts do.
        EXPECT_EQ(1661992959, settings.fontSize);
        // The size above is 10^20 - 1 modulo 2^32. The lowest int is written as a difference
        // because 2147483648 does not fit an int. A width that is no number gives 0, although a
        // missing one keeps 1, and the negative alpha is not clamped.
        EXPECT_EQ(-2147483647 - 1, settings.fontResolution);
        EXPECT_EQ(0, settings.strokeWidth);
        EXPECT_FLOAT_EQ(-5.0f, settings.layerColors[Fill].a);
    }
    FontImageCreatorSettings settings;
    // Any size but the default will do: Load has to reset the record even when there is no file to
    // open.
    settings.fontSize = 3;
    EXPECT_FALSE(settings.Load(folder.File("missing.fisettings")));
    ExpectSameSettings(DefaultFontImageCreatorSettings, settings);
    EXPECT_FALSE(settings.Load(folder.Path()));
}

TEST(FontImageSettings, AFailedSaveReportsAndKeepsTheEarlierFile)
{
    TemporaryFolder folder;
    folder.Write("kept.fisettings", "earlier");
    const FontImageCreatorSettings settings;
    // Save does not create missing folders, and it cannot write over a folder. Both must come back
    // as false, with the other file in the folder left alone.
    EXPECT_FALSE(settings.Save(folder.File("no/such/folder/x.fisettings")));
    EXPECT_FALSE(settings.Save(folder.Path()));
    EXPECT_EQ("earlier", folder.Read("kept.fisettings"));
}
