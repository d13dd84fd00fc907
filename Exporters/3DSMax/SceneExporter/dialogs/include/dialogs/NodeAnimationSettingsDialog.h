#pragma once

#include "dialogs/AnimationSettingsRecords.h"
#include "dialogs/AnimationSettingsRows.h"
#include "dialogs/QuorvelDialog.h"

#include <vector>

class wxCheckBox;
class wxChoice;
class wxCommandEvent;

namespace Quorvel {

// Edits one node animation: the rows of a mesh animation's dialog without track, morph and skeleton
// options, with the interpolation of translation and rotation and the "Enabled" and "Looped" flags.
class NodeAnimationSettingsDialog : public QuorvelDialog {
public:
    enum { ID_TIME_SCALING = 0, ID_SAMPLING = 1 };

    NodeAnimationSettingsDialog(wxWindow* parent, const wxString& title,
                                const std::vector<wxString>& otherAnimationNames,
                                const NodeAnimationSettings& settings);

    NodeAnimationSettings settings;

    const AnimationSettingsRows& GetRows() const { return rows; }
    wxChoice* GetTranslationChoice() const { return translationChoice; }
    wxChoice* GetRotationChoice() const { return rotationChoice; }
    wxCheckBox* GetEnabledBox() const { return enabledBox; }
    wxCheckBox* GetLoopedBox() const { return loopedBox; }
    wxCheckBox* GetUseStartTimeBox() const { return useStartTimeBox; }
    wxCheckBox* GetCopyFirstKeyBox() const { return copyFirstKeyBox; }

private:
    void LoadControls();
    void ReadControls();
    void OnOK(wxCommandEvent& event);

    std::vector<wxString> otherAnimationNames;
    AnimationSettingsRows rows{this};
    wxChoice* translationChoice = nullptr;
    wxChoice* rotationChoice = nullptr;
    wxCheckBox* enabledBox = nullptr;
    wxCheckBox* loopedBox = nullptr;
    wxCheckBox* useStartTimeBox = nullptr;
    wxCheckBox* copyFirstKeyBox = nullptr;
};

}  // namespace Quorvel
