/*
 * Implements the sky box, sky dome and sky plane pages on one base class. The base shows the
 * enable and draw-first checks, and when it is given a curve it adds two spinners, one for the
 * value the curve describes and one for the tiling. The curve holds a label and pointers to the
 * accessor's getter and setter, so the derived classes differ in nothing but the curve they pass.
 */
#include "objectsettings/SkyPages.h"

#include <wx/checkbox.h>

#include "dialogs/ApplicationControls.h"
#include "dialogs/SpinnerControl.h"
#include "objectsettings/PageControls.h"

namespace Quorvel {

namespace {

// These objects live as long as the program, which matters because a page keeps just a pointer to
// its curve.
const ObjectSettingsDialog_SkyPage::Curve domeCurvature{"Curvature", &QuorvelObjectSettingsAccessor::GetCurvature,
                                                         &QuorvelObjectSettingsAccessor::SetCurvature};
const ObjectSettingsDialog_SkyPage::Curve skyPlaneBow{"Bow", &QuorvelObjectSettingsAccessor::GetBow,
                                                      &QuorvelObjectSettingsAccessor::SetBow};

}  // namespace

// `curve` may be null, which means a page without spinners; otherwise it must outlive the page.
ObjectSettingsDialog_SkyPage::ObjectSettingsDialog_SkyPage(wxWindow* parent, QuorvelObjectSettingsAccessor settings,
                                                           const wxSize& size, const Curve* curve)
    : SettingsPage(parent, wxID_ANY, wxDefaultPosition, size), settings(settings), curve(curve)
{
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    wxStaticBoxSizer* group = AddPageGroup(this, pageSizer, "General Settings");
    wxWindow* box = group->GetStaticBox();
    enableCheck = NewPageCheck(box, "Enable");
    group->Add(enableCheck, 0, wxALL, 5);
    drawFirstCheck = NewPageCheck(box, "Draw First");
    group->Add(drawFirstCheck, 0, wxALL, 5);
    if (curve) {
        wxFlexGridSizer* grid = AddPageGrid(group);
        // Adds a label cell and a spinner cell, which together fill one grid row. The caller picks
        // the spinner's borders, so the last row can have extra room below.
        const auto addSpinnerRow = [&](const char* label, int borders) {
            grid->Add(NewPageLabel(box, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
            auto* row = new wxBoxSizer(wxHORIZONTAL);
            SpinnerControl* spinner = NewPageSpinner(box, 60, 0, 100, SpinnerControl::FLOAT_VALUE, 2);
            row->Add(spinner, 0, wxALIGN_CENTER_VERTICAL | borders, 5);
            grid->Add(row, 1, wxEXPAND);
            return spinner;
        };
        curveSpinner = addSpinnerRow(curve->label, wxLEFT | wxRIGHT);
        tilingSpinner = addSpinnerRow("UV Tiling", wxLEFT | wxRIGHT | wxBOTTOM);
    }
    FinishPageLayout(this, pageSizer);
}

bool ObjectSettingsDialog_SkyPage::LoadSettings()
{
    enableCheck->SetValue(settings.GetEnableSky());
    drawFirstCheck->SetValue(settings.GetDrawSkyFirst());
    // The spinners exist just when there is a curve, so the same test guards their use here and in
    // SaveSettings.
    if (curve) {
        // Calls the getter that the curve points to on this page's settings: GetCurvature for the
        // dome, GetBow for the plane.
        curveSpinner->SetValue((settings.*curve->get)());
        float u = 0, v = 0;
        settings.GetTiling(u, v);
        // The page has one tiling spinner and it shows the U component; V is read but not
        // displayed.
        tilingSpinner->SetValue(u);
    }
    return true;
}

bool ObjectSettingsDialog_SkyPage::SaveSettings()
{
    settings.SetEnableSky(enableCheck->GetValue());
    settings.SetDrawSkyFirst(drawFirstCheck->GetValue());
    if (curve) {
        (settings.*curve->set)(float(curveSpinner->GetValue()));
        // The second component is the plane type's V tiling: it stays as stored, so switching the
        // object to a plane later does not export a V tiling of 0.
        float u = 0, v = 0;
        // Reads the stored pair before writing it. With (2, 3) stored and 4 in the spinner, the
        // result is (4, 3).
        settings.GetTiling(u, v);
        settings.SetTiling(float(tilingSpinner->GetValue()), v);
    }
    return true;
}

// Passes no curve, so this page consists of the two check boxes.
ObjectSettingsDialog_SkyBoxPage::ObjectSettingsDialog_SkyBoxPage(wxWindow* parent,
                                                                 QuorvelObjectSettingsAccessor settings,
                                                                 const wxSize& size)
    : ObjectSettingsDialog_SkyPage(parent, settings, size, nullptr)
{
}

// Adds the curvature spinner.
ObjectSettingsDialog_SkyDomePage::ObjectSettingsDialog_SkyDomePage(wxWindow* parent,
                                                                   QuorvelObjectSettingsAccessor settings,
                                                                   const wxSize& size)
    : ObjectSettingsDialog_SkyPage(parent, settings, size, &domeCurvature)
{
}

// Adds the bow spinner.
ObjectSettingsDialog_SkyPlanePage::ObjectSettingsDialog_SkyPlanePage(wxWindow* parent,
                                                                     QuorvelObjectSettingsAccessor settings,
                                                                     const wxSize& size)
    : ObjectSettingsDialog_SkyPage(parent, settings, size, &skyPlaneBow)
{
}

}  // namespace Quorvel
