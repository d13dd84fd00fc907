/*
 * Walks the reference graph and reports the files it uses to a callback. With
 * FILE_ENUM_CHECK_AWORK1, a visited object carries the A_WORK1 mark and returns at once when
 * reached again, so a map shared by several materials is reported once. The entry points in MaxSdk
 * add that flag and clear the marks after the walk; marks left behind would make the next walk
 * skip those objects. Retargeting is such a walk too, one that asks for accessors and writes new
 * paths through them.
 */
#include "MaxSdk/AssetEnum.h"

#include <set>

#include "MaxSdk/Bitmap.h"
#include "MaxSdk/INode.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/Mtl.h"

// The mark is set before the recursion, so a cycle of references ends here. Without the flag a
// shared target is visited once for each path that leads to it.
void ReferenceMaker::EnumAuxFiles(AssetEnumCallback& callback, DWORD flags) {
    if (flags & FILE_ENUM_CHECK_AWORK1) {
        if (TestAFlag(A_WORK1)) return;
        SetAFlag(A_WORK1);
    }
    for (int i = 0; i < NumRefs(); ++i)
        if (ReferenceTarget* target = GetReference(i)) target->EnumAuxFiles(callback, flags);
}

void BitmapInfo::EnumAuxFiles(AssetEnumCallback& callback, DWORD) {
    if (!name_.empty()) callback.RecordAsset(name_.c_str());
}

namespace {

// The Bitmap map's file name as an asset.
class BitmapMapAccessor : public IAssetAccessor {
public:
    explicit BitmapMapAccessor(BitmapTex& map) : map_(map) {}
    AssetType GetAssetType() const override { return kBitmapAsset; }
    std::string GetPath() const override { return map_.GetMapName(); }
    bool SetPath(const std::string& path) override {
        map_.SetMapName(path.c_str());
        return true;
    }

private:
    BitmapTex& map_;
};

}  // namespace

void BitmapTex::EnumAuxFiles(AssetEnumCallback& callback, DWORD flags) {
    // The mark is tested but not set: the base walk at the end sets it, and would turn back before
    // the references if it were already there.
    if ((flags & FILE_ENUM_CHECK_AWORK1) && TestAFlag(A_WORK1)) return;
    if (!file_.isNull()) {
        // An accessor is handed out when the caller asked for it and the callback can take it;
        // otherwise the plain name is recorded.
        auto* declarations = flags & FILE_ENUM_ACCESSOR_INTERFACE ? dynamic_cast<IEnumAuxAssetsCallback*>(&callback) : nullptr;
        BitmapMapAccessor accessor(*this);
        if (declarations)
            declarations->DeclareAsset(accessor);
        else
            callback.RecordAsset(file_.data());
    }
    Texmap::EnumAuxFiles(callback, flags);
}

namespace MaxSdk {

namespace {

// The set, not the mark, tells what was visited, so unmarked objects are passed through as well
// and cycles end.
void ClearVisitMarks(ReferenceMaker& maker, std::set<ReferenceMaker*>& cleared) {
    if (!cleared.insert(&maker).second) return;
    maker.ClearAFlag(A_WORK1);
    for (int i = 0; i < maker.NumRefs(); ++i)
        if (ReferenceTarget* target = maker.GetReference(i)) ClearVisitMarks(*target, cleared);
}

void CollectNodes(INode* node, std::vector<INode*>& nodes) {
    nodes.push_back(node);
    for (int i = 0; i < node->NumberOfChildren(); ++i) CollectNodes(node->GetChildNode(i), nodes);
}

// Retargets each declared asset the map names.
class Retargeting : public IEnumAuxAssetsCallback {
public:
    explicit Retargeting(const std::map<std::string, std::string>& paths) : paths_(paths) {}
    void RecordAsset(const TCHAR*) override {}
    // A path is replaced once per walk: with a to b and b to c in the map, a file named a ends as
    // b.
    void DeclareAsset(IAssetAccessor& accessor) override {
        auto found = paths_.find(accessor.GetPath());
        if (found != paths_.end() && accessor.SetPath(found->second)) ++changed;
    }
    int changed = 0;

private:
    const std::map<std::string, std::string>& paths_;
};

}  // namespace

void EnumerateAssets(ReferenceMaker& maker, AssetEnumCallback& callback, DWORD flags) {
    maker.EnumAuxFiles(callback, flags | FILE_ENUM_CHECK_AWORK1);
    std::set<ReferenceMaker*> cleared;
    ClearVisitMarks(maker, cleared);
}

void EnumerateSceneAssets(AssetEnumCallback& callback, DWORD flags) {
    std::vector<INode*> nodes;
    CollectNodes(GetCOREInterface()->GetRootNode(), nodes);
    // Marks stay until the last node is done, so a material used by two nodes is reported once.
    for (INode* node : nodes) node->EnumAuxFiles(callback, flags | FILE_ENUM_CHECK_AWORK1);
    std::set<ReferenceMaker*> cleared;
    for (INode* node : nodes) ClearVisitMarks(*node, cleared);
}

int RetargetSceneAssets(const std::map<std::string, std::string>& paths) {
    Retargeting retargeting(paths);
    EnumerateSceneAssets(retargeting, FILE_ENUM_ACCESSOR_INTERFACE);
    return retargeting.changed;
}

}  // namespace MaxSdk
