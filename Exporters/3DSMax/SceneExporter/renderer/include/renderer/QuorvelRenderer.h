#pragma once

#include <wx/string.h>

#include <set>
#include <vector>

#include "renderer/ResourceLocation.h"

namespace Quorvel {

// The plug-in's one OGRE runtime inside the host. It keeps the plug-in's resources in the group
// "Quorvel" (with "QuorvelWorld" as OGRE's world group), and because the root comes and goes with
// restarts, it queues group creations, locations and declarations made while no root exists and
// hands them to OGRE at the next start. Every operation runs on the host's user-interface thread.
class QuorvelRenderer {
public:
    static QuorvelRenderer& GetInstance();

    // Whether OGRE's resource group manager exists, that is, whether a root runs.
    static bool IsOgreRunning();

    // Pauses nest: rendering stops while any is outstanding. The name is for the log only. An
    // unpause without a pause leaves the count at 0.
    void PauseRenderer(const wxString& name);
    void UnpauseRenderer(const wxString& name);
    int GetPauseCount() const { return m_pauseCount; }

    // --- resource groups and locations
    // With a root, OGRE's groups; without one, the queued groups and the groups of queued
    // locations and declarations.
    bool HasResourceGroup(const wxString& group) const;
    void CreateResourceGroup(const wxString& group);
    // Without a root this also drops the group's queued locations and declarations.
    void DestroyResourceGroup(const wxString& group);
    void CreateResourceGroups();
    // Forgets what was registered (the remembered directories stay) and makes both groups anew.
    void ResetResourceGroups();
    // Hands the queues to OGRE when a root runs; otherwise keeps them.
    void ApplyPendingResources();
    void AddLocationToGroup(const wxString& name, const wxString& archiveType, bool recursive);
    void DeclareResource(const wxString& name, const wxString& resourceType);
    // An existing directory ("FileSystem") or archive, added once; paths that do not exist are skipped.
    void AddResourceLocation(const wxString& path, const wxString& archiveType, bool recursive);
    void AddResourceLocations(const std::vector<ResourceLocation>& locations, const wxString& baseDirectory);
    // Makes the file findable by its bare name: its directory becomes a location, or, when the
    // directory is known already, the file is declared as a texture. A relative path is replaced by
    // the host's project directory joined with it, and wasRelative says so. Returns the file name.
    wxString AddResourceLocationForFile(wxString& path, bool& wasRelative);
    // Every remembered directory that still exists goes into OGRE (again), for after a restart.
    void RegisterResourceLocations();
    // The remembered directories that still exist, as directory records.
    void ListResourceDirectories(std::vector<ResourceLocation>& locations) const;
    // Forgets the remembered directories too: the scene's resources are cleared.
    void ClearRememberedDirectories() { m_rememberedDirectories.clear(); }

    bool HasRegisteredLocations() const { return !m_registeredDirectories.empty() || !m_registeredArchives.empty(); }

private:
    QuorvelRenderer() = default;

    struct PendingLocation {
        wxString name;
        wxString type;
        wxString group;
        bool recursive;
    };
    struct PendingDeclaration {
        wxString name;
        wxString type;
        wxString group;
    };

    int m_pauseCount = 0;
    std::vector<wxString> m_pendingGroups;
    std::vector<PendingLocation> m_pendingLocations;
    std::vector<PendingDeclaration> m_pendingDeclarations;
    std::set<wxString> m_registeredDirectories;
    std::set<wxString> m_registeredArchives;
    std::set<wxString> m_rememberedDirectories;
};

}  // namespace Quorvel
