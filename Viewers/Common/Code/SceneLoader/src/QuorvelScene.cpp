/*
 * Loads a scene from XML text, a file on disk or a resource group into an OGRE scene manager, and
 * answers lookups by name afterwards. The Load overloads find and parse the document, then
 * LoadFromElement stores the arguments in members, where the section loaders pick them up.
 * LoadScene runs the sections in a fixed order: root attributes feed the version check and the up
 * axis, a scene manager has to exist before any object is made, and fog is set at the very end.
 * Failures leave as exceptions, and once StartedLoad has returned, a failure in LoadScene is also
 * reported to the callback.
 */
#include "SceneLoader/QuorvelScene.h"

#include "SceneLoader/QuorvelRenderWindowIterator.h"
#include "SceneLoader/QuorvelSceneCallback.h"
#include "SceneLoader/QuorvelUtilities.h"

#include "Files/XmlFile.h"
#include "XmlFaultDetail.h"

#include <OgreException.h>
#include <OgreLogManager.h>
#include <OgrePrerequisites.h>
#include <OgreRoot.h>

#include <tinyxml.h>

namespace Quorvel {

namespace {

// The part of a file name up to and including its last separator, with "/" separators; a backslash
// counts as one.
void SplitFileName(const Ogre::String& fileName, Ogre::String& directory, Ogre::String& baseName)
{
    const Ogre::String::size_type slash = fileName.find_last_of("/\\");
    if (slash == Ogre::String::npos) {
        directory.clear();
        baseName = fileName;
        return;
    }
    // The separator stays with the directory, so "media\maps/town.scene" splits into "media/maps/"
    // and "town.scene".
    directory = fileName.substr(0, slash + 1);
    std::replace(directory.begin(), directory.end(), '\\', '/');
    baseName = fileName.substr(slash + 1);
}

// The scene manager word of terrain scenes written for OGREs that had one.
const char* const TerrainSceneManagerTypeName = "TerrainSceneManager";

// Asks the running root instead of a fixed list, because plug-ins register their scene manager
// types at run time.
bool HasSceneManagerType(const Ogre::Root& root, const Ogre::String& typeName)
{
    for (const Ogre::SceneManagerMetaData* metaData : root.getSceneManagerMetaData()) {
        if (metaData->typeName == typeName)
            return true;
    }
    return false;
}

}  // namespace

QuorvelScene::LoadSceneProgressCalculator::LoadSceneProgressCalculator()
    : nodesCalculator(AddCalculator("nodes"))
{
}

QuorvelScene::QuorvelScene() = default;

QuorvelScene::~QuorvelScene()
{
    ReleaseRenderTextures();
    ReleaseOgreReferences();
    DeleteOwnedPlanes();
}

const Version& QuorvelScene::GetRunningOgreVersion()
{
    // Built on the first call and kept, so the returned reference stays valid for callers that
    // hold on to it.
    static const Version running(OGRE_VERSION_MAJOR, OGRE_VERSION_MINOR, OGRE_VERSION_PATCH);
    return running;
}

void QuorvelScene::Load(const Ogre::String& fileNameOrText, Ogre::RenderWindow* renderWindow,
                        std::uint32_t options, Ogre::SceneManager* sceneManager, Ogre::SceneNode* rootNode,
                        QuorvelSceneCallback* callback, const Ogre::String& resourceGroupName)
{
    // The wrapper lives only for this call, which is long enough because the other overload does
    // the whole load before it returns.
    QuorvelOneRenderWindow renderWindows(renderWindow);
    Load(fileNameOrText, &renderWindows, options, sceneManager, rootNode, callback, resourceGroupName);
}

void QuorvelScene::Load(const Ogre::String& fileNameOrText, QuorvelRenderWindowIterator* renderWindows,
                        std::uint32_t options, Ogre::SceneManager* sceneManager, Ogre::SceneNode* rootNode,
                        QuorvelSceneCallback* callback, const Ogre::String& resourceGroupName)
{
    // With this option the first argument is the XML itself, so no name is split off: baseName
    // stays empty and baseDirectory is not touched.
    const bool fromText = (options & LOAD_FROM_TEXT) != 0;
    Ogre::String baseName;
    Ogre::String groupName = resourceGroupName;
    if (!fromText) {
        Ogre::String directory;
        SplitFileName(fileNameOrText, directory, baseName);
        // A bare file name leaves baseDirectory as it was, so a directory set earlier still
        // applies to it.
        if (!directory.empty())
            baseDirectory = directory;
    }

    // Comes before anything is read, and passes the same local names that the rest of this
    // function goes on to use.
    if (callback)
        callback->LoadingSceneFile(this, baseName, groupName);

    TiXmlDocument document;
    XmlReadFault fault;
    if (fromText) {
        if (!ParseXmlText(fileNameOrText, document, fault))
            OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS,
                        "There was an error parsing the Quorvel scene XML" + XmlFaultDetail(document, fault),
                        "QuorvelScene::Load");
    } else {
        const Ogre::String fullPath = QuorvelUtilities::JoinPath(baseDirectory, baseName);
        // The resource group option wins over the disk. Without it a file that exists on disk is
        // read directly. If it is missing, a known directory makes that an error, while a bare
        // name such as "town.scene" with no base directory is looked up through the resource
        // system instead.
        if (options & LOAD_FROM_RESOURCE_GROUP) {
            QuorvelUtilities::LoadXmlDocument(baseName, document, groupName);
        } else if (QuorvelUtilities::FileExists(fullPath)) {
            if (!ReadXmlFile(fullPath, document, fault))
                OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE,
                            "Unable to load Quorvel scene file: " + fullPath + XmlFaultDetail(document, fault),
                            "QuorvelScene::Load");
            // Reached only after a successful read from disk, since a failed one has thrown above.
            loadedFromFile = true;
        } else if (!baseDirectory.empty()) {
            OGRE_EXCEPT(Ogre::Exception::ERR_FILE_NOT_FOUND, "Unable to read Quorvel scene file: " + fullPath,
                        "QuorvelScene::Load");
        } else {
            QuorvelUtilities::LoadXmlDocument(baseName, document, groupName);
        }
    }

    // TinyXML gives null when the document holds no element, for instance only a comment, and the
    // loaders below use the pointer without testing it.
    const TiXmlElement* rootElement = document.RootElement();
    if (!rootElement)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS,
                    "There was an error parsing the Quorvel scene XML: the document has no root element",
                    "QuorvelScene::Load");
    // The element belongs to the local document, so a pointer to it or its children must not be
    // kept beyond this call.
    LoadFromElement(rootElement, renderWindows, options, sceneManager, rootNode, callback, groupName);
}

// Runs on every way out of LoadFromElement, exceptions included. It clears the listener only if
// this load installed it, so one set by the application stays in place.
QuorvelScene::RemoveResourceLoadingListener::~RemoveResourceLoadingListener()
{
    if (installed)
        Ogre::ResourceGroupManager::getSingleton().setLoadingListener(nullptr);
}

void QuorvelScene::LoadFromElement(const TiXmlElement* rootElement, QuorvelRenderWindowIterator* renderWindows,
                                   std::uint32_t options, Ogre::SceneManager* sceneManager,
                                   Ogre::SceneNode* rootNode, QuorvelSceneCallback* callback,
                                   const Ogre::String& resourceGroupName)
{
    // The parameters have the same names as the members, hence the this-> here. All of them are
    // stored before StartedLoad, so a callback that queries the scene finds the settings of this
    // load.
    this->renderWindows = renderWindows;
    loadOptions = options;
    // A null scene manager or root node is allowed: LoadScene then creates a manager, or takes the
    // manager's root scene node.
    WatchSceneManager(sceneManager);
    this->rootNode = rootNode;
    this->callback = callback;
    this->resourceGroupName = resourceGroupName;

    Ogre::ResourceGroupManager& resourceGroups = Ogre::ResourceGroupManager::getSingleton();
    // OGRE holds one loading listener at a time, so ours is installed only where it would not
    // replace another.
    const bool installListener = resourceGroups.getLoadingListener() == nullptr;
    if (installListener)
        resourceGroups.setLoadingListener(&resourceLoadingListener);
    // Created before the first callback, so the listener is also removed if StartedLoad throws.
    const RemoveResourceLoadingListener removeListener(installListener);

    if (callback)
        callback->StartedLoad(this);
    // A failed load is reported with false and the same exception then goes on to the caller.
    // Nothing that was created up to that point is undone here.
    try {
        LoadScene(rootElement);
    } catch (...) {
        if (callback)
            callback->FinishedLoad(this, false);
        throw;
    }
    // Stands outside the try block, so an exception thrown by this call is not followed by a
    // second FinishedLoad with false.
    if (callback)
        callback->FinishedLoad(this, true);
}

void QuorvelScene::LoadScene(const TiXmlElement* rootElement)
{
    unknownWords.ReportUnknownWords(rootElement);
    LoadRootAttributes(rootElement);
    // Needs minOgreVersion from the step above, and comes before a scene manager is created, so a
    // refused scene does not leave one behind.
    CheckMinOgreVersion();
    if (!sceneManager)
        CreateSceneManager(rootElement);
    // Has to follow the creation of the manager, because the default parent is that manager's own
    // root node.
    if (!rootNode)
        rootNode = sceneManager->getRootSceneNode();
    LoadSceneUserData(rootElement);
    // Locations come before the sections that make objects, since those refer to meshes, materials
    // and templates by name.
    if (!(loadOptions & LOAD_NO_RESOURCE_LOCATIONS))
        LoadSceneResourceLocations(rootElement);
    // The environment comes first: render textures take the background colour it sets.
    const TiXmlElement* environmentElement = rootElement->FirstChildElement("environment");
    // Set anew on each load and used again at the end: a scene without an environment section
    // leaves the fog of the manager as it was.
    hasEnvironment = environmentElement != nullptr;
    if (environmentElement)
        LoadEnvironment(environmentElement);
    if (const TiXmlElement* renderTexturesElement = rootElement->FirstChildElement("renderTextures"))
        LoadRenderTextures(renderTexturesElement);
    LoadRootChildren(rootElement);
    // Uses the up axis read from the root attributes, so it cannot move ahead of
    // LoadRootAttributes.
    if (loadOptions & LOAD_DEFAULT_LIGHT)
        QuorvelUtilities::CreateDefaultLight(sceneManager, upAxis);
    LoadGeometries(rootElement);
    ApplyTargets();
    FinishLoad();
    // LOAD_NO_ENVIRONMENT does not stop the section from being passed to LoadEnvironment above;
    // here it keeps the resulting fog from reaching the scene manager.
    if (hasEnvironment && !(loadOptions & LOAD_NO_ENVIRONMENT))
        ApplyFog();
}

void QuorvelScene::LoadRootAttributes(const TiXmlElement* rootElement)
{
    QuorvelUtilities::LoadId(rootElement, sceneExtraData.id);
    formatVersion = Version(QuorvelUtilities::GetStringAttribute(rootElement, "formatVersion"));
    minOgreVersion = Version(QuorvelUtilities::GetStringAttribute(rootElement, "minOgreVersion"));
    quorvelVersion = Version(QuorvelUtilities::GetStringAttribute(rootElement, "quorvelVersion"));
    author = QuorvelUtilities::GetStringAttribute(rootElement, "author");
    application = QuorvelUtilities::GetStringAttribute(rootElement, "application");
    const Ogre::String upAxisText = QuorvelUtilities::GetStringAttribute(rootElement, "upAxis");
    // Without the attribute upAxis keeps its present value, whereas unitsPerMeter below falls back
    // to 0.
    if (!upAxisText.empty())
        upAxis = QuorvelUtilities::ParseUpAxis(upAxisText);
    unitsPerMeter = QuorvelUtilities::GetRealAttribute(rootElement, "unitsPerMeter", 0);
    unitType = QuorvelUtilities::GetStringAttribute(rootElement, "unitType");
}

void QuorvelScene::CheckMinOgreVersion() const
{
    // Compared with the OGRE that actually runs, so a scene made for a newer OGRE is refused honestly.
    const Version& running = GetRunningOgreVersion();
    // Only a requirement above the running version is refused; an equal one passes.
    if (minOgreVersion.Compare(running) > 0)
        OGRE_EXCEPT(Ogre::Exception::ERR_NOT_IMPLEMENTED,
                    "The scene file's required Ogre version (" + minOgreVersion.ToString() +
                        ") is not supported by the Ogre version this viewer uses ( " + running.ToString() + ")",
                    "QuorvelScene::LoadScene");
}

void QuorvelScene::CreateSceneManager(const TiXmlElement* rootElement)
{
    const Ogre::String typeText = QuorvelUtilities::GetStringAttribute(rootElement, "sceneManager", "generic");
    Ogre::Root& root = Ogre::Root::getSingleton();
    Ogre::SceneTypeMask sceneType = 0;
    Ogre::String typeName = typeText;
    // The comparison ignores case. The branch is taken only if no manager is registered under the
    // text as written, so a plug-in that still offers this type goes on serving it.
    if (Ogre::StringUtil::match(typeText, TerrainSceneManagerTypeName, false) && !HasSceneManagerType(root, typeText)) {
        // The old terrain scene manager is gone from OGRE; the scene's other objects are an exterior
        // scene's, served by the manager of that kind.
        sceneType = Ogre::ST_EXTERIOR_CLOSE;
        Ogre::LogManager::getSingleton().logMessage("Terrain is not supported: the scene manager " + typeText +
                                                    " does not exist, the scene is loaded without terrain");
    } else {
        QuorvelUtilities::ParseSceneManagerType(typeText, sceneType);
    }
    // With sceneType still 0 the text itself is used as the factory's type name, and
    // createSceneManager throws if no factory has that name.
    if (sceneType != 0) {
        // A scene type word names a kind of scene; a plug-in that serves it may not be loaded.
        typeName = QuorvelUtilities::GetSceneManagerTypeName(sceneType);
        if (!HasSceneManagerType(root, typeName)) {
            Ogre::LogManager::getSingleton().logMessage("The scene manager " + typeName + " for \"" + typeText +
                                                        "\" scenes is not loaded: using " +
                                                        Ogre::DefaultSceneManagerFactory::FACTORY_TYPE_NAME);
            // An old terrain scene can pass through both replacements, first to the exterior kind
            // and then to the default manager, with a log line for each.
            typeName = Ogre::DefaultSceneManagerFactory::FACTORY_TYPE_NAME;
        }
    }
    // The scene id, read earlier by LoadRootAttributes, names the instance. OGRE throws if another
    // manager already has that name.
    Ogre::SceneManager* created = root.createSceneManager(typeName, sceneExtraData.id);
    // Has to come before the callback, which is given the sceneManager member and not the local
    // pointer.
    WatchSceneManager(created);
    if (callback)
        callback->CreatedSceneManager(this, sceneManager);
}

// Reads the first child of each name; a missing one leaves its field as it was. Both may be
// present at once.
void QuorvelScene::LoadUserData(const TiXmlElement* element, Types::ObjectExtraData& extraData) const
{
    if (const TiXmlElement* reference = element->FirstChildElement("userDataReference"))
        QuorvelUtilities::LoadId(reference, extraData.userDataReference);
    if (const TiXmlElement* userData = element->FirstChildElement("userData"))
        extraData.userData = QuorvelUtilities::GetElementText(userData);
}

void QuorvelScene::LoadSceneUserData(const TiXmlElement* rootElement)
{
    LoadUserData(rootElement, sceneExtraData);
    // Tests for the elements and not for their contents, so an empty userData element is still
    // reported to the callback.
    const bool present = rootElement->FirstChildElement("userDataReference") != nullptr ||
                         rootElement->FirstChildElement("userData") != nullptr;
    if (present && callback)
        callback->LoadedUserData(this, sceneExtraData.userDataReference, sceneExtraData.userData);
}

// Takes the children in document order, so a section that appears twice is loaded twice. The
// environment and the render textures were read before this and the geometries follow after it, so
// their elements match no branch here and are passed over.
void QuorvelScene::LoadRootChildren(const TiXmlElement* rootElement)
{
    for (const TiXmlElement* child = rootElement->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const Ogre::String& name = child->ValueStr();
        if (name == "nodes") {
            LoadNodes(child);
        } else if (name == "queryFlags") {
            if (!(loadOptions & LOAD_NO_QUERY_FLAG_ALIASES))
                LoadFlagAliases(child, "queryFlag", queryFlagAliases);
        } else if (name == "visibilityFlags") {
            if (!(loadOptions & LOAD_NO_VISIBILITY_FLAG_ALIASES))
                LoadFlagAliases(child, "visibilityFlag", visibilityFlagAliases);
        } else if (name == "externalUserData") {
            LoadExternalUserData(child);
        } else if (name == "externals") {
            if (!(loadOptions & LOAD_NO_EXTERNALS))
                LoadExternals(child);
        } else if (name == "terrain") {
            LoadTerrain(child);
        } else if (name == "light") {
            // A light or camera directly under the root has no enclosing node element, so it gets
            // a null attachment target.
            LoadLight(child, Types::AttachmentTarget(nullptr));
        } else if (name == "camera") {
            LoadCamera(child, Types::AttachmentTarget(nullptr));
        }
    }
}

// A distance the document gives is used as it is; a missing one is taken as a fraction of the far
// clip distance. With farClipDistance at 1000 and fogLinearStart at 0.25, for instance, the fog
// starts at 250.
void QuorvelScene::ApplyFog()
{
    sceneManager->setFog(fogMode, fogColor, fogDensity, fogStartDistance.value_or(farClipDistance * fogLinearStart),
                         fogEndDistance.value_or(farClipDistance * fogLinearEnd));
}

// Feeds one partial calculator, but the callback receives the combined figure from loadProgress
// and not the amount passed in.
void QuorvelScene::UpdateLoadProgress(ProgressCalculator* calculator, float amount)
{
    calculator->Update(amount);
    if (callback)
        callback->UpdatedLoadProgress(this, loadProgress.GetProgress());
}

const Ogre::Vector3& QuorvelScene::GetUpVector() const
{
    // Every value other than UP_AXIS_Z counts as Y up. Both results are OGRE's static constants,
    // so returning a reference is valid.
    return upAxis == UP_AXIS_Z ? Ogre::Vector3::UNIT_Z : Ogre::Vector3::UNIT_Y;
}

Ogre::AnimationState* QuorvelScene::GetAnimationState(const Ogre::String& name) const
{
    const auto found = animationStates.find(name);
    return found == animationStates.end() ? nullptr : found->second;
}

Ogre::Camera* QuorvelScene::GetCamera(const Ogre::String& name) const
{
    // OGRE throws when asked for a camera it does not have, so the name is tested first and an
    // unknown one gives null, as does a missing scene manager. The node and entity lookups below
    // follow the same pattern.
    return sceneManager && sceneManager->hasCamera(name) ? sceneManager->getCamera(name) : nullptr;
}

Ogre::SceneNode* QuorvelScene::GetSceneNode(const Ogre::String& name) const
{
    return sceneManager && sceneManager->hasSceneNode(name) ? sceneManager->getSceneNode(name) : nullptr;
}

Ogre::Entity* QuorvelScene::GetEntity(const Ogre::String& name) const
{
    return sceneManager && sceneManager->hasEntity(name) ? sceneManager->getEntity(name) : nullptr;
}

Ogre::DataStreamPtr QuorvelScene::ResourceLoadingListener::resourceLoading(const Ogre::String&, const Ogre::String&,
                                                                            Ogre::Resource*)
{
    // A null stream tells OGRE to open the resource in its usual way.
    return Ogre::DataStreamPtr();
}

void QuorvelScene::ResourceLoadingListener::resourceStreamOpened(const Ogre::String&, const Ogre::String&,
                                                                 Ogre::Resource*, Ogre::DataStreamPtr&)
{
}

bool QuorvelScene::ResourceLoadingListener::resourceCollision(Ogre::Resource*, Ogre::ResourceManager*)
{
    // False tells OGRE not to try registering the second resource again, so the one registered
    // first under that name stays in use.
    return false;
}

}  // namespace Quorvel
