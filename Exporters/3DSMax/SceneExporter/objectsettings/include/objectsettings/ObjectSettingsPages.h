#pragma once

namespace Quorvel {

// Registers the maker of every object settings page under its tab title, so that the object types
// add them. Called once at library start-up, after the types are registered; a second call changes
// nothing.
void RegisterObjectSettingsPages();

}  // namespace Quorvel
