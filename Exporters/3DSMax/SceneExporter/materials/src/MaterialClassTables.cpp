/*
 * Builds, while the module loads, the data by which the host knows the five plug-in material
 * classes: a descriptor for each class and a parameter block bound to it. The ...Params functions
 * make the rows with Value and Table, and Ui ties a row to dialog controls. InDeclarationOrder and
 * Named finish the rows, and Rollups turns the entries of MaterialRollupsOf into the block's
 * dialogs. The objects in the unnamed namespace are constructed from top to bottom, so descriptors
 * have to stay above the blocks that use them. A row's map number and its rollup's map id must
 * agree, since that number is what puts a control in the right dialog.
 */
#include "materials/MaterialClassTables.h"

#include <algorithm>
#include <cmath>

#include "MaxSdk/CustomControls.h"
#include "MaxSdk/IParamBlock2.h"
#include "MaxSdk/MtlRenderCompatibility.h"
#include "MaxSdk/ParamMap2.h"
#include "materials/MaterialLocalNames.h"
#include "materials/MaterialRollups.h"
#include "materials/QuorvelMaterial.h"
#include "materials/QuorvelPass.h"
#include "materials/QuorvelRenderTexture.h"
#include "materials/QuorvelTechnique.h"
#include "materials/QuorvelTextureUnit.h"

// The class descriptors and parameter tables of the five material classes. The tables are a format
// stored in users' scenes: ids, types and table sizes never change. Rows are in declaration order.
namespace Quorvel {

namespace {

// One template serves the five classes, which differ by the created type T, two names, the super
// class and the class id. The material class adds a second interface in a derived descriptor.
template <class T>
class QuorvelClassDesc : public ClassDesc2 {
public:
    // Keeps the name pointers as given and copies no text, so callers must pass strings that
    // outlive the descriptor. The descriptors below pass literals.
    QuorvelClassDesc(const char* className, const char* internalName, SClass_ID superClass, Class_ID id)
        : className_(className), internalName_(internalName), superClass_(superClass), id_(id) {}
    int IsPublic() override { return 1; }
    // The object is converted to ReferenceTarget* before it becomes a void*. A void* carries no
    // type, so the pointer must already address the base part that the receiver casts back to. T's
    // constructor takes a bool, hence the comparison with FALSE.
    void* Create(BOOL loading) override { return static_cast<ReferenceTarget*>(new T(loading != FALSE)); }
    const TCHAR* ClassName() override { return className_; }
    SClass_ID SuperClassID() override { return superClass_; }
    Class_ID ClassID() override { return id_; }
    const TCHAR* Category() override { return "Quorvel"; }
    const TCHAR* InternalName() override { return internalName_; }
    // The rollups' templates and strings are registered before anything looks them up.
    HINSTANCE HInstance() override {
        // Runs at each query of the instance, not just the first, so the registration has to
        // tolerate being repeated.
        RegisterMaterialRollupResources();
        return MaterialClassesInstance();
    }

private:
    // Borrowed pointers, never freed here.
    const char* className_;
    const char* internalName_;
    SClass_ID superClass_;
    Class_ID id_;
};

// The material's descriptor also tells the host which renderers the material works with: all of them.
class QuorvelMaterialClassDesc : public QuorvelClassDesc<QuorvelMaterial>, public IMtlRender_Compatibility_MtlBase {
public:
    // The descriptor base is listed first and therefore constructed first, so the compatibility
    // base receives a reference to a finished ClassDesc2. Swapping the two bases in the class head
    // would hand it one that is not yet constructed.
    QuorvelMaterialClassDesc()
        : QuorvelClassDesc<QuorvelMaterial>("Quorvel Material", "QuorvelMaterial", MATERIAL_CLASS_ID,
                                            QuorvelMaterialClassID),
          IMtlRender_Compatibility_MtlBase(static_cast<ClassDesc2&>(*this)) {}
    bool IsCompatibleWithRenderer(ClassDesc&) override { return true; }
    // Offers no icon of its own and leaves the four output arguments unwritten.
    bool GetCustomMtlBrowserIcon(HIMAGELIST&, int&, int&, int&) override { return false; }
};

// One accessor object for each class. The rows store these addresses, so the objects must live as
// long as the tables. The texture unit has a derived accessor because it must also react when
// elements of its tabs are added or removed.
QuorvelClassPBAccessor QuorvelMaterialPBAccessor;
QuorvelClassPBAccessor QuorvelTechniquePBAccessor;
QuorvelClassPBAccessor QuorvelPassPBAccessor;
QuorvelTextureUnitPBAccessor TextureUnitAccessor;
QuorvelClassPBAccessor QuorvelRenderTexturePBAccessor;

using C = MaterialControl;

// A row for a single value. The last 0 is the string id of the local name, which Named fills in
// later. With a null accessor the row gets none, so changes to that parameter do not pass through
// the class's accessor.
ParamDef Value(ParamID id, const char* name, ParamType2 type, PBAccessor* accessor) {
    ParamDef def(id, name, type, 0, 0);
    if (accessor) def.Accessor(accessor);
    return def;
}

// A row for a table. Size 0 stands for a table that grows and shrinks: Frames passes 0 and gets
// P_VARIABLE_SIZE, while Passes passes 16 and stays at 16 elements.
ParamDef Table(ParamID id, const char* name, ParamType2 type, int size, PBAccessor* accessor) {
    ParamDef def(id, name, type, size, size == 0 ? P_VARIABLE_SIZE : 0, 0);
    if (accessor) def.Accessor(accessor);
    return def;
}

// A spinner's step as most rows of the tables give it for its kind: 1 for whole numbers, 0.01 for
// floats, 0.1 for world units. Rows with another step name theirs.
constexpr float KindsStep = 0.0f;

// A step of 0 is the mark for "use the kind's step", so a real step of 0 cannot be asked for. The
// exact float comparison works because the default argument is that same constant. Shininess
// passes 0.1 and keeps it, while AmbientAlpha passes nothing and gets 0.01.
float StepOf(C kind, float step) {
    if (step != KindsStep) return step;
    return kind == C::IntSpinner ? 1.0f : kind == C::FloatSpinner ? 0.01f : 0.1f;
}

// A float spinner shows as many decimals as its step has, and at least one so a float never reads
// as a whole number: 0.1 and 1 show one, 0.01 two, 0.001 three.
int DecimalsOf(float step) {
    // Multiplies by ten until the value is whole. For 0.01 the first value, 0.1, is not whole, so
    // decimals becomes 2; the next is about 1 and the loop ends. The tolerance is needed because a
    // float 0.01 is not exact and would never give precisely 1. The bound of 6 ends the loop for
    // steps with no short decimal form.
    int decimals = 1;
    for (double scaled = step * 10.0; decimals < 6 && std::fabs(scaled - std::round(scaled)) > 1e-4 * scaled;
         scaled *= 10.0)
        ++decimals;
    return decimals;
}

// The parameter map's control kind and spinner edit type with its step (and a float's decimals). Word
// combos and lists are the rollup procedures' own: their ids are kept on the parameter, but the
// parameter map leaves them alone.
ParamDef& Ui(ParamDef& def, int map, C kind, std::vector<int> ids, float step = KindsStep) {
    // Changes the row passed in and returns that same row. A caller must therefore apply it to the
    // stored row, as with p.back(), or before copying the row into the table.
    switch (kind) {
    case C::CheckBox: return def.Ui(map, TYPE_SINGLECHEKBOX, ids);
    // A spinner takes two control ids for each value, the edit box first and then the arrows, as
    // in {1192, 1193}.
    case C::IntSpinner: return def.Ui(map, TYPE_SPINNER, EDITTYPE_INT, ids, StepOf(kind, step));
    case C::FloatSpinner: {
        // Computed once so that the step and the decimals shown come from the same number. A step
        // of 0.001 gives three decimals; were fewer shown, a click on the arrows could seem to
        // change nothing.
        const float floatStep = StepOf(kind, step);
        return def.Ui(map, TYPE_SPINNER, EDITTYPE_FLOAT, ids, floatStep).Precision(DecimalsOf(floatStep));
    }
    // The universe edit type shows the value in the host's world units, so no precision is set
    // here.
    case C::WorldSpinner: return def.Ui(map, TYPE_SPINNER, EDITTYPE_UNIVERSE, ids, StepOf(kind, step));
    case C::ColorSwatch: return def.Ui(map, TYPE_COLORSWATCH, ids);
    case C::Edit: return def.Ui(map, TYPE_EDITBOX, ids);
    case C::TexmapButton: return def.Ui(map, TYPE_TEXMAPBUTTON, ids);
    case C::BitmapButton: return def.Ui(map, TYPE_BITMAPBUTTON, ids);
    case C::NodePick: return def.Ui(map, TYPE_PICKNODEBUTTON, ids);
    case C::RadioButtons: return def.Ui(map, TYPE_RADIO, ids);
    case C::NodeList: return def.Ui(map, TYPE_NODELISTBOX, ids);
    // These kinds leave the switch and are recorded below with control type 0. The switch has no
    // default, so a kind added without a case would end up the same way, with its ids stored but
    // no control handled by the parameter map.
    case C::None:
    case C::ProcCombo: break;
    }
    return def.Ui(map, 0, ids);
}

// The rows reordered to the declaration order; rows the order does not name follow in their order.
std::vector<ParamDef> InDeclarationOrder(const std::vector<ParamDef>& rows, const std::vector<int>& order) {
    // The outer loop runs over the order, so the result follows it. An id with no matching row
    // adds nothing, and an id listed twice would add its row twice.
    std::vector<ParamDef> ordered;
    for (int id : order)
        for (const ParamDef& row : rows)
            if (row.ID == id) ordered.push_back(row);
    // Appends what the order left out, so a parameter forgotten in the list moves to the end
    // instead of vanishing from the block.
    for (const ParamDef& row : rows)
        if (std::find(order.begin(), order.end(), row.ID) == order.end()) ordered.push_back(row);
    return ordered;
}

// Turns a byte level into the 0 to 1 range of Color, the same for red, green and blue: 178 gives
// about 0.698 and 255 gives 1.
Color Grey(int byte) { return Color(byte / 255.0f, byte / 255.0f, byte / 255.0f); }

// The material is registered as a material and the other four classes as texture maps. That is
// what allows techniques, passes, texture units and render textures to sit in the texture map
// slots of the tables below.
QuorvelMaterialClassDesc MaterialDesc;
QuorvelClassDesc<QuorvelPass> PassDesc("Quorvel Pass", "QuorvelPass", TEXMAP_CLASS_ID, QuorvelPassClassID);
QuorvelClassDesc<QuorvelRenderTexture> RenderTextureDesc("Quorvel Render Texture", "QuorvelRenderTexture",
                                                         TEXMAP_CLASS_ID, QuorvelRenderTextureClassID);
QuorvelClassDesc<QuorvelTechnique> TechniqueDesc("Quorvel Technique", "QuorvelTechnique", TEXMAP_CLASS_ID,
                                                 QuorvelTechniqueClassID);
QuorvelClassDesc<QuorvelTextureUnit> TextureUnitDesc("Quorvel Texture Unit", "QuorvelTextureUnit", TEXMAP_CLASS_ID,
                                                     QuorvelTextureUnitClassID);

// The map numbers passed to Ui are the map ids of this class in MaterialRollupsOf: 0 for
// Parameters, 1 for Utilities and 2 for Notes. Each Ui call works on p.back(), so it must directly
// follow the push of its own row.
std::vector<ParamDef> MaterialParams() {
    PBAccessor* a = &QuorvelMaterialPBAccessor;
    std::vector<ParamDef> p;
    // The first five rows have neither an accessor nor a control: they hold data that the rollups'
    // parameter maps do not show.
    p.push_back(Value(QuorvelMaterial::ID, "ID", TYPE_STRING, nullptr));
    p.push_back(Value(QuorvelMaterial::UserDataReference, "UserDataReference", TYPE_STRING, nullptr));
    p.push_back(Value(QuorvelMaterial::UserData, "UserData", TYPE_STRING, nullptr));
    p.push_back(Value(QuorvelMaterial::UserDataClass, "UserDataClass", TYPE_STRING, nullptr));
    p.push_back(Table(QuorvelMaterial::ExtendedValues, "ExtendedValues", TYPE_REFTARG_TAB, 0, nullptr));
    p.push_back(Value(QuorvelMaterial::ExportMaterial, "ExportMaterial", TYPE_BOOL, a).Default(1));
    Ui(p.back(), 1, C::CheckBox, {1024});
    p.push_back(Value(QuorvelMaterial::ExportToSeparateFile, "ExportToSeparateFile", TYPE_BOOL, a).Default(0));
    Ui(p.back(), 1, C::CheckBox, {1074});
    p.push_back(Value(QuorvelMaterial::ReceiveShadows, "ReceiveShadows", TYPE_BOOL, a).Default(1));
    Ui(p.back(), 0, C::CheckBox, {1001});
    p.push_back(Value(QuorvelMaterial::TransparencyCastShadows, "TransparencyCastShadows", TYPE_BOOL, a).Default(0));
    Ui(p.back(), 0, C::CheckBox, {1002});
    p.push_back(Value(QuorvelMaterial::TechniquesAreLODs, "TechniquesAreLODs", TYPE_BOOL, a).Default(0));
    Ui(p.back(), 0, C::CheckBox, {1003});
    // One button for each of the 16 elements, tied by position: element 0 is button 1006 and
    // element 1 is 1013. The numbers have gaps, so they cannot be computed from the index.
    p.push_back(Table(QuorvelMaterial::Techniques, "Techniques", TYPE_TEXMAP_TAB, 16, a));
    Ui(p.back(), 0, C::TexmapButton,
       {1006, 1013, 1017, 1021, 1027, 1031, 1035, 1039, 1043, 1047, 1051, 1055, 1060, 1064, 1068, 1072});
    p.push_back(Table(QuorvelMaterial::TechniquesEnable, "TechniquesEnable", TYPE_BOOL_TAB, 16, a).Default(1));
    Ui(p.back(), 0, C::CheckBox,
       {1007, 1014, 1018, 1022, 1028, 1032, 1036, 1040, 1044, 1048, 1052, 1057, 1061, 1065, 1069, 1073});
    // A table of spinners needs two ids for each element, so 16 distances take 32 ids. Element i
    // uses entries 2i and 2i + 1: element 2 has edit box 1015 and arrows 1016.
    p.push_back(Table(QuorvelMaterial::TechniquesDistance, "TechniquesDistance", TYPE_FLOAT_TAB, 16, a)
                    .Default(0.0f)
                    .Range(0.0f, 100000.0f));
    Ui(p.back(), 0, C::WorldSpinner,
       {1004, 1005, 1011, 1012, 1015, 1016, 1019, 1020, 1025, 1026, 1029, 1030, 1033, 1034, 1037, 1038,
        1041, 1042, 1045, 1046, 1049, 1050, 1053, 1054, 1058, 1059, 1062, 1063, 1066, 1067, 1070, 1071});
    // Exposes this reference to the host as sub-material 0.
    p.push_back(Value(QuorvelMaterial::ViewRenderMaterial, "ViewRenderMaterial", TYPE_MTL, nullptr).SubMtlNo(0));
    p.push_back(Value(QuorvelMaterial::Notes, "Notes", TYPE_STRING, nullptr));
    Ui(p.back(), 2, C::Edit, {1156});
    p.push_back(Value(QuorvelMaterial::ExportNotes, "ExportNotes", TYPE_BOOL, nullptr).Default(0));
    Ui(p.back(), 2, C::CheckBox, {1157});
    p.push_back(Value(QuorvelMaterial::MasterMaterial, "MasterMaterial", TYPE_REFTARG, nullptr));
    return p;
}

// This class has a single rollup, so its rows all go to map 0.
std::vector<ParamDef> TechniqueParams() {
    PBAccessor* a = &QuorvelTechniquePBAccessor;
    std::vector<ParamDef> p;
    p.push_back(Value(QuorvelTechnique::Scheme, "Scheme", TYPE_STRING, a));
    Ui(p.back(), 0, C::Edit, {1085});
    // The ids are deliberately not ascending, because their position gives the slot. Slot 4 has
    // button 1014 here and check box 1017 in the next table. Sorting the list would move button
    // 1014 to slot 1 and show the wrong pass there.
    p.push_back(Table(QuorvelTechnique::Passes, "Passes", TYPE_TEXMAP_TAB, 16, a));
    Ui(p.back(), 0, C::TexmapButton,
       {1012, 1016, 1020, 1024, 1014, 1018, 1022, 1027, 1029, 1031, 1033, 1035, 1037, 1039, 1041, 1043});
    p.push_back(Table(QuorvelTechnique::PassesEnable, "PassesEnable", TYPE_BOOL_TAB, 16, a).Default(1));
    Ui(p.back(), 0, C::CheckBox,
       {1015, 1019, 1023, 1025, 1017, 1021, 1026, 1028, 1030, 1032, 1034, 1036, 1038, 1040, 1042, 1044});
    // One-based, unlike the slot index: 1 to 16 covers the 16 pass slots, with 1 meaning slot 0.
    p.push_back(Value(QuorvelTechnique::RenderToTargetDestination, "RenderToTargetDestination", TYPE_INT, a)
                    .Default(1)
                    .Range(1, 16));
    Ui(p.back(), 0, C::IntSpinner, {1192, 1193});
    return p;
}

// A parameter of one of the program slots: offset 0 to 8 from the slot's first id.
ParamDef ShaderSlotParam(int slot, int offset) {
    // The three arrays are read by position. A prefix's place is its slot number, and a suffix's
    // or type's place is its offset from the slot's first id, so reordering an entry would give
    // stored ids another name or type.
    static const char* const prefixes[] = {"VertexShader", "PixelShader", "ShadowCasterVertexShader",
                                           "ShadowReceiverVertexShader", "ShadowReceiverPixelShader"};
    static const char* const suffixes[] = {"", "", "ParameterNames", "ParameterSources", "ParameterTypes",
                                           "ManualParameterMatrix3Values", "ManualParameterPoint4Values",
                                           "AutoParameterTypes", "AutoParameterPoint4Values"};
    static const ParamType2 types[] = {TYPE_BOOL, TYPE_STRING, TYPE_STRING_TAB, TYPE_INT_TAB, TYPE_INT_TAB,
                                       TYPE_MATRIX3_TAB, TYPE_POINT4_TAB, TYPE_INT_TAB, TYPE_POINT4_TAB};
    // Names live as long as the table: the descriptor keeps pointers to them.
    static std::vector<std::string> names = [] {
        // Filled once, at the first call, and never changed afterwards, since adding a string
        // later could move the others and leave the pointers from c_str() dangling. Offset 0 puts
        // "Enable" in front, and offset 1 has an empty suffix, so slot 0 begins with
        // EnableVertexShader and VertexShader.
        std::vector<std::string> all;
        for (int s = 0; s < ShaderSlotCount; ++s)
            for (int k = 0; k < 9; ++k) {
                // Each slot's names carry its own prefix, so no name hides another; data is matched by id.
                all.push_back(k == 0 ? std::string("Enable") + prefixes[s] : std::string(prefixes[s]) + suffixes[k]);
            }
        return all;
    }();
    // Nine ids in a row belong to each slot, and the name index follows the same layout: slot 1
    // with offset 2 reads names[11], PixelShaderParameterNames.
    ParamID id = ParamID(ShaderSlotFirstId(slot) + offset);
    const char* name = names[slot * 9 + offset].c_str();
    // Offsets 2 to 8 are the seven variable-size tabs that describe the program's parameters. They
    // return before any Ui call, so they have no control.
    if (offset >= 2) return Table(id, name, types[offset], 0, &QuorvelPassPBAccessor);
    ParamDef def = Value(id, name, types[offset], &QuorvelPassPBAccessor);
    // Each slot uses the same control ids, 1002 and 1040, because the program rollups share one
    // dialog template. The map, slot + 1, is what tells them apart, map 0 being the pass's main
    // rollup.
    if (offset == 0) {
        def.Default(1);
        Ui(def, slot + 1, C::CheckBox, {1002});
    } else {
        Ui(def, slot + 1, C::ProcCombo, {1040});
    }
    return def;
}

std::vector<ParamDef> PassParams() {
    PBAccessor* a = &QuorvelPassPBAccessor;
    using P = QuorvelPass;
    std::vector<ParamDef> p;
    // Takes the row by value, attaches the control to that copy and then stores it. Map 0 is fixed
    // here, so this helper suits only rows of the main rollup; the program rows further down are
    // pushed directly.
    auto add = [&](ParamDef def, C kind, std::vector<int> ids, float step = KindsStep) {
        Ui(def, 0, kind, ids, step);
        p.push_back(def);
    };
    // As in the technique's table, position ties a control to a slot, and this list and the next
    // must stay in step: slot 8 has button 1133 and check box 1194.
    add(Table(P::TextureUnits, "TextureUnits", TYPE_TEXMAP_TAB, 16, a), C::TexmapButton,
        {1102, 1103, 1104, 1105, 1126, 1128, 1158, 1160, 1133, 1195, 1197, 1199, 1201, 1203, 1205, 1207});
    add(Table(P::TextureUnitsEnable, "TextureUnitsEnable", TYPE_BOOL_TAB, 16, a).Default(1), C::CheckBox,
        {1098, 1099, 1100, 1101, 1127, 1157, 1159, 1161, 1194, 1196, 1198, 1200, 1202, 1204, 1206, 1208});
    add(Value(P::RenderToTargetDestination, "RenderToTargetDestination", TYPE_INT, a).Default(1).Range(1, 16),
        C::IntSpinner, {1192, 1193});
    add(Value(P::EnableColorWrite, "EnableColorWrite", TYPE_BOOL, a).Default(1), C::CheckBox, {1023});
    add(Value(P::Ambient, "Ambient", TYPE_RGBA, a).Default(Grey(178)), C::ColorSwatch, {1028});
    add(Value(P::Diffuse, "Diffuse", TYPE_RGBA, a).Default(Grey(178)), C::ColorSwatch, {1029});
    add(Value(P::Emissive, "Emissive", TYPE_RGBA, a).Default(Grey(0)), C::ColorSwatch, {1106});
    add(Value(P::Specular, "Specular", TYPE_RGBA, a).Default(Grey(229)), C::ColorSwatch, {1030});
    // Grey builds a Color of three components, so opacity is held in a float of its own beside
    // each colour, from 0 to 1.
    add(Value(P::AmbientAlpha, "AmbientAlpha", TYPE_FLOAT, a).Default(1.0f).Range(0, 1), C::FloatSpinner, {1046, 1047});
    add(Value(P::DiffuseAlpha, "DiffuseAlpha", TYPE_FLOAT, a).Default(1.0f).Range(0, 1), C::FloatSpinner, {1048, 1049});
    add(Value(P::EmissiveAlpha, "EmissiveAlpha", TYPE_FLOAT, a).Default(1.0f).Range(0, 1), C::FloatSpinner, {1054, 1055});
    add(Value(P::SpecularAlpha, "SpecularAlpha", TYPE_FLOAT, a).Default(1.0f).Range(0, 1), C::FloatSpinner, {1051, 1052});
    add(Value(P::AmbientUseVertexColor, "AmbientUseVertexColor", TYPE_BOOL, a).Default(0), C::CheckBox, {1032});
    add(Value(P::DiffuseUseVertexColor, "DiffuseUseVertexColor", TYPE_BOOL, a).Default(0), C::CheckBox, {1050});
    add(Value(P::EmissiveUseVertexColor, "EmissiveUseVertexColor", TYPE_BOOL, a).Default(0), C::CheckBox, {1059});
    add(Value(P::SpecularUseVertexColor, "SpecularUseVertexColor", TYPE_BOOL, a).Default(0), C::CheckBox, {1053});
    // Names its step because the usual 0.01 would be very fine for a range of 0 to 255. With 0.1
    // the spinner shows one decimal.
    add(Value(P::Shininess, "Shininess", TYPE_FLOAT, a).Default(20.0f).Range(0, 255), C::FloatSpinner, {1113, 1114}, 0.1f);
    // Word parameters are strings without a default or a range in these tables. The combo id is
    // only noted on the row, so filling the combo and storing the chosen word is up to the
    // rollup's procedure.
    add(Value(P::PolygonMode, "PolygonMode", TYPE_STRING, a), C::ProcCombo, {1031});
    add(Value(P::Shading, "Shading", TYPE_STRING, a), C::ProcCombo, {1027});
    add(Value(P::SourceBlend, "SourceBlend", TYPE_STRING, a), C::ProcCombo, {1119});
    add(Value(P::DestinationBlend, "DestinationBlend", TYPE_STRING, a), C::ProcCombo, {1042});
    add(Value(P::HardwareCull, "HardwareCull", TYPE_STRING, a), C::ProcCombo, {1122});
    add(Value(P::SoftwareCull, "SoftwareCull", TYPE_STRING, a), C::ProcCombo, {1123});
    add(Value(P::EnablePointSprites, "EnablePointSprites", TYPE_BOOL, a).Default(0), C::CheckBox, {1025});
    add(Value(P::AttenuatePointSprites, "AttenuatePointSprites", TYPE_BOOL, a).Default(0), C::CheckBox, {1026});
    add(Value(P::PointSpritesSize, "PointSpritesSize", TYPE_FLOAT, a).Default(0.0f).Range(0, 100), C::FloatSpinner, {1163, 1164}, 1.0f);
    add(Value(P::PointSpritesMinSize, "PointSpritesMinSize", TYPE_FLOAT, a).Default(0.0f).Range(0, 100), C::FloatSpinner, {1166, 1167}, 1.0f);
    add(Value(P::PointSpritesMaxSize, "PointSpritesMaxSize", TYPE_FLOAT, a).Default(0.0f).Range(0, 100), C::FloatSpinner, {1169, 1170}, 1.0f);
    add(Value(P::PointSpritesConstantAttenuation, "PointSpritesConstantAttenuation", TYPE_FLOAT, a).Default(0.0f).Range(0, 10),
        C::FloatSpinner, {1186, 1187}, 0.1f);
    add(Value(P::PointSpritesLinearAttenuation, "PointSpritesLinearAttenuation", TYPE_FLOAT, a).Default(0.0f).Range(0, 10),
        C::FloatSpinner, {1188, 1189}, 0.1f);
    add(Value(P::PointSpritesQuadraticAttenuation, "PointSpritesQuadraticAttenuation", TYPE_FLOAT, a).Default(1.0f).Range(0, 10),
        C::FloatSpinner, {1190, 1191}, 0.1f);
    add(Value(P::EnableFogOverride, "EnableFogOverride", TYPE_BOOL, a).Default(0), C::CheckBox, {1181});
    add(Value(P::FogFunction, "FogFunction", TYPE_STRING, a), C::ProcCombo, {1124});
    add(Value(P::FogColor, "FogColor", TYPE_RGBA, a).Default(Grey(178)), C::ColorSwatch, {1043});
    add(Value(P::FogStart, "FogStart", TYPE_FLOAT, a).Default(0.0f).Range(0, 100000), C::WorldSpinner, {1109, 1110});
    add(Value(P::FogEnd, "FogEnd", TYPE_FLOAT, a).Default(100.0f).Range(0, 100000), C::WorldSpinner, {1111, 1112});
    // The finer step matters for the display as well: the default 0.002 needs three decimals, and
    // with the usual step of 0.01 it would read as 0.00.
    add(Value(P::FogDensity, "FogDensity", TYPE_FLOAT, a).Default(0.002f).Range(0, 1), C::FloatSpinner, {1056, 1057}, 0.001f);
    add(Value(P::EnableDepthCheck, "EnableDepthCheck", TYPE_BOOL, a).Default(1), C::CheckBox, {1138});
    add(Value(P::EnableDepthWrite, "EnableDepthWrite", TYPE_BOOL, a).Default(1), C::CheckBox, {1139});
    add(Value(P::DepthBias, "DepthBias", TYPE_FLOAT, a).Default(0.0f).Range(0, 100), C::FloatSpinner, {1117, 1118}, 0.1f);
    add(Value(P::DepthSlopeBias, "DepthSlopeBias", TYPE_FLOAT, a).Default(0.0f).Range(0, 100), C::FloatSpinner, {1174, 1175}, 0.1f);
    add(Value(P::DepthFunction, "DepthFunction", TYPE_STRING, a), C::ProcCombo, {1120});
    add(Value(P::AlphaRejectionFunction, "AlphaRejectionFunction", TYPE_STRING, a), C::ProcCombo, {1121});
    add(Value(P::AlphaRejectionValue, "AlphaRejectionValue", TYPE_INT, a).Default(0).Range(0, 255), C::IntSpinner, {1115, 1116});
    add(Value(P::EnableLighting, "EnableLighting", TYPE_BOOL, a).Default(1), C::CheckBox, {1142});
    add(Value(P::StartLight, "StartLight", TYPE_INT, a).Default(1).Range(1, 8), C::IntSpinner, {1152, 1172});
    add(Value(P::MaxLights, "MaxLights", TYPE_INT, a).Default(8).Range(0, 8), C::IntSpinner, {1107, 1108});
    add(Value(P::IterationType, "IterationType", TYPE_STRING, a), C::ProcCombo, {1173});
    add(Value(P::IterationCount, "IterationCount", TYPE_INT, a).Default(1).Range(1, 32), C::IntSpinner, {1176, 1177});
    add(Value(P::IterationPerLightType, "IterationPerLightType", TYPE_STRING, a), C::ProcCombo, {1178});
    add(Value(P::LightCountPerIteration, "LightCountPerIteration", TYPE_INT, a).Default(1).Range(1, 8), C::IntSpinner, {1179, 1180});
    add(Value(P::SupportedLightType, "SupportedLightType", TYPE_STRING, a), C::ProcCombo, {1125});
    add(Value(P::IterationDepthBias, "IterationDepthBias", TYPE_FLOAT, a).Default(0.0f).Range(0, 100), C::FloatSpinner, {1213, 1214}, 0.1f);
    add(Value(P::EnableAlphaToCoverage, "EnableAlphaToCoverage", TYPE_BOOL, a).Default(0), C::CheckBox, {1215});
    add(Value(P::EnableLightScissor, "EnableLightScissor", TYPE_BOOL, a).Default(0), C::CheckBox, {1216});
    add(Value(P::EnableLightClipPlanes, "EnableLightClipPlanes", TYPE_BOOL, a).Default(0), C::CheckBox, {1217});
    add(Value(P::IlluminationStage, "IlluminationStage", TYPE_STRING, a), C::ProcCombo, {1221});
    add(Value(P::NormalizeNormals, "NormalizeNormals", TYPE_BOOL, a).Default(0), C::CheckBox, {1218});
    add(Value(P::EnableTransparentSorting, "EnableTransparentSorting", TYPE_BOOL, a).Default(1), C::CheckBox, {1219});
    add(Value(P::PolygonModeOverrideable, "PolygonModeOverrideable", TYPE_BOOL, a).Default(1), C::CheckBox, {1220});
    // Adds nine rows for each program slot, one slot after the other. Offset 0 comes first, so
    // each slot starts with its enable flag, followed by its program and its tabs.
    for (int slot = 0; slot < ShaderSlotCount; ++slot)
        for (int offset = 0; offset < 9; ++offset) p.push_back(ShaderSlotParam(slot, offset));
    return p;
}

// The rows are written here in the order of their ids and rearranged in the return statement. A
// new parameter therefore needs both a row and a place in that final list.
std::vector<ParamDef> TextureUnitParams() {
    PBAccessor* a = &TextureUnitAccessor;
    using T = QuorvelTextureUnit;
    std::vector<ParamDef> p;
    // Map 0 is the "Parameters" rollup, map 1 the "Texture" rollup.
    auto add = [&](ParamDef def, int map, C kind, std::vector<int> ids, float step = KindsStep) {
        // Control ids are unique within one dialog, not across both. Id 1022 is IsAlphaTexture in
        // map 1 and UseAdvancedFiltering in map 0, so a wrong map number would bind a row to an
        // unrelated control.
        Ui(def, map, kind, ids, step);
        p.push_back(def);
    };
    auto word = [&](ParamID id, const char* name, int map, int combo) {
        add(Value(id, name, TYPE_STRING, a), map, C::ProcCombo, {combo});
    };
    // Always uses map 0. FramesDuration belongs to the Texture rollup and so calls add itself.
    auto floatSpinner = [&](ParamID id, const char* name, float def, float low, float high, int edit, int spin,
                            float step = KindsStep) {
        add(Value(id, name, TYPE_FLOAT, a).Default(def).Range(low, high), 0, C::FloatSpinner, {edit, spin}, step);
    };
    word(T::ProcessingUnit, "ProcessingUnit", 0, 1292);
    // Eight buttons for the values 0 to 7, where position gives the value: 1012 stands for 0 and
    // 1006 for 2. Reordering the ids would change what a click stores.
    add(Value(T::TextureSource, "TextureSource", TYPE_INT, a).Default(0).Range(0, 7), 1, C::RadioButtons,
        {1012, 1014, 1006, 1004, 1005, 1015, 1016, 1008});
    add(Value(T::Bitmap, "Bitmap", TYPE_BITMAP, a), 1, C::BitmapButton, {1028});
    // The filter limits the slot's choice to render textures, the class that GetRenderTexture
    // looks for.
    add(Value(T::RenderTexture, "RenderTexture", TYPE_TEXMAP, a).ClassIdFilter(QuorvelRenderTextureClassID), 1,
        C::TexmapButton, {1035});
    word(T::TextureType, "TextureType", 1, 1032);
    // One-based, with 6 as the highest set. SetBitmapFromMap keeps to the same limit when it takes
    // over a channel from a host map.
    add(Value(T::TextureCoordinateSet, "TextureCoordinateSet", TYPE_INT, a).Default(1).Range(1, 6), 0, C::IntSpinner,
        {1221, 1222});
    add(Value(T::IsAlphaTexture, "IsAlphaTexture", TYPE_BOOL, a).Default(0), 1, C::CheckBox, {1022});
    word(T::PixelFormat, "PixelFormat", 1, 1187);
    word(T::ColorBlend, "ColorBlend", 0, 1036);
    word(T::ColorBlendSource1, "ColorBlendSource1", 0, 1038);
    word(T::ColorBlendSource2, "ColorBlendSource2", 0, 1056);
    floatSpinner(T::ColorBlendAlpha, "ColorBlendAlpha", 1.0f, 0, 1, 1057, 1058);
    add(Value(T::ColorBlendManualColor1, "ColorBlendManualColor1", TYPE_RGBA, a).Default(Grey(255)), 0, C::ColorSwatch, {1064});
    add(Value(T::ColorBlendManualColor2, "ColorBlendManualColor2", TYPE_RGBA, a).Default(Grey(255)), 0, C::ColorSwatch, {1065});
    word(T::AlphaBlend, "AlphaBlend", 0, 1088);
    word(T::AlphaBlendSource1, "AlphaBlendSource1", 0, 1089);
    word(T::AlphaBlendSource2, "AlphaBlendSource2", 0, 1090);
    // Unique names: scripts reach each parameter by its own name, and data is matched by id anyway.
    floatSpinner(T::AlphaBlendAlpha, "AlphaBlendAlpha", 1.0f, 0, 1, 1091, 1092);
    floatSpinner(T::AlphaBlendManualAlpha1, "AlphaBlendManualAlpha1", 1.0f, 0, 1, 1095, 1096);
    floatSpinner(T::AlphaBlendManualAlpha2, "AlphaBlendManualAlpha2", 1.0f, 0, 1, 1097, 1098);
    word(T::LayerBlendFallbackSource, "LayerBlendFallbackSource", 0, 1103);
    word(T::LayerBlendFallbackDestination, "LayerBlendFallbackDestination", 0, 1104);
    // Has no parameter map control. The id 1093 is only noted on the row, and it is a control of
    // the Texture dialog, not the colour swatch 1093 of map 0.
    add(Table(T::Frames, "Frames", TYPE_BITMAP_TAB, 0, a), 1, C::None, {1093});
    add(Value(T::FramesDuration, "FramesDuration", TYPE_FLOAT, a).Default(1.0f).Range(0, 60), 1, C::FloatSpinner, {1025, 1043}, 0.1f);
    add(Value(T::FramesFileBaseName, "FramesFileBaseName", TYPE_STRING, a), 1, C::Edit, {1244});
    add(Value(T::FrameCount, "FrameCount", TYPE_INT, a).Default(1).Range(1, 999), 1, C::IntSpinner, {1245, 1246});
    word(T::CubicTextureType, "CubicTextureType", 1, 1147);
    add(Value(T::CubicTextureFileBaseName, "CubicTextureFileBaseName", TYPE_STRING, a), 1, C::Edit, {1248});
    const char* faces[] = {"CubicTextureFrontBitmap", "CubicTextureBackBitmap", "CubicTextureLeftBitmap",
                           "CubicTextureRightBitmap", "CubicTextureUpBitmap", "CubicTextureDownBitmap"};
    // Relies on the six face ids being consecutive in the enum and on faces being in the same
    // order: k = 3 gives id 31, CubicTextureRightBitmap, with button 1288.
    for (int k = 0; k < 6; ++k)
        add(Value(ParamID(T::CubicTextureFrontBitmap + k), faces[k], TYPE_BITMAP, a), 1, C::BitmapButton, {1285 + k});
    word(T::EnvironmentMapping, "EnvironmentMapping", 0, 1039);
    add(Value(T::LockUVWAddressingModes, "LockUVWAddressingModes", TYPE_BOOL, a).Default(1), 0, C::CheckBox, {1023});
    word(T::AddressingModeU, "AddressingModeU", 0, 1037);
    word(T::AddressingModeV, "AddressingModeV", 0, 1040);
    word(T::AddressingModeW, "AddressingModeW", 0, 1041);
    add(Value(T::BorderColor, "BorderColor", TYPE_RGBA, a).Default(Grey(0)), 0, C::ColorSwatch, {1093});
    floatSpinner(T::BorderAlpha, "BorderAlpha", 1.0f, 0, 1, 1075, 1076);
    add(Value(T::UseAdvancedFiltering, "UseAdvancedFiltering", TYPE_BOOL, a).Default(0), 0, C::CheckBox, {1022});
    word(T::FilteringMode, "FilteringMode", 0, 1026);
    word(T::MinificationFilteringMode, "MinificationFilteringMode", 0, 1027);
    word(T::MagnificationFilteringMode, "MagnificationFilteringMode", 0, 1028);
    word(T::MipFilteringMode, "MipFilteringMode", 0, 1029);
    add(Value(T::MaxAnisotropy, "MaxAnisotropy", TYPE_INT, a).Default(1).Range(0, 16), 0, C::IntSpinner, {1070, 1071});
    floatSpinner(T::MipMapBias, "MipMapBias", 0.0f, -1000, 1000, 1094, 1099, 0.1f);
    floatSpinner(T::TransformScrollU, "TransformScrollU", 0.0f, -1, 1, 1044, 1045);
    floatSpinner(T::TransformScrollV, "TransformScrollV", 0.0f, -1, 1, 1046, 1050);
    // Scales start at 1, which leaves the texture unchanged, where scrolls and rotations start at
    // 0. The range also admits 0 and negative values.
    floatSpinner(T::TransformScaleU, "TransformScaleU", 1.0f, -100, 100, 1060, 1061);
    floatSpinner(T::TransformScaleV, "TransformScaleV", 1.0f, -100, 100, 1062, 1063);
    floatSpinner(T::TransformRotate, "TransformRotate", 0.0f, -180, 180, 1067, 1068, 1.0f);
    floatSpinner(T::TransformAnimationScrollU, "TransformAnimationScrollU", 0.0f, -1, 1, 1047, 1048);
    floatSpinner(T::TransformAnimationScrollV, "TransformAnimationScrollV", 0.0f, -1, 1, 1053, 1054);
    floatSpinner(T::TransformAnimationRotate, "TransformAnimationRotate", 0.0f, -45, 45, 1072, 1073);
    // The six waveform tabs name the same control, 1100, because an entry there is one animation,
    // made of element i of each tab. Nothing in these rows keeps the lengths equal: that is left
    // to the texture unit's waveform methods and to PadWaveformTabs.
    add(Table(T::WaveformTransformAnimationTypes, "WaveformTransformAnimationTypes", TYPE_STRING_TAB, 0, a), 0, C::None, {1100});
    add(Table(T::WaveformTransformAnimationWaveTypes, "WaveformTransformAnimationWaveTypes", TYPE_STRING_TAB, 0, a), 0, C::None, {1100});
    add(Table(T::WaveformTransformAnimationBase, "WaveformTransformAnimationBase", TYPE_FLOAT_TAB, 0, a), 0, C::None, {1100});
    add(Table(T::WaveformTransformAnimationFrequencies, "WaveformTransformAnimationFrequencies", TYPE_FLOAT_TAB, 0, a), 0,
        C::None, {1100});
    add(Table(T::WaveformTransformAnimationPhases, "WaveformTransformAnimationPhases", TYPE_FLOAT_TAB, 0, a), 0, C::None, {1100});
    add(Table(T::WaveformTransformAnimationAmplitudes, "WaveformTransformAnimationAmplitudes", TYPE_FLOAT_TAB, 0, a), 0,
        C::None, {1100});
    add(Value(T::ExternalSource, "ExternalSource", TYPE_STRING, a), 1, C::Edit, {1249});
    add(Value(T::ExternalParameters, "ExternalParameters", TYPE_STRING, a), 1, C::Edit, {1247});
    add(Value(T::TextureNameAlias, "TextureNameAlias", TYPE_STRING, a), 1, C::Edit, {1250});
    // Lists each of the 65 ids once. The rows of the Parameters rollup come first, from 5 to 61,
    // followed by those of the Texture rollup, from 1 to 63. TextureCoordinateSet, id 5, thus
    // becomes the first row although it was written sixth.
    return InDeclarationOrder(p, {5, 0, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 46, 47, 34, 35, 36, 37,
                                  38, 39, 40, 41, 42, 43, 44, 45, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60,
                                  61, 1, 64, 4, 2, 7, 6, 3, 23, 24, 25, 22, 26, 27, 28, 29, 30, 31, 32, 33, 62, 63});
}

// The class has one rollup, so the helper below fixes map 0.
std::vector<ParamDef> RenderTextureParams() {
    PBAccessor* a = &QuorvelRenderTexturePBAccessor;
    using R = QuorvelRenderTexture;
    std::vector<ParamDef> p;
    auto add = [&](ParamDef def, C kind, std::vector<int> ids, float step = KindsStep) {
        Ui(def, 0, kind, ids, step);
        p.push_back(def);
    };
    // Node lists: list box, add button, no replace button, delete button.
    add(Table(R::ExclusiveObjects, "ExclusiveObjects", TYPE_INODE_TAB, 0, a), C::NodeList, {1094, 1042, 0, 1090});
    add(Table(R::HiddenObjects, "HiddenObjects", TYPE_INODE_TAB, 0, a), C::NodeList, {1095, 1056, 0, 1091});
    // The arrows move by 128, from 128 up to 4096. The range alone does not demand a power of two:
    // 384 is as acceptable here as 512.
    add(Value(R::Width, "Width", TYPE_INT, a).Default(512).Range(128, 4096), C::IntSpinner, {1097, 1098}, 128.0f);
    add(Value(R::Height, "Height", TYPE_INT, a).Default(512).Range(128, 4096), C::IntSpinner, {1026, 1099}, 128.0f);
    add(Value(R::PixelFormat, "PixelFormat", TYPE_STRING, a), C::ProcCombo, {1187});
    add(Value(R::TextureType, "TextureType", TYPE_STRING, a), C::ProcCombo, {1032});
    // The super class filter lets only cameras be picked as the node.
    add(Value(R::Camera, "Camera", TYPE_INODE, a).SClassIdFilter(CAMERA_CLASS_ID), C::NodePick, {1044});
    add(Value(R::ClearEveryFrame, "ClearEveryFrame", TYPE_BOOL, a).Default(1), C::CheckBox, {1096});
    add(Value(R::AutoUpdate, "AutoUpdate", TYPE_BOOL, a).Default(1), C::CheckBox, {1100});
    // Two buttons for the values 0 and 1, in that order.
    add(Value(R::BackgroundColorSource, "BackgroundColorSource", TYPE_INT, a).Default(0).Range(0, 1), C::RadioButtons,
        {1004, 1005});
    add(Value(R::BackgroundColor, "BackgroundColor", TYPE_RGBA, a).Default(Grey(0)), C::ColorSwatch, {1033});
    add(Value(R::Scheme, "Scheme", TYPE_STRING, a), C::Edit, {1027});
    add(Value(R::RenderObject, "RenderObject", TYPE_STRING, a), C::Edit, {1028});
    add(Value(R::HideRenderObjectDuringRender, "HideRenderObjectDuringRender", TYPE_BOOL, a).Default(1), C::CheckBox,
        {1101});
    return p;
}

// A class's rollups in declaration order, each with its procedure.
std::vector<ParamRollup> Rollups(const Class_ID& id) {
    // Copies the class's entries in their listed order and asks MaterialRollupProc for the dialog
    // procedure that each entry names. The map id is carried over, as it joins the dialog to the
    // rows that Ui gave the same number. A class id without entries gives an empty list.
    std::vector<ParamRollup> rollups;
    for (const MaterialRollup& rollup : MaterialRollupsOf(id))
        rollups.push_back(ParamRollup{rollup.dialogTemplate, rollup.title, 0, 0, MaterialRollupProc(rollup.procedure),
                                      rollup.mapId});
    return rollups;
}

// The rows with their local names' string ids.
std::vector<ParamDef> Named(std::vector<ParamDef> rows, MaterialClassKind kind) {
    // Works on its own copy of the rows and matches by parameter id, so the order of either list
    // does not matter. A row without an entry keeps the 0 set by Value or Table, and an entry
    // without a row is ignored.
    for (const MaterialLocalName& name : MaterialLocalNamesOf(kind))
        for (ParamDef& row : rows)
            if (row.ID == name.parameter) row.local_name = name.stringId;
    return rows;
}

// Declared after their descriptors, which they register with.
ParamBlockDesc2 MaterialBlock(0, "Parameters", 0, &MaterialDesc, P_AUTO_CONSTRUCT | P_AUTO_UI | P_MULTIMAP | P_VERSION,
                              1, 0, Rollups(QuorvelMaterialClassID), Named(MaterialParams(), MaterialClassKind::Material));
// P_MULTIMAP is set for the classes with more than one rollup, the material, the pass and the
// texture unit, and is left out for the other two. After the flags come the version, 1, which
// P_VERSION calls for, and the reference number, 0, which P_AUTO_CONSTRUCT calls for.
ParamBlockDesc2 PassBlock(0, "Parameters", 0, &PassDesc, P_AUTO_CONSTRUCT | P_AUTO_UI | P_MULTIMAP | P_VERSION, 1, 0,
                          Rollups(QuorvelPassClassID), Named(PassParams(), MaterialClassKind::Pass));
ParamBlockDesc2 RenderTextureBlock(0, "Parameters", 0, &RenderTextureDesc, P_AUTO_CONSTRUCT | P_AUTO_UI | P_VERSION, 1,
                                   0, Rollups(QuorvelRenderTextureClassID), Named(RenderTextureParams(), MaterialClassKind::RenderTexture));
ParamBlockDesc2 TechniqueBlock(0, "Parameters", 0, &TechniqueDesc, P_AUTO_CONSTRUCT | P_AUTO_UI | P_VERSION, 1, 0,
                               Rollups(QuorvelTechniqueClassID), Named(TechniqueParams(), MaterialClassKind::Technique));
ParamBlockDesc2 TextureUnitBlock(0, "Parameters", 0, &TextureUnitDesc, P_AUTO_CONSTRUCT | P_AUTO_UI | P_MULTIMAP | P_VERSION,
                                 1, 0, Rollups(QuorvelTextureUnitClassID), Named(TextureUnitParams(), MaterialClassKind::TextureUnit));

}  // namespace

// These members are defined here because the descriptor objects are visible in this unit alone.
// Each returns the one shared object, not a copy.
ClassDesc2& QuorvelMaterial::Descriptor() { return MaterialDesc; }
ClassDesc2& QuorvelPass::Descriptor() { return PassDesc; }
ClassDesc2& QuorvelRenderTexture::Descriptor() { return RenderTextureDesc; }
ClassDesc2& QuorvelTechnique::Descriptor() { return TechniqueDesc; }
ClassDesc2& QuorvelTextureUnit::Descriptor() { return TextureUnitDesc; }

// Gives the five descriptors as pointers to the static objects above; the caller must not delete
// them.
const std::vector<ClassDesc2*>& MaterialClassDescriptors() {
    static const std::vector<ClassDesc2*> descriptors{&MaterialDesc, &PassDesc, &RenderTextureDesc, &TechniqueDesc,
                                                      &TextureUnitDesc};
    return descriptors;
}

// The lists are function-local statics because Rollups calls this while the blocks above are being
// constructed. Lists at namespace scope down here would still be unconstructed then. An entry's
// first number is its map id and the list's order is the rollups' order, so the material shows
// Utilities, map 1, before Parameters, map 0.
const std::vector<MaterialRollup>& MaterialRollupsOf(const Class_ID& id) {
    static const std::vector<MaterialRollup> material{{1, 536, 579, "Utilities", "QuorvelMaxMaterialUtilitiesDlgProc"},
                                                      {0, 124, 182, "Parameters", "QuorvelMaterialMainDlgProc"},
                                                      {2, 527, 246, "Notes", "QuorvelMaterialNotesDlgProc"}};
    static const std::vector<MaterialRollup> technique{{0, 130, 182, "Parameters", "QuorvelTechniqueDlgProc"}};
    // Maps 1 to 5 must follow the slot order of ShaderSlotParam, which uses slot + 1: slot 4,
    // ShadowReceiverPixelShader, belongs to map 5. The five share template 126 and differ in title
    // and procedure.
    static const std::vector<MaterialRollup> pass{
        {0, 125, 182, "Parameters", "QuorvelPassMainDlgProc"},
        {1, 126, 395, "Vertex Shader", "QuorvelPassVertexShaderDlgProc"},
        {2, 126, 396, "Pixel Shader", "QuorvelPassPixelShaderDlgProc"},
        {3, 126, 482, "Shadow Caster Vertex Shader", "QuorvelPassShadowCasterVertexShaderDlgProc"},
        {4, 126, 483, "Shadow Receiver Vertex Shader", "QuorvelPassShadowReceiverVertexShaderDlgProc"},
        {5, 126, 484, "Shadow Receiver Pixel Shader", "QuorvelPassShadowReceiverPixelShaderDlgProc"}};
    static const std::vector<MaterialRollup> textureUnit{{0, 131, 182, "Parameters", "QuorvelTextureUnitMainDlgProc"},
                                                         {1, 388, 434, "Texture", "QuorvelTextureUnitTextureDlgProc"}};
    static const std::vector<MaterialRollup> renderTexture{{0, 128, 182, "Parameters", "QuorvelRenderTextureDlgProc"}};
    // Returned for an unknown class id. It is static so that the returned reference stays valid
    // after the call.
    static const std::vector<MaterialRollup> none;
    if (id == QuorvelMaterialClassID) return material;
    if (id == QuorvelTechniqueClassID) return technique;
    if (id == QuorvelPassClassID) return pass;
    if (id == QuorvelTextureUnitClassID) return textureUnit;
    if (id == QuorvelRenderTextureClassID) return renderTexture;
    return none;
}

}  // namespace Quorvel
