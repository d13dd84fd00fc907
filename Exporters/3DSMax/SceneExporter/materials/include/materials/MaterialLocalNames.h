#pragma once

#include <vector>

#include "MaxSdk/IParamBlock2.h"

namespace Quorvel {

// The name the host shows for a parameter: a string of the material classes' string table.
struct MaterialLocalName {
    ParamID parameter;
    int stringId;
    const char* text;
};

// The five classes, as the tables below are kept (no class id: the blocks are built at static
// initialisation, before other files' ids are sure to be).
enum class MaterialClassKind { Material, Technique, Pass, TextureUnit, RenderTexture };
const MaterialClassKind AllMaterialClassKinds[] = {MaterialClassKind::Material, MaterialClassKind::Technique,
                                                   MaterialClassKind::Pass, MaterialClassKind::TextureUnit,
                                                   MaterialClassKind::RenderTexture};

// Every parameter's local name of one of the five classes, by parameter id.
const std::vector<MaterialLocalName>& MaterialLocalNamesOf(MaterialClassKind kind);

}  // namespace Quorvel
