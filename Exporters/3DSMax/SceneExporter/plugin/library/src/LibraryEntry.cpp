// The library's entry points: the attach that starts wxWidgets and fills the registries and the
// class directory, and the five functions the host asks before it starts the global utility.
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/sysopt.h>

#include "MaxSdk/Max.h"
#include "dialogs/TemplateDialogResources.h"
#include "export/DetectableObjectType.h"
#include "export/ExporterHandler.h"
#include "export/SceneSettingsType.h"
#include "foundation/MaxSceneQueries.h"
#include "materials/MaterialExporterHandler.h"
#include "objectsettings/ObjectSettingsPages.h"
#include "plugin/ClassDirectory.h"
#include "plugin/HostPrompts.h"
#include "plugin/PluginStrings.h"
#include "plugin/QuorvelGlobalSettings.h"
#include "plugin/SceneSettingsDefaults.h"
#include "scenesettings/SceneSettingsPages.h"

namespace {

// Only so that wxWidgets has an application object inside the host.
class DummyApp : public wxApp {};

// True while this attach's start of wxWidgets holds, so the detach cleans up only what it started.
bool wxStartedHere = false;

void StartWx() {
    if (wxTheApp) return;
    wxApp::SetInstance(new DummyApp());
    int count = 0;
    char* arguments[] = {nullptr};
    // Without a display GTK cannot start; the plug-in then runs without windows (exports need none).
    wxLogNull quiet;
    wxStartedHere = wxEntryStart(count, arguments);
    if (wxStartedHere && wxTheApp) wxTheApp->CallOnInit();
}

}  // namespace

extern "C" {

BOOL DllMain(HINSTANCE instance, DWORD reason, void*) {
    if (reason == 1) {
        Quorvel::SetPluginInstance(instance);
        Quorvel::SetResourceModule(instance);
        Quorvel::RegisterPluginStrings();
        Quorvel::RegisterTemplateDialogResources(instance);
        StartWx();
        Quorvel::InstallHostPrompts();
        wxSystemOptions::SetOption("msw.staticbox.optimized-paint", 0);
        Quorvel::InstallSceneSettingsInitializer();
        Quorvel::SceneSettingsType::RegisterTypes();
        Quorvel::DetectableObjectType::RegisterTypes();
        Quorvel::RegisterObjectSettingsPages();
        Quorvel::RegisterSceneSettingsPages();
        Quorvel::ExporterHandlerFactory::RegisterFactories();
        Quorvel::MaterialExporterHandlerFactory::RegisterFactories();
        Quorvel::FillClassDirectory();
    } else if (reason == 0 && wxStartedHere) {
        wxEntryCleanup();
        wxStartedHere = false;
    }
    return TRUE;
}

const TCHAR* LibDescription() { return Quorvel::LoadPluginStringSecond(101); }
int LibNumberClasses() { return Quorvel::GetClassDirectoryCount(); }
ClassDesc* LibClassDesc(int index) { return Quorvel::GetClassDirectoryEntry(index); }
ULONG LibVersion() { return 0x2AF81900; }
ULONG CanAutoDefer() { return 0; }
}
