/*
 * Gives utility plug-ins the module handle and folder recorded by SetPluginModule, and the core
 * interface with its main window.
 */
#include "MaxSdk/PluginClasses.h"

namespace {
struct PluginModule {
    HINSTANCE instance = nullptr;
    std::string folder;
};
PluginModule& Module() {
    static PluginModule module;
    return module;
}
}  // namespace

HINSTANCE GUP::MaxInst() { return Module().instance; }
HWND GUP::MaxWnd() { return GetCOREInterface()->GetMAXHWnd(); }
// Points into the stored string, so a later SetPluginModule may invalidate it.
const TCHAR* GUP::MaxDllDir() { return Module().folder.c_str(); }
Interface* GUP::Max() { return GetCOREInterface(); }

namespace MaxSdk {
void SetPluginModule(HINSTANCE instance, const std::string& folder) {
    Module().instance = instance;
    Module().folder = folder;
}
}  // namespace MaxSdk
