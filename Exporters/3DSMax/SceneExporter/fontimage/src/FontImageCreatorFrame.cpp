/*
 * Shows a tool window whose tabbed pages edit one shared settings object, and lets the user render
 * font images, preview them, and open or save the settings as a file. Data runs from the page
 * controls through SavePages into the settings, and Render passes those to the renderer, which
 * fills the outputs. Opening a file goes the other way: the settings are replaced first and
 * LoadPages then refreshes the controls. Closing by the user just hides the window, so its
 * settings and file path are still there when ShowFontImageCreator brings it back.
 */
#include "fontimage/FontImageCreatorFrame.h"

#include "MaxSdk/Interface.h"
#include "MaxSdk/WindowHandle.h"
#include "UserPrompts/UserPrompts.h"
#include "dialogs/ApplicationColours.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/IconResources.h"
#include "dialogs/SettingsPage.h"
#include "dialogs/TabRow.h"
#include "fontimage/FontImageCreatorPages.h"
#include "fontimage/FontImageCreatorPreviewDialog.h"
#include "fontimage/ShowFontImageErrors.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

namespace Quorvel {

namespace {

const char kTitle[] = "Quorvel Font Image Creator";
const char kSettingsWildcard[] = "Font Image Settings (*.fisettings)|*.fisettings|All Files (*.*)|*.*";

FilePrompt::Answer ChooseSettingsFile(wxWindow* parent, long style)
{
    FilePrompt::Request request;
    request.parent = parent;
    request.message = "Choose Settings File";
    request.wildcard = kSettingsWildcard;
    request.style = style;
    return FilePrompt::Show(request);
}

// The format must hold exactly one %s, which takes the path.
void ShowSettingsFileError(wxWindow* parent, const char* format, const wxString& path)
{
    MessagePrompt::Show(parent, wxString::Format(format, path), kFontImageErrorCaption, wxOK | wxICON_INFORMATION);
}

}  // namespace

FontImageCreatorFrame::FontImageCreatorFrame(wxWindow* parent)
    : wxFrame(parent, wxID_ANY, kTitle, wxDefaultPosition, wxSize(620, 600), wxDEFAULT_FRAME_STYLE, "frame"),
      pages(this)
{
    ApplyApplicationColours(this);
    SetIcon(LoadIconResource("IDI_QUORVEL"));

    auto* file = new wxMenu;
    file->Append(ID_OPEN_SETTINGS, "&Open Settings...");
    file->Append(ID_SAVE_SETTINGS, "&Save Settings");
    file->Append(ID_SAVE_SETTINGS_AS, "Save Settings &As...");
    file->AppendSeparator();
    file->Append(ID_PREVIEW, "&Preview");
    file->Append(ID_RENDER, "&Render");
    file->AppendSeparator();
    file->Append(ID_EXIT, "&Close");
    auto* menuBar = new wxMenuBar;
    menuBar->Append(file, "&File");
    SetMenuBar(menuBar);

    // The pages are handed a reference to the frame's own settings object. Loading a file must
    // therefore assign into that object; pointing the frame at another one would leave the pages
    // editing the old values.
    pages.AddPage(new FontImageCreatorFrame_FontPage(this, settings), "Font");
    pages.AddPage(new FontImageCreatorFrame_CharactersPage(this, settings), "Characters");
    pages.AddPage(new FontImageCreatorFrame_OutputPage(this, settings), "Output");

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, ID_PREVIEW, "&Preview"), 0, wxALL, 5);
    buttons->Add(new wxButton(this, ID_RENDER, "&Render"), 0, wxTOP | wxBOTTOM | wxRIGHT, 5);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, ID_CLOSE, "&Close"), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(pages.GetTabRow(), 0, wxEXPAND | wxFIXED_MINSIZE | wxLEFT | wxRIGHT | wxTOP, 5);
    top->Add(pages.TakePageSizer(), 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    top->Add(buttons, 0, wxEXPAND);
    SetSizer(top);

    // These three commands share their handlers between the buttons and the menu. The Close entry
    // of the menu has its own id, ID_EXIT, and is bound to the same close handler below.
    for (int id : {int(ID_PREVIEW), int(ID_RENDER), int(ID_CLOSE)}) {
        const auto handler = id == ID_PREVIEW  ? &FontImageCreatorFrame::OnPreview
                             : id == ID_RENDER ? &FontImageCreatorFrame::OnRender
                                               : &FontImageCreatorFrame::OnCloseCommand;
        Bind(wxEVT_BUTTON, handler, this, id);
        Bind(wxEVT_MENU, handler, this, id);
    }
    Bind(wxEVT_MENU, &FontImageCreatorFrame::OnOpenSettings, this, ID_OPEN_SETTINGS);
    Bind(wxEVT_MENU, &FontImageCreatorFrame::OnSaveSettings, this, ID_SAVE_SETTINGS);
    Bind(wxEVT_MENU, &FontImageCreatorFrame::OnSaveSettingsAs, this, ID_SAVE_SETTINGS_AS);
    Bind(wxEVT_MENU, &FontImageCreatorFrame::OnCloseCommand, this, ID_EXIT);
    Bind(wxEVT_CLOSE_WINDOW, &FontImageCreatorFrame::OnCloseWindow, this);

    // Comes last because the controls must exist before they are filled, and because growing the
    // frame to its contents needs the sizer set above.
    LoadPages();
}

// Copies what the controls show into the settings. The cast has no run-time check, so whatever is
// added to the tab pages must derive from SettingsPage.
void FontImageCreatorFrame::SavePages()
{
    for (wxWindow* page : pages.GetPages())
        static_cast<SettingsPage*>(page)->SaveSettings();
}

// Runs at the end of construction and after a settings file is opened. It overwrites what the
// controls hold, so the settings must already have their new values when it is called.
void FontImageCreatorFrame::LoadPages()
{
    pages.SelectFirstPage();
    pages.LoadSettings();
    // The loaded settings may show more of a page than before.
    GrowToContents(this);
}

void FontImageCreatorFrame::UpdateTitle()
{
    SetTitle(settingsFilePath.empty() ? wxString(kTitle) : wxString(kTitle) + " - " + settingsFilePath);
}

// Saves the pages first so that a run uses what the controls show now, not the values of the last
// save. OnRender passes true and goes on to write the files; the preview dialog passes false and
// reads the outputs through the frame. On false the callers look for the reasons in
// outputs.errors.
bool FontImageCreatorFrame::Render(bool forFiles)
{
    SavePages();
    renderer.settings = settings;
    return renderer.Render(outputs, forFiles);
}

void FontImageCreatorFrame::OnRender(wxCommandEvent&)
{
    // A failed render skips SaveOutputs, so no files are written from incomplete outputs. Both
    // kinds of failure are reported from the same error list.
    if (!Render(true) || !renderer.SaveOutputs(outputs)) {
        ShowFontImageErrors(outputs.errors, this);
        return;
    }
    MessagePrompt::Show(this, "The font data has been rendered.", kFontImageCaption, wxOK | wxICON_INFORMATION);
}

// The dialog is built on first use and reused afterwards. Its UpdatePages calls back into
// Render(false) of this frame, which is where the new images come from.
void FontImageCreatorFrame::OnPreview(wxCommandEvent&)
{
    SavePages();
    if (!previewDialog)
        previewDialog = new FontImageCreatorPreviewDialog(this);
    previewDialog->Show();
    previewDialog->SetFocus();
    previewDialog->UpdatePages();
}

// The preview is closed along with the frame. Its close handler hides it too, so both windows can
// be shown again later.
void FontImageCreatorFrame::HideTool()
{
    Hide();
    if (previewDialog)
        previewDialog->Close(false);
    // Hands the focus back to the host; a hidden owner stays hidden.
    if (GetParent() && GetParent()->IsShown())
        GetParent()->Raise();
}

void FontImageCreatorFrame::OnCloseCommand(wxCommandEvent&)
{
    HideTool();
}

void FontImageCreatorFrame::OnCloseWindow(wxCloseEvent& event)
{
    // Forced closes (the owner going away) destroy the window; the user's close only hides it.
    if (!event.CanVeto()) {
        // Skipping passes the event on to the default handler of wxWidgets, which destroys the
        // frame.
        event.Skip();
        return;
    }
    event.Veto();
    HideTool();
}

void FontImageCreatorFrame::OnOpenSettings(wxCommandEvent&)
{
    const FilePrompt::Answer answer = ChooseSettingsFile(this, wxFD_OPEN);
    if (answer.result != wxID_OK)
        return;
    // Read into a copy first: a file that cannot be read leaves the settings, pages, path and title,
    // so a later Save cannot write defaults over that file.
    FontImageCreatorSettings loaded;
    if (!loaded.Load(answer.path)) {
        ShowSettingsFileError(this, "The settings file %s could not be read.", answer.path);
        return;
    }
    settingsFilePath = answer.path;
    UpdateTitle();
    // The pages read from this object, so the assignment has to come before LoadPages. Edits in
    // the controls that were not saved to a file are replaced here.
    settings = loaded;
    LoadPages();
}

// Returns false when the user cancels, and then leaves the path and title as they were.
bool FontImageCreatorFrame::ChooseSettingsFileToSave()
{
    const FilePrompt::Answer answer = ChooseSettingsFile(this, wxFD_SAVE);
    if (answer.result != wxID_OK)
        return false;
    settingsFilePath = answer.path;
    UpdateTitle();
    return true;
}

// Needs a path to be set already. The pages are saved first because edits stay in the controls
// until then.
void FontImageCreatorFrame::SaveSettingsFile()
{
    SavePages();
    if (!settings.Save(settingsFilePath))
        ShowSettingsFileError(this, "The settings file %s could not be written.", settingsFilePath);
}

void FontImageCreatorFrame::OnSaveSettings(wxCommandEvent&)
{
    if (settingsFilePath.empty())
        ChooseSettingsFileToSave();
    // Still empty here means that the prompt was cancelled, so there is nothing to write to.
    if (settingsFilePath.empty())
        return;
    SaveSettingsFile();
}

void FontImageCreatorFrame::OnSaveSettingsAs(wxCommandEvent&)
{
    // Tests the answer and not the path: a path from an earlier open or save may still be set, and
    // cancelling must not write to that file.
    if (ChooseSettingsFileToSave())
        SaveSettingsFile();
}

FontImageCreatorFrame* ShowFontImageCreator()
{
    // The weak reference turns null when the frame is destroyed, for example along with its owner,
    // so the next call builds a new frame instead of using a dangling pointer. A frame that is
    // merely hidden is reused.
    static wxWeakRef<FontImageCreatorFrame> frame;
    if (!frame)
        frame = new FontImageCreatorFrame(MaxSdk::WindowOf(GetCOREInterface()->GetMAXHWnd()));
    frame->Show();
    frame->Raise();
    return frame.get();
}

}  // namespace Quorvel
