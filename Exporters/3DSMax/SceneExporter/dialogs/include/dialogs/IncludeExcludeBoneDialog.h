#pragma once

#include "dialogs/FilteredSceneObjects.h"
#include "dialogs/QuorvelDialog.h"

class wxCheckBox;
class wxCommandEvent;
class wxRadioButton;
class wxTextCtrl;

namespace Quorvel {

// Picks one bone and whether it is included in or excluded from an animation, alone or with the
// bones below it. OK stays open until a bone is chosen.
class IncludeExcludeBoneDialog : public QuorvelDialog {
public:
    enum { ID_CHOOSE = 0 };

    // An empty set offers every object of the scene.
    IncludeExcludeBoneDialog(wxWindow* parent, const ObjectAccessorSet& candidateBones);

    ObjectAccessor bone{nullptr};
    bool include = true;
    bool applyToDescendants = false;
    ObjectAccessorSet candidateBones;

    wxTextCtrl* GetBoneText() const { return boneText; }
    wxRadioButton* GetIncludeButton() const { return includeButton; }
    wxRadioButton* GetExcludeButton() const { return excludeButton; }
    wxCheckBox* GetDescendantsBox() const { return descendantsBox; }

private:
    void OnChooseBone(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    wxTextCtrl* boneText = nullptr;
    wxRadioButton* includeButton = nullptr;
    wxRadioButton* excludeButton = nullptr;
    wxCheckBox* descendantsBox = nullptr;
};

}  // namespace Quorvel
