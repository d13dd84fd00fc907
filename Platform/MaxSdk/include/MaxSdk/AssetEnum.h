#pragma once

#include <map>
#include <string>

#include "MaxSdk/MaxTypes.h"

class ReferenceMaker;

// Flags of a file enumeration (Animatable::EnumAuxFiles).
// Skip objects that carry A_WORK1, and mark each object visited with it, so that shared objects
// and reference cycles are visited once; EnumerateAssets clears the marks again.
#define FILE_ENUM_CHECK_AWORK1 0x00000200
// Declare each asset to the callback with an accessor that can retarget it (the callback is then an
// IEnumAuxAssetsCallback); without it, objects only record their files' names.
#define FILE_ENUM_ACCESSOR_INTERFACE 0x00001000

enum AssetType { kOtherAsset = 0, kBitmapAsset = 1 };

// Receives the files an enumeration reports.
class AssetEnumCallback {
public:
    virtual ~AssetEnumCallback() = default;
    virtual void RecordAsset(const TCHAR* fileName) = 0;
};

// One asset where its owner keeps it: reads its path and stores a new path in the same place.
// Declared accessors are valid during the declaring call only.
class IAssetAccessor {
public:
    virtual ~IAssetAccessor() = default;
    virtual AssetType GetAssetType() const = 0;
    virtual std::string GetPath() const = 0;
    // False when the owner cannot take the path.
    virtual bool SetPath(const std::string& path) = 0;
};

// A callback that is also given accessors (FILE_ENUM_ACCESSOR_INTERFACE).
class IEnumAuxAssetsCallback : public AssetEnumCallback {
public:
    virtual void DeclareAsset(IAssetAccessor& accessor) = 0;
};

namespace MaxSdk {

// Enumerates the files of the maker and of everything it refers to, each object once, then clears
// the visit marks. With the scene's root node, EnumerateSceneAssets covers every node.
void EnumerateAssets(ReferenceMaker& maker, AssetEnumCallback& callback, DWORD flags);
void EnumerateSceneAssets(AssetEnumCallback& callback, DWORD flags);
// Points every asset of the scene whose path is a key of the map at the mapped path, through the
// owners' accessors, as the host's asset tracking does when files move; answers how many it changed.
int RetargetSceneAssets(const std::map<std::string, std::string>& paths);

}  // namespace MaxSdk
