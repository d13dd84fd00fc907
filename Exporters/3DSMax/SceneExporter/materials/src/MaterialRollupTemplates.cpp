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
    std::vector<DialogItemTemplate> items;
    const std::vector<int>& ids = def.ui_ids;
    for (std::size_t k = 0; k < ids.size(); ++k) {
        switch (def.ui_control) {
        case TYPE_SPINNER:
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
            if (ids[k] != 0) items.push_back(Item(ids[k], k == 0 ? "LISTBOX" : "CustButton"));
            break;
        default:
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
        items.push_back(Item(1040, "COMBOBOX", Visible | CBS_DROPDOWNLIST));
        items.push_back(Item(1115, "CustButton"));
        break;
    default:
        break;
    }
    return items;
}

DialogTemplate RollupTemplate(const ParamBlockDesc2& block, const ParamRollup& rollup) {
    DialogTemplate dialog;
    dialog.id = rollup.templateId;
    dialog.width = 217;
    // A repeated id is refused when the template is registered, naming it.
    auto place = [&dialog](DialogItemTemplate item) {
        item.x = 4;
        item.y = 4 + 12 * static_cast<int>(dialog.items.size());
        dialog.items.push_back(item);
    };
    for (const ParamDef& def : block.paramdefs)
        if (def.ui_map == rollup.mapId && def.ui_control != 0)
            for (const DialogItemTemplate& item : ControlsOf(def)) place(item);
    if (auto* proc = dynamic_cast<QuorvelRollupProc*>(rollup.dlgProc))
        for (const WordCombo& combo : proc->Combos()) place(Item(combo.comboId, "COMBOBOX", Visible | CBS_DROPDOWNLIST));
    for (const DialogItemTemplate& item : ProcedureControls(rollup.templateId)) place(item);
    dialog.height = 8 + 12 * static_cast<int>(dialog.items.size());
    return dialog;
}

// The strings the rollups and their procedures show, by resource id.
std::map<UINT, std::string> RollupStrings() {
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

std::string Register() {
    HINSTANCE instance = MaterialClassesInstance();
    MaxSdk::RegisterStringTable(instance, RollupStrings());
    std::set<int> registered;
    for (ClassDesc2* desc : MaterialClassDescriptors())
        for (int b = 0; b < desc->NumParamBlockDescs(); ++b) {
            const ParamBlockDesc2& block = *desc->GetParamBlockDesc(b);
            for (const ParamRollup& rollup : block.rollups) {
                // The pass's five program rollups share one template.
                if (!registered.insert(rollup.templateId).second) continue;
                std::string error;
                if (!MaxSdk::RegisterDialogTemplate(instance, RollupTemplate(block, rollup), &error)) return error;
            }
        }
    return std::string();
}

}  // namespace

HINSTANCE MaterialClassesInstance() {
    static char module;
    return reinterpret_cast<HINSTANCE>(&module);
}

std::string RegisterMaterialRollupResources() {
    static const std::string error = Register();
    return error;
}

}  // namespace Quorvel
