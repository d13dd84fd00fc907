/*
 * Checks the exporter's view of the host application: its folders, units, fog, colours, materials,
 * image copying and viewport drivers. Most tests first put the fake host or a temporary folder
 * into a known state and then compare what ApplicationAccessor reports. Host folders, UI colours
 * and viewport drivers are process-wide, so what one test sets can be seen by a later one unless
 * it is reset.
 */
#include "settings/ApplicationAccessor.h"

#include "MaxSdk/Bitmap.h"
#include "MaxSdk/HostDirectories.h"
#include "MaxSdk/UserInterfaceColors.h"
#include "TestSupport/HeadlessOgre.h"

#include <Ogre.h>

#include <fstream>
#include "MaxSdk/SceneFixture.h"
#include "MaxSdk/Win32.h"
#include "TestSupport/TemporaryFolder.h"
#include "foundation/MaxSceneQueries.h"

#include <wx/filefn.h>

#include <cmath>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Quorvel::ApplicationAccessor;

// These ids go to SetHostDirectory and must match the ones the accessor asks the host for;
// otherwise the queries would not see the folders set here.
constexpr int MaxProgramDirectoryId = 20;
constexpr int MaxProjectDirectoryId = 32;

class ApplicationAccessorTest : public ::testing::Test {
protected:
    // The host folders outlive the test object, so they are emptied here; the test of separate ids
    // relies on starting with no project folder.
    void TearDown() override {
        MaxSdk::SetHostDirectory(MaxProgramDirectoryId, "");
        MaxSdk::SetHostDirectory(MaxProjectDirectoryId, "");
    }
};

struct SeparatorCase {
    std::string reported;
    std::string expected;
};

// What the host reports, and the folder text the exporter works with.
const SeparatorCase SeparatorCases[] = {
    {"", ""},
    {"/opt/max", "/opt/max/"},
    {"/opt/max/", "/opt/max/"},
    {"relative", "relative/"},
    {"C:\\3dsmax", "C:\\3dsmax\\"},
    {"C:\\3dsmax\\", "C:\\3dsmax\\"},
    {"C:/3dsmax", "C:/3dsmax/"},
    // The first separator in the text decides, as stored Windows folders mix them.
    {"D:\\a/b", "D:\\a/b\\"},
    {"/a\\b", "/a\\b/"},
};

// Pairs a getter with the host folder it reads, so that one loop can run every separator case
// against all three getters.
struct Query {
    const char* name;
    int directoryId;
    std::function<wxString()> get;
};

const Query Queries[] = {
    {"GetMaxDirectory", MaxProgramDirectoryId, &ApplicationAccessor::GetMaxDirectory},
    {"GetMaxDirectoryPath", MaxProgramDirectoryId, &ApplicationAccessor::GetMaxDirectoryPath},
    {"GetProjectDirectory", MaxProjectDirectoryId, &ApplicationAccessor::GetProjectDirectory},
};

TEST_F(ApplicationAccessorTest, EveryQueryEndsTheReportedFolderWithASeparator) {
    for (const Query& query : Queries) {
        for (const SeparatorCase& entry : SeparatorCases) {
            MaxSdk::SetHostDirectory(query.directoryId, entry.reported);
            EXPECT_EQ(query.get(), wxString::FromUTF8(entry.expected)) << query.name << " of " << entry.reported;
        }
    }
}

TEST_F(ApplicationAccessorTest, ProgramAndProjectDirectoriesComeFromTheirOwnIds) {
    MaxSdk::SetHostDirectory(MaxProgramDirectoryId, "/opt/max");
    // An unset folder stays empty instead of becoming a lone separator, and the program folder
    // does not leak into it.
    EXPECT_EQ(ApplicationAccessor::GetProjectDirectory(), wxString());
    MaxSdk::SetHostDirectory(MaxProjectDirectoryId, "/home/me/project");
    EXPECT_EQ(ApplicationAccessor::GetMaxDirectory(), wxString("/opt/max/"));
    EXPECT_EQ(ApplicationAccessor::GetProjectDirectory(), wxString("/home/me/project/"));
}

TEST_F(ApplicationAccessorTest, FolderNamesKeepTheirNonAsciiCharacters) {
    // The literal is split because b is a hexadecimal digit: joined up, the escape \x9C would
    // swallow it.
    MaxSdk::SetHostDirectory(MaxProgramDirectoryId, "/opt/Max \xC3\x9C" "bersicht");
    EXPECT_EQ(ApplicationAccessor::GetMaxDirectory(), wxString::FromUTF8("/opt/Max \xC3\x9C" "bersicht/"));
}

}  // namespace

namespace {

using namespace Quorvel;

TEST(ApplicationAccessorServicesTest, MasterScaleByUnitName) {
    MaxSdk::SceneFixture scene;
    // With one system unit equal to one metre, the expected factors are simply the number of named
    // units in a metre, such as 1 / 0.3048 feet.
    scene.Host().SetSystemUnit(UNITS_METERS, 1.0);
    const std::pair<const char*, double> cases[] = {
        {"Feet", 1.0 / 0.3048}, {"METERS", 1.0}, {"kilometers", 0.001}, {"miles", 1.0 / 1609.344}};
    for (const auto& c : cases) {
        // The name is passed as a variable because the call can change it: a known name comes back
        // as it was, an unknown one comes back empty.
        wxString unit = c.first;
        EXPECT_NEAR(c.second, ApplicationAccessor::GetMasterScale(unit), 1e-6) << c.first;
        EXPECT_EQ(c.first, unit);
    }
    wxString unknown = "cubits";
    // An unknown unit falls back to the host's own system unit scale.
    EXPECT_FLOAT_EQ(GetSystemUnitScale(), ApplicationAccessor::GetMasterScale(unknown));
    EXPECT_EQ("", unknown);
}

TEST(ApplicationAccessorServicesTest, FogIsTheFirstStandardOneWithRangesHeldToOne) {
    MaxSdk::SceneFixture scene;
    float nearRange = -5, farRange = -5;
    AColor colour;
    auto* layered = new StdFog();
    // Type 1 is layered fog, which both calls pass over. As the only atmosphere in the scene it
    // makes them fail, and the near range keeps its -5.
    layered->SetType(1);
    scene.Host().AddAtmosphere(layered);
    EXPECT_FALSE(ApplicationAccessor::GetFog(nearRange, farRange, colour, 0));
    EXPECT_FALSE(ApplicationAccessor::SetFog(0.5f, 0.5f, Color(1, 1, 1), 0));
    EXPECT_FLOAT_EQ(-5.0f, nearRange);

    auto* fog = new StdFog();
    fog->SetNear(0.3f);
    fog->SetFar(0.6f);
    scene.Host().AddAtmosphere(fog);
    // A negative range means leave it unchanged: near keeps 0.3 while far takes the 0.5.
    EXPECT_TRUE(ApplicationAccessor::SetFog(-1.0f, 0.5f, Color(0, 1, 0), 0));
    EXPECT_FLOAT_EQ(0.3f, fog->GetNear(0));
    EXPECT_FLOAT_EQ(0.5f, fog->GetFar(0));
    // Both ranges are above the limit and are held to 1, which the read below confirms. The
    // layered fog is still first in the list, so this also shows that it is skipped.
    EXPECT_TRUE(ApplicationAccessor::SetFog(2.0f, 2.0f, Color(0, 1, 0), 0));
    ASSERT_TRUE(ApplicationAccessor::GetFog(nearRange, farRange, colour, 0));
    EXPECT_FLOAT_EQ(1.0f, nearRange);
    EXPECT_FLOAT_EQ(1.0f, farRange);
    EXPECT_EQ(AColor(0, 1, 0, 1), colour);
}

TEST(ApplicationAccessorServicesTest, ColoursBecomeBytesHeldToTheirRange) {
    const std::pair<AColor, wxColour> cases[] = {
        {AColor(1.0f, 0.5f, 0.0f, 1.0f), wxColour(255, 127, 0, 255)},
        {AColor(2.0f, -0.5f, 1.01f, 0.0f), wxColour(255, 0, 255, 0)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.second, ApplicationAccessor::ToWxColour(c.first));
}

TEST(ApplicationAccessorServicesTest, MaterialReferencesExpandMultiMaterials) {
    MaxSdk::SceneFixture scene;
    auto* stone = new StandInMtl("Stone");
    MultiMtl* multi = NewDefaultMultiMtl();
    multi->SetName("Multi");
    // Two slots with only the first filled: the empty one must still give an entry, with the
    // multi-material as parent and a null material.
    multi->SetNumSubMtls(2);
    multi->SetSubMtl(0, stone);
    scene.AddNode("Box")->SetMtl(multi);
    // The list starts with one entry so that the size check also proves GetMaterials replaces the
    // contents instead of appending.
    std::vector<MaterialReference> materials{MaterialReference()};
    MaterialReference(nullptr, multi).GetMaterials(materials);
    ASSERT_EQ(2u, materials.size());
    EXPECT_EQ(MaterialReference(multi, stone), materials[0]);
    EXPECT_EQ(MaterialReference(multi, nullptr), materials[1]);
    MaterialReference(nullptr, stone).GetMaterials(materials);
    ASSERT_EQ(1u, materials.size());
    EXPECT_EQ(MaterialReference(nullptr, stone), materials[0]);
    // An empty reference expands to nothing, and the stone entry from the call before is cleared.
    MaterialReference().GetMaterials(materials);
    EXPECT_TRUE(materials.empty());
    EXPECT_EQ(stone, MaterialReference::FromName("Stone").material);
    EXPECT_EQ("Stone", MaterialReference::FromName("Stone").GetName());
    // A name that matches no material gives an empty reference, whose name reads as empty text.
    EXPECT_EQ("", MaterialReference::FromName("Wood").GetName());
    ApplicationAccessor::GetMaterialEditorMaterial(materials);
    EXPECT_TRUE(materials.empty());
    scene.Host().ClearScene();
}

TEST(ApplicationAccessorServicesTest, ImagesOfOneExtensionAreCopiedWhole) {
    QuorvelTest::TemporaryFolder folder;
    // The content is no real picture, so this can succeed only if files of one extension are
    // copied byte for byte without decoding. The extensions are compared without regard to case,
    // as b.PNG shows.
    folder.Write("a.png", "image bytes");
    EXPECT_TRUE(ApplicationAccessor::ConvertCopyImage(folder.File("a.png"), folder.File("b.PNG")));
    EXPECT_EQ("image bytes", folder.Read("b.PNG"));
    // Case counts here: a.PNG is another file, and the same file named twice is left alone.
    EXPECT_TRUE(ApplicationAccessor::ConvertCopyImage(folder.File("a.png"), folder.File("a.PNG")));
    EXPECT_EQ("image bytes", folder.Read("a.PNG"));
    // The same file under another spelling: opening it for writing would empty the source before
    // it was read, so the content is checked afterwards.
    EXPECT_TRUE(ApplicationAccessor::ConvertCopyImage(folder.File("a.png"), folder.Path() + "./a.png"));
    EXPECT_EQ("image bytes", folder.Read("a.png"));

    folder.Write("locked.png", "old");
    // A read-only target must still be overwritten, not reported as a failure.
    SetFileAttributesA(folder.File("locked.png").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(ApplicationAccessor::ConvertCopyImage(folder.File("a.png"), folder.File("locked.png")));
    EXPECT_EQ("image bytes", folder.Read("locked.png"));

    // A folder in the target's place cannot be replaced by a file, so the copy must report
    // failure.
    wxMkdir(folder.File("folder.png"));
    EXPECT_FALSE(ApplicationAccessor::ConvertCopyImage(folder.File("a.png"), folder.File("folder.png")));
    EXPECT_FALSE(ApplicationAccessor::ConvertCopyImage(folder.File("missing.png"), folder.File("c.png")));
    // Read gives empty text here, so the failed copy left no content behind.
    EXPECT_EQ("", folder.Read("c.png"));
}

TEST(ApplicationAccessorServicesTest, SmallConversions) {
    EXPECT_EQ("2009", ApplicationAccessor::GetMaxVersionString());
    EXPECT_EQ("Quorvel Viewport", ApplicationAccessor::GetCachedText());
    EXPECT_EQ("", ApplicationAccessor::ToWxString(nullptr));
    EXPECT_EQ(wxString::FromUTF8("\xC3\xA9t\xC3\xA9"), ApplicationAccessor::CStrToWxString(CStr("\xC3\xA9t\xC3\xA9")));
    Point3 normal(0, 0, 2);
    // The rotation keeps the length of 2, so a result of 1 shows that the normal is also
    // normalised.
    ApplicationAccessor::GetTransformedLength(RotateXMatrix(float(M_PI / 2)), normal);
    EXPECT_NEAR(1.0f, normal.Length(), 1e-6f);
    Point3 zero;
    // A zero vector has no direction and must come back as zero rather than as the result of a
    // division by its length.
    ApplicationAccessor::GetTransformedLength(Matrix3(1), zero);
    EXPECT_EQ(Point3(), zero);
}

}  // namespace

namespace {

using namespace Quorvel;

TEST(ApplicationAccessorHostTest, ImagesOfAnotherExtensionAreConvertedForOgresCodecs) {
    QuorvelTest::HeadlessOgre ogre;
    // Ogre's image formats come from this plugin; the checks below also need it to read the
    // converted files back.
    ogre.Root().loadPlugin(std::string(QUORVEL_OGRE_PLUGIN_DIR) + "/Codec_FreeImage");
    QuorvelTest::TemporaryFolder folder;
    BitmapInfo info(folder.File("source.png").c_str());
    info.SetWidth(3);
    info.SetHeight(2);
    Bitmap* image = TheManager->Create(&info);
    BMM_Color_64 red;
    // Channels are 16 bits wide, so 0xFFFF is full intensity. One red pixel at column 1 of row 0
    // is enough to notice a flipped or shifted result.
    red.r = 0xFFFF;
    red.a = 0xFFFF;
    image->PutPixels(1, 0, 1, &red);
    // The device for the file type has to be resolved before the output is opened, and CloseAll
    // ends the writing before the file is used as a source.
    ASSERT_TRUE(TheManager->ioList.ResolveDevice(&info));
    ASSERT_EQ(BMMRES_SUCCESS, image->OpenOutput(&info));
    ASSERT_EQ(BMMRES_SUCCESS, image->WriteAll());
    image->CloseAll();
    image->DeleteThis();

    for (const char* name : {"converted.tga", "converted.dds", "converted.bmp"}) {
        ASSERT_TRUE(ApplicationAccessor::ConvertCopyImage(folder.File("source.png"), folder.File(name))) << name;
        Ogre::Image read;
        std::ifstream file(folder.File(name), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // The stream reads straight from the string's buffer and, with false, does not free it, so
        // the string must live until the image has loaded.
        Ogre::DataStreamPtr stream(new Ogre::MemoryDataStream(&bytes[0], bytes.size(), false));
        // The text after the last dot, such as "tga", tells Ogre which codec to decode with.
        read.load(stream, std::string(name).substr(std::string(name).rfind('.') + 1));
        EXPECT_EQ(3u, read.getWidth()) << name;
        EXPECT_EQ(2u, read.getHeight()) << name;
        // The tolerance leaves room for small losses in formats that compress or store fewer bits.
        EXPECT_NEAR(1.0f, read.getColourAt(1, 0, 0).r, 0.01f) << name;
        EXPECT_NEAR(0.0f, read.getColourAt(0, 0, 0).r, 0.01f) << name;
    }
    // An extension without a codec fails even though the source is readable; a missing source
    // fails even though the target type is known.
    EXPECT_FALSE(ApplicationAccessor::ConvertCopyImage(folder.File("source.png"), folder.File("x.unknown")));
    EXPECT_FALSE(ApplicationAccessor::ConvertCopyImage(folder.File("missing.png"), folder.File("x.tga")));
    EXPECT_EQ("", folder.Read("x.tga"));
}

TEST(ApplicationAccessorHostTest, ColoursUnitsProjectAndViewports) {
    SetUIColor(COLOR_VP_BACKGROUND, Color(1.0f, 0.5f, 0.0f));
    // The half channel is cut to 127 here as well, the same as in ToWxColour.
    EXPECT_EQ(wxColour(255, 127, 0, 255), ApplicationAccessor::GetUIWxColour());
    EXPECT_EQ(wxString::FromUTF8(FormatUniverseValue(10.0f)), ApplicationAccessor::FormatUniverseValue(10.0f));
    QuorvelTest::TemporaryFolder folder;
    // For an existing folder GetMapPath also makes it the project folder, which the next line
    // reads back; a missing folder gives false.
    EXPECT_TRUE(ApplicationAccessor::GetMapPath(wxString::FromUTF8(folder.Path())));
    EXPECT_EQ(wxString::FromUTF8(folder.Path()), ApplicationAccessor::GetProjectDirectory());
    EXPECT_FALSE(ApplicationAccessor::GetMapPath("/no/such/folder"));
    // The drivers have to be set before the first query in the process; an earlier query would
    // already have fixed the answer.
    GetCOREInterface7()->SetViewportDrivers({"Software", "OpenGL 4.6 Mesa"});
    EXPECT_TRUE(ApplicationAccessor::IsOpenGLRenderSystemAvailable());
    // Asked once per process: a later change of drivers is not seen.
    GetCOREInterface7()->SetViewportDrivers({"Software"});
    EXPECT_TRUE(ApplicationAccessor::IsOpenGLRenderSystemAvailable());
}

TEST(ApplicationAccessorHostTest, TheMaterialEditorsActiveSlot) {
    MaxSdk::SceneFixture scene;
    auto* stone = new StandInMtl("Stone");
    // The active slot and the slot filled below must be the same, since only the active one is
    // looked at.
    GetCOREInterface7()->SetActiveMtlSlot(3);
    GetCOREInterface()->PutMtlToMtlEditor(stone, 3);
    std::vector<MaterialReference> materials;
    ApplicationAccessor::GetMaterialEditorMaterial(materials);
    ASSERT_EQ(1u, materials.size());
    EXPECT_EQ(MaterialReference(nullptr, stone), materials[0]);
    // With -1 no slot is active, and the list must be emptied rather than keep the stone from the
    // call before.
    GetCOREInterface7()->SetActiveMtlSlot(-1);
    ApplicationAccessor::GetMaterialEditorMaterial(materials);
    EXPECT_TRUE(materials.empty());
}

}  // namespace
