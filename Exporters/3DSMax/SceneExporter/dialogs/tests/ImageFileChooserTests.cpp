/*
 * Checks the image file chooser without showing a file dialog: a handler set in FilePrompt records
 * what was asked and returns a prepared result and path. One test looks at the request and at what
 * happens to the path on OK and on Cancel. The other writes a real screenshot to the chosen path
 * in four formats and loads each back through OGRE. The renderer runs during both, since the file
 * filter comes from its codecs.
 */
#include "dialogs/ImageFileChooser.h"

#include "UserPrompts/UserPrompts.h"
#include "renderer/ImageFileFilter.h"
#include "renderer/QuorvelRenderer.h"

#include "TestSupport/FileEnvironment.h"
#include "TestSupport/TemporaryFolder.h"
#include "TestSupport/WxTestApplication.h"

#include <gtest/gtest.h>
#include <OgreImage.h>
#include <OgreRenderWindow.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreViewport.h>
#include <wx/filedlg.h>

using namespace Quorvel;
using namespace QuorvelTest;

namespace {

QUORVEL_FILE_ENVIRONMENT(new WxTestApplication);

// Answers every file chooser with the given result and path, keeping what it was asked.
class AnsweredFiles {
public:
    // Result and path are captured by value, but the requests go through this, so the object must
    // stay in place until its destructor removes the handler.
    AnsweredFiles(int result, wxString path)
    {
        FilePrompt::SetHandler([this, result, path](const FilePrompt::Request& request) {
            requests.push_back(request);
            return FilePrompt::Answer{result, path};
        });
    }
    ~AnsweredFiles() { FilePrompt::SetHandler(nullptr); }
    std::vector<FilePrompt::Request> requests;
};

// The filter is built on first use, so the renderer runs (with its codecs) before anything asks.
class ImageFiles : public ::testing::Test {
protected:
    // Done in SetUp and not in a constructor, so that a failed start can stop the test with a
    // fatal assertion.
    void SetUp() override { ASSERT_TRUE(renderer.Initialize(RendererFull)); }
    void TearDown() override { renderer.Shutdown(RendererFull); }
    QuorvelRenderer& renderer = QuorvelRenderer::GetInstance();
};

}  // namespace

TEST_F(ImageFiles, TheChooserAsksWithTheCodecFilterAndKeepsThePathOnCancel)
{
    const struct {
        bool save;
        int result;
        bool chosen;
        std::string path;
    } cases[] = {
        {true, wxID_OK, true, "/tmp/exists.png"},
        {false, wxID_OK, true, "/tmp/other.jpg"},
        {true, wxID_CANCEL, false, "earlier"},
        {false, wxID_CANCEL, false, "earlier"},
    };
    for (const auto& c : cases) {
        // On Cancel the prompt still returns a path, "ignored". It must not replace the "earlier"
        // the chooser started with.
        AnsweredFiles files(c.result, c.chosen ? c.path : "ignored");
        ImageFileChooser chooser;
        chooser.save = c.save;
        chooser.path = "earlier";
        EXPECT_EQ(c.chosen, chooser.Choose());
        EXPECT_EQ(c.path, chooser.path.ToStdString());
        ASSERT_EQ(1u, files.requests.size());
        const FilePrompt::Request& asked = files.requests[0];
        EXPECT_EQ("Select Image File", asked.message);
        EXPECT_EQ(BuildImageFileFilter(), asked.wildcard);
        EXPECT_TRUE(asked.directory.empty());
        EXPECT_TRUE(asked.fileName.empty());
        // A save dialog never asks whether to overwrite: the callers decide.
        EXPECT_EQ(c.save ? long(wxFD_SAVE) : long(wxFD_OPEN), asked.style);
    }
    EXPECT_TRUE(BuildImageFileFilter().StartsWith("All Image Files|")) << BuildImageFileFilter();
    EXPECT_TRUE(BuildImageFileFilter().Contains("|PNG Files (*.PNG)|*.PNG|"));
}

// The peer: a screenshot written to the file chosen in each common format is read back by OGRE.
TEST_F(ImageFiles, ScreenshotsChosenInEachFormatAreReadBackByOgre)
{
    Ogre::RenderWindow* window = renderer.GetHiddenRenderWindow();
    if (!window)
        GTEST_SKIP() << "needs a display (run under Xvfb)";
    // A screenshot is what a view's viewport shows.
    Ogre::SceneManager* scene = Ogre::Root::getSingleton().createSceneManager();
    Ogre::Camera* camera = scene->createCamera("shot");
    scene->getRootSceneNode()->attachObject(camera);
    window->addViewport(camera)->setBackgroundColour(Ogre::ColourValue(0.2f, 0.4f, 0.6f));
    TemporaryFolder folder;
    for (const char* extension : {"png", "jpg", "bmp", "tga"}) {
        // The pattern has to be followed by a semicolon or end the filter, so a longer extension
        // that merely begins with the same letters does not count.
        const wxString wanted = "*." + wxString(extension).Upper();
        EXPECT_TRUE(BuildImageFileFilter().Contains(wanted + ";") || BuildImageFileFilter().EndsWith(wanted))
            << extension;
        const std::string path = folder.File(std::string("shot.") + extension);
        AnsweredFiles files(wxID_OK, wxString::FromUTF8(path));
        ImageFileChooser chooser{nullptr, true};
        ASSERT_TRUE(chooser.Choose());
        // A frame is drawn first, so that the window has contents to write.
        renderer.RenderFrame();
        window->writeContentsToFile(chooser.path.ToStdString(wxConvUTF8));
        Ogre::Image image;
        image.load(Ogre::Root::openFileStream(path), extension);
        // Only the size is compared, since JPEG is lossy and would not give back the same pixels.
        EXPECT_EQ(window->getWidth(), image.getWidth()) << extension;
        EXPECT_EQ(window->getHeight(), image.getHeight()) << extension;
    }
    // The viewport refers to a camera that belongs to the scene manager, so it goes first.
    window->removeAllViewports();
    Ogre::Root::getSingleton().destroySceneManager(scene);
}
