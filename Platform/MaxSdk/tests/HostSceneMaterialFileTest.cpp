/*
 * Turns the materials of a scene into text with PrintScene, so that one string comparison covers
 * the scene before saving and after reopening. PrintScene hands each top-level node's material to
 * PrintMaterial, which goes on to PrintMap for texture slots and to PrintParameters for parameter
 * blocks, and calls itself for the source of an XRef. The second test skips the printing: it opens
 * hand-written text, inspects the objects directly, and then expects a row of faulty materials and
 * maps to be refused.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "MaxSdk/HostSceneFile.h"
#include "MaxSdk/Max.h"
#include "MaxSdk/NamedParameterMtl.h"
#include "MaxSdk/SceneFixture.h"
#include "MaxSdk/StdMat.h"
#include "MaxSdk/XRefMaterial.h"
#include "TestSupport/TemporaryFolder.h"

// Standard, XRef and named-parameter materials and Bitmap maps in the host scene file: saved, opened
// again and compared value by value, and files written by hand that hold them.
namespace {

using MaxSdk::SceneFixture;

// Class of the named-parameter material built below. The hand-written file spells out the same two
// words for its material 4.
const Class_ID kRendererMaterial(0x37bf3f2f, 0x7034695c);

// The default depth is given here and so must not be repeated at the definition.
void PrintMaterial(std::ostream& out, Mtl* material, int depth = 0);

// A missing map and a map of another class print differently, so a Bitmap that comes back as
// either one changes the text. The cast yields null in both cases, which is why the pointer itself
// is looked at again.
void PrintMap(std::ostream& out, Texmap* map) {
    auto* bitmap = dynamic_cast<BitmapTex*>(map);
    if (!bitmap) {
        out << (map ? "other map" : "no map");
        return;
    }
    const StdUVGen& uv = *bitmap->GetUVGen();
    out << "bitmap " << bitmap->GetName().data() << " " << bitmap->GetMapName() << " channel " << bitmap->GetMapChannel()
        << " scale " << uv.uScale << ' ' << uv.vScale << " offset " << uv.uOffset << ' ' << uv.vOffset << " angle "
        << uv.wAngle << " tiling " << uv.tiling << " storage " << bitmap->GetBitmapFlags(0);
}

void PrintColor(std::ostream& out, const char* name, const Color& c) { out << ' ' << name << ' ' << c.r << ',' << c.g << ',' << c.b; }

// Values are fetched by parameter ID, while the lines follow the declared order, so a changed
// order shows up as well as a changed value. A tab type prints as many values as the block counts,
// possibly none; any other type prints one.
void PrintParameters(std::ostream& out, NamedParameterMtl& material) {
    IParamBlock2* block = material.Block();
    for (const NamedParameterMtl::Parameter& parameter : material.Parameters()) {
        out << "\n  " << parameter.id << ' ' << parameter.name << ' ' << parameter.type << ':';
        for (int k = 0; k < (IsTabType(parameter.type) ? block->Count(parameter.id) : 1); ++k) {
            switch (ElementType(parameter.type)) {
                case TYPE_RGBA: PrintColor(out, "", block->GetColor(parameter.id, 0, k)); break;
                case TYPE_FLOAT: out << ' ' << block->GetFloat(parameter.id, 0, k); break;
                case TYPE_BOOL:
                case TYPE_INT: out << ' ' << block->GetInt(parameter.id, 0, k); break;
                case TYPE_STRING: out << ' ' << block->GetStr(parameter.id, 0, k); break;
                case TYPE_TEXMAP:
                    out << ' ';
                    PrintMap(out, block->GetTexmap(parameter.id, 0, k));
                    break;
                // A type without a case of its own prints a question mark, so its value takes no
                // part in the comparison.
                default: out << " ?";
            }
        }
    }
}

// The class ID is printed for every material before the cast picks the details, so even a material
// of none of the three classes is compared by name and class.
void PrintMaterial(std::ostream& out, Mtl* material, int depth) {
    if (!material) {
        out << "none";
        return;
    }
    out << material->GetName().data() << " class " << material->ClassID().PartA() << ' ' << material->ClassID().PartB();
    if (auto* standard = dynamic_cast<StdMat*>(material)) {
        PrintColor(out, "ambient", standard->ambient);
        PrintColor(out, "diffuse", standard->diffuse);
        PrintColor(out, "specular", standard->specular);
        PrintColor(out, "selfIllumColor", standard->selfIllumColor);
        out << " shininess " << standard->shininess << ' ' << standard->shininessStrength << " selfIllum "
            << standard->selfIllum << " switches " << standard->selfIllumColorOn << standard->twoSided << standard->wire
            << standard->faceted;
        for (int i = 0; i < standard->NumSubTexmaps(); ++i) {
            // Empty slots are left out, but the slot number is printed, so a map that moves to
            // another slot is noticed.
            if (!standard->GetSubTexmap(i)) continue;
            out << "\n  slot " << i << ": ";
            PrintMap(out, standard->GetSubTexmap(i));
        }
    } else if (auto* xref = dynamic_cast<XRefMtl*>(material)) {
        out << " source ";
        // Passing false asks for the immediate source, so an XRef to an XRef prints each link
        // instead of just the end of the chain. Starting from depth 0 at most eight sources are
        // followed, which also ends a chain that loops back on itself.
        if (depth < 8) PrintMaterial(out, xref->GetSourceMaterial(false), depth + 1);
    } else if (auto* named = dynamic_cast<NamedParameterMtl*>(material)) {
        PrintParameters(out, *named);
    }
}

// Only direct children of the root are visited, which suffices because the round-trip test adds
// its nodes without a parent.
std::string PrintScene(Interface& host) {
    std::ostringstream out;
    INode* root = host.GetRootNode();
    for (int i = 0; i < root->NumberOfChildren(); ++i) {
        out << root->GetChildNode(i)->GetName() << ": ";
        PrintMaterial(out, root->GetChildNode(i)->GetMtl());
        out << '\n';
    }
    return out.str();
}

BitmapTex* NewBitmap(const std::string& file, const char* name) {
    auto* bitmap = new BitmapTex(file.c_str(), 2);
    bitmap->SetName(name);
    return bitmap;
}

TEST(HostSceneMaterialFileTest, StandardXRefAndNamedParameterMaterialsReopenWithEveryValue) {
    QuorvelTest::TemporaryFolder folder;
    std::string saved;
    std::string before;
    {
        SceneFixture scene;
        // Class 3 0 is given explicitly, while Source further down takes the constructor's
        // default. The printed class ID shows whether each keeps its own.
        auto* standard = new StdMat(Class_ID(3, 0));
        standard->SetName("Painted");
        standard->ambient = Color(0.1f, 0.2f, 0.3f);
        standard->diffuse = Color(1.0f, 0.5f, 0.0f);
        standard->specular = Color(0.25f, 0.5f, 0.75f);
        standard->selfIllumColor = Color(0.0f, 0.0f, 1.0f);
        standard->shininess = 0.25f;
        standard->shininessStrength = 0.5f;
        standard->selfIllum = 0.125f;
        standard->selfIllumColorOn = TRUE;
        standard->twoSided = TRUE;
        standard->faceted = TRUE;
        // This one map goes into slot 1 of the standard material and into parameter 3 of Ray,
        // which lets the test check for a single shared object after reopening.
        BitmapTex* leaf = NewBitmap(folder.File("maps/leaf.tga"), "Leaf");
        leaf->SetBitmapFlags(2 | 4);
        StdUVGen& uv = *leaf->GetUVGen();
        uv.uScale = 0.5f;
        uv.vScale = 2.0f;
        uv.uOffset = 0.25f;
        uv.vOffset = -0.5f;
        uv.wAngle = 1.5f;
        uv.tiling = U_WRAP | U_MIRROR;
        standard->SetSubTexmap(1, leaf);
        standard->SetSubTexmap(4, NewBitmap("/elsewhere/bump.png", "Bump"));
        scene.AddNode("Wall")->SetMtl(standard);

        // Builds the chain Linked, Nested, Source, so that both links have to be restored, not
        // just the final material.
        auto* xref = new XRefMtl();
        xref->SetName("Linked");
        auto* nested = new XRefMtl();
        nested->SetName("Nested");
        auto* source = new StdMat();
        source->SetName("Source");
        nested->SetSourceMaterial(source);
        xref->SetSourceMaterial(nested);
        scene.AddNode("Door")->SetMtl(xref);
        // An XRef without a source has to survive too; it prints as "source none".
        scene.AddNode("Window")->SetMtl(new XRefMtl());

        // The IDs are neither sorted nor consecutive, so code that took a parameter's position for
        // its ID would mix up the values.
        auto* ray = new NamedParameterMtl(kRendererMaterial, {{0, "Diffuse", TYPE_RGBA},
                                                              {3, "Texmap_Diffuse", TYPE_TEXMAP},
                                                              {7, "texmap_diffuse_on", TYPE_BOOL},
                                                              {2, "Reflection_Glossiness", TYPE_FLOAT},
                                                              {9, "layers", TYPE_FLOAT_TAB},
                                                              {5, "note", TYPE_STRING}});
        ray->SetName("Ray");
        ray->Block()->SetValue(0, 0, Color(0.0f, 1.0f, 0.0f));
        // The cast settles which SetValue overload receives the pointer.
        ray->Block()->SetValue(3, 0, static_cast<ReferenceTarget*>(leaf));
        ray->Block()->SetValue(7, 0, 1);
        ray->Block()->SetValue(2, 0, 0.75f);
        // The tab is sized to two before its second entry is written. The first entry keeps the
        // value it was given on sizing, and both are printed.
        ray->Block()->SetCount(9, 2);
        ray->Block()->SetValue(9, 0, 0.5f, 1);
        ray->Block()->SetValue(5, 0, "kept");
        scene.AddNode("Glass")->SetMtl(ray);

        // Taken while the original materials still exist; the fixture ends with this scope.
        before = PrintScene(scene.Host());
        std::string error;
        ASSERT_TRUE(MaxSdk::SaveScene(folder.File("scene.hostscene"), error)) << error;
        saved = folder.Read("scene.hostscene");
    }
    // A map inside the scene file's folder is kept relative to it, one elsewhere absolute.
    EXPECT_NE(saved.find("file=\"maps/leaf.tga\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("file=\"/elsewhere/bump.png\""), std::string::npos);
    // Guards the comparison below: it shows that printing reached the last material, so two empty
    // texts cannot pass as equal.
    EXPECT_NE(before.find("Ray class"), std::string::npos);

    SceneFixture scene;
    std::string error;
    ASSERT_TRUE(MaxSdk::OpenScene(folder.File("scene.hostscene"), error)) << error;
    EXPECT_EQ(before, PrintScene(scene.Host()));
    // One Bitmap map shared by two materials stays one.
    auto* standard = static_cast<StdMat*>(scene.Host().GetINodeByName("Wall")->GetMtl());
    auto* ray = static_cast<NamedParameterMtl*>(scene.Host().GetINodeByName("Glass")->GetMtl());
    EXPECT_EQ(standard->GetSubTexmap(1), ray->Block()->GetTexmap(3));
    // Saved again, the file is the same.
    ASSERT_TRUE(MaxSdk::SaveScene(folder.File("again.hostscene"), error)) << error;
    // Equal text means that IDs, order and number formatting are stable over a round trip. The
    // second file lies in the same folder as the first, as the relative map path would otherwise
    // differ.
    EXPECT_EQ(saved, folder.Read("again.hostscene"));
}

// The good file has materials 1 and 4 refer to targets 2 and 5, which are defined only after the
// nodes, so references must be resolved whatever the order of the elements.
TEST(HostSceneMaterialFileTest, HandWrittenMaterialsOpenAndBadOnesFailAtTheirLine) {
    QuorvelTest::TemporaryFolder folder;
    const std::string head = "<hostScene version=\"1\">\n";
    const std::string good = head +
                             "<material id=\"1\" name=\"Brick\" class=\"2 0\" kind=\"standard\" diffuse=\"1 0 0\">\n"
                             "  <map slot=\"1\" ref=\"2\"/>\n"
                             "</material>\n"
                             "<material id=\"3\" name=\"Ref\" class=\"0x272c0d4b 0x432a414b\" kind=\"xref\" source=\"1\"/>\n"
                             "<material id=\"4\" name=\"Ray\" class=\"0x37bf3f2f 0x7034695c\" kind=\"parameters\">\n"
                             "  <parameter id=\"1\" name=\"texmap_diffuse\" type=\"15\"/>\n"
                             "  <paramBlock id=\"0\"><param id=\"1\" type=\"15\" ref=\"5\"/></paramBlock>\n"
                             "</material>\n"
                             "<node name=\"A\" material=\"1\"/><node name=\"B\" material=\"3\"/><node name=\"C\" material=\"4\"/>\n"
                             "<target id=\"2\" class=\"0x00000240 0\" kind=\"bitmap\" file=\"brick.png\"/>\n"
                             "<target id=\"5\" class=\"0x00000240 0\" kind=\"bitmap\" file=\"/abs/ray.png\"/>\n"
                             "</hostScene>\n";
    folder.Write("good.hostscene", good);
    SceneFixture scene;
    std::string error;
    ASSERT_TRUE(MaxSdk::OpenScene(folder.File("good.hostscene"), error)) << error;
    auto* brick = dynamic_cast<StdMat*>(scene.Host().GetINodeByName("A")->GetMtl());
    ASSERT_NE(nullptr, brick);
    EXPECT_EQ(Color(1.0f, 0.0f, 0.0f), brick->diffuse);
    EXPECT_EQ(Color(0.9f, 0.9f, 0.9f), brick->specular) << "missing values keep the defaults";
    auto* map = dynamic_cast<BitmapTex*>(brick->GetSubTexmap(1));
    ASSERT_NE(nullptr, map);
    EXPECT_EQ(folder.File("brick.png"), map->GetMapName()) << "relative to the scene file";
    // The target states no flags, and -1 is what such a map is expected to report.
    EXPECT_EQ(-1, map->GetBitmapFlags(0));
    auto* xref = dynamic_cast<XRefMtl*>(scene.Host().GetINodeByName("B")->GetMtl());
    ASSERT_NE(nullptr, xref);
    // Compares pointers: the source has to be the very material that node A uses, not an equal
    // copy.
    EXPECT_EQ(brick, xref->GetSourceMaterial(true));
    auto* ray = dynamic_cast<NamedParameterMtl*>(scene.Host().GetINodeByName("C")->GetMtl());
    ASSERT_NE(nullptr, ray);
    auto* rayMap = dynamic_cast<BitmapTex*>(ray->Block()->GetTexmap(1));
    ASSERT_NE(nullptr, rayMap);
    EXPECT_STREQ("/abs/ray.png", rayMap->GetMapName());

    // Each row pairs one faulty element with a piece of the message it must cause. Class 5 0 is
    // refused for a standard material, while 2 0 above and 3 0 in the round trip are accepted. A
    // lone 1 for scale is refused as well, since the attribute takes two numbers.
    const struct {
        const char* material;
        const char* fault;
    } bad[] = {
        {"<material id=\"1\" name=\"S\" class=\"5 0\" kind=\"standard\"/>", "Standard material of class"},
        {"<material id=\"1\" name=\"S\" class=\"2 0\" kind=\"standard\"><map slot=\"12\" ref=\"0\"/></material>", "slot"},
        {"<material id=\"1\" name=\"S\" class=\"2 0\" kind=\"standard\"><map slot=\"1\" ref=\"9\"/></material>", "names 9"},
        {"<material id=\"2\" name=\"Y\" class=\"0x272c0d4b 0x432a414b\" kind=\"xref\" source=\"7\"/>", "names 7"},
        {"<material id=\"1\" name=\"P\" class=\"1 2\" kind=\"parameters\"><parameter id=\"0\" type=\"99\"/></material>",
         "known type"},
        {"<material id=\"1\" name=\"P\" class=\"1 2\" kind=\"parameters\"><parameter id=\"0\" type=\"0\"/>"
         "<parameter id=\"0\" type=\"1\"/></material>",
         "declared twice"},
        {"<material id=\"1\" name=\"P\" class=\"1 2\" kind=\"parameters\"><parameter id=\"0\" type=\"0\"/>"
         "<paramBlock id=\"0\"><param id=\"0\" type=\"0\" value=\"x\"/></paramBlock></material>",
         "bad value"},
        {"<target id=\"1\" class=\"0x00000240 0\" kind=\"bitmap\" file=\"a.png\" scale=\"1\"/>", "needs 2 numbers"},
    };
    // The same file is rewritten for every row, and the message starts out empty each time, so a
    // row cannot pass on the text of the one before.
    for (const auto& c : bad) {
        folder.Write("bad.hostscene", head + c.material + "\n</hostScene>\n");
        std::string fault;
        EXPECT_FALSE(MaxSdk::OpenScene(folder.File("bad.hostscene"), fault)) << c.material;
        EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    }
}

}  // namespace
