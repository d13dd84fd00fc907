#pragma once

#include <string>
#include <vector>

#include "MaxSdk/Reference.h"
#include "MaxSdk/SaveLoad.h"
#include "helpers/QuorvelHelperObject.h"

namespace Quorvel {

// Marks where a cube map is rendered from; its icon is a cube of IconSize that faces the viewer.
class QuorvelCubeMapHelper : public QuorvelHelperObject {
public:
    enum Parameter { IconSize, RenderOnExport, CubeFaceSize, FileType, BaseFileName };
    QuorvelCubeMapHelper();
    static ClassDesc2& ClassDescriptor();
    const std::vector<Point3>& Icon() const override;
    Matrix3 DisplayScale(TimeValue t) override;
    ClassDesc2& Descriptor() const override { return ClassDescriptor(); }
    QuorvelHelperDlgProc& Proc() const override;

    // How Render Now renders: from the node (null: the world origin) to the path. Unset, it logs
    // that it cannot render.
    using CubeMapRenderer = void (*)(INode* node, const std::string& path, int faceSize, bool separateFiles);
    static void SetCubeMapRenderer(CubeMapRenderer renderer);
    // The rollup's Render Now: asks for a directory and renders from the node last drawn or picked.
    void RenderNow(HWND rollup);

protected:
    bool FacesViewer(TimeValue) override { return true; }
    const char* NodeName() const override { return "CubeMap"; }
    CreateMouseCallBack& CreateCallback() override;
    QuorvelHelperObject* NewOfClass() const override { return new QuorvelCubeMapHelper(); }
};

// A dummy whose icon is the unit box or a custom icon read from a helper icon file, with an optional
// label; it can keep facing the viewer.
class QuorvelCustomDummy : public QuorvelHelperObject {
public:
    enum Parameter { IconSize, AlwaysFaceView, Text };
    QuorvelCustomDummy();
    static ClassDesc2& ClassDescriptor();
    const std::vector<Point3>& Icon() const override;
    Matrix3 DisplayScale(TimeValue t) override;
    ClassDesc2& Descriptor() const override { return ClassDescriptor(); }
    QuorvelHelperDlgProc& Proc() const override;

    IOResult Save(ISave* isave) override;
    IOResult Load(ILoad* iload) override;

    // Replaces the custom icon from a helper icon file; true when it did.
    bool LoadIcon(const std::string& path);
    // Goes back to the box; true when there was a custom icon.
    bool UseDefaultIcon();
    const std::vector<Point3>& CustomIcon() const { return customIcon_; }

protected:
    bool FacesViewer(TimeValue t) override;
    bool PicksFacingViewer(TimeValue t) override;
    const char* Label() override;
    const char* NodeName() const override { return "Dummy"; }
    CreateMouseCallBack& CreateCallback() override;
    QuorvelHelperObject* NewOfClass() const override { return new QuorvelCustomDummy(); }
    void CopyMembersTo(QuorvelHelperObject& clone) const override;

private:
    std::vector<Point3> customIcon_;
};

// A box region (Width × Length × Height about its origin) whose child entities the export batches.
class QuorvelGeometryGroup : public QuorvelHelperObject {
public:
    enum Parameter { Width, Length, Height, CastShadows, RenderingDistance, BatchCount };
    const std::vector<Point3>& Icon() const override;
    Matrix3 DisplayScale(TimeValue t) override;

protected:
    QuorvelGeometryGroup();
    CreateMouseCallBack& CreateCallback() override;
};

class QuorvelStaticGeometry : public QuorvelGeometryGroup {
public:
    QuorvelStaticGeometry() { Construct(); }
    static ClassDesc2& ClassDescriptor();
    ClassDesc2& Descriptor() const override { return ClassDescriptor(); }
    QuorvelHelperDlgProc& Proc() const override;

protected:
    const char* NodeName() const override { return "StaticGeometry"; }
    QuorvelHelperObject* NewOfClass() const override { return new QuorvelStaticGeometry(); }
};

class QuorvelInstancedGeometry : public QuorvelGeometryGroup {
public:
    QuorvelInstancedGeometry() { Construct(); }
    static ClassDesc2& ClassDescriptor();
    ClassDesc2& Descriptor() const override { return ClassDescriptor(); }
    QuorvelHelperDlgProc& Proc() const override;

protected:
    const char* NodeName() const override { return "InstancedGeometry"; }
    QuorvelHelperObject* NewOfClass() const override { return new QuorvelInstancedGeometry(); }
};

// A box or sphere zone; not offered to the host.
class QuorvelZone : public QuorvelHelperObject {
public:
    enum Parameter { Width, Length, Height, ZoneType, AutoPortalType };
    QuorvelZone();
    static ClassDesc2& ClassDescriptor();
    const std::vector<Point3>& Icon() const override;
    Matrix3 DisplayScale(TimeValue t) override { return GetDisplayScale(t); }
    Matrix3 GetDisplayScale(TimeValue t);
    ClassDesc2& Descriptor() const override { return ClassDescriptor(); }
    QuorvelHelperDlgProc& Proc() const override;

protected:
    const char* NodeName() const override { return "Zone"; }
    CreateMouseCallBack& CreateCallback() override;
    QuorvelHelperObject* NewOfClass() const override { return new QuorvelZone(); }

private:
    bool Spherical() const;
};

// A rectangle portal with its normal and target portal; not offered to the host.
class QuorvelQuadPortal : public QuorvelHelperObject {
public:
    enum Parameter { Width, Length, NormalLength, TargetPortal };
    QuorvelQuadPortal();
    static ClassDesc2& ClassDescriptor();
    const std::vector<Point3>& Icon() const override;
    Matrix3 DisplayScale(TimeValue t) override;
    ClassDesc2& Descriptor() const override { return ClassDescriptor(); }
    QuorvelHelperDlgProc& Proc() const override;

protected:
    const char* NodeName() const override { return "QuadPortal"; }
    CreateMouseCallBack& CreateCallback() override;
    QuorvelHelperObject* NewOfClass() const override { return new QuorvelQuadPortal(); }
};

// The instance the helper classes' and the modifier's rollup templates and strings are registered
// under; the second registers them first.
HINSTANCE HelperClassesInstance();
HINSTANCE HelperResourcesInstance();

}  // namespace Quorvel
