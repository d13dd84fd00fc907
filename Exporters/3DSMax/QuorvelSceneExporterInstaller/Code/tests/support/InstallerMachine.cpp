/*
 * Builds the surroundings of the installer tests: a started wxWidgets, a temporary folder laid out
 * as a machine with package, hosts and registry file, and a handler that answers message boxes.
 * The machine works through process-wide state, the current folder and QUORVEL_REGISTRY, so two at
 * once would disturb each other. Each host's program is a script that logs its starts beside
 * itself, and HostRuns reads that log back.
 */
#include "InstallerMachine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/defs.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "Win32/VersionRecords.h"

namespace QuorvelTest {

namespace {

std::unique_ptr<wxGUIEventLoop> eventLoop;

// Turns a wxWidgets assertion into a test failure reported at the place that asserted, and lets
// the test go on.
void ReportAssertion(const wxString& file, int line, const wxString& function, const wxString& condition,
                     const wxString& message) {
    ADD_FAILURE_AT(file.ToStdString(wxConvUTF8).c_str(), line)
        << "wxWidgets assertion " << condition.ToStdString(wxConvUTF8) << " in " << function.ToStdString(wxConvUTF8)
        << ": " << message.ToStdString(wxConvUTF8);
}

void WriteCgLibrary(const TemporaryFolder& folder, const std::string& name, const std::string& productVersion) {
    folder.Write(name, "library " + name + " " + productVersion + "\n");
    Win32::VersionRecord record;
    record.AddTranslation(0x0409, 1252);
    // The key prefix repeats the translation above in hexadecimal: language 0409, then code page
    // 1252, which is 04E4.
    record.strings = {{"040904E4\\ProductVersion", productVersion}, {"040904E4\\CompanyName", "NVIDIA Corporation"}};
    Win32::WriteVersionRecord(folder.File(name), record);
}

}  // namespace

void WxApplication::SetUp() {
    ::setenv("GDK_BACKEND", "x11", 1);
    wxSetAssertHandler(ReportAssertion);
    // Static and writable, because wxEntryStart takes a char** and the strings stay valid after
    // SetUp returns.
    static char name[] = "QuorvelSceneExporterInstaller";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    // Set before wxEntryStart, which uses an existing application object rather than creating one.
    wxApp::SetInstance(new wxApp);
    ASSERT_TRUE(wxEntryStart(argc, argv)) << "wxWidgets did not start";
    ASSERT_TRUE(wxTheApp->CallOnInit());
    eventLoop = std::make_unique<wxGUIEventLoop>();
    wxEventLoopBase::SetActive(eventLoop.get());
}

void WxApplication::TearDown() {
    wxTheApp->OnExit();
    // The active loop is a plain pointer, so it is cleared before the loop is destroyed, and the
    // loop goes before wxEntryCleanup shuts the toolkit down.
    wxEventLoopBase::SetActive(nullptr);
    eventLoop.reset();
    wxEntryCleanup();
}

// A shell that expanded this path would run "touch injected" and leave a file of that name.
const char* const InstallerMachine::kHost2011Name = "Max 2011 \"Q\" $(touch injected) 'x' ;|";

InstallerMachine::InstallerMachine() {
    // The text names its package, so a copied plug-in shows which one it came from.
    for (const char* version : {"Max2011-Ogre1.7.x-x64", "Max2011-Ogre1.8.x-x64", "Max2010-Ogre1.7.x-x64"})
        folder.Write(std::string("work/Exporters/") + version + "/QuorvelSceneExporter.gup", std::string("plug-in ") + version);
    for (const char* viewer : {"QuorvelViewer", "QuorvelWinViewer"}) {
        const std::string path = std::string("work/Viewers/") + viewer + "/x64/" + viewer;
        folder.Write(path, std::string("#!/bin/sh\necho ") + viewer + "\n");
        ::chmod(folder.File(path).c_str(), 0755);
    }
    WriteCgLibrary(folder, "work/cg/x64/cg.dll", "3.0.0016");
    WriteCgLibrary(folder, "work/cg/x64/cgD3D9.dll", "3.0.0016");
    WriteCgLibrary(folder, "work/cg/x64/cgGL.dll", "3.0.0016");
    folder.Write("work/QuorvelSceneExporter.htb", "help book");

    for (const std::string& host : {Host2011(), Design2010()}) {
        std::filesystem::create_directories(host + "plugins");
        std::filesystem::create_directories(host + "help");
        SetHostProgram(host, 0, true);
    }
    WriteRegistry(Host2011(), Design2010());
    ::setenv("QUORVEL_REGISTRY", folder.File("registry.xml").c_str(), 1);

    char* current = ::getcwd(nullptr, 0);
    previousFolder = current ? current : "/tmp";
    std::free(current);
    if (::chdir(Work().c_str()) != 0) throw std::runtime_error("cannot enter " + Work());
}

// The folder member is destroyed after this body, so the process has already left the work folder
// by then.
InstallerMachine::~InstallerMachine() {
    ::unsetenv("QUORVEL_REGISTRY");
    if (::chdir(previousFolder.c_str()) != 0) ADD_FAILURE() << "cannot return to " << previousFolder;
}

std::string InstallerMachine::Host2011() const { return folder.File(std::string("hosts/") + kHost2011Name + "/"); }

std::string InstallerMachine::Design2010() const { return folder.File("hosts/design2010/"); }

// Paths go into the XML unescaped, so they must not hold "<" or "&"; quotes are legal in element
// text. The 11.0 key is written even when max2011 is empty.
void InstallerMachine::WriteRegistry(const std::string& max2011, const std::string& design2010) const {
    std::ostringstream xml;
    xml << "<registry><key name=\"SOFTWARE\"><key name=\"Autodesk\">\n"
        << "<key name=\"3DSMAX\">\n"
        << "  <key name=\"11.0\"><key name=\"Language-409\"><value name=\"Installdir\">" << max2011
        << "</value></key></key>\n";
    if (!max2011.empty())
        xml << "  <key name=\"13.0\"><key name=\"XMAX-0:409\"/><key name=\"MAX-1:409\"><value name=\"INSTALLDIR\">"
            << max2011 << "</value></key></key>\n";
    xml << "</key>\n<key name=\"3dsmaxdesign\">\n";
    if (!design2010.empty())
        xml << "  <key name=\"12.0\"><key name=\"max-2:407\"><value name=\"Installdir\">" << design2010
            << "</value></key></key>\n";
    xml << "</key>\n</key></key></registry>\n";
    folder.Write("registry.xml", xml.str());
}

void InstallerMachine::SetHostProgram(const std::string& host, int exitCode, bool deletesMarker) const {
    const std::string program = host + "3dsmax";
    // The stream is a temporary that closes at the end of this statement, because a file still
    // open for writing cannot be executed. The script logs the marker before deleting it, and
    // quotes its paths for host folders with spaces and quotes.
    std::ofstream(program) << "#!/bin/sh\n"
                           << "here=$(dirname \"$0\")\n"
                           << "if [ -e \"$here/Quorvel-Uninstall.txt\" ]; then echo marker >> \"$here/host-runs.txt\";"
                           << " else echo 'no marker' >> \"$here/host-runs.txt\"; fi\n"
                           << (deletesMarker ? "rm -f \"$here/Quorvel-Uninstall.txt\"\n" : "") << "exit " << exitCode
                           << "\n";
    ::chmod(program.c_str(), 0755);
}

std::vector<std::string> InstallerMachine::HostRuns(const std::string& host) const {
    std::vector<std::string> runs;
    std::istringstream lines(ReadFile(host + "host-runs.txt"));
    for (std::string line; std::getline(lines, line);) runs.push_back(line);
    return runs;
}

AnsweredMessages::AnsweredMessages(int answer) {
    // The handler keeps a pointer to this object, so the destructor has to take it out before the
    // list of requests goes.
    Quorvel::MessagePrompt::SetHandler([this, answer](const Quorvel::MessagePrompt::Request& request) {
        shown.push_back(request);
        return answer;
    });
}

AnsweredMessages::~AnsweredMessages() { Quorvel::MessagePrompt::SetHandler({}); }

bool IsExecutable(const std::string& path) { return ::access(path.c_str(), X_OK) == 0; }

}  // namespace QuorvelTest
