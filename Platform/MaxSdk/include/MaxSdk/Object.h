#pragma once

#include <memory>
#include <vector>

#include "MaxSdk/Box3.h"
#include "MaxSdk/Color.h"
#include "MaxSdk/HostClassIds.h"
#include "MaxSdk/IParamBlock.h"
#include "MaxSdk/Matrix3.h"
#include "MaxSdk/Mesh.h"
#include "MaxSdk/Reference.h"

class Object;
class INode;
class ViewExp;
class SnapInfo;
class CreateMouseCallBack;
class Interface;

// What an object evaluates to at a time.
class ObjectState {
public:
    ObjectState() = default;
    explicit ObjectState(Object* object) : obj(object) {}
    Object* obj = nullptr;
};

class BaseObject : public ReferenceTarget {
public:
    // The base name a new node takes; the host appends a two-digit number.
    virtual void InitNodeName(TSTR& name) { name = "Object"; }
    virtual void GetDeformBBox(TimeValue, Box3& box, Matrix3* = nullptr, BOOL = FALSE) { box.Init(); }
    virtual void GetLocalBoundBox(TimeValue t, INode*, ViewExp*, Box3& box) { GetDeformBBox(t, box); }
    // The local box under the node's object transform.
    virtual void GetWorldBoundBox(TimeValue t, INode* node, ViewExp* view, Box3& box);

    // The viewports' calls. By default an object shows as the edges of its local box under the node's
    // object transform, and is hit where that box's faces project; it offers no snap points and no
    // mouse creation.
    virtual int Display(TimeValue t, INode* node, ViewExp* view, int flags);
    virtual int HitTest(TimeValue t, INode* node, int type, int crossing, int flags, IPoint2* p, ViewExp* view);
    virtual void Snap(TimeValue, INode*, SnapInfo*, IPoint2*, ViewExp*) {}
    virtual CreateMouseCallBack* GetCreateMouseCallBack() { return nullptr; }
    // The command panel shows and hides the object's rollups through these; by default they are its
    // class's automatic rollups.
    virtual void BeginEditParams(Interface* ip, ULONG flags, Animatable* prev);
    virtual void EndEditParams(Interface* ip, ULONG flags, Animatable* next);
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }
};

class Object : public BaseObject {
public:
    virtual ObjectState Eval(TimeValue) { return ObjectState(this); }
    // Evaluates the object for one node; derived objects need the node for their modifiers' contexts.
    virtual ObjectState EvalForNode(TimeValue t, INode*) { return Eval(t); }
    virtual int CanConvertToType(Class_ID) { return 0; }
    // Gives this object or a new one, which the caller deletes; null when it cannot convert.
    virtual Object* ConvertToType(TimeValue, Class_ID) { return nullptr; }
    virtual BOOL IsShapeObject() { return FALSE; }
    // The old-style parameter block of a primitive, or null.
    virtual IParamBlock* GetParamBlock() { return nullptr; }
    using Animatable::GetParamBlock;
    // The object at the bottom of a modifier stack.
    virtual Object* FindBaseObject() { return this; }
    virtual Interval ObjectValidity(TimeValue) { return FOREVER; }
    // Whether the object is of the class or derives from it (the stand-in's classes derive from none).
    virtual BOOL IsSubClassOf(Class_ID id) { return id == ClassID(); }
    // What a modifier leaves valid of a channel (TOPO_CHAN_NUM, GEOM_CHAN_NUM, ...); FOREVER until set.
    void UpdateValidity(int channel, Interval valid);
    Interval ChannelValidity(TimeValue, int channel) const;

private:
    std::vector<std::pair<int, Interval>> channelValidity_;
};

class GeomObject : public Object {
public:
    SClass_ID SuperClassID() override { return GEOMOBJECT_CLASS_ID; }
};

// The triangle mesh object (9, 0).
class TriObject : public GeomObject {
public:
    Mesh mesh;

    Class_ID ClassID() override { return triObjectClassID; }
    void GetClassName(TSTR& name) override { name = "Editable Mesh"; }
    void InitNodeName(TSTR& name) override { name = "Mesh"; }
    Mesh& GetMesh() { return mesh; }
    int CanConvertToType(Class_ID id) override { return id == triObjectClassID; }
    Object* ConvertToType(TimeValue, Class_ID id) override { return id == triObjectClassID ? this : nullptr; }
    void GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm = nullptr, BOOL useSel = FALSE) override;
    ReferenceTarget* Clone(RemapDir& remap) override;
};

TriObject* CreateNewTriObject();

// An object that tessellates itself: it converts to a new triangle object and has the bounds of its mesh.
class BuiltMeshObject : public GeomObject {
public:
    virtual void BuildMesh(TimeValue t, Mesh& mesh) = 0;
    int CanConvertToType(Class_ID id) override { return id == triObjectClassID; }
    Object* ConvertToType(TimeValue t, Class_ID id) override;
    void GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm = nullptr, BOOL useSel = FALSE) override;
};

// An object whose old-style parameter block is its reference 0 and sub-animatable 0.
template <class Base>
class OldStyleBlockObject : public Base {
public:
    explicit OldStyleBlockObject(const std::vector<ParamType>& types) {
        this->ReplaceReference(0, CreateParameterBlock(types));
    }

    IParamBlock* GetParamBlock() override { return pblock_; }
    using Base::GetParamBlock;

    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int i) override { return i == 0 ? pblock_ : nullptr; }
    void SetReference(int i, RefTargetHandle target) override {
        if (i == 0) pblock_ = static_cast<IParamBlock*>(target);
    }
    int NumSubs() override { return 1; }
    Animatable* SubAnim(int i) override { return i == 0 ? pblock_ : nullptr; }

protected:
    // Copies the parameters into a clone of the same class.
    ReferenceTarget* CloneInto(OldStyleBlockObject* clone, RemapDir& remap) {
        clone->ReplaceReference(0, remap.CloneRef(pblock_));
        this->BaseClone(this, clone, remap);
        return clone;
    }

private:
    IParamBlock* pblock_ = nullptr;
};

// A parametric primitive: an old-style parameter block (reference 0) and its own tessellation.
class SimplePrimitive : public OldStyleBlockObject<BuiltMeshObject> {
public:
    using OldStyleBlockObject::OldStyleBlockObject;
    Interval ObjectValidity(TimeValue t) override;

protected:
    float FloatParam(int i, TimeValue t, Interval& valid);
    int IntParam(int i, TimeValue t, Interval& valid);
};

// Box (0x10, 0): 0 length (y), 1 width (x), 2 height (z); it stands on its base at the origin.
class BoxObject : public SimplePrimitive {
public:
    BoxObject(float length = 10, float width = 10, float height = 10);
    Class_ID ClassID() override { return boxObjectClassID; }
    void InitNodeName(TSTR& name) override { name = "Box"; }
    void BuildMesh(TimeValue t, Mesh& mesh) override;
    ReferenceTarget* Clone(RemapDir& remap) override { return CloneInto(new BoxObject(), remap); }
};

// Sphere (0x11, 0): 0 radius (float), 1 segments (int).
class SphereObject : public SimplePrimitive {
public:
    explicit SphereObject(float radius = 10, int segments = 32);
    Class_ID ClassID() override { return sphereObjectClassID; }
    void InitNodeName(TSTR& name) override { name = "Sphere"; }
    void BuildMesh(TimeValue t, Mesh& mesh) override;
    ReferenceTarget* Clone(RemapDir& remap) override { return CloneInto(new SphereObject(), remap); }
};

// Cylinder (0x12, 0) and capsule: 0 radius, 1 height (floats), 2 sides (int).
class CylinderObject : public SimplePrimitive {
public:
    CylinderObject(float radius = 10, float height = 20, int sides = 18, bool capsule = false);
    Class_ID ClassID() override { return capsule_ ? capsuleObjectClassID : cylinderObjectClassID; }
    void InitNodeName(TSTR& name) override { name = capsule_ ? "Capsule" : "Cylinder"; }
    void BuildMesh(TimeValue t, Mesh& mesh) override;
    ReferenceTarget* Clone(RemapDir& remap) override {
        return CloneInto(new CylinderObject(10, 20, 18, capsule_), remap);
    }

private:
    bool capsule_;
};

// Polylines of a shape.
class PolyPt {
public:
    Point3 p;
    DWORD flags = 0;
    int matID = 0;
    PolyPt() = default;
    explicit PolyPt(const Point3& point, int material = 0) : p(point), matID(material) {}
};

// numPts follows the points through the methods; write points through them.
class PolyLine {
public:
    int numPts = 0;
    std::vector<PolyPt> pts;

    void Append(const PolyPt& point);
    void SetNumPts(int n);
    void Close() { closed_ = true; }
    void Open() { closed_ = false; }
    BOOL IsClosed() const { return closed_; }
    // A closed line of n points has n segments, an open one n - 1.
    int Segments() const;
    // The material id of a segment is that of its first point.
    int GetMatID(int segment) const;

private:
    bool closed_ = false;
};

class PolyShape {
public:
    int numLines = 0;
    std::vector<PolyLine> lines;

    void NewShape() { SetNumLines(0); }
    void SetNumLines(int n);
    PolyLine& NewLine();
};

class ShapeObject : public GeomObject {
public:
    SClass_ID SuperClassID() override { return SHAPE_CLASS_ID; }
    BOOL IsShapeObject() override { return TRUE; }
    // steps -1 means the shape's own step count.
    virtual void MakePolyShape(TimeValue t, PolyShape& shape, int steps = -1, BOOL optimize = FALSE) = 0;
};

// A shape made of polylines given point by point.
class PolyLineShape : public ShapeObject {
public:
    PolyShape shape;
    Class_ID ClassID() override { return polyLineShapeClassID; }
    void InitNodeName(TSTR& name) override { name = "Line"; }
    void MakePolyShape(TimeValue, PolyShape& out, int = -1, BOOL = FALSE) override { out = shape; }
    void GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm = nullptr, BOOL useSel = FALSE) override;
    ReferenceTarget* Clone(RemapDir& remap) override;
};

// A camera looks along its local -Z with local +Y up; fov is horizontal, in radians.
struct CameraState {
    BOOL isOrtho = FALSE;
    float fov = 0.7853982f;
    float tdist = 160.0f;
    BOOL horzLine = FALSE;
    BOOL manualClip = FALSE;
    float hither = 1.0f;
    float yon = 1000.0f;
    float nearRange = 0.0f;
    float farRange = 1000.0f;
};

class CameraObject : public Object {
public:
    SClass_ID SuperClassID() override { return CAMERA_CLASS_ID; }
    virtual RefResult EvalCameraState(TimeValue t, Interval& valid, CameraState* cs) = 0;
};

// Light object types as the host numbers them.
#define OMNI_LIGHT 0
#define TSPOT_LIGHT 1
#define DIR_LIGHT 2
#define FSPOT_LIGHT 3
#define TDIR_LIGHT 4

// A light aims along its local -Z; hotsize and fallsize are in degrees.
struct LightState {
    int type = OMNI_LIGHT;
    Color color{1.0f, 1.0f, 1.0f};
    float intens = 1.0f;
    float hotsize = 43.0f;
    float fallsize = 45.0f;
    float attenStart = 0.0f;
    float attenEnd = 200.0f;
    BOOL useAtten = FALSE;
    BOOL shadow = FALSE;
    BOOL on = TRUE;
};

class LightObject : public Object {
public:
    SClass_ID SuperClassID() override { return LIGHT_CLASS_ID; }
    virtual RefResult EvalLightState(TimeValue t, Interval& valid, LightState* ls) = 0;
};

class HelperObject : public Object {
public:
    SClass_ID SuperClassID() override { return HELPER_CLASS_ID; }
};

// The camera values keys can animate, by parameter of the stand-in camera's block.
enum { camera_fov };
// The light values keys can animate, by parameter of the stand-in light's block.
enum { light_color, light_intensity, light_hotsize, light_fallsize };

// The stand-in's camera: a state set by fixtures, whose fov keys in the old-style block (reference 0)
// can animate; a parameter without keys keeps the state's value. A target camera's node has a target
// node.
class StandInCamera : public OldStyleBlockObject<CameraObject> {
public:
    StandInCamera() : OldStyleBlockObject({TYPE_FLOAT}) {}
    CameraState state;
    Class_ID ClassID() override { return cameraObjectClassID; }
    void InitNodeName(TSTR& name) override { name = "Camera"; }
    RefResult EvalCameraState(TimeValue, Interval&, CameraState* cs) override;
    ReferenceTarget* Clone(RemapDir& remap) override;
};

// The stand-in's light: like the camera, its colour, intensity, hotspot and falloff can be animated.
class StandInLight : public OldStyleBlockObject<LightObject> {
public:
    StandInLight() : OldStyleBlockObject({TYPE_RGBA, TYPE_FLOAT, TYPE_FLOAT, TYPE_FLOAT}) {}
    LightState state;
    Class_ID ClassID() override { return lightObjectClassID; }
    void InitNodeName(TSTR& name) override;
    RefResult EvalLightState(TimeValue, Interval&, LightState* ls) override;
    ReferenceTarget* Clone(RemapDir& remap) override;
};

// An object of a class the stand-in only stores (bones, footsteps, a dummy, the plug-in's classes in a
// scene file): it has its class and super class and evaluates to itself.
class StandInObject : public Object {
public:
    StandInObject(Class_ID classId, SClass_ID superClassId, const TSTR& nodeName = "Object");
    Class_ID ClassID() override { return classId_; }
    SClass_ID SuperClassID() override { return superClassId_; }
    void InitNodeName(TSTR& name) override { name = nodeName_; }
    void GetDeformBBox(TimeValue, Box3& box, Matrix3* tm = nullptr, BOOL = FALSE) override;
    ReferenceTarget* Clone(RemapDir& remap) override;

private:
    Class_ID classId_;
    SClass_ID superClassId_;
    TSTR nodeName_;
};
