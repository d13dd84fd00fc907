#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "TestSupport/TemporaryFolder.h"
#include "helpers/HelperIcon.h"

namespace {

using Quorvel::HelperIcon;

HelperIcon Arrow() {
    HelperIcon icon;
    icon.points = {Point3(0, 0, 0), Point3(1, 0.5f, 0)};
    icon.edges = {{0, 1}};
    return icon;
}

TEST(HelperIconTest, SavesTheXmlFormOrTheCArrayFormByTheBaseName) {
    QuorvelTest::TemporaryFolder folder;
    ASSERT_TRUE(Arrow().Save(folder.File("arrow.chi"), "Point3"));
    EXPECT_EQ("<icon>\n\t<vertices count=\"2\">\n\t\t<vertex x=\"0\" y=\"0\" z=\"0\" />\n"
              "\t\t<vertex x=\"1\" y=\"0.5\" z=\"0\" />\n\t</vertices>\n</icon>\n",
              folder.Read("arrow.chi"));
    ASSERT_TRUE(Arrow().Save(folder.File("_arrow.chi"), "Point3"));
    EXPECT_EQ("static const Point3 ICON_EDGE_VERTICES[] = \n    {\n    Point3(0, 0, 0), Point3(1, 0.5, 0)\n    };\n",
              folder.Read("_arrow.chi"));
    // The base name is split as wxFileName splits it: ".chi" is a name without an extension.
    ASSERT_TRUE(Arrow().Save(folder.File(".chi"), "Point3"));
    EXPECT_EQ(0u, folder.Read(".chi").find("<icon>"));
}

TEST(HelperIconTest, AnIconThatCannotBeSavedWritesNothingAndKeepsAnOldFile) {
    QuorvelTest::TemporaryFolder folder;
    HelperIcon odd;
    odd.points = {Point3(0, 0, 0), Point3(1, 0, 0), Point3(2, 0, 0)};
    EXPECT_FALSE(odd.Save(folder.File("odd.chi"), "Point3"));
    EXPECT_FALSE(HelperIcon().Save(folder.File("empty.chi"), "Point3"));
    EXPECT_EQ("", QuorvelTest::ReadFile(folder.File("odd.chi")));
    folder.Write("kept.chi", "old");
    EXPECT_FALSE(odd.Save(folder.File("kept.chi"), "Point3"));
    EXPECT_EQ("old", folder.Read("kept.chi"));
    // A folder that does not exist cannot take the file.
    EXPECT_FALSE(Arrow().Save(folder.File("missing/arrow.chi"), "Point3"));
}

TEST(HelperIconTest, NormalizeScalesTheFarthestPointToOne) {
    HelperIcon icon;
    icon.points = {Point3(0, 0, 0), Point3(0, 0, 0)};
    icon.Normalize();
    EXPECT_EQ(0.0f, icon.points[1].x);
    icon.points = {Point3(2, 0, 0), Point3(0, -4, 0)};
    icon.Normalize();
    EXPECT_FLOAT_EQ(0.5f, icon.points[0].x);
    EXPECT_FLOAT_EQ(-1.0f, icon.points[1].y);
}

struct LoadCase {
    const char* name;
    const char* text;
    size_t points;
};

TEST(HelperIconTest, LoadTakesFlatPairsAndRefusesBadFiles) {
    const LoadCase cases[] = {
        {"count 3", "<icon><vertices count=\"3\"><v x=\"0\" y=\"0\" z=\"0\"/><v x=\"1\" y=\"0\" z=\"0\"/>"
                    "<v x=\"2\" y=\"0\" z=\"0\"/><v x=\"3\" y=\"0\" z=\"0\"/></vertices></icon>", 0},
        {"third lacks z", "<i><vertices count=\"4\"><a x=\"0\" y=\"0\" z=\"0\"/><b x=\"1\" y=\"0\" z=\"0\"/>"
                          "<c x=\"2\" y=\"0\"/><d x=\"3\" y=\"0\" z=\"0\"/></vertices></i>", 2},
        {"absurd count", "<icon><vertices count=\"2000000000\"><v x=\"0\" y=\"0\" z=\"0\"/>"
                         "<v x=\"1\" y=\"1\" z=\"1\"/></vertices></icon>", 2},
        {"out of float", "<icon><vertices count=\"2\"><v x=\"1e999\" y=\"0\" z=\"0\"/>"
                         "<v x=\"1\" y=\"1\" z=\"1\"/></vertices></icon>", 0},
        {"beyond float", "<icon><vertices count=\"2\"><v x=\"1e39\" y=\"0\" z=\"0\"/>"
                         "<v x=\"1\" y=\"1\" z=\"1\"/></vertices></icon>", 0},
        {"not a number", "<icon><vertices count=\"2\"><v x=\"nan\" y=\"0\" z=\"0\"/>"
                         "<v x=\"1\" y=\"1\" z=\"1\"/></vertices></icon>", 0},
        {"decimal comma", "<icon><vertices count=\"2\"><v x=\"0,5\" y=\"0\" z=\"0\"/>"
                          "<v x=\"1\" y=\"1\" z=\"1\"/></vertices></icon>", 0},
        {"negative count", "<icon><vertices count=\"-2\"><v x=\"0\" y=\"0\" z=\"0\"/>"
                           "<v x=\"1\" y=\"1\" z=\"1\"/></vertices></icon>", 0},
        {"no vertices", "<icon><points count=\"2\"/></icon>", 0},
        {"no xml", "just text", 0},
        {"empty", "", 0},
    };
    QuorvelTest::TemporaryFolder folder;
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write("icon.chi", c.text);
        std::vector<Point3> points = {Point3(9, 9, 9)};
        EXPECT_EQ(c.points != 0, HelperIcon::Load(folder.File("icon.chi"), points));
        EXPECT_EQ(c.points, points.size());
    }
    std::vector<Point3> points;
    EXPECT_FALSE(HelperIcon::Load(folder.File("missing.chi"), points));
}

TEST(HelperIconTest, PeersReadWhatIsWritten) {
    QuorvelTest::TemporaryFolder folder;
    HelperIcon icon;
    icon.points = {Point3(0.25f, -1, 3e-7f), Point3(1, 0.5f, 0), Point3(-2, 0, 1)};
    icon.edges = {{0, 1}, {1, 2}};
    ASSERT_TRUE(icon.Save(folder.File("peer.chi"), "Point3"));
    TiXmlDocument document(folder.File("peer.chi").c_str());
    ASSERT_TRUE(document.LoadFile());
    int count = 0;
    ASSERT_EQ(TIXML_SUCCESS, document.RootElement()->FirstChildElement("vertices")->QueryIntAttribute("count", &count));
    EXPECT_EQ(4, count);
    std::vector<Point3> read;
    ASSERT_TRUE(HelperIcon::Load(folder.File("peer.chi"), read));
    ASSERT_EQ(4u, read.size());
    EXPECT_FLOAT_EQ(1.0f, read[2].x);
    EXPECT_FLOAT_EQ(-2.0f, read[3].x);

    // The array form compiles against a small Point3 of the user's own.
    ASSERT_TRUE(icon.Save(folder.File("_peer.h"), "Point3"));
    folder.Write("peer.cpp", "struct Point3 { float x, y, z; constexpr Point3(float a, float b, float c) : x(a), y(b), z(c) {} };\n"
                             "#include \"_peer.h\"\n"
                             "static_assert(sizeof ICON_EDGE_VERTICES / sizeof ICON_EDGE_VERTICES[0] == 4, \"four points\");\n");
    const std::string command = "g++ -std=c++17 -fsyntax-only '" + folder.File("peer.cpp") + "'";
    EXPECT_EQ(0, std::system(command.c_str()));
}

}  // namespace
