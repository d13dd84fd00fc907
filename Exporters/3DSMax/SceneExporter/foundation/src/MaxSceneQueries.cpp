/*
 * Answers the exporter's questions about a 3ds Max scene and its host: modifiers and skeletons,
 * Biped mixer clips, primitive sizes, display units, node sets and resource strings. The skeleton
 * queries build on each other: the modifier stack is searched for Physique or Skin, a bone is
 * taken from the modifier found, and its Biped ancestors are climbed to the root whose mixer holds
 * the clips. Most primitive queries reset their outputs first and report through a bool whether
 * the values are usable. SetResourceModule supplies the module that the string loaders read from.
 */
#include "foundation/MaxSceneQueries.h"

#include "MaxSdk/Biped.h"
#include "MaxSdk/HostClassIds.h"
#include "MaxSdk/HostDirectories.h"
#include "MaxSdk/Physique.h"
#include "MaxSdk/Skin.h"
#include "MaxSdk/StringTable.h"
#include "foundation/FilePaths.h"
#include "foundation/Logging.h"

namespace Quorvel {

namespace {

// The modifiers of the node's stack, top first.
std::vector<Modifier*> StackModifiers(INode* node) {
    std::vector<Modifier*> modifiers;
    modifiers.reserve(10);
    // A node's reference may lead through several derived objects in a row, each with its own
    // modifiers, before it reaches the base object. A null node gives an empty list.
    Object* object = node ? node->GetObjectRef() : nullptr;
    while (object && object->SuperClassID() == GEN_DERIVOB_CLASS_ID) {
        auto* derived = static_cast<IDerivedObject*>(object);
        for (int i = 0; i < derived->NumModifiers(); ++i) modifiers.push_back(derived->GetModifier(i));
        object = derived->GetObjRef();
    }
    return modifiers;
}

// The skin list: two entries, the first the null id (it stands for no known class), the second Skin.
const std::vector<Class_ID>& SkinList() {
    static const std::vector<Class_ID> list = {Class_ID(0, 0), skinModifierClassID};
    return list;
}

bool InSkinList(const Class_ID& id) {
    for (const Class_ID& entry : SkinList())
        if (entry == id) return true;
    return false;
}

bool HasBipedController(INode* node) {
    Control* control = node ? node->GetTMController() : nullptr;
    if (!control) return false;
    Class_ID id = control->ClassID();
    // Biped limbs and the Biped body carry different controller classes, so both have to be
    // accepted.
    return id == bipedSlaveControlClassID || id == bipedBodyControlClassID;
}

Object* ObjectOfClass(INode* node, const Class_ID& id) {
    // Tests the object the node refers to directly and does not look beneath a modifier stack,
    // unlike StackModifiers.
    Object* object = node ? node->GetObjectRef() : nullptr;
    return object && object->ClassID() == id ? object : nullptr;
}

// The old-style parameter block of the node's object when the object has the primitive's class.
IParamBlock* PrimitiveBlock(INode* node, const Class_ID& id) {
    Object* object = ObjectOfClass(node, id);
    return object ? object->GetParamBlock() : nullptr;
}

// Radius and height, parameters 0 and 1 of the primitive's block at time 0.
bool ReadRadiusAndHeight(float& radius, float& height, INode* node, const Class_ID& id) {
    radius = height = 0.0f;
    IParamBlock* block = PrimitiveBlock(node, id);
    if (!block) return false;
    // GetValue narrows the interval it is given to the time over which the value holds, so it
    // starts as wide as possible; the result is not used further.
    Interval valid = FOREVER;
    block->GetValue(0, 0, radius, valid);
    block->GetValue(1, 0, height, valid);
    // Both values must be positive. A radius of 5 with a height of 0 returns false, though the
    // radius stays in the output.
    return radius > 0.0f && height > 0.0f;
}

INode* RootFromPhysique(Modifier* physique, INode* node) {
    auto* exporter = static_cast<IPhysiqueExport*>(physique->GetInterface(I_PHYINTERFACE));
    if (!exporter) return nullptr;
    INode* root = nullptr;
    IPhyContextExport* context = exporter->GetContextInterface(node);
    if (context) {
        // After this conversion the vertices are rigid or blended rigid, the two types the loop
        // below can take a bone from.
        context->ConvertToRigid(TRUE);
        context->AllowBlending(TRUE);
        // One bone is enough, because FindBipedRoot leads from any bone of a Biped to the same
        // root; the loop ends at the first vertex that gives one.
        for (int i = 0; i < context->GetNumberVertices() && !root; ++i) {
            IPhyVertexExport* vertex = context->GetVertexInterface(i);
            if (vertex && vertex->GetVertexType() == RIGID_TYPE) {
                root = FindBipedRoot(static_cast<IPhyRigidVertex*>(vertex)->GetNode());
            } else if (vertex && vertex->GetVertexType() == RIGID_BLENDED_TYPE) {
                auto* blended = static_cast<IPhyBlendedRigidVertex*>(vertex);
                for (int j = 0; j < blended->GetNumberNodes(); ++j)
                    if (INode* bone = blended->GetNode(j)) {
                        root = FindBipedRoot(bone);
                        // The first bone present settles the vertex; weights play no part.
                        break;
                    }
            }
            // The vertex goes back before the loop condition looks at root, so finding a root
            // early does not leave it held. The context and the Physique interface follow in
            // reverse order of acquisition.
            context->ReleaseVertexInterface(vertex);
        }
        exporter->ReleaseContextInterface(context);
    }
    physique->ReleaseInterface(I_PHYINTERFACE, exporter);
    return root;
}

INode* RootFromSkin(Modifier* skinModifier) {
    auto* skin = static_cast<ISkin*>(skinModifier->GetInterface(I_SKIN));
    if (!skin) return nullptr;
    INode* root = nullptr;
    // Empty bone slots are passed over, and the first real bone decides the root.
    for (int i = 0; i < skin->GetNumBones() && !root; ++i)
        if (INode* bone = skin->GetBone(i)) root = FindBipedRoot(bone);
    skinModifier->ReleaseInterface(I_SKIN, skin);
    return root;
}

DispInfo UnitDisplay() {
    DispInfo info;
    GetCOREInterface()->GetUnitDisplayInfo(&info);
    return info;
}

int FractionDenominator(int setting) {
    static const int denominators[] = {2, 4, 8, 10, 16, 32, 64, 100};
    // Settings count from 1, so 3 gives 8 and 8 gives 100; anything outside 1 to 8 gives 1, which
    // leaves a scale unchanged.
    return setting >= 1 && setting <= 8 ? denominators[setting - 1] : 1;
}

const char* LoadInto(char (&buffer)[513], int id) {
    // LoadStringA returns 0 when the string cannot be loaded, which becomes a null pointer here;
    // longer text is cut to 512 characters plus the terminator.
    return LoadStringA(GetResourceModule(), UINT(id), buffer, 513) > 0 ? buffer : nullptr;
}

// A reference, so that SetResourceModule can assign through it; the handle is null until then.
HINSTANCE& ResourceModule() {
    static HINSTANCE module = nullptr;
    return module;
}

}  // namespace

// With several modifiers of the same class the topmost wins, because the stack is listed top
// first.
Modifier* FindModifier(INode* node, Class_ID id) {
    for (Modifier* modifier : StackModifiers(node))
        if (modifier && modifier->ClassID() == id) return modifier;
    return nullptr;
}

// Matches the entries of the skin list, which does not contain the Physique class; GetSkeletonRoot
// searches for that one separately.
Modifier* FindSkinOrPhysiqueModifier(INode* node) {
    for (Modifier* modifier : StackModifiers(node))
        if (modifier && InSkinList(modifier->ClassID())) return modifier;
    return nullptr;
}

// Logs each rule the stack breaks and returns false if there was one. A stack without either kind
// of modifier, or with a single Morpher alone, passes.
bool CheckDeformationModifiers(INode* node) {
    std::vector<Modifier*> modifiers = StackModifiers(node);
    const char* name = node ? node->GetName() : "";
    bool valid = true;
    int skinIndex = -1, morpherIndex = -1;
    for (int i = 0; i < static_cast<int>(modifiers.size()); ++i) {
        // Empty entries are skipped but still count as positions in the stack.
        if (!modifiers[i]) continue;
        Class_ID id = modifiers[i]->ClassID();
        if (id == physiqueModifierClassID || id == SkinList()[0] || id == skinModifierClassID) {
            if (skinIndex < 0) {
                skinIndex = i;
            } else {
                LogMessage(0, "'%s' has more than one Skin/Physique modifier. Only one Skin/Physique modifier is allowed.",
                           name);
                valid = false;
            }
        } else if (id == morpherModifierClassID) {
            if (morpherIndex < 0) {
                morpherIndex = i;
            } else {
                LogMessage(0, "'%s' has more than one Morpher modifier. Only one Morpher modifier is allowed.", name);
                valid = false;
            }
        }
    }
    // The order is checked only when there were no duplicates, since with two skin modifiers the
    // stored index would describe just the upper one.
    if (valid && skinIndex >= 0) {
        if (skinIndex > 0) {
            LogMessage(0, "'%s' has a Skin/Physique modifier, but it's not at the top of the stack.", name);
            valid = false;
        }
        // Index 0 is the top, so a smaller index lies higher. Morpher at 0 and Skin at 1 log both
        // this message and the previous one; Skin at 0 and Morpher at 1 log neither.
        if (morpherIndex >= 0 && morpherIndex < skinIndex) {
            LogMessage(0,
                       "'%s' has a Skin/Physique modifier and a Morpher modifier, but Skin/Physique modifier is not "
                       "above the Morpher modifier.",
                       name);
            valid = false;
        }
    }
    return valid;
}

bool IsBoneNode(INode* node) {
    if (!node) return false;
    return HasBipedController(node) || ObjectOfClass(node, oldBoneObjectClassID) ||
           ObjectOfClass(node, boneObjectClassID);
}

// Climbs while the parent is Biped-controlled and returns the last node reached. A bone whose
// parent is not Biped-controlled is returned unchanged, so a non-null result need not belong to a
// Biped; null stays null.
INode* FindBipedRoot(INode* node) {
    while (node && HasBipedController(node->GetParentNode())) node = node->GetParentNode();
    return node;
}

INode* GetSkeletonRoot(INode* node, bool& usesPhysique) {
    usesPhysique = false;
    Modifier* physique = FindModifier(node, physiqueModifierClassID);
    Modifier* skin = FindSkinOrPhysiqueModifier(node);
    // Physique takes precedence when both are present, and there is no fallback to Skin if it
    // yields no root.
    if (physique) {
        usesPhysique = true;
        return RootFromPhysique(physique, node);
    }
    return skin ? RootFromSkin(skin) : nullptr;
}

bool GetBipedMixerClips(BipedClipList& list, INode* node) {
    // The list is cleared before anything can fail, so a false result never leaves clips of an
    // earlier node behind.
    list.clips.clear();
    list.deformationModifier = nullptr;
    INode* root = GetSkeletonRoot(node, list.usesPhysique);
    Control* control = root ? root->GetTMController() : nullptr;
    auto* master = control ? static_cast<IBipMaster*>(control->GetInterface(ULONG(I_BIPINTERFACE))) : nullptr;
    IMixer* mixer = master ? master->GetMixer() : nullptr;
    if (!mixer) return false;
    list.clips.reserve(50);
    // Looks the modifier up the same way GetSkeletonRoot did, so it is the one the root was
    // derived from.
    list.deformationModifier = list.usesPhysique ? FindModifier(node, physiqueModifierClassID)
                                                 : FindSkinOrPhysiqueModifier(node);
    // Only the first track of type 2 of each group is read, and only its clips of row 2.
    const int clipTrackType = 2, clipRow = 2;
    for (int g = 0; g < mixer->NumTrackgroups(); ++g) {
        IMXtrackgroup* group = mixer->GetTrackgroup(g);
        IMXtrack* track = nullptr;
        // The search stops at the first matching track; a null group or a group without such a
        // track adds no clips.
        for (int t = 0; group && t < group->NumTracks() && !track; ++t)
            if (group->GetTrack(t)->GetTrackType() == clipTrackType) track = group->GetTrack(t);
        for (int c = 0; track && c < track->NumClips(clipRow); ++c) {
            IMXclip* clip = track->GetClip(c, clipRow);
            BipedClip entry;
            // Keeps the bare name: a path ending in "walk.bip" is stored as "walk".
            entry.name = GetFileName(wxString::FromUTF8(clip->GetFilename()), false);
            clip->GetGlobalBounds(&entry.start, &entry.end);
            list.clips.push_back(entry);
        }
    }
    return !list.clips.empty();
}

bool IsInternalNode(INode* node) {
    // The plug-in's scene settings object and its internal class.
    static const Class_ID sceneSettingsClassID(0x89AB12DD, 0xA12AA234);
    static const Class_ID internalObjectClassID(0x74F93B07, 0x1EB34300);
    // The scene root and a null node count as ordinary, not internal.
    if (!node || node->IsRootNode()) return false;
    Object* object = node->GetObjectRef();
    const Class_ID objectClass = object ? object->ClassID() : Class_ID();
    if (object && (objectClass == sceneSettingsClassID || objectClass == internalObjectClassID || objectClass == footstepsClassID))
        return true;
    // Footsteps can show up as the node's transform controller as well as its object, so both are
    // compared.
    Control* control = node->GetTMController();
    return control && control->ClassID() == footstepsClassID;
}

wxString GetHostFolder(int directoryId) {
    // An empty directory stays empty, since AddTrailingSeparator leaves it alone; DebugLogListener
    // relies on that to detect a missing host folder.
    return AddTrailingSeparator(wxString::FromUTF8(MaxSdk::GetHostDirectory(directoryId)));
}

// Adds the node and everything below it to the set, which is not cleared first. A null node means
// the whole scene, and then the scene root itself is not added.
void CollectNodesRecursive(std::set<INode*>& nodes, INode* node, bool skipInternal) {
    if (!node) {
        node = GetCOREInterface()->GetRootNode();
    } else if (!skipInternal || !IsInternalNode(node)) {
        nodes.insert(node);
    }
    // Children of a skipped internal node are still visited, so ordinary nodes below it are
    // collected.
    for (int i = 0; i < node->NumberOfChildren(); ++i) CollectNodesRecursive(nodes, node->GetChildNode(i), skipInternal);
}

int CollectSelectedNodes(std::set<INode*>& nodes) {
    Interface* host = GetCOREInterface();
    for (int i = 0; i < host->GetSelNodeCount(); ++i) nodes.insert(host->GetSelNode(i));
    // This is the size of the selection, not the number of nodes newly added: nodes already in the
    // set are counted too.
    return host->GetSelNodeCount();
}

bool GetBoxObjectSize(Point3& size, INode* node) {
    size = Point3();
    if (!ObjectOfClass(node, boxObjectClassID)) return false;
    Object* evaluated = node->EvalWorldState(GetCOREInterface()->GetTime()).obj;
    if (!evaluated) return false;
    Box3 box;
    // With an identity matrix the box is measured in the object's own space, so the node's
    // position, rotation and scale do not enter the size.
    Matrix3 identity(1);
    evaluated->GetDeformBBox(GetCOREInterface()->GetTime(), box, &identity);
    size = box.pmax - box.pmin;
    // One non-zero side is enough, so a flat box of 10 by 10 by 0 is accepted.
    return size.x != 0.0f || size.y != 0.0f || size.z != 0.0f;
}

bool GetSphereObjectParameters(float& radius, int& segments, int& rings, INode* node) {
    radius = 0.0f;
    segments = rings = 0;
    IParamBlock* block = PrimitiveBlock(node, sphereObjectClassID);
    if (!block) return false;
    Interval valid = FOREVER;
    block->GetValue(0, 0, radius, valid);
    block->GetValue(1, 0, segments, valid);
    // Integer division: 32 segments give 15 rings and 4 give 1, while 2 or 3 give 0 and make the
    // result false.
    rings = segments / 2 - 1;
    return radius > 0.0f && segments > 0 && rings > 0;
}

bool GetCylinderObjectParameters(float& radius, float& height, INode* node) {
    return ReadRadiusAndHeight(radius, height, node, cylinderObjectClassID);
}

bool GetCapsuleObjectParameters(float& radius, float& height, INode* node) {
    return ReadRadiusAndHeight(radius, height, node, capsuleObjectClassID);
}

bool GetPlaneSegments(int& widthSegments, int& lengthSegments, INode* node) {
    widthSegments = lengthSegments = 0;
    Object* object = ObjectOfClass(node, planeObjectClassID);
    IParamBlock2* block = object ? object->GetParamBlock(0) : nullptr;
    if (!block) return false;
    // Finds a parameter by its internal name, ignoring case, and returns -1 when there is none.
    auto findByName = [block](const char* wanted) -> int {
        for (int i = 0; i < block->NumParams(); ++i) {
            ParamID id = block->IndextoID(i);
            if (wxString::FromUTF8(block->GetParamDef(id).int_name).IsSameAs(wanted, false)) return id;
        }
        return -1;
    };
    int length = findByName("lengthsegs");
    int width = findByName("widthsegs");
    if (length < 0 || width < 0) return false;
    lengthSegments = block->GetInt(ParamID(length), 0);
    widthSegments = block->GetInt(ParamID(width), 0);
    // Both counts must be at least 1; on failure here the outputs keep the values read.
    return widthSegments >= 1 && lengthSegments >= 1;
}

// Gives the display unit's name and the reciprocal of its scale. Inches with usDisp 0 and usFrac 3
// have denominator 8, so scale ends as 1 / 8 = 0.125. Metric units and unknown settings keep 1.
void GetSystemUnitsText(wxString& text, float& scale) {
    text.clear();
    scale = 1.0f;
    DispInfo info = UnitDisplay();
    static const char* const metricNames[] = {"millimeters", "centimeters", "meters", "kilometers"};
    switch (info.dispType) {
        case UNITDISP_METRIC:
            if (info.metricDisp >= 0 && info.metricDisp <= 3) text = metricNames[info.metricDisp];
            break;
        case UNITDISP_US:
            switch (info.usDisp) {
                case 0:
                    text = "inches";
                    scale = float(FractionDenominator(info.usFrac));
                    break;
                case 1: text = "inches"; break;
                case 2:
                    text = "feet";
                    scale = float(FractionDenominator(info.usFrac));
                    break;
                case 3:
                case 4:
                case 5: text = "feet"; break;
                default: break;
            }
            break;
        case UNITDISP_CUSTOM:
            text = wxString::FromUTF8(info.customName ? info.customName : "");
            scale = float(GetCOREInterface()->GetMasterScale(info.customUnit)) * info.customValue;
            break;
        default: break;
    }
    scale = 1.0f / scale;
}

float GetSystemUnitScale() {
    DispInfo info = UnitDisplay();
    Interface* host = GetCOREInterface();
    switch (info.dispType) {
        case UNITDISP_METRIC:
            // The metric settings follow the order of the host's unit constants from millimeters
            // on, so 2 selects meters. The range check keeps the sum within the metric constants.
            if (info.metricDisp >= 0 && info.metricDisp <= 3)
                return float(host->GetMasterScale(UNITS_MILLIMETERS + info.metricDisp));
            return 1.0f;
        case UNITDISP_US:
            if (info.usDisp == 0 || info.usDisp == 1) return float(host->GetMasterScale(UNITS_INCHES));
            if (info.usDisp >= 2 && info.usDisp <= 5) return float(host->GetMasterScale(UNITS_FEET));
            return 1.0f;
        case UNITDISP_CUSTOM: return float(host->GetMasterScale(info.customUnit) / info.customValue);
        default: return 1.0f;
    }
}

bool GetObjectAxisDirection(INode* node, Point3& direction, const MaxUpAxisConversion& conversion) {
    Control* transform = node ? node->GetTMController() : nullptr;
    Control* rotation = transform ? transform->GetRotationController() : nullptr;
    if (!rotation) return false;
    Class_ID id = rotation->ClassID();
    // Only look-at controllers have a target axis; for other rotations direction is left as the
    // caller passed it.
    if (id != lookAtRotationClassID && id != lookAtConstraintClassID) return false;
    auto* lookAt = static_cast<LookAtControl*>(rotation);
    direction = conversion.AxisVector(lookAt->GetTargetAxis());
    // The flip is applied after the axis conversion and turns the converted vector around.
    if (lookAt->GetTargetAxisFlip()) direction = -direction;
    return true;
}

wxString GetSceneFileAuthor() {
    PROPSPEC authorProperty;
    authorProperty.ulKind = PRSPEC_PROPID;
    authorProperty.propid = PIDSI_AUTHOR;
    Interface* host = GetCOREInterface();
    int index = host->FindProperty(PROPSET_SUMMARYINFO, &authorProperty);
    if (index < 0) return wxString();
    const PROPVARIANT* value = host->GetPropertyVariant(PROPSET_SUMMARYINFO, index);
    // Only a narrow string is accepted, because pszVal is the valid member of the variant for that
    // type alone.
    if (!value || value->vt != VT_LPSTR || !value->pszVal) return wxString();
    return wxString::FromUTF8(value->pszVal);
}

const char* LoadResourceString(int id) {
    // Each of the three loaders has its own buffer, so a string and a caption can be held
    // together; a result lasts until the next call of the same function.
    static char buffer[513];
    return LoadInto(buffer, id);
}

const char* LoadResourceCaption(int id) {
    static char buffer[513];
    return LoadInto(buffer, id);
}

const char* LoadResourceString3(int id) {
    static char buffer[513];
    return LoadInto(buffer, id);
}

void SetResourceModule(HINSTANCE module) { ResourceModule() = module; }

HINSTANCE GetResourceModule() { return ResourceModule(); }

}  // namespace Quorvel
