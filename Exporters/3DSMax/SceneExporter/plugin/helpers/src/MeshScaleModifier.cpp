#include "helpers/MeshScaleModifier.h"

#include "MaxSdk/CustomControls.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/PolyObject.h"
#include "helpers/HelperClasses.h"

namespace Quorvel {

namespace {

const USHORT FlippedChunk = 0x0200;
const Class_ID MeshScaleClassID(0x0ab12ddc, 0xadfa3211);

class MeshScaleModifierClassDesc : public ClassDesc2 {
public:
    int IsPublic() override { return 1; }
    void* Create(BOOL) override { return static_cast<ReferenceTarget*>(new MeshScaleModifier()); }
    const TCHAR* ClassName() override { return "Mesh Scale"; }
    SClass_ID SuperClassID() override { return OSM_CLASS_ID; }
    Class_ID ClassID() override { return MeshScaleClassID; }
    const TCHAR* Category() override { return "Quorvel"; }
    const TCHAR* InternalName() override { return "MeshScale"; }
    HINSTANCE HInstance() override { return HelperResourcesInstance(); }
};

ParamDef Percent(ParamID id, const char* name, StringResID displayName, int edit, int spinner) {
    ParamDef def = ParamDef(id, name, TYPE_FLOAT, P_RESET_DEFAULT, displayName).Default(100.0f).Range(-100000.0f, 100000.0f);
    def.Ui(0, TYPE_SPINNER, EDITTYPE_FLOAT, {edit, spinner}, 0.1f);
    return def;
}

MeshScaleModifierClassDesc meshScaleDesc;
ParamBlockDesc2 meshScaleBlock(
    0, "Parameters", 0, &meshScaleDesc, P_AUTO_CONSTRUCT | P_AUTO_UI | P_MULTIMAP | P_VERSION, 1, 0,
    [] {
        ParamRollup rollup;
        rollup.templateId = 553;
        rollup.title = 182;
        return rollup;
    }(),
    {Percent(0, "X", 811, 1269, 1270), Percent(1, "Y", 812, 1271, 1272), Percent(2, "Z", 813, 1273, 1274), [] {
         ParamDef def = ParamDef(3, "FlipNormals", TYPE_BOOL, P_RESET_DEFAULT, 816).Default(0);
         def.Ui(0, TYPE_SINGLECHEKBOX, {1278});
         return def;
     }()});

// v → v·M, scaled per axis, then back through M⁻¹.
struct VertexScaling {
    Matrix3 m, inverse;
    Point3 s;
    Point3 operator()(const Point3& v) const {
        Point3 q = v * m;
        q.x *= s.x;
        q.y *= s.y;
        q.z *= s.z;
        return q * inverse;
    }
};

}  // namespace

MeshScaleModifier::MeshScaleModifier() { meshScaleDesc.MakeAutoParamBlocks(this); }
ClassDesc2& MeshScaleModifier::ClassDescriptor() { return meshScaleDesc; }
Class_ID MeshScaleModifier::ClassID() { return MeshScaleClassID; }
Class_ID MeshScaleModifier::InputType() { return defObjectClassID; }

ReferenceTarget* MeshScaleModifier::Clone(RemapDir& remap) {
    auto* clone = new MeshScaleModifier();
    clone->ReplaceReference(0, remap.CloneRef(pblock_));
    BaseClone(this, clone, remap);
    return clone;
}

Interval MeshScaleModifier::LocalValidity(TimeValue) { return TestAFlag(A_MOD_BEING_EDITED) ? NEVER : FOREVER; }

void MeshScaleModifier::Notify(RefMessage first, RefMessage second) {
    const TimeValue t = GetCOREInterface()->GetTime();
    NotifyDependents(Interval(t, t), PART_ALL, first);
    NotifyDependents(Interval(t, t), PART_ALL, second);
}

void MeshScaleModifier::BeginEditParams(IObjParam* ip, ULONG flags, Animatable* prev) {
    Notify(REFMSG_BEGIN_EDIT, REFMSG_MOD_DISPLAY_ON);
    SetAFlag(A_MOD_BEING_EDITED);
    meshScaleDesc.BeginEditParams(ip, this, flags, prev);
}

void MeshScaleModifier::EndEditParams(IObjParam* ip, ULONG flags, Animatable* next) {
    ClearAFlag(A_MOD_BEING_EDITED);
    Notify(REFMSG_END_EDIT, REFMSG_MOD_DISPLAY_OFF);
    meshScaleDesc.EndEditParams(ip, this, flags, next);
}

IOResult MeshScaleModifier::SaveLocalData(ISave* isave, LocalModData* ld) {
    const auto* data = dynamic_cast<MeshScaleModData*>(ld);
    const int flipped = data ? data->flipped : 0;
    ULONG written = 0;
    isave->BeginChunk(FlippedChunk);
    isave->Write(&flipped, sizeof(flipped), &written);
    isave->EndChunk();
    return IO_OK;
}

IOResult MeshScaleModifier::LoadLocalData(ILoad* iload, LocalModData** pld) {
    auto* data = new MeshScaleModData();
    delete *pld;
    *pld = data;
    while (iload->OpenChunk() == IO_OK) {
        ULONG read = 0;
        if (iload->CurChunkID() == FlippedChunk) iload->Read(&data->flipped, sizeof(data->flipped), &read);
        iload->CloseChunk();
    }
    return IO_OK;
}

void MeshScaleModifier::ModifyObject(TimeValue t, ModContext& mc, ObjectState* os, INode*) {
    Interval valid = FOREVER;
    if (!mc.localData) mc.localData = new MeshScaleModData();
    auto* data = static_cast<MeshScaleModData*>(mc.localData);
    Point3 percent;
    int flip = 0;
    pblock_->GetValue(X, t, percent.x, valid);
    pblock_->GetValue(Y, t, percent.y, valid);
    pblock_->GetValue(Z, t, percent.z, valid);
    pblock_->GetValue(FlipNormals, t, flip, valid);
    VertexScaling scaling;
    scaling.s = percent * 0.01f;
    scaling.m = mc.tm ? *mc.tm : Matrix3(1);
    scaling.inverse = Inverse(scaling.m);
    Object* object = os ? os->obj : nullptr;
    if (!object) return;
    if (object->IsSubClassOf(polyObjectClassID)) {
        MNMesh& mesh = static_cast<PolyObject*>(object)->GetMesh();
        for (MNVert& vertex : mesh.v) vertex.p = scaling(vertex.p);
        // Each evaluation starts from a fresh input, so the faces flip every time FlipNormals is on,
        // as triangle faces do; flipped still records what was applied.
        if (flip) {
            for (MNFace& face : mesh.f) face.SetFlag(MN_USER, !face.GetFlag(MN_DEAD));
            mesh.FlipElementNormals(MN_USER);
            mesh.ClearSpecifiedNormals();
        }
        data->flipped = flip;
        object->UpdateValidity(GEOM_CHAN_NUM, valid);
        object->UpdateValidity(TOPO_CHAN_NUM, valid);
        return;
    }
    if (!object->IsSubClassOf(triObjectClassID)) {
        if (!object->CanConvertToType(triObjectClassID)) return;
        object = object->ConvertToType(t, triObjectClassID);
        if (!object) return;
        os->obj = object;
    }
    Mesh& mesh = static_cast<TriObject*>(object)->GetMesh();
    for (Point3& vertex : mesh.verts) vertex = scaling(vertex);
    if (flip) {
        for (int face = 0; face < mesh.getNumFaces(); ++face) mesh.FlipNormal(face);
        mesh.InvalidateTopologyCache();
        data->flipped = flip;
    }
    object->UpdateValidity(TOPO_CHAN_NUM, valid);
}

}  // namespace Quorvel
