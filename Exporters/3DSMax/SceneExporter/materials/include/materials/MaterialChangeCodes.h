#pragma once

namespace Quorvel {

// The change code each class's parameter carries in live messages: the property number the
// connector knows, shared by a colour and its alpha or by all tabs of one program's parameters.
// -1 for a parameter without one. The settings model's accessors answer GetEnumMaps with these.
int MaterialChangeCode(int parameterId);
int TechniqueChangeCode(int parameterId);
int PassChangeCode(int parameterId);
int TextureUnitChangeCode(int parameterId);
int RenderTextureChangeCode(int parameterId);

}  // namespace Quorvel
