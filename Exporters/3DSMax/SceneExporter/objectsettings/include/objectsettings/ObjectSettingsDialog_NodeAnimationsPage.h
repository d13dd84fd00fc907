#pragma once

#include "dialogs/SettingsPage.h"
#include "objectsettings/SamplingControls.h"
#include "settings/ObjectAccessor.h"
#include "settings/QuorvelObjectSettingsAccessor.h"

#include <vector>

class wxButton;
class wxChoice;
class wxCommandEvent;
class wxListCtrl;
class wxListEvent;

namespace Quorvel {

class ApplicationListCtrl;

// The node's transform animations: how they are sampled when an animation does not say, the default
// interpolation, and the named animations. Everything but the interpolation is written as the user
// edits, and stays whatever way the dialog ends.
class ObjectSettingsDialog_NodeAnimationsPage : public SettingsPage {
public:
    // The ids double as the bits of SaveSelectedSettings.
    enum {
        ID_SAMPLE_INTERVAL = 1,
        ID_SAMPLE_TYPE = 2,
        ID_TRANSLATION_INTERPOLATION = 4,
        ID_ROTATION_INTERPOLATION = 8,
        ID_ADD = 16,
        ID_EDIT = 32,
        ID_COPY = 64,
        ID_REMOVE = 128,
        ID_LIST = 256
    };

    ObjectSettingsDialog_NodeAnimationsPage(wxWindow* parent, ObjectAccessor object,
                                            QuorvelObjectSettingsAccessor settings, wxWindowID id = wxID_ANY,
                                            const wxPoint& position = wxDefaultPosition,
                                            const wxSize& size = wxSize(500, 515), long style = wxTAB_TRAVERSAL);

    bool LoadSettings() override;
    bool SaveSettings() override;
    bool SaveSelectedSettings(unsigned bits);
    void UpdateAnimationRow(long row);
    void EditSelectedAnimation();

    const SamplingControls& GetSampling() const { return sampling; }
    wxChoice* GetTranslationChoice() const { return translationChoice; }
    wxChoice* GetRotationChoice() const { return rotationChoice; }
    ApplicationListCtrl* GetAnimationList() const { return animationList; }
    const std::vector<QuorvelNodeAnimationSettingsAccessor>& GetAnimations() const { return animations; }

private:
    // The object's and the global sampling every row falls back to, read once for a whole rewrite.
    struct RowSampling;
    RowSampling ReadRowSampling() const;
    void UpdateAnimationRow(long row, const RowSampling& sampling);
    void UpdateAllRows();
    void OnSampleIntervalChanged(wxCommandEvent& event);
    void OnSampleTypeChanged(wxCommandEvent& event);
    void OnAddAnimation(wxCommandEvent& event);
    void OnEditAnimation(wxCommandEvent& event);
    void OnListActivated(wxListEvent& event);
    void OnCopyAnimation(wxCommandEvent& event);
    void OnRemoveAnimation(wxCommandEvent& event);
    void AppendRow(const QuorvelNodeAnimationSettingsAccessor& animation);

    QuorvelObjectSettingsAccessor settings;
    ObjectAccessor object;
    std::vector<QuorvelNodeAnimationSettingsAccessor> animations;
    bool loading = false;

    SamplingControls sampling;
    wxChoice* translationChoice = nullptr;
    wxChoice* rotationChoice = nullptr;
    wxButton* addButton = nullptr;
    wxButton* editButton = nullptr;
    wxButton* copyButton = nullptr;
    wxButton* removeButton = nullptr;
    ApplicationListCtrl* animationList = nullptr;

    wxDECLARE_EVENT_TABLE();
};

}  // namespace Quorvel
