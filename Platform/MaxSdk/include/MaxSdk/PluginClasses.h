#pragma once

#include "MaxSdk/Interface.h"
#include "MaxSdk/SaveLoad.h"

class ITreeEnumProc;
typedef std::uintptr_t DWORD_PTR;

// A global utility plug-in. Start answers 0 to stay loaded; the host calls Stop at shutdown, after
// NOTIFY_SYSTEM_SHUTDOWN.
class GUP : public InterfaceServer {
public:
    ~GUP() override = default;
    HINSTANCE MaxInst();
    HWND MaxWnd();
    const TCHAR* MaxDllDir();
    Interface* Max();
    void* Bmi() { return nullptr; }
    BOOL EnumTree(ITreeEnumProc*) { return FALSE; }
    BOOL ExecuteStringScript(const TCHAR*) { return FALSE; }
    BOOL ExecuteFileScript(const TCHAR*) { return FALSE; }
    virtual DWORD Start() = 0;
    virtual void Stop() = 0;
    virtual DWORD_PTR Control(DWORD) { return 0; }
    virtual void DeleteThis() { delete this; }
    virtual IOResult Save(ISave*) { return IO_OK; }
    virtual IOResult Load(ILoad*) { return IO_OK; }
};

// The opaque companion of the interface handed to exporters.
class ExpInterface {};

#define SCENE_EXPORT_SELECTED 0x1

// A scene export class: the host picks it by the file name's extension.
class SceneExport {
public:
    virtual ~SceneExport() = default;
    virtual int ExtCount() = 0;
    virtual const TCHAR* Ext(int n) = 0;
    virtual const TCHAR* LongDesc() = 0;
    virtual const TCHAR* ShortDesc() = 0;
    virtual const TCHAR* AuthorName() = 0;
    virtual const TCHAR* CopyrightMessage() = 0;
    virtual const TCHAR* OtherMessage1() = 0;
    virtual const TCHAR* OtherMessage2() = 0;
    virtual unsigned int Version() = 0;
    virtual void ShowAbout(HWND) = 0;
    virtual int DoExport(const TCHAR* name, ExpInterface* ei, Interface* i, BOOL suppressPrompts = FALSE,
                         DWORD options = 0) = 0;
    virtual BOOL SupportsOptions(int, DWORD) { return FALSE; }
};

namespace MaxSdk {
// What a loaded library tells about itself: its instance and the folder it was loaded from.
void SetPluginModule(HINSTANCE instance, const std::string& folder);
}  // namespace MaxSdk
