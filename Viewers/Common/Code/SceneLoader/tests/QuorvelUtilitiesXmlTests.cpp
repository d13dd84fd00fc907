/*
 * Tests the QuorvelUtilities helpers that turn XML into values, from single attributes up to whole
 * structures and document files. Most tests parse a literal string, pass its root element to one
 * reader and compare the result, with stress on absent, empty, malformed and surplus input. Scalar
 * and rotation readers are driven by tables of cases. Only the tests that capture the log or open
 * files through resource groups start Ogre; the rest work on TinyXML elements alone.
 */
#include <SceneLoader/QuorvelUtilities.h>

#include <TestSupport/HeadlessOgre.h>
#include <TestSupport/OgreLogLines.h>
#include <TestSupport/TemporaryFolder.h>

#include <Ogre.h>
#include <gtest/gtest.h>

#include <ostream>
#include <tinyxml.h>

#include <memory>

using namespace Quorvel;

namespace {

// One parsed element, kept alive with its document.
class Xml
{
public:
    // A parse error is recorded with EXPECT because gtest's ASSERT macros return from the function
    // and cannot be used in a constructor. The test therefore goes on after a bad literal.
    explicit Xml(const char* text)
    {
        document.Parse(text);
        EXPECT_FALSE(document.Error()) << text;
    }
    // The pointer belongs to the document, so it is valid only as long as this object lives. Tests
    // keep the Xml in a named local for that reason.
    const TiXmlElement* Root() const { return document.RootElement(); }

private:
    TiXmlDocument document;
};

struct RealAttributeCase
{
    const char* xml;
    float expected;
};

// Makes gtest name a failing case by its XML text.
std::ostream& operator<<(std::ostream& out, const RealAttributeCase& c)
{
    return out << c.xml;
}

class GetRealAttributeTest : public testing::TestWithParam<RealAttributeCase> {};

// The default of 7 differs from the results expected of present, non-empty values, so falling back
// to it by mistake would show.
TEST_P(GetRealAttributeTest, DefaultOnlyForAbsentOrEmpty)
{
    Xml xml(GetParam().xml);
    EXPECT_FLOAT_EQ(GetParam().expected, QuorvelUtilities::GetRealAttribute(xml.Root(), "v", 7)) << GetParam().xml;
}

INSTANTIATE_TEST_SUITE_P(Values, GetRealAttributeTest,
                         testing::Values(RealAttributeCase{"<e/>", 7}, RealAttributeCase{"<e v=''/>", 7},
                                         RealAttributeCase{"<e v='word'/>", 0}, RealAttributeCase{"<e v=' 2.5'/>", 2.5f},
                                         RealAttributeCase{"<e v='1.5x'/>", 1.5f},
                                         RealAttributeCase{"<e v='0x10'/>", 0}));

// Integers are read in base 10 whatever their prefix: '010' is 10, not octal 8, and '0x10' stops
// at the x and gives 0, not 16. Empty and absent attributes both fall back to the caller's
// default.
TEST(AttributeGetters, NumbersReadAsDecimal)
{
    Xml xml("<e i='010' u='0x10' n='-3' empty=''/>");
    EXPECT_EQ(10, QuorvelUtilities::GetIntAttribute(xml.Root(), "i", 5));
    EXPECT_EQ(-3, QuorvelUtilities::GetIntAttribute(xml.Root(), "n", 5));
    EXPECT_EQ(5, QuorvelUtilities::GetIntAttribute(xml.Root(), "empty", 5));
    EXPECT_EQ(5, QuorvelUtilities::GetIntAttribute(xml.Root(), "absent", 5));
    EXPECT_EQ(0u, QuorvelUtilities::GetUIntAttribute(xml.Root(), "u", 9));
    EXPECT_EQ(10u, QuorvelUtilities::GetUIntAttribute(xml.Root(), "i", 9));
    EXPECT_EQ(9u, QuorvelUtilities::GetUIntAttribute(xml.Root(), "absent", 9));
}

TEST(AttributeGetters, StringsAndBooleans)
{
    Xml xml("<scene sceneManager='' author='me' yes='Yes' no='NO' zero='0' empty=''/>");
    // An attribute that is present but empty counts as absent, so the default "generic" is
    // returned; without a default the result is the empty string.
    EXPECT_EQ("generic", QuorvelUtilities::GetStringAttribute(xml.Root(), "sceneManager", "generic"));
    EXPECT_EQ("", QuorvelUtilities::GetStringAttribute(xml.Root(), "sceneManager"));
    EXPECT_EQ("me", QuorvelUtilities::GetStringAttribute(xml.Root(), "author", "x"));
    EXPECT_EQ("", QuorvelUtilities::GetStringAttribute(xml.Root(), "absent"));
    // The words match without regard to case. For the three real values the default passed is the
    // opposite of the expected result, so it cannot be mistaken for a parsed value.
    EXPECT_TRUE(QuorvelUtilities::GetBoolAttribute(xml.Root(), "yes", false));
    EXPECT_FALSE(QuorvelUtilities::GetBoolAttribute(xml.Root(), "no", true));
    EXPECT_FALSE(QuorvelUtilities::GetBoolAttribute(xml.Root(), "zero", true));
    EXPECT_TRUE(QuorvelUtilities::GetBoolAttribute(xml.Root(), "empty", true));
    EXPECT_TRUE(QuorvelUtilities::GetBoolAttribute(xml.Root(), "absent", true));
    // Begins with a non-empty string to show that LoadId overwrites its output even when the
    // element carries no id; "old" must not survive.
    Ogre::String id = "old";
    QuorvelUtilities::LoadId(xml.Root(), id);
    EXPECT_EQ("", id);
}

TEST(AttributeGetters, VisibilityAttributes)
{
    // An unknown word such as 'odd' gives the default visibility for nodes, just as an empty or
    // absent attribute does, and raises nothing.
    Xml xml("<e a='TreeHidden' b='' c='odd' d='false' e='true'/>");
    EXPECT_EQ(Types::NODE_TREE_HIDDEN, QuorvelUtilities::GetNodeVisibilityAttribute(xml.Root(), "a"));
    EXPECT_EQ(Types::NODE_VISIBILITY_DEFAULT, QuorvelUtilities::GetNodeVisibilityAttribute(xml.Root(), "b"));
    EXPECT_EQ(Types::NODE_VISIBILITY_DEFAULT, QuorvelUtilities::GetNodeVisibilityAttribute(xml.Root(), "c"));
    EXPECT_EQ(Types::NODE_VISIBILITY_DEFAULT, QuorvelUtilities::GetNodeVisibilityAttribute(xml.Root(), "x"));
    EXPECT_EQ(Types::OBJECT_VISIBILITY_DEFAULT, QuorvelUtilities::GetObjectVisibilityAttribute(xml.Root(), "b"));
    EXPECT_EQ(Types::OBJECT_VISIBILITY_DEFAULT, QuorvelUtilities::GetObjectVisibilityAttribute(xml.Root(), "x"));
    // Object visibility is written as a boolean word: 'false' hides and 'true' shows.
    EXPECT_EQ(Types::OBJECT_HIDDEN, QuorvelUtilities::GetObjectVisibilityAttribute(xml.Root(), "d"));
    EXPECT_EQ(Types::OBJECT_VISIBLE, QuorvelUtilities::GetObjectVisibilityAttribute(xml.Root(), "e"));
}

TEST(AttributeGetters, TextureTypeAndPixelFormatParseOnlyWhenPresent)
{
    Xml xml("<e type='Cubic' format='A8R8G8B8' bad='bogus'/>");
    EXPECT_EQ(Ogre::TEX_TYPE_CUBE_MAP, QuorvelUtilities::GetTextureTypeAttribute(xml.Root(), "type", Ogre::TEX_TYPE_2D));
    // An absent attribute returns the caller's default without parsing, hence a default here that
    // differs from the one in the line above.
    EXPECT_EQ(Ogre::TEX_TYPE_3D, QuorvelUtilities::GetTextureTypeAttribute(xml.Root(), "absent", Ogre::TEX_TYPE_3D));
    EXPECT_EQ(Ogre::PF_A8R8G8B8, QuorvelUtilities::GetPixelFormatAttribute(xml.Root(), "format", Ogre::PF_L8));
    EXPECT_EQ(Ogre::PF_L8, QuorvelUtilities::GetPixelFormatAttribute(xml.Root(), "absent", Ogre::PF_L8));
    // A word that is present but unknown raises instead of falling back, unlike the visibility
    // attributes.
    EXPECT_THROW(QuorvelUtilities::GetTextureTypeAttribute(xml.Root(), "bad", Ogre::TEX_TYPE_2D),
                 Ogre::InvalidParametersException);
}

TEST(ElementWalking, SkipsNonElementsAndCountsByName)
{
    // The root has three element children among a comment and a text node, and the second
    // subentity holds a nested one. That separates counting direct children from counting the
    // whole tree.
    Xml xml("<subentities><!-- c --><subentity/>text<subentity><subentity/></subentity><other/></subentities>");
    std::vector<Ogre::String> names;
    // A null previous child asks for the first element, and each returned child is passed back to
    // get the next until null ends the loop. The nested subentity is not visited.
    for (const TiXmlElement* child = QuorvelUtilities::GetChildElement(xml.Root(), nullptr); child != nullptr;
         child = QuorvelUtilities::GetChildElement(xml.Root(), child))
    {
        names.push_back(child->ValueStr());
    }
    EXPECT_EQ((std::vector<Ogre::String>{"subentity", "subentity", "other"}), names);
    // A null parent is accepted and has no children, so callers may pass on a failed lookup.
    EXPECT_EQ(nullptr, QuorvelUtilities::GetChildElement(nullptr, nullptr));
    // Direct children named subentity number 2; the whole tree has 3 with the nested one. Names
    // are case sensitive, so "Subentity" finds none.
    EXPECT_EQ(2, QuorvelUtilities::GetChildElementCount(xml.Root(), "subentity"));
    EXPECT_EQ(3, QuorvelUtilities::GetElementCount(xml.Root(), "subentity"));
    EXPECT_EQ(0, QuorvelUtilities::GetElementCount(xml.Root(), "Subentity"));

    // The starting element itself is counted too: a lone root with the right name gives 1.
    Xml single("<subentity/>");
    EXPECT_EQ(1, QuorvelUtilities::GetElementCount(single.Root(), "subentity"));
}

TEST(ElementWalking, ElementTextIsTheFirstRunOfTextChildren)
{
    // The comment before the text is skipped, but the b element after it ends the run, so "world"
    // is left out.
    Xml commented("<userData><!-- first -->hello<b/>world</userData>");
    EXPECT_EQ("hello", QuorvelUtilities::GetElementText(commented.Root()));
    // CDATA counts as text and is returned without its markers.
    Xml cdata("<userData><![CDATA[a < b]]></userData>");
    EXPECT_EQ("a < b", QuorvelUtilities::GetElementText(cdata.Root()));
    Xml empty("<userData/>");
    EXPECT_EQ("", QuorvelUtilities::GetElementText(empty.Root()));
    // Adjacent sections are one text, as the writer splits a "]]>" over two of them.
    Xml split("<userData><![CDATA[if (a[b[0]]]]><![CDATA[>c) { x(); }]]></userData>");
    // The first section gives "if (a[b[0]]" and the second begins with ">c)". Stopping after one
    // section would cut the script short.
    EXPECT_EQ("if (a[b[0]]>c) { x(); }", QuorvelUtilities::GetElementText(split.Root()));
}

TEST(CompositeReaders, VectorsColoursPlanesRectanglesClipping)
{
    Xml vector("<position x='1' y='2' z='3' w='4'/>");
    // The same element serves both readers: LoadXYZ ignores w and LoadXYZW takes it.
    EXPECT_EQ(Ogre::Vector3(1, 2, 3), QuorvelUtilities::LoadXYZ(vector.Root()));
    EXPECT_EQ(Ogre::Vector4(1, 2, 3, 4), QuorvelUtilities::LoadXYZW(vector.Root()));
    // Missing components read as 0.
    Xml partial("<position y='2'/>");
    EXPECT_EQ(Ogre::Vector3(0, 2, 0), QuorvelUtilities::LoadXYZ(partial.Root()));

    // Missing alpha reads as 1, so a colour without it is opaque.
    Xml colour("<colourDiffuse r='0.5' g='0.25' b='1'/>");
    EXPECT_EQ(Ogre::ColourValue(0.5f, 0.25f, 1, 1), QuorvelUtilities::LoadColor(colour.Root()));

    Xml plane("<renderPlane x='0' y='1' z='0' d='-5'/>");
    const Ogre::Plane loaded = QuorvelUtilities::LoadPlane(plane.Root());
    EXPECT_EQ(Ogre::Vector3::UNIT_Y, loaded.normal);
    // Ogre's Plane constructor taking a normal and a constant stores the negated constant, so this
    // checks that the sign of d in the file reaches the plane unchanged.
    EXPECT_FLOAT_EQ(-5, loaded.d);

    Xml sky("<skyPlane planeY='1'/>");
    // Each component falls back on its own: planeY='1' replaces the default -1, while the other
    // normal components and the distance 5000 come from the arguments.
    const Ogre::Plane skyPlane = QuorvelUtilities::GetPlaneAttributes(sky.Root(), 0, -1, 0, 5000);
    EXPECT_EQ(Ogre::Vector3(0, 1, 0), skyPlane.normal);
    EXPECT_FLOAT_EQ(5000, skyPlane.d);

    Xml rectangle("<texCoordRectangle left='0.1' top='0.2' right='0.3' bottom='0.4'/>");
    const Ogre::FloatRect rect = QuorvelUtilities::LoadRectangle(rectangle.Root());
    EXPECT_FLOAT_EQ(0.1f, rect.left);
    EXPECT_FLOAT_EQ(0.2f, rect.top);
    EXPECT_FLOAT_EQ(0.3f, rect.right);
    EXPECT_FLOAT_EQ(0.4f, rect.bottom);

    // Both begin at 0, so the near distance of 1 checked below can only have been written by the
    // reader as its default.
    float nearDistance = 0, farDistance = 0;
    Xml clipping("<clipping far='500'/>");
    QuorvelUtilities::LoadClipping(clipping.Root(), nearDistance, farDistance);
    EXPECT_FLOAT_EQ(1, nearDistance);
    EXPECT_FLOAT_EQ(500, farDistance);
}

// Compares component by component within 1e-5. A quaternion and its negation are the same rotation
// but would fail here, so expected values must have the sign the reader produces.
void ExpectQuaternion(const Ogre::Quaternion& expected, const Ogre::Quaternion& actual, const char* xml)
{
    EXPECT_NEAR(expected.w, actual.w, 1e-5) << xml;
    EXPECT_NEAR(expected.x, actual.x, 1e-5) << xml;
    EXPECT_NEAR(expected.y, actual.y, 1e-5) << xml;
    EXPECT_NEAR(expected.z, actual.z, 1e-5) << xml;
}

// The expected Ogre::Quaternion takes w first, while the XML in the cases lists qw last.
struct RotationCase
{
    const char* xml;
    Ogre::Quaternion expected;
};

std::ostream& operator<<(std::ostream& out, const RotationCase& c)
{
    return out << c.xml;
}

// The reader has three forms: quaternion, axis with angle, and Euler angles. Angles are in
// radians.
class LoadRotationTest : public testing::TestWithParam<RotationCase> {};

TEST_P(LoadRotationTest, ChoosesTheFormByTheAttributesPresent)
{
    Xml xml(GetParam().xml);
    ExpectQuaternion(GetParam().expected, QuorvelUtilities::LoadRotation(xml.Root()), GetParam().xml);
}

// Cosine and sine of 45°, the half angle of a quarter turn, and so the two non-zero components of
// such a quaternion.
const float HALF_SQRT2 = 0.70710678f;

// An element with no attributes is the identity. Where quaternion and axis attributes are both
// present the quaternion wins. A half turn about Y gives (0, 0, 1, 0), since cos 90° is 0 and sin
// 90° is 1. An order of 'z' alone does not stop angleX from being applied.
INSTANTIATE_TEST_SUITE_P(
    Forms, LoadRotationTest,
    testing::Values(
        RotationCase{"<rotation/>", Ogre::Quaternion::IDENTITY},
        RotationCase{"<rotation qx='0.5' qy='0.5' qz='0.5' qw='0.5'/>", Ogre::Quaternion(0.5f, 0.5f, 0.5f, 0.5f)},
        // Not normalised, and a missing qw is 0.
        RotationCase{"<rotation qx='2'/>", Ogre::Quaternion(0, 2, 0, 0)},
        // Four zeros would collapse the node to a point: read as the identity.
        RotationCase{"<rotation qx='0'/>", Ogre::Quaternion::IDENTITY},
        RotationCase{"<rotation qx='0' qy='0' qz='0' qw='0'/>", Ogre::Quaternion::IDENTITY},
        RotationCase{"<rotation qx='1' qw='0' axisX='0' axisY='1' angle='3'/>", Ogre::Quaternion(0, 1, 0, 0)},
        RotationCase{"<rotation axisX='0' axisY='1' axisZ='0' angle='3.14159265'/>", Ogre::Quaternion(0, 0, 1, 0)},
        RotationCase{"<rotation angleX='1.5707963'/>", Ogre::Quaternion(HALF_SQRT2, HALF_SQRT2, 0, 0)},
        RotationCase{"<rotation angleX='1.5707963' order='z'/>", Ogre::Quaternion(HALF_SQRT2, HALF_SQRT2, 0, 0)},
        RotationCase{"<rotation angleX='0' angleZ='1.5707963' order='zyx'/>",
                     Ogre::Quaternion(HALF_SQRT2, 0, 0, HALF_SQRT2)}));

TEST(LoadRotation, EulerOrderChoosesTheConstruction)
{
    // A quarter turn about X then about Y differs by order; each angle goes to its own axis.
    const Ogre::Quaternion x(Ogre::Radian(Ogre::Math::HALF_PI), Ogre::Vector3::UNIT_X);
    const Ogre::Quaternion y(Ogre::Radian(Ogre::Math::HALF_PI), Ogre::Vector3::UNIT_Y);
    Xml xy("<rotation angleX='1.5707963' angleY='1.5707963' order='xyz'/>");
    Xml yx("<rotation angleX='1.5707963' angleY='1.5707963' order='yxz'/>");
    // The two products differ only in z: x * y is (0.5, 0.5, 0.5, 0.5) and y * x is (0.5, 0.5,
    // 0.5, -0.5). Mixed-up orders would show there.
    ExpectQuaternion(x * y, QuorvelUtilities::LoadRotation(xy.Root()), "xyz");
    ExpectQuaternion(y * x, QuorvelUtilities::LoadRotation(yx.Root()), "yxz");
}

TEST(LoadRotation, ZeroQuaternionIsLoggedWithItsLine)
{
    // Ogre is declared before the log collector, so it is set up first and destroyed last.
    QuorvelTest::HeadlessOgre ogre;
    QuorvelTest::OgreLogLines log;
    Xml xml("<node>\n<rotation qx='0' qy='0' qz='0' qw='0'/></node>");
    QuorvelUtilities::LoadRotation(xml.Root()->FirstChildElement());
    const std::vector<std::string> lines = log.GetTexts();
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(Ogre::String::npos, lines[0].find("line 2")) << lines[0];
    // One zero component is no reason to log: with qw='1' the quaternion is usable, so the count
    // must stay at 1.
    Xml valid("<rotation qw='1' qx='0'/>");
    QuorvelUtilities::LoadRotation(valid.Root());
    EXPECT_EQ(1u, log.GetLines().size());
}

TEST(NoteTracks, ReadInDocumentOrderSkippingOtherNodes)
{
    // Two noteTrack elements stand among a comment and another element, and an x element separates
    // the two notes. The second note has no time and the second track has neither name nor notes.
    Xml xml("<noteTracks><!-- c --><noteTrack name='a'><note time='1.5'>first</note><x/><note>second</note>"
            "</noteTrack><other/><noteTrack/></noteTracks>");
    Types::NoteTracks tracks;
    QuorvelUtilities::LoadNoteTracks(xml.Root(), tracks);
    // Sizes are asserted, not just expected, before indexing, so that a short list ends the test
    // instead of being read past its end.
    ASSERT_EQ(2u, tracks.size());
    EXPECT_EQ("a", tracks[0].name);
    ASSERT_EQ(2u, tracks[0].notes.size());
    EXPECT_FLOAT_EQ(1.5f, tracks[0].notes[0].time);
    EXPECT_EQ("first", tracks[0].notes[0].text);
    // A missing time reads as 0.
    EXPECT_FLOAT_EQ(0, tracks[0].notes[1].time);
    EXPECT_EQ("second", tracks[0].notes[1].text);
    EXPECT_EQ("", tracks[1].name);
    EXPECT_TRUE(tracks[1].notes.empty());
}

TEST(CustomParameters, SizedByCountFilledFromChildren)
{
    Xml xml("<customParameters><customParameter id='3' x='1' y='2' z='3' w='4'/>"
            "<customParameter id='-1' x='5'/></customParameters>");
    // Begins with seven entries to show that loading resizes the caller's list to the number found
    // and does not append to it.
    Types::CustomParameters parameters(7);
    QuorvelUtilities::LoadCustomParameters(xml.Root(), parameters);
    ASSERT_EQ(2u, parameters.size());
    EXPECT_EQ(3u, parameters[0].index);
    EXPECT_EQ(Ogre::Vector4(1, 2, 3, 4), parameters[0].value);
    // An id of -1 is converted to the unsigned index type and wraps to its largest value.
    EXPECT_EQ(static_cast<size_t>(-1), parameters[1].index);

    // More children than counted parameters never write past the list.
    Xml mixed("<customParameters><other id='1'/><customParameter id='2'/><more id='3'/></customParameters>");
    // One child is named customParameter, so the list gets one slot. Slots are filled from
    // children of whatever name in document order, so slot 0 takes id 1 from the other element.
    QuorvelUtilities::LoadCustomParameters(mixed.Root(), parameters);
    ASSERT_EQ(1u, parameters.size());
    EXPECT_EQ(1u, parameters[0].index);
}

// The list has as many entries as there are subentity children, four here, and each name goes to
// the slot given by its index. Slots 1 and 3 are named by no child and stay empty, and indices 9
// and -1 lie outside and are dropped. CreateEntity takes an empty name as leaving the mesh's own
// material.
TEST(Subentities, EntriesByIndexOthersStayEmpty)
{
    Xml xml("<subentities><subentity index='2' materialName='C'/><subentity index='0' materialName='A'/>"
            "<subentity index='9' materialName='out'/><subentity index='-1' materialName='neg'/></subentities>");
    std::vector<Ogre::String> materials;
    QuorvelUtilities::LoadSubentities(xml.Root(), materials);
    EXPECT_EQ((std::vector<Ogre::String>{"A", "", "C", ""}), materials);
}

TEST(BufferUsage, DefaultsAndWords)
{
    // Both outputs begin with values other than the defaults, so the checks prove that the reader
    // writes them when the attributes are absent.
    Ogre::HardwareBuffer::Usage usage = Ogre::HardwareBuffer::HBU_DYNAMIC;
    bool shadowed = false;
    Xml none("<vertexBuffer/>");
    QuorvelUtilities::LoadBufferUsage(none.Root(), usage, shadowed);
    EXPECT_EQ(Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, usage);
    EXPECT_TRUE(shadowed);
    Xml dynamic("<vertexBuffer usage='dynamicWriteOnly' useShadow='false'/>");
    QuorvelUtilities::LoadBufferUsage(dynamic.Root(), usage, shadowed);
    EXPECT_EQ(Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY, usage);
    EXPECT_FALSE(shadowed);
    // An unknown usage word raises; only an absent one gives the static write-only default.
    Xml bad("<vertexBuffer usage='often'/>");
    EXPECT_THROW(QuorvelUtilities::LoadBufferUsage(bad.Root(), usage, shadowed), Ogre::InvalidParametersException);
}

TEST(BoundingVolume, CapsuleBoxAndMesh)
{
    Types::BoundingVolume capsule;
    Xml capsuleXml("<boundingVolume type='capsule' radius='0.5' height='2'/>");
    QuorvelUtilities::LoadBoundingVolume(capsuleXml.Root(), capsule);
    EXPECT_EQ(Types::BOUNDING_VOLUME_CAPSULE, capsule.type);
    EXPECT_FLOAT_EQ(0.5f, capsule.radius);
    // The capsule's height is stored in the x component of size, with y and z left at 0.
    EXPECT_EQ(Ogre::Vector3(2, 0, 0), capsule.size);

    Types::BoundingVolume box;
    // The type word matches without regard to case. For a box the size child supplies the extents,
    // so height='7' must leave no trace.
    Xml boxXml("<boundingVolume type='Box' height='7'><size x='1' y='2' z='3'/></boundingVolume>");
    QuorvelUtilities::LoadBoundingVolume(boxXml.Root(), box);
    EXPECT_EQ(Types::BOUNDING_VOLUME_BOX, box.type);
    EXPECT_EQ(Ogre::Vector3(1, 2, 3), box.size);

    Types::BoundingVolume mesh;
    // faceCount='2' fixes the list at two faces, so the third listed face is dropped. A face takes
    // its first three vertices, which leaves out v4, and vertices that are not given stay at zero,
    // as in the second face.
    Xml meshXml("<boundingVolume type='mesh' faceCount='2'><faces>"
                "<face><v1 x='1'/><v2 y='2'/><v3 z='3'/><v4 x='9'/></face>"
                "<face><v1 x='4'/></face>"
                "<face><v1 x='7'/></face></faces></boundingVolume>");
    QuorvelUtilities::LoadBoundingVolume(meshXml.Root(), mesh);
    ASSERT_EQ(2u, mesh.faces.size());
    EXPECT_EQ(Ogre::Vector3(1, 0, 0), mesh.faces[0].vertices[0]);
    EXPECT_EQ(Ogre::Vector3(0, 2, 0), mesh.faces[0].vertices[1]);
    EXPECT_EQ(Ogre::Vector3(0, 0, 3), mesh.faces[0].vertices[2]);
    EXPECT_EQ(Ogre::Vector3(4, 0, 0), mesh.faces[1].vertices[0]);
    EXPECT_EQ(Ogre::Vector3::ZERO, mesh.faces[1].vertices[1]);

    // More faces claimed than listed, and a faces element with no count, stay inside the list.
    Types::BoundingVolume claimed;
    Xml claimedXml("<boundingVolume type='mesh' faceCount='3'><faces><face/></faces></boundingVolume>");
    QuorvelUtilities::LoadBoundingVolume(claimedXml.Root(), claimed);
    // The count decides the size even when fewer faces are listed: three entries, of which one has
    // an element behind it.
    EXPECT_EQ(3u, claimed.faces.size());
    Types::BoundingVolume uncounted;
    Xml uncountedXml("<boundingVolume type='mesh'><faces><face><v x='1'/></face></faces></boundingVolume>");
    QuorvelUtilities::LoadBoundingVolume(uncountedXml.Root(), uncounted);
    // Without faceCount the count is 0, and the listed face is not stored.
    EXPECT_TRUE(uncounted.faces.empty());
}

TEST(BoundingVolume, MissingTypeIsRejected)
{
    Types::BoundingVolume volume;
    Xml xml("<boundingVolume radius='1'/>");
    // Caught by hand, since the message and source are checked as well as the type; FAIL covers
    // the case where nothing is raised.
    try
    {
        QuorvelUtilities::LoadBoundingVolume(xml.Root(), volume);
        FAIL() << "no exception";
    }
    catch (const Ogre::InvalidParametersException& error)
    {
        // The message ends with the rejected word, which is empty when the attribute is missing.
        EXPECT_EQ("Invalid bounding volume type specified: ", error.getDescription());
        EXPECT_EQ("QuorvelUtilities::ParseBoundingVolumeType", error.getSource());
    }
}

// Sets up two resource groups over separate temporary folders, so a test can ask one group for a
// file that lies in the other.
class LoadXmlDocumentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Files are written before their folders are registered, because Ogre indexes a location's
        // files when it is added.
        folder.Write("good.xml", "<scene formatVersion='1.0'/>");
        folder.Write("broken.xml", "<scene><nodes></scene>");
        other.Write("elsewhere.xml", "<other/>");
        ogre.AddResourceFolder(folder.Path(), "SceneGroup");
        ogre.AddResourceFolder(other.Path(), "OtherGroup");
    }

    QuorvelTest::HeadlessOgre ogre;
    QuorvelTest::TemporaryFolder folder;
    QuorvelTest::TemporaryFolder other;
};

TEST_F(LoadXmlDocumentTest, ParsesAFileOfTheGroup)
{
    TiXmlDocument document;
    QuorvelUtilities::LoadXmlDocument("good.xml", document, "SceneGroup");
    ASSERT_NE(nullptr, document.RootElement());
    EXPECT_EQ("scene", document.RootElement()->ValueStr());
}

TEST_F(LoadXmlDocumentTest, FindsAFileInAnotherGroup)
{
    TiXmlDocument document;
    // The file lies in OtherGroup while SceneGroup is asked for, so the group is a preference and
    // not a limit on the search.
    QuorvelUtilities::LoadXmlDocument("elsewhere.xml", document, "SceneGroup");
    ASSERT_NE(nullptr, document.RootElement());
    EXPECT_EQ("other", document.RootElement()->ValueStr());
}

TEST_F(LoadXmlDocumentTest, MalformedFileRaisesWithItsName)
{
    TiXmlDocument document;
    try
    {
        QuorvelUtilities::LoadXmlDocument("broken.xml", document, "SceneGroup");
        FAIL() << "no exception";
    }
    catch (const Ogre::InvalidStateException& error)
    {
        // The two opening tags take 7 characters each, so the end tag that does not match begins
        // at column 15. The file name is part of the message because the parser's own text does
        // not carry it.
        EXPECT_EQ("There was an error with the XML file: broken.xml: Error reading end tag. (line 1, column 15)",
                  error.getDescription());
        EXPECT_EQ("QuorvelUtilities::LoadXmlDocument", error.getSource());
    }
}

TEST_F(LoadXmlDocumentTest, MissingFileRaisesOgresOwnError)
{
    TiXmlDocument document;
    // A missing file surfaces as Ogre's exception from opening the resource, distinct from the
    // InvalidStateException used for malformed XML, so callers can tell the two apart.
    EXPECT_THROW(QuorvelUtilities::LoadXmlDocument("missing.xml", document, "SceneGroup"), Ogre::FileNotFoundException);
}

}  // namespace
