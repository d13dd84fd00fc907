#pragma once

#include <OgreColourValue.h>
#include <OgreTextureUnitState.h>

#include <cctype>
#include <string>

#include "MaxSdk/Bitmap.h"
#include "MaxSdk/IParamBlock2.h"
#include "materials/MaterialNames.h"
#include "materials/QuorvelMaterialClass.h"

namespace Quorvel {

// The connector's reads of the class blocks, all at time 0.
// Whether a message's attribute is the change code of one of the ids first to last.
inline bool ChangeCodeInRange(int attribute, ParamID first, ParamID last, int (*changeCode)(int)) {
    for (ParamID id = first; id <= last; ++id)
        if (attribute == changeCode(id)) return true;
    return false;
}

inline int ReadInt(IParamBlock2* block, ParamID id, int tabIndex = 0) { return block->GetInt(id, 0, tabIndex); }
inline bool ReadBool(IParamBlock2* block, ParamID id) { return block->GetInt(id, 0) != 0; }
inline float ReadFloat(IParamBlock2* block, ParamID id, int tabIndex = 0) { return block->GetFloat(id, 0, tabIndex); }

// A colour parameter with its alpha parameter, or alpha 1 when alphaId is -1.
inline Ogre::ColourValue ReadColour(IParamBlock2* block, ParamID colourId, ParamID alphaId = -1) {
    const Color c = block->GetColor(colourId, 0);
    return Ogre::ColourValue(c.r, c.g, c.b, alphaId < 0 ? 1.0f : block->GetFloat(alphaId, 0));
}

// A map's name as OGRE names its objects: every white-space byte removed.
inline std::string NameWithoutSpaces(const std::string& name) {
    std::string result;
    for (char c : name)
        if (!std::isspace(static_cast<unsigned char>(c))) result += c;
    return result;
}

// Restarts a running frame animation with the duration; the unit's own stored duration stays.
void ResetTextureAnimation(Ogre::TextureUnitState& state, float duration);

}  // namespace Quorvel
