#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MaxSdk/Color.h"
#include "MaxSdk/HostProgress.h"
#include "MaxSdk/INode.h"
#include "MaxSdk/Notify.h"
#include "MaxSdk/Viewport.h"

// Directory ids of GetDir.
#define APP_HELP_DIR 4
#define APP_MAXROOT_DIR 20
#define APP_PROJECT_FOLDER_DIR 32

// Unit display kinds (the stand-in's numbering; callers compare with the names only) and unit types
// (the host's numbering, which settings store).
#define UNITDISP_GENERIC 0
#define UNITDISP_METRIC 1
#define UNITDISP_US 2
#define UNITDISP_CUSTOM 3
#define UNITS_INCHES 0
#define UNITS_FEET 1
#define UNITS_MILES 2
#define UNITS_MILLIMETERS 3
#define UNITS_CENTIMETERS 4
#define UNITS_METERS 5
#define UNITS_KILOMETERS 6

#define REDRAW_BEGIN 1
#define REDRAW_INTERACTIVE 2
#define REDRAW_END 4
#define REDRAW_NORMAL 8

// How lengths are shown: metricDisp 0 to 3 (mm, cm, m, km); usDisp 0 to 5 (fractional inches, decimal
// inches, fractional feet, decimal feet, feet + fractional inches, feet + decimal inches); usFrac 1 to 8
// (denominators 2, 4, 8, 10, 16, 32, 64, 100).
struct DispInfo {
    int dispType = UNITDISP_GENERIC;
    int metricDisp = 2;
    int usDisp = 0;
    int usFrac = 3;
    const TCHAR* customName = "";
    float customValue = 1.0f;
    int customUnit = UNITS_INCHES;
};

// A list of materials and maps; it names them and owns none.
class MtlBaseLib {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    MtlBase* operator[](int i) const { return i >= 0 && i < Count() ? items_[i] : nullptr; }
    // Adds the entry unless the list holds it already; its index.
    int Add(MtlBase* item);
    void Remove(MtlBase* item);
    void Clear() { items_.clear(); }

private:
    std::vector<MtlBase*> items_;
};

// Summary information of the scene file.
#define PROPSET_SUMMARYINFO 1
#define PIDSI_AUTHOR 4
#define PIDSI_TITLE 2
#define VT_EMPTY 0
#define VT_LPSTR 30
#define PRSPEC_PROPID 1

struct PROPSPEC {
    ULONG ulKind = PRSPEC_PROPID;
    ULONG propid = 0;
};

struct PROPVARIANT {
    unsigned short vt = VT_EMPTY;
    char* pszVal = nullptr;
};

class Atmospheric : public ReferenceTarget {
public:
    SClass_ID SuperClassID() override { return ATMOSPHERIC_CLASS_ID; }
    virtual BOOL Active(TimeValue) { return active_; }
    void SetActive(bool active) { active_ = active; }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }

private:
    bool active_ = true;
};

// The standard fog (0x10000001, 0): type 0 standard or 1 layered; near and far are fractions.
class StdFog : public Atmospheric {
public:
    Class_ID ClassID() override { return standardFogClassID; }
    int GetType() const { return type_; }
    void SetType(int type) { type_ = type; }
    float GetNear(TimeValue) const { return near_; }
    float GetFar(TimeValue) const { return far_; }
    Color GetColor(TimeValue) const { return color_; }
    void SetNear(float value) { near_ = value; }
    void SetFar(float value) { far_ = value; }
    void SetColor(const Color& colour, TimeValue) { color_ = colour; }

private:
    int type_ = 0;
    float near_ = 0.0f, far_ = 1.0f;
    Color color_{1.0f, 1.0f, 1.0f};
};

// The core interface: one process-wide host with its scene, selection, time, directories, units,
// environment and summary information.
class PickModeCallback;
class PickNodeCallback;
class Renderer;

class Interface {
public:
    Interface();
    virtual ~Interface();

    INode* GetRootNode() { return root_.get(); }
    // The first node in depth-first scene order with this name. The match is exact, as the host's
    // node names are case-sensitive keys for the exporter's name maps.
    INode* GetINodeByName(const TCHAR* name);
    // The living node of the handle (INode::GetHandle), else null.
    INode* GetINodeByHandle(ULONG handle) { return INode::FindByHandle(handle); }
    // Appends a new node for the object as the last child of the root, named from the object's base
    // name plus the next free two-digit number, and sends NOTIFY_SCENE_ADDED_NODE.
    INode* CreateObjectNode(Object* object);
    // The same with the name given, so building a scene of many nodes takes no walk per node.
    INode* CreateObjectNode(Object* object, const TCHAR* name);
    // Sends NOTIFY_SCENE_PRE_DELETED_NODE before anything is removed, then deletes the node; its
    // children move to its parent, as in the host.
    void DeleteNode(INode* node, BOOL redraw = TRUE, BOOL overrideSlaves = FALSE);

    // Clones the nodes (objects, controllers and note tracks through one remap; the material is
    // shared) under the sources' parents. The host's sequence: the selection is cleared (18), the
    // clones are selected (18), NOTIFY_SCENE_ADDED_NODE for each clone in source order, then
    // NOTIFY_NODE_CLONED for each.
    std::vector<INode*> CloneNodes(const std::vector<INode*>& nodes);
    // NOTIFY_SYSTEM_PRE_NEW with a pointer to the flag (1 keeps nothing, 2 and 3 keep the objects),
    // then NOTIFY_SYSTEM_POST_NEW.
    void NewScene(int flag);
    // NOTIFY_SYSTEM_PRE_RESET, an empty scene with default time and units, NOTIFY_SYSTEM_POST_RESET.
    void ResetScene();
    // The base name followed by the next two-digit number no node uses.
    std::string NextFreeName(const std::string& base);
    // Gives a material or map the next "Map #N" name, unique for this session.
    void AssignNewName(MtlBase* m);
    // Set-key mode is suspended while the count is above 0; each suspend needs its resume.
    void SuspendSetKeyMode() { ++setKeySuspended_; }
    void ResumeSetKeyMode() { if (setKeySuspended_ > 0) --setKeySuspended_; }
    bool IsSetKeyModeSuspended() const { return setKeySuspended_ > 0; }

    int GetSelNodeCount() const { return static_cast<int>(selection_.size()); }
    INode* GetSelNode(int i) const;
    void SelectNode(INode* node, int clearSel = 1);
    void DeSelectNode(INode* node);
    void ClearNodeSelection(BOOL redraw = TRUE);
    bool IsNodeSelected(const INode* node) const;
    // Records the call, then each viewport's graphics window draws afresh every displayed node.
    void RedrawViews(TimeValue t, DWORD flag = REDRAW_NORMAL);
    void ForceCompleteRedraw() { RedrawViews(GetTime()); }

    TimeValue GetTime() const { return time_; }
    void SetTime(TimeValue t) { time_ = t; }
    Interval GetAnimRange() const { return animRange_; }
    void SetAnimRange(const Interval& range) { animRange_ = range; }

    // The folder set for the id, or null.
    const TCHAR* GetDir(int which);
    void SetDir(int which, const TCHAR* folder);

    void GetUnitDisplayInfo(DispInfo* info) const;
    void SetUnitDisplayInfo(const DispInfo& info);
    // The number of type units in one system unit.
    double GetMasterScale(int type) const;
    void SetSystemUnit(int type, double size);
    void GetSystemUnitInfo(int* type, float* size) const;

    Point3 GetBackGround(TimeValue, Interval&) const { return background_; }
    void SetBackGround(TimeValue, const Point3& colour) { background_ = colour; }
    Point3 GetAmbient(TimeValue, Interval&) const { return ambient_; }
    void SetAmbient(TimeValue, const Point3& colour) { ambient_ = colour; }
    int NumAtmospheric() const { return static_cast<int>(atmospherics_.size()); }
    Atmospheric* GetAtmospheric(int i) const;
    // Takes ownership.
    void AddAtmosphere(Atmospheric* atmospheric);

    int FindProperty(int propertySet, const PROPSPEC* property) const;
    const PROPVARIANT* GetPropertyVariant(int propertySet, int index) const;
    void SetSummaryText(ULONG propid, const std::string& text);

    // The progress bar (HostProgress.h): shown as the host program's progress line. A function
    // given to ProgressStart runs at once with its argument, as the host runs it under the bar.
    BOOL ProgressStart(const TCHAR* title, BOOL dispBar = TRUE, DWORD (*fn)(void*) = nullptr, void* arg = nullptr);
    void ProgressUpdate(int percent, BOOL showPercent = TRUE, const TCHAR* text = nullptr);
    void ProgressEnd();
    // The host's system log.
    LogSys* Log();
    // The renderer the scene renders with: the stand-in's scripted one (MaxSdk/Render.h).
    Renderer* GetCurrentRenderer();

    // The host's main window, which owns dialogs and message boxes (its HWND is its wxWindow, see
    // WindowHandle.h). The host program builds it after the plug-in's attach has started wxWidgets,
    // and only with a display; otherwise, and in tests that set none, it is null and boxes have no owner.
    HWND GetMAXHWnd() const { return mainWindow_; }
    void SetMAXHWnd(HWND window) { mainWindow_ = window; }

    // The material browser: records the call and answers as MaxSdk::UserInterface() scripts it (a
    // cancelled browse by default).
    MtlBase* DoMaterialBrowseDlg(HWND owner, DWORD flags, BOOL& newMat, BOOL& cancel);
    // An extended viewport, named by the child window its type handed the host: made the active
    // viewport, or given the host's viewport menu at a client point. Both are recorded in
    // MaxSdk::UserInterface(); the stand-in shows no menu.
    void MakeExtendedViewportActive(HWND window);
    void PutUpViewMenu(HWND window, POINT point);

    // Pick modes (PickMode.h): one at a time, a new one ends the old. PickNode hit-tests the displayed,
    // unfrozen nodes that the filter takes at the point of the active viewport and answers the nearest
    // (also the viewport's closest hit), or null.
    void SetPickMode(PickModeCallback* mode);
    void ClearPickMode();
    PickModeCallback* GetCurPickMode();
    INode* PickNode(HWND window, IPoint2 point, PickNodeCallback* filter = nullptr);

    // The viewport the person works in: the first of the main window's (null when it has none).
    ViewExp* GetActiveViewExp() const { return viewports_.empty() ? nullptr : viewports_.front().get(); }
    // The application font dialogs and rollups use.
    HFONT GetAppHFont() const;

    // The materials the scene's nodes use, each once in depth-first order (built on each call), and the
    // current material library, which a test or run fills.
    MtlBaseLib& GetSceneMtls();
    MtlBaseLib& GetMaterialLibrary() { return materialLibrary_; }

    // The Material Editor's 24 slots, each holding a material or map (a reference), or none.
    MtlBase* GetMtlSlot(int slot);
    // Puts the material or map into the slot; an index beyond the slots changes nothing.
    void PutMtlToMtlEditor(MtlBase* material, int slot);

    // Removes every node but the root, the selection, atmospherics, summary information, the
    // activated textures and the Material Editor's slots (its active slot stays).
    void ClearScene();

    // Shows the map in the viewports on the parent material's sub-index; each call is recorded.
    struct ActivatedTexture {
        MtlBase* map;
        Mtl* parent;
        int subIndex;
    };
    void ActivateTexture(MtlBase* map, Mtl* parent, int subIndex = -1) { activated_.push_back({map, parent, subIndex}); }
    const std::vector<ActivatedTexture>& ActivatedTextures() const { return activated_; }

private:
    int setKeySuspended_ = 0;
    int nextMapNumber_ = 1;
    struct SummaryEntry {
        ULONG propid;
        std::string text;
        PROPVARIANT variant;
    };
    void SelectionChanged();
    bool NameInUse(const std::string& name);

    std::unique_ptr<INode> root_;
    std::vector<INode*> selection_;
    TimeValue time_ = 0;
    Interval animRange_{0, 100 * 160};
    std::map<int, std::string> directories_;
    DispInfo display_;
    std::string customName_;
    int systemUnitType_ = UNITS_INCHES;
    double systemUnitSize_ = 1.0;
    Point3 background_;
    Point3 ambient_;
    std::vector<std::unique_ptr<Atmospheric>> atmospherics_;
    std::vector<std::unique_ptr<SummaryEntry>> summary_;
    HWND mainWindow_ = nullptr;

    MtlBaseLib sceneMaterials_;
    MtlBaseLib materialLibrary_;
    std::vector<ActivatedTexture> activated_;

protected:
    class MaterialEditorSlots;
    std::unique_ptr<MaterialEditorSlots> editorSlots_;
    int activeSlot_ = 0;
    std::vector<std::unique_ptr<ViewExp>> viewports_;
};

#define MTL_EDITOR_SLOTS 24

// The extended interface.
class Interface7 : public Interface {
public:
    // The Material Editor's active slot: 0 at start, -1 when a test or run says the editor has none.
    int GetActiveMtlSlot() const { return activeSlot_; }
    void SetActiveMtlSlot(int slot) { activeSlot_ = slot >= 0 && slot < MTL_EDITOR_SLOTS ? slot : -1; }

    // The viewports of the main window in index order. The host starts with four (top, front, left
    // and perspective, 640 x 480 pixels) whose driver is the stand-in's software renderer (no "OpenGL"
    // in any text); SetViewportDrivers gives one top view per text instead.
    int getNumViewports() const { return static_cast<int>(viewports_.size()); }
    ViewExp* getViewport(int i) const;
    void SetViewportDrivers(const std::vector<std::string>& drivers);
    // The first material of that name that a node uses, depth first, each material before its
    // sub-materials; null when none has it.
    Mtl* FindMtlNameInScene(const TSTR& name);
};

// The process-wide host, created on first use.
Interface* GetCOREInterface();
Interface7* GetCOREInterface7();

// The length, in system units, as the host shows it in the scene's display units ("10.0", "25.4cm",
// "1' 2 1/2\""): decimal units show up to four decimals, trailing zeros dropped down to leastDecimals.
// The text stays valid until the next call.
const TCHAR* FormatUniverseValue(float value, int leastDecimals = 1);
// Reads a length a person typed, as the host reads it: a bare number is in the display unit, a number
// with a unit ("5cm", "2in", "3'", "1' 2 1/2\"") in that unit; the parts of a length are added. The
// result is in system units; false when the text is no length.
bool ParseUniverseValue(const std::string& text, float& value);
// The number of type units in one system unit.
double GetMasterScale(int type);
