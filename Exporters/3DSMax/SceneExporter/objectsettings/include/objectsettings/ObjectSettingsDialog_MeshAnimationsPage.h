/*
 * Declares a dialog page that edits one node's mesh animation settings through wx controls. The
 * constructor takes accessors for the node and its settings by value, and the page keeps them
 * beside the mesh animation accessors, the detectors and the control pointers. LoadSettings has to
 * come first, since the selected type is null until then; after that the event table routes edits
 * to the private handlers. SaveSettings is the page's general save, while SaveSelectedSettings is
 * limited to the settings whose bits it is given.
 */
#pragma once

#include "dialogs/BipedMixerClips.h"
#include "dialogs/FilteredSceneObjects.h"
#include "dialogs/SettingsPage.h"
#include "mesh/MeshAnimationTypeDetector.h"
#include "objectsettings/SamplingControls.h"
#include "settings/ObjectAccessor.h"
#include "settings/QuorvelObjectSettingsAccessor.h"

#include <vector>

// Pointers and references are all this header needs of these classes. The detectors, the Biped
// clips and the sampling controls are members held by value, so their headers have to be included
// above.
class wxButton;
class wxCheckBox;
class wxChoice;
class wxCommandEvent;
class wxListEvent;
class wxStaticText;
class wxTextCtrl;

namespace Quorvel {

class ApplicationListCtrl;

// How a mesh's own animation is exported: the animation type its modifiers allow, the skeleton and
// its sampling, poses and vertex sampling, and the named mesh animations, which a Biped mixer's clips
// can fill. The type, the sampling and the animations are written as the user edits them.
class ObjectSettingsDialog_MeshAnimationsPage : public SettingsPage {
public:
    // The ids of the first six double as the bits of SaveSelectedSettings.
    enum {
        // Distinct powers of two let several settings travel in one unsigned value. None of the
        // ids lies between 4999 and 5999, the range wxWidgets keeps for its stock ids.
        ID_TYPE = 1,
        ID_SKELETON_SAMPLE_INTERVAL = 2,
        ID_SKELETON_SAMPLE_TYPE = 4,
        ID_VERTEX_SAMPLE_INTERVAL = 8,
        ID_VERTEX_SAMPLE_TYPE = 16,
        ID_ANIMATED_ROOT = 32,
        ID_CHOOSE_BONE = 64,
        ID_CHOOSE_OBJECT = 128,
        ID_SEPARATE_FILES = 256,
        ID_ADD = 512,
        ID_EDIT = 1024,
        ID_COPY = 2048,
        ID_REMOVE = 4096,
        ID_SYNC = 8192,
        // The last power of two that fits: wxWidgets wants explicit ids below 32767, so 32768
        // could not follow as a control id.
        ID_LIST = 16384
    };

    ObjectSettingsDialog_MeshAnimationsPage(wxWindow* parent, ObjectAccessor object,
                                            QuorvelObjectSettingsAccessor settings, wxWindowID id = wxID_ANY,
                                            const wxPoint& position = wxDefaultPosition,
                                            const wxSize& size = wxSize(500, 515), long style = wxTAB_TRAVERSAL);

    bool LoadSettings() override;
    bool SaveSettings() override;
    // The bits are the ids above joined with or: both skeleton sampling settings together are 2 |
    // 4 = 6.
    bool SaveSelectedSettings(unsigned bits);
    void UpdateAnimationRow(long row);
    void UpdateDefaultTypeLabel();
    void EditSelectedAnimation();

    wxChoice* GetTypeChoice() const { return typeChoice; }
    wxStaticText* GetDefaultTypeLabel() const { return defaultTypeLabel; }
    wxChoice* GetExportSkeletonChoice() const { return exportSkeletonChoice; }
    wxTextCtrl* GetSkeletonNameText() const { return skeletonNameText; }
    wxTextCtrl* GetAnimatedRootText() const { return animatedRootText; }
    wxButton* GetChooseBoneButton() const { return chooseBoneButton; }
    wxButton* GetSyncButton() const { return syncButton; }
    wxCheckBox* GetSeparateFilesBox() const { return separateFilesBox; }
    wxCheckBox* GetLinkToMainBox() const { return linkToMainBox; }
    wxCheckBox* GetRemoveBonesBox() const { return removeBonesBox; }
    wxCheckBox* GetExportPosesBox() const { return exportPosesBox; }
    const SamplingControls& GetSkeletonSampling() const { return skeletonSampling; }
    const SamplingControls& GetVertexSampling() const { return vertexSampling; }
    ApplicationListCtrl* GetAnimationList() const { return animationList; }
    const std::vector<QuorvelMeshAnimationSettingsAccessor>& GetAnimations() const { return meshAnimations; }
    const ObjectAccessorSet& GetBones() const { return bones; }
    const MeshAnimationTracksDetector& GetTracks() const { return tracksDetector; }

private:
    // The type entry the type choice's selection stands for; null before loading.
    const MeshAnimationChoice* SelectedType() const;
    // The object's and the global sampling every row falls back to, read once for a whole rewrite.
    struct RowSampling;
    // RowSampling is still incomplete here, which is enough for a declaration; the struct must be
    // defined before the bodies that return or read it.
    RowSampling ReadRowSampling() const;
    void UpdateAnimationRow(long row, const RowSampling& sampling);
    void UpdateAllRows();
    void FillRows();
    void AppendRow(const QuorvelMeshAnimationSettingsAccessor& animation);
    void OnTypeChanged(wxCommandEvent& event);
    void OnSamplingChanged(wxCommandEvent& event);
    void OnChooseBone(wxCommandEvent& event);
    void OnChooseObject(wxCommandEvent& event);
    void OnSeparateFilesClicked(wxCommandEvent& event);
    void OnAddAnimation(wxCommandEvent& event);
    void OnEditAnimation(wxCommandEvent& event);
    void OnListActivated(wxListEvent& event);
    void OnCopyAnimation(wxCommandEvent& event);
    void OnRemoveAnimation(wxCommandEvent& event);
    void OnSyncToBipedMixer(wxCommandEvent& event);

    ObjectAccessor object;
    QuorvelObjectSettingsAccessor settings;
    std::vector<QuorvelMeshAnimationSettingsAccessor> meshAnimations;
    MeshAnimationTypeDetector storedTypeDetector;
    MeshAnimationTypeDetector defaultTypeDetector;
    MeshAnimationTracksDetector tracksDetector;
    BipedMixerClips bipedMixerSync;
    ObjectAccessorSet bones;
    ObjectAccessor animatedRoot;
    // SamplingControls::Load raises the text event, which a handler cannot tell from typing by the
    // event alone. As edits are written at once, loading needs a mark of its own.
    bool loading = false;

    // The control pointers are null until the controls are made. The class declares no destructor
    // to delete them, as a wx parent window destroys its children.
    wxChoice* typeChoice = nullptr;
    wxStaticText* defaultTypeLabel = nullptr;
    wxChoice* exportSkeletonChoice = nullptr;
    wxTextCtrl* skeletonNameText = nullptr;
    wxTextCtrl* animatedRootText = nullptr;
    wxButton* chooseBoneButton = nullptr;
    wxButton* chooseObjectButton = nullptr;
    SamplingControls skeletonSampling;
    wxCheckBox* separateFilesBox = nullptr;
    wxCheckBox* linkToMainBox = nullptr;
    wxCheckBox* removeBonesBox = nullptr;
    wxCheckBox* exportPosesBox = nullptr;
    SamplingControls vertexSampling;
    wxButton* syncButton = nullptr;
    ApplicationListCtrl* animationList = nullptr;

    // The macro changes the access level, so a member added after it needs its own access label.
    wxDECLARE_EVENT_TABLE();
};

}  // namespace Quorvel
