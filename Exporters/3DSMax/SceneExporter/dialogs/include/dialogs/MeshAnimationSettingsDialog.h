#pragma once

#include "dialogs/AnimationSettingsRecords.h"
#include "dialogs/AnimationSettingsRows.h"
#include "dialogs/FilteredSceneObjects.h"
#include "dialogs/QuorvelDialog.h"
#include "mesh/MeshAnimationTypeDetector.h"

#include <vector>

class wxButton;
class wxCheckBox;
class wxChoice;
class wxCommandEvent;
class wxStaticText;
class wxTextCtrl;

namespace Quorvel {

class SpinnerControl;

// Edits one mesh animation: its name, track, range, time scaling, sampling, how morph and skeleton
// data are exported and, for skeletal tracks, the bones it includes or excludes. Which controls are
// enabled follows the kind of the chosen track.
class MeshAnimationSettingsDialog : public QuorvelDialog {
public:
    enum {
        ID_TRACK = 0,
        ID_TIME_SCALING = 1,
        ID_SAMPLING = 2,
        ID_SEPARATE_SKELETON = 3,
        ID_OVERRIDE_ROOT_START = 4,
        ID_ADD_BONE = 5
    };

    // The track index must be valid for the tracks, which hold at least the object's own.
    MeshAnimationSettingsDialog(wxWindow* parent, const wxString& title, const ObjectAccessorSet& candidateBones,
                                const std::vector<wxString>& otherAnimationNames,
                                const std::vector<MeshAnimationTrack>& tracks, int initialTrackIndex,
                                const MeshAnimationSettings& settings);

    // The edited values: the caller's copy, updated from the controls on OK.
    MeshAnimationSettings settings;

    const AnimationSettingsRows& GetRows() const { return rows; }
    wxChoice* GetTrackChoice() const { return trackChoice; }
    wxChoice* GetMorphWholeObjectChoice() const { return morphWholeObjectChoice; }
    wxChoice* GetSeparateSkeletonChoice() const { return separateSkeletonChoice; }
    wxChoice* GetLinkToMainChoice() const { return linkToMainChoice; }
    wxCheckBox* GetCopyFirstKeyBox() const { return copyFirstKeyBox; }
    wxCheckBox* GetExportAsMorphBox() const { return exportAsMorphBox; }
    wxCheckBox* GetOverrideRootStartBox() const { return overrideRootStartBox; }
    SpinnerControl* GetRootStartSpinner() const { return rootStartSpinner; }
    wxTextCtrl* GetBonesText() const { return bonesText; }
    wxButton* GetAddBoneButton() const { return addBoneButton; }

    // Enables the morph and skeleton controls by the selected track's kind.
    void UpdateControlStates(bool relayout);

private:
    void LoadControls();
    void ReadControls();
    void OnAddBone(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    ObjectAccessorSet candidateBones;
    std::vector<wxString> otherAnimationNames;
    std::vector<MeshAnimationTrack> tracks;
    int initialTrackIndex;

    AnimationSettingsRows rows{this};
    wxChoice* trackChoice = nullptr;
    wxStaticText* morphWholeObjectLabel = nullptr;
    wxChoice* morphWholeObjectChoice = nullptr;
    wxStaticText* separateSkeletonLabel = nullptr;
    wxChoice* separateSkeletonChoice = nullptr;
    wxStaticText* linkToMainLabel = nullptr;
    wxChoice* linkToMainChoice = nullptr;
    wxCheckBox* copyFirstKeyBox = nullptr;
    wxCheckBox* exportAsMorphBox = nullptr;
    wxCheckBox* overrideRootStartBox = nullptr;
    SpinnerControl* rootStartSpinner = nullptr;
    wxTextCtrl* bonesText = nullptr;
    wxButton* addBoneButton = nullptr;
};

}  // namespace Quorvel
