#pragma once

#include <wx/string.h>

namespace Quorvel {

class HelpController;

// Brings up and tears down what the plug-in runs inside the host: logging, the renderer, and the
// reaction to scenes being opened, reset and merged.
class QuorvelSystem {
public:
    QuorvelSystem() = delete;

    // Once: detailed logging when the global settings ask, the OGRE log listener, the renderer.
    static void Initialize();
    // Only after Initialize: saves the global settings and stops the renderer.
    static void Shutdown();
    static bool IsInitialized();

    static void OnBeforeOpenScene();
    static void OnAfterOpenScene();
    static void ClearSceneState();
    static void OnBeforeMerge();
    static void OnAfterMerge();

    // Starts the external viewer on the file (may be empty) without waiting for it.
    static void RunExternalViewer(const wxString& file);

    // Turns detailed logging on (level 3, the debug file open) or off (level 2); saves the global
    // settings when asked.
    static void OpenDebugLog(bool enable, bool save);

    // Checks the scene's OGRE resources against the running renderer after the scene or its render
    // system changed. Without a running render system the running name is empty, so a scene that
    // wants none (or one OGRE does not offer) matches it.
    static void RefreshResources();

    // The host's help folder joined with "QuorvelSceneExporter.chm".
    static wxString GetHelpFilePath();
    // The help viewer from Initialize to Shutdown; null without a display, where it cannot show.
    static HelpController* GetHelp();
};

}  // namespace Quorvel
