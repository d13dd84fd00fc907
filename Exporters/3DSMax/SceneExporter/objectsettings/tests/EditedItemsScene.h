#pragma once

#include <string>

class wxWindow;

namespace MaxSdk {
class SceneFixture;
}

namespace QuorvelObjectSettingsTest {

// Adds a plane "Water", a sky dome "Dome", a sky plane "Backdrop", a billboard set "Set" with the
// billboards "Leaf1" and "Leaf2", and an external box "Trigger", and edits each one's settings
// through its type's pages on the dialog, saved as OK saves them. The values the edits give are
// the ones the tests of the edited items expect (see the .cpp).
void AddEditedSceneItems(MaxSdk::SceneFixture& scene, wxWindow* dialog);
// Adds an entity "Crate", a model instance "Copy", a particle system "Smoke" and a terrain file
// "Land", edited the same way.
void AddEditedFileItems(MaxSdk::SceneFixture& scene, wxWindow* dialog);

// The same scene items, exported through the scene handler into the .scene file. Needs a wx
// application and the host's control faces.
void ExportEditedSceneItems(const std::string& sceneFile);

}  // namespace QuorvelObjectSettingsTest
