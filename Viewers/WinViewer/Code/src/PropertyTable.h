#pragma once

#include "WinViewer/QuorvelViewerApp.h"

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/propgrid/manager.h>
#include <wx/variant.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace Quorvel {

enum class PropertyKind { Float, Bool, Text, Colour, Choice };

// The labels and values of a choice property.
struct PropertyChoices {
    wxArrayString labels;
    wxArrayInt values;
};

// One property of a page: its label (which is also its name), how the grid shows it, how the current value
// is read from the page's target and how an edit is written back. Reader and writer share the row, so a
// page cannot show one thing and change another.
template <class Target>
struct PropertyRow {
    const char* label;
    PropertyKind kind;
    std::function<wxVariant(Target&)> read;
    std::function<void(Target&, const wxVariant&)> write;
    const PropertyChoices* choices = nullptr;
};

void AppendCategory(wxPropertyGridManager* manager, const char* label);
void AppendProperty(wxPropertyGridManager* manager, const char* label, PropertyKind kind, const wxVariant& value,
                    const PropertyChoices* choices);

// Values cross between the grid's variants and OGRE's types here.
wxVariant ColourVariant(const Ogre::ColourValue& colour);
wxVariant ColourVariant(const wxColour& colour);
wxColour ToColour(const wxVariant& value);
Ogre::ColourValue ToOgreColour(const wxVariant& value);
inline float ToFloat(const wxVariant& value) { return static_cast<float>(value.GetDouble()); }

template <class Target>
void AddRows(wxPropertyGridManager* manager, const char* category, const std::vector<PropertyRow<Target>>& rows,
             Target& target)
{
    AppendCategory(manager, category);
    for (const PropertyRow<Target>& row : rows)
        AppendProperty(manager, row.label, row.kind, row.read(target), row.choices);
}

template <class Target>
void ApplyRow(const std::vector<PropertyRow<Target>>& rows, Target& target, wxPropertyGridEvent& event)
{
    const wxPGProperty* property = event.GetProperty();
    if (property == nullptr)
        return;
    const wxString name = property->GetName();
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const PropertyRow<Target>& candidate) { return name == candidate.label; });
    if (row != rows.end())
        row->write(target, property->GetValue());
}

}  // namespace Quorvel
