/*
 * Checks the images rendered from a scene: cube maps seen from a point, and height and terrain
 * maps seen from above. A scripted host renderer stands in for the real one. It takes each pixel
 * from a function set by the test and records every open, render and close, so a test can check
 * both the camera that was asked for and the file that came out. The pixel helpers work back from
 * a recorded view to world space, which lets a picture show its own geometry. Failures are
 * expected as log lines, which the fixture gathers.
 */
#include "renderer/MapRendering.h"

#include <gtest/gtest.h>

#include <OgreDataStream.h>
#include <OgreImage.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "MaxSdk/Bitmap.h"
#include "MaxSdk/Render.h"
#include "MaxSdk/SceneFixture.h"
#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/TemporaryFolder.h"
#include "foundation/LogListener.h"
#include "foundation/Logging.h"

namespace {

using namespace Quorvel;
using MaxSdk::RenderedPixel;
using MaxSdk::RendererCall;

const float kHalfPi = 1.57079632679f;

// Level-0 lines only: the failures the tools report.
struct MapProblemLines : LogListener {
    MapProblemLines() : LogListener(0) { AddLogListener(this); }
    void Log(int, const wxString& text) override { lines.push_back(text.ToStdString()); }
    // Matches any part of a line, so a test can look for the telling words without fixing the
    // whole message.
    bool Has(const std::string& part) const {
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

// affineTM leads from world to camera, so its inverse places the camera in the world: the
// translation is its position, and its -Z axis is the direction it looks in.
Matrix3 CameraOf(const RendererCall& call) { return Inverse(call.view.affineTM); }

bool Near(const Point3& a, const Point3& b, float epsilon) { return (a - b).Length() <= epsilon; }

// The world direction through a pixel's centre of a perspective view.
Point3 PixelDirection(const RendererCall& call, int x, int y) {
    // The field of view spans the width, and the height follows from the aspect ratio. With a
    // quarter turn half is 1, so x = 15 of 16 gives u = 15.5 / 16 * 2 - 1 = 0.96875. v is flipped
    // because row 0 is the top row. Transforming as a vector leaves out the camera's position.
    const float half = std::tan(call.view.fov / 2);
    const float u = ((x + 0.5f) / call.width * 2 - 1) * half;
    const float v = (1 - (y + 0.5f) / call.height * 2) * half * call.height / call.width;
    return Normalize(VectorTransform(CameraOf(call), Point3(u, v, -1.0f)));
}

// The world point under a pixel's centre of a parallel view, at the camera's height, and the depth
// (camera-space Z) of a world height below it.
Point3 PixelPoint(const RendererCall& call, int x, int y) {
    // A parallel view at zoom 1 is 400 units wide, so a zoom of 0.1 shows 40. The point has Z = 0
    // in camera space, which puts it at the camera's own height for a camera that looks straight
    // down.
    const float across = 400.0f * call.view.zoom;
    const float u = ((x + 0.5f) / call.width - 0.5f) * across;
    const float v = (0.5f - (y + 0.5f) / call.height) * across * call.height / call.width;
    return Point3(u, v, 0.0f) * CameraOf(call);
}

// Reads the file as DDS whatever its extension says, and gives null if it cannot be opened. OGRE's
// codecs must be there, so each caller keeps a HeadlessOgre alive.
std::unique_ptr<Ogre::Image> ReadWithOgre(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file.good()) return nullptr;
    // False tells the stream not to delete the file, which lives on this function's stack.
    Ogre::DataStreamPtr stream(new Ogre::FileStreamDataStream(&file, false));
    auto image = std::make_unique<Ogre::Image>();
    image->load(stream, "dds");
    return image;
}

bool Exists(const std::string& path) { return std::ifstream(path).good(); }

class MapRendering : public ::testing::Test {
protected:
    // A node whose evaluated object spans the box.
    INode* AddBox(const char* name, const Point3& low, const Point3& high) {
        Mesh mesh;
        // The two opposite corners alone fix the bounding box. The third vertex lies within it and
        // only completes a triangle.
        mesh.verts = {low, high, Point3(low.x, high.y, low.z)};
        Face face;
        face.setVerts(0, 1, 2);
        mesh.faces.push_back(face);
        return scene.AddMeshNode(name, mesh);
    }
    // Returns copies in the order the calls were made, so the result stays valid when the recorded
    // list is cleared or grows.
    std::vector<RendererCall> CallsOf(RendererCall::Kind kind) const {
        std::vector<RendererCall> calls;
        for (const RendererCall& call : MaxSdk::HostRenderer().calls)
            if (call.kind == kind) calls.push_back(call);
        return calls;
    }
    MaxSdk::RendererScript& Script() { return MaxSdk::HostRenderer().script; }

    MaxSdk::SceneFixture scene;
    QuorvelTest::TemporaryFolder folder;
    MapProblemLines problems;
};

TEST_F(MapRendering, CubeFacesLookAlongTheirAxesAndFillTheirDdsFacesInOrder) {
    // The scene has Z up, but the faces are stored in the order +X, -X, +Y, -Y, +Z, -Z of a cube
    // with Y up. So the front view along the scene's +Y belongs in face 4 and the upward view in
    // face 2.
    const struct {
        const char* face;
        int ddsFace;
        Point3 look, right, up;
    } faces[] = {
        {"front", 4, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {"back", 5, {0, -1, 0}, {-1, 0, 0}, {0, 0, 1}},
        {"up", 2, {0, 0, 1}, {1, 0, 0}, {0, -1, 0}},     {"down", 3, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
        {"left", 1, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},   {"right", 0, {1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
    };
    // Each pixel shows its own direction, half transparent.
    Script().pixel = [](const RendererCall& call, int x, int y) {
        const Point3 d = PixelDirection(call, x, y);
        // Moves each component from -1..1 into the 0..1 of a colour; the direction lambda below
        // undoes this when reading the file.
        return RenderedPixel{Color(d.x * 0.5f + 0.5f, d.y * 0.5f + 0.5f, d.z * 0.5f + 0.5f), 0.5f, -1.0f};
    };
    QuorvelTest::HeadlessOgre ogre;
    const std::string path = folder.File("sky.dds");
    RenderCubeMapFaces(nullptr, path, 16, false);
    std::unique_ptr<Ogre::Image> cube = ReadWithOgre(path);
    ASSERT_TRUE(cube);
    ASSERT_EQ(6u, cube->getNumFaces());
    EXPECT_EQ(16u, cube->getWidth());
    EXPECT_EQ(Ogre::PF_A8R8G8B8, cube->getFormat());
    for (const auto& f : faces) {
        const Ogre::PixelBox box = cube->getPixelBox(f.ddsFace, 0);
        auto direction = [&](int x, int y) {
            const Ogre::ColourValue c = box.getColourAt(x, y, 0);
            return Normalize(Point3(c.r * 2 - 1, c.g * 2 - 1, c.b * 2 - 1));
        };
        // Pixel (8, 8) lies half a pixel off the centre, where the dot product is about 0.996. The
        // edge pixels (15, 8) and (8, 0) give about 0.7 along their axis, and a mirrored or turned
        // face would give about -0.7 or nearly 0.
        EXPECT_GT(DotProd(direction(8, 8), f.look), 0.95f) << f.face;
        EXPECT_GT(DotProd(direction(15, 8), f.right), 0.5f) << f.face;
        EXPECT_GT(DotProd(direction(8, 0), f.up), 0.5f) << f.face;
        EXPECT_NEAR(0.5f, box.getColourAt(3, 5, 0).a, 0.01f) << f.face;
    }
    EXPECT_TRUE(problems.lines.empty());
}

TEST_F(MapRendering, CubeFacesAreRenderedAroundTheNodeWithAQuarterTurnPerspective) {
    INode* probe = AddBox("Probe", Point3(-1, -1, -1), Point3(1, 1, 1));
    scene.SetPosition(probe, Point3(10, 20, 30));
    scene.Host().SetTime(320);
    // A null node means the world origin, so both passes differ only in the expected centre.
    for (INode* node : {probe, static_cast<INode*>(nullptr)}) {
        MaxSdk::HostRenderer().calls.clear();
        RenderCubeMapFaces(node, folder.File("probe.png"), 8, true);
        const std::vector<RendererCall>& calls = MaxSdk::HostRenderer().calls;
        // Six faces with an open, a render and a close each. Call 7, for example, has kind 7 % 3 =
        // 1 and belongs to session 7 / 3 = 2, so a face is closed before the next one opens.
        ASSERT_EQ(18u, calls.size());
        const Point3 centre = node ? Point3(10, 20, 30) : Point3(0, 0, 0);
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const RendererCall& call = calls[i];
            EXPECT_EQ(RendererCall::Kind(i % 3), call.kind);
            EXPECT_EQ(int(i / 3), call.session);
            EXPECT_TRUE(Near(CameraOf(call).GetTrans(), centre, 1e-4f));
            // The same matrix for the previous frame means that the camera does not move, so it
            // adds no motion to the picture.
            EXPECT_TRUE(call.view.prevAffineTM.Equals(call.view.affineTM));
            EXPECT_EQ(PROJ_PERSPECTIVE, call.view.projType);
            // A quarter turn on square faces lets the six views meet at their edges without gaps
            // or overlap.
            EXPECT_FLOAT_EQ(kHalfPi, call.view.fov);
            EXPECT_EQ(1.0f, call.view.hither);
            EXPECT_EQ(100000.0f, call.view.yon);
            EXPECT_EQ(1.0f, call.view.distance);
            EXPECT_EQ(1.0f, call.view.zoom);
            EXPECT_EQ(0.0f, call.view.nearRange);
            EXPECT_EQ(1.0f, call.view.farRange);
            EXPECT_EQ(8, call.width);
            EXPECT_EQ(8, call.height);
            EXPECT_EQ(RENDTYPE_NORMAL, call.rendType);
        }
        for (const RendererCall& render : CallsOf(RendererCall::Render)) {
            // The time set on the host above, which shows that the map is rendered at the current
            // frame and not at the start of the scene.
            EXPECT_EQ(320, render.time);
            EXPECT_EQ(1.0f, render.frameDuration);
            EXPECT_FALSE(render.progress);
            EXPECT_FALSE(render.region);
            EXPECT_EQ(BMM_TRUE_32, render.bitmapType);
            EXPECT_TRUE(render.bitmapAlpha);
        }
    }
    EXPECT_EQ(0, MaxSdk::HostRenderer().openSessions);
}

TEST_F(MapRendering, SeparateFacesAreNamedAfterThePathAndReadBackThroughTheBitmapManager) {
    // The colour encodes the session, so each file tells which render it came from. Session 2, for
    // example, gives a red of 0.4 * 255 = 102 and a green of 153, expected in the file ending in
    // "_up".
    Script().pixel = [](const RendererCall& call, int, int) {
        return RenderedPixel{Color(call.session / 5.0f, 1.0f - call.session / 5.0f, 0.25f), 1.0f, -1.0f};
    };
    RenderCubeMapFaces(nullptr, folder.File("sky.png"), 4, true);
    const char* suffixes[] = {"_fr", "_bk", "_up", "_dn", "_lf", "_rt"};
    for (int i = 0; i < 6; ++i) {
        BitmapInfo info(folder.File(std::string("sky") + suffixes[i] + ".png").c_str());
        // The caller owns the loaded bitmap, so it goes straight into a unique_ptr.
        std::unique_ptr<Bitmap> face(TheManager->Load(&info));
        ASSERT_TRUE(face) << suffixes[i];
        EXPECT_EQ(4, face->Width());
        BMM_Color_64 pixel;
        face->GetPixels(3, 3, 1, &pixel);
        // The channels have 16 bits, and the shift brings them down to the 0..255 of the expected
        // value. A difference of 1 allows for rounding.
        EXPECT_NEAR(i / 5.0 * 255, pixel.r >> 8, 1.0) << suffixes[i];
        EXPECT_NEAR(255 - i / 5.0 * 255, pixel.g >> 8, 1.0) << suffixes[i];
    }
    EXPECT_TRUE(problems.lines.empty());
}

TEST_F(MapRendering, APathWithoutExtensionNamesFacesEndingInADotAndADdsCubeIsWrittenAsNamed) {
    // The suffix goes before the extension's dot, which is written even when the extension is
    // empty. No writer takes such a name, so each of the six faces must leave a message and no
    // file.
    RenderCubeMapFaces(nullptr, folder.File("sky"), 2, true);
    for (const char* suffix : {"_fr.", "_bk.", "_up.", "_dn.", "_lf.", "_rt."}) {
        EXPECT_TRUE(problems.Has("'" + folder.File(std::string("sky") + suffix) + "'")) << suffix;
        EXPECT_FALSE(Exists(folder.File(std::string("sky") + suffix)));
    }
    // Forgets the six expected messages, so that the last check covers the DDS cube alone.
    problems.lines.clear();
    QuorvelTest::HeadlessOgre ogre;
    RenderCubeMapFaces(nullptr, folder.File("sky"), 2, false);
    std::unique_ptr<Ogre::Image> cube = ReadWithOgre(folder.File("sky"));
    ASSERT_TRUE(cube);
    EXPECT_EQ(6u, cube->getNumFaces());
    EXPECT_TRUE(problems.lines.empty());
}

TEST_F(MapRendering, ACubeWithAFaceThatDidNotRenderIsNotWrittenAndTheFailureIsReported) {
    const std::string dds = folder.File("probe.dds");
    folder.Write("probe.dds", "earlier");
    // Down is the fourth face, session 3. The second cube map below goes on counting, so its down
    // face is session 9, and the remainder makes that one fail too.
    Script().opens = [](const RendererCall& open) { return open.session % 6 != 3; };
    RenderCubeMapFaces(nullptr, dds, 4, false);
    // One missing face stops the whole cube before the file is touched, so the earlier content
    // survives.
    EXPECT_EQ("earlier", folder.Read("probe.dds"));
    EXPECT_TRUE(problems.Has("The renderer did not open for the down face of a cube map."));
    EXPECT_TRUE(problems.Has("its down face did not render"));
    EXPECT_EQ(0, MaxSdk::HostRenderer().openSessions);
    // Separate files: the other five are written.
    RenderCubeMapFaces(nullptr, folder.File("probe.png"), 4, true);
    EXPECT_TRUE(Exists(folder.File("probe_up.png")));
    EXPECT_TRUE(Exists(folder.File("probe_lf.png")));
    EXPECT_FALSE(Exists(folder.File("probe_dn.png")));
}

TEST_F(MapRendering, FacesOfNoPixelsRenderNothingAndFacesOfOnePixelAreACube) {
    RenderCubeMapFaces(nullptr, folder.File("none.dds"), 0, false);
    // The size is checked before the renderer is opened, so not even an empty session is recorded.
    EXPECT_TRUE(MaxSdk::HostRenderer().calls.empty());
    EXPECT_FALSE(Exists(folder.File("none.dds")));
    EXPECT_TRUE(problems.Has("a face of 0 pixels"));
    Script().pixel = [](const RendererCall&, int, int) { return RenderedPixel{Color(1.0f, 0.0f, 0.0f), 1.0f, -1.0f}; };
    QuorvelTest::HeadlessOgre ogre;
    RenderCubeMapFaces(nullptr, folder.File("one.dds"), 1, false);
    std::unique_ptr<Ogre::Image> cube = ReadWithOgre(folder.File("one.dds"));
    ASSERT_TRUE(cube);
    EXPECT_EQ(1u, cube->getWidth());
    EXPECT_EQ(6u, cube->getNumFaces());
    // Looks at the last face, which sits at the end of the file and would be the first to suffer
    // from wrong sizes or offsets.
    EXPECT_NEAR(1.0f, cube->getPixelBox(5, 0).getColourAt(0, 0, 0).r, 1e-3f);
}

// A ramp rising along +X from 0 to 20 over 100 units, present where 0 <= y <= 40.
RenderedPixel Ramp(const RendererCall& call, int x, int y) {
    const Point3 p = PixelPoint(call, x, y);
    // Starts out as a pixel that hit nothing. The colour rises along X as well, for the maps that
    // are made from colour instead of depth.
    RenderedPixel pixel{Color(p.x / 100.0f, 0.5f, 0.0f), 1.0f, MaxSdk::NoGeometryZ};
    // The depth is the ramp's height minus the camera's, so it is negative below the camera: at x
    // = 50 under a camera at height 20 it is 10 - 20 = -10.
    if (p.y >= 0.0f && p.y <= 40.0f) pixel.z = p.x / 100.0f * 20.0f - p.z;
    return pixel;
}

// The height map's values, row by row.
std::vector<unsigned> Heights(const Ogre::Image& image) {
    std::vector<unsigned> values;
    const unsigned char* data = image.getData();
    // 16-bit values are stored low byte first, so the bytes 0x34 0x12 give 0x1234. The loop stops
    // after width * height values and so reads the first level only.
    const bool wide = image.getFormat() == Ogre::PF_L16;
    for (std::size_t i = 0; i < image.getWidth() * image.getHeight(); ++i)
        values.push_back(wide ? unsigned(data[2 * i] | data[2 * i + 1] << 8) : data[i]);
    return values;
}

TEST_F(MapRendering, HeightMapsPutTheHighestPointAtTheTopValueAndEmptyPixelsAtZero) {
    AddBox("Ramp", Point3(0, 0, 0), Point3(100, 50, 20));
    Script().pixel = &Ramp;
    QuorvelTest::HeadlessOgre ogre;
    // Three bytes per pixel give the same 16-bit format as two, with the same top value.
    const struct {
        int bytesPerPixel;
        Ogre::PixelFormat format;
        unsigned top;
    } cases[] = {{1, Ogre::PF_L8, 255}, {2, Ogre::PF_L16, 65535}, {3, Ogre::PF_L16, 65535}};
    for (const auto& c : cases) {
        const int n = 64;
        std::vector<unsigned> straight, turned;
        for (bool rotate : {false, true}) {
            const std::string path = folder.File("height" + std::to_string(c.bytesPerPixel) + (rotate ? "r.png" : ".png"));
            // The leading 1 asks for a height map made from depth, which is written as DDS even
            // under a .png name; the tests with 0 get a picture in the path's own format.
            RenderHeightMapImage({1, {}}, path, n, n, c.bytesPerPixel, rotate);
            std::unique_ptr<Ogre::Image> image = ReadWithOgre(path);
            ASSERT_TRUE(image) << path;
            EXPECT_EQ(c.format, image->getFormat());
            (rotate ? turned : straight) = Heights(*image);
        }
        // Must hold before the values are indexed below, or those reads could run past the end.
        ASSERT_EQ(std::size_t(n * n), straight.size());
        // Upright: +Y up, the ramp's top at the right, rows above y = 40 and below y = 0 empty.
        const int middle = n / 2 * n;
        EXPECT_EQ(c.top, straight[middle + n - 1]) << c.bytesPerPixel;
        // The lowest point of the ramp is 0 too, because the values are spread from the lowest
        // rendered point to the highest.
        EXPECT_EQ(0u, straight[middle]);
        EXPECT_LT(straight[middle + n / 2], straight[middle + n / 2 + 1]);
        EXPECT_EQ(0u, straight[n - 1]);
        EXPECT_EQ(0u, straight[(n - 1) * n + n - 1]);
        // Turned a quarter clockwise: what was at (r, n - 1 - c) is at (c, r), to the last bit of
        // the values' rounding.
        const int tolerance = c.top == 255 ? 1 : 300;
        // Each turned pixel is looked up in the upright map. The turned top right corner, row 0
        // and column 63, comes from upright row 63 - 63 = 0 and column 0, the top left corner, as
        // a clockwise turn requires.
        for (int row = 0; row < n; ++row)
            for (int col = 0; col < n; ++col)
                ASSERT_NEAR(int(straight[(n - 1 - col) * n + row]), int(turned[row * n + col]), tolerance)
                    << col << "," << row;
    }
    EXPECT_TRUE(problems.lines.empty());
}

TEST_F(MapRendering, AHeightMapLooksDownFromTheTopOfTheBoxAndAFlatSceneIsAllZeros) {
    AddBox("Ground", Point3(-10, 0, 2), Point3(30, 10, 6));
    // Each pixel has the same depth, so highest and lowest coincide and there is no range to scale
    // by. The map must then be filled with zeros.
    Script().pixel = [](const RendererCall&, int, int) { return RenderedPixel{Color(), 1.0f, -3.0f}; };
    QuorvelTest::HeadlessOgre ogre;
    RenderHeightMapImage({1, {}}, folder.File("flat.dds"), 8, 4, 1, false);
    std::unique_ptr<Ogre::Image> image = ReadWithOgre(folder.File("flat.dds"));
    ASSERT_TRUE(image);
    EXPECT_EQ(std::vector<unsigned>(32, 0u), Heights(*image));
    const std::vector<RendererCall> opens = CallsOf(RendererCall::Open);
    ASSERT_EQ(1u, opens.size());
    EXPECT_EQ(PROJ_PARALLEL, opens[0].view.projType);
    // The box is 40 units wide, from -10 to 30, and a parallel view at zoom 1 shows 400.
    EXPECT_FLOAT_EQ(40.0f / 400.0f, opens[0].view.zoom);
    // Centred over the box at (-10 + 30) / 2 = 10 and (0 + 10) / 2 = 5, at the height of its top,
    // 6.
    EXPECT_TRUE(Near(CameraOf(opens[0]).GetTrans(), Point3(10, 5, 6), 1e-4f));
    EXPECT_TRUE(Near(VectorTransform(CameraOf(opens[0]), Point3(0, 0, -1)), Point3(0, 0, -1), 1e-5f));
    const std::vector<RendererCall> renders = CallsOf(RendererCall::Render);
    ASSERT_EQ(1u, renders.size());
    // The heights come from the Z channel, so the smallest colour format is enough.
    EXPECT_EQ(BMM_GRAY_8, renders[0].bitmapType);
    EXPECT_EQ(ULONG(BMM_CHAN_Z), renders[0].channels);
}

TEST_F(MapRendering, OnlyTheChosenNodesShowDuringTheRenderAndTheOthersReturnAfterwards) {
    INode* chosen = AddBox("Chosen", Point3(0, 0, 0), Point3(10, 10, 1));
    INode* other = AddBox("Other", Point3(50, 50, 0), Point3(60, 60, 9));
    INode* hidden = AddBox("Hidden", Point3(0, 0, 0), Point3(1, 1, 1));
    // Hidden before any map is made, so showing every node again afterwards would be caught by the
    // last check.
    hidden->Hide(TRUE);
    RenderHeightMapImage({0, {chosen}}, folder.File("terrain.png"), 4, 4, 1, false);
    RenderHeightMapImage({0, {}}, folder.File("world.png"), 4, 4, 1, false);
    const std::vector<RendererCall> renders = CallsOf(RendererCall::Render);
    ASSERT_EQ(2u, renders.size());
    EXPECT_EQ(std::vector<INode*>{chosen}, renders[0].shownNodes);
    EXPECT_EQ((std::vector<INode*>{chosen, other}), renders[1].shownNodes);
    const std::vector<RendererCall> opens = CallsOf(RendererCall::Open);
    EXPECT_TRUE(Near(CameraOf(opens[0]).GetTrans(), Point3(5, 5, 1), 1e-4f));
    // With nothing chosen every node frames the map, hidden ones too.
    EXPECT_TRUE(Near(CameraOf(opens[1]).GetTrans(), Point3(30, 30, 9), 1e-4f));
    // Both nodes must be back in the state they had before, not simply shown.
    EXPECT_FALSE(other->IsHidden());
    EXPECT_TRUE(hidden->IsHidden());
}

TEST_F(MapRendering, NodesHiddenForAMapReturnWhenTheRenderThrows) {
    INode* chosen = AddBox("Chosen", Point3(0, 0, 0), Point3(10, 10, 1));
    INode* other = AddBox("Other", Point3(50, 50, 0), Point3(60, 60, 9));
    // Throws from within the render, when the other node is already hidden and the session is
    // open.
    Script().pixel = [](const RendererCall&, int, int) -> RenderedPixel { throw std::runtime_error("renderer failed"); };
    EXPECT_THROW(RenderHeightMapImage({1, {chosen}}, folder.File("h.dds"), 4, 4, 1, false), std::runtime_error);
    EXPECT_FALSE(other->IsHidden());
    EXPECT_EQ(0, MaxSdk::HostRenderer().openSessions);
    // The session is closed while the exception passes through, and nothing is asked of the
    // renderer after that.
    EXPECT_EQ(RendererCall::Close, MaxSdk::HostRenderer().calls.back().kind);
}

// A format without settings: it writes "<width>x<height>".
class PlainSizeDevice : public BitmapIO {
public:
    const TCHAR* LongDesc() override { return "Plain size"; }
    int NumExtensions() override { return 1; }
    const TCHAR* Ext(int) override { return "size"; }
    // Writes the size as text, so a test can read the bitmap's width and height without decoding
    // an image.
    bool WriteFile(const Bitmap& bitmap, BitmapInfo& info) override {
        std::ofstream(info.Name()) << bitmap.Width() << "x" << bitmap.Height();
        return true;
    }
};

TEST_F(MapRendering, TerrainMapsAreWrittenInThePathsFormatAndEachFailureIsReported) {
    AddBox("Ground", Point3(0, 0, 0), Point3(100, 50, 20));
    Script().pixel = &Ramp;
    RenderHeightMapImage({0, {}}, folder.File("terrain.png"), 8, 8, 1, false);
    BitmapInfo info(folder.File("terrain.png").c_str());
    std::unique_ptr<Bitmap> terrain(TheManager->Load(&info));
    ASSERT_TRUE(terrain);
    BMM_Color_64 left, right;
    // Row 4 of 8 is just below the middle and crosses the ramp. Its red rises with X, so the left
    // end must be darker than the right.
    terrain->GetPixels(0, 4, 1, &left);
    terrain->GetPixels(7, 4, 1, &right);
    EXPECT_LT(left.r, right.r);
    EXPECT_EQ(0xFFFF, right.a);
    const std::vector<RendererCall> renders = CallsOf(RendererCall::Render);
    ASSERT_EQ(1u, renders.size());
    // A terrain map keeps the rendered colour but no alpha, unlike the cube faces, and its pixels
    // read back as opaque.
    EXPECT_EQ(BMM_TRUE_32, renders[0].bitmapType);
    EXPECT_FALSE(renders[0].bitmapAlpha);
    EXPECT_TRUE(problems.lines.empty());

    // A writer without settings writes with its defaults.
    TheManager->ioList.AddDevice("PlainSize", {"size"}, []() -> BitmapIO* { return new PlainSizeDevice(); });
    // Width and height differ, so swapping them would show up in the text.
    RenderHeightMapImage({0, {}}, folder.File("terrain.size"), 6, 5, 1, false);
    EXPECT_EQ("6x5", folder.Read("terrain.size"));

    RenderHeightMapImage({0, {}}, folder.File("terrain.xyz"), 8, 8, 1, false);
    EXPECT_TRUE(problems.Has("No image writer takes '" + folder.File("terrain.xyz") + "'"));
    // The folder "missing" was not created, so the render succeeds and only the writing fails.
    RenderHeightMapImage({1, {}}, folder.File("missing/height.dds"), 8, 8, 1, false);
    EXPECT_TRUE(problems.Has("The height map '" + folder.File("missing/height.dds") + "' could not be written."));
    // From here on each session is refused, so the map must end with a message and without a file.
    Script().opens = [](const RendererCall&) { return false; };
    RenderHeightMapImage({1, {}}, folder.File("closed.dds"), 8, 8, 1, false);
    EXPECT_TRUE(problems.Has("The renderer did not open for a height map."));
    EXPECT_FALSE(Exists(folder.File("closed.dds")));
}

}  // namespace
