/*
 * Checks the bitmap layer by writing small images to a temporary folder, loading them again and
 * comparing pixels. Output has a fixed order: a BitmapInfo gets a file name, ResolveDevice picks
 * the device from it, OpenOutput attaches it to the bitmap, and WriteAll produces the file.
 * Reading goes through TheManager->Load, which fills in the size and frame range of the BitmapInfo
 * and reports a status. Scaling and cropping between bitmaps, failure results and numbered
 * sequences are covered as well.
 */
#include <gtest/gtest.h>

#include <cstdio>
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
            // Multiplying by 257 repeats an 8-bit value in both bytes of the 16-bit channel: 20
            // becomes 0x1414. A format that stores 8 bits per channel can therefore give back the
            // exact value. The factors stay within a byte: at x = 4 red is 180, blue 80 and alpha
            // 55.
            p.r = WORD((40 * x + 20) * 257);
            p.g = WORD((80 * y + 10) * 257);
            p.b = WORD((200 - 30 * x) * 257);
            p.a = WORD((255 - 50 * x) * 257);
            bitmap->PutPixels(x, y, 1, &p);
        }
    return bitmap;
}

// Compares the high bytes only, so a tolerance counts in 8-bit steps: 0x1414 against 0x2414 gives
// 16.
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
        // Must come before CreateDevInstance and OpenOutput, since it fills in the device name
        // both depend on.
        ASSERT_TRUE(TheManager->ioList.ResolveDevice(&output));
        EXPECT_STREQ(c.device, output.Device());
        std::unique_ptr<BitmapIO> device(TheManager->ioList.CreateDevInstance(output.Device()));
        // The settings reach the output in two steps: LoadConfigure sets the device from the int,
        // then SaveConfigure copies the device's settings into the buffer made by AllocPiData,
        // which has to exist first.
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
                // Alpha is compared exactly in 16 bits, without the tolerance. Formats that drop
                // it must read as opaque, 0xFFFF, and not as zero.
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
    // Every device has a configuration block, as the host's devices do.
    for (const char* name : {"PNG", "Targa", "BMP", "DDS"}) {
        std::unique_ptr<BitmapIO> other(TheManager->ioList.CreateDevInstance(name));
        EXPECT_EQ(sizeof(int), other->EvaluateConfigure()) << name;
    }

    int status = 0;
    BitmapInfo missing((folder.Path() + "/missing.png").c_str());
    EXPECT_EQ(nullptr, TheManager->Load(&missing, &status));
    EXPECT_EQ(BMMRES_FILENOTFOUND, status);

    // An output whose folder does not exist fails and leaves nothing behind.
    std::unique_ptr<Bitmap> source = Pattern();
    BitmapInfo nowhere((folder.Path() + "/none/out.png").c_str());
    ASSERT_TRUE(TheManager->ioList.ResolveDevice(&nowhere));
    // Opening succeeds although the folder is missing; the failure only appears at WriteAll, so a
    // caller has to check both results.
    ASSERT_EQ(BMMRES_SUCCESS, source->OpenOutput(&nowhere));
    EXPECT_NE(BMMRES_SUCCESS, source->WriteAll(BMM_SINGLEFRAME));
    BitmapInfo unresolved((folder.Path() + "/x.png").c_str());
    EXPECT_NE(BMMRES_SUCCESS, source->OpenOutput(&unresolved));  // no device named yet
}

TEST(BitmapManagerTest, CopyImageFitsTheOtherImage) {
    // A 4 x 2 image of black and white columns in pairs: halving its width averages each pair.
    Bitmap source(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            // Columns run 0, 0xFFFF, 0, 0xFFFF, so each pair averages to about 0x7FFF; the margin
            // of 2 below leaves room for rounding. Alpha is full everywhere and has to stay
            // exactly so.
            WORD v = x % 2 ? 0xFFFF : 0;
            BMM_Color_64 p{v, v, v, 0xFFFF};
            source.PutPixels(x, y, 1, &p);
        }
    Bitmap half(2, 1);
    ASSERT_TRUE(half.CopyImage(&source, COPY_IMAGE_RESIZE_HI_QUALITY, BMM_Color_64()));
    for (int x = 0; x < 2; ++x) {
        BMM_Color_64 p;
        half.GetPixels(x, 0, 1, &p);
        EXPECT_NEAR(0x7FFF, p.r, 2) << x;
        EXPECT_EQ(0xFFFF, p.a) << x;
    }
    // Enlarging keeps a uniform image uniform, to the edges.
    Bitmap white(3, 3), large(7, 5);
    BMM_Color_64 w{0xFFFF, 0x8000, 0, 0xFFFF};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) white.PutPixels(x, y, 1, &w);
    ASSERT_TRUE(large.CopyImage(&white, COPY_IMAGE_RESIZE_HI_QUALITY, BMM_Color_64()));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            BMM_Color_64 p;
            large.GetPixels(x, y, 1, &p);
            // Equality is exact because filter weights that did not sum to one at the borders
            // would darken the edge pixels.
            EXPECT_EQ(w.r, p.r);
            EXPECT_EQ(w.g, p.g);
        }
    // Cropping copies 1:1 and fills the rest.
    Bitmap crop(5, 1);
    BMM_Color_64 fill{1, 2, 3, 4};
    ASSERT_TRUE(crop.CopyImage(&source, COPY_IMAGE_CROP, fill));
    BMM_Color_64 row[5];
    crop.GetPixels(0, 0, 5, row);
    // Source column 1 is white and lands at the same x. Column 4 lies past the source's four
    // columns, so it holds the fill, whose blue is 3.
    EXPECT_EQ(0xFFFF, row[1].r);
    EXPECT_EQ(3, row[4].b);
    Bitmap empty(0, 0);
    EXPECT_FALSE(crop.CopyImage(&empty, COPY_IMAGE_RESIZE_HI_QUALITY, fill));
    EXPECT_FALSE(crop.CopyImage(&source, 99, fill));
}

// Frames: an image file list is a sequence, and a numbered write names each frame's file.
TEST(BitmapManagerTest, SequencesLoadAndWriteNumberedFrames) {
    QuorvelTest::TemporaryFolder folder;
    // Three 2 x 2 frames of red 10, 20, 30; the last one larger, fitted to the first's size.
    std::string list;
    for (int i = 0; i < 3; ++i) {
        const int size = i == 2 ? 4 : 2;
        Bitmap frame(size, size);
        BMM_Color_64 p{WORD(10 * (i + 1) * 257), 0, 0, 0xFFFF};
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) frame.PutPixels(x, y, 1, &p);
        BitmapInfo output(folder.File("f" + std::to_string(i) + ".png").c_str());
        ASSERT_TRUE(TheManager->ioList.ResolveDevice(&output));
        ASSERT_EQ(BMMRES_SUCCESS, frame.OpenOutput(&output));
        // With no frame number the file keeps its plain name, f0.png and so on, which is what the
        // list refers to.
        ASSERT_EQ(BMMRES_SUCCESS, frame.WriteAll());
        list += "f" + std::to_string(i) + ".png\n";
    }
    // The extra newline ends the list with a blank line, which must not count as a fourth frame:
    // LastFrame stays 2.
    folder.Write("clip.ifl", list + "\n");
    BitmapInfo input(folder.File("clip.ifl").c_str());
    std::unique_ptr<Bitmap> clip(TheManager->Load(&input));
    ASSERT_NE(nullptr, clip);
    EXPECT_EQ(0, input.FirstFrame());
    EXPECT_EQ(2, input.LastFrame());
    EXPECT_EQ(2, input.Width());

    BitmapInfo output(folder.File("out.png").c_str());
    ASSERT_TRUE(TheManager->ioList.ResolveDevice(&output));
    ASSERT_EQ(BMMRES_SUCCESS, clip->OpenOutput(&output));
    // The number selects the clip's frame and goes before the extension in four digits: frame 2
    // becomes out0002.png. The plain out.png is not created, which the fopen check below confirms.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(BMMRES_SUCCESS, clip->WriteAll(i));
    clip->CloseAll();
    EXPECT_EQ(nullptr, std::fopen(folder.File("out.png").c_str(), "rb"));
    for (int i = 0; i < 3; ++i) {
        BitmapInfo written(folder.File("out000" + std::to_string(i) + ".png").c_str());
        std::unique_ptr<Bitmap> frame(TheManager->Load(&written));
        ASSERT_NE(nullptr, frame) << i;
        EXPECT_EQ(2, written.Width());
        BMM_Color_64 p;
        frame->GetPixels(1, 1, 1, &p);
        // Red was stored as 10, 20 or 30 times 257, so the high byte gives the number back. Frame
        // 2 also shows that shrinking a uniform 4 x 4 image kept its colour.
        EXPECT_EQ(10 * (i + 1), p.r >> 8) << i;
    }

    // A list naming a missing file, or nothing, does not load.
    folder.Write("broken.ifl", "f0.png\nmissing.png\n");
    folder.Write("blank.ifl", "\n\n");
    int status = 0;
    BitmapInfo broken(folder.File("broken.ifl").c_str()), blank(folder.File("blank.ifl").c_str());
    // The two failures are told apart by status: a named file that is absent, and a list that
    // names nothing.
    EXPECT_EQ(nullptr, TheManager->Load(&broken, &status));
    EXPECT_EQ(BMMRES_FILENOTFOUND, status);
    EXPECT_EQ(nullptr, TheManager->Load(&blank, &status));
    EXPECT_EQ(BMMRES_INVALIDFORMAT, status);
}

}  // namespace
