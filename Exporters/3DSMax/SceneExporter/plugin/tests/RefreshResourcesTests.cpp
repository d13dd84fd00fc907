#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MaxSdk/SceneFixture.h"
#include "foundation/LogListener.h"
#include "foundation/Logging.h"
#include "plugin/QuorvelGlobalSettings.h"
#include "plugin/QuorvelSystem.h"
#include "settings/QuorvelSceneSettingsAccessor.h"
#include "settings/SettingsObjects.h"

// The resource check after a scene changed, with no render system running (no display, or before
// the renderer started): the running render system's name is then empty.
namespace {

class LineCollector : public Quorvel::LogListener {
public:
    LineCollector() : LogListener(Quorvel::LOG_DETAILED) { Quorvel::AddLogListener(this); }
    ~LineCollector() override { Quorvel::RemoveLogListener(this); }
    void Log(int, const wxString& text) override { lines.push_back(wxString(text).Trim(false).ToStdString()); }
    bool Has(const std::string& line) const {
        for (const std::string& logged : lines)
            if (logged == line) return true;
        return false;
    }
    std::vector<std::string> lines;
};

class RefreshResourcesTest : public ::testing::Test {
protected:
    RefreshResourcesTest() {
        for (ClassDesc2* desc : Quorvel::GetSettingsClassDescriptors()) GetClassDirectory().AddClass(desc);
    }
    ~RefreshResourcesTest() override {
        Quorvel::QuorvelGlobalSettings::GetInstance().renderSystem.clear();
        scene.Host().ClearScene();
        GetClassDirectory().Clear();
    }
    MaxSdk::SceneFixture scene;
};

TEST_F(RefreshResourcesTest, WithoutSceneSettingsOnlyAChangedRenderSystemCounts) {
    // OGRE offers no render system, so any wanted one resolves to the empty running name.
    for (const char* wanted : {"", "OpenGL Rendering Subsystem"}) {
        SCOPED_TRACE(wanted);
        Quorvel::QuorvelGlobalSettings::GetInstance().renderSystem = wanted;
        LineCollector log;
        Quorvel::QuorvelSystem::RefreshResources();
        EXPECT_FALSE(log.Has("Validating resources"));
    }
}

TEST_F(RefreshResourcesTest, SceneSettingsAreAlwaysValidated) {
    Quorvel::QuorvelSceneSettingsAccessor settings(true);
    settings.SetRenderSystem("Direct3D9 Rendering Subsystem");
    LineCollector log;
    Quorvel::QuorvelSystem::RefreshResources();
    EXPECT_TRUE(log.Has("Validating resources"));
}

}  // namespace
