/*
 * Compares the exact XML text that scene items and the small value writers give with the text
 * expected. Table-driven suites pair a lambda, which fills an entity or calls one writer, with its
 * expected output. Each case builds a new scene or XML document, so cases share no state. Entity
 * cases go through a whole scene and pick out the entity element, while writer cases write
 * straight to a bare element named e. As full text is compared, the order of attributes and
 * children and the format of numbers count too. The last tests hold the stored pixel format table
 * against the running OGRE and follow note tracks from ticks to seconds.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SceneDocumentWriting.h"
#include "foundation/DataElement.h"
#include "foundation/QuorvelSceneDocument.h"
#include "foundation/QuorvelSceneDocumentCamera.h"
#include "foundation/QuorvelSceneDocumentEntity.h"
#include "foundation/QuorvelSceneDocumentNode.h"
#include "foundation/SceneValueWriters.h"
#include "SceneWords/SceneWordTables.h"
#include "foundation/StringConstants.h"
#include "foundation/XmlDataDocument.h"

using namespace Quorvel;

namespace {

struct EntityCase {
    // Printed when a case fails, since the parameter itself would not tell which case it was.
    const char* description;
    // Runs on an entity that still has its defaults, so a case sets just what it is about. The
    // expected text must still show the defaults that are written regardless, such as both shadow
    // flags and an empty meshFile.
    std::function<void(QuorvelSceneDocument_Entity&)> fill;
    const char* expected;
};

// Writes one entity in a node of an otherwise empty scene and gives its compact element.
std::string WriteEntity(const std::function<void(QuorvelSceneDocument_Entity&)>& fill)
{
    QuorvelSceneDocument scene;
    // Items are made with plain new and handed over by AddItem; the test must not delete them,
    // because a parent holds its children through smart pointers.
    auto node = new QuorvelSceneDocument_Node(&scene);
    auto entity = new QuorvelSceneDocument_Entity(&scene);
    fill(*entity);
    node->AddItem(entity);
    scene.AddItem(node);
    return QuorvelTest::WriteAndPrintElement(scene, "entity");
}

class RenderableAttributes : public testing::TestWithParam<EntityCase> {};

TEST_P(RenderableAttributes, WritesExactlyTheSetAttributes)
{
    // One side is a std::string, so the characters are compared and not two pointers.
    EXPECT_EQ(GetParam().expected, WriteEntity(GetParam().fill)) << GetParam().description;
}

INSTANTIATE_TEST_SUITE_P(
    Entity, RenderableAttributes,
    testing::Values(
        EntityCase{"defaults", [](auto&) {}, R"(<entity castShadows="true" receiveShadows="true" meshFile="" />)"},
        EntityCase{"name and id",
                   [](auto& e) {
                       e.name = "Box";
                       e.id = "7";
                       // The mesh file is written after the shadow flags although it is set right
                       // after the id: the place of an attribute does not follow the order of
                       // assignment.
                       e.meshFile = "Box.mesh";
                   },
                   R"(<entity name="Box" id="7" castShadows="true" receiveShadows="true" meshFile="Box.mesh" />)"},
        EntityCase{"only visibility flags",
                   [](auto& e) { e.visibilityFlags = 4; },
                   R"(<entity visibilityFlags="4" castShadows="true" receiveShadows="true" meshFile="" />)"},
        EntityCase{"both flags and hidden",
                   [](auto& e) {
                       e.queryFlags = 3;
                       // The largest 32-bit unsigned value; it must come out as 4294967295 and not
                       // as -1, which a signed conversion would give.
                       e.visibilityFlags = 4294967295u;
                       // Visibility has an unset state besides its two words: the default writes
                       // no visible attribute, 1 writes "true" and 2 writes "false".
                       e.visibility = 2;
                   },
                   R"(<entity queryFlags="3" visibilityFlags="4294967295" visible="false" castShadows="true" receiveShadows="true" meshFile="" />)"},
        EntityCase{"visible, queue with offset, distance",
                   [](auto& e) {
                       e.visibility = 1;
                       e.renderQueue = 50;
                       // Queue 50 without an offset writes no attribute, as the queue cases below
                       // show, so the offset of 3 is what brings out "main+3".
                       e.renderQueueOffset = 3;
                       e.renderingDistance = 250.5f;
                   },
                   R"(<entity visible="true" renderQueue="main+3" renderingDistance="250.5" castShadows="true" receiveShadows="true" meshFile="" />)"},
        EntityCase{"custom parameters and buffers",
                   [](auto& e) {
                       // The four vector parts land in x, y, z and w in that order; 0.5 and -1
                       // make a swapped or truncated part visible.
                       e.customParameters.push_back({2, Ogre::Vector4(1, 0.5f, 0, -1)});
                       e.castShadows = false;
                       // Turning off the shadow copy is enough to write the vertexBuffer element,
                       // with the usage word included although the case leaves the usage alone.
                       e.vertexBufferShadowed = false;
                       // Usage 8 with a shadow copy writes an element with the word "static",
                       // whereas the writer case below with usage 1 and a shadow copy writes no
                       // element.
                       e.indexBufferUsage = 8;
                   },
                   R"(<entity castShadows="false" receiveShadows="true" meshFile=""><customParameters><customParameter id="2" x="1" y="0.5" z="0" w="-1" /></customParameters><vertexBuffer usage="static" useShadow="false" /><indexBuffer usage="static" useShadow="true" /></entity>)"},
        EntityCase{"user data inline with reference",
                   [](auto& e) {
                       // This scene names no separate user data document, so the text stays
                       // inline. CDATA keeps its quotes and angle brackets unescaped.
                       e.userData = "<data a=\"1\"/>";
                       // The reference gets its own element ahead of the data. It depends on the
                       // data being there: the next case sets the reference alone and gets no
                       // child element.
                       e.userDataReference = "ref";
                   },
                   R"(<entity castShadows="true" receiveShadows="true" meshFile=""><userDataReference id="ref" /><userData><![CDATA[<data a="1"/>]]></userData></entity>)"},
        EntityCase{"a reference without user data writes nothing",
                   [](auto& e) { e.userDataReference = "ref"; },
                   R"(<entity castShadows="true" receiveShadows="true" meshFile="" />)"},
        EntityCase{"blend mode, subentities",
                   [](auto& e) {
                       e.skeletonAnimationBlendMode = 1;
                       // The index attribute is the position in this list, counted from 0, so the
                       // order of the materials matters.
                       e.subentityMaterials = {"Red", "Blue"};
                   },
                   R"(<entity castShadows="true" receiveShadows="true" meshFile="" skeletonAnimationBlendMode="cumulative"><subentities><subentity index="0" materialName="Red" /><subentity index="1" materialName="Blue" /></subentities></entity>)"}));

struct RenderQueueCase {
    int queue;
    int offset;
    const char* expected;  // "" means no attribute
};

class RenderQueueWords : public testing::TestWithParam<RenderQueueCase> {};

TEST_P(RenderQueueWords, FollowTheQueueTable)
{
    XmlDataDocument document;
    auto element = document.GetElement("e");
    WriteRenderQueue(*element, GetParam().queue, GetParam().offset);
    // TinyXML returns a null pointer for an attribute that is absent.
    const char* written = document.GetXmlDocument().RootElement()->Attribute("renderQueue");
    // Null is turned into "" because a std::string must not be built from a null pointer. A
    // missing attribute and an empty one therefore look the same to this check.
    EXPECT_EQ(std::string(GetParam().expected), written ? written : "")
        << GetParam().queue << "+" << GetParam().offset;
}

// A queue without a word, such as 52 or -1, writes no attribute even with an offset. Queue 50 is
// left out at offset 0 and becomes "main+3" at offset 3. A positive offset is appended, as in
// "max+1", while -2 on queue 95 is dropped and leaves "skiesLate".
INSTANTIATE_TEST_SUITE_P(Queues, RenderQueueWords,
                         testing::Values(RenderQueueCase{50, 0, ""}, RenderQueueCase{50, 3, "main+3"},
                                         RenderQueueCase{52, 0, ""}, RenderQueueCase{52, 4, ""},
                                         RenderQueueCase{-1, 2, ""}, RenderQueueCase{-1, 0, ""},
                                         RenderQueueCase{0, 0, "background"}, RenderQueueCase{95, -2, "skiesLate"},
                                         RenderQueueCase{105, 1, "max+1"}, RenderQueueCase{75, 0, "worldGeometry2"}));

struct WordCase {
    const char* description;
    // Takes the bare element, so one case type can serve writers that set an attribute as well as
    // the buffer writer, which adds a child element.
    std::function<void(DataElement&)> write;
    const char* expected;
};

class EnumeratedWriters : public testing::TestWithParam<WordCase> {};

TEST_P(EnumeratedWriters, WriteTheWordOrNothing)
{
    XmlDataDocument document;
    auto element = document.GetElement("e");
    GetParam().write(*element);
    TiXmlPrinter printer;
    // Stream printing leaves out line breaks and indentation, so the output can be compared with a
    // one-line string.
    printer.SetStreamPrinting();
    document.GetXmlDocument().Accept(&printer);
    EXPECT_EQ(GetParam().expected, printer.Str()) << GetParam().description;
}

// A number without a word leaves the element bare instead of writing a substitute, as billboard
// type 7, texture type 0 and pixel formats 0 and 17 show. For buffers the last argument names the
// child element, and usage 1 with a shadow copy writes no child.
INSTANTIATE_TEST_SUITE_P(
    Words, EnumeratedWriters,
    testing::Values(
        WordCase{"blend average", [](auto& e) { WriteSkeletonAnimationBlendMode(e, 0); }, R"(<e skeletonAnimationBlendMode="average" />)"},
        WordCase{"billboard type 4", [](auto& e) { WriteBillboardType(e, 4); }, R"(<e type="perpendicularSelf" />)"},
        WordCase{"billboard type 7", [](auto& e) { WriteBillboardType(e, 7); }, "<e />"},
        WordCase{"origin 8", [](auto& e) { WriteBillboardOrigin(e, 8); }, R"(<e origin="bottomRight" />)"},
        WordCase{"rotation type 1", [](auto& e) { WriteBillboardRotationType(e, 1); }, R"(<e rotationType="texCoord" />)"},
        WordCase{"texture type 4", [](auto& e) { WriteTextureType(e, 4); }, R"(<e textureType="cubic" />)"},
        WordCase{"texture type 0", [](auto& e) { WriteTextureType(e, 0); }, "<e />"},
        WordCase{"pixel format 0", [](auto& e) { WritePixelFormat(e, 0); }, "<e />"},
        WordCase{"pixel format 4 keeps the older numbering", [](auto& e) { WritePixelFormat(e, 4); }, R"(<e pixelFormat="A4L4" />)"},
        WordCase{"pixel format 12", [](auto& e) { WritePixelFormat(e, 12); }, R"(<e pixelFormat="A8R8G8B8" />)"},
        WordCase{"pixel format 37", [](auto& e) { WritePixelFormat(e, 37); }, R"(<e pixelFormat="SHORT_RGB" />)"},
        WordCase{"compressed format 17 has no word", [](auto& e) { WritePixelFormat(e, 17); }, "<e />"},
        WordCase{"dynamic buffer", [](auto& e) { WriteBufferUsage(e, 6, true, "vertexBuffer"); }, R"(<e><vertexBuffer usage="dynamicWriteOnly" useShadow="true" /></e>)"},
        WordCase{"static shadowed buffer", [](auto& e) { WriteBufferUsage(e, 1, true, "vertexBuffer"); }, "<e />"}));

// The stored numbers must name the same formats in the running OGRE, whatever its enum numbers are.
TEST(PixelFormatTable, MapsStoredNumbersToTheRunningOgreByName)
{
    for (const SceneWords::PixelFormatWord& entry : SceneWords::PIXEL_FORMATS) {
        if (std::string(entry.word) == "A4L4") {
            // Gone from the running OGRE: read as the 8-bit form of the same channels.
            EXPECT_EQ(Ogre::PF_BYTE_LA, entry.format);
            // Skips the lookup by name below, which could not find a format that OGRE no longer
            // has.
            continue;
        }
        // The running OGRE calls the depth format by its bit depth.
        const std::string ogreName = entry.format == Ogre::PF_DEPTH ? "PF_DEPTH16" : std::string("PF_") + entry.word;
        // OGRE answers a name it does not know with PF_UNKNOWN, so a misspelt word in the table
        // fails here too.
        EXPECT_EQ(entry.format, Ogre::PixelUtil::getFormatFromName(ogreName)) << entry.word;
    }
    // Shows that a stored number must be looked up in the table and not cast to the enum. The
    // result is dereferenced at once, so 22 has to keep its entry.
    EXPECT_NE(SceneWords::FindStoredPixelFormat(22)->format, static_cast<Ogre::PixelFormat>(22))
        << "numbers above A4L4 differ between the stored and the running numbering";
}

TEST(NoteTracks, NamelessTrackTakesItsPositionAndTimesAreSeconds)
{
    QuorvelSceneDocument scene;
    auto node = new QuorvelSceneDocument_Node(&scene);
    auto camera = new QuorvelSceneDocument_Camera(&scene);
    // Times are ticks at 4800 to the second: 2400 gives 0.5, -480 gives -0.1 and 4800 gives 1.
    // Negative times are kept and notes stay in the order given, not sorted by time. The empty
    // first name becomes "0", the position of the track in the list.
    camera->noteTracks = {{"", {{2400, "half"}, {-480, "before"}}}, {"Events", {{4800, "start"}}}};
    node->AddItem(camera);
    scene.AddItem(node);
    EXPECT_EQ(R"(<noteTracks><noteTrack name="0"><note time="0.5"><![CDATA[half]]></note>)"
              R"(<note time="-0.1"><![CDATA[before]]></note></noteTrack>)"
              R"(<noteTrack name="Events"><note time="1"><![CDATA[start]]></note></noteTrack></noteTracks>)",
              QuorvelTest::WriteAndPrintElement(scene, "noteTracks"));
}

}  // namespace
