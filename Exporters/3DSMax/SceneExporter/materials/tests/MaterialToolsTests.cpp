/*
 * Tests the helpers that turn host materials into Quorvel ones, pick unique material names and
 * convert image files. The conversion tests set fields on a StdMat, convert it and read the result
 * through the first pass. The image tests write a small picture through the host's bitmap classes,
 * convert it and read the output back with the host or, for DDS, with OGRE. Failed conversions are
 * judged by the files on disk, as the call's result is not looked at.
 */
#include <gtest/gtest.h>

#include <OgreImage.h>

#include <OgreDataStream.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "MaxSdk/Bitmap.h"
#include "MaxSdk/INode.h"
#include "MaxSdk/IParamBlock2.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/SceneFixture.h"
#include "MaxSdk/StdMat.h"
#include "materials/MaterialTools.h"
#include "materials/QuorvelMaterial.h"
#include "materials/QuorvelPass.h"
#include "materials/QuorvelTechnique.h"
#include "materials/QuorvelTextureUnit.h"
#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/TemporaryFolder.h"

namespace {

using namespace Quorvel;

// Follows slot 0 twice, from material to technique to pass. An empty slot or one holding another
// class gives null, since dynamic_cast of null is null, but the material itself must not be null.
QuorvelPass* FirstPass(QuorvelMaterial* material) {
    auto* technique = dynamic_cast<QuorvelTechnique*>(material->GetSubTexmap(0));
    return technique ? dynamic_cast<QuorvelPass*>(technique->GetSubTexmap(0)) : nullptr;
}

// Compares channel by channel with float tolerance, as converted colours may be products of two
// values.
void ExpectColor(const Color& expected, const Color& actual) {
    EXPECT_FLOAT_EQ(expected.r, actual.r);
    EXPECT_FLOAT_EQ(expected.g, actual.g);
    EXPECT_FLOAT_EQ(expected.b, actual.b);
}

class MaterialTools : public ::testing::Test {
protected:
    MaxSdk::SceneFixture scene;
    QuorvelTest::TemporaryFolder folder;
};

TEST_F(MaterialTools, AStandardMaterialBecomesOneTechniqueWithOnePass) {
    auto* source = new StdMat(Class_ID(2, 0));
    source->ambient = Color(0.1f, 0.1f, 0.1f);
    source->diffuse = Color(0.5f, 0.2f, 0.2f);
    source->specular = Color(1.0f, 1.0f, 1.0f);
    // The strength scales the specular colour: 1.0 * 0.5 gives the 0.5 grey expected below.
    source->shininessStrength = 0.5f;
    // The source holds a fraction and the pass a percentage, so 0.25 is expected as 25.
    source->shininess = 0.25f;
    // A single self-illumination amount becomes a grey emissive colour with 0.3 in each channel.
    source->selfIllum = 0.3f;
    source->SetSubTexmap(1, new BitmapTex("wood.png"));
    scene.AddNode("Box")->SetMtl(source);

    QuorvelMaterial* material = ConvertToQuorvelMaterial(source);
    // Placed on a node so that the scene holds the new material for the rest of the test.
    scene.AddNode("Converted")->SetMtl(material);
    EXPECT_EQ(source, material->GetViewRenderMaterial());
    EXPECT_EQ(source, material->GetActiveTexmap());
    QuorvelPass* pass = FirstPass(material);
    ASSERT_NE(nullptr, pass);
    IParamBlock2* block = pass->Block();
    ExpectColor(Color(0.1f, 0.1f, 0.1f), block->GetColor(QuorvelPass::Ambient));
    ExpectColor(Color(0.5f, 0.2f, 0.2f), block->GetColor(QuorvelPass::Diffuse));
    ExpectColor(Color(0.5f, 0.5f, 0.5f), block->GetColor(QuorvelPass::Specular));
    EXPECT_FLOAT_EQ(25.0f, block->GetFloat(QuorvelPass::Shininess));
    ExpectColor(Color(0.3f, 0.3f, 0.3f), block->GetColor(QuorvelPass::Emissive));
    EXPECT_EQ("Clockwise", pass->GetWord(QuorvelPass::HardwareCull));
    EXPECT_EQ("Solid", pass->GetWord(QuorvelPass::PolygonMode));
    // The map from slot 1 of the source ends up in the pass's first texture unit, with its file
    // name kept.
    auto* unit = dynamic_cast<QuorvelTextureUnit*>(pass->GetSubTexmap(0));
    ASSERT_NE(nullptr, unit);
    PBBitmap* bitmap = unit->Block()->GetBitmap(QuorvelTextureUnit::Bitmap);
    ASSERT_NE(nullptr, bitmap);
    EXPECT_STREQ("wood.png", bitmap->bi.Name());
}

TEST_F(MaterialTools, SwitchesAndOtherSourcesOfTheConversion) {
    // One row sets the source's switches and gives the words expected in the pass. The second and
    // third rows both ask for faceted shading, but only the class with that switch gets "Flat";
    // the other stays "Gouraud".
    struct Case {
        Class_ID classId;
        bool twoSided, wire, faceted, selfIllumColor;
        const char *cull, *polygonMode, *shading;
    } cases[] = {
        {Class_ID(2, 0), true, false, false, false, "", "Solid", "Gouraud"},
        {Class_ID(2, 0), false, true, true, false, "Clockwise", "Wireframe", "Gouraud"},  // no faceted switch
        {Class_ID(3, 0), false, false, true, true, "Clockwise", "Solid", "Flat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classId.PartA());
        auto* source = new StdMat(c.classId);
        source->twoSided = c.twoSided;
        source->wire = c.wire;
        source->faceted = c.faceted;
        source->selfIllumColorOn = c.selfIllumColor;
        // Set in each row, but checked only where selfIllumColorOn is true. There the colour must
        // arrive channel for channel, unlike the single amount, which becomes grey.
        source->selfIllumColor = Color(0.2f, 0.4f, 0.6f);
        source->SetSubTexmap(1, new BitmapTex(""));  // a Bitmap map of no file gives no texture unit
        scene.AddNode("Holder")->SetMtl(source);
        // Declared inside the loop, so the hold on a converted material lasts for one case.
        MaxSdk::HeldTargets held;
        QuorvelMaterial* material = held.Hold(ConvertToQuorvelMaterial(source));
        QuorvelPass* pass = FirstPass(material);
        ASSERT_NE(nullptr, pass);
        EXPECT_EQ(c.cull, pass->GetWord(QuorvelPass::HardwareCull));
        // The two-sided switch affects both culling words, so software culling is checked along
        // with the hardware one.
        EXPECT_EQ(c.twoSided ? "" : "Back", pass->GetWord(QuorvelPass::SoftwareCull));
        EXPECT_EQ(c.polygonMode, pass->GetWord(QuorvelPass::PolygonMode));
        EXPECT_EQ(c.shading, pass->GetWord(QuorvelPass::Shading));
        if (c.selfIllumColor) ExpectColor(Color(0.2f, 0.4f, 0.6f), pass->Block()->GetColor(QuorvelPass::Emissive));
        EXPECT_EQ(nullptr, pass->GetSubTexmap(0));
    }
    // Another class keeps only the view/render material; null gives a plain material.
    auto* other = new StandInMtl("Other");
    scene.AddNode("Other")->SetMtl(other);
    // This material is never put on a node, so the unique_ptr is what deletes it. The source stays
    // with its own node.
    std::unique_ptr<QuorvelMaterial> converted(ConvertToQuorvelMaterial(other));
    EXPECT_EQ(other, converted->GetViewRenderMaterial());
    EXPECT_EQ(nullptr, converted->GetSubTexmap(0));
    std::unique_ptr<QuorvelMaterial> plain(ConvertToQuorvelMaterial(nullptr));
    EXPECT_EQ(nullptr, plain->GetViewRenderMaterial());
}

// "Brick" and "Brick1" are taken by materials in the scene, so the search moves on to "Brick2".
// "Stone" is free and is used without a number.
TEST_F(MaterialTools, UniqueNamesTakeTheFirstFreeNumber) {
    scene.AddNode("A")->SetMtl(new StandInMtl("Brick"));
    scene.AddNode("B")->SetMtl(new StandInMtl("Brick1"));
    StandInMtl named;
    SetUniqueMaterialName(&named, "Brick");
    EXPECT_STREQ("Brick2", named.GetName().data());
    SetUniqueMaterialName(&named, "Stone");
    EXPECT_STREQ("Stone", named.GetName().data());
}

// A 4 x 2 image of four colours in pairs of columns.
std::string WriteSource(const QuorvelTest::TemporaryFolder& folder, const char* name) {
    Bitmap image(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            // Columns 0 and 1 are full red and columns 2 and 3 full green, opaque, the same in
            // both rows. Resizing can then be checked by looking at the left and right ends.
            BMM_Color_64 p{WORD(x < 2 ? 0xFFFF : 0), WORD(x < 2 ? 0 : 0xFFFF), 0, 0xFFFF};
            image.PutPixels(x, y, 1, &p);
        }
    BitmapInfo output(folder.File(name).c_str());
    // The output device has to be resolved from the file name before the bitmap can open that
    // output.
    EXPECT_TRUE(TheManager->ioList.ResolveDevice(&output));
    EXPECT_EQ(BMMRES_SUCCESS, image.OpenOutput(&output));
    EXPECT_EQ(BMMRES_SUCCESS, image.WriteAll());
    return output.Name();
}

// Tests by opening for reading, so a file that cannot be opened counts as absent.
bool Exists(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file) std::fclose(file);
    return file != nullptr;
}

TEST_F(MaterialTools, ImagesConvertToEveryFormatAtTheNewSize) {
    const std::string source = WriteSource(folder, "source.png");
    for (const char* name : {"out.png", "out.jpg", "out.tga", "out.bmp"}) {
        SCOPED_TRACE(name);
        // Going from 4 x 2 to 2 x 3 shrinks one side and stretches the other. Each output column
        // comes from one pair of equal columns, so column 0 should be red and column 1 green.
        ConvertImageFile(source, folder.File(name), 2, 3);
        BitmapInfo written(folder.File(name).c_str());
        std::unique_ptr<Bitmap> read(TheManager->Load(&written));
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(2, written.Width());
        EXPECT_EQ(3, written.Height());
        BMM_Color_64 left, right;
        read->GetPixels(0, 1, 1, &left);
        read->GetPixels(1, 1, 1, &right);
        // The shift keeps the upper byte of a 16-bit channel, so 0xFFFF becomes 255. The limits of
        // 240 and 16 leave room for the loss in JPEG.
        EXPECT_GT(left.r >> 8, 240);
        EXPECT_LT(left.g >> 8, 16);
        EXPECT_GT(right.g >> 8, 240);
    }
    // OGRE's own codec reads the DDS file.
    QuorvelTest::HeadlessOgre ogre;
    ConvertImageFile(source, folder.File("out.dds"), 8, 4);
    Ogre::Image image;
    std::ifstream file(folder.File("out.dds"), std::ios::binary);
    ASSERT_TRUE(file.good());
    // The false tells the stream not to delete the ifstream, which lives on the stack.
    Ogre::DataStreamPtr stream(new Ogre::FileStreamDataStream(&file, false));
    image.load(stream, "dds");
    EXPECT_EQ(8u, image.getWidth());
    EXPECT_EQ(4u, image.getHeight());
    EXPECT_GT(image.getColourAt(0, 0, 0).r, 0.9f);
    EXPECT_GT(image.getColourAt(7, 3, 0).g, 0.9f);
}

TEST_F(MaterialTools, AFailedImageConversionWritesNothing) {
    const std::string source = WriteSource(folder, "source.png");
    // Holds the eight signature bytes of a PNG and nothing after them, so the file type is
    // recognised but there is no image to read.
    folder.Write("truncated.png", std::string("\x89PNG\r\n\x1a\n", 8));
    folder.Write("unknown.png", "not an image");
    folder.Write("kept.png", "earlier");
    // The first three rows have a bad source. The others use a good source with an unknown
    // extension, a width of 0, a width beyond the 65535 that 16 bits can hold, and a folder that
    // does not exist. The target is given relative to the temporary folder.
    struct Case {
        std::string from, to;
        int width, height;
    } cases[] = {{folder.File("missing.png"), "a.png", 4, 4}, {folder.File("truncated.png"), "b.png", 4, 4},
                 {folder.File("unknown.png"), "c.png", 4, 4}, {source, "d.xyz", 4, 4},
                 {source, "e.png", 0, 4},                     {source, "f.png", 70000, 4},
                 {source, "none/g.png", 4, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        ConvertImageFile(c.from, folder.File(c.to), c.width, c.height);
        EXPECT_FALSE(Exists(folder.File(c.to)));
    }
    // A failed conversion must also leave an existing target alone, so the output may not be
    // opened before the source has been read.
    ConvertImageFile(folder.File("missing.png"), folder.File("kept.png"), 4, 4);
    EXPECT_EQ("earlier", folder.Read("kept.png"));
}

}  // namespace
