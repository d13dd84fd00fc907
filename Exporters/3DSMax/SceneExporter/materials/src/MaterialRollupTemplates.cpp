/*
 * Builds the dialog templates and the string table of the material rollups in code and registers
 * both under one module handle. Registration stores the strings first, then walks the class
 * descriptors, their parameter blocks and the rollups, and builds one template per new template
 * id. A template grows in order: the controls its parameters declare, the word combos of its
 * procedure, the other controls that procedure drives, and last the words, which fill the text of
 * a control already placed or add groups and labels. The work runs once, and its error text, empty
 * on success, is kept for later callers.
 */
#include <algorithm>
#include <map>
#include <set>

#include "MaxSdk/CommonControls.h"
#include "MaxSdk/DialogTemplates.h"
#include "MaxSdk/StringTable.h"
#include "materials/MaterialClassTables.h"
#include "materials/MaterialLocalNames.h"
#include "materials/MaterialRollups.h"

// The rollups' dialog templates and strings. The templates are built from what the blocks declare
// (each tagged parameter's controls, of the classes its control kind needs) plus the controls the
// procedures drive themselves, so a control id lives once, in the parameter table or the procedure.
namespace Quorvel {

namespace {

const DWORD Visible = WS_CHILD | WS_VISIBLE;

// Position is left to PlaceInColumn. The fixed height of 10 fits the column's row step of 12, so
// rows don't overlap.
DialogItemTemplate Item(int id, const char* className, DWORD style = Visible) {
    DialogItemTemplate item;
    item.id = id;
    item.className = className;
    item.width = 60;
    item.height = 10;
    item.style = style;
    return item;
}

// The controls of one tagged parameter, as the parameter map binds them.
std::vector<DialogItemTemplate> ControlsOf(const ParamDef& def) {
    // One parameter can own several ids. The result keeps the order of ui_ids, since for spinners
    // and node lists the place in that list decides the window class.
    std::vector<DialogItemTemplate> items;
    const std::vector<int>& ids = def.ui_ids;
    for (std::size_t k = 0; k < ids.size(); ++k) {
        switch (def.ui_control) {
        case TYPE_SPINNER:
            // Spinner ids come in pairs, edit field first: of four ids, positions 0 and 2 become
            // CustEdit, 1 and 3 SpinnerControl. A swapped pair would give both ids the wrong
            // class.
            items.push_back(Item(ids[k], k % 2 == 0 ? "CustEdit" : "SpinnerControl"));
            break;
        case TYPE_SINGLECHEKBOX:
            items.push_back(Item(ids[k], "BUTTON", Visible | BS_AUTOCHECKBOX));
            break;
        case TYPE_RADIO:
            items.push_back(Item(ids[k], "BUTTON", Visible | BS_AUTORADIOBUTTON));
            break;
        case TYPE_COLORSWATCH:
            items.push_back(Item(ids[k], "ColorSwatch"));
            break;
        case TYPE_EDITBOX:
            items.push_back(Item(ids[k], "CustEdit"));
            break;
        case TYPE_NODELISTBOX:
            // Position 0 is the list itself and later positions are its buttons. An id of 0 makes
            // no item but still takes its position, so the classes of the ids after it don't
            // shift.
            if (ids[k] != 0) items.push_back(Item(ids[k], k == 0 ? "LISTBOX" : "CustButton"));
            break;
        default:
            // Kinds without a case of their own become custom buttons, so a kind that needs
            // another window class has to get a case above.
            items.push_back(Item(ids[k], "CustButton"));
            break;
        }
    }
    return items;
}

// What the procedures drive beyond their word combos, by template.
std::vector<DialogItemTemplate> ProcedureControls(int templateId) {
    auto buttons = [](std::initializer_list<int> ids, const char* className) {
        std::vector<DialogItemTemplate> items;
        for (int id : ids) items.push_back(Item(id, className));
        return items;
    };
    std::vector<DialogItemTemplate> items;
    auto add = [&items](const std::vector<DialogItemTemplate>& more) { items.insert(items.end(), more.begin(), more.end()); };
    // Ids count only within one template: 1040 is a button in 388 and a combo in 126. An id listed
    // here must not also come from a parameter or word combo of the same template, because
    // registration refuses the repeat.
    switch (templateId) {
    case 131:  // texture unit "Parameters": filter labels, waveform list and its buttons
        add(buttons({1239, 1246, 1248, 1249}, "STATIC"));
        add(buttons({1100}, "SysListView32"));
        add(buttons({1102, 1105, 1106}, "CustButton"));
        break;
    case 388:  // texture unit "Texture": face labels, view buttons, frame list and its buttons, reload
        add(buttons({1203, 1205, 1206, 1207, 1208, 1209}, "STATIC"));
        add(buttons({1030, 1102, 1105, 1106, 1107, 1108, 1109, 1040, 1041, 1042, 1103}, "CustButton"));
        add(buttons({1093}, "LISTBOX"));
        break;
    case 128:  // render texture "Parameters": camera removal, render object pick, preview
        add(buttons({1161, 1045, 1189}, "CustButton"));
        add(buttons({1057}, "CustImage"));
        break;
    case 124:  // material "Parameters": the user data button
        add(buttons({1076}, "CustButton"));
        break;
    case 536:  // material "Utilities": master name, copy, master and sync buttons, view/render material
        add(buttons({1160}, "STATIC"));
        add(buttons({1110, 1111, 1112, 1113, 1023}, "CustButton"));
        break;
    case 126:  // a pass program slot: program combo and reload
        // Made with Item directly, because the buttons helper gives its items the default style
        // and this combo needs the dropdown list style, which allows picking but no typing.
        items.push_back(Item(1040, "COMBOBOX", Visible | CBS_DROPDOWNLIST));
        items.push_back(Item(1115, "CustButton"));
        break;
    default:
        break;
    }
    return items;
}

// The plain column: one item under the other, the dialog as high as its items.
void PlaceInColumn(DialogTemplate& dialog, DialogItemTemplate item) {
    item.x = 4;
    // The row is the item count before the push, so the third item sees 2 and lands at 4 + 12 * 2
    // = 28.
    item.y = 4 + 12 * static_cast<int>(dialog.items.size());
    dialog.items.push_back(item);
    // Counted after the push: three items give 8 + 12 * 3 = 44, which leaves 6 units under the
    // last item, as that one ends at 38.
    dialog.height = 8 + 12 * static_cast<int>(dialog.items.size());
}

// What a template shows in words: a group box, a label without id, or the text of a control the block
// or the procedure declares. Positions are the plain column; what a person reads is here.
struct TemplateWords {
    enum Kind { Group, Label, Control } kind;
    // The control to look up; Group and Label carry -1, as their items are created and not
    // searched for.
    int id;
    // A bare pointer, so the text has to outlive the list; the tables below use string literals.
    const char* text;
};

// The number labels "1" to "16" of the sixteen child slot rows (techniques' passes, passes' units).
void AddSlotRowNumbers(std::vector<TemplateWords>& words) {
    static const char* const rows[] = {"1", "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                       "9", "10", "11", "12", "13", "14", "15", "16"};
    for (const char* row : rows) words.push_back({TemplateWords::Label, -1, row});
}

// Each Control id below must come from a tagged parameter, a word combo or ProcedureControls for
// the same template, or AddWords stops the registration. Groups and labels are appended in the
// order written, after the controls, so their order here sets their rows in the column.
std::vector<TemplateWords> WordsOf(int templateId) {
    using W = TemplateWords;
    switch (templateId) {
    case 124:
        return {{W::Group, -1, "Material Parameters"}, {W::Control, 1001, "Receives Shadows"},
                {W::Control, 1002, "Transparency Casts Shadows"}, {W::Control, 1003, "Techniques are LODs"},
                {W::Group, -1, "User Data"}, {W::Control, 1076, "Edit User Data..."},
                {W::Group, -1, "Techniques"}, {W::Label, -1, "LOD Distance"}, {W::Label, -1, "Techniques"},
                {W::Label, -1, "Enable"}};
    case 125: {
        std::vector<TemplateWords> words{
            {W::Group, -1, "Color"}, {W::Label, -1, "Alpha"}, {W::Label, -1, "Vertex Color"},
            {W::Label, -1, "Ambient"}, {W::Label, -1, "Diffuse"}, {W::Label, -1, "Specular"},
            {W::Label, -1, "Emissive"}, {W::Label, -1, "Shininess"}, {W::Control, 1023, "Color Write"},
            {W::Group, -1, "Fog"}, {W::Control, 1181, "Override"}, {W::Label, -1, "Mode"}, {W::Label, -1, "Color"},
            {W::Label, -1, "Start"}, {W::Label, -1, "End"}, {W::Label, -1, "Density"},
            {W::Group, -1, "Rendering"}, {W::Control, 1220, "Allow Mode Override"}, {W::Label, -1, "Mode"},
            {W::Label, -1, "Shading"}, {W::Label, -1, "Hardware Cull"}, {W::Label, -1, "Software Cull"},
            {W::Control, 1218, "Normalize Normals"}, {W::Control, 1219, "Transparent Sorting"},
            {W::Group, -1, "Point Sprites"}, {W::Control, 1025, "Point Sprites"}, {W::Label, -1, "Point Size"},
            {W::Control, 1026, "Attenuate"}, {W::Label, -1, "Min Size"}, {W::Label, -1, "Max Size"},
            {W::Label, -1, "Const   Linear   Quad"}, {W::Group, -1, "Blending"}, {W::Label, -1, "Source Factor"},
            {W::Label, -1, "Destination Factor"}, {W::Group, -1, "Depth/Alpha"}, {W::Control, 1138, "Depth Check"},
            {W::Control, 1139, "Depth Write"}, {W::Control, 1215, "Alpha to Coverage"}, {W::Label, -1, "Depth Bias"},
            {W::Label, -1, "Slope Bias"}, {W::Label, -1, "Iteration Depth Bias"}, {W::Label, -1, "Depth Function"},
            {W::Label, -1, "Alpha Rejection"}, {W::Group, -1, "Lighting/Iteration"}, {W::Control, 1142, "Lighting"},
            {W::Control, 1216, "Scissor"}, {W::Control, 1217, "Use Clip Planes"}, {W::Label, -1, "Illum. Stage"},
            {W::Label, -1, "Start Light"}, {W::Label, -1, "Max Lights"}, {W::Label, -1, "Iterate"},
            {W::Label, -1, "# Iterations"}, {W::Label, -1, "Lights"}, {W::Label, -1, "# Lights"},
            {W::Label, -1, "Supported Light Type"}, {W::Group, -1, "Texture Units"},
            {W::Label, -1, "3DS Max Render To Texture  Destination"}, {W::Label, -1, "Texture Units"},
            {W::Label, -1, "Enable"}};
        AddSlotRowNumbers(words);
        return words;
    }
    case 126:
        // The combo 1040 has no entry, and that is allowed: a control without words is simply left
        // as it was made, while words without a control are an error.
        return {{W::Control, 1002, "Enable"}, {W::Control, 1115, "Reload"}};
    case 128:
        return {{W::Group, -1, ""}, {W::Label, -1, "Dimensions"}, {W::Label, -1, "X"}, {W::Label, -1, "Pixel Format"},
                {W::Label, -1, "Type"}, {W::Label, -1, "Scheme"}, {W::Label, -1, "Camera"},
                {W::Control, 1161, "Remove"}, {W::Label, -1, "Background Color"},
                {W::Control, 1004, "Use Scene Setting"}, {W::Control, 1005, "Custom"},
                {W::Control, 1096, "Clear Every Frame"}, {W::Control, 1100, "Auto Update"},
                {W::Group, -1, "Rendering Object"}, {W::Label, -1, "Object Name"}, {W::Control, 1045, "Pick"},
                {W::Control, 1101, "Hide During Render"}, {W::Group, -1, "Hidden Objects"},
                {W::Control, 1056, "Add"}, {W::Control, 1091, "Remove"}, {W::Group, -1, "Exclusive Objects"},
                {W::Control, 1042, "Add"}, {W::Control, 1090, "Remove"}, {W::Group, -1, "Preview"},
                {W::Control, 1189, "Update"}};
    case 130: {
        std::vector<TemplateWords> words{{W::Group, -1, "Technique Parameters"}, {W::Label, -1, "Scheme"},
                                         {W::Group, -1, "Passes"},
                                         {W::Label, -1, "3DS Max Render To Texture  Destination"},
                                         {W::Label, -1, "Passes"}, {W::Label, -1, "Enable"}};
        AddSlotRowNumbers(words);
        return words;
    }
    case 131:
        // 1239, 1246, 1248 and 1249 are static labels too, but they are Control words because
        // ProcedureControls has already placed them with ids; Label entries would add second items
        // without those ids.
        return {{W::Group, -1, "Bindings"}, {W::Label, -1, "Unit"}, {W::Label, -1, "Texture Coord Set"},
                {W::Group, -1, "Color Blend"}, {W::Group, -1, "Alpha Blend"}, {W::Label, -1, "Function"},
                {W::Label, -1, "Source 1"}, {W::Label, -1, "Source 2"}, {W::Label, -1, "Alpha"},
                {W::Label, -1, "Manual"}, {W::Group, -1, "Layer Blend Fallback"}, {W::Label, -1, "Source"},
                {W::Label, -1, "Dest"}, {W::Group, -1, "Texture Coordinate Generation"},
                {W::Label, -1, "Env. Mapping"}, {W::Control, 1023, "Lock UVW"}, {W::Label, -1, "Addr. Mode U"},
                {W::Label, -1, "Addr. Mode V"}, {W::Label, -1, "Addr. Mode W"}, {W::Label, -1, "Border Color"},
                {W::Label, -1, "Border Alpha"}, {W::Group, -1, "Filtering"}, {W::Control, 1022, "Advanced"},
                {W::Control, 1239, "Mode"}, {W::Control, 1246, "Min"}, {W::Control, 1248, "Mag"},
                {W::Control, 1249, "Mip"}, {W::Label, -1, "Max Aniso."}, {W::Label, -1, "Mip Bias"},
                {W::Group, -1, "Transform"}, {W::Group, -1, "Transform Animation"},
                {W::Group, -1, "Waveform Transform Animations"}, {W::Control, 1102, "Add"},
                {W::Control, 1105, "Edit"}, {W::Control, 1106, "Remove"}};
    case 388:
        return {{W::Control, 1103, "Reload Active Bitmaps"}, {W::Label, -1, "Alias"},
                {W::Group, -1, "Single Texture"}, {W::Control, 1012, "Bitmap"}, {W::Control, 1030, "View"},
                {W::Label, -1, "Format"}, {W::Control, 1022, "Alpha "}, {W::Control, 1014, "Render to Texture"},
                {W::Control, 1035, "None"}, {W::Control, 1006, "Shadow"}, {W::Group, -1, "Cubic Texture Files"},
                {W::Label, -1, "Type"}, {W::Control, 1015, "Base Name"}, {W::Control, 1016, "Separate Files"},
                {W::Control, 1203, "Front"}, {W::Control, 1205, "Back"}, {W::Control, 1206, "Left"},
                {W::Control, 1207, "Right"}, {W::Control, 1208, "Up"}, {W::Control, 1209, "Down"},
                {W::Control, 1102, "View"}, {W::Control, 1105, "View"}, {W::Control, 1106, "View"},
                {W::Control, 1107, "View"}, {W::Control, 1108, "View"}, {W::Control, 1109, "View"},
                {W::Group, -1, "Animated Texture"}, {W::Label, -1, "Sequence Length (in seconds)"},
                {W::Control, 1004, "Base Name"}, {W::Label, -1, "# frames"}, {W::Control, 1005, "Individual Files"},
                {W::Control, 1040, "Add"}, {W::Control, 1042, "Replace"}, {W::Control, 1041, "Remove"},
                {W::Group, -1, "Custom"}, {W::Control, 1008, "External"}, {W::Label, -1, "Source"},
                {W::Label, -1, "Parameters"}, {W::Label, -1, "Press Ctrl + Enter to add a new line"}};
    case 527:
        return {{W::Label, -1, "Press Ctrl + Enter to add a new line"}, {W::Control, 1157, "Export Notes"}};
    case 536:
        return {{W::Control, 1110, "Copy Settings from Source Material"}, {W::Group, -1, "Master Material"},
                {W::Control, 1111, "Put to Mtl Editor"}, {W::Control, 1112, "Copy Settings"},
                {W::Control, 1113, "Sync Slaves"}, {W::Group, -1, "Export Control"},
                {W::Control, 1024, "Export Material"}, {W::Control, 1074, "Export to Separate File"},
                {W::Group, -1, "Max Viewport/Render Material"}};
    default:
        return {};
    }
}

// Gives the template its words: controls get their texts, groups and labels are added as their own
// items. A control word whose control is missing is refused, as a tag missing from a template is.
bool AddWords(DialogTemplate& dialog, std::string& error) {
    // The loop stops at the first missing control and leaves the dialog half filled, so the dialog
    // is complete only when the result is true.
    for (const TemplateWords& words : WordsOf(dialog.id)) {
        if (words.kind != TemplateWords::Control) {
            // A group box is a BUTTON window with BS_GROUPBOX, a label a plain STATIC. Both get id
            // -1, which the search below can't hit, as the Control words carry positive ids.
            DialogItemTemplate item = Item(-1, words.kind == TemplateWords::Group ? "BUTTON" : "STATIC",
                                           words.kind == TemplateWords::Group ? Visible | BS_GROUPBOX : Visible);
            item.text = words.text;
            PlaceInColumn(dialog, item);
            continue;
        }
        auto found = std::find_if(dialog.items.begin(), dialog.items.end(),
                                  [&words](const DialogItemTemplate& item) { return item.id == words.id; });
        if (found == dialog.items.end()) {
            error = "template " + std::to_string(dialog.id) + " has no control " + std::to_string(words.id) +
                    " for \"" + words.text + "\"";
            return false;
        }
        found->text = words.text;
    }
    return true;
}

DialogTemplate RollupTemplate(const ParamBlockDesc2& block, const ParamRollup& rollup) {
    DialogTemplate dialog;
    dialog.id = rollup.templateId;
    dialog.width = 217;
    // A repeated id is refused when the template is registered, naming it.
    auto place = [&dialog](const DialogItemTemplate& item) { PlaceInColumn(dialog, item); };
    // A parameter takes part when it is tagged with this rollup's map and has a control kind; the
    // others in the block are passed over.
    for (const ParamDef& def : block.paramdefs)
        if (def.ui_map == rollup.mapId && def.ui_control != 0)
            for (const DialogItemTemplate& item : ControlsOf(def)) place(item);
    // A rollup with no procedure, or with one of another class, adds no combos, as the cast then
    // gives null.
    if (auto* proc = dynamic_cast<QuorvelRollupProc*>(rollup.dlgProc))
        for (const WordCombo& combo : proc->Combos()) place(Item(combo.comboId, "COMBOBOX", Visible | CBS_DROPDOWNLIST));
    for (const DialogItemTemplate& item : ProcedureControls(rollup.templateId)) place(item);
    return dialog;
}

// The strings the rollups and their procedures show, by resource id.
std::map<UINT, std::string> RollupStrings() {
    // Texts with fixed ids. The loops below assign by id, so a rollup title with one of these ids
    // replaces the text without a warning, and a local name, coming last, replaces either.
    std::map<UINT, std::string> strings{{158, "Parameter Change"}, {160, "None"},
                                        {162, "Viewport/render Material"}, {245, "Select A Bitmap File"},
                                        {543, "This material is a master"}, {442, "XForm"}, {443, "Wave"}, {444, "Amp."}, {445, "Base"},
                                        {446, "Freq."}, {447, "Phase"}, {474, "Auto Parameter"}};
    for (ClassDesc2* desc : MaterialClassDescriptors())
        for (const MaterialRollup& rollup : MaterialRollupsOf(desc->ClassID())) strings[rollup.title] = rollup.titleText;
    for (MaterialClassKind kind : AllMaterialClassKinds)
        for (const MaterialLocalName& name : MaterialLocalNamesOf(kind)) strings[name.stringId] = name.text;
    return strings;
}

// Returns an empty text on success, otherwise the first error. After an error the strings and the
// earlier templates stay registered and the remaining templates are left out.
std::string Register() {
    HINSTANCE instance = MaterialClassesInstance();
    MaxSdk::RegisterStringTable(instance, RollupStrings());
    // Spans all classes and blocks, so a template is built once, from the first rollup that names
    // its id. Later rollups with that id add nothing and have to get by with the controls of the
    // first one's parameter map.
    std::set<int> registered;
    for (ClassDesc2* desc : MaterialClassDescriptors())
        for (int b = 0; b < desc->NumParamBlockDescs(); ++b) {
            const ParamBlockDesc2& block = *desc->GetParamBlockDesc(b);
            for (const ParamRollup& rollup : block.rollups) {
                // The pass's five program rollups share one template.
                if (!registered.insert(rollup.templateId).second) continue;
                DialogTemplate dialog = RollupTemplate(block, rollup);
                std::string error;
                // The words go in first, because registration is handed the finished template.
                // Both calls report through the same error text.
                if (!AddWords(dialog, error) || !MaxSdk::RegisterDialogTemplate(instance, dialog, &error)) return error;
            }
        }
    return std::string();
}

}  // namespace

// The address of a static byte serves as the handle: it is unique in the process and the same on
// each call, which ties strings and templates together. It names no loaded module, so Windows
// calls that expect a real one can't use it.
HINSTANCE MaterialClassesInstance() {
    static char module;
    return reinterpret_cast<HINSTANCE>(&module);
}

std::string RegisterMaterialRollupResources() {
    // The first call does the work, and the language makes other threads wait for it. Later calls
    // return the same text, so a failed registration isn't tried again.
    static const std::string error = Register();
    return error;
}

}  // namespace Quorvel
