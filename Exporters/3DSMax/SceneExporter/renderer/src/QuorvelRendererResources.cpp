/*
 * Keeps the renderer's OGRE resource groups, locations and declarations usable whether or not OGRE
 * is running. While its resource group manager exists, calls go straight to it; before that they
 * are queued in the pending lists, which ApplyPendingResources later replays. Two sets of
 * directories are kept: the registered ones guard against adding a location twice and are emptied
 * by ResetResourceGroups, while the remembered ones outlast that reset and let
 * RegisterResourceLocations add the directories again. A loading listener lets other groups fall
 * back on the renderer's group.
 */
#include "renderer/QuorvelRenderer.h"

#include <OgreException.h>
#include <OgreResourceGroupManager.h>
#include <wx/filefn.h>

#include <algorithm>
#include <set>
#include <string>

#include "foundation/FilePaths.h"
#include "StaticPlugins/RegularFileFolders.h"
#include "settings/ApplicationAccessor.h"

namespace Quorvel {

namespace {

const char* const RendererGroup = "Quorvel";
const char* const WorldGroup = "QuorvelWorld";
const char* const DirectoryArchive = "FileSystem";
const char* const ZipArchive = "Zip";
const char* const TextureType = "Texture";

bool PathExists(const wxString& path) { return wxFileExists(path) || wxDirExists(path); }

// Absolute in either form a stored path may take: a leading separator or a drive letter and colon.
bool IsAbsolute(const wxString& path) {
    if (path.empty()) return false;
    if (path[0] == '\\' || path[0] == '/') return true;
    const wxUniChar drive = path[0];
    return path.length() >= 2 && ((drive >= 'a' && drive <= 'z') || (drive >= 'A' && drive <= 'Z')) && path[1] == ':';
}

// Needs a live OGRE resource group manager, so code that may run earlier must test IsOgreRunning
// first.
Ogre::ResourceGroupManager& Groups() { return Ogre::ResourceGroupManager::getSingleton(); }

// A resource added under a name its manager holds already is dropped, and the first one stays. OGRE
// 1.12's groups are strict, while the scene's locations are the renderer's group's: a group that shares
// them finds there what its own locations lack.
class ResourceLoadingListener : public Ogre::ResourceLoadingListener {
public:
    Ogre::DataStreamPtr resourceLoading(const Ogre::String& name, const Ogre::String& group,
                                        Ogre::Resource* resource) override {
        // An empty stream tells OGRE to carry on with its own lookup, so groups that do not share
        // behave as if no listener were set.
        if (sharingGroups.count(group) == 0) return Ogre::DataStreamPtr();
        Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
        // The group's own file wins; the renderer's group is asked only for what the group lacks.
        // The existence checks come first because openResource throws for a file it cannot find.
        if (groups.resourceExists(group, name) || !groups.resourceGroupExists(RendererGroup) ||
            !groups.resourceExists(RendererGroup, name)) {
            return Ogre::DataStreamPtr();
        }
        return groups.openResource(name, RendererGroup, resource);
    }
    void resourceStreamOpened(const Ogre::String&, const Ogre::String&, Ogre::Resource*, Ogre::DataStreamPtr&) override {}
    bool resourceCollision(Ogre::Resource*, Ogre::ResourceManager*) override { return false; }

    // Filled by ShareResourceLocations and never emptied, so a group goes on sharing after it is
    // destroyed and created again.
    std::set<std::string> sharingGroups;
};
// Static, because OGRE keeps only the pointer it is given. Groups can be marked as sharing before
// OGRE exists, since that touches nothing but the set.
ResourceLoadingListener loadingListener;

template <typename Records>
void EraseGroup(Records& records, const wxString& group) {
    records.erase(std::remove_if(records.begin(), records.end(), [&](const auto& r) { return r.group == group; }),
                  records.end());
}

}  // namespace

void QuorvelRenderer::InstallResourceLoadingListener() { Groups().setLoadingListener(&loadingListener); }

void QuorvelRenderer::ShareResourceLocations(const wxString& group) { loadingListener.sharingGroups.insert(group.utf8_string()); }

bool QuorvelRenderer::IsOgreRunning() { return Ogre::ResourceGroupManager::getSingletonPtr() != nullptr; }

// Without OGRE a group counts as existing when any of the three queues names it, so a queued
// location or declaration is enough even if the group itself was never queued.
bool QuorvelRenderer::HasResourceGroup(const wxString& group) const {
    if (IsOgreRunning()) {
        const Ogre::StringVector names = Groups().getResourceGroups();
        return std::find(names.begin(), names.end(), group.utf8_string()) != names.end();
    }
    auto inGroup = [&](const auto& record) { return record.group == group; };
    return std::find(m_pendingGroups.begin(), m_pendingGroups.end(), group) != m_pendingGroups.end() ||
           std::any_of(m_pendingLocations.begin(), m_pendingLocations.end(), inGroup) ||
           std::any_of(m_pendingDeclarations.begin(), m_pendingDeclarations.end(), inGroup);
}

void QuorvelRenderer::CreateResourceGroup(const wxString& group) {
    if (HasResourceGroup(group)) return;
    if (IsOgreRunning()) {
        // The false keeps the group out of OGRE's global pool, so its resources are found only by
        // lookups that name the group.
        Groups().createResourceGroup(group.utf8_string(), false);
    } else {
        m_pendingGroups.push_back(group);
    }
}

void QuorvelRenderer::DestroyResourceGroup(const wxString& group) {
    if (!HasResourceGroup(group)) return;
    if (IsOgreRunning()) {
        Groups().destroyResourceGroup(group.utf8_string());
        return;
    }
    // All three queues have to be purged: a leftover location or declaration would make
    // HasResourceGroup report the group still, and ApplyPendingResources would replay it.
    m_pendingGroups.erase(std::remove(m_pendingGroups.begin(), m_pendingGroups.end(), group), m_pendingGroups.end());
    EraseGroup(m_pendingLocations, group);
    EraseGroup(m_pendingDeclarations, group);
}

void QuorvelRenderer::CreateResourceGroups() {
    CreateResourceGroup(RendererGroup);
    CreateResourceGroup(WorldGroup);
}

// The registered sets are cleared together with the groups. Otherwise AddResourceLocation would
// take the old entries for present and add nothing to the new, empty groups. The remembered
// directories stay.
void QuorvelRenderer::ResetResourceGroups() {
    m_registeredDirectories.clear();
    m_registeredArchives.clear();
    DestroyResourceGroup(RendererGroup);
    DestroyResourceGroup(WorldGroup);
    CreateResourceGroups();
}

void QuorvelRenderer::ApplyPendingResources() {
    if (!IsOgreRunning()) return;
    // Groups go first, so that they exist with the right pool setting before any location or
    // declaration names them.
    for (const wxString& group : m_pendingGroups) {
        if (!Groups().resourceGroupExists(group.utf8_string())) Groups().createResourceGroup(group.utf8_string(), false);
    }
    for (const PendingLocation& location : m_pendingLocations) {
        // Caught for each location, so that one that cannot be opened does not keep the rest from
        // being added. The text waits in m_resourceErrors for TakeResourceErrors.
        try {
            Groups().addResourceLocation(location.name.utf8_string(), ArchiveTypeOfLocation(location.type.utf8_string()),
                                         location.group.utf8_string(), location.recursive);
        } catch (const Ogre::Exception& exception) {
            m_resourceErrors.push_back(exception.getFullDescription());
        }
    }
    for (const PendingDeclaration& declaration : m_pendingDeclarations) {
        Groups().declareResource(declaration.name.utf8_string(), declaration.type.utf8_string(),
                                 declaration.group.utf8_string());
    }
    // Emptied so that a second call does not add the same entries again.
    m_pendingGroups.clear();
    m_pendingLocations.clear();
    m_pendingDeclarations.clear();
}

std::vector<std::string> QuorvelRenderer::TakeResourceErrors() {
    std::vector<std::string> errors;
    // The swap hands the errors over and leaves the member empty, so each error is returned once.
    errors.swap(m_resourceErrors);
    return errors;
}

void QuorvelRenderer::AddLocationToGroup(const wxString& name, const wxString& archiveType, bool recursive) {
    if (IsOgreRunning()) {
        Groups().addResourceLocation(name.utf8_string(), ArchiveTypeOfLocation(archiveType.utf8_string()), RendererGroup,
                                     recursive);
    } else {
        m_pendingLocations.push_back({name, archiveType, RendererGroup, recursive});
    }
}

void QuorvelRenderer::DeclareResource(const wxString& name, const wxString& resourceType) {
    if (IsOgreRunning()) {
        Groups().declareResource(name.utf8_string(), resourceType.utf8_string(), RendererGroup);
    } else {
        m_pendingDeclarations.push_back({name, resourceType, RendererGroup});
    }
}

// A path that does not exist is ignored without an error. The first registration decides: if a
// directory was added without recursion, adding it again with recursion changes nothing.
void QuorvelRenderer::AddResourceLocation(const wxString& path, const wxString& archiveType, bool recursive) {
    if (!PathExists(path)) return;
    if (archiveType == DirectoryArchive) {
        const wxString directory = AddTrailingSeparator(path);
        // Remembered even when it is registered already, so that it comes back at the next
        // RegisterResourceLocations.
        m_rememberedDirectories.insert(directory);
        if (m_registeredDirectories.insert(directory).second) AddLocationToGroup(directory, DirectoryArchive, recursive);
    } else if (m_registeredArchives.insert(path).second) {
        // Archives are never searched recursively.
        AddLocationToGroup(path, archiveType, false);
    }
}

void QuorvelRenderer::AddResourceLocations(const std::vector<ResourceLocation>& locations,
                                           const wxString& baseDirectory) {
    for (const ResourceLocation& location : locations) {
        AddResourceLocation(JoinPath(baseDirectory, location.path), location.isDirectory ? DirectoryArchive : ZipArchive,
                            location.recursive);
    }
}

// Makes the file's directory known to the renderer's group and returns the bare file name to look
// it up by. The caller's path is changed too: a relative one is replaced by its absolute form
// under the project directory, and wasRelative reports that. With "maps/wood.png" the caller gets
// back "wood.png" and true.
wxString QuorvelRenderer::AddResourceLocationForFile(wxString& path, bool& wasRelative) {
    wasRelative = false;
    if (!path.empty() && !IsAbsolute(path)) {
        wasRelative = true;
        path = JoinPath(ApplicationAccessor::GetProjectDirectory(), path);
    }
    const wxString fileName = GetFileName(path);
    const wxString directory = GetDirectory(path);
    // The name is returned even without a usable directory, as the file may still be found through
    // another location.
    if (directory.empty() || !wxDirExists(directory)) return fileName;
    const bool registered = m_registeredDirectories.count(directory) > 0;
    const bool remembered = m_rememberedDirectories.count(directory) > 0;
    if (!registered && !remembered) {
        m_registeredDirectories.insert(directory);
        m_rememberedDirectories.insert(directory);
        AddLocationToGroup(directory, DirectoryArchive, false);
    } else if (IsOgreRunning() && !Groups().resourceExists(RendererGroup, fileName.utf8_string())) {
        // A file put into the directory after OGRE indexed it. Without a root nothing is declared:
        // the directory's location is indexed afresh at the next start and finds the file then.
        DeclareResource(fileName, TextureType);
    }
    return fileName;
}

void QuorvelRenderer::RegisterResourceLocations() {
    for (const wxString& directory : m_rememberedDirectories) {
        // A directory that is gone is skipped but stays remembered, so it is picked up again if it
        // exists at a later call.
        if (!wxDirExists(directory)) continue;
        m_registeredDirectories.insert(directory);
        AddLocationToGroup(directory, DirectoryArchive, false);
    }
}

// Replaces the caller's list. Every entry is marked as a directory without recursion, whatever
// flag it was first added with.
void QuorvelRenderer::ListResourceDirectories(std::vector<ResourceLocation>& locations) const {
    locations.clear();
    for (const wxString& directory : m_rememberedDirectories) {
        if (wxDirExists(directory)) locations.push_back({true, directory, false});
    }
}

}  // namespace Quorvel
