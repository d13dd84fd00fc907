/*
 * Opens a shared library with dlopen, looks up its five required entry points and an optional
 * DllMain, and calls DllMain with 1 after loading and with 0 before closing. Loading first unloads
 * the previous library, so one object holds one library at a time. handle_ is set only once the
 * five lookups have succeeded, which is why Unload takes it as the sign that there is something to
 * close.
 */
#include "MaxHost/PluginLibrary.h"

#include <dlfcn.h>

namespace {
template <class Function>
Function Resolve(void* handle, const char* name) {
    return reinterpret_cast<Function>(dlsym(handle, name));
}
}  // namespace

PluginLibrary::~PluginLibrary() { Unload(); }

bool PluginLibrary::Load(const std::string& path, std::string& error) {
    Unload();
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        error = "cannot load the plug-in library '" + path + "': " + (reason ? reason : "unknown error");
        return false;
    }
    LibDescription = Resolve<DescriptionFunction>(handle, "LibDescription");
    LibNumberClasses = Resolve<CountFunction>(handle, "LibNumberClasses");
    LibClassDesc = Resolve<ClassFunction>(handle, "LibClassDesc");
    LibVersion = Resolve<VersionFunction>(handle, "LibVersion");
    CanAutoDefer = Resolve<DeferFunction>(handle, "CanAutoDefer");
    const struct {
        const char* name;
        bool present;
    } required[] = {{"LibDescription", LibDescription != nullptr},
                    {"LibNumberClasses", LibNumberClasses != nullptr},
                    {"LibClassDesc", LibClassDesc != nullptr},
                    {"LibVersion", LibVersion != nullptr},
                    {"CanAutoDefer", CanAutoDefer != nullptr}};
    for (const auto& entry : required) {
        if (entry.present) continue;
        error = "'" + path + "' is not a plug-in library: it lacks the entry point " + entry.name;
        // The handle is still local here and Unload looks only at handle_, so this path closes the
        // library and clears the pointers into it itself.
        dlclose(handle);
        ClearEntryPoints();
        return false;
    }
    handle_ = handle;
    path_ = path;
    main_ = Resolve<MainFunction>(handle, "DllMain");
    // Process attach right after loading, as the host's platform does.
    if (main_) main_(Instance(), 1, nullptr);
    return true;
}

void PluginLibrary::Unload() {
    if (!handle_) return;
    // main_ points into the library, so this call has to come before dlclose, which may unmap the
    // code.
    if (main_) main_(Instance(), 0, nullptr);
    dlclose(handle_);
    handle_ = nullptr;
    ClearEntryPoints();
}

void PluginLibrary::ClearEntryPoints() {
    main_ = nullptr;
    LibDescription = nullptr;
    LibNumberClasses = nullptr;
    LibClassDesc = nullptr;
    LibVersion = nullptr;
    CanAutoDefer = nullptr;
}
