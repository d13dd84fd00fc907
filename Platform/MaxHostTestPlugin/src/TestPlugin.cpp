#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/toplevel.h>

#include "MaxSdk/Max.h"
#include "MaxSdk/WindowHandle.h"

// Every step the host drives is appended to the file named by QUORVEL_TEST_PLUGIN_LOG, so tests can
// check the order from outside the library.
// With QUORVEL_TEST_PLUGIN_WX set, the attach starts wxWidgets as a real plug-in does, so the host can
// build its main window; without it the plug-in never touches wx.
namespace {

void Note(const std::string& event) {
    const char* path = std::getenv("QUORVEL_TEST_PLUGIN_LOG");
    if (!path) return;
    std::ofstream log(path, std::ios::app);
    log << event << '\n';
}

void OnShutdown(void*, NotifyInfo* info) { Note("notification " + std::to_string(info->intcode)); }

class TestUtility : public GUP {
public:
    // QUORVEL_TEST_PLUGIN_UNLOAD asks the host not to keep the utility.
    DWORD Start() override {
        Note(MaxWnd() ? "start with main window" : "start");
        if (std::getenv("QUORVEL_TEST_PLUGIN_UNLOAD")) return 1;
        RegisterNotification(OnShutdown, this, NOTIFY_SYSTEM_SHUTDOWN);
        return 0;
    }
    ~TestUtility() override { Note("deleted"); }
    void Stop() override {
        Note("stop");
        UnRegisterNotification(OnShutdown, this, NOTIFY_SYSTEM_SHUTDOWN);
    }
};

class TestUtilityDesc : public ClassDesc2 {
public:
    int IsPublic() override { return FALSE; }
    void* Create(BOOL) override { return new TestUtility(); }
    const TCHAR* ClassName() override { return "TestUtility"; }
    SClass_ID SuperClassID() override { return GUP_CLASS_ID; }
    Class_ID ClassID() override { return Class_ID(0x5B6E7101, 0x1F3A7101); }
    const TCHAR* Category() override { return ""; }
};

// Writes one line per node of the scene, with its world position.
class TestExport : public SceneExport {
public:
    int ExtCount() override { return 1; }
    const TCHAR* Ext(int) override { return "nodes"; }
    const TCHAR* LongDesc() override { return "Test node list"; }
    const TCHAR* ShortDesc() override { return "Node list"; }
    const TCHAR* AuthorName() override { return ""; }
    const TCHAR* CopyrightMessage() override { return ""; }
    const TCHAR* OtherMessage1() override { return ""; }
    const TCHAR* OtherMessage2() override { return ""; }
    unsigned int Version() override { return 100; }
    void ShowAbout(HWND) override {}
    int DoExport(const TCHAR* name, ExpInterface*, Interface* host, BOOL suppressPrompts, DWORD options) override {
        Note(std::string("export ") + (suppressPrompts ? "quiet" : "prompting") +
             ((options & SCENE_EXPORT_SELECTED) ? " selected" : ""));
        std::ofstream out(name);
        if (!out) {
            // As a quiet export does: the reason goes to the host's log and the answer is 0.
            host->Log()->LogEntry(SYSLOG_ERROR, FALSE, "Node list", "cannot write '%s'", name);
            return 0;
        }
        WriteNodes(out, host, host->GetRootNode(), host->GetTime());
        return 1;
    }

private:
    // A node named "Warned..." gives a warning of two lines, one named "Failed..." an error, and the
    // export still answers 1, as an export that goes on past its problems does.
    void WriteNodes(std::ofstream& out, Interface* host, INode* node, TimeValue t) {
        for (int i = 0; i < node->NumberOfChildren(); ++i) {
            INode* child = node->GetChildNode(i);
            Point3 p = child->GetNodeTM(t).GetTrans();
            out << child->GetName() << ' ' << p.x << ' ' << p.y << ' ' << p.z << '\n';
            const std::string name = child->GetName();
            if (name.rfind("Warned", 0) == 0)
                host->Log()->LogEntry(SYSLOG_WARN, FALSE, "Node list", "'%s' is written\nwithout a warranty", name.c_str());
            if (name.rfind("Failed", 0) == 0)
                host->Log()->LogEntry(SYSLOG_ERROR, FALSE, "Node list", "'%s' could not be written", name.c_str());
            WriteNodes(out, host, child, t);
        }
    }
};

class TestExportDesc : public ClassDesc2 {
public:
    int IsPublic() override { return TRUE; }
    void* Create(BOOL) override { return new TestExport(); }
    const TCHAR* ClassName() override { return "TestExport"; }
    SClass_ID SuperClassID() override { return SCENE_EXPORT_CLASS_ID; }
    Class_ID ClassID() override { return Class_ID(0x5B6E7102, 0x1F3A7102); }
    const TCHAR* Category() override { return ""; }
};

TestUtilityDesc utilityDesc;
TestExportDesc exportDesc;

int CountNodes(INode* node) {
    int count = 0;
    for (int i = 0; i < node->NumberOfChildren(); ++i) count += 1 + CountNodes(node->GetChildNode(i));
    return count;
}

// The plug-in's action table: one action that runs, one the interface declares but does not dispatch.
class TestActions : public FPStaticInterface {
public:
    using FPStaticInterface::FPStaticInterface;
    FPStatus _dispatch_fn(FunctionID id, TimeValue t, FPValue&, FPParams*) override {
        if (id != 1) return FPS_NO_SUCH_FUNCTION;
        Note("action CountNodes " + std::to_string(CountNodes(GetCOREInterface()->GetRootNode())) + " at " +
             std::to_string(t));
        return FPS_OK;
    }
};

// The title of the host's main window as the plug-in sees it through its handle.
std::string MainWindowTitle() {
    HWND handle = GetCOREInterface()->GetMAXHWnd();
    if (!handle) return "no main window";
    auto* frame = dynamic_cast<wxTopLevelWindow*>(MaxSdk::WindowOf(handle));
    return frame ? frame->GetTitle().ToStdString(wxConvUTF8) : "not a top-level window";
}

// The names of the selected nodes in selection order, separated by commas.
std::string SelectedNodes() {
    std::string names;
    for (int i = 0; i < GetCOREInterface()->GetSelNodeCount(); ++i)
        names += (i ? "," : "") + std::string(GetCOREInterface()->GetSelNode(i)->GetName());
    return names.empty() ? "none" : names;
}

// The plug-in's script functions: the version, renaming a node, the main window's title, a host folder
// and the selection.
class TestFunctions : public FPStaticInterface {
public:
    using FPStaticInterface::FPStaticInterface;
    FPStatus _dispatch_fn(FunctionID id, TimeValue, FPValue& result, FPParams* p) override {
        if (id == 0 || id == 3) {
            result.type = TYPE_STRING;
            result.s = id == 0 ? "1.0" : MainWindowTitle();
            return FPS_OK;
        }
        if (id == 4 && p && p->params.size() == 1) {
            const TCHAR* folder = GetCOREInterface()->GetDir(p->params[0].i);
            result.type = TYPE_STRING;
            result.s = folder ? folder : "null";
            return FPS_OK;
        }
        if (id == 5) {
            result.type = TYPE_STRING;
            result.s = SelectedNodes();
            return FPS_OK;
        }
        if (id == 1 && p && p->params.size() == 2) {
            p->params[0].n->SetName(p->params[1].s.c_str());
            Note("renamed to " + p->params[1].s);
            return FPS_OK;
        }
        return FPS_NO_SUCH_FUNCTION;
    }
};

TestFunctions functions(Interface_ID(0x5B6E7104, 0x1F3A7104), "TestFunctions", 0, &utilityDesc, FP_CORE,
                        {{0, "GetVersion", 0, TYPE_STRING, {}},
                         {1, "RenameNode", 0, TYPE_VOID, {{"node", 0, TYPE_INODE}, {"name", 0, TYPE_STRING}}},
                         {2, "Undispatched", 0, TYPE_VOID, {{"count", 0, TYPE_INT}}},
                         {3, "MainWindowTitle", 0, TYPE_STRING, {}},
                         {4, "HostDirectory", 0, TYPE_STRING, {{"id", 0, TYPE_INT}}},
                         {5, "SelectedNodes", 0, TYPE_STRING, {}}});

TestActions actions(Interface_ID(0x5B6E7103, 0x1F3A7103), "TestActions", 0, &utilityDesc, FP_ACTIONS,
                    {{1, "CountNodes", 0, TYPE_VOID, {}}, {2, "Undispatched", 0, TYPE_VOID, {}}});

// The plug-in's own application object, as a plug-in inside a host that has none keeps one.
class TestPluginApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// True while the attach's start of wxWidgets holds; a second attach, or one that finds an application
// already running, starts nothing and so cleans nothing up.
bool wxStartedHere = false;

void StartWx() {
    if (wxStartedHere || wxTheApp) {
        Note("wx already running");
        return;
    }
    wxApp::SetInstance(new TestPluginApp());
    static char name[] = "MaxHostTestPlugin";
    static char* arguments[] = {name, nullptr};
    int count = 1;
    // Without a display GTK cannot start; the plug-in then runs without wx, and says so only in its log.
    wxLogNull quiet;
    wxStartedHere = wxEntryStart(count, arguments);
    Note(wxStartedHere ? "wx started" : "wx not started");
}

void StopWx() {
    if (!wxStartedHere) return;
    if (GetCOREInterface()->GetMAXHWnd() || !wxTopLevelWindows.IsEmpty()) Note("windows open at detach");
    wxEntryCleanup();
    wxStartedHere = false;
    Note("wx stopped");
}

}  // namespace

extern "C" {

BOOL DllMain(HINSTANCE, DWORD reason, void*) {
    if (reason == 1) {
        Note("attach");
        if (std::getenv("QUORVEL_TEST_PLUGIN_WX")) StartWx();
    }
    if (reason == 0) {
        Note("detach");
        StopWx();
    }
    return TRUE;
}

const TCHAR* LibDescription() { return "Quorvel test plug-in"; }
int LibNumberClasses() { return 2; }
ClassDesc* LibClassDesc(int i) {
    if (i == 0) return &utilityDesc;
    if (i == 1) return &exportDesc;
    return nullptr;
}
ULONG LibVersion() { return 0x2AF81900; }
ULONG CanAutoDefer() { return 0; }
}
