#pragma once

#include <vector>

#include "dialogs/SettingsPage.h"
#include "settings/ObjectAccessor.h"
#include "settings/QuorvelObjectSettingsAccessor.h"
#include "settings/SubmeshSettings.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxCommandEvent;
class wxListCtrl;
class wxSizer;
class wxStaticText;
class wxTextCtrl;

namespace Quorvel {

// How a node's geometry becomes a mesh: name, primitive type, buffer usages, generated data and,
// per submesh, its name and texture coordinate sets. Everything is written when the page saves.
class ObjectSettingsDialog_MeshPage : public SettingsPage {
public:
    enum {
        ID_CUSTOMIZE_SUBMESHES = 0,
        ID_SUBMESH,
        ID_REFRESH,
        ID_CLEAR,
        ID_SUBMESH_NAME,
        ID_MOVE_UP,
        ID_MOVE_DOWN,
        ID_REMOVE,
        ID_TYPE_U,
        ID_TYPE_UV,
        ID_TYPE_UVW
    };

    // Reads the node's mesh as it is at time 0 for the default submeshes.
    ObjectSettingsDialog_MeshPage(wxWindow* parent, ObjectAccessor node, QuorvelObjectSettingsAccessor settings,
                                  const wxSize& size);


    bool LoadSettings() override;
    bool SaveSettings() override;

    const std::vector<SubmeshSettings>& GetSubmeshes() const { return submeshes; }
    const std::vector<SubmeshSettings>& GetDefaultSubmeshes() const { return defaultSubmeshes; }

    wxTextCtrl* GetMeshNameText() const { return meshNameText; }
    wxChoice* GetPrimitiveTypeChoice() const { return primitiveTypeChoice; }
    wxChoice* GetVertexBufferUsageChoice() const { return vertexBufferUsageChoice; }
    wxCheckBox* GetVertexBufferShadowBox() const { return vertexBufferShadowBox; }
    wxChoice* GetIndexBufferUsageChoice() const { return indexBufferUsageChoice; }
    wxCheckBox* GetIndexBufferShadowBox() const { return indexBufferShadowBox; }
    wxChoice* GetRemoveDuplicatesChoice() const { return removeDuplicatesChoice; }
    wxCheckBox* GetCheckMeshInstanceBox() const { return checkMeshInstanceBox; }
    wxChoice* GetAnimatedNormalsChoice() const { return animatedNormalsChoice; }
    wxStaticText* GetAnimatedNormalsLabel() const { return animatedNormalsLabel; }
    // The scene-deferring choices in page order: vertex colours, edge lists, normals, animated
    // normals, tangents, binormals, split mirrored, split rotated, parity in W.
    const std::vector<wxChoice*>& GetSceneSettingChoices() const { return sceneSettingChoices; }
    wxCheckBox* GetCustomizeSubmeshesBox() const { return customizeSubmeshesBox; }
    wxChoice* GetSubmeshChoice() const { return submeshChoice; }
    wxTextCtrl* GetSubmeshNameText() const { return submeshNameText; }
    wxListCtrl* GetTextureCoordinateSetList() const { return textureCoordinateSetList; }

private:
    // A label and its choice as one grid row; with indentedLabel the label is indented and kept there.
    wxChoice* AddChoiceRow(wxWindow* box, wxSizer* grid, const wxString& text, wxStaticText** indentedLabel = nullptr);
    void UpdateSubmeshControls();
    void UpdateTextureCoordinateSetRow(int row);
    // The record the set list shows: the selected one, the first for "All"; null when out of range.
    SubmeshSettings* ShownSubmesh();
    // The selected record, or every record for "All".
    std::vector<SubmeshSettings*> SelectedSubmeshes();
    bool IsSingleSubmeshSelected() const;
    int SelectedRow() const;

    void OnCustomizeSubmeshesClicked(wxCommandEvent& event);
    void OnSubmeshSelected(wxCommandEvent& event);
    void OnRefreshClicked(wxCommandEvent& event);
    void OnClearClicked(wxCommandEvent& event);
    void OnSubmeshNameChanged(wxCommandEvent& event);
    void MoveSelectedTextureCoordinateSet(int direction);
    void OnRemoveClicked(wxCommandEvent& event);
    void SetSelectedTextureCoordinateSetType(int components);

    ObjectAccessor node;
    QuorvelObjectSettingsAccessor settings;
    std::vector<SubmeshSettings> defaultSubmeshes;
    std::vector<SubmeshSettings> submeshes;

    wxTextCtrl* meshNameText = nullptr;
    wxChoice* primitiveTypeChoice = nullptr;
    wxChoice* vertexBufferUsageChoice = nullptr;
    wxCheckBox* vertexBufferShadowBox = nullptr;
    wxChoice* indexBufferUsageChoice = nullptr;
    wxCheckBox* indexBufferShadowBox = nullptr;
    wxChoice* vertexColoursChoice = nullptr;
    wxChoice* edgeListsChoice = nullptr;
    wxChoice* removeDuplicatesChoice = nullptr;
    wxCheckBox* checkMeshInstanceBox = nullptr;
    wxChoice* normalsChoice = nullptr;
    wxStaticText* animatedNormalsLabel = nullptr;
    wxChoice* animatedNormalsChoice = nullptr;
    wxChoice* tangentsChoice = nullptr;
    wxChoice* binormalsChoice = nullptr;
    wxChoice* splitMirroredChoice = nullptr;
    wxChoice* splitRotatedChoice = nullptr;
    wxChoice* parityChoice = nullptr;
    std::vector<wxChoice*> sceneSettingChoices;
    wxCheckBox* customizeSubmeshesBox = nullptr;
    wxChoice* submeshChoice = nullptr;
    wxTextCtrl* submeshNameText = nullptr;
    wxListCtrl* textureCoordinateSetList = nullptr;
    // The controls "Customize Submeshes" enables.
    std::vector<wxWindow*> submeshControls;
    // The controls that edit one record only.
    std::vector<wxWindow*> singleSubmeshControls;
};

}  // namespace Quorvel
