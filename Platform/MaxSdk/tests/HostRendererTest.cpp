/*
 * Drives the host renderer and the DDS writer and checks what they record or store. Script
 * functions in the shared record decide whether a session opens and what each pixel holds, while
 * the calls made are listed there with their view, size and session. The target bitmap takes the
 * pixels, cut down to what its storage type can hold. The DDS tests write images to a temporary
 * folder and read the header fields back by offset.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "MaxSdk/Bitmap.h"
#include "MaxSdk/DdsFile.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/Render.h"
#include "MaxSdk/SceneFixture.h"
#include "TestSupport/TemporaryFolder.h"

namespace {

using MaxSdk::RenderedPixel;
using MaxSdk::RendererCall;

TEST(HostRendererTest, RecordsEachCallAndDrawsColourAlphaAndDepthFromTheScript) {
    MaxSdk::SceneFixture scene;
    INode* shown = scene.AddNode("Shown");
    scene.AddNode("Hidden")->Hide(TRUE);
    MaxSdk::RendererRecord& record = MaxSdk::HostRenderer();
    // The values make a position recognisable. At (2, 1) red is 2/2 = 1, green 1/1 = 1, blue the
    // view's zoom of 0.25, alpha 0.5 and depth -(2 + 10) = -12.
    record.script.pixel = [](const RendererCall& call, int x, int y) {
        return RenderedPixel{Color(x / 2.0f, y / 1.0f, call.view.zoom), 0.5f, -float(x + 10 * y)};
    };
    Renderer* renderer = GetCOREInterface()->GetCurrentRenderer();
    ViewParams view;
    view.projType = PROJ_PARALLEL;
    view.zoom = 0.25f;
    view.affineTM = TransMatrix(Point3(1, 2, 3));
    RendParams params;
    params.width = 3;
    params.height = 2;
    ASSERT_EQ(1, renderer->Open(scene.Root(), nullptr, &view, params, nullptr));
    EXPECT_EQ(1, record.openSessions);
    BitmapInfo info("face.png");
    info.SetWidth(3);
    info.SetHeight(2);
    info.SetType(BMM_TRUE_32);
    info.SetFlags(MAP_HAS_ALPHA);
    std::unique_ptr<Bitmap> bitmap(TheManager->Create(&info));
    EXPECT_EQ(ULONG(BMM_CHAN_Z), bitmap->CreateChannels(BMM_CHAN_Z));
    FrameRendParams frame;
    ASSERT_EQ(1, renderer->Render(160, bitmap.get(), frame, nullptr));
    renderer->Close(nullptr);
    EXPECT_EQ(0, record.openSessions);

    ASSERT_EQ(3u, record.calls.size());
    EXPECT_EQ(RendererCall::Open, record.calls[0].kind);
    EXPECT_EQ(3, record.calls[0].width);
    EXPECT_EQ(PROJ_PARALLEL, record.calls[0].view.projType);
    EXPECT_TRUE(record.calls[0].view.affineTM.Equals(TransMatrix(Point3(1, 2, 3))));
    const RendererCall& render = record.calls[1];
    EXPECT_EQ(RendererCall::Render, render.kind);
    EXPECT_EQ(160, render.time);
    EXPECT_EQ(BMM_TRUE_32, render.bitmapType);
    EXPECT_TRUE(render.bitmapAlpha);
    EXPECT_EQ(ULONG(BMM_CHAN_Z), render.channels);
    EXPECT_EQ(std::vector<INode*>{shown}, render.shownNodes);
    EXPECT_EQ(0, render.session);
    EXPECT_EQ(RendererCall::Close, record.calls[2].kind);

    BMM_Color_64 pixel;
    bitmap->GetPixels(2, 1, 1, &pixel);
    EXPECT_EQ(0xFFFF, pixel.r);
    EXPECT_EQ(0xFFFF, pixel.g);
    EXPECT_EQ(0x4040, pixel.b);  // 0.25, kept in 8 bits
    EXPECT_EQ(0x8080, pixel.a);
    ULONG type = 0;
    const float* z = static_cast<const float*>(bitmap->GetChannel(BMM_CHAN_Z, type));
    ASSERT_TRUE(z);
    EXPECT_EQ(ULONG(BMM_CHAN_TYPE_32), type);
    // Rows lie one after another, so (2, 1) in a 3-wide image is index 1 * 3 + 2 = 5.
    EXPECT_EQ(-12.0f, z[5]);
}

TEST(HostRendererTest, ARefusedSessionRendersNothing) {
    MaxSdk::SceneFixture scene;
    MaxSdk::RendererRecord& record = MaxSdk::HostRenderer();
    // Refuses the first session, numbered 0, and accepts the next. The refused one still uses up
    // its number, so the second Open reports session 1.
    record.script.opens = [](const RendererCall& open) { return open.session != 0; };
    record.script.pixel = [](const RendererCall&, int, int) { return RenderedPixel{Color(1, 1, 1), 1.0f, -1.0f}; };
    Renderer* renderer = GetCOREInterface()->GetCurrentRenderer();
    ViewParams view;
    RendParams params;
    params.width = params.height = 1;
    Bitmap bitmap(1, 1, BMM_TRUE_32, false);
    FrameRendParams frame;
    EXPECT_EQ(0, renderer->Open(scene.Root(), nullptr, &view, params, nullptr));
    EXPECT_EQ(0, renderer->Render(0, &bitmap, frame, nullptr));
    // Closing after a refused Open must not push the count of open sessions below zero.
    renderer->Close(nullptr);
    BMM_Color_64 pixel;
    bitmap.GetPixels(0, 0, 1, &pixel);
    EXPECT_EQ(0, pixel.r);
    EXPECT_EQ(0, record.openSessions);
    EXPECT_EQ(1, renderer->Open(scene.Root(), nullptr, &view, params, nullptr));
    EXPECT_EQ(1, record.calls.back().session);
    renderer->Close(nullptr);
}

TEST(HostRendererTest, StorageTypesKeepWhatTheirPixelsHold) {
    // Alpha depends on the type as well as the flag: BMM_GRAY_8 drops it even with the flag set,
    // BMM_TRUE_32 follows the flag, and BMM_TRUE_64 keeps it without one. Dropped alpha reads as
    // 0xFFFF. Blue shows the precision: 0x1234 stays whole in BMM_TRUE_64 but becomes 0x1212 in
    // BMM_TRUE_32, its high byte repeated.
    const struct {
        int type;
        bool alphaFlag;
        bool hasAlpha;
        BMM_Color_64 stored;
    } cases[] = {
        {BMM_GRAY_8, true, false, {0x4E4E, 0x4E4E, 0x4E4E, 0xFFFF}},  // the luminance
        {BMM_TRUE_32, true, true, {0xFFFF, 0, 0x1212, 0x8080}},
        {BMM_TRUE_32, false, false, {0xFFFF, 0, 0x1212, 0xFFFF}},
        {BMM_TRUE_64, false, true, {0xFFFF, 0, 0x1234, 0x8080}},
    };
    for (const auto& c : cases) {
        BitmapInfo info;
        info.SetWidth(2);
        info.SetHeight(1);
        info.SetType(c.type);
        info.SetFlags(c.alphaFlag ? MAP_HAS_ALPHA : 0);
        std::unique_ptr<Bitmap> bitmap(TheManager->Create(&info));
        EXPECT_EQ(c.hasAlpha, bitmap->HasAlpha()) << c.type;
        ULONG channelType = 0;
        EXPECT_EQ(nullptr, bitmap->GetChannel(BMM_CHAN_Z, channelType));
        const BMM_Color_64 put{0xFFFF, 0, 0x1234, 0x8080};
        bitmap->PutPixels(1, 0, 1, &put);
        BMM_Color_64 read;
        bitmap->GetPixels(1, 0, 1, &read);
        EXPECT_EQ(c.stored.r, read.r) << c.type;
        EXPECT_EQ(c.stored.g, read.g) << c.type;
        EXPECT_EQ(c.stored.b, read.b) << c.type;
        EXPECT_EQ(c.stored.a, read.a) << c.type;
    }
}

// Reads a little-endian 32-bit field: bytes 00 10 00 00 give 0x1000. The cast to uint8_t comes
// first because char may be signed, and a byte such as 0xFF would otherwise spread ones through
// the upper bits. The four bytes must lie inside the file.
std::uint32_t Word(const std::string& file, std::size_t offset) {
    return std::uint32_t(std::uint8_t(file[offset])) | std::uint32_t(std::uint8_t(file[offset + 1])) << 8 |
           std::uint32_t(std::uint8_t(file[offset + 2])) << 16 | std::uint32_t(std::uint8_t(file[offset + 3])) << 24;
}

TEST(DdsFileTest, LuminanceAndCubeTexturesCarryTheirLayoutInTheHeader) {
    QuorvelTest::TemporaryFolder folder;
    const struct {
        MaxSdk::DdsFormat format;
        int width, height;
        bool cube;
        // The cube differs in caps, where 0x1008 adds a bit to the plain 0x1000, and in caps2,
        // where 0xFE00 marks a cube map with all six faces.
        std::uint32_t flags, bits, redMask, caps, caps2;
    } cases[] = {
        {MaxSdk::DdsFormat::L8, 3, 2, false, 0x20000, 8, 0xFF, 0x1000, 0},
        {MaxSdk::DdsFormat::L16, 3, 2, false, 0x20000, 16, 0xFFFF, 0x1000, 0},
        {MaxSdk::DdsFormat::A8R8G8B8, 2, 2, true, 0x41, 32, 0x00FF0000, 0x1008, 0xFE00},
    };
    for (const auto& c : cases) {
        MaxSdk::DdsImage image;
        image.format = c.format;
        image.width = c.width;
        image.height = c.height;
        image.cube = c.cube;
        // A cube stores six faces: 2 * 2 * 4 * 6 = 96 bytes, while L16 at 3 x 2 takes 12.
        const std::size_t bytes = std::size_t(c.width * c.height * MaxSdk::DdsBytesPerPixel(c.format) * (c.cube ? 6 : 1));
        for (std::size_t i = 0; i < bytes; ++i) image.pixels.push_back(static_cast<unsigned char>(i));
        ASSERT_TRUE(MaxSdk::WriteDdsFile(image, folder.File("t.dds"))) << c.bits;
        const std::string file = folder.Read("t.dds");
        // The pixels start after 128 bytes, the 4-byte signature and the 124-byte header.
        ASSERT_EQ(128 + bytes, file.size());
        EXPECT_EQ(std::uint32_t(c.height), Word(file, 12));
        EXPECT_EQ(std::uint32_t(c.width), Word(file, 16));
        EXPECT_EQ(std::uint32_t(c.width * MaxSdk::DdsBytesPerPixel(c.format)), Word(file, 20));
        EXPECT_EQ(c.flags, Word(file, 80));
        EXPECT_EQ(c.bits, Word(file, 88));
        EXPECT_EQ(c.redMask, Word(file, 92));
        EXPECT_EQ(c.caps, Word(file, 108));
        EXPECT_EQ(c.caps2, Word(file, 112));
        EXPECT_EQ(image.pixels, std::vector<unsigned char>(file.begin() + 128, file.end()));
    }
}

TEST(DdsFileTest, TexturesThatCannotBeWholeAreNotWritten) {
    QuorvelTest::TemporaryFolder folder;
    // An earlier file under the target name shows that a refused image leaves it as it was.
    folder.Write("kept.dds", "earlier");
    MaxSdk::DdsImage empty;
    MaxSdk::DdsImage oblongCube;
    oblongCube.cube = true;
    oblongCube.width = 2;
    oblongCube.height = 1;
    // Enough bytes for six faces at four bytes a pixel, so the unequal sides are the reason for
    // the refusal.
    oblongCube.pixels.resize(2 * 1 * 4 * 6);
    MaxSdk::DdsImage short_;
    short_.format = MaxSdk::DdsFormat::L16;
    short_.width = short_.height = 2;
    // Two bytes a pixel need 8 for 2 x 2; this is one short.
    short_.pixels.resize(7);
    for (const MaxSdk::DdsImage* image : {&empty, &oblongCube, &short_}) {
        EXPECT_FALSE(MaxSdk::WriteDdsFile(*image, folder.File("kept.dds")));
        EXPECT_EQ("earlier", folder.Read("kept.dds"));
    }
    // A complete image, so the missing folder alone makes the write fail.
    MaxSdk::DdsImage one;
    one.width = one.height = 1;
    one.pixels.resize(4);
    EXPECT_FALSE(MaxSdk::WriteDdsFile(one, folder.File("missing/one.dds")));
}

}  // namespace
