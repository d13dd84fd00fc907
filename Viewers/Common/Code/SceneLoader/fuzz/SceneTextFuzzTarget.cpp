// Feeds arbitrary text to the scene loader as a document (LOAD_FROM_TEXT) on a headless OGRE. Every
// input must end in a finished load or an OGRE exception; anything else is a fault.
#include "SceneLoader/QuorvelScene.h"
#include "TestSupport/HeadlessOgre.h"

#include <Ogre.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QuorvelTest::HeadlessOgre ogre;
    const std::string text(reinterpret_cast<const char*>(data), size);
    Ogre::SceneManager* sceneManager = ogre.CreateSceneManager();
    {
        Quorvel::QuorvelScene scene;
        try {
            scene.Load(text, static_cast<Ogre::RenderWindow*>(nullptr),
                       Quorvel::QuorvelScene::LOAD_FROM_TEXT | Quorvel::QuorvelScene::LOAD_DEFAULT_LIGHT,
                       sceneManager, nullptr, nullptr, "General");
        } catch (const Ogre::Exception&) {
            // Refusing bad input with an OGRE exception is the loader's contract.
        }
        // The scene manager goes first on every other input, so both destruction orders are exercised.
        if (size % 2 == 1) {
            ogre.Root().destroySceneManager(sceneManager);
            sceneManager = nullptr;
        }
    }
    if (sceneManager)
        ogre.Root().destroySceneManager(sceneManager);
    return 0;
}
