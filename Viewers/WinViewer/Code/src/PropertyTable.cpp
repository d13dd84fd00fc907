/*
 * Builds the wxWidgets grid property that suits each property kind and converts colours between
 * variants, wxColour and OGRE values. Pages reach it through AddRows when they are filled and
 * through the converters when an edit is written back.
 */
#include "PropertyTable.h"

#include <wx/propgrid/advprops.h>
#include <wx/propgrid/props.h>

namespace Quorvel {

void AppendCategory(wxPropertyGridManager* manager, const char* label)
{
    manager->Append(new wxPropertyCategory(label));
}

void AppendProperty(wxPropertyGridManager* manager, const char* label, PropertyKind kind, const wxVariant& value,
                    const PropertyChoices* choices)
{
    switch (kind) {
    case PropertyKind::Float:
        // wxPG_LABEL makes the label serve as the property's name, by which ApplyRow later finds
        // the row.
        manager->Append(new wxFloatProperty(label, wxPG_LABEL, value.GetDouble()));
        break;
    case PropertyKind::Bool: {
        wxPGProperty* property = manager->Append(new wxBoolProperty(label, wxPG_LABEL, value.GetBool()));
        property->SetAttribute(wxPG_BOOL_USE_CHECKBOX, true);
        break;
    }
    case PropertyKind::Text:
        manager->Append(new wxStringProperty(label, wxPG_LABEL, value.GetString()));
        break;
    case PropertyKind::Colour: {
        wxPGProperty* property = manager->Append(new wxColourProperty(label, wxPG_LABEL, ToColour(value)));
        // Alpha crosses too, so an edit never drops the alpha OGRE had.
        property->SetAttribute(wxPG_COLOUR_HAS_ALPHA, true);
        break;
    }
    case PropertyKind::Choice:
        // Choices must not be null for this kind. The last argument is the enum value to select,
        // not a position in the list.
        manager->Append(new wxEnumProperty(label, wxPG_LABEL, choices->labels, choices->values,
                                           static_cast<int>(value.GetLong())));
        break;
    }
}

wxVariant ColourVariant(const wxColour& colour)
{
    // wxVariant has no constructor for wxColour; the stream operators move colours in and out.
    wxVariant value;
    value << colour;
    return value;
}

wxVariant ColourVariant(const Ogre::ColourValue& colour)
{
    return ColourVariant(QuorvelViewerApp::ToWxColour(colour));
}

wxColour ToColour(const wxVariant& value)
{
    wxColour colour;
    colour << value;
    return colour;
}

Ogre::ColourValue ToOgreColour(const wxVariant& value)
{
    return QuorvelViewerApp::ToOgreColour(ToColour(value));
}

}  // namespace Quorvel
