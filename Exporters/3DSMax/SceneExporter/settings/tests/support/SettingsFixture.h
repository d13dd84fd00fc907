#pragma once

#include <wx/string.h>

#include "MaxSdk/SceneFixture.h"
#include "settings/QuorvelSceneSettingsAccessor.h"
#include "settings/SettingsObjects.h"

namespace QuorvelTest {

// A host scene with the settings classes in the class directory, as the plug-in registers them, and
// the process-wide defaults a new scene settings object receives.
class SettingsFixture : public MaxSdk::SceneFixture {
public:
    SettingsFixture();
    ~SettingsFixture();

    // How often the process-wide defaults were written since the fixture was made.
    static int initializations;

    // A further scene settings object on a node of its own, as a merged file brings one.
    Quorvel::QuorvelSceneSettingsObject* AddSceneSettingsNode();
};

}  // namespace QuorvelTest
