#pragma once

#include <string>

#include "MaxSdk/ClassDesc.h"

// A loaded plug-in library with its entry points. It refuses a library that lacks any of the five
// library functions; the attach and detach pair (DllMain) is optional, as on the host's platform.
class PluginLibrary {
public:
    using DescriptionFunction = const TCHAR* (*)();
    using CountFunction = int (*)();
    using ClassFunction = ClassDesc* (*)(int);
    using VersionFunction = ULONG (*)();
    using DeferFunction = ULONG (*)();
    using MainFunction = BOOL (*)(HINSTANCE, DWORD, void*);

    PluginLibrary() = default;
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    // Loads the library and calls its attach; false with the reason in error.
    bool Load(const std::string& path, std::string& error);
    // Calls the detach, then unloads.
    void Unload();
    bool IsLoaded() const { return handle_ != nullptr; }
    HINSTANCE Instance() const { return static_cast<HINSTANCE>(handle_); }
    const std::string& Path() const { return path_; }

    DescriptionFunction LibDescription = nullptr;
    CountFunction LibNumberClasses = nullptr;
    ClassFunction LibClassDesc = nullptr;
    VersionFunction LibVersion = nullptr;
    DeferFunction CanAutoDefer = nullptr;

private:
    void ClearEntryPoints();

    void* handle_ = nullptr;
    MainFunction main_ = nullptr;
    std::string path_;
};
