#pragma once

#include "MaxSdk/FunctionPublishing.h"

class INode;
class Mtl;

namespace Quorvel {

// The functions the plug-in publishes to the host's scripts: its hidden settings objects, new
// animation settings, the logging and material message switches, its version and a plug-in
// material's view material in the viewports.
class IQuorvelGlobalFunctions {
public:
    virtual ~IQuorvelGlobalFunctions() = default;
    // The scene's settings, created with their hidden node when missing.
    virtual ReferenceTarget* GetSceneSettings() = 0;
    // The node's settings, created when missing.
    virtual ReferenceTarget* GetObjectSettingsByNode(INode* node) = 0;
    // Null, creating nothing, when no node has the name.
    virtual ReferenceTarget* GetObjectSettingsByName(const TCHAR* name) = 0;
    // New settings objects that belong to nothing yet: the script adds them where they belong.
    virtual ReferenceTarget* CreateNodeAnimation() = 0;
    virtual ReferenceTarget* CreateMeshAnimation() = 0;
    // Switches detailed logging and stores the choice in the global settings file.
    virtual void EnableDetailedLogging(bool enable) = 0;
    virtual void EnableQuorvelMaterialMessages(bool enable) = 0;
    virtual const TCHAR* GetVersion() = 0;
    // A plug-in material (the Material Editor's active one for null) shows its view material in the
    // viewports; any other material is left alone.
    virtual void ActivateViewRenderMaterial(Mtl* material) = 0;
};

class QuorvelGlobalFunctions : public IQuorvelGlobalFunctions, public FPStaticInterface {
public:
    static QuorvelGlobalFunctions& GetInstance();

    // Calls the function of the id with the converted parameters and answers 1; any other id -1.
    FPStatus _dispatch_fn(FunctionID id, TimeValue t, FPValue& result, FPParams* parameters) override;

    ReferenceTarget* GetSceneSettings() override;
    ReferenceTarget* GetObjectSettingsByNode(INode* node) override;
    ReferenceTarget* GetObjectSettingsByName(const TCHAR* name) override;
    ReferenceTarget* CreateNodeAnimation() override;
    ReferenceTarget* CreateMeshAnimation() override;
    void EnableDetailedLogging(bool enable) override;
    void EnableQuorvelMaterialMessages(bool enable) override;
    const TCHAR* GetVersion() override;
    void ActivateViewRenderMaterial(Mtl* material) override;

    // Only the plug-in's own static object is made.
    QuorvelGlobalFunctions();
};

}  // namespace Quorvel
