#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "MaxSdk/Bitmap.h"
#include "TestSupport/TemporaryFolder.h"

namespace {

// A 5 x 3 image whose every pixel differs, with alpha falling along x.
std::unique_ptr<Bitmap> Pattern() {
    auto bitmap = std::make_unique<Bitmap>(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            BMM_Color_64 p;
            p.r = WORD((40 * x + 20) * 257);
            p.g = WORD((80 * y + 10) * 257);
            p.b = WORD((200 - 30 * x) * 257);
            p.a = WORD((255 - 50 * x) * 257);
            bitmap->PutPixels(x, y, 1, &p);
        }
    return bitmap;
}

int Difference(WORD a, WORD b) { return std::abs(int(a >> 8) - int(b >> 8)); }

TEST(BitmapManagerTest, WrittenImagesReadBackInEveryFormat) {
    QuorvelTest::TemporaryFolder folder;
    struct Case {
        const char* file;
        const char* device;
        int tolerance;  // JPEG is lossy
        bool keepsAlpha;
    };
    const Case cases[] = {{"a.png", "PNG", 0, true},     {"b.JPG", "JPEG", 16, false}, {"c.tga", "Targa", 0, true},
                          {"d.bmp", "BMP", 0, false},    {"e.dds", "DDS", 0, true}};
    std::unique_ptr<Bitmap> source = Pattern();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        BitmapInfo output((folder.Path() + "/" + c.file).c_str());
        output.SetWidth(5);
        output.SetHeight(3);
        ASSERT_TRUE(TheManager->ioList.ResolveDevice(&output));
        EXPECT_STREQ(c.device, output.Device());
        std::unique_ptr<BitmapIO> device(TheManager->ioList.CreateDevInstance(output.Device()));
        if (DWORD size = device->EvaluateConfigure()) {
            // The best quality the device offers, through its configuration block.
            int best = 100;
            ASSERT_TRUE(device->LoadConfigure(&best, size));
            output.AllocPiData(size);
            device->SaveConfigure(output.GetPiData());
        }
        ASSERT_EQ(BMMRES_SUCCESS, source->OpenOutput(&output));
        ASSERT_EQ(BMMRES_SUCCESS, source->WriteAll(BMM_SINGLEFRAME));
        source->CloseAll();

        BitmapInfo input(output.Name());
        int status = -1;
        std::unique_ptr<Bitmap> read(TheManager->Load(&input, &status));
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(BMMRES_SUCCESS, status);
        EXPECT_EQ(5, input.Width());
        EXPECT_EQ(3, input.Height());
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                BMM_Color_64 expected, actual;
                source->GetPixels(x, y, 1, &expected);
                read->GetPixels(x, y, 1, &actual);
                EXPECT_LE(Difference(expected.r, actual.r), c.tolerance) << x << "," << y;
                EXPECT_LE(Difference(expected.g, actual.g), c.tolerance) << x << "," << y;
                EXPECT_LE(Difference(expected.b, actual.b), c.tolerance) << x << "," << y;
                EXPECT_EQ(c.keepsAlpha ? expected.a : WORD(0xFFFF), actual.a) << x << "," << y;
            }
    }
}

TEST(BitmapManagerTest, DevicesConfigurationsAndFailures) {
    QuorvelTest::TemporaryFolder folder;
    BitmapInfo unknown((folder.Path() + "/picture.xyz").c_str());
    EXPECT_FALSE(TheManager->ioList.ResolveDevice(&unknown));
    EXPECT_EQ(nullptr, TheManager->ioList.CreateDevInstance("XYZ"));

    std::unique_ptr<BitmapIO> jpeg(TheManager->ioList.CreateDevInstance("JPEG"));
    ASSERT_NE(nullptr, jpeg);
    DWORD size = jpeg->EvaluateConfigure();
    ASSERT_EQ(sizeof(int), size);
    BitmapInfo output((folder.Path() + "/q.jpg").c_str());
    ASSERT_TRUE(output.AllocPiData(size));
    EXPECT_TRUE(jpeg->SaveConfigure(output.GetPiData()));
    std::unique_ptr<BitmapIO> png(TheManager->ioList.CreateDevInstance("PNG"));
    EXPECT_EQ(0u, png->EvaluateConfigure());

    int status = 0;
    BitmapInfo missing((folder.Path() + "/missing.png").c_str());
    EXPECT_EQ(nullptr, TheManager->Load(&missing, &status));
    EXPECT_EQ(BMMRES_FILENOTFOUND, status);

    // An output whose folder does not exist fails and leaves nothing behind.
    std::unique_ptr<Bitmap> source = Pattern();
    BitmapInfo nowhere((folder.Path() + "/none/out.png").c_str());
    ASSERT_TRUE(TheManager->ioList.ResolveDevice(&nowhere));
    ASSERT_EQ(BMMRES_SUCCESS, source->OpenOutput(&nowhere));
    EXPECT_NE(BMMRES_SUCCESS, source->WriteAll(BMM_SINGLEFRAME));
    BitmapInfo unresolved((folder.Path() + "/x.png").c_str());
    EXPECT_NE(BMMRES_SUCCESS, source->OpenOutput(&unresolved));  // no device named yet
}

}  // namespace
