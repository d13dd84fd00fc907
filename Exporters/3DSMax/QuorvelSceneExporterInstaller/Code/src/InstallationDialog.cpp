/*
 * Builds the installer's dialog and carries out the install or uninstall run started from it. A
 * derived constructor fills the host name and the two item lists and then calls CreateControls,
 * which makes one check box per item, so that a box and its item share an index. The current mode,
 * 0 for install and 1 for uninstall, picks the wording, the visible groups and the item method
 * that is called. A run passes one InstallationContext through the ticked host versions, collects
 * messages in it as a tree, and derives the closing message or details window from that tree.
 */
#include "Installer/InstallationDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>

#include "Installer/InstallationDetailsDialog.h"
#include "InstallerIcon.h"
#include "InstallerText.h"
#include "UserPrompts/UserPrompts.h"

namespace Quorvel {

// The row order is the order of the entries in the version choice, so a selection index is also a
// row index. The second word becomes part of the package folder name, as in
// "Exporters/Max2010-Ogre1.8.x-" followed by the platform.
const OgreVersionRow OgreVersionTable[2] = {{"Ogre 1.7.x", "Ogre1.7.x"}, {"Ogre 1.8.x", "Ogre1.8.x"}};

// Indexed by the dialog's mode, so the install words must stay first.
const ModeWords kModeWords[2] = {{"install", "Install", "installed", "installation", "Installation"},
                                 {"uninstall", "Uninstall", "uninstalled", "uninstallation", "Uninstallation"}};

namespace {

// A static box group added to the main sizer as every group is: expanded, 8 on left, right and top.
wxStaticBoxSizer* AddGroup(wxWindow* parent, wxBoxSizer* mainSizer, const wxString& label) {
    auto* group = new wxStaticBoxSizer(wxVERTICAL, parent, label);
    mainSizer->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
    return group;
}

const wxSize kAboutTextSize(170, 40);

// An item that cannot be installed is unticked as well as disabled, because a run looks only at
// the tick of a host version's box. An item that can be installed is ticked again, which replaces
// the user's earlier choice.
void SetBoxState(wxCheckBox* box, bool canInstall) {
    box->SetValue(canInstall);
    box->Enable(canInstall);
}

}  // namespace

QuorvelInstallationDialogBase::~QuorvelInstallationDialogBase() = default;

// Needs hostName, pluginItems and otherItems filled beforehand, since the boxes are made from them
// once and not added later. Several labels start empty and get their text from UpdateLabels at the
// end.
void QuorvelInstallationDialogBase::CreateControls() {
    Create(nullptr, wxID_ANY, "Install Quorvel", wxDefaultPosition, wxSize(200, 443), wxDEFAULT_DIALOG_STYLE);
    SetIcon(GetInstallerIcon());
    SetSizeHints(200, -1);

    mainSizer = new wxBoxSizer(wxVERTICAL);

    auto* modeSizer = new wxBoxSizer(wxVERTICAL);
    auto* modeRow = new wxBoxSizer(wxHORIZONTAL);
    installButton = new wxRadioButton(this, ID_INSTALL_MODE, "Install");
    uninstallButton = new wxRadioButton(this, ID_UNINSTALL_MODE, "Uninstall");
    installButton->SetValue(mode == 0);
    uninstallButton->SetValue(mode == 1);
    modeRow->Add(installButton, 0, wxALL, 5);
    modeRow->Add(uninstallButton, 0, wxALL, 5);
    modeSizer->Add(modeRow, 0, wxALIGN_CENTER_HORIZONTAL);
    mainSizer->Add(modeSizer, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);

    wxStaticBoxSizer* aboutGroup = AddGroup(this, mainSizer, "About");
    aboutText = new wxStaticText(aboutGroup->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition,
                                 wxDefaultSize, wxST_NO_AUTORESIZE);
    aboutText->SetMinSize(kAboutTextSize);
    aboutGroup->Add(aboutText, 1, wxEXPAND | wxALL, 5);

    ogreVersionGroup = AddGroup(this, mainSizer, "Ogre 3D Version");
    ogreVersionChoice = new wxChoice(ogreVersionGroup->GetStaticBox(), ID_OGRE_VERSION);
    for (const OgreVersionRow& row : OgreVersionTable) ogreVersionChoice->Append(row.displayName);
    // A version is selected from the start, because the first RefreshItemStates below already
    // reads the choice.
    ogreVersionChoice->SetSelection(0);
    ogreVersionGroup->Add(ogreVersionChoice, 0, wxEXPAND | wxALL, 5);

    hostVersionGroup = AddGroup(this, mainSizer, Wide(FormatText("%s Versions to Install", hostName.c_str())));
    for (const auto& item : pluginItems) {
        auto* box = new wxCheckBox(hostVersionGroup->GetStaticBox(), wxID_ANY, Wide(item->GetName().displayName));
        box->SetValue(true);
        hostVersionGroup->Add(box, 0, wxALL, 5);
        // Boxes are appended in item order; RefreshItemStates and RunInstallation pair the two
        // vectors by index.
        pluginCheckBoxes.push_back(box);
    }

    otherFilesGroup = AddGroup(this, mainSizer, wxEmptyString);
    for (const auto& item : otherItems) {
        auto* box = new wxCheckBox(otherFilesGroup->GetStaticBox(), wxID_ANY, Wide(item->GetName()));
        box->SetValue(true);
        otherFilesGroup->Add(box, 0, wxALL, 5);
        otherCheckBoxes.push_back(box);
    }

    auto* detailsRow = new wxBoxSizer(wxHORIZONTAL);
    detailsCheckBox = new wxCheckBox(this, wxID_ANY, wxEmptyString);
    detailsRow->Add(detailsCheckBox, 0, wxALL, 7);
    mainSizer->Add(detailsRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    actionButton = new wxButton(this, ID_ACTION, wxEmptyString);
    closeButton = new wxButton(this, wxID_OK, "&Close");
    buttonRow->Add(actionButton, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);
    buttonRow->Add(closeButton, 0, wxRIGHT | wxBOTTOM, 5);
    mainSizer->Add(buttonRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // The window's close box and the Close button share one handler, so both ways of leaving end
    // the dialog alike.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCloseDialog(); });
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnModeSelected(0); }, ID_INSTALL_MODE);
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnModeSelected(1); }, ID_UNINSTALL_MODE);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCloseDialog(); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunInstallation(); }, ID_ACTION);
    // Another Ogre version changes only which plug-in packages are looked for, so the other files
    // keep the user's ticks.
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { RefreshItemStates(false); }, ID_OGRE_VERSION);

    SetSizer(mainSizer);
    Layout();
    // Runs after the boxes and the version choice exist. UpdateLabels comes last because it fits
    // the window to the final texts, including any problem added to a box label here.
    RefreshItemStates(true);
    UpdateLabels();
}

void QuorvelInstallationDialogBase::PrepareContext(InstallationContext& context) {
    // With nothing selected wxWidgets returns -1, which falls to row 0 like any other value than
    // 1, so the table is not read out of range.
    const int selection = ogreVersionChoice->GetSelection();
    const OgreVersionRow& row = OgreVersionTable[selection == 1 ? 1 : 0];
    context.ogreVersion = {row.displayName, row.folderWord};
}

void QuorvelInstallationDialogBase::RefreshItemStates(bool includeOtherItems) {
    InstallationContext context;
    PrepareContext(context);
    for (std::size_t i = 0; i < pluginItems.size(); ++i) {
        // The reason is put in the label, giving for example "3DS Max 2010 (its folder /opt/max/
        // has no plugins folder)". A version that is not installed, or whose package is absent, is
        // disabled without a reason, as GetInstallProblem returns an empty text for it.
        const std::string problem = pluginItems[i]->GetInstallProblem(context);
        const std::string& name = pluginItems[i]->GetName().displayName;
        pluginCheckBoxes[i]->SetLabel(Wide(problem.empty() ? name : name + " (" + problem + ")"));
        SetBoxState(pluginCheckBoxes[i], pluginItems[i]->CanInstall(context));
    }
    if (!includeOtherItems) return;
    for (std::size_t i = 0; i < otherItems.size(); ++i) SetBoxState(otherCheckBoxes[i], otherItems[i]->CanInstall(context));
}

// Rewrites what depends on the mode, so it must run after each change of mode. The ticks are left
// as they are.
void QuorvelInstallationDialogBase::UpdateLabels() {
    const ModeWords& words = kModeWords[mode];
    SetTitle(Wide(FormatText("%s Quorvel", words.capitalVerb)));
    aboutText->SetLabel(Wide(FormatText("This tool will %s the Quorvel Scene Exporter for each of the selected %s versions.",
                                        words.verb, hostName.c_str())));
    // The sentence is not wrapped: the text takes the width it needs, the least size kept.
    const wxSize sentence = aboutText->GetTextExtent(aboutText->GetLabel());
    aboutText->SetMinSize(wxSize(std::max(kAboutTextSize.x, sentence.x), std::max(kAboutTextSize.y, sentence.y)));
    hostVersionGroup->GetStaticBox()->SetLabel(
        Wide(FormatText("%s Versions to %s", hostName.c_str(), words.capitalVerb)));
    otherFilesGroup->GetStaticBox()->SetLabel(Wide(FormatText("Other Files to %s", words.capitalVerb)));
    detailsCheckBox->SetLabel(Wide(FormatText("Show %s details", words.noun)));
    actionButton->SetLabel(Wide(FormatText("&%s", words.capitalVerb)));
    // The Ogre version and the other files are choices for installing only; in mode 1 both groups
    // vanish and their space is given up.
    mainSizer->Show(ogreVersionGroup, mode == 0, true);
    mainSizer->Show(otherFilesGroup, mode == 0, true);
    Layout();
    // Fitting shrinks the window when the install-only groups are hidden.
    Fit();
}

void QuorvelInstallationDialogBase::ShowMessage(const std::string& text, const std::string& caption) {
    MessagePrompt::Show(this, Wide(text), Wide(caption), wxOK | wxICON_INFORMATION | wxCENTRE);
}

// Handles one host version as an outer message group with "Plugin Files" and the other items as
// groups inside it. Each BeginGroup needs its EndGroup on the way out, or the messages of the next
// version would land inside this one.
void QuorvelInstallationDialogBase::RunHostVersion(InstallationContext& context, std::size_t index, int& processedVersions) {
    const ModeWords& words = kModeWords[mode];
    PluginInstallationItem& item = *pluginItems[index];
    const std::string& displayName = item.GetName().displayName;
    context.BeginGroup(FormatText("Quorvel %s for %s", words.capitalNoun, displayName.c_str()));
    // Cleared for each version, so that a failure in one does not make the next skip its other
    // files.
    context.errorFlag = false;
    context.BeginGroup("Plugin Files");
    if (mode == 0) {
        // The count is still zero only for the first version handled, so the notice appears at
        // most once in a run.
        if (item.NeedsInstallNotice() && processedVersions == 0)
            ShowMessage(FormatText("The installation of the Quorvel Scene Exporter for %s will take a few minutes.\n\n"
                                   "Please be patient during this process.\n\nPress OK to start the installation.",
                                   displayName.c_str()),
                        "Installing Quorvel");
        item.Install(context);
    } else {
        item.Uninstall(context);
    }
    ++processedVersions;
    context.EndGroup();
    // The flag now tells whether the plug-in step failed. If so, one message stands for the other
    // files, which would otherwise be worked on without a usable host folder.
    if (context.errorFlag) {
        context.AddMessage(true, FormatText("Skipping %s of other files.", words.noun));
    } else {
        // These items use the targetDirectory that the plug-in item has just put into the context,
        // so they must come after it.
        for (std::size_t other = 0; other < otherItems.size(); ++other) {
            OtherInstallationItem& otherItem = *otherItems[other];
            // The other files group is hidden in uninstall mode: there every other item runs.
            if (mode == 0 && !(otherCheckBoxes[other]->GetValue() && otherItem.CanInstall(context))) continue;
            context.BeginGroup(otherItem.GetName());
            if (mode == 0)
                otherItem.Install(context);
            else
                otherItem.Uninstall(context);
            context.EndGroup();
        }
    }
    context.EndGroup();
}

// Host versions are handled one after another with the same context, and the result is judged once
// at the end over the whole message tree.
void QuorvelInstallationDialogBase::RunInstallation() {
    InstallationContext context;
    PrepareContext(context);
    context.parentWindow = this;
    const ModeWords& words = kModeWords[mode];

    int processedVersions = 0;
    for (std::size_t i = 0; i < pluginItems.size(); ++i)
        if (pluginCheckBoxes[i]->GetValue()) RunHostVersion(context, i, processedVersions);

    // With no box ticked RunHostVersion is never called and no message is recorded, which is how
    // an empty selection is noticed.
    if (context.messageCount < 1) {
        ShowMessage(FormatText("You must select at least one %s version to %s.", hostName.c_str(), words.verb),
                    FormatText("Quorvel %s Error", words.capitalNoun));
        return;
    }
    bool success = true;
    // ComputeSuccess stands left of && so that it runs for each group. With the operands swapped,
    // the groups after the first failure would not be asked.
    for (auto& group : context.root.children) success = group->ComputeSuccess() && success;

    const bool showDetails = detailsCheckBox->GetValue();
    if (!showDetails && success) {
        ShowMessage(FormatText("The Quorvel Scene Exporter was successfully %s.\n", words.participle),
                    FormatText("Quorvel %s Finished", words.capitalNoun));
        return;
    }
    std::string text;
    // With details wanted the full tree is listed, under a success sentence if there was no
    // failure. Without them this point is reached only after a failure, and just the failed
    // messages are listed.
    if (showDetails)
        text = success ? FormatText("The Quorvel Scene Exporter was successfully %s.\n\n", words.participle) : "";
    else
        text = "Errors were encountered while installing the Quorvel Scene Exporter.\n\n";
    FormatMessageTree(text, context.root.children, 0, showDetails ? ALL_MESSAGES : FAILED_MESSAGES);
    QuorvelInstallationDetailsDialog details(this, text, mode == 1);
    details.ShowModal();
}

void QuorvelInstallationDialogBase::OnCloseDialog() {
    // EndModal may be called only while the dialog runs modally; a dialog shown in the ordinary
    // way is hidden instead.
    if (IsModal())
        EndModal(wxID_OK);
    else
        Hide();
}

void QuorvelInstallationDialogBase::OnModeSelected(int newMode) {
    // Set before UpdateLabels, which reads it.
    mode = newMode;
    UpdateLabels();
}

QuorvelInstallationDialog::QuorvelInstallationDialog() {
    hostName = "3DS Max";
    // The order here is the order of the boxes and of the run. The 2008 and 9 items are added once
    // each, as their GetName pairs the plain name with an empty one.
    pluginItems.push_back(std::make_unique<InstallationItem_3DSMax2011>(true));
    pluginItems.push_back(std::make_unique<InstallationItem_3DSMax2011>(false));
    pluginItems.push_back(std::make_unique<InstallationItem_3DSMax2010>(true));
    pluginItems.push_back(std::make_unique<InstallationItem_3DSMax2010>(false));
    pluginItems.push_back(std::make_unique<InstallationItem_3DSMax2009>(true));
    pluginItems.push_back(std::make_unique<InstallationItem_3DSMax2009>(false));
    pluginItems.push_back(std::make_unique<InstallationItem_3DSMax2008>(true));
    pluginItems.push_back(std::make_unique<InstallationItem_3DSMax9>(true));
    otherItems.push_back(std::make_unique<InstallationItem_Viewers>());
    otherItems.push_back(std::make_unique<InstallationItem_CGDLL>());
    otherItems.push_back(std::make_unique<InstallationItem_CGD3D9DLL>());
    otherItems.push_back(std::make_unique<InstallationItem_CGGLDLL>());
    otherItems.push_back(std::make_unique<InstallationItem_HelpFile>());
    // Comes last, since the controls are made from the lists filled above.
    CreateControls();
}

}  // namespace Quorvel
