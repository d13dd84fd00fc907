#pragma once

#include <OgreColourValue.h>
#include <OgreTextureUnitState.h>
#include <wx/string.h>

#include <cctype>
#include <string>

#include "MaxSdk/Color.h"
#include "MaxSdk/IParamBlock2.h"

namespace Quorvel {

// The connector reads the material tree only through the settings model's accessors; these turn
// their answers into OGRE's terms.
// Whether a message's attribute is the change code of one of the ids first to last.
inline bool ChangeCodeInRange(int attribute, ParamID first, ParamID last, int (*changeCode)(int)) {
    for (ParamID id = first; id <= last; ++id)
        if (attribute == changeCode(id)) return true;
    return false;
}

// An accessor's text as the keyword parsers and OGRE take it.
inline std::string Utf8(const wxString& text) { return text.ToStdString(wxConvUTF8); }

inline Ogre::ColourValue OgreColour(const AColor& c) { return Ogre::ColourValue(c.r, c.g, c.b, c.a); }

// A map's name as OGRE names its objects: every white-space byte removed.
inline std::string NameWithoutSpaces(const std::string& name) {
    std::string result;
    for (char c : name)
        if (!std::isspace(static_cast<unsigned char>(c))) result += c;
    return result;
}

// Gives the unit the alias that materials name its texture by, apart from the unit's own name.
void SetTextureNameAlias(Ogre::TextureUnitState& state, const std::string& alias);

// Restarts a running frame animation with the duration; the unit's own stored duration stays.
void ResetTextureAnimation(Ogre::TextureUnitState& state, float duration);

}  // namespace Quorvel
