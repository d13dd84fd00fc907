/*
 * Builds editors from small user data classes and compares the text they save with the stored text
 * they were given. The fixture reads its definitions from a temporary file. Build then lays out
 * one class's editors in the scrolled area, ControlOf finds a control by property name, and Saved
 * reads the text back. Tests change controls between Build and Saved, so an expected string shows
 * which values came from stored text, from defaults or from the controls. One test at the end
 * needs no window and checks colour conversion alone.
 */
#include "dialogs/UserDataPropertyEditors.h"
#include "dialogs/SpinnerControl.h"

#include "MaxHost/ControlFaces.h"
#include "TestSupport/FileEnvironment.h"
#include "TestSupport/TemporaryFolder.h"
#include "TestSupport/WxTestApplication.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/frame.h>
#include <wx/scrolwin.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <string>

using namespace Quorvel;
using namespace QuorvelTest;

namespace {

QUORVEL_FILE_ENVIRONMENT(new WxTestApplication);

// Door names 'lock' as a visibility child, but that property is declared only in its subclass
// Gate, so the link has both ends just when Gate is built. Grouped mixes plain and grouped
// properties and declares group B ahead of A, which makes sorting visible. In Loop the two check
// boxes name each other as parent.
const char* const DoorTypes =
    "<types>"
    "<enum name='Size'><enumItem name='Small' value='small'/><enumItem name='Large' value='large'/></enum>"
    "<class name='Door'>"
    "<data name='locked' type='bool' default='false' visibilityChildrenNames='lock'/>"
    "<data name='speed' type='float' controlType='spinner' minValue='0' maxValue='10' default='1'/>"
    "<data name='size' type='int2' controlType='edit'/>"
    "<data name='tint' type='rgb' default='1,1,1'/>"
    "</class>"
    "<class name='Gate' super='Door'>"
    "<data name='lock' type='string' default='none'/>"
    "<data name='weight' type='float' controlType='edit' default='0'/>"
    "<data name='count' type='int' controlType='edit' default='0'/>"
    "<data name='glow' type='rgba' default='0,0,1,0.25'/>"
    "<data name='kind' type='Size' default='small'/>"
    "<data name='label' type='string' editHeight='40'/>"
    "</class>"
    "<class name='Grouped'>"
    "<data name='b1' groupName='B'/><data name='plain1'/><data name='a1' groupName='A'/>"
    "<data name='b2' groupName='B'/><data name='plain2'/>"
    "</class>"
    "<class name='Loop'>"
    "<data name='first' type='bool' visibilityParentName='second'/>"
    "<data name='second' type='bool' visibilityParentName='first'/>"
    "<data name='leaf' visibilityParentName='second'/>"
    "</class>"
    "</types>";

// The editors of one class in a scrolled area of a frame, over definitions read from a file.
class UserDataEditors : public ::testing::Test {
protected:
    UserDataEditors()
    {
        // The frame and the area already exist here, since member initialisers run before this
        // body. The faces only have to be in place before the first editor is built.
        ControlFaces::Install();
        folder.Write("door.userdatatypes.xml", DoorTypes);
        EXPECT_TRUE(types.LoadFile(folder.File("door.userdatatypes.xml")));
    }
    ~UserDataEditors() override
    {
        // Order matters: the editors go while their parent area still exists. Destroying a frame
        // is deferred in wxWidgets, so pending work is dispatched before the faces are
        // uninstalled.
        editors.Clear(true);
        frame->Destroy();
        WxTestApplication::DispatchPending();
        ControlFaces::Uninstall();
    }
    void Build(const char* className, const std::string& text)
    {
        const UserDataClass* type = types.FindClass(className);
        // A failed ASSERT leaves just this function. The calling test goes on with whatever
        // editors were there before, so the class name is printed to explain the failures that
        // follow.
        ASSERT_NE(nullptr, type) << className;
        editors.Build(*type, area, wxString::FromUTF8(text.c_str()));
    }
    std::string Saved() { return editors.GetUserDataText().utf8_string(); }
    UserDataPropertyEditor& Editor(const std::string& name)
    {
        for (const auto& editor : editors.GetEditors())
            if (editor->GetProperty().name == name)
                return *editor;
        // A reference has to be returned even for an unknown name, so the failure is recorded and
        // the first editor stands in. This needs at least one editor to have been built.
        ADD_FAILURE() << name;
        return *editors.GetEditors().front();
    }
    template <class Control>
    Control* ControlOf(const std::string& name, size_t index = 0)
    {
        Control* control = nullptr;
        // The index counts the children this editor owns, because && leaves it untouched for the
        // others. For index 1 the first owned child lowers it to 0 and the second matches. The
        // type is checked only after the match, so a control of another type gives null and a
        // failure instead of a further search.
        for (wxWindow* child : area->GetChildren())
            if (Editor(name).Owns(child) && index-- == 0) {
                control = dynamic_cast<Control*>(child);
                break;
            }
        EXPECT_NE(nullptr, control) << name;
        return control;
    }

    // Members are destroyed in reverse order, so the editors go before the definitions they were
    // built from, and the folder goes last.
    TemporaryFolder folder;
    UserDataTypes types;
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "editors", wxDefaultPosition, wxSize(600, 800));
    wxScrolledWindow* area = new wxScrolledWindow(frame);
    UserDataPropertyEditors editors;
};

TEST_F(UserDataEditors, AnEmptyTextGivesTheClassDefaultsInPropertyOrderOnOneLine)
{
    // The size property declares no default. Its edit field stays empty, as checked below, yet
    // each missing component is saved as 0.
    Build("Door", "");
    EXPECT_EQ("<Door><locked>false</locked><speed>1</speed><size>0,0</size><tint>1,1,1</tint></Door>", Saved());

    auto* speed = ControlOf<SpinnerControl>("speed");
    EXPECT_DOUBLE_EQ(1.0, speed->GetValue());
    auto* width = ControlOf<wxTextCtrl>("size", 0);
    EXPECT_EQ(54, width->GetSize().GetWidth());
    EXPECT_EQ("", width->GetValue());
    EXPECT_NE(nullptr, ControlOf<wxTextCtrl>("size", 1));
}

TEST_F(UserDataEditors, StoredTextsKeepWhatTheControlsDoNotChange)
{
    // Each row gives the class, the text handed to Build and the text expected back. In the row
    // with size 3 and tint x, the missing second component becomes 0, the unreadable red channel
    // becomes 0 and the absent channels become 1. That gives 3,0 and 0,1,1.
    const struct {
        const char* className;
        const char* stored;
        const char* saved;
    } cases[] = {
        // Unknown elements stay where they were; missing properties are appended with defaults.
        {"Door", "<Door><speed>2.5</speed><extra>7</extra></Door>",
         "<Door><speed>2.5</speed><extra>7</extra><locked>false</locked><size>0,0</size><tint>1,1,1</tint></Door>"},
        // A root of another name keeps its name and gives its children's values.
        {"Door", "<Window><locked>yes</locked></Window>",
         "<Window><locked>true</locked><speed>1</speed><size>0,0</size><tint>1,1,1</tint></Window>"},
        // Text that is no XML starts from the defaults.
        {"Door", "<Door><speed>",
         "<Door><locked>false</locked><speed>1</speed><size>0,0</size><tint>1,1,1</tint></Door>"},
        {"Door", "just words", "<Door><locked>false</locked><speed>1</speed><size>0,0</size><tint>1,1,1</tint></Door>"},
        // An element without text takes the default; a value the user did not change keeps its
        // stored text even where the controls cannot show it: beyond the spinner's range, beyond
        // six digits, a colour channel above 1, a CDATA section.
        {"Door", "<Door><locked/><speed>50</speed><size>1, 2</size><tint>2,0.5,0</tint></Door>",
         "<Door><locked>false</locked><speed>50</speed><size>1, 2</size><tint>2,0.5,0</tint></Door>"},
        {"Door", "<Door><speed><![CDATA[4]]></speed></Door>",
         "<Door><speed><![CDATA[4]]></speed><locked>false</locked><size>0,0</size><tint>1,1,1</tint></Door>"},
        // Texts that do not spell the shown value are written as the controls show it.
        {"Door", "<Door><speed>abc</speed><size>3</size><tint>x</tint></Door>",
         "<Door><speed>0</speed><size>3,0</size><tint>0,1,1</tint><locked>false</locked></Door>"},
        {"Gate", "<Gate><weight>1234567</weight><count>3,4</count><kind>LARGE</kind><glow>0,0,1</glow></Gate>",
         "<Gate><weight>1234567</weight><count>3</count><kind>large</kind><glow>0,0,1,1</glow><lock>none</lock>"
         "<label></label><locked>false</locked><speed>1</speed><size>0,0</size><tint>1,1,1</tint></Gate>"},
    };
    for (const auto& c : cases) {
        // The rows share one area, so this also relies on Build replacing the editors of the row
        // before.
        Build(c.className, c.stored);
        EXPECT_EQ(c.saved, Saved()) << c.stored;
        // Saving must not count as an edit: a second call has to find the stored texts as
        // untouched as the first did.
        EXPECT_EQ(c.saved, Saved()) << "saving again changes nothing: " << c.stored;
    }
}

TEST_F(UserDataEditors, EditedValuesAreWrittenInTheirTextForms)
{
    // Only weight is stored, so it stays first. The rest are appended with Gate's own properties
    // ahead of those inherited from Door.
    Build("Gate", "<Gate><weight>1234567</weight></Gate>");
    // The same number 1234567 survived unedited in the test above. Once edited, a float is written
    // with six significant digits, so 1e6 comes out as 1e+06.
    ControlOf<wxTextCtrl>("weight")->SetValue("1e6");
    // Leading blanks are skipped and reading stops at the first character that is not part of the
    // number, which leaves -12.
    ControlOf<wxTextCtrl>("count")->SetValue(" -12abc");
    // These characters would end a CDATA section or open an element if they were written
    // unescaped.
    ControlOf<wxTextCtrl>("lock")->SetValue("a]]>b & <c>");
    ControlOf<wxCheckBox>("locked")->SetValue(true);
    ControlOf<SpinnerControl>("speed")->SetValue(2.5);
    // Only the second field is filled in; the empty first one is read as 0, hence 0,7.
    ControlOf<wxTextCtrl>("size", 1)->SetValue("7");
    // Channels are saved as fractions of 255: 128 / 255 is 0.501961 in six digits.
    ControlOf<wxColourPickerCtrl>("tint")->SetColour(wxColour(255, 128, 0));
    // The second control of glow holds its alpha. The default 0,0,1,0.25 therefore keeps its
    // colour and changes only in the last number.
    ControlOf<SpinnerControl>("glow", 1)->SetValue(0.5);
    ControlOf<wxChoice>("kind")->SetSelection(1);
    EXPECT_EQ("<Gate><weight>1e+06</weight><lock>a]]&gt;b &amp; &lt;c&gt;</lock><count>-12</count>"
              "<glow>0,0,1,0.5</glow><kind>large</kind><label></label><locked>true</locked><speed>2.5</speed>"
              "<size>0,7</size><tint>1,0.501961,0</tint></Gate>",
              Saved());
    // The editHeight given for label is what makes its field multi-line; lock has none and stays a
    // single line.
    EXPECT_TRUE(ControlOf<wxTextCtrl>("label")->IsMultiLine());

    // A multi-line value comes back as it was typed.
    ControlOf<wxTextCtrl>("label")->SetValue("two  blanks\nand a line");
    // Saved returns its own string before Build starts, so replacing the editors cannot disturb
    // the text being read.
    Build("Gate", Saved());
    EXPECT_EQ("two  blanks\nand a line", ControlOf<wxTextCtrl>("label")->GetValue());
    EXPECT_FALSE(ControlOf<wxTextCtrl>("lock")->IsMultiLine());
}

TEST_F(UserDataEditors, AHiddenPropertyKeepsItsTextAndLinksNeverLoop)
{
    Build("Gate", "<Gate><locked>true</locked><lock>bolt</lock></Gate>");
    auto* locked = ControlOf<wxCheckBox>("locked");
    auto* lock = ControlOf<wxTextCtrl>("lock");
    EXPECT_TRUE(lock->IsShown());
    // The new text is typed while the field is visible and the field is hidden afterwards. The
    // saved text must still say bolt, so a hidden property's edit is not written.
    lock->SetValue("latch");
    locked->SetValue(false);
    // Setting a wxCheckBox from code sends no event, so the update is asked for by hand. It
    // answers true for a control that steers others and false for the area, which belongs to no
    // editor.
    EXPECT_TRUE(editors.UpdateVisibility(locked));
    EXPECT_FALSE(editors.UpdateVisibility(area));
    EXPECT_FALSE(lock->IsShown());
    EXPECT_NE(std::string::npos, Saved().find("<lock>bolt</lock>"));

    // Two check boxes that name each other: only the first link visited is made.
    Build("Loop", "<Loop><first>true</first><second>false</second></Loop>");
    // first is linked to second, and the link back would close a circle, so second has no parent.
    // As second is unchecked, both first and leaf are hidden.
    EXPECT_EQ(&Editor("second"), Editor("first").GetParent());
    EXPECT_EQ(nullptr, Editor("second").GetParent());
    EXPECT_FALSE(Editor("first").IsShownByParents());
    EXPECT_FALSE(Editor("leaf").IsShownByParents());
}

TEST_F(UserDataEditors, UngroupedRowsComeFirstThenTheGroupsByName)
{
    Build("Grouped", "");
    std::string order;
    // Within a group the declared order is kept, so b1 stays ahead of b2, while a1 moves before
    // both although it was declared after b1.
    for (const auto& editor : editors.GetEditors())
        order += editor->GetProperty().name + " ";
    EXPECT_EQ("plain1 plain2 a1 b1 b2 ", order);
    std::string boxes;
    // Children are listed in the order they were added, so this checks the order in which the
    // group boxes were made.
    for (wxWindow* child : area->GetChildren())
        if (auto* box = dynamic_cast<wxStaticBox*>(child))
            boxes += box->GetLabel().utf8_string() + " ";
    EXPECT_EQ("A B ", boxes);
}

TEST_F(UserDataEditors, LargeTextsAndSuperClassCyclesAreHandled)
{
    std::string many = "<Door>";
    for (int index = 0; index < 10000; ++index)
        many += "<x" + std::to_string(index) + ">" + std::to_string(index) + "</x" + std::to_string(index) + ">";
    many += "</Door>";
    Build("Door", many);
    const std::string saved = Saved();
    // The closing tag </Door> has 7 characters. Everything before it must come back unchanged at
    // the very start, with the missing properties following the last unknown element.
    EXPECT_EQ(0u, saved.find(many.substr(0, many.size() - 7)));
    EXPECT_NE(std::string::npos, saved.find("<x9999>9999</x9999><locked>false</locked>"));

    // Ten thousand nested elements test the depth of the parser and the writer. The check looks
    // only for a default value, so it does not depend on which root name is kept.
    std::string deep;
    for (int index = 0; index < 10000; ++index)
        deep += "<n>";
    for (int index = 0; index < 10000; ++index)
        deep += "</n>";
    Build("Door", deep);
    EXPECT_NE(std::string::npos, Saved().find("<locked>false</locked>"));

    // Classes made in code can name each other as super classes: each is collected once.
    UserDataClass a, b;
    a.name = "A";
    b.name = "B";
    // A names B, and B names both A and itself, so following super classes without remembering
    // those already seen would not end.
    a.superClasses = {&b};
    b.superClasses = {&a, &b};
    UserDataProperty p;
    p.name = "p";
    p.displayName = "p";
    p.defaultValue = "v";
    // The list takes a copy of p, which is why the same variable can be renamed to q for the
    // second class.
    a.properties = {p};
    p.name = "q";
    b.properties = {p};
    editors.Build(a, area, "");
    // The built class gives the root name and its own properties come first, followed by those of
    // its super class.
    EXPECT_EQ("<A><p>v</p><q>v</q></A>", Saved());
}

TEST(UserDataColours, BytesBecomeFractions)
{
    float values[4];
    // Each byte is divided by 255, alpha included. The four different values would also show two
    // channels being swapped.
    WxColourToColor(wxColour(255, 128, 0, 64), values);
    EXPECT_FLOAT_EQ(1.0f, values[0]);
    EXPECT_FLOAT_EQ(128 / 255.0f, values[1]);
    EXPECT_FLOAT_EQ(0.0f, values[2]);
    EXPECT_FLOAT_EQ(64 / 255.0f, values[3]);
}

}  // namespace
