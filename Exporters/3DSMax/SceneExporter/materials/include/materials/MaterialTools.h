#pragma once

#include <string>

class Mtl;

namespace Quorvel {

class QuorvelMaterial;

// A new plug-in material made from a host material (null: a plain new one). It keeps the source as
// its view/render material, so the host still shows and renders it as before; from a Standard
// material it also takes one technique with one pass of its colours, culling, fill and shading,
// and a texture unit of its diffuse Bitmap map. The caller owns the result.
QuorvelMaterial* ConvertToQuorvelMaterial(Mtl* source);

// Names the material base, or base followed by the smallest number from 1 that no scene material
// has ("Brick", then "Brick1", "Brick2", ...).
void SetUniqueMaterialName(Mtl* material, const std::string& base);

// Writes the source image again at the destination path, scaled to width x height with a smoothing
// filter, in the format the destination's extension names, with that format's current options. Any
// failure (a source that does not load, a format no device handles, a size outside 1 to 65535, a
// file that cannot be written) leaves the destination as it was.
void ConvertImageFile(const std::string& source, const std::string& destination, int width, int height);

}  // namespace Quorvel
