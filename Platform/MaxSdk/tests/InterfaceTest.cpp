/*
 * Drives the host interface through small scenes built with SceneFixture and checks both the
 * answers and the traces left in Recorder and in the user interface record. Where the moment of a
 * notification matters, a test registers its own handler with a pointer to a local struct, lets
 * the host call it, and unregisters it before the struct goes away. Colours, viewport drivers,
 * unit display and the material browser are settings beside the scene's nodes, and the tests that
 * change them put them back by hand near their end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

#include <cstring>

#include "MaxSdk/ColorManager.h"
#include "MaxSdk/HostDirectories.h"
#include "MaxSdk/HostUserInterface.h"
#include "MaxSdk/PathConfigMgr.h"
#include "MaxSdk/SceneFixture.h"
#include "MaxSdk/StdMat.h"
#include "MaxSdk/UserInterfaceColors.h"
#include "TestSupport/TemporaryFolder.h"

namespace {

using MaxSdk::Recorder;
using MaxSdk::SceneFixture;

// Supplies just a base name; the host adds the number, so the first node made from it is called
// QuorvelSceneSettings01.
class NamedHelper : public HelperObject {
public:
    Class_ID ClassID() override { return Class_ID(0x5B6E7003, 0x1F3A7003); }
    void InitNodeName(TSTR& name) override { name = "QuorvelSceneSettings"; }
};

TEST(InterfaceTest, CreateObjectNodeNamesWithTheNextFreeNumber) {
    SceneFixture scene;
    INode* first = scene.Host().CreateObjectNode(new NamedHelper());
    INode* second = scene.Host().CreateObjectNode(new NamedHelper());
    EXPECT_STREQ("QuorvelSceneSettings01", first->GetName());
    EXPECT_STREQ("QuorvelSceneSettings02", second->GetName());
    EXPECT_EQ(second, scene.Root()->GetChildNode(scene.Root()->NumberOfChildren() - 1));  // appended last
    scene.Host().DeleteNode(first);
    // Deleting the first node freed 01 while 02 is still in use. The new node gets 01 and not 03,
    // so the host looks for the lowest free number and keeps no running counter.
    EXPECT_STREQ("QuorvelSceneSettings01", scene.Host().CreateObjectNode(new NamedHelper())->GetName());
    std::vector<int> codes = Recorder().NotificationCodes();
    EXPECT_EQ((std::vector<int>{NOTIFY_SCENE_ADDED_NODE, NOTIFY_SCENE_ADDED_NODE, NOTIFY_SCENE_PRE_DELETED_NODE,
                                NOTIFY_SCENE_ADDED_NODE}),
              codes);
}

TEST(InterfaceTest, FreeNumbersAreFoundQuicklyInLargeScenes) {
    SceneFixture scene;
    // Nested, renamed and like-named nodes all count; a longer number is no two-digit one.
    INode* parent = scene.AddNode("Parent");
    scene.AddNode("QuorvelSceneSettings01", nullptr, parent);
    scene.AddNode("QuorvelSceneSettings3");
    scene.AddNode("QuorvelSceneSettings003");
    scene.AddNode("QuorvelSceneSettings02x");
    // 01 is taken by the node nested under Parent, so the search has to go below the root's own
    // children. The name ending in 02x does not block 02, and neither 3 nor 003 blocks 03.
    EXPECT_STREQ("QuorvelSceneSettings02", scene.Host().CreateObjectNode(new NamedHelper())->GetName());
    EXPECT_STREQ("QuorvelSceneSettings03", scene.Host().CreateObjectNode(new NamedHelper())->GetName());
    // Thousands of nodes of one base, each taking the next number, as a scene of many boxes does.
    INode* last = nullptr;
    // 02 and 03 have just been given out, so `i` equals the number each new node receives. Past 99
    // the number simply grows wider: the last one is 2000, not a two-digit remainder.
    for (int i = 4; i <= 2000; ++i) last = scene.Host().CreateObjectNode(new NamedHelper());
    EXPECT_STREQ("QuorvelSceneSettings2000", last->GetName());
    // Four nodes were added directly under the root and 1999 were created, numbers 2 to 2000,
    // which makes 2003. The nested 01 is not a child of the root and is not counted.
    EXPECT_EQ(2003, scene.Root()->NumberOfChildren());
}

// Passed as the handler's `param`. The test fills in `expected` before deleting; the handler
// writes the other two, which keep their defaults if it is never called.
struct DeletionProbe {
    INode* expected = nullptr;
    bool stillInScene = false;
    void* param = nullptr;
};

// Looks for the node while the notification is running, because afterwards the test could no
// longer tell whether it was still in the scene. The loop sees direct children of the root alone,
// so `expected` must be one of those.
void ProbeDeletion(void* param, NotifyInfo* info) {
    auto* probe = static_cast<DeletionProbe*>(param);
    probe->param = info->callParam;
    INode* root = GetCOREInterface()->GetRootNode();
    for (int i = 0; i < root->NumberOfChildren(); ++i)
        if (root->GetChildNode(i) == probe->expected) probe->stillInScene = true;
}

TEST(InterfaceTest, PreDeleteNotificationComesBeforeRemoval) {
    SceneFixture scene;
    INode* doomed = scene.AddNode("Doomed");
    INode* child = scene.AddNode("Child", nullptr, doomed);
    scene.Host().SelectNode(doomed);
    DeletionProbe probe;
    probe.expected = doomed;
    RegisterNotification(ProbeDeletion, &probe, NOTIFY_SCENE_PRE_DELETED_NODE);
    scene.Host().DeleteNode(doomed);
    // Takes the same function, pointer and code as the registration. The probe is a local, so the
    // registration must not outlast this test.
    UnRegisterNotification(ProbeDeletion, &probe, NOTIFY_SCENE_PRE_DELETED_NODE);
    EXPECT_TRUE(probe.stillInScene);
    EXPECT_EQ(doomed, probe.param);
    EXPECT_EQ(nullptr, scene.Host().GetINodeByName("Doomed"));
    EXPECT_EQ(scene.Root(), child->GetParentNode());  // children move up
    // The node was selected before it was deleted, so deletion has to take it out of the selection
    // as well; otherwise the selection would hold a dead pointer.
    EXPECT_EQ(0, scene.Host().GetSelNodeCount());
}

TEST(InterfaceTest, DeletingAParentLeavesTheChildrensAnimationAlone) {
    SceneFixture scene;
    INode* parent = scene.AddNode("Parent");
    scene.SetPosition(parent, Point3(100, 0, 0));
    INode* still = scene.AddNode("Still", nullptr, parent);
    scene.SetPosition(still, Point3(1, 0, 0));
    INode* moving = scene.AddNode("Moving", nullptr, parent);
    scene.AddPositionKeys(moving, {{0, Point3(0, 0, 0)}, {4800, Point3(10, 0, 0)}});
    // Half way between the two keys, so that a key or an offset written at the current time during
    // the deletion would show up in the checks below.
    scene.Host().SetTime(2400);
    scene.Host().DeleteNode(parent);
    Control* position = moving->GetTMController()->GetPositionController();
    ASSERT_EQ(2, position->NumKeys());
    EXPECT_EQ(0, position->GetKeyTime(0));
    EXPECT_EQ(4800, position->GetKeyTime(1));
    // The keys run from 0 to 10, which gives 5 at the midpoint. The parent's offset of 100 is not
    // worked into them, so the animated child moves in the world when its parent goes. The still
    // child has its offset folded in instead, 1 + 100 = 101, and gets no key for it.
    EXPECT_EQ(Point3(5, 0, 0), moving->GetNodeTM(2400).GetTrans());
    EXPECT_EQ(Point3(101, 0, 0), still->GetNodeTM(2400).GetTrans());  // an unanimated child keeps its place
    EXPECT_EQ(0, still->GetTMController()->GetPositionController()->NumKeys());
    scene.Host().SetTime(0);
}

TEST(InterfaceTest, SelectionKeepsOrderAndNotifiesEachChange) {
    SceneFixture scene;
    INode* a = scene.AddNode("A");
    INode* b = scene.AddNode("B");
    // Drops whatever the scene setup recorded, so that the counts below start with the selection
    // calls.
    Recorder().Clear();
    scene.Host().SelectNode(b);
    // The 0 adds to the selection instead of replacing it, so b stays first and a follows.
    scene.Host().SelectNode(a, 0);
    scene.Host().SelectNode(a, 0);  // no change, no notification
    ASSERT_EQ(2, scene.Host().GetSelNodeCount());
    EXPECT_EQ(b, scene.Host().GetSelNode(0));
    EXPECT_EQ(a, scene.Host().GetSelNode(1));
    EXPECT_TRUE(a->Selected());
    EXPECT_EQ(2u, Recorder().notifications.size());
    EXPECT_TRUE(Recorder().redraws.empty());  // selecting redraws nothing by itself
    scene.Host().ClearNodeSelection();
    EXPECT_EQ(0, scene.Host().GetSelNodeCount());
    // Two effective selections and one clearing make three. The repeated selection of a added
    // nothing.
    EXPECT_EQ(3u, Recorder().notifications.size());
    for (const auto& call : Recorder().notifications) EXPECT_EQ(NOTIFY_SELECTIONSET_CHANGED, call.code);
    // Clearing the selection asks for a redraw by itself, unlike selecting a node.
    ASSERT_EQ(1u, Recorder().redraws.size());
    EXPECT_EQ(DWORD(REDRAW_NORMAL), Recorder().redraws[0].flag);
}

// The `param` of the logging handlers. Its address also tells registrations of the same function
// apart, so `first` and `second` can both be used with Log and removed separately.
struct Dispatch {
    std::vector<std::string>* log;
    const char* name;
};

void LogAndUnregister(void* param, NotifyInfo* info);
void Log(void* param, NotifyInfo*) {
    auto* d = static_cast<Dispatch*>(param);
    d->log->push_back(d->name);
}
// A handler receives its own `param` alone, so LogAndUnregister finds the other registration
// through this pointer. It has to be set before the broadcast.
Dispatch* secondDispatch = nullptr;
// Changes the handler list from inside a broadcast in both ways: it removes a handler that has not
// had its turn yet and appends a new one for the same code.
void LogAndUnregister(void* param, NotifyInfo* info) {
    Log(param, info);
    UnRegisterNotification(Log, secondDispatch, 12);
    RegisterNotification(Log, param, 12);
}

TEST(InterfaceTest, HandlersRunInRegistrationOrderAndMayChangeTheListMeanwhile) {
    std::vector<std::string> log;
    Dispatch first{&log, "first"}, second{&log, "second"};
    secondDispatch = &second;
    RegisterNotification(LogAndUnregister, &first, 12);
    RegisterNotification(Log, &second, 12);
    BroadcastNotification(12);
    // The removed handler is skipped although the broadcast had already begun, and the handler
    // added meanwhile is not called until the next broadcast.
    EXPECT_EQ((std::vector<std::string>{"first"}), log);  // second removed, the new one waits
    log.clear();
    BroadcastNotification(12);
    // One "first" comes from LogAndUnregister and one from the Log registration it added during
    // the previous broadcast. It registers the same Log and pointer again here, yet the single
    // unregistration below is enough to silence it.
    EXPECT_EQ((std::vector<std::string>{"first", "first"}), log);
    UnRegisterNotification(LogAndUnregister, &first, 12);
    UnRegisterNotification(Log, &first, 12);
    log.clear();
    BroadcastNotification(12);
    EXPECT_TRUE(log.empty());
}

// The scale is the length of one system unit expressed in the requested unit, so a larger system
// size raises it. With a system unit of 2 centimetres, asking for millimetres gives 2 * 10 = 20.
TEST(InterfaceTest, MasterScaleCountsUnitsPerSystemUnit) {
    SceneFixture scene;
    struct Case {
        int systemType;
        double systemSize;
        int type;
        double expected;
    };
    const Case cases[] = {
        {UNITS_INCHES, 1.0, UNITS_METERS, 0.0254},  {UNITS_INCHES, 1.0, UNITS_INCHES, 1.0},
        {UNITS_INCHES, 1.0, UNITS_FEET, 1.0 / 12},  {UNITS_METERS, 1.0, UNITS_CENTIMETERS, 100.0},
        {UNITS_CENTIMETERS, 2.0, UNITS_MILLIMETERS, 20.0}, {UNITS_KILOMETERS, 1.0, UNITS_METERS, 1000.0},
        {UNITS_FEET, 1.0, UNITS_INCHES, 12.0},     {UNITS_MILES, 1.0, UNITS_FEET, 5280.0},
    };
    for (const Case& c : cases) {
        scene.Host().SetSystemUnit(c.systemType, c.systemSize);
        // The tolerance is a fraction of the expected value, so 0.0254 and 5280 are held to the
        // same relative precision.
        EXPECT_NEAR(c.expected, scene.Host().GetMasterScale(c.type), c.expected * 1e-9)
            << c.systemType << " -> " << c.type;
    }
    DispInfo display;
    display.dispType = UNITDISP_CUSTOM;
    display.customName = "furlongs";
    // One custom unit is customValue times customUnit, here 660 feet. This part checks that the
    // settings come back as they were stored; how they shape a text is tested further down.
    display.customValue = 660;
    display.customUnit = UNITS_FEET;
    scene.Host().SetUnitDisplayInfo(display);
    DispInfo read;
    scene.Host().GetUnitDisplayInfo(&read);
    EXPECT_EQ(UNITDISP_CUSTOM, read.dispType);
    EXPECT_STREQ("furlongs", read.customName);
    EXPECT_FLOAT_EQ(660.0f, read.customValue);
}

TEST(InterfaceTest, SceneMaterialsByNameAndTheMaterialEditor) {
    SceneFixture scene;
    MultiMtl* multi = NewDefaultMultiMtl();
    multi->SetName("Multi");
    auto* inner = new StandInMtl("Inner");
    multi->SetSubMtl(1, inner);
    scene.AddNode("A")->SetMtl(multi);
    auto* other = new StandInMtl("Inner");
    scene.AddNode("B")->SetMtl(other);
    Interface7* host = GetCOREInterface7();
    EXPECT_EQ(multi, host->FindMtlNameInScene("Multi"));
    // The wanted material hangs below the multi-material on node A, so the search goes into
    // sub-materials before it reaches node B, whose own material has the same name.
    EXPECT_EQ(inner, host->FindMtlNameInScene("Inner"));  // the first in scene order
    // Names are compared with their case.
    EXPECT_EQ(nullptr, host->FindMtlNameInScene("inner"));

    EXPECT_EQ(0, host->GetActiveMtlSlot());
    EXPECT_EQ(nullptr, host->GetMtlSlot(0));
    auto* edited = new StandInMtl("Edited");
    host->PutMtlToMtlEditor(edited, 3);
    host->PutMtlToMtlEditor(other, 24);  // beyond the slots: nothing
    host->SetActiveMtlSlot(3);
    EXPECT_EQ(3, host->GetActiveMtlSlot());
    EXPECT_EQ(edited, host->GetMtlSlot(3));
    EXPECT_EQ(nullptr, host->GetMtlSlot(24));
    // A number outside the slots is not refused: slot 3 stops being active and the host reports -1
    // from then on.
    host->SetActiveMtlSlot(30);
    EXPECT_EQ(-1, host->GetActiveMtlSlot());
    host->PutMtlToMtlEditor(other, 5);
    // The node goes first, so that it no longer uses the material when DeleteMe is called. What is
    // left to check is the editor slot, which must not keep a pointer to the deleted material.
    scene.Host().DeleteNode(host->GetINodeByName("B"));
    other->DeleteMe();
    EXPECT_EQ(nullptr, host->GetMtlSlot(5));  // a slot is a reference: it empties when its material goes
    // Back to the value this test itself expects at its start.
    host->SetActiveMtlSlot(0);
}

TEST(InterfaceTest, ColoursViewportsProjectFolderAndUnitText) {
    SceneFixture scene;
    // Kept so that the colour can be put back after the change below.
    Color background = GetUIColor(COLOR_VP_BACKGROUND);
    EXPECT_EQ(8, COLOR_VP_BACKGROUND);
    SetUIColor(8, Color(0.25f, 0.5f, 1.0f));
    EXPECT_EQ(Color(0.25f, 0.5f, 1.0f), GetUIColor(8));
    SetUIColor(8, background);
    // A number without a colour reads as black.
    EXPECT_EQ(Color(0.0f, 0.0f, 0.0f), GetUIColor(99));

    Interface7* host = GetCOREInterface7();
    ASSERT_EQ(4, host->getNumViewports());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(nullptr, std::strstr(host->getViewport(i)->getGW()->getDriverString(), "OpenGL"));
    // Replaces the whole list: the number of viewports becomes the number of names given, and an
    // index past the end answers null.
    host->SetViewportDrivers({"Direct3D 9", "Mesa OpenGL 4.5"});
    ASSERT_EQ(2, host->getNumViewports());
    EXPECT_STREQ("Mesa OpenGL 4.5", host->getViewport(1)->getGW()->getDriverString());
    EXPECT_EQ(nullptr, host->getViewport(2));
    // Restores four viewports whose driver name does not contain "OpenGL", which is what the loop
    // above relies on.
    host->SetViewportDrivers(std::vector<std::string>(4, "Quorvel stand-in software renderer"));

    QuorvelTest::TemporaryFolder folder;
    IPathConfigMgr* paths = IPathConfigMgr::GetPathConfigMgr();
    EXPECT_TRUE(paths->SetCurrentProjectFolder(MaxSDK::Util::Path(folder.Path().c_str())));
    EXPECT_STREQ(folder.Path().c_str(), scene.Host().GetDir(APP_PROJECT_FOLDER_DIR));
    EXPECT_STREQ(folder.Path().c_str(), paths->GetCurrentProjectFolder().GetCStr());
    // Setting a folder that does not exist reports failure and leaves the earlier folder in force,
    // as the next check shows.
    EXPECT_FALSE(paths->SetCurrentProjectFolder(MaxSDK::Util::Path((folder.Path() + "/missing").c_str())));
    EXPECT_STREQ(folder.Path().c_str(), scene.Host().GetDir(APP_PROJECT_FOLDER_DIR));
    MaxSdk::SetHostDirectory(APP_PROJECT_FOLDER_DIR, "");

    // `length` is in system units, which are inches in this scene; `text` is what the display
    // settings make of it.
    struct Case {
        DispInfo display;
        float length;
        const char* text;
    };
    auto display = [](int type, int metric, int us, int fraction) {
        DispInfo info;
        info.dispType = type;
        info.metricDisp = metric;
        info.usDisp = us;
        info.usFrac = fraction;
        return info;
    };
    DispInfo custom = display(UNITDISP_CUSTOM, 0, 0, 0);
    custom.customName = "fl";
    custom.customValue = 2.0f;
    custom.customUnit = UNITS_INCHES;
    // The length is converted first and then written with its unit's suffix: 10 inches are 10 *
    // 2.54 = 25.4cm, 18 inches are 18 / 12 = 1.5', and 14.5 inches split into 1 foot and 2 1/2
    // inches. The custom unit is 2 inches long, so 10 inches read 5.0fl. A whole number keeps one
    // decimal, while 0.254 keeps the three it needs.
    const Case cases[] = {{display(UNITDISP_GENERIC, 0, 0, 0), 10.0f, "10.0"},
                          {display(UNITDISP_GENERIC, 0, 0, 0), 0.254f, "0.254"},
                          {display(UNITDISP_METRIC, 1, 0, 0), 10.0f, "25.4cm"},
                          {display(UNITDISP_METRIC, 2, 0, 0), 100.0f, "2.54m"},
                          {display(UNITDISP_US, 0, 0, 1), 10.5f, "10 1/2\""},
                          {display(UNITDISP_US, 0, 1, 0), 10.5f, "10.5\""},
                          {display(UNITDISP_US, 0, 3, 0), 18.0f, "1.5'"},
                          {display(UNITDISP_US, 0, 4, 3), 14.5f, "1' 2 1/2\""},
                          {custom, 10.0f, "5.0fl"}};
    for (const Case& c : cases) {
        scene.Host().SetUnitDisplayInfo(c.display);
        EXPECT_STREQ(c.text, FormatUniverseValue(c.length));
    }
    scene.Host().SetUnitDisplayInfo(DispInfo());
    // The free function and the interface method must agree, since callers may use either.
    EXPECT_DOUBLE_EQ(scene.Host().GetMasterScale(UNITS_FEET), GetMasterScale(UNITS_FEET));
}

// A length a person types is read as the host reads it: bare in the display unit, otherwise in the
// unit it names; shown again with at least the decimals a spinner asks for.
TEST(InterfaceTest, TypedLengthsAreReadInTheirUnitOrTheDisplayUnit) {
    SceneFixture scene;
    auto display = [](int type, int metric, int us) {
        DispInfo info;
        info.dispType = type;
        info.metricDisp = metric;
        info.usDisp = us;
        return info;
    };
    DispInfo custom = display(UNITDISP_CUSTOM, 0, 0);
    custom.customName = "fl";
    custom.customValue = 2.0f;
    custom.customUnit = UNITS_INCHES;
    const DispInfo metres = display(UNITDISP_METRIC, 2, 0), inches = display(UNITDISP_US, 0, 0);
    struct Case {
        DispInfo display;
        const char* typed;
        double inches;  // the system unit of a new scene
    };
    // The display unit matters for bare numbers alone. With metres shown, "5" is 5 / 0.0254
    // inches, or about 196.85, but "5cm" is 5 / 2.54, or about 1.97. Feet, inches and a fraction
    // add up: 1' 2 1/2" is 12 + 2 + 0.5 = 14.5. A bare number in the custom unit is multiplied by
    // its size, so 5 becomes 5 * 2 = 10. Blanks around the text do no harm.
    const Case cases[] = {{metres, "5", 5 / 0.0254},
                          {metres, " 5cm ", 5 / 2.54},
                          {metres, "2in", 2},
                          {metres, "-1.5 m", -1.5 / 0.0254},
                          {metres, "1km", 1000 / 0.0254},
                          {display(UNITDISP_METRIC, 1, 0), "5", 5 / 2.54},
                          {inches, "5", 5},
                          {inches, "3'", 36},
                          {inches, "1' 2 1/2\"", 14.5},
                          {inches, "3/4", 0.75},
                          {inches, "2ft", 24},
                          {display(UNITDISP_US, 0, 3), "3", 36},
                          {display(UNITDISP_GENERIC, 0, 0), "5", 5},
                          {display(UNITDISP_GENERIC, 0, 0), "25.4mm", 1},
                          {custom, "5", 10}};
    for (const Case& c : cases) {
        scene.Host().SetUnitDisplayInfo(c.display);
        float read = 0.0f;
        ASSERT_TRUE(ParseUniverseValue(c.typed, read)) << c.typed;
        // The result is a float, so the allowed error grows with the length: 1e-4 up to one inch,
        // and about 3.9 inches for the 39370 of "1km".
        EXPECT_NEAR(c.inches, read, 1e-4 * std::max(1.0, std::fabs(c.inches))) << c.typed;
    }
    // Covers a unit that is not known, a division by zero and a unit without a number. On failure
    // the output argument must stay untouched, so it starts from 7, a value no parser would leave
    // there by chance.
    for (const char* notALength : {"", "abc", "5 apples", "1/0", "m"}) {
        float read = 7.0f;
        EXPECT_FALSE(ParseUniverseValue(notALength, read)) << notALength;
        EXPECT_EQ(7.0f, read) << notALength;
    }
    scene.Host().SetUnitDisplayInfo(display(UNITDISP_GENERIC, 0, 0));
    // The second argument is the least number of decimals, not a rounding. With 2, the value 10 is
    // padded to 10.00 while 0.254 keeps its third digit; with 0, even the .0 of the default form
    // goes.
    EXPECT_STREQ("10.00", FormatUniverseValue(10.0f, 2));
    EXPECT_STREQ("0.254", FormatUniverseValue(0.254f, 2));
    EXPECT_STREQ("10", FormatUniverseValue(10.0f, 0));
    scene.Host().SetUnitDisplayInfo(metres);
    EXPECT_STREQ("2.540m", FormatUniverseValue(100.0f, 3));
    scene.Host().SetUnitDisplayInfo(DispInfo());
}

// The smallest class that can be registered. The test compares its address and needs no real
// window, so creating one returns null.
class TestViewWindow : public ViewWindow {
public:
    const TCHAR* GetName() override { return "Test Viewport"; }
    HWND CreateViewWindow(HWND, int, int, int, int) override { return nullptr; }
    void DestroyViewWindow(HWND) override {}
};

TEST(InterfaceTest, UserInterfaceServicesAreRecordedAndScripted) {
    SceneFixture scene;
    // A reference to the live record, not a copy: calls made later show up in it, and writing its
    // browse fields sets the answer of the next dialog. Nothing is cleared here, so the counts of
    // 1 below need the record to be empty when the test starts.
    MaxSdk::UserInterfaceRecord& record = MaxSdk::UserInterface();
    InitCustomControls(nullptr);
    InitCommonControls();
    EXPECT_EQ(1, record.customControlInits);
    EXPECT_EQ(1, record.commonControlInits);

    // Headless: the main window is null, and still disabled, enabled and activated in order.
    HWND main = scene.Host().GetMAXHWnd();
    // As in Win32, EnableWindow answers whether the window was disabled before the call, so
    // disabling an enabled window gives FALSE and enabling it again gives TRUE.
    EXPECT_FALSE(EnableWindow(main, FALSE));
    EXPECT_FALSE(IsWindowEnabled(main));
    EXPECT_TRUE(EnableWindow(main, TRUE));
    EXPECT_EQ(nullptr, SetActiveWindow(main));
    // Three entries for four calls: asking IsWindowEnabled changes nothing and is not recorded.
    ASSERT_EQ(3u, record.windowCalls.size());
    EXPECT_EQ(MaxSdk::WindowCall::Disable, record.windowCalls[0].kind);
    EXPECT_EQ(MaxSdk::WindowCall::Enable, record.windowCalls[1].kind);
    EXPECT_EQ(MaxSdk::WindowCall::Activate, record.windowCalls[2].kind);

    TestViewWindow view;
    EXPECT_TRUE(RegisterViewWindow(&view));
    // Registering the same object again is refused and does not list it twice. Removing it twice
    // is refused in the same way. It is a local, so it must be off the list before the test ends.
    EXPECT_FALSE(RegisterViewWindow(&view));
    EXPECT_EQ(std::vector<ViewWindow*>{&view}, record.viewWindows);
    EXPECT_TRUE(UnRegisterViewWindow(&view));
    EXPECT_FALSE(UnRegisterViewWindow(&view));

    BOOL isNew = TRUE, cancel = FALSE;
    // With no answer scripted, the dialog behaves as if the person had cancelled it: a null result
    // and `cancel` set.
    EXPECT_EQ(nullptr, scene.Host().DoMaterialBrowseDlg(main, 9, isNew, cancel));
    EXPECT_TRUE(cancel);
    auto* chosen = new StandInMtl("Chosen");
    scene.AddNode("A")->SetMtl(chosen);
    record.browseAnswer = chosen;
    record.browseCancel = false;
    EXPECT_EQ(chosen, scene.Host().DoMaterialBrowseDlg(main, 9, isNew, cancel));
    EXPECT_FALSE(cancel);
    EXPECT_FALSE(isNew);
    // The cancelled call is recorded too, so the scripted one is at index 1.
    ASSERT_EQ(2u, record.materialBrowses.size());
    EXPECT_EQ(DWORD(9), record.materialBrowses[1].flags);

    auto* shared = new StandInMtl("Shared");
    scene.AddNode("B")->SetMtl(shared);
    scene.AddNode("C")->SetMtl(shared);
    MtlBaseLib& materials = scene.Host().GetSceneMtls();
    // Three nodes carry materials, but two of them share one, so the scene's list has two entries
    // in the order in which the nodes were added.
    ASSERT_EQ(2, materials.Count());
    EXPECT_EQ(chosen, materials[0]);
    EXPECT_EQ(shared, materials[1]);
    // The material library is a list of its own: it holds the one material added here and not the
    // two of the scene.
    scene.Host().GetMaterialLibrary().Add(shared);
    EXPECT_EQ(1, scene.Host().GetMaterialLibrary().Count());
}

// On a display the host's browser offers the scene's materials (or maps), each once with its class,
// and answers the person's choice.
TEST(InterfaceTest, TheMaterialBrowserOffersTheScenesMaterialsAndAnswersTheChoice) {
    SceneFixture scene;
    auto* red = new StdMat();
    red->SetName("Red");
    auto* checker = new BitmapTex();
    checker->SetName("Checker");
    red->SetSubTexmap(1, checker);
    MultiMtl* multi = NewDefaultMultiMtl();
    multi->SetName("Body");
    multi->SetSubMtl(0, red);
    scene.AddNode("A")->SetMtl(multi);
    scene.AddNode("B")->SetMtl(red);
    std::vector<std::string> shown;
    // `shown` is emptied on each call and returned as a copy, so the two checks below do not mix
    // their results.
    auto entries = [&](DWORD flags) {
        shown.clear();
        for (MtlBase* material : MaxSdk::BrowsableSceneMaterials(flags)) shown.push_back(MaxSdk::BrowserEntry(*material));
        return shown;
    };
    // Red is reached both inside Body and directly on node B, yet it is offered once. The bitmap
    // is left out here, and with BROWSE_MAPSONLY it is the one entry, although it is found beneath
    // a material.
    EXPECT_EQ((std::vector<std::string>{"Body ( Multi/Sub-Object )", "Red ( Standard )"}),
              entries(BROWSE_MATSONLY | BROWSE_INSTANCEONLY));
    EXPECT_EQ((std::vector<std::string>{"Checker ( Bitmap )"}), entries(BROWSE_MAPSONLY));

    int answer = 1;
    std::vector<std::string> offered;
    // The browser answers with an index into the entries it was given. Index 1 is Red, after Body
    // at 0, and -1 stands for cancelling. `answer` is captured by reference, so changing it below
    // changes the next choice without installing a new browser.
    MaxSdk::SetMaterialBrowser([&](HWND, const std::vector<std::string>& entries) {
        offered = entries;
        return answer;
    });
    BOOL isNew = TRUE, cancel = TRUE;
    EXPECT_EQ(red, scene.Host().DoMaterialBrowseDlg(nullptr, BROWSE_MATSONLY, isNew, cancel));
    EXPECT_FALSE(cancel);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(2u, offered.size());
    answer = -1;
    EXPECT_EQ(nullptr, scene.Host().DoMaterialBrowseDlg(nullptr, BROWSE_MATSONLY, isNew, cancel));
    EXPECT_TRUE(cancel);
    // The installed function refers to locals of this test, so it must not stay behind.
    MaxSdk::SetMaterialBrowser(nullptr);
}

TEST(InterfaceTest, DirectoriesAndSummaryInformation) {
    SceneFixture scene;
    MaxSdk::SetHostDirectory(APP_MAXROOT_DIR, "/opt/max");
    EXPECT_STREQ("/opt/max", scene.Host().GetDir(APP_MAXROOT_DIR));
    scene.Host().SetDir(APP_PROJECT_FOLDER_DIR, "/work/project");
    // SetDir and SetHostDirectory write to the same store: what is set through one is read through
    // the other. A directory that was never set reads as null, as the next check shows.
    EXPECT_EQ("/work/project", MaxSdk::GetHostDirectory(APP_PROJECT_FOLDER_DIR));
    EXPECT_EQ(nullptr, scene.Host().GetDir(APP_HELP_DIR));

    PROPSPEC author;
    author.propid = PIDSI_AUTHOR;
    EXPECT_EQ(-1, scene.Host().FindProperty(PROPSET_SUMMARYINFO, &author));
    scene.Host().SetSummaryText(PIDSI_AUTHOR, "Ada");
    int index = scene.Host().FindProperty(PROPSET_SUMMARYINFO, &author);
    // Stops the test on failure, because -1 would be passed on as an index below.
    ASSERT_GE(index, 0);
    const PROPVARIANT* value = scene.Host().GetPropertyVariant(PROPSET_SUMMARYINFO, index);
    ASSERT_NE(nullptr, value);
    EXPECT_EQ(VT_LPSTR, value->vt);
    EXPECT_STREQ("Ada", value->pszVal);
    // An index belongs to the property set it was found in; with another set the same index gives
    // null.
    EXPECT_EQ(nullptr, scene.Host().GetPropertyVariant(2, index));
}

TEST(InterfaceTest, EnvironmentAndFog) {
    SceneFixture scene;
    Interval valid = FOREVER;
    scene.Host().SetBackGround(0, Point3(0.1f, 0.2f, 0.3f));
    scene.Host().SetAmbient(0, Point3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Point3(0.1f, 0.2f, 0.3f), scene.Host().GetBackGround(0, valid));
    EXPECT_EQ(Point3(0.5f, 0.5f, 0.5f), scene.Host().GetAmbient(0, valid));
    auto* layered = new StdFog();
    layered->SetType(1);
    auto* inactive = new StdFog();
    inactive->SetActive(false);
    inactive->SetNear(0.25f);
    scene.Host().AddAtmosphere(layered);
    scene.Host().AddAtmosphere(inactive);
    ASSERT_EQ(2, scene.Host().NumAtmospheric());
    EXPECT_EQ(standardFogClassID, scene.Host().GetAtmospheric(0)->ClassID());
    // Nothing switched this fog on, so a new one is active by default. The index follows the order
    // in which the atmospheres were added.
    EXPECT_TRUE(scene.Host().GetAtmospheric(0)->Active(0));
    EXPECT_FALSE(scene.Host().GetAtmospheric(1)->Active(0));
    EXPECT_FLOAT_EQ(0.25f, static_cast<StdFog*>(scene.Host().GetAtmospheric(1))->GetNear(0));
}

}  // namespace

namespace {

// Remembers the selection at every selection change and at each clone notification.
struct CloneWatch {
    std::vector<std::vector<INode*>> selections;
    std::vector<INode*> added;
    std::vector<INode*> earlierSelectionAtLastClone;
};

// Returns the nodes by value, so a stored selection stays as it was when the real one changes
// later.
std::vector<INode*> CurrentSelection() {
    std::vector<INode*> nodes;
    for (int i = 0; i < GetCOREInterface()->GetSelNodeCount(); ++i) nodes.push_back(GetCOREInterface()->GetSelNode(i));
    return nodes;
}

void WatchSelection(void* param, NotifyInfo*) { static_cast<CloneWatch*>(param)->selections.push_back(CurrentSelection()); }
void WatchAdded(void* param, NotifyInfo* info) {
    static_cast<CloneWatch*>(param)->added.push_back(static_cast<INode*>(info->callParam));
}
void WatchCloned(void* param, NotifyInfo*) {
    auto* watch = static_cast<CloneWatch*>(param);
    // The selection two changes back: what was selected before the clone began.
    std::size_t n = watch->selections.size();
    // The last entry is n - 1, so two changes back is n - 3. In the test below there are two
    // selection changes before the clone and two during it: n is 4 and entry 1 holds {a, b}. With
    // fewer than three changes there is no such entry, and the result is empty.
    watch->earlierSelectionAtLastClone = n >= 3 ? watch->selections[n - 3] : std::vector<INode*>();
}

TEST(InterfaceTest, CloneSequence) {
    SceneFixture scene;
    INode* a = scene.AddNode("Box01", new BoxObject());
    INode* b = scene.AddNode("Box02", new BoxObject());
    scene.SetPosition(b, Point3(3, 0, 0));
    CloneWatch watch;
    RegisterNotification(WatchSelection, &watch, NOTIFY_SELECTIONSET_CHANGED);
    scene.Host().SelectNode(a);
    scene.Host().SelectNode(b, 0);
    // Registered after a and b were added, so `added` collects the clones alone.
    RegisterNotification(WatchAdded, &watch, NOTIFY_SCENE_ADDED_NODE);
    RegisterNotification(WatchCloned, &watch, NOTIFY_NODE_CLONED);
    Recorder().Clear();
    std::vector<INode*> clones = scene.Host().CloneNodes({a, b});
    UnRegisterNotification(WatchSelection, &watch, NOTIFY_SELECTIONSET_CHANGED);
    UnRegisterNotification(WatchAdded, &watch, NOTIFY_SCENE_ADDED_NODE);
    UnRegisterNotification(WatchCloned, &watch, NOTIFY_NODE_CLONED);

    ASSERT_EQ(2u, clones.size());
    EXPECT_STREQ("Box03", clones[0]->GetName());
    EXPECT_STREQ("Box04", clones[1]->GetName());
    // A clone gets an object of its own of the same class, not a second reference to the
    // original's object.
    EXPECT_NE(a->GetObjectRef(), clones[0]->GetObjectRef());
    EXPECT_EQ(boxObjectClassID, clones[0]->GetObjectRef()->ClassID());
    EXPECT_NEAR(3.0f, clones[1]->GetNodeTM(0).GetTrans().x, 1e-5f);
    // All selection changes come first, then one added notification for each clone, then one
    // cloned notification for each. WatchCloned depends on this order: a selection change after
    // the cloned notifications would shift the entry it looks back to.
    EXPECT_EQ((std::vector<int>{NOTIFY_SELECTIONSET_CHANGED, NOTIFY_SELECTIONSET_CHANGED, NOTIFY_SCENE_ADDED_NODE,
                                NOTIFY_SCENE_ADDED_NODE, NOTIFY_NODE_CLONED, NOTIFY_NODE_CLONED}),
              Recorder().NotificationCodes());
    EXPECT_EQ(clones, watch.added);
    EXPECT_EQ((std::vector<INode*>{a, b}), watch.earlierSelectionAtLastClone);
    EXPECT_EQ(clones, CurrentSelection());
}

// For this code `callParam` points to an int, the value handed to NewScene. It is copied during
// the call, so the pointer need not stay valid afterwards.
void ReadNewFlag(void* param, NotifyInfo* info) { *static_cast<int*>(param) = *static_cast<int*>(info->callParam); }

TEST(InterfaceTest, NewAndResetScenes) {
    SceneFixture scene;
    scene.AddNode("Kept");
    int flag = 0;
    RegisterNotification(ReadNewFlag, &flag, NOTIFY_SYSTEM_PRE_NEW);
    // The handler sees the argument in both cases, but the effect differs: 2 leaves the node in
    // the scene and 1 removes it.
    scene.Host().NewScene(2);
    EXPECT_EQ(2, flag);
    EXPECT_EQ(1, scene.Root()->NumberOfChildren());
    scene.Host().NewScene(1);
    UnRegisterNotification(ReadNewFlag, &flag, NOTIFY_SYSTEM_PRE_NEW);
    EXPECT_EQ(1, flag);
    EXPECT_EQ(0, scene.Root()->NumberOfChildren());
    scene.AddNode("Gone");
    scene.Host().SetTime(999);
    Recorder().Clear();
    scene.Host().ResetScene();
    // A reset announces itself with this pair alone. The node it removes gets no pre-delete
    // notification, so code that tracks nodes has to listen for the reset as well.
    EXPECT_EQ((std::vector<int>{NOTIFY_SYSTEM_PRE_RESET, NOTIFY_SYSTEM_POST_RESET}), Recorder().NotificationCodes());
    EXPECT_EQ(0, scene.Root()->NumberOfChildren());
    EXPECT_EQ(0, scene.Host().GetTime());
}

TEST(InterfaceTest, TheColourSchemeHighlightsPressedCheckButtonsApartFromTheBackground) {
    IColorManager* colours = GetColorManager();
    // The colours may have been changed earlier in the process, so the comparison starts from the
    // defaults.
    colours->ResetColors();
    EXPECT_NE(colours->GetColor(0), colours->GetColor(4));
    EXPECT_EQ(colours->GetColor(0), colours->GetColor(99)) << "an unset number reads as the background";
}

}  // namespace
