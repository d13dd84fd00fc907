#pragma once

#include "MaxSdk/Notify.h"
#include "MaxSdk/Reference.h"

// The command panel's modify panel: while it follows the selection, the object of the one selected
// node is edited there through its class's automatic rollups (ClassDesc2::BeginEditParams); a new
// selection ends that edit first, naming the object that comes next.
namespace MaxSdk {

class ModifyPanelModel {
public:
    ~ModifyPanelModel();
    void Follow(bool follow);
    bool Following() const { return following_; }
    // The object edited now, or null.
    ReferenceMaker* Edited() const { return edited_; }
    // Edits this object (null: none), ending the edit of the one before.
    void Edit(ReferenceMaker* object);

private:
    static void SelectionChanged(void* param, NotifyInfo* info);

    bool following_ = false;
    ReferenceMaker* edited_ = nullptr;
};

ModifyPanelModel& ModifyPanel();

}  // namespace MaxSdk
