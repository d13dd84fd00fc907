/*
 * Checks the registered rollup dialog templates as data, without opening a window. Each test walks
 * a table of expectations, fetches the template by its id and searches its items. Controls that
 * carry an id are looked up by that id, while captions and group boxes have the id -1 and can only
 * be found by class and text. The lookup registers the resources itself, so the tests need no
 * setup and can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "MaxSdk/DialogTemplates.h"
#include "MaxSdk/Windows.h"
#include "materials/MaterialClassTables.h"
#include "materials/MaterialRollups.h"

namespace {

using namespace Quorvel;

// Registers on each call, so repeated registration has to go on returning an empty error text. The
// checks are EXPECT because gtest's ASSERT macros need a function that returns void.
const DialogTemplate& TemplateOf(int id) {
    EXPECT_EQ("", RegisterMaterialRollupResources());
    const DialogTemplate* dialog = MaxSdk::FindDialogTemplate(MaterialClassesInstance(), id);
    EXPECT_NE(nullptr, dialog) << id;
    // Static so that the returned reference stays valid after a failed lookup. The caller then
    // searches an empty template and reports its own failure instead of reading through null.
    static const DialogTemplate none;
    return dialog ? *dialog : none;
}

// Returns the first item with the id, or null. The pointer leads into the template's own item
// list, so it is good only while that template lives and its list is unchanged.
const DialogItemTemplate* ItemOf(const DialogTemplate& dialog, int id) {
    auto found = std::find_if(dialog.items.begin(), dialog.items.end(),
                              [id](const DialogItemTemplate& item) { return item.id == id; });
    return found == dialog.items.end() ? nullptr : &*found;
}

// Requires the id -1 as well as the class and text, so a control with an id of its own and the
// same words does not count as a caption.
bool HasItemReading(const DialogTemplate& dialog, const std::string& className, const std::string& text) {
    return std::any_of(dialog.items.begin(), dialog.items.end(), [&](const DialogItemTemplate& item) {
        return item.id == -1 && item.className == className && item.text == text;
    });
}

// The tags the blocks declare, each a control of the class its kind needs, with the words shown.
TEST(MaterialRollupTemplates, EveryTagIsAControlOfItsKindWithItsText) {
    // Ids are unique only within a template: 1023 is "Color Write" in 125 and "Lock UVW" in 131. A
    // row therefore needs both numbers.
    struct Tag {
        int templateId, id;
        const char* className;
        const char* text;
    } const tags[] = {
        {124, 1001, "BUTTON", "Receives Shadows"},
        {124, 1003, "BUTTON", "Techniques are LODs"},
        {124, 1006, "CustButton", ""},
        {124, 1073, "BUTTON", ""},
        {124, 1004, "CustEdit", ""},
        {124, 1071, "SpinnerControl", ""},
        {124, 1076, "CustButton", "Edit User Data..."},
        {536, 1024, "BUTTON", "Export Material"},
        {536, 1074, "BUTTON", "Export to Separate File"},
        {536, 1110, "CustButton", "Copy Settings from Source Material"},
        {536, 1113, "CustButton", "Sync Slaves"},
        {527, 1156, "CustEdit", ""},
        {527, 1157, "BUTTON", "Export Notes"},
        {130, 1085, "CustEdit", ""},
        {130, 1043, "CustButton", ""},
        {130, 1044, "BUTTON", ""},
        {130, 1193, "SpinnerControl", ""},
        {125, 1102, "CustButton", ""},
        {125, 1208, "BUTTON", ""},
        {125, 1028, "ColorSwatch", ""},
        {125, 1047, "SpinnerControl", ""},
        {125, 1023, "BUTTON", "Color Write"},
        {125, 1032, "BUTTON", ""},
        {125, 1181, "BUTTON", "Override"},
        {125, 1220, "BUTTON", "Allow Mode Override"},
        {125, 1218, "BUTTON", "Normalize Normals"},
        {125, 1219, "BUTTON", "Transparent Sorting"},
        {125, 1025, "BUTTON", "Point Sprites"},
        {125, 1026, "BUTTON", "Attenuate"},
        {125, 1138, "BUTTON", "Depth Check"},
        {125, 1139, "BUTTON", "Depth Write"},
        {125, 1215, "BUTTON", "Alpha to Coverage"},
        {125, 1142, "BUTTON", "Lighting"},
        {125, 1216, "BUTTON", "Scissor"},
        {125, 1217, "BUTTON", "Use Clip Planes"},
        {126, 1002, "BUTTON", "Enable"},
        {126, 1115, "CustButton", "Reload"},
        {126, 1040, "COMBOBOX", ""},
        {131, 1023, "BUTTON", "Lock UVW"},
        {131, 1100, "SysListView32", ""},
        {131, 1105, "CustButton", "Edit"},
        {388, 1012, "BUTTON", "Bitmap"},
        {388, 1008, "BUTTON", "External"},
        {388, 1093, "LISTBOX", ""},
        {388, 1042, "CustButton", "Replace"},
        {388, 1249, "CustEdit", ""},
        {388, 1203, "STATIC", "Front"},
        {128, 1094, "LISTBOX", ""},
        {128, 1090, "CustButton", "Remove"},
        {128, 1099, "SpinnerControl", ""},
        {128, 1033, "ColorSwatch", ""},
        {128, 1005, "BUTTON", "Custom"},
        {128, 1045, "CustButton", "Pick"},
        {128, 1057, "CustImage", ""},
    };
    for (const Tag& tag : tags) {
        const DialogItemTemplate* item = ItemOf(TemplateOf(tag.templateId), tag.id);
        // Must be fatal, since the next lines read through the pointer.
        ASSERT_NE(nullptr, item) << tag.templateId << "/" << tag.id;
        EXPECT_EQ(tag.className, item->className) << tag.templateId << "/" << tag.id;
        EXPECT_EQ(tag.text, item->text) << tag.templateId << "/" << tag.id;
    }
}

TEST(MaterialRollupTemplates, GroupsAndLabelsReadAsTheRollupsShowThem) {
    struct Words {
        int templateId;
        const char* className;
        const char* text;
    } const words[] = {
        {124, "BUTTON", "User Data"},
        {124, "STATIC", "LOD Distance"},
        {536, "BUTTON", "Max Viewport/Render Material"},
        {527, "STATIC", "Press Ctrl + Enter to add a new line"},
        {130, "STATIC", "3DS Max Render To Texture  Destination"},
        {130, "STATIC", "16"},
        {125, "BUTTON", "Lighting/Iteration"},
        {125, "STATIC", "Const   Linear   Quad"},
        {125, "STATIC", "Illum. Stage"},
        {125, "STATIC", "Iteration Depth Bias"},
        {125, "STATIC", "16"},
        {131, "BUTTON", "Waveform Transform Animations"},
        {388, "BUTTON", "Cubic Texture Files"},
        {388, "STATIC", "Sequence Length (in seconds)"},
        {128, "BUTTON", "Rendering Object"},
        {128, "BUTTON", "Preview"},
    };
    for (const Words& w : words)
        EXPECT_TRUE(HasItemReading(TemplateOf(w.templateId), w.className, w.text)) << w.templateId << " " << w.text;
    // The low four bits of a button's style hold its type, so they are masked out before the
    // comparison with BS_GROUPBOX. Comparing the whole style would miss boxes that also carry
    // flags such as WS_VISIBLE.
    for (int id : {124, 125, 128, 130, 131, 388, 536})
        for (const DialogItemTemplate& item : TemplateOf(id).items)
            if (item.className == "BUTTON" && (item.style & 0xF) == BS_GROUPBOX) EXPECT_EQ(-1, item.id) << id;
}

}  // namespace
