#pragma once

#include <wx/string.h>

#include "settings/MaterialReference.h"

namespace Quorvel {

class QuorvelMaterialAccessor;
class QuorvelRenderTextureAccessor;

// The names every stage gives the same exported thing, so that the written files refer to each other.
// Material names hold no spaces or colons; file names hold no characters that file names may not hold
// and end in their extension exactly once.

// prefix + "parent/" (when includeParent and the reference has a parent) + the material's name; without
// a material prefix + fallback. An XRef material is named as the material it stands for.
wxString MakeExportedName(const wxString& prefix, const MaterialReference& reference, const wxString& fallback,
                          bool includeParent);
// prefix + the material's name (empty without a material).
wxString MakeMaterialBaseName(const wxString& prefix, const QuorvelMaterialAccessor& material);
// prefix + the render texture's name, cleaned as material names are.
wxString MakeMaterialBaseName(const wxString& prefix, const QuorvelRenderTextureAccessor& renderTexture);
// MakeMaterialBaseName with the scene's material name prefix; creates the scene settings when missing.
wxString MakeMaterialName(const QuorvelMaterialAccessor& material);

// The material an XRef material finally stands for, nested ones resolved; the material itself for
// any other class; null for an XRef without source.
Mtl* ResolveXRefMaterial(Mtl* material);

wxString MakeMaterialFileName(const wxString& name);
wxString MakeMeshFileName(const wxString& name, bool xml);
wxString MakeSkeletonFileName(const wxString& name, bool xml);
wxString MakeModelFileName(const wxString& name);
wxString MakeUserDataFileName(const wxString& name);

}  // namespace Quorvel
