/*
 * Loads a model file once and shares it by file name; a load that throws leaves no entry, so the
 * next request tries again.
 */
#include <SceneLoader/QuorvelScene.h>

#include <SceneLoader/QuorvelModel.h>

namespace Quorvel {

QuorvelModel* QuorvelScene::GetModel(const Ogre::String& fileName)
{
    const auto found = models.find(fileName);
    if (found != models.end())
        return found->second.get();
    std::shared_ptr<QuorvelModel> model = std::make_shared<QuorvelModel>();
    model->Load(fileName, resourceGroupName);
    models[fileName] = model;
    return model.get();
}

}  // namespace Quorvel
