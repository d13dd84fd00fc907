#pragma once

#include "MaxSdk/ClassId.h"
#include "MaxSdk/MaxTypes.h"

// The production renderer's translation of host materials into its own shaders: a material answers
// IMR_SHADER_TRANSLATION_ID with its translation part, which asks the renderer's shader-creation
// object for the shader that stands for it.
const Interface_ID IMR_SHADER_TRANSLATION_ID(0x5f970a9c, 0x65e75de4);

class imrShader;

class imrShaderCreation {
public:
    virtual ~imrShaderCreation() = default;
    // A new shader of the declaration, named as given; null when the renderer has no such declaration.
    virtual imrShader* CreateShader(const TCHAR* declarationName, const TCHAR* shaderName) = 0;
};

class imrShaderTranslation {
public:
    virtual ~imrShaderTranslation() = default;
    virtual imrShader* GetMRShader(imrShaderCreation& shaderCreation) = 0;
    virtual void ReleaseMRShader() {}
    virtual bool NeedsAutomaticParamBlock2Translation() { return true; }
};

// The translation of a material into a material phenomenon.
class imrMaterialPhenomenonTranslation : public imrShaderTranslation {
public:
    virtual bool SupportsMaterialShaders() { return true; }
};
