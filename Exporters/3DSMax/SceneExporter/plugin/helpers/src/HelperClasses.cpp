/*
 * Defines the helper objects of the 3ds Max plugin: their class descriptors, parameter blocks,
 * rollup dialogs and class-specific behaviour. The parameter rows drive the rest: a block stores
 * them, HelperRollup generates the dialog controls from their control ids, and the helper methods
 * read the values back by row id. Descriptors, procedures and blocks are namespace-scope objects
 * that point to one another. Strings and dialog templates are registered on the first
 * HelperResourcesInstance() call, which needs the blocks to be built already. For display, a class
 * supplies a list of point pairs and a matrix that scales it.
 */
#include "helpers/HelperClasses.h"

#include <cmath>
#include <cstring>
#include <map>

#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "MaxSdk/CommonControls.h"
#include "MaxSdk/CustomControls.h"
#include "MaxSdk/DialogTemplates.h"
#include "MaxSdk/INode.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/StringTable.h"
#include "MaxSdk/Win32.h"
#include "UserPrompts/UserPrompts.h"
#include "foundation/FilePaths.h"
#include "foundation/LogListener.h"
#include "foundation/Logging.h"
#include "helpers/HelperIcon.h"
#include "helpers/HelperObjectUtilities.h"
#include "helpers/MeshScaleModifier.h"

namespace Quorvel {

namespace {

// Save writes this id and Load matches it, so changing it would make Load pass over the icons in
// scenes saved earlier.
const USHORT CustomIconChunk = 0x0100;
// The 1 and 0 that follow these flags in each block are the version P_VERSION asks for and the
// reference number P_AUTO_CONSTRUCT asks for.
const USHORT BlockFlags = P_AUTO_CONSTRUCT | P_AUTO_UI | P_MULTIMAP | P_VERSION;

// One descriptor per helper class: public, creating a new object whatever the loading flag.
template <class T>
class HelperClassDesc : public ClassDesc2 {
public:
    HelperClassDesc(const char* className, const char* internalName, Class_ID id)
        : className_(className), internalName_(internalName), id_(id) {}
    int IsPublic() override { return 1; }
    // The conversion to ReferenceTarget* must come before the pointer turns into void*: the type
    // is lost there, and a base subobject may lie at another address than the T itself.
    void* Create(BOOL) override { return static_cast<ReferenceTarget*>(new T()); }
    const TCHAR* ClassName() override { return className_; }
    SClass_ID SuperClassID() override { return HELPER_CLASS_ID; }
    Class_ID ClassID() override { return id_; }
    const TCHAR* Category() override { return "Quorvel"; }
    const TCHAR* InternalName() override { return internalName_; }
    HINSTANCE HInstance() override;

private:
    // Both names are kept as pointers and not copied, so they must outlive the descriptor; string
    // literals do.
    const char* className_;
    const char* internalName_;
    Class_ID id_;
};

// Parameter rows: every one resets to its default, none animates.
ParamDef Row(ParamID id, const char* name, ParamType2 type, StringResID displayName) {
    return ParamDef(id, name, type, P_RESET_DEFAULT, displayName);
}

// The ids must come as edit box first, spinner second, because HelperRollup chooses the control
// class by position. The range starts above zero, so a size within it never flattens an icon.
ParamDef Size(ParamID id, const char* name, StringResID displayName, std::vector<int> ids, float step) {
    ParamDef def = Row(id, name, TYPE_FLOAT, displayName).Default(1.0f).Range(0.05f, 100000.0f);
    def.Ui(0, TYPE_SPINNER, EDITTYPE_UNIVERSE, ids, step);
    return def;
}

ParamDef Check(ParamID id, const char* name, StringResID displayName, int defaultValue, int control) {
    ParamDef def = Row(id, name, TYPE_BOOL, displayName).Default(defaultValue);
    def.Ui(0, TYPE_SINGLECHEKBOX, {control});
    return def;
}

// The value is the index of the chosen button in the list, so the order of the ids gives each
// value its meaning: three buttons allow 0 to 2. The list must not be empty, since size() - 1 is
// unsigned.
ParamDef Choice(ParamID id, const char* name, StringResID displayName, std::vector<int> radios) {
    ParamDef def = Row(id, name, TYPE_INT, displayName).Default(0).Range(0.0f, float(radios.size() - 1));
    def.Ui(0, TYPE_RADIO, radios);
    return def;
}

ParamDef Edit(ParamID id, const char* name, StringResID displayName, int control) {
    ParamDef def = Row(id, name, TYPE_STRING, displayName);
    def.Ui(0, TYPE_EDITBOX, {control});
    return def;
}

// Takes row ids 0 to 2, so callers that append rows start at 3.
std::vector<ParamDef> BoxSizes() {
    return {Size(0, "Width", 389, {1097, 1098}, 0.1f), Size(1, "Length", 354, {1250, 1100}, 0.1f),
            Size(2, "Height", 390, {1026, 1099}, 0.1f)};
}

// The batch count comes last, so rows 0 to 4 have the same ids in the static and the instanced
// block.
std::vector<ParamDef> GroupRows(bool instanced) {
    std::vector<ParamDef> rows = BoxSizes();
    rows.push_back(Check(3, "CastShadows", 611, 1, 1225));
    // Without a Ui() call the row names no control ids, so HelperRollup generates nothing for it;
    // the value is stored in the block but not shown.
    rows.push_back(Row(4, "RenderingDistance", TYPE_FLOAT, 612).Default(100000.0f));
    if (instanced) {
        rows.push_back(Row(5, "BatchCount", TYPE_INT, 613).Default(1).Range(1.0f, 100.0f));
        rows.back().Ui(0, TYPE_SPINNER, EDITTYPE_INT, {1027, 1101}, 1.0f);
    }
    return rows;
}

// The rollup keeps the pointer to the procedure, which must therefore live as long as the block
// that receives the rollup. Title 182 is the string "Parameters" from the table below.
ParamRollup Rollup(int templateId, ParamMap2UserDlgProc* proc) {
    ParamRollup rollup;
    rollup.templateId = templateId;
    rollup.title = 182;
    rollup.dlgProc = proc;
    return rollup;
}

// The rollup procedures.

class CubeMapDlgProc : public QuorvelHelperDlgProc {
public:
    CubeMapDlgProc() : QuorvelHelperDlgProc(true) {}
    INT_PTR DlgProc(TimeValue, IParamMap2*, HWND dialog, UINT message, WPARAM wParam, LPARAM) override {
        // 1198 is the "Render Now" button. The cast yields null both when nothing is edited and
        // when the edited object is of another class, and the click is then ignored.
        if (message == WM_COMMAND && LOWORD(wParam) == 1198)
            if (auto* helper = dynamic_cast<QuorvelCubeMapHelper*>(EditedObject())) helper->RenderNow(dialog);
        return 0;
    }
};

class CustomDummyDlgProc : public QuorvelHelperDlgProc {
public:
    CustomDummyDlgProc() : QuorvelHelperDlgProc(false) {}
    INT_PTR DlgProc(TimeValue, IParamMap2*, HWND, UINT message, WPARAM wParam, LPARAM) override {
        auto* dummy = dynamic_cast<QuorvelCustomDummy*>(EditedObject());
        if (message != WM_COMMAND || !dummy) return 0;
        bool changed = false;
        if (LOWORD(wParam) == 1195) {
            FilePrompt::Request request;
            request.message = "Choose File";
            request.wildcard = "Quorvel Custom Helper Icon (*.chi)|*.chi";
            request.style = wxFD_OPEN;
            const FilePrompt::Answer answer = FilePrompt::Show(request);
            // Cancelling the prompt or choosing an unreadable file leaves changed false, so the
            // old icon stays and no redraw follows.
            changed = answer.result == wxID_OK && dummy->LoadIcon(answer.path.ToStdString(wxConvUTF8));
        } else if (LOWORD(wParam) == 1196) {
            changed = dummy->UseDefaultIcon();
        }
        // The icon is a plain member and not a block parameter, and neither LoadIcon nor
        // UseDefaultIcon notifies anyone, so the viewports have to be redrawn from here.
        if (changed) GetCOREInterface()->ForceCompleteRedraw();
        return 0;
    }
};

class ZoneDlgProc : public QuorvelHelperDlgProc {
public:
    ZoneDlgProc() : QuorvelHelperDlgProc(true) {}
    INT_PTR DlgProc(TimeValue, IParamMap2*, HWND dialog, UINT message, WPARAM wParam, LPARAM) override {
        const int id = LOWORD(wParam);
        // These are the three ZoneType radio buttons. Handling the dialog's start as well gives
        // the note a proper text before the first click.
        if (message == WM_INITDIALOG || (message == WM_COMMAND && (id == 1206 || id == 1007 || id == 1008))) {
            // The note follows the buttons' state in the dialog. With neither octree nor terrain
            // checked, the text is emptied.
            const char* note = IsDlgButtonChecked(dialog, 1007)
                                   ? "To associate an octree with this zone, attach the octree as a child node."
                               : IsDlgButtonChecked(dialog, 1008)
                                   ? "To associate a terrain with this zone, attach the terrain as a child node."
                                   : "";
            // The zone's template creates label 1207 with the text "Note", which is replaced here.
            SetDlgItemText(dialog, 1207, note);
        }
        return 0;
    }
};

// There is one procedure object per class, shared by its helpers: the class's block holds its
// address and Proc() returns the same object, so both must keep naming the same one.
CubeMapDlgProc cubeMapProc;
CustomDummyDlgProc customDummyProc;
QuorvelHelperDlgProc instancedGeometryProc(true);
QuorvelHelperDlgProc staticGeometryProc(true);
QuorvelHelperDlgProc quadPortalProc(false);
ZoneDlgProc zoneProc;

// The callbacks are shared too: the cube map and the dummy use the centred one, the geometry
// groups and the zone the plain corner one, the quad portal the anchored one.
CenteredCreateMouseCallback centeredCallback;
CornerCreateMouseCallback cornerCallback(false);
CornerCreateMouseCallback anchoredCornerCallback(true);

// Descriptors with their blocks, in the order the library builds them.
HelperClassDesc<QuorvelCubeMapHelper> cubeMapDesc("Cube Map", "QuorvelCubeMapHelper", Class_ID(0x3ab08ee1, 0x4c3eb331));
// Row ids are stored with the scene and used to read the values, so a new row should take a new id
// and existing rows should keep theirs.
ParamBlockDesc2 cubeMapBlock(
    0, "Parameters", 0, &cubeMapDesc, BlockFlags, 1, 0, Rollup(538, &cubeMapProc),
    {Size(0, "IconSize", 582, {1189, 1190}, 0.01f), Check(1, "RenderOnExport", 586, 1, 1199),
     [] {
         // No shared builder makes an integer spinner, so the row is built in place by a lambda
         // that is called at once.
         ParamDef def = Row(2, "CubeFaceSize", TYPE_INT, 589).Default(512).Range(1.0f, 4096.0f);
         def.Ui(0, TYPE_SPINNER, EDITTYPE_INT, {1191, 1194}, 1.0f);
         return def;
     }(),
     Choice(3, "FileType", 587, {1171, 1172}), Edit(4, "BaseFileName", 585, 1197)});

// The Class_ID pair identifies the class in saved scenes; it must differ between classes and stay
// as it is.
HelperClassDesc<QuorvelCustomDummy> customDummyDesc("Dummy", "QuorvelDummy", Class_ID(0x3ab08ed8, 0x4c3eb329));
// Control ids need to be unique only within one rollup: 1191 is the text box here, but the edit
// box of CubeFaceSize in the cube map's rollup.
ParamBlockDesc2 customDummyBlock(0, "Parameters", 0, &customDummyDesc, BlockFlags, 1, 0, Rollup(848, &customDummyProc),
                                 {Size(0, "IconSize", 582, {1189, 1190}, 0.01f), Check(1, "AlwaysFaceView", 583, 0, 1022),
                                  Edit(2, "Text", 584, 1191)});

HelperClassDesc<QuorvelInstancedGeometry> instancedGeometryDesc("Inst. Geo.", "QuorvelInstancedGeometry",
                                                                Class_ID(0x4be08ee2, 0x5c3be332));
ParamBlockDesc2 instancedGeometryBlock(0, "Parameters", 0, &instancedGeometryDesc, BlockFlags, 1, 0,
                                       Rollup(547, &instancedGeometryProc), GroupRows(true));

HelperClassDesc<QuorvelQuadPortal> quadPortalDesc("Quad Portal", "QuorvelQuadPortal", Class_ID(0x3b103123, 0x4bc1b333));
ParamBlockDesc2 quadPortalBlock(0, "Parameters", 0, &quadPortalDesc, BlockFlags, 1, 0, Rollup(541, &quadPortalProc),
                                {Size(0, "Width", 389, {1097, 1098}, 0.1f), Size(1, "Length", 354, {1250, 1100}, 0.1f),
                                 Size(2, "NormalLength", 595, {1251, 1101}, 0.1f), [] {
                                     // A node reference has neither default nor range. Its pick
                                     // button starts with the caption "None", which HelperRollup
                                     // gives it.
                                     ParamDef def = Row(3, "TargetPortal", TYPE_INODE, 594);
                                     def.Ui(0, TYPE_PICKNODEBUTTON, {1205});
                                     return def;
                                 }()});

HelperClassDesc<QuorvelStaticGeometry> staticGeometryDesc("Static. Geo.", "QuorvelStaticGeometry",
                                                          Class_ID(0x1b123ee3, 0x6aabe311));
ParamBlockDesc2 staticGeometryBlock(0, "Parameters", 0, &staticGeometryDesc, BlockFlags, 1, 0,
                                    Rollup(548, &staticGeometryProc), GroupRows(false));

HelperClassDesc<QuorvelZone> zoneDesc("Zone", "QuorvelZone", Class_ID(0x3b103ee2, 0x7bd1b431));
ParamBlockDesc2 zoneBlock(0, "Parameters", 0, &zoneDesc, BlockFlags, 1, 0, Rollup(539, &zoneProc), [] {
    std::vector<ParamDef> rows = BoxSizes();
    rows.push_back(Choice(3, "ZoneType", 598, {1206, 1007, 1008}));
    // The third button, 1006, is captioned "Sphere" and gives the value 2 that
    // QuorvelZone::Spherical() compares with, so reordering these ids would change which zones are
    // drawn round.
    rows.push_back(Choice(4, "AutoPortalType", 593, {1204, 1005, 1006}));
    return rows;
}());

// The rollups' templates: the block's controls as the parameter map binds them, then the labels,
// buttons and notes of the class's rollup.
DialogItemTemplate Control(int id, const char* className, const char* text, DWORD style = WS_CHILD | WS_VISIBLE) {
    DialogItemTemplate item;
    item.id = id;
    item.className = className;
    item.text = text;
    // Every control gets the same size, and its position is left to HelperRollup, which knows the
    // order of the items.
    item.width = 100;
    item.height = 10;
    item.style = style;
    return item;
}

// The texts of the block's check boxes and radio buttons, by control id.
using ButtonTexts = std::map<int, const char*>;

// An id without a caption yields an empty string rather than null, so the template text can be
// used without a test.
const char* TextOf(const ButtonTexts& texts, int id) {
    const auto found = texts.find(id);
    return found == texts.end() ? "" : found->second;
}

// Deriving the controls from the block keeps their ids equal to those the parameter map binds. For
// cubeMapBlock the five rows give 2 + 1 + 2 + 2 + 1 = 8 controls, and the five extras follow them.
DialogTemplate HelperRollup(const ParamBlockDesc2& block, int width, int height, const ButtonTexts& texts,
                            const std::vector<DialogItemTemplate>& extras) {
    DialogTemplate dialog;
    // The template must carry the id the block's rollup asks for, or the rollup would not find it.
    // The block needs at least one rollup for front() to be valid.
    dialog.id = block.rollups.front().templateId;
    dialog.width = width;
    dialog.height = height;
    for (const ParamDef& def : block.paramdefs)
        for (std::size_t k = 0; k < def.ui_ids.size(); ++k) {
            const int id = def.ui_ids[k];
            switch (def.ui_control) {
            // For the ids {1189, 1190}, 1189 becomes the edit box and 1190 its spinner.
            case TYPE_SPINNER: dialog.items.push_back(Control(id, k == 0 ? "CustEdit" : "SpinnerControl", "")); break;
            case TYPE_SINGLECHEKBOX: dialog.items.push_back(Control(id, "BUTTON", TextOf(texts, id), WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX)); break;
            case TYPE_RADIO: dialog.items.push_back(Control(id, "BUTTON", TextOf(texts, id), WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON)); break;
            case TYPE_EDITBOX: dialog.items.push_back(Control(def.ui_ids[k], "CustEdit", "")); break;
            case TYPE_PICKNODEBUTTON: dialog.items.push_back(Control(def.ui_ids[k], "CustButton", "None")); break;
            default: break;
            }
        }
    dialog.items.insert(dialog.items.end(), extras.begin(), extras.end());
    // Items are stacked in one column, 12 units apart, which leaves 2 units between controls 10
    // high; the third item lands at y = 28.
    int y = 4;
    for (DialogItemTemplate& item : dialog.items) {
        item.x = 4;
        item.y = y;
        y += 12;
    }
    return dialog;
}

DialogItemTemplate Label(int id, const char* text) { return Control(id, "STATIC", text); }
// A group box has no id of its own.
DialogItemTemplate Group(const char* text) { return Control(-1, "BUTTON", text, WS_CHILD | WS_VISIBLE | BS_GROUPBOX); }

const char* const GroupNote = "To associate entities with this instance, attach the entities as child nodes.";

bool RegisterHelperResources() {
    // HelperResourcesInstance() must not be called here: this function runs while that one
    // initializes its local static, and entering the initialization again is undefined behaviour.
    const HINSTANCE instance = HelperClassesInstance();
    // The rows and rollups above name their texts by these ids, so a new display name needs an
    // entry here.
    MaxSdk::RegisterStringTable(
        instance, {{182, "Parameters"}, {349, "Data Entry Error"}, {588, "Base file name required."},
                   {389, "Width"}, {354, "Length"}, {390, "Height"}, {582, "Icon Size"}, {583, "Always Face View"},
                   {584, "Text"}, {585, "Base File Name"}, {586, "Render on Export"}, {587, "File Type"},
                   {589, "Cube Face Size"}, {811, "X Scale"}, {812, "Y Scale"}, {813, "Z Scale"}, {816, "Flip Normals"}, {593, "Auto Portal Type"}, {594, "Target Portal"},
                   {595, "Normal Length"}, {598, "Zone Type"}, {611, "Cast Shadows"}, {612, "Rendering Distance"},
                   {613, "Batch Count"}});
    // The templates are computed from the blocks, so the blocks must have been constructed before
    // this runs. The rollup of MeshScaleModifier is registered along with the helpers', and its
    // descriptor must have a block 0, as the result is dereferenced.
    const std::vector<DialogTemplate> templates = {
        HelperRollup(cubeMapBlock, 108, 120, {{1199, "Render on Export"}, {1171, "Separate Files"}, {1172, "DDS File"}},
                     {Label(1200, "Icon Size"), Control(1198, "CustButton", "Render Now"), Label(1201, "Cube Face Size"),
                      Label(1193, "File Type"), Label(1192, "Base File Name")}),
        HelperRollup(customDummyBlock, 108, 85, {{1022, "Always Face View"}},
                     {Label(1200, "Icon Size"), Control(1195, "CustButton", "Use Custom Icon"),
                      Control(1196, "CustButton", "Use Default Icon"), Label(1192, "Text")}),
        HelperRollup(instancedGeometryBlock, 108, 112, {{1225, "Cast Shadows"}},
                     {Label(1200, "Width"), Label(1202, "Length"), Label(1203, "Height"), Label(1204, "Batches"),
                      Group("Note"), Label(1207, GroupNote)}),
        HelperRollup(staticGeometryBlock, 108, 102, {{1225, "Cast Shadows"}},
                     {Label(1200, "Width"), Label(1202, "Length"), Label(1203, "Height"), Group("Note"),
                      Label(1207, GroupNote)}),
        HelperRollup(zoneBlock, 108, 131,
                     {{1206, "Default"}, {1007, "Octree"}, {1008, "Terrain"}, {1204, "None"}, {1005, "Box"}, {1006, "Sphere"}},
                     {Label(1200, "Width"), Label(1202, "Length"), Label(1201, "Height"), Group("Type"),
                      Group("Auto Portal"), Group("Note"), Label(1207, "Note")}),
        HelperRollup(quadPortalBlock, 108, 108, {},
                     {Label(1200, "Width"), Label(1202, "Length"), Label(1207, "Normal Length"),
                      Label(1203, "Target Portal"), Group("Note"),
                      Label(1206, "To associate this portal with a zone, attach it to the zone as a child node.")}),
        HelperRollup(*MeshScaleModifier::ClassDescriptor().GetParamBlockDesc(0), 108, 61, {{1278, "Flip Normals"}},
                     {Label(1275, "X Scale %"), Label(1276, "Y Scale %"), Label(1277, "Z Scale %")})};
    // The first failure ends the loop: templates registered before it stay registered, and later
    // ones are not tried.
    for (const DialogTemplate& dialog : templates) {
        std::string error;
        if (!MaxSdk::RegisterDialogTemplate(instance, dialog, &error)) {
            LogMessage(LOG_PROBLEM, "The helper rollup %d is not registered: %s", dialog.id, error.c_str());
            return false;
        }
    }
    return true;
}

// Asking a descriptor for its instance triggers the registration, so strings and templates are in
// place before the caller can use the handle to look them up.
template <class T>
HINSTANCE HelperClassDesc<T>::HInstance() {
    return HelperResourcesInstance();
}

// The class-wide icons, filled on first use.
const std::vector<Point3>& UnitBox() {
    // Twelve edges give 24 points between -0.5 and 0.5, so a scale of 3 makes a box 3 wide. The
    // list is shared by reference between classes.
    static const std::vector<Point3> box = [] {
        std::vector<Point3> points;
        HelperObjectUtilities::BuildBoxMesh(points, 1, 1, 1);
        return points;
    }();
    return box;
}

Matrix3 Uniform(float size) { return ScaleMatrix(Point3(size, size, size)); }

// Shared by all cube map helpers and null until SetCubeMapRenderer is called, so RenderNow tests
// it before use.
QuorvelCubeMapHelper::CubeMapRenderer cubeMapRenderer = nullptr;

// GetValue narrows a validity interval that is not needed here, so it is dropped. The value starts
// at zero, which is returned if the block sets nothing.
float FloatAt(IParamBlock2* block, ParamID id, TimeValue t) {
    Interval valid = FOREVER;
    float value = 0.0f;
    block->GetValue(id, t, value, valid);
    return value;
}

}  // namespace

// The handle is just a unique key: the address of a static byte that belongs to nothing else. It
// names no loaded module, so Win32 calls that read resources from a real module cannot use it.
HINSTANCE HelperClassesInstance() {
    static char module;
    return reinterpret_cast<HINSTANCE>(&module);
}

// The local static makes the registration run once, even with several threads. A failure is logged
// but not retried, and the handle is returned all the same.
HINSTANCE HelperResourcesInstance() {
    // Registered before anything looks the rollups up.
    static const bool registered = RegisterHelperResources();
    (void)registered;
    return HelperClassesInstance();
}

// Cube map helper.

QuorvelCubeMapHelper::QuorvelCubeMapHelper() { Construct(); }
ClassDesc2& QuorvelCubeMapHelper::ClassDescriptor() { return cubeMapDesc; }
const std::vector<Point3>& QuorvelCubeMapHelper::Icon() const { return UnitBox(); }
Matrix3 QuorvelCubeMapHelper::DisplayScale(TimeValue t) { return Uniform(FloatAt(Block(), IconSize, t)); }
QuorvelHelperDlgProc& QuorvelCubeMapHelper::Proc() const { return cubeMapProc; }
CreateMouseCallBack& QuorvelCubeMapHelper::CreateCallback() { return centeredCallback; }
void QuorvelCubeMapHelper::SetCubeMapRenderer(CubeMapRenderer renderer) { cubeMapRenderer = renderer; }

void QuorvelCubeMapHelper::RenderNow(HWND) {
    // The block's values are read at time 0 in this method, which is enough because none of the
    // rows animates.
    const TCHAR* base = Block()->GetStr(BaseFileName, 0);
    if (!base || !*base) {
        MessagePrompt::Show(nullptr, "Base file name required.", "Data Entry Error", wxOK | wxICON_INFORMATION);
        return;
    }
    FilePrompt::Request request;
    request.chooseDirectory = true;
    request.message = "Choose Directory";
    const FilePrompt::Answer answer = FilePrompt::Show(request);
    if (answer.result != wxID_OK) return;
    const wxString path = JoinPath(answer.path, wxString::FromUTF8(base));
    const wxString directory = GetDirectory(path);
    // The directory is taken from the joined path because the base name may contain one itself:
    // "sky/day" needs "sky" inside the chosen directory. wxPATH_MKDIR_FULL creates missing parents
    // too.
    if (!directory.empty() && !wxFileName::DirExists(directory)) wxFileName::Mkdir(directory, 0777, wxPATH_MKDIR_FULL);
    const int faceSize = Block()->GetInt(CubeFaceSize, 0);
    // Index 0 is the "Separate Files" button and index 1 "DDS File", in the order of the FileType
    // row.
    const bool separate = Block()->GetInt(FileType, 0) == 0;
    if (!cubeMapRenderer) {
        LogMessage(LOG_PROBLEM, "The cube map '%s' is not rendered: no renderer renders cube maps here.",
                   path.utf8_str().data());
        return;
    }
    // The node comes from the shared rollup procedure, since this method is given only a window
    // handle.
    cubeMapRenderer(Proc().LastNode(), path.ToStdString(wxConvUTF8), faceSize, separate);
}

// Custom dummy.

QuorvelCustomDummy::QuorvelCustomDummy() { Construct(); }
ClassDesc2& QuorvelCustomDummy::ClassDescriptor() { return customDummyDesc; }
// An empty customIcon_ is the sole sign that the default box is in use; no separate flag has to be
// kept in step.
const std::vector<Point3>& QuorvelCustomDummy::Icon() const { return customIcon_.empty() ? UnitBox() : customIcon_; }
Matrix3 QuorvelCustomDummy::DisplayScale(TimeValue t) { return Uniform(FloatAt(Block(), IconSize, t)); }
QuorvelHelperDlgProc& QuorvelCustomDummy::Proc() const { return customDummyProc; }
CreateMouseCallBack& QuorvelCustomDummy::CreateCallback() { return centeredCallback; }
// The row does not animate, so time 0 here and t in PicksFacingViewer read the same value.
bool QuorvelCustomDummy::FacesViewer(TimeValue) { return Block()->GetInt(AlwaysFaceView, 0) != 0; }
bool QuorvelCustomDummy::PicksFacingViewer(TimeValue t) { return Block()->GetInt(AlwaysFaceView, t) != 0; }
const char* QuorvelCustomDummy::Label() { return Block()->GetStr(Text, 0); }
// The icon lives outside the parameter block, so a clone would show the default box without this
// copy. The cast is unchecked: the caller must pass a QuorvelCustomDummy.
void QuorvelCustomDummy::CopyMembersTo(QuorvelHelperObject& clone) const {
    static_cast<QuorvelCustomDummy&>(clone).customIcon_ = customIcon_;
}

// The file is read into a local list because HelperIcon::Load empties its output first; a failed
// load thus leaves the current icon untouched.
bool QuorvelCustomDummy::LoadIcon(const std::string& path) {
    std::vector<Point3> points;
    if (!HelperIcon::Load(path, points)) return false;
    customIcon_ = points;
    return true;
}

// Returns whether there was an icon to drop, so the rollup does not redraw when the box is already
// showing.
bool QuorvelCustomDummy::UseDefaultIcon() {
    const bool had = !customIcon_.empty();
    customIcon_.clear();
    return had;
}

// The chunk holds an int count followed by three floats per point: 24 points take 4 + 24 * 12 =
// 292 bytes. With the default icon no chunk is written, and Load then leaves customIcon_ as it is.
IOResult QuorvelCustomDummy::Save(ISave* isave) {
    if (!customIcon_.empty()) {
        isave->BeginChunk(CustomIconChunk);
        const int count = int(customIcon_.size());
        ULONG written = 0;
        isave->Write(&count, sizeof(count), &written);
        for (const Point3& p : customIcon_) {
            // Copying the coordinates out keeps the saved layout at 12 bytes per point, whatever
            // the layout of Point3.
            const float xyz[3] = {p.x, p.y, p.z};
            isave->Write(xyz, sizeof(xyz), &written);
        }
        isave->EndChunk();
    }
    return QuorvelHelperObject::Save(isave);
}

IOResult QuorvelCustomDummy::Load(ILoad* iload) {
    // Chunks with other ids are opened and closed unread. The loop ends as soon as OpenChunk
    // returns something other than IO_OK.
    while (iload->OpenChunk() == IO_OK) {
        if (iload->CurChunkID() == CustomIconChunk) {
            // A count that is negative, odd or more than the chunk holds drops the icon: the box shows.
            int count = 0;
            ULONG read = 0;
            const ULONG length = iload->CurChunkLength();
            const bool counted = iload->Read(&count, sizeof(count), &read) == IO_OK;
            // The test comes before the resize, so a damaged count cannot demand a huge
            // allocation. A chunk of 292 bytes allows (292 - 4) / 12 = 24 points, and a count of
            // 26 is refused. Negative counts must be ruled out before the cast to ULONG.
            if (!counted || count < 0 || count % 2 != 0 || ULONG(count) > (length - sizeof(count)) / 12) {
                LogMessage(LOG_PROBLEM, "A dummy's custom icon is dropped: its saved point count %d does not fit its chunk.",
                           count);
                // Only the icon is given up: the chunk is still closed below and loading goes on.
                customIcon_.clear();
            } else {
                customIcon_.resize(std::size_t(count));
                for (Point3& p : customIcon_) {
                    float xyz[3] = {0, 0, 0};
                    iload->Read(xyz, sizeof(xyz), &read);
                    p = Point3(xyz[0], xyz[1], xyz[2]);
                }
            }
        }
        const IOResult closed = iload->CloseChunk();
        if (closed != IO_OK) return closed;
    }
    return QuorvelHelperObject::Load(iload);
}

// Static and instanced geometry.

QuorvelGeometryGroup::QuorvelGeometryGroup() = default;
const std::vector<Point3>& QuorvelGeometryGroup::Icon() const { return UnitBox(); }
// The unit box is stretched separately along each axis: sizes 2, 3 and 4 give a box from -1 to 1
// in x, -1.5 to 1.5 in y and -2 to 2 in z.
Matrix3 QuorvelGeometryGroup::DisplayScale(TimeValue t) {
    return ScaleMatrix(Point3(FloatAt(Block(), Width, t), FloatAt(Block(), Length, t), FloatAt(Block(), Height, t)));
}
CreateMouseCallBack& QuorvelGeometryGroup::CreateCallback() { return cornerCallback; }
ClassDesc2& QuorvelStaticGeometry::ClassDescriptor() { return staticGeometryDesc; }
QuorvelHelperDlgProc& QuorvelStaticGeometry::Proc() const { return staticGeometryProc; }
ClassDesc2& QuorvelInstancedGeometry::ClassDescriptor() { return instancedGeometryDesc; }
QuorvelHelperDlgProc& QuorvelInstancedGeometry::Proc() const { return instancedGeometryProc; }

// Zone.

QuorvelZone::QuorvelZone() { Construct(); }
ClassDesc2& QuorvelZone::ClassDescriptor() { return zoneDesc; }
QuorvelHelperDlgProc& QuorvelZone::Proc() const { return zoneProc; }
CreateMouseCallBack& QuorvelZone::CreateCallback() { return cornerCallback; }
// Icon and GetDisplayScale both ask this method, so the shape and its scale cannot disagree.
bool QuorvelZone::Spherical() const { return Block()->GetInt(AutoPortalType, 0) == 2; }

const std::vector<Point3>& QuorvelZone::Icon() const {
    static const std::vector<Point3> sphere = [] {
        std::vector<Point3> points;
        HelperObjectUtilities::BuildSphereMesh(points);
        return points;
    }();
    return Spherical() ? sphere : UnitBox();
}

Matrix3 QuorvelZone::GetDisplayScale(TimeValue t) {
    const Point3 size(FloatAt(Block(), Width, t), FloatAt(Block(), Length, t), FloatAt(Block(), Height, t));
    // The radius is half the box's diagonal, so the sphere encloses the box: a size of (2, 4, 4)
    // halves to (1, 2, 2), whose length is 3. The :: is needed because Length inside the class is
    // the parameter id.
    if (Spherical()) return Uniform(::Length(size * 0.5f));
    return ScaleMatrix(size);
}

// Quad portal.

QuorvelQuadPortal::QuorvelQuadPortal() { Construct(); }
ClassDesc2& QuorvelQuadPortal::ClassDescriptor() { return quadPortalDesc; }
QuorvelHelperDlgProc& QuorvelQuadPortal::Proc() const { return quadPortalProc; }
CreateMouseCallBack& QuorvelQuadPortal::CreateCallback() { return anchoredCornerCallback; }

const std::vector<Point3>& QuorvelQuadPortal::Icon() const {
    static const std::vector<Point3> rectangle = [] {
        std::vector<Point3> points;
        HelperObjectUtilities::BuildRectangleMesh(points, 1, 1, 1);
        return points;
    }();
    return rectangle;
}

// The rectangle lies at z = 0, so the third factor stretches nothing but the line that shows the
// normal.
Matrix3 QuorvelQuadPortal::DisplayScale(TimeValue t) {
    return ScaleMatrix(
        Point3(FloatAt(Block(), Width, t), FloatAt(Block(), Length, t), FloatAt(Block(), NormalLength, t)));
}

}  // namespace Quorvel
