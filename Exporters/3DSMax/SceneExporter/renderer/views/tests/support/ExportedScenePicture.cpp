/*
 * Exports the host scene into a folder, loads the written file back through the scene loader, and
 * draws one frame from a named camera into an off-screen texture whose pixels are returned as an
 * image. OGRE must already be running with a render system, since its singletons are used
 * directly. The resource group, the scene manager and the texture are made for a single call and
 * taken down before it returns. A failed export or a missing camera is recorded as a test failure
 * and gives an empty image.
 */
#include "ExportedScenePicture.h"

#include <OgreCamera.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgreRenderTexture.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreTextureManager.h>
#include <OgreViewport.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "SceneLoader/QuorvelScene.h"
#include "TestSupport/TemporaryFolder.h"
#include "export/ExporterHandler.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace QuorvelTest {

namespace {

const char* const PeerGroup = "SceneViewPeer";
const char* const SceneFile = "peer.scene";

// Every "material <name>" the folder's scripts define.
void ForgetExportedMaterials(const std::string& folder) {
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".material") continue;
        std::ifstream script(entry.path());
        std::string line;
        while (std::getline(script, line)) {
            std::istringstream words(line);
            std::string keyword, name;
            // Splitting at white space makes "material Wood : Base" yield the name "Wood"; a line
            // that starts with another word, or has no name, is passed over.
            if (!(words >> keyword >> name) || keyword != "material") continue;
            for (const auto& material : materials.getResourceIterator())
                if (material.second->getName() == name) {
                    // Removing the material changes the map being walked, so the loop has to end
                    // here.
                    materials.remove(material.second);
                    break;
                }
        }
    }
}

}  // namespace

Ogre::Image RenderExportedScene(Quorvel::QuorvelSceneSettingsAccessor& settings, const TemporaryFolder& folder,
                                const std::string& camera, std::size_t width, std::size_t height) {
    using namespace Quorvel;
    // These two changes are made through the caller's accessor and are not undone afterwards.
    settings.SetExportMeshes(true);
    settings.SetExportBinaryMeshes(true);
    QuorvelSceneExporterHandler handler;
    Ogre::Image picture;
    if (!handler.Initialize(folder.File(SceneFile), false, settings) || !handler.RunExport()) {
        ADD_FAILURE() << "the scene did not export";
        return picture;
    }
    // Has to come after the export and before the group is initialised: initialising parses the
    // folder's material scripts, and a name still registered could clash with its new definition.
    ForgetExportedMaterials(folder.Path());
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    groups.createResourceGroup(PeerGroup);
    groups.addResourceLocation(folder.Path(), "FileSystem", PeerGroup);
    groups.initialiseResourceGroup(PeerGroup);
    Ogre::SceneManager* sceneManager = Ogre::Root::getSingleton().createSceneManager();
    {
        // The inner block destroys the loaded scene while the scene manager it was loaded into
        // still exists.
        QuorvelScene loaded;
        loaded.Load(folder.File(SceneFile), static_cast<Ogre::RenderWindow*>(nullptr), 0, sceneManager, nullptr, nullptr,
                    PeerGroup);
        if (sceneManager->hasCamera(camera)) {
            Ogre::Camera* exported = sceneManager->getCamera(camera);
            // Both sides are converted before dividing: 400 by 800 gives 0.5, where whole-number
            // division would give 0.
            exported->setAspectRatio(Ogre::Real(width) / Ogre::Real(height));
            Ogre::TexturePtr texture = Ogre::TextureManager::getSingleton().createManual(
                "SceneViewPeerPicture", PeerGroup, Ogre::TEX_TYPE_2D, Ogre::uint(width), Ogre::uint(height), 0,
                Ogre::PF_BYTE_RGBA, Ogre::TU_RENDERTARGET);
            Ogre::RenderTarget* target = texture->getBuffer()->getRenderTarget();
            Ogre::Viewport* viewport = target->addViewport(exported);
            viewport->setBackgroundColour(loaded.GetBackgroundColor());
            viewport->setOverlaysEnabled(false);
            target->update();
            texture->convertToImage(picture);
            // The viewport refers to the exported camera, so it goes before the scene manager that
            // owns that camera.
            target->removeAllViewports();
        } else {
            ADD_FAILURE() << "the exported scene has no camera " << camera;
        }
    }
    Ogre::Root::getSingleton().destroySceneManager(sceneManager);
    // Takes the group's resources with it, the picture texture included, so the next call can use
    // the same fixed names again.
    groups.destroyResourceGroup(PeerGroup);
    return picture;
}

}  // namespace QuorvelTest
