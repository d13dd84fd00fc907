/*
 * Describes five dialogs as tables of rows and registers them, followed by an icon, against a
 * module handle. A row names a control kind, which Item turns into a window class and style;
 * Template gathers the converted rows under the dialog's id, title and size. The table functions
 * hold data alone, so layout is changed there, while how a kind looks or behaves is changed in
 * Item. Registration builds all five templates before it hands over the first.
 */
#include "dialogs/TemplateDialogResources.h"

#include "MaxSdk/CommonControls.h"
#include "MaxSdk/DialogTemplates.h"
#include "MaxSdk/Gdi.h"

namespace Quorvel {

namespace {

constexpr DWORD Shown = WS_CHILD | WS_VISIBLE;

// One row of a template's table: id, control kind, text and rectangle in dialog units.
enum class Kind { Static, RightStatic, CustomEdit, Spinner, Edit, Combo, Button, DefaultButton, GroupBox, Radio, FirstRadio, Check };

// The text is a bare pointer, which suits the string literals in the tables because they live for
// the whole run. An id of -1 is shared by several texts, so such a row cannot be told apart by id.
struct Row {
    int id;
    Kind kind;
    const char* text;
    int x, y, width, height;
};

// Looks the kind up in a table that needs a row for every enumerator: a kind without one would
// leave className and style as DialogItemTemplate initialises them. The two radio kinds differ by
// WS_GROUP alone, which starts a new group; picking an auto radio button clears the others in its
// group. CustEdit and SpinnerControl are 3ds Max custom control classes and must be registered
// before a dialog that uses them is created.
DialogItemTemplate Item(const Row& row) {
    static const struct {
        Kind kind;
        const char* className;
        DWORD style;
    } kinds[] = {
        {Kind::Static, "STATIC", Shown},
        {Kind::RightStatic, "STATIC", Shown | SS_RIGHT},
        {Kind::CustomEdit, "CustEdit", Shown | WS_TABSTOP},
        {Kind::Spinner, "SpinnerControl", Shown},
        {Kind::Edit, "EDIT", Shown | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL},
        {Kind::Combo, "COMBOBOX", Shown | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST},
        {Kind::Button, "BUTTON", Shown | WS_TABSTOP | BS_PUSHBUTTON},
        {Kind::DefaultButton, "BUTTON", Shown | WS_TABSTOP | BS_DEFPUSHBUTTON},
        {Kind::GroupBox, "BUTTON", Shown | BS_GROUPBOX},
        {Kind::Radio, "BUTTON", Shown | BS_AUTORADIOBUTTON},
        {Kind::FirstRadio, "BUTTON", Shown | WS_GROUP | BS_AUTORADIOBUTTON},
        {Kind::Check, "BUTTON", Shown | BS_AUTOCHECKBOX},
    };
    DialogItemTemplate item;
    item.id = row.id;
    item.text = row.text;
    item.x = row.x;
    item.y = row.y;
    item.width = row.width;
    item.height = row.height;
    for (const auto& kind : kinds)
        if (kind.kind == row.kind) {
            item.className = kind.className;
            item.style = kind.style;
        }
    return item;
}

// Rows keep their table order in items. Windows takes tab order and radio groups from the order of
// a dialog's controls, so moving a row changes more than its place in the table.
DialogTemplate Template(int id, const char* title, int width, int height, std::initializer_list<Row> rows) {
    DialogTemplate dialog;
    dialog.id = id;
    dialog.title = title;
    dialog.width = width;
    dialog.height = height;
    for (const Row& row : rows) dialog.items.push_back(Item(row));
    return dialog;
}

using K = Kind;

// A numeric field is a pair of rows, an edit and a spinner that starts where the edit ends: x 63
// plus width 20 gives the spinner's x of 83. Moving or widening the edit means moving the spinner
// too. The ids 1 and 2 are IDOK and IDCANCEL, which Windows also sends for Enter and Escape.
DialogTemplate RenderToTextureDestinationTemplate() {
    return Template(
        528, "3DS Max Render To Texture Destination", 230, 116,
        {{-1, K::Static,
          "This dialog is a shortcut for setting the \"3DS Max Render To Texture Destination\" for each of the "
          "selected objects' Quorvel material techniques and passes.",
          10, 6, 211, 30},
         {1065, K::Static, "Technique", 14, 38, 34, 8},
         {1160, K::CustomEdit, "", 63, 37, 20, 10},
         {1161, K::Spinner, "0,255,0", 83, 37, 11, 10},
         {-1, K::Static, "This is the technique you intend to select in the 3DS Max Render to Texture window", 98, 36,
          123, 26},
         {1063, K::Static, "Pass", 14, 66, 16, 8},
         {1158, K::CustomEdit, "", 63, 65, 20, 10},
         {1159, K::Spinner, "0,255,0", 83, 65, 11, 10},
         {1064, K::Static, "Texture Unit", 14, 79, 41, 8},
         {1194, K::CustomEdit, "", 63, 79, 20, 10},
         {1195, K::Spinner, "0,255,0", 83, 79, 11, 10},
         {1, K::DefaultButton, "&OK", 65, 97, 50, 14},
         {2, K::Button, "Cancel", 117, 97, 50, 14}});
}

// The combo height of 100 includes the dropped-down list, as Windows reads it for this style, so
// it may exceed the dialog's own height of 91.
DialogTemplate WaveformTemplate() {
    return Template(391, "Waveform Animation", 160, 91,
                    {{1242, K::Static, "Transform Type", 17, 11, 52, 8},
                     {1031, K::Combo, "", 69, 8, 64, 100},
                     {1013, K::Static, "Wave Type", 30, 25, 38, 8},
                     {1075, K::Combo, "", 69, 23, 64, 100},
                     {1087, K::RightStatic, "Amplitude", 10, 42, 32, 8},
                     {1085, K::CustomEdit, "", 10, 52, 20, 10},
                     {1086, K::Spinner, "0,255,0", 30, 52, 11, 10},
                     {1078, K::RightStatic, "Base", 46, 42, 16, 8},
                     {1076, K::CustomEdit, "", 46, 52, 20, 10},
                     {1077, K::Spinner, "0,255,0", 66, 52, 11, 10},
                     {1081, K::RightStatic, "Frequency", 81, 43, 35, 8},
                     {1079, K::CustomEdit, "", 82, 52, 20, 10},
                     {1080, K::Spinner, "0,255,0", 102, 52, 11, 10},
                     {1084, K::RightStatic, "Phase", 117, 43, 21, 8},
                     {1082, K::CustomEdit, "", 118, 52, 20, 10},
                     {1083, K::Spinner, "0,255,0", 138, 52, 11, 10},
                     {1, K::DefaultButton, "&OK", 30, 69, 50, 14},
                     {2, K::Button, "Cancel", 83, 69, 50, 14}});
}

// Ids are unique within a dialog but not across the tables: 1082 is the Phase edit in the waveform
// dialog and the destination directory here, so a control has to be looked up through its own
// dialog window.
DialogTemplate ConvertToFramesTemplate() {
    return Template(
        531, "Convert to Frames", 248, 209,
        {{1165, K::GroupBox, "Source File", 5, 5, 235, 45},
         {-1, K::Static, "The video file to be converted to frames.", 11, 17, 132, 8},
         {1168, K::Edit, "", 11, 30, 171, 12},
         {3, K::Button, "Browse...", 185, 28, 50, 14},
         {1166, K::GroupBox, "Destination Directory", 5, 53, 235, 48},
         {-1, K::Static,
          "The directory that will contain the generated frames. Leave empty to use the source file directory.", 11,
          64, 225, 17},
         {1082, K::Edit, "", 11, 84, 171, 12},
         {4, K::Button, "Browse...", 185, 82, 50, 14},
         {1167, K::GroupBox, "Destination Base File Name", 5, 104, 235, 42},
         {-1, K::Static, "The base file name of the generated frames. For example: 'frame.jpg'", 11, 115, 225, 10},
         {1083, K::Edit, "", 11, 127, 130, 12},
         {1169, K::GroupBox, "Size", 5, 149, 235, 40},
         {1176, K::FirstRadio, "Original", 14, 160, 40, 10},
         {1177, K::Radio, "Custom", 14, 172, 40, 10},
         {1097, K::CustomEdit, "", 56, 172, 30, 10},
         {1098, K::Spinner, "0,255,0", 86, 172, 11, 10},
         {-1, K::Static, "X", 99, 173, 8, 8},
         {1026, K::CustomEdit, "", 107, 172, 30, 10},
         {1099, K::Spinner, "0,255,0", 137, 172, 11, 10},
         {1, K::DefaultButton, "&OK", 135, 192, 50, 14},
         {2, K::Button, "Cancel", 187, 192, 50, 14}});
}

// The two radio buttons stand far apart on screen, at y 37 and y 142, yet their rows must stay
// neighbours. A row with WS_GROUP between them would split the pair and let both be picked at
// once.
DialogTemplate RenderCubeMapTemplate() {
    return Template(533, "Render Cube Map", 258, 191,
                    {{1175, K::Static, "The cube map will be rendered from a camera at the world origin.", 7, 6, 244, 10},
                     {-1, K::Static, "Cube Face Width/Height", 8, 22, 79, 8},
                     {1169, K::CustomEdit, "", 90, 21, 30, 10},
                     {1170, K::Spinner, "0,255,0", 120, 21, 11, 10},
                     {1171, K::FirstRadio, "Separate Files", 8, 37, 61, 10},
                     {1172, K::Radio, "DDS File", 8, 142, 42, 10},
                     {1166, K::GroupBox, "Destination Directory", 15, 50, 235, 41},
                     {-1, K::Static, "The directory that will contain the generated cube map images.", 21, 60, 225, 10},
                     {1082, K::Edit, "", 21, 72, 171, 12},
                     {4, K::Button, "Browse...", 195, 70, 50, 14},
                     {1167, K::GroupBox, "Destination Base File Name", 15, 95, 235, 42},
                     {-1, K::Static, "The base file name of the generated images. For example: 'sky.jpg'", 21, 106,
                      225, 10},
                     {1083, K::Edit, "", 21, 118, 130, 12},
                     {1174, K::Edit, "", 21, 154, 171, 12},
                     {1173, K::Button, "Browse...", 195, 152, 50, 14},
                     {1, K::DefaultButton, "OK", 144, 171, 50, 14},
                     {2, K::Button, "Cancel", 196, 171, 50, 14}});
}

// The X between the two size fields has its own id here, unlike the one in the frames dialog, so
// it can be found by id. The check boxes toggle themselves through BS_AUTOCHECKBOX.
DialogTemplate RenderMapTemplate() {
    return Template(532, "Render Map", 253, 103,
                    {{1180, K::Static, "The height map will be rendered with all world objects.", 7, 6, 244, 10},
                     {1200, K::Static, "Dimensions", 8, 23, 36, 8},
                     {1097, K::CustomEdit, "", 60, 23, 30, 10},
                     {1098, K::Spinner, "0,255,0", 90, 23, 11, 10},
                     {1201, K::Static, "X", 104, 23, 8, 8},
                     {1026, K::CustomEdit, "", 113, 23, 30, 10},
                     {1099, K::Spinner, "0,255,0", 143, 23, 11, 10},
                     {1022, K::Check, "Square", 161, 23, 39, 10},
                     {1027, K::Check, "Rotate 90 Degrees Clockwise", 8, 39, 109, 10},
                     {1203, K::Static, "Bytes Per Pixel", 126, 40, 48, 8},
                     {1102, K::CustomEdit, "", 178, 40, 30, 10},
                     {1103, K::Spinner, "0,255,0", 208, 40, 11, 10},
                     {-1, K::Static, "Destination File", 9, 55, 50, 8},
                     {1174, K::Edit, "", 9, 66, 183, 12},
                     {1173, K::Button, "Browse...", 195, 64, 50, 14},
                     {1, K::DefaultButton, "&OK", 143, 84, 50, 14},
                     {2, K::Button, "Cancel", 195, 84, 50, 14}});
}

}  // namespace

// Stops at the first template that fails and returns what that call wrote to error. Templates
// registered before it are not taken back, and the icon is then not registered.
std::string RegisterTemplateDialogResources(HINSTANCE module) {
    std::string error;
    for (const DialogTemplate& dialog : {RenderToTextureDestinationTemplate(), WaveformTemplate(),
                                         ConvertToFramesTemplate(), RenderCubeMapTemplate(), RenderMapTemplate()})
        if (!MaxSdk::RegisterDialogTemplate(module, dialog, &error)) return error;
    MaxSdk::RegisterIcon(module, "IDI_QUORVEL");
    return error;
}

}  // namespace Quorvel
