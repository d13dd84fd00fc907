#pragma once

namespace Quorvel {

// Registers the maker of every scene settings page under its tab title, so that the scene settings types
// add them. Called once at library start-up, after the types are registered; a second call changes
// nothing.
void RegisterSceneSettingsPages();

}  // namespace Quorvel
