#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MaxSdk/DialogTemplates.h"
#include "MaxSdk/IParamBlock2.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/TimeValue.h"
#include "MaxSdk/Windows.h"

// Parameter maps: a rollup built from a block's declared user interface, binding each parameter to its
// controls both ways. The map handles a message first (a value the user set is stored in the block),
// then the rollup's own procedure hears it, then the map's default handling runs (a map button
// browses for a map or opens it, a bitmap button asks for a bitmap, a node button starts picking).

typedef Interface IObjParam;
typedef int MapID;
class IMtlParams;
class IParamMap2;
class PickModeCallback;

// Control kinds of ParamDef::Ui. The stand-in's own numbers: no file stores them.
enum ParamControlType {
    TYPE_SPINNER = 1,
    TYPE_RADIO,
    TYPE_SINGLECHEKBOX,
    TYPE_CHECKBUTTON,
    TYPE_COLORSWATCH,
    TYPE_EDITBOX,
    TYPE_TEXMAPBUTTON,
    TYPE_MTLBUTTON,
    TYPE_BITMAPBUTTON,
    TYPE_PICKNODEBUTTON,
    TYPE_NODELISTBOX,
};

// A rollup's own procedure, shared by every object of a class.
class ParamMap2UserDlgProc {
public:
    virtual ~ParamMap2UserDlgProc() = default;
    virtual INT_PTR DlgProc(TimeValue t, IParamMap2* map, HWND dialog, UINT message, WPARAM wParam,
                            LPARAM lParam) = 0;
    virtual void DeleteThis() = 0;
    virtual void SetThing(ReferenceTarget*) {}
    virtual void Update(TimeValue t, Interval&, IParamMap2*) { Update(t); }
    virtual void Update(TimeValue) {}
    virtual void SetParamBlock(IParamBlock2*) {}
};

// The pages of a command panel or of the Material Editor, top to bottom.
class IRollupWindow {
public:
    IRollupWindow();
    ~IRollupWindow();
    IRollupWindow(const IRollupWindow&) = delete;
    IRollupWindow& operator=(const IRollupWindow&) = delete;

    // The window that parents the pages.
    HWND GetHWnd() const { return window_; }
    int GetNumPanels() const { return static_cast<int>(pages_.size()); }
    HWND GetPanelDlg(int index) const;
    // -1 for a window that is no page.
    int GetPanelIndex(HWND page) const;
    std::string GetPanelTitle(int index) const;
    void SetPageDlgHeight(HWND page, int height);
    int GetPageDlgHeight(HWND page) const;
    BOOL IsPanelOpen(int index) const;
    void SetPanelOpen(int index, BOOL open);
    void AppendPage(HWND page, const std::string& title, bool open);
    void RemovePage(HWND page);

private:
    struct Page {
        HWND dialog;
        std::string title;
        bool open;
    };
    HWND window_;
    std::vector<Page> pages_;
};

class IParamMap2 {
public:
    IParamMap2(MapID id, IParamBlock2* block, IRollupWindow* rollups, ParamMap2UserDlgProc* proc, TimeValue time);
    ~IParamMap2();
    IParamMap2(const IParamMap2&) = delete;
    IParamMap2& operator=(const IParamMap2&) = delete;

    HWND GetHWnd() const { return dialog_; }
    IParamBlock2* GetParamBlock() const { return block_; }
    MapID GetMapID() const { return id_; }
    IRollupWindow* GetRollupWindow() const { return rollups_; }
    ParamMap2UserDlgProc* GetUserDlgProc() const { return proc_; }
    void SetUserDlgProc(ParamMap2UserDlgProc* proc) { proc_ = proc; }
    // Shows the block's values again, sending nothing.
    void Invalidate();
    void Invalidate(ParamID id, int tabIndex = -1);
    // The limits of the parameter's controls from now on; reversed limits are swapped.
    void SetRange(ParamID id, float low, float high, int tabIndex = -1);
    // Shows another block of the same descriptor: the controls are refreshed from it.
    void SetParamBlock(IParamBlock2* block);
    void Enable(ParamID id, BOOL enable, int tabIndex = -1);
    void SetTime(TimeValue time) { time_ = time; }
    // A node picked for a node button (replace, or append to a node list).
    void NodePicked(ParamID id, int tabIndex, bool append, INode* node);

    // Builds the rollup from the template; false, with the reason, when the template lacks a tagged
    // control or has one of a class unfit for its kind (naming template, parameter and id).
    bool Build(HINSTANCE instance, int templateId, const std::string& title, std::string& error);
    // Closes the rollup: the procedure hears WM_DESTROY and the page leaves its rollup window.
    void Close();
    // Closes and frees the map, at once or, inside one of its own messages, once that returns.
    void Release();

private:
    struct Binding {
        const ParamDef* def;
        int tabIndex;
        std::vector<HWND> controls;
    };
    void Show(const Binding& binding);
    void ShowAll();
    void Store(const Binding& binding, HWND from, UINT message, WPARAM wParam);
    void Deliver(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void Handle(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void DefaultAction(const Binding& binding, HWND from, UINT message, WPARAM wParam);
    const Binding* BindingOf(HWND control) const;

    MapID id_;
    IParamBlock2* block_;
    IRollupWindow* rollups_;
    ParamMap2UserDlgProc* proc_;
    TimeValue time_;
    HWND dialog_ = nullptr;
    std::vector<Binding> bindings_;
    std::vector<std::pair<float, float>> ranges_;
    void StartPicking(const Binding& binding, int tabIndex, bool append);
    int depth_ = 0;
    bool deleteWhenIdle_ = false;
    std::unique_ptr<PickModeCallback> picking_;
};

IParamMap2* CreateCPParamMap2(MapID id, IParamBlock2* block, IObjParam* ip, HINSTANCE instance,
                              const TCHAR* templateName, const TCHAR* title, DWORD flags,
                              ParamMap2UserDlgProc* proc = nullptr, HWND oldRollup = nullptr, int category = -1);
void DestroyCPParamMap2(IParamMap2* map);
IParamMap2* CreateMParamMap2(MapID id, IParamBlock2* block, IMtlParams* ip, HINSTANCE instance,
                             const TCHAR* templateName, const TCHAR* title, DWORD flags,
                             ParamMap2UserDlgProc* proc = nullptr, HWND oldRollup = nullptr, int category = -1);
void DestroyMParamMap2(IParamMap2* map);

// The Material Editor's dialog of an object: its parameter maps, re-pointed as the editor shows
// another object of the class.
class ParamDlg {
public:
    virtual ~ParamDlg() = default;
    virtual Class_ID ClassID() = 0;
    virtual void SetThing(ReferenceTarget* thing) = 0;
    virtual ReferenceTarget* GetThing() = 0;
    virtual void SetTime(TimeValue t) = 0;
    virtual void ReloadDialog() = 0;
    virtual void DeleteThis() = 0;
    virtual void ActivateDlg(BOOL) {}
};

class IAutoMParamDlg : public ParamDlg {
public:
    virtual int NumDlgs() = 0;
    virtual IParamMap2* GetMap(int index) = 0;
};

namespace MaxSdk {

// The command panel's rollups.
IRollupWindow& CommandPanel();
// The reason the last rollup could not be built (empty when it was).
const std::string& LastParamMapError();
// The first reason a class's automatic rollups, last opened, left a block or rollup out (empty when
// none was).
const std::string& AutoUiError();
// Every parameter map open now, in opening order.
std::vector<IParamMap2*> OpenParamMaps();

}  // namespace MaxSdk
