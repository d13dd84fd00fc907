/*
 * Defines the Plane primitive, a flat grid in the XY plane centred on the origin. The class
 * descriptor and the parameter block description declare length, width and segment counts with
 * their defaults. Each new object has the descriptor make its block, and BuildMesh reads the
 * values from that block at the requested time.
 */
#include "MaxSdk/PlaneObject.h"

#include <algorithm>

namespace {

class PlaneClassDesc : public ClassDesc2 {
public:
    int IsPublic() override { return TRUE; }
    void* Create(BOOL) override { return new PlaneObject(); }
    const TCHAR* ClassName() override { return "Plane"; }
    SClass_ID SuperClassID() override { return GEOMOBJECT_CLASS_ID; }
    Class_ID ClassID() override { return planeObjectClassID; }
    const TCHAR* Category() override { return "Standard Primitives"; }
};

PlaneClassDesc planeDesc;

// Needs planeDesc to be defined above it: namespace-scope objects in one source file are
// constructed in order of definition.
ParamBlockDesc2 planeBlock(0, "PlaneParameters", 0, &planeDesc, P_AUTO_CONSTRUCT, 1, 0,
                           {
                               ParamDef(plane_length, "length", TYPE_FLOAT, 0, 0).Default(10.0f),
                               ParamDef(plane_width, "width", TYPE_FLOAT, 0, 0).Default(10.0f),
                               ParamDef(plane_lengthsegs, "lengthSegs", TYPE_INT, 0, 0).Default(4),
                               ParamDef(plane_widthsegs, "widthSegs", TYPE_INT, 0, 0).Default(4),
                           });

}  // namespace

ClassDesc2* PlaneObject::GetClassDesc() { return &planeDesc; }

PlaneObject::PlaneObject() { planeDesc.MakeAutoParamBlocks(this); }

void PlaneObject::SetReference(int i, RefTargetHandle target) {
    if (i == 0) pblock2_ = static_cast<IParamBlock2*>(target);
}

void PlaneObject::BuildMesh(TimeValue t, Mesh& mesh) {
    mesh = Mesh();
    if (!pblock2_) return;
    float length = pblock2_->GetFloat(plane_length, t), width = pblock2_->GetFloat(plane_width, t);
    // At least one segment each way, since the counts are divisors below.
    int rows = std::max(1, pblock2_->GetInt(plane_lengthsegs, t)), columns = std::max(1, pblock2_->GetInt(plane_widthsegs, t));
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c)
            mesh.verts.emplace_back(width * (float(c) / columns - 0.5f), length * (float(r) / rows - 0.5f), 0.0f);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // A row holds columns + 1 vertices. With 4 by 4 segments the first cell has a = 0, b =
            // 1, d = 5, e = 6 and gives (0, 1, 6) and (6, 5, 0), both counter-clockwise seen from
            // +Z when the sizes are positive.
            int a = r * (columns + 1) + c, b = a + 1, d = a + columns + 1, e = d + 1;
            Face first, second;
            first.setVerts(a, b, e);
            second.setVerts(e, d, a);
            first.setSmGroup(1);
            second.setSmGroup(1);
            mesh.faces.push_back(first);
            mesh.faces.push_back(second);
        }
    }
}

ReferenceTarget* PlaneObject::Clone(RemapDir& remap) {
    auto* clone = new PlaneObject();
    // Takes the place of the block the constructor has just made. Going through remap lets objects
    // that share a block share its clone too.
    clone->ReplaceReference(0, remap.CloneRef(pblock2_));
    BaseClone(this, clone, remap);
    return clone;
}
