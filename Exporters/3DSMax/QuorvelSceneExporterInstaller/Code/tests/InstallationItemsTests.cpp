// The items on a machine with host installations: finding the hosts, installing every item, the
// uninstall hand-shake with the host, and the guards around the install directory.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>

#include "TestSupport/FileEnvironment.h"
#include "Installer/OtherInstallationItem.h"
#include "Installer/PluginInstallationItem.h"
#include "InstallerMachine.h"

namespace {

// The uninstall steps ask the user through wxWidgets message boxes, so its application object must
// be there although no dialog is built here.
QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxApplication);

using namespace Quorvel;
using QuorvelTest::AnsweredMessages;
using QuorvelTest::ReadFile;

// lstat looks at the entry itself and does not follow links, so a link whose target is gone still
// counts as existing. An error of another kind, such as a missing parent folder, also gives false.
bool Exists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

// Every message text of the tree, depth first.
void CollectTexts(const InstallationMessages& messages, std::vector<std::string>& texts) {
    for (const auto& message : messages) {
        // A message is added before its children, so the result reads from top to bottom like the
        // report, and tests may rely on fixed positions.
        texts.push_back(message->text);
        CollectTexts(message->children, texts);
    }
}

std::vector<std::string> Texts(const InstallationContext& context) {
    std::vector<std::string> texts;
    // Collection starts at the children of the root, so a text on the root itself is not part of
    // the result.
    CollectTexts(context.root.children, texts);
    return texts;
}

class InstallationItemsTest : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    // A new context, as each run of the dialog makes.
    void Fresh(const char* ogreVersion = "Ogre1.8.x") {
        // Replacing the context drops the recorded messages, the error flag and the target
        // directory together, so nothing carries over from an earlier run.
        context = std::make_unique<InstallationContext>();
        // The second value is the key used in package folder names, as in "Max2011-Ogre1.8.x-x64".
        // The display name is left empty because these tests do not need it.
        context->ogreVersion = {"", ogreVersion};
    }

    std::vector<std::unique_ptr<OtherInstallationItem>> OtherItems() const {
        // The order fixes the positions of the messages: with the plug-in at 0, an install reports
        // the two viewers at 1 and 2 and cg.dll at 3.
        std::vector<std::unique_ptr<OtherInstallationItem>> items;
        items.push_back(std::make_unique<InstallationItem_Viewers>());
        items.push_back(std::make_unique<InstallationItem_CGDLL>());
        items.push_back(std::make_unique<InstallationItem_CGD3D9DLL>());
        items.push_back(std::make_unique<InstallationItem_CGGLDLL>());
        items.push_back(std::make_unique<InstallationItem_HelpFile>());
        return items;
    }
    // The plug-in item, then (when it recorded no failure) the other items, as the dialog runs them.
    void Run(PluginInstallationItem& plugin, bool install) {
        // The flag is cleared first, so the check after the plug-in step reflects this run only.
        context->errorFlag = false;
        // The plug-in item must go first: it finds the host folder and stores it in the context,
        // which is all the other items are given.
        install ? plugin.Install(*context) : plugin.Uninstall(*context);
        if (context->errorFlag) return;
        for (auto& item : OtherItems()) install ? item->Install(*context) : item->Uninstall(*context);
    }
    // The files an install puts into the host, with the package file each comes from.
    std::vector<std::pair<std::string, std::string>> InstalledFiles(const std::string& host) const {
        // The plug-in source is that of Max 2011 with Ogre 1.8, so the package column holds only
        // for that host and the default version of Fresh. The installed column holds for whichever
        // host is passed in.
        return {{host + "plugins/QuorvelSceneExporter.gup", "Exporters/Max2011-Ogre1.8.x-x64/QuorvelSceneExporter.gup"},
                {host + "QuorvelViewer", "Viewers/QuorvelViewer/x64/QuorvelViewer"},
                {host + "QuorvelWinViewer", "Viewers/QuorvelWinViewer/x64/QuorvelWinViewer"},
                {host + "cg.dll", "cg/x64/cg.dll"},
                {host + "cgD3D9.dll", "cg/x64/cgD3D9.dll"},
                {host + "cgGL.dll", "cg/x64/cgGL.dll"},
                {host + "help/QuorvelSceneExporter.htb", "QuorvelSceneExporter.htb"}};
    }

    QuorvelTest::InstallerMachine machine;
    std::unique_ptr<InstallationContext> context;
    // The flag chooses the edition: true stands for plain 3DS Max, false for 3DS Max Design.
    InstallationItem_3DSMax2011 max2011{true};
};

TEST_F(InstallationItemsTest, HostsAreFoundThroughTheRegistry) {
    struct Case {
        std::unique_ptr<InstallationItem_3DSMaxPlugin> item;
        std::string directory;
        bool canInstallWithOgre17;
        bool canInstallWithOgre18;
    };
    Case cases[] = {
        {std::make_unique<InstallationItem_3DSMax2011>(true), machine.Host2011(), true, true},
        {std::make_unique<InstallationItem_3DSMax2011>(false), "", false, false},
        {std::make_unique<InstallationItem_3DSMax2010>(true), "", false, false},
        {std::make_unique<InstallationItem_3DSMax2010>(false), machine.Design2010(), true, false},
        {std::make_unique<InstallationItem_3DSMax2009>(true), "", false, false},  // no "MAX" subkey
        {std::make_unique<InstallationItem_3DSMax2008>(true), "", false, false},
        {std::make_unique<InstallationItem_3DSMax9>(true), "", false, false},
    };
    for (Case& c : cases) {
        // The string starts with a value so that a failed search is seen to clear it, not merely
        // to leave it alone.
        std::string directory = "stale";
        EXPECT_EQ(!c.directory.empty(), c.item->FindInstallDir(directory)) << c.item->GetName().displayName;
        EXPECT_EQ(c.directory, directory);
        InstallationContext refresh;
        refresh.ogreVersion = {"Ogre 1.7.x", "Ogre1.7.x"};
        // Installing needs both a registered host and a plug-in package for the chosen Ogre
        // version. Design 2010 is found in both checks, but has a package for 1.7 only, so the
        // second gives false.
        EXPECT_EQ(c.canInstallWithOgre17, c.item->CanInstall(refresh)) << c.item->GetName().displayName;
        refresh.ogreVersion = {"Ogre 1.8.x", "Ogre1.8.x"};
        EXPECT_EQ(c.canInstallWithOgre18, c.item->CanInstall(refresh)) << c.item->GetName().displayName;
    }
    EXPECT_EQ("3DS Max Design 2010", cases[3].item->GetName().displayName);
    EXPECT_EQ("Max2010", cases[3].item->GetName().packageKey);
}

TEST_F(InstallationItemsTest, OtherItemsNeedTheirPackageFiles) {
    EXPECT_EQ("cg.dll (3.0.0016)", InstallationItem_CGDLL().GetName());
    for (auto& item : OtherItems()) EXPECT_TRUE(item->CanInstall(*context)) << item->GetName();
    // One file is removed from three of the five items. The viewers item loses only one of its two
    // programs, which is enough to make it unavailable.
    for (const char* part : {"Viewers/QuorvelWinViewer/x64/QuorvelWinViewer", "cg/x64/cg.dll", "QuorvelSceneExporter.htb"})
        std::remove(machine.Work(part).c_str());
    std::vector<bool> canInstall;
    for (auto& item : OtherItems()) canInstall.push_back(item->CanInstall(*context));
    EXPECT_EQ((std::vector<bool>{false, false, true, true, false}), canInstall);
    // The version in the name is read from the package file, so with that file gone just the plain
    // name is left.
    EXPECT_EQ("cg.dll", InstallationItem_CGDLL().GetName());
}

TEST_F(InstallationItemsTest, InstallingCopiesEveryItemIntoTheHost) {
    const std::string host = machine.Host2011();
    // Two old log files and a read-only viewer are left in the host, as from an earlier
    // installation, to show that an install deletes the logs and replaces the viewer.
    std::ofstream(host + "Quorvel.log") << "old";
    std::ofstream(host + "Quorvel-Ogre.log") << "old";
    std::ofstream(host + "QuorvelViewer") << "installed earlier";
    ::chmod((host + "QuorvelViewer").c_str(), 0555);
    Run(max2011, true);
    EXPECT_FALSE(context->errorFlag) << ::testing::PrintToString(Texts(*context));
    EXPECT_EQ(host, context->targetDirectory);
    for (const auto& [installed, package] : InstalledFiles(host))
        EXPECT_EQ(machine.Package(package), ReadFile(installed)) << installed;
    // Equal content is not enough for a program: the copy must also be allowed to run.
    EXPECT_TRUE(QuorvelTest::IsExecutable(host + "QuorvelWinViewer"));
    EXPECT_FALSE(Exists(host + "Quorvel.log"));
    EXPECT_FALSE(Exists(host + "Quorvel-Ogre.log"));
    const std::vector<std::string> texts = Texts(*context);
    EXPECT_EQ("Copied 'Exporters/Max2011-Ogre1.8.x-x64/QuorvelSceneExporter.gup' to '" + host +
                  "plugins/QuorvelSceneExporter.gup'.",
              texts.at(0));
    // One message for each copied file: the plug-in, two viewers, three Cg libraries and the help
    // file. Deleting the old logs adds none.
    EXPECT_EQ(7u, texts.size());

    // Again: everything is copied anew but the Cg libraries, which are the same version.
    Fresh();
    Run(max2011, true);
    const std::vector<std::string> second = Texts(*context);
    // Position 3 is cg.dll, after the plug-in and the two viewers.
    EXPECT_EQ("Skipped copying 'cg/x64/cg.dll (version 3.0.0016)' to '" + host +
                  "cg.dll (version 3.0.0016)'. The existing file is the same.",
              second.at(3));
}

TEST_F(InstallationItemsTest, InstallingNeedsThePluginsAndHelpFolders) {
    const std::string host = machine.Host2011();
    ::rmdir((host + "help").c_str());
    Run(max2011, true);
    // The help file is the last item, so its failure is the last message; the items before it have
    // already been copied into the host.
    EXPECT_EQ("Failure: 3DS Max help directory does not exist.", Texts(*context).back());
    // The first run has put the plug-in into this folder, so it must be removed with its content.
    std::filesystem::remove_all(host + "plugins");
    Fresh();
    // The plug-in item is called directly, so the single expected message is its own failure and
    // nothing from the other items.
    max2011.Install(*context);
    EXPECT_EQ(std::vector<std::string>{"Failure: 3DS Max plugins directory does not exist."}, Texts(*context));
}

TEST_F(InstallationItemsTest, UninstallingStartsTheHostAndThenDeletesItsFiles) {
    const std::string host = machine.Host2011();
    Run(max2011, true);
    // Of the possible log files only this one exists, so the messages below show both outcomes:
    // deleted at position 2, not there at position 3.
    std::ofstream(host + "QuorvelSceneExporter.log") << "log";
    Fresh();
    AnsweredMessages answers(wxOK);
    Run(max2011, false);
    ASSERT_EQ(1u, answers.Shown().size());
    EXPECT_EQ("3DS Max 2011 will be started as part of the uninstall process.\n\nAfter 3DS Max 2011 starts, close it.",
              answers.Shown()[0].text);
    EXPECT_EQ("Quorvel Uninstaller", answers.Shown()[0].caption);
    EXPECT_EQ(wxOK | wxCANCEL | wxICON_INFORMATION | wxCENTRE, answers.Shown()[0].style);
    // The host program's run record shows that the marker file was there when it started, so the
    // marker must be written before the host is launched.
    EXPECT_EQ(std::vector<std::string>{"marker"}, machine.HostRuns(host));
    EXPECT_FALSE(Exists(host + "Quorvel-Uninstall.txt"));
    const std::vector<std::string> texts = Texts(*context);
    EXPECT_EQ("Executed command: \"" + host + "3dsmax\"", texts.at(0));
    EXPECT_EQ("Deleted file '" + host + "plugins/QuorvelSceneExporter.gup'.", texts.at(1));
    EXPECT_EQ("Deleted file '" + host + "QuorvelSceneExporter.log'.", texts.at(2));
    EXPECT_EQ("File '" + host + "QuorvelSceneExporterDebug.log' does not exist and was not deleted.", texts.at(3));
    // The command is at 0, the plug-in and its three log and settings files at 1 to 4, and three
    // files for each of the two viewers at 5 to 10, which puts cg.dll at 11.
    EXPECT_EQ("Ignoring file '" + host + "cg.dll'.", texts.at(11));
    // Of the installed files only those with "cg" in the path may remain; the others must be gone.
    for (const auto& [installed, package] : InstalledFiles(host))
        EXPECT_EQ(installed.find("cg") != std::string::npos, Exists(installed)) << installed;
    EXPECT_FALSE(Exists(machine.Work("injected")));
}

TEST_F(InstallationItemsTest, TheMarkerStaysAndNothingIsDeletedUnlessTheHostEndsWell) {
    const std::string host = machine.Host2011();
    struct Case {
        int answer;
        int exitCode;
        bool hostDeletesMarker;
        bool markerIsAFolderWithFiles;
        std::vector<std::string> runs;
        std::string message;
        bool filesDeleted;
    };
    // Cancelling never starts the host. Exit code 1 counts as a failure and leaves the marker.
    // Exit code 0 is a success even when the host did not remove the marker, and the uninstall
    // then removes it. A folder with files in the marker's place stops the uninstall before the
    // host is started.
    const Case cases[] = {
        {wxCANCEL, 0, true, false, {}, "Failure: You must allow 3DS Max 2011 to be started.", false},
        {wxOK, 1, false, false, {"marker"}, "Failure: Could not execute command: \"" + host + "3dsmax\"", false},
        {wxOK, 0, false, false, {"marker"}, "Executed command: \"" + host + "3dsmax\"", true},
        {wxOK, 0, true, true, {}, "Failure: Could not create the uninstall marker '" + host + "Quorvel-Uninstall.txt'.", false},
    };
    for (const Case& c : cases) {
        Fresh();
        // The files are installed anew for each case, since the third case really deletes them.
        Run(max2011, true);
        // The run record outlives a case, so it is removed to make the list below belong to this
        // case alone.
        std::remove((host + "host-runs.txt").c_str());
        machine.SetHostProgram(host, c.exitCode, c.hostDeletesMarker);
        if (c.markerIsAFolderWithFiles) {
            ::mkdir((host + "Quorvel-Uninstall.txt").c_str(), 0755);
            std::ofstream(host + "Quorvel-Uninstall.txt/kept") << "kept";
        }
        // Without a new context the first message would still be the one from the install above.
        Fresh();
        AnsweredMessages answers(c.answer);
        Run(max2011, false);
        EXPECT_EQ(c.runs, machine.HostRuns(host)) << c.message;
        const std::vector<std::string> texts = Texts(*context);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(c.message, texts.front());
        EXPECT_EQ(!c.filesDeleted, Exists(host + "plugins/QuorvelSceneExporter.gup")) << c.message;
        EXPECT_EQ(!c.filesDeleted, Exists(host + "QuorvelViewer")) << c.message;
        // Something is expected at the marker's path in two cases: after exit code 1 it is the
        // marker itself, and in the last case it is the folder. After a cancel there is none.
        EXPECT_EQ(!c.filesDeleted && c.answer == wxOK, Exists(host + "Quorvel-Uninstall.txt")) << c.message;
        if (c.markerIsAFolderWithFiles) {
            // The folder in the marker's place keeps its content: the uninstall gives up instead
            // of clearing the way.
            EXPECT_EQ("kept", ReadFile(host + "Quorvel-Uninstall.txt/kept"));
            std::remove((host + "Quorvel-Uninstall.txt/kept").c_str());
            ::rmdir((host + "Quorvel-Uninstall.txt").c_str());
        }
        // The case with exit code 1 leaves its marker behind, so it is removed before the next
        // case starts.
        std::remove((host + "Quorvel-Uninstall.txt").c_str());
    }
}

TEST_F(InstallationItemsTest, UninstallingWhatWasNeverInstalledRecordsSuccesses) {
    const std::string host = machine.Design2010();
    InstallationItem_3DSMax2010 design2010(false);
    ::rmdir((host + "help").c_str());
    AnsweredMessages answers;
    Run(design2010, false);
    // The complete list is compared, in order: one command, ten missing files and three ignored
    // libraries. The help file has no line because its folder is gone too.
    std::vector<std::string> expected = {"Executed command: \"" + host + "3dsmax\""};
    for (const char* file : {"plugins/QuorvelSceneExporter.gup", "QuorvelSceneExporter.log", "QuorvelSceneExporterDebug.log",
                             "QuorvelSceneExporterGlobalSettings.xml", "QuorvelViewer", "QuorvelViewer.log",
                             "QuorvelViewerSettings.xml", "QuorvelWinViewer", "QuorvelWinViewer.log",
                             "QuorvelWinViewerSettings.xml"})
        expected.push_back("File '" + host + file + "' does not exist and was not deleted.");
    for (const char* file : {"cg.dll", "cgD3D9.dll", "cgGL.dll"}) expected.push_back("Ignoring file '" + host + file + "'.");
    EXPECT_EQ(expected, Texts(*context));
    // A file that is already missing is a normal outcome, so uninstalling twice does not count as
    // a failure.
    EXPECT_FALSE(context->errorFlag);
}

TEST_F(InstallationItemsTest, OnlyAHostsOwnFolderIsActedOn) {
    // A "plugins" and "help" folder in the working folder: acting on a relative or empty target would
    // fill them.
    ::mkdir(machine.Work("plugins").c_str(), 0755);
    ::mkdir(machine.Work("help").c_str(), 0755);
    ::mkdir(machine.Work("relative").c_str(), 0755);
    ::mkdir(machine.Work("relative/plugins").c_str(), 0755);
    struct Case {
        std::string registered;
        std::string failure;
    };
    const std::string installDir = "Failure: The installation directory '";
    // The "relative/" folder really exists and has a plugins folder, so it is refused for being
    // relative and not for being missing. "relative/.." leads back to the working folder and is
    // recognised as such, while the message quotes the path as it was registered.
    const Case cases[] = {
        {"", "Failure: Could not find the installation directory of 3DS Max 2011."},
        {machine.Work("missing/"), "Failure: Could not find the installation directory of 3DS Max 2011."},
        {"relative/", installDir + "relative/' of 3DS Max 2011 is not used: it is relative."},
        {machine.Work(), installDir + machine.Work() + "' of 3DS Max 2011 is not used: it is the installer's working folder."},
        {machine.Work("relative/.."),
         installDir + machine.Work("relative/..") + "' of 3DS Max 2011 is not used: it is the installer's working folder."},
    };
    for (const Case& c : cases) {
        machine.WriteRegistry(c.registered, machine.Design2010());
        for (bool install : {true, false}) {
            Fresh("Ogre1.7.x");
            AnsweredMessages answers;
            Run(max2011, install);
            // Exactly one message is expected: the plug-in item records the failure, and Run then
            // skips the other items.
            EXPECT_EQ(std::vector<std::string>{c.failure}, Texts(*context)) << c.registered;
            // The target stays empty after a refusal, so a refused folder is never left in the
            // context for a later step.
            EXPECT_TRUE(context->targetDirectory.empty());
            // The folder is judged before the user is asked anything, so a refused uninstall shows
            // no prompt.
            EXPECT_TRUE(answers.Shown().empty());
        }
    }
    // These are the paths that would appear if an item had used an empty or relative target: the
    // plug-in, a viewer, the help file, a library, the marker, and the plug-in below the relative
    // folder.
    for (const char* placed : {"plugins/QuorvelSceneExporter.gup", "QuorvelViewer", "help/QuorvelSceneExporter.htb", "cg.dll",
                               "Quorvel-Uninstall.txt", "relative/plugins/QuorvelSceneExporter.gup"})
        EXPECT_FALSE(Exists(machine.Work(placed))) << placed;
}

TEST_F(InstallationItemsTest, AnInstallDirectoryWithoutSeparatorGetsOne) {
    std::string host = machine.Host2011();
    // The trailing slash is removed to register the folder without one.
    host.pop_back();
    machine.WriteRegistry(host, "");
    max2011.Install(*context);
    // The separator matters because file names are appended directly to the target: without it
    // "plugins/" would be joined to the host folder's own name.
    EXPECT_EQ(host + "/", context->targetDirectory);
    EXPECT_TRUE(Exists(host + "/plugins/QuorvelSceneExporter.gup"));
}

TEST(InstallDirectoryTest, OnlyAbsoluteFoldersOtherThanRootAndTheWorkingFolderAreUsed) {
    struct Case {
        const char* directory;
        const char* problem;
    };
    // An empty problem means the folder may be used. A path without a leading slash is relative,
    // which includes the drive-letter form. Dots are resolved before comparing, so "/opt/.." is
    // the root and "/work/install/sub/.." the working folder. A folder inside the working folder
    // is accepted.
    const Case cases[] = {{"", "it is empty"},
                          {"C:\\3dsMax\\", "it is relative"},
                          {"max/", "it is relative"},
                          {"/", "it is the filesystem root"},
                          {"//", "it is the filesystem root"},
                          {"/./", "it is the filesystem root"},
                          {"/opt/..", "it is the filesystem root"},
                          {"/work/install", "it is the installer's working folder"},
                          {"/work/install/", "it is the installer's working folder"},
                          {"/work/install/sub/..", "it is the installer's working folder"},
                          {"/work/install/max/", ""},
                          {"/opt/max", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(c.problem, InstallDirectoryProblem(c.directory, "/work/install/")) << c.directory;
}

}  // namespace
