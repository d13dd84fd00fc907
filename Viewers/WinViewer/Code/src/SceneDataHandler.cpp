/*
 * Feeds the property grid with the viewer's own settings, which live in the application object
 * rather than in a scene object. One static table pairs each label with a getter and a setter;
 * showing the page reads through the getters, and an edit in the grid goes back through the setter
 * of its row.
 */
#include "WinViewer/SceneDataHandler.h"

#include "PropertyTable.h"
#include "WinViewer/QuorvelViewerApp.h"

namespace Quorvel {

namespace {

// Labels and values are added in step, so entry 1 is both the text "30" and the value 30.
const PropertyChoices& FrameRateChoices()
{
    static const PropertyChoices choices = [] {
        PropertyChoices made;
        for (int rate : {15, 30, 60}) {
            made.labels.Add(wxString::Format("%d", rate));
            made.values.Add(rate);
        }
        return made;
    }();
    return choices;
}

const std::vector<PropertyRow<QuorvelViewerApp>>& Rows()
{
    using App = QuorvelViewerApp;
    // Plain fields can be written directly because SceneWindow::Update reads them on every active
    // frame. The ambient colour and the frame rate go through setters of the application.
    static const std::vector<PropertyRow<App>> rows = {
        {"Camera Speed", PropertyKind::Float, [](App& app) { return wxVariant(double(app.cameraSpeed)); },
         [](App& app, const wxVariant& value) { app.cameraSpeed = ToFloat(value); }},
        {"Animation Speed", PropertyKind::Float, [](App& app) { return wxVariant(double(app.animationSpeed)); },
         [](App& app, const wxVariant& value) { app.animationSpeed = ToFloat(value); }},
        {"Material Scheme", PropertyKind::Text, [](App& app) { return wxVariant(app.materialScheme); },
         [](App& app, const wxVariant& value) { app.materialScheme = value.GetString(); }},
        {"Background Color", PropertyKind::Colour, [](App& app) { return ColourVariant(app.backgroundColor); },
         [](App& app, const wxVariant& value) { app.backgroundColor = ToColour(value); }},
        {"Ambient Light Color", PropertyKind::Colour, [](App& app) { return ColourVariant(app.ambientLightColor); },
         [](App& app, const wxVariant& value) { app.SetAmbientLightColor(ToColour(value)); }},
        {"Frames Per Second", PropertyKind::Choice, [](App& app) { return wxVariant(long(app.framesPerSecond)); },
         [](App& app, const wxVariant& value) { app.SetFramesPerSecond(static_cast<int>(value.GetLong())); },
         &FrameRateChoices()},
    };
    return rows;
}

}  // namespace

void SceneDataHandler::AddProperties(wxPropertyGridManager* manager)
{
    AddRows(manager, "Scene Settings", Rows(), GetViewerApp());
}

void SceneDataHandler::PropertyChanged(wxPropertyGridManager*, wxPropertyGridEvent& event)
{
    ApplyRow(Rows(), GetViewerApp(), event);
}

}  // namespace Quorvel
