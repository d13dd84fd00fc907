#pragma once

// Header-only, so only the test programs that include it link wxWidgets.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

namespace QuorvelTest {

namespace WindowLayoutDetail {

inline std::string Describe(wxWindow* window)
{
    wxString label = window->GetLabel();
    label.Replace("\n", " ");
    if (label.length() > 40)
        label = label.Left(40) + "...";
    const wxRect rect = window->GetRect();
    return (wxString(window->GetClassInfo()->GetClassName()) + " \"" + label + "\" at " +
            wxString::Format("%d,%d %dx%d", rect.x, rect.y, rect.width, rect.height))
        .utf8_string();
}

// What a button adds to its text: measured once on a button that fits its text exactly.
inline int ButtonPadding(wxWindow* button)
{
    static int padding = -1;
    if (padding < 0) {
        auto* probe = new wxButton(wxGetTopLevelParent(button), wxID_ANY, "M", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        probe->Hide();
        padding = probe->GetBestSize().x - probe->GetTextExtent("M").x;
        probe->Destroy();
    }
    return padding;
}

inline wxSize TextExtent(wxWindow* window, const wxString& text)
{
    wxClientDC dc(window);
    dc.SetFont(window->GetFont());
    wxCoord width = 0, height = 0;
    dc.GetMultiLineTextExtent(text, &width, &height);
    return wxSize(width, height);
}

// The width the control's text needs, or 0 when it has no text of its own to show.
inline int NeededWidth(wxWindow* window)
{
    if (auto* label = dynamic_cast<wxStaticText*>(window))
        return TextExtent(window, label->GetLabelText()).x;
    if (dynamic_cast<wxCheckBox*>(window) || dynamic_cast<wxRadioButton*>(window))
        return window->GetBestSize().x;
    if (auto* button = dynamic_cast<wxButton*>(window))
        return button->GetLabelText().empty() ? 0
                                              : TextExtent(window, button->GetLabelText()).x + ButtonPadding(window);
    if (auto* text = dynamic_cast<wxTextCtrl*>(window)) {
        if (text->IsMultiLine() || text->GetValue().empty())
            return 0;
        return text->GetSizeFromTextSize(TextExtent(window, text->GetValue()).x).x;
    }
    if (auto* choice = dynamic_cast<wxChoice*>(window)) {
        const wxString shown = choice->GetStringSelection();
        return shown.empty() ? 0 : choice->GetSizeFromTextSize(TextExtent(window, shown).x).x;
    }
    if (auto* box = dynamic_cast<wxStaticBox*>(window))
        return TextExtent(window, box->GetLabelText()).x;
    return 0;
}

// What a box's frame takes from its height, above and below its text.
constexpr int TEXT_BOX_FRAME = 2;

// The height a one-line text box needs to show a line of its font whole, descenders and underscores
// included; 0 for any other control.
inline int NeededHeight(wxWindow* window)
{
    auto* text = dynamic_cast<wxTextCtrl*>(window);
    if (!text || text->IsMultiLine())
        return 0;
    return TextExtent(window, "Custom_gjy").y + 2 * TEXT_BOX_FRAME;
}

// The list's header draws a column's text this far in from the column's left edge, clips it at
// the right edge and gives it as much room again on the right when it fits.
constexpr int HEADER_TEXT_INSET = 6;

// The report list's columns too narrow for their header's text (in the list's font, which its
// header shares), which the toolkit then cuts short.
inline void CheckColumnHeaders(wxListCtrl* list, const std::string& where, std::vector<std::string>& problems)
{
    if (!list->InReportView() || list->HasFlag(wxLC_NO_HEADER))
        return;
    for (int column = 0; column < list->GetColumnCount(); ++column) {
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(column, item);
        const int needed = TextExtent(list, item.GetText()).x + 2 * HEADER_TEXT_INSET;
        if (needed > list->GetColumnWidth(column))
            problems.push_back(Describe(list) + " shows only part of its column header \"" +
                               item.GetText().utf8_string() + "\": it needs " + std::to_string(needed) +
                               " pixels, the column has " + std::to_string(list->GetColumnWidth(column)) + where);
    }
}

inline bool Contains(const wxRect& outer, const wxRect& inner)
{
    return outer.Contains(inner.GetTopLeft()) && outer.Contains(inner.GetBottomRight());
}

inline void Visit(wxWindow* parent, std::vector<std::string>& problems)
{
    std::vector<wxWindow*> shown;
    for (wxWindow* child : parent->GetChildren())
        if (child->IsShown() && !child->IsTopLevel())
            shown.push_back(child);
    // A scrolled window's children lie in the whole area it scrolls over.
    const wxRect client(wxPoint(0, 0), dynamic_cast<wxScrollHelper*>(parent) ? parent->GetVirtualSize()
                                                                            : parent->GetClientSize());
    const std::string where = " (in " + Describe(parent) + ")";
    auto* scrolled = dynamic_cast<wxScrollHelper*>(parent);
    for (size_t index = 0; index < shown.size(); ++index) {
        wxWindow* child = shown[index];
        // Where the child lies in the area, however far it is scrolled.
        const wxRect rect(scrolled ? scrolled->CalcUnscrolledPosition(child->GetPosition()) : child->GetPosition(),
                          child->GetSize());
        if (rect.width <= 0 || rect.height <= 0)
            problems.push_back(Describe(child) + " has no room" + where);
        else if (!Contains(client, rect))
            problems.push_back(Describe(child) + " lies outside its parent's client area " +
                               wxString::Format("%dx%d", client.width, client.height).utf8_string() + where);
        for (size_t other = index + 1; other < shown.size(); ++other) {
            // Both scrolled alike.
            const wxRect otherRect(shown[other]->GetPosition() - child->GetPosition() + rect.GetPosition(),
                                   shown[other]->GetSize());
            if (!rect.Intersects(otherRect))
                continue;
            // A group box holds the controls laid out in it.
            if ((dynamic_cast<wxStaticBox*>(child) && Contains(rect, otherRect)) ||
                (dynamic_cast<wxStaticBox*>(shown[other]) && Contains(otherRect, rect)))
                continue;
            problems.push_back(Describe(child) + " overlaps " + Describe(shown[other]) + where);
        }
        const int needed = NeededWidth(child);
        if (needed > child->GetSize().x)
            problems.push_back(Describe(child) + " shows only part of its text: it needs " + std::to_string(needed) +
                               " pixels" + where);
        const int neededHeight = NeededHeight(child);
        if (neededHeight > child->GetSize().y)
            problems.push_back(Describe(child) + " cuts its text's height: it needs " + std::to_string(neededHeight) +
                               " pixels" + where);
        if (auto* list = dynamic_cast<wxListCtrl*>(child))
            CheckColumnHeaders(list, where, problems);
        // A control's own children are its business; panels and group boxes hold the dialog's.
        if (!dynamic_cast<wxControl*>(child) || dynamic_cast<wxStaticBox*>(child))
            Visit(child, problems);
    }
}

}  // namespace WindowLayoutDetail

// What a person would find wrong in the shown window as laid out now, one line per fault: a window
// that does not lie inside its screen's work area, a shown control without room, outside its
// parent's client area or over a sibling (a group box may hold its controls), too narrow for its
// text as its own font draws it (labels, check boxes, radio buttons, buttons, group box titles, the
// value of a one-line text box, the choice's current item, a report list's column headers), or a
// one-line text box lower than its font needs.
inline std::vector<std::string> LayoutProblems(wxWindow* window)
{
    std::vector<std::string> problems;
    if (window->IsTopLevel()) {
        const int display = wxDisplay::GetFromWindow(window);
        const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
        if (!WindowLayoutDetail::Contains(area, window->GetScreenRect()))
            problems.push_back(WindowLayoutDetail::Describe(window) + " does not lie inside the screen's work area " +
                               wxString::Format("%d,%d %dx%d", area.x, area.y, area.width, area.height).utf8_string());
    }
    WindowLayoutDetail::Visit(window, problems);
    return problems;
}

// Lets the toolkit show, size and draw what is pending.
inline void SettleWindows()
{
    for (int round = 0; round < 8; ++round) {
        wxMilliSleep(5);
        wxYield();
    }
}

// The lines as one text, each ending in a newline: what a failed expectation prints.
inline std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Saves what the screen shows of the window as a PNG of the name into the folder that
// QUORVEL_WINDOW_IMAGES names (with ImageMagick's import); without it, nothing. For looking at
// layouts by eye.
inline void SaveWindowImage(wxTopLevelWindow* window, const std::string& name)
{
    const char* folder = std::getenv("QUORVEL_WINDOW_IMAGES");
    if (!folder || !*folder)
        return;
    window->Raise();
    window->Refresh();
    // The toolkit maps and draws the window in its own time.
    for (int round = 0; round < 30; ++round) {
        wxMilliSleep(10);
        wxYield();
    }
    const wxRect rect = window->GetScreenRect();
    wxExecute(wxString::Format("import -window root -crop %dx%d+%d+%d ", rect.width, rect.height, rect.x, rect.y) +
                  wxString::FromUTF8(std::string(folder) + "/" + name + ".png"),
              wxEXEC_SYNC);
}

// The text as a file name: every character but a letter or digit becomes "_".
inline std::string WindowImageName(std::string text)
{
    for (char& c : text)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return text;
}

// What a person finds wrong in the shown window once it has settled (LayoutProblems), each line led
// by the name; saves what the screen shows of it under the name (SaveWindowImage).
inline std::vector<std::string> LookAtWindow(wxTopLevelWindow* window, const std::string& name)
{
    SettleWindows();
    SaveWindowImage(window, WindowImageName(name));
    std::vector<std::string> problems;
    for (const std::string& problem : LayoutProblems(window))
        problems.push_back(name + ": " + problem);
    return problems;
}

}  // namespace QuorvelTest
