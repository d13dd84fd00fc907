#pragma once

#include <string>
#include <vector>

namespace QuorvelObjectSettingsTest {

// A row of the Node Animations page's list as it is shown: name, "Length" in seconds, "Looped".
struct ShownNodeAnimation {
    std::string name;
    float length = 0;
    bool looped = false;
};

// Opens the animation pages' scene, adds node animations to the box "Plain" through its Node
// Animations page (one looped, one not, over different ranges), exports the scene through the
// scene handler into `sceneFile` and returns the page's rows. Needs a wx application.
std::vector<ShownNodeAnimation> ExportNodeAnimationsAddedOnThePage(const std::string& sceneFile);

}  // namespace QuorvelObjectSettingsTest
