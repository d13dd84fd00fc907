#pragma once

#include <string>
#include <vector>

#include "MaxHost/HostMainWindow.h"
#include "MaxHost/PluginLibrary.h"
#include "MaxSdk/FunctionPublishing.h"
#include "MaxSdk/PluginClasses.h"

// One run of the host: start a plug-in library, run actions, shut down in the host's order.
class HostSession {
public:
    HostSession() = default;
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // Sets the heap to keep freed memory (MaxSdk::KeepFreedMemory), loads the library and, once its
    // attach has had the chance to start wxWidgets, builds the main window; then asks the library's five
    // functions, enters every descriptor in the class directory and starts the global utility of
    // descriptor 0. False with the reason in error.
    bool Start(const std::string& libraryPath, std::string& error);
    // The host's folders for a run of the program in programFolder: the program folder (20) is that
    // folder when it is writable, else $XDG_CONFIG_HOME/Quorvel (made when missing); help (4) is its
    // "help" folder; the project folder (32) is the working folder. --dir overrides each.
    static void SetDefaultDirectories(const std::string& programFolder);
    // "<id>=<folder>" sets one host folder; false with the reason for anything else.
    static bool SetDirectory(const std::string& assignment, std::string& error);

    // Opens a host scene file, with the notifications a host sends around it.
    bool OpenScene(const std::string& file, std::string& error);
    bool MergeScene(const std::string& file, std::string& error);
    bool SaveScene(const std::string& file, std::string& error);
    // The host's File > Reset, and File > New keeping nothing.
    void ResetScene();
    void NewScene();
    // Selects the nodes named in the comma-separated list, in its order (an empty list clears the
    // selection); false, selecting nothing, when a name is no node's.
    bool Select(const std::string& names, std::string& error);
    // Moves the scene's current time to a whole number of ticks.
    bool SetTime(const std::string& ticks, std::string& error);
    // Exports through the export class whose extension matches the file's, prompts suppressed. An
    // export class that answers 0, or that logged an error in the host's log meanwhile, failed: the
    // error names the file and the errors it logged.
    bool Export(const std::string& file, bool selectedOnly, std::string& error);
    // Runs an action of the plug-in's action interfaces (FP_ACTIONS), named by its internal name
    // (ignoring case) or by its function id, at the current time. False with the reason in error.
    bool RunAction(const std::string& action, std::string& error);
    // Calls a function of the plug-in's core interfaces (FP_CORE) as a script does: "name" or
    // "name=arg,arg...", each argument converted to its declared type (nodes and materials named by
    // their scene names). The result as text (empty for none) goes to result.
    bool CallFunction(const std::string& call, std::string& result, std::string& error);
    // Opens an extended viewport of the registered type with that name in the main window; false
    // without a main window, without such a type, or when the type gives no window.
    bool OpenViewport(const std::string& typeName, std::string& error);
    // NOTIFY_SYSTEM_SHUTDOWN, the utility's Stop, the viewports' end, the main window's end, then
    // detach and unload.
    void Shutdown();

    // Whether the host built its main window (a wx application on a display), so it can show windows.
    bool HasMainWindow() const { return mainWindow_.Exists(); }
    const std::string& Description() const { return description_; }
    ULONG Version() const { return version_; }
    ULONG AutoDefer() const { return autoDefer_; }
    int ClassCount() const { return static_cast<int>(classes_.size()); }
    GUP* GlobalUtility() const { return utility_; }

private:
    // The function of an interface with the flag, named by internal name or id, or null.
    const FPFunctionDef* FindPublished(const std::string& function, USHORT flag, FPInterface*& owner) const;
    // The main window goes first: the wx application it needs ends with the library's detach.
    void UnloadLibrary();

    PluginLibrary library_;
    HostMainWindow mainWindow_;
    std::vector<ClassDesc*> classes_;
    GUP* utility_ = nullptr;
    std::string description_;
    ULONG version_ = 0;
    ULONG autoDefer_ = 0;
    bool started_ = false;
};
