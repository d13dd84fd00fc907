#include "SceneViewDisplayHost.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <cstdlib>

#include "MaxSdk/Interface.h"
#include "MaxSdk/WindowHandle.h"
#include "export/DetectableObjectType.h"
#include "materials/MaterialExporterHandler.h"
#include "renderer/QuorvelRenderer.h"
#include "settings/SettingsObjects.h"
#include "views/QuorvelSceneViewManager.h"

namespace QuorvelTest {

using namespace Quorvel;

bool SceneViewDisplayHost::HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

void SceneViewDisplayHost::Start() {
    if (!HasDisplay()) return;
    static char name[] = "test";
    static char* arguments[] = {name, nullptr};
    int count = 1;
    wxApp::SetInstance(new wxApp());
    wxEntryStart(count, arguments);
    wxTheApp->CallOnInit();
    for (ClassDesc2* desc : GetSettingsClassDescriptors()) GetClassDirectory().AddClass(desc);
    DetectableObjectType::RegisterTypes();
    MaterialExporterHandlerFactory::RegisterFactories();
    hostWindow_ = new wxFrame(nullptr, wxID_ANY, "host", wxDefaultPosition, wxSize(640, 480));
    hostWindow_->Show();
    GetCOREInterface()->SetMAXHWnd(MaxSdk::HandleOf(hostWindow_));
    QuorvelRenderer::GetInstance().AddDependent(&QuorvelSceneViewManager::GetInstance());
    QuorvelRenderer::GetInstance().Initialize(RendererFull);
}

void SceneViewDisplayHost::Stop() {
    if (!hostWindow_) return;
    QuorvelSceneViewManager::GetInstance().DestroyAllViews();
    QuorvelRenderer::GetInstance().Shutdown(RendererFull);
    GetCOREInterface()->SetMAXHWnd(nullptr);
    hostWindow_->Destroy();
    hostWindow_ = nullptr;
    wxTheApp->ProcessIdle();
    GetClassDirectory().Clear();
    wxEntryCleanup();
}

}  // namespace QuorvelTest
