#pragma once

namespace Quorvel {

// Told after the scene's OGRE resources changed (resource locations or render systems): textures and
// programs may now resolve differently.
class ResourcesChangedListener {
public:
    virtual ~ResourcesChangedListener() = default;
    virtual void OnResourcesChanged() = 0;
};

// What the material rollups need of the plug-in's renderer while a main rollup is open: the material
// viewer shown (counted) and the rollup told of resource changes. The renderer sits above the
// material classes, so it installs itself here; without it the rollups work on their own.
class MaterialRollupHost {
public:
    virtual ~MaterialRollupHost() = default;
    // Counted show of the material viewer, then the listener registered.
    virtual void RollupOpened(ResourcesChangedListener* listener) = 0;
    // Every registration of the listener removed, then counted hide of the material viewer.
    virtual void RollupClosed(ResourcesChangedListener* listener) = 0;
};

// Null removes the host.
void SetMaterialRollupHost(MaterialRollupHost* host);
MaterialRollupHost* GetMaterialRollupHost();

}  // namespace Quorvel
