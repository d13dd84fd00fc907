/*
 * Makes the plug-in's functions callable from the host's script language. The declarations tell
 * the host each function's name, parameters and return type, and the dispatcher turns a call by id
 * into a call of the matching method. The methods return settings objects, create animation
 * settings, switch logging and messages, or set the material shown in the views. Ids, declarations
 * and dispatcher cases have to be changed together.
 */
#include "plugin/QuorvelGlobalFunctions.h"

#include "MaxSdk/Interface.h"
#include "MaxSdk/Mtl.h"
#include "foundation/StringConstants.h"
#include "materials/QuorvelMaterial.h"
#include "materials/QuorvelMaterialMessage.h"
#include "plugin/QuorvelGlobalUtilities.h"
#include "plugin/QuorvelSystem.h"
#include "settings/QuorvelSceneSettingsAccessor.h"
#include "settings/SettingsObjects.h"

namespace Quorvel {

namespace {

// The values are the ids the host passes back, counted from 0. FunctionCount has to stay last: it
// is 9 here, so ids 0 to 8 are accepted and 9 is refused.
enum FunctionIds {
    GetSceneSettingsId, GetObjectSettingsByNodeId, GetObjectSettingsByNameId, CreateNodeAnimationId,
    CreateMeshAnimationId, EnableDetailedLoggingId, EnableQuorvelMaterialMessagesId, GetVersionId,
    ActivateViewRenderMaterialId, FunctionCount
};

// The return type declared here must match the type that the dispatcher stores in the result.
// Empty braces at the end mean that the function takes no parameters.
std::vector<FPFunctionDef> FunctionDeclarations() {
    return {
        {GetSceneSettingsId, "GetSceneSettings", 0, TYPE_REFTARG, {}},
        {GetObjectSettingsByNodeId, "GetObjectSettingsByNode", 0, TYPE_REFTARG, {{"node", 0, TYPE_INODE}}},
        {GetObjectSettingsByNameId, "GetObjectSettingsByName", 0, TYPE_REFTARG, {{"name", 0, TYPE_STRING}}},
        {CreateNodeAnimationId, "CreateNodeAnimation", 0, TYPE_REFTARG, {}},
        {CreateMeshAnimationId, "CreateMeshAnimation", 0, TYPE_REFTARG, {}},
        {EnableDetailedLoggingId, "EnableDetailedLogging", 0, TYPE_VOID, {{"enable", 0, TYPE_BOOL}}},
        {EnableQuorvelMaterialMessagesId, "EnableQuorvelMaterialMessages", 0, TYPE_VOID, {{"enable", 0, TYPE_BOOL}}},
        {GetVersionId, "GetVersion", 0, TYPE_STRING, {}},
        {ActivateViewRenderMaterialId, "ActivateViewRenderMaterial", 0, TYPE_VOID, {{"material", 0, TYPE_MTL}}},
    };
}

// The parameter at the index, or an empty value when the caller gave fewer.
FPValue Parameter(const FPParams* parameters, std::size_t index) {
    return parameters && index < parameters->params.size() ? parameters->params[index] : FPValue();
}

}  // namespace

QuorvelGlobalFunctions::QuorvelGlobalFunctions()
    : FPStaticInterface(Interface_ID(0x3d4850e1, 0x0e9b648c), "Functions", 0, &QuorvelGlobalUtilities::ClassDescriptor(),
                        FP_CORE, FunctionDeclarations()) {}

FPStatus QuorvelGlobalFunctions::_dispatch_fn(FunctionID id, TimeValue, FPValue& result, FPParams* parameters) {
    if (id < 0 || id >= FunctionCount) return FPS_NO_SUCH_FUNCTION;
    // No function takes more than one parameter, so the first is read once here and each case uses
    // the field that fits its declared type.
    const FPValue first = Parameter(parameters, 0);
    result = FPValue();
    // Most functions return an object, so that type is set in advance and those cases fill in only
    // the pointer. The void and string cases must replace it.
    result.type = TYPE_REFTARG;
    switch (id) {
        case GetSceneSettingsId: result.r = GetSceneSettings(); break;
        case GetObjectSettingsByNodeId: result.r = GetObjectSettingsByNode(first.n); break;
        case GetObjectSettingsByNameId: result.r = GetObjectSettingsByName(first.s.c_str()); break;
        case CreateNodeAnimationId: result.r = CreateNodeAnimation(); break;
        case CreateMeshAnimationId: result.r = CreateMeshAnimation(); break;
        case EnableDetailedLoggingId: EnableDetailedLogging(first.i != 0); result.type = TYPE_VOID; break;
        case EnableQuorvelMaterialMessagesId: EnableQuorvelMaterialMessages(first.i != 0); result.type = TYPE_VOID; break;
        case GetVersionId: result.type = TYPE_STRING; result.s = GetVersion(); break;
        case ActivateViewRenderMaterialId: ActivateViewRenderMaterial(first.mtl); result.type = TYPE_VOID; break;
    }
    return FPS_OK;
}

// The accessor is a temporary and only the object's pointer leaves the function.
ReferenceTarget* QuorvelGlobalFunctions::GetSceneSettings() { return QuorvelSceneSettingsAccessor(true).GetObject(); }

// The null check comes before the accessor, so a call without a node does not open the scene
// settings.
ReferenceTarget* QuorvelGlobalFunctions::GetObjectSettingsByNode(INode* node) {
    if (!node) return nullptr;
    QuorvelSceneSettingsAccessor scene(true);
    // Stays locked while the return expression is evaluated, so looking up the node's settings, or
    // adding them, happens under the lock.
    wxCriticalSectionLocker locker(QuorvelSceneSettingsAccessor::ObjectSettingsLock());
    return scene.GetObject() ? scene.GetObject()->GetObjectSettings(node, true) : nullptr;
}

ReferenceTarget* QuorvelGlobalFunctions::GetObjectSettingsByName(const TCHAR* name) {
    // The scene settings are opened only for a node that exists, so a wrong name creates nothing.
    INode* node = name ? GetCOREInterface()->GetINodeByName(name) : nullptr;
    return node ? GetObjectSettingsByNode(node) : nullptr;
}

ReferenceTarget* QuorvelGlobalFunctions::CreateNodeAnimation() {
    return CreateSettingsObject<QuorvelNodeAnimationSettingsObject>();
}

ReferenceTarget* QuorvelGlobalFunctions::CreateMeshAnimation() {
    return CreateSettingsObject<QuorvelMeshAnimationSettingsObject>();
}

void QuorvelGlobalFunctions::EnableDetailedLogging(bool enable) { QuorvelSystem::OpenDebugLog(enable, true); }

void QuorvelGlobalFunctions::EnableQuorvelMaterialMessages(bool enable) { SetMaterialMessagesEnabled(enable); }

const TCHAR* QuorvelGlobalFunctions::GetVersion() {
    // Converted once and kept for the life of the process, so the returned pointer stays valid. A
    // pointer into a local string would dangle as soon as the function returned.
    static const std::string version = ProductTexts::ExporterVersion.utf8_string();
    return version.c_str();
}

// Without a material, the one in the material editor's active slot is used. No active slot, a slot
// holding a map, or a material that is not the plug-in's own ends the call without any change.
void QuorvelGlobalFunctions::ActivateViewRenderMaterial(Mtl* material) {
    if (!material) {
        Interface7* host = GetCOREInterface7();
        const int slot = host->GetActiveMtlSlot();
        material = slot >= 0 ? dynamic_cast<Mtl*>(host->GetMtlSlot(slot)) : nullptr;
    }
    QuorvelMaterial* pluginMaterial = material ? AsQuorvelMaterial(material) : nullptr;
    if (!pluginMaterial) return;
    Mtl* view = pluginMaterial->GetViewRenderMaterial();
    // The material's active map and the host's activated texture are set to the same view
    // material, so the two agree.
    pluginMaterial->SetActiveTexmap(view);
    GetCOREInterface()->ActivateTexture(view, pluginMaterial, 0);
}

}  // namespace Quorvel
