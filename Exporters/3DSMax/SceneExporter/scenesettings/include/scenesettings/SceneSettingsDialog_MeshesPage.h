/*
 * Declares a settings page for how a scene's meshes are exported, together with the parser for its
 * free-text reduction amount. LoadSettings and SaveSettings carry the values between the page's
 * accessor and its controls. Two private rules tie controls to each other: the submesh naming
 * governs the custom name entry, and immediate export governs the instance check. The ignored
 * meshes are kept as text in an entry, with object accessors beside it in a LineReferences member.
 */
#pragma once

#include "dialogs/SettingsPage.h"
#include "scenesettings/ListText.h"
#include "settings/ObjectAccessor.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

class wxCheckBox;
class wxRadioButton;

namespace Quorvel {

class ApplicationChoiceCtrl;
class ApplicationTextCtrl;
class SpinnerControl;

// The reduction amount as typed: the number the text begins with, read as a stream reads it
// (" 7 8" is 7, "3e2" 300, "0x10" 0); 0 when there is none or it is not a finite float.
float ReadReductionAmount(const wxString& text);

// The "Meshes" tab: mesh and submesh naming, the files written, vertex data, tangents, skeletons,
// automatic levels of detail and the ignored meshes.
class SceneSettingsDialog_MeshesPage : public SettingsPage {
public:
    SceneSettingsDialog_MeshesPage(wxWindow* parent, QuorvelSceneSettingsAccessor settings, const wxSize& size);

    bool LoadSettings() override;
    // By the Ogre page's note a false result keeps the dialog open, and this page is not one that
    // refuses. An amount that cannot be read therefore counts as 0 instead of stopping OK.
    bool SaveSettings() override;

    // The first two ids belong to the controls behind the two rules below. Other pages number from
    // 0 as well, so 0 is the submesh naming here and the render system on the Ogre page.
    enum { ID_SUBMESH_NAMING = 0, ID_EXPORT_IMMEDIATELY = 1, ID_ALL = 2, ID_SOME = 3, ID_ADD_IGNORED_MESH = 4 };

    ApplicationTextCtrl* GetPrefixText() const { return prefix; }
    ApplicationChoiceCtrl* GetSubmeshNamingChoice() const { return submeshNaming; }
    ApplicationTextCtrl* GetCustomNameText() const { return customName; }
    wxCheckBox* GetExportXmlBox() const { return exportXml; }
    wxCheckBox* GetExportBinaryBox() const { return exportBinary; }
    ApplicationChoiceCtrl* GetByteOrderChoice() const { return byteOrder; }
    wxCheckBox* GetVertexColoursBox() const { return vertexColours; }
    ApplicationChoiceCtrl* GetVertexColourFormatChoice() const { return vertexColourFormat; }
    wxCheckBox* GetWhiteBox() const { return white; }
    wxCheckBox* GetTangentsBox() const { return tangents; }
    ApplicationChoiceCtrl* GetSemanticsChoice() const { return semantics; }
    wxCheckBox* GetNormalsBox() const { return normals; }
    wxCheckBox* GetAnimatedNormalsBox() const { return animatedNormals; }
    wxCheckBox* GetBinormalsBox() const { return binormals; }
    wxCheckBox* GetEdgeListsBox() const { return edgeLists; }
    wxCheckBox* GetRemoveDuplicatesBox() const { return removeDuplicates; }
    wxCheckBox* GetExportImmediatelyBox() const { return exportImmediately; }
    wxCheckBox* GetCheckInstancesBox() const { return checkInstances; }
    wxCheckBox* GetNewSubmeshesBox() const { return newSubmeshes; }
    wxCheckBox* GetSplitMirroredBox() const { return splitMirrored; }
    wxCheckBox* GetSplitRotatedBox() const { return splitRotated; }
    wxCheckBox* GetParityInWBox() const { return parityInW; }
    wxCheckBox* GetOptimizeSkeletonBox() const { return optimizeSkeleton; }
    wxCheckBox* GetGenerateLodBox() const { return generateLod; }
    SpinnerControl* GetLodLevelsSpinner() const { return lodLevels; }
    SpinnerControl* GetLodDistanceSpinner() const { return lodDistance; }
    ApplicationTextCtrl* GetReductionAmountText() const { return reductionAmount; }
    ApplicationChoiceCtrl* GetReductionTypeChoice() const { return reductionType; }
    wxRadioButton* GetAllButton() const { return ignoreAll; }
    wxRadioButton* GetSomeButton() const { return ignoreSome; }
    ApplicationTextCtrl* GetIgnoredMeshesText() const { return ignoredMeshes; }

private:
    // The custom name entry shows only for "Custom" naming.
    void ApplyCustomNameRule();
    // Meshes written at once are not compared for instances.
    void ApplyInstanceCheckRule();
    void AddIgnoredMeshes();

    QuorvelSceneSettingsAccessor settings;
    // These pointers have no initialisers, so the constructor must set each one before a getter or
    // a rule uses it. They do not own the controls: wxWidgets destroys child windows with their
    // parent.
    ApplicationTextCtrl* prefix;
    ApplicationChoiceCtrl* submeshNaming;
    ApplicationTextCtrl* customName;
    wxCheckBox* exportXml;
    wxCheckBox* exportBinary;
    ApplicationChoiceCtrl* byteOrder;
    wxCheckBox* vertexColours;
    ApplicationChoiceCtrl* vertexColourFormat;
    wxCheckBox* white;
    wxCheckBox* tangents;
    ApplicationChoiceCtrl* semantics;
    wxCheckBox* normals;
    wxCheckBox* animatedNormals;
    wxCheckBox* binormals;
    wxCheckBox* edgeLists;
    wxCheckBox* removeDuplicates;
    wxCheckBox* exportImmediately;
    wxCheckBox* checkInstances;
    wxCheckBox* newSubmeshes;
    wxCheckBox* splitMirrored;
    wxCheckBox* splitRotated;
    wxCheckBox* parityInW;
    wxCheckBox* optimizeSkeleton;
    wxCheckBox* generateLod;
    SpinnerControl* lodLevels;
    SpinnerControl* lodDistance;
    // Text rather than a spinner, so anything can be typed; by ReadReductionAmount's rule "50%"
    // gives 50 and "abc" gives 0.
    ApplicationTextCtrl* reductionAmount;
    ApplicationChoiceCtrl* reductionType;
    wxRadioButton* ignoreAll;
    wxRadioButton* ignoreSome;
    ApplicationTextCtrl* ignoredMeshes;
    // Belongs to ignoredMeshes. It is a member by value, so ListText.h has to be included here,
    // where the controls need only forward declarations.
    LineReferences<ObjectAccessor> ignoredMeshLines;
};

}  // namespace Quorvel
