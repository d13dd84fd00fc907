/*
 * Builds the material names and output file names of an export. Each material name is prefix plus
 * name, joined first and then passed as a whole through CleanMaterialName, so the prefix is
 * cleaned too. File names take another path: MakeFileName makes the given name valid and then sees
 * to the extension. The file name functions do no material cleaning of their own, so a caller who
 * needs it passes an already cleaned name.
 */
#include "export/ExportNaming.h"

#include "MaxSdk/XRefMaterial.h"
#include "foundation/FilePaths.h"
#include "materials/MaterialNames.h"
#include "settings/QuorvelMaterialAccessors.h"
#include "settings/QuorvelTextureUnitAccessors.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace Quorvel {

namespace {

wxString CleanName(const wxString& name)
{
    return wxString::FromUTF8(CleanMaterialName(name.utf8_string()));
}

// Works on a copy because both helpers edit their argument in place; the extension comes last,
// after the name has been made valid.
wxString MakeFileName(const wxString& name, const wxString& extension)
{
    wxString fileName = name;
    MakeValidFileName(fileName);
    EnsureExtension(fileName, extension);
    return fileName;
}

}  // namespace

// A material that is no XRefMtl, null included, comes back unchanged, since dynamic_cast on null
// gives null.
Mtl* ResolveXRefMaterial(Mtl* material)
{
    auto* xref = dynamic_cast<XRefMtl*>(material);
    return xref ? xref->GetSourceMaterial(true) : material;
}

wxString MakeExportedName(const wxString& prefix, const MaterialReference& given, const wxString& fallback,
                          bool includeParent)
{
    // The reference is rebuilt so that the name comes from the XRef's source material; an XRef
    // without a source ends in the fallback, like a null material.
    const MaterialReference reference(given.parent, ResolveXRefMaterial(given.material));
    if (!reference.material)
        return CleanName(prefix + fallback);
    wxString parentPart;
    if (includeParent && reference.parent)
        parentPart = MaterialReference(nullptr, reference.parent).GetName() + "/";
    return CleanName(prefix + parentPart + reference.GetName());
}

wxString MakeMaterialBaseName(const wxString& prefix, const QuorvelMaterialAccessor& material)
{
    return CleanName(prefix + material.GetName());
}

wxString MakeMaterialBaseName(const wxString& prefix, const QuorvelRenderTextureAccessor& renderTexture)
{
    return CleanName(prefix + renderTexture.GetName());
}

wxString MakeMaterialName(const QuorvelMaterialAccessor& material)
{
    QuorvelSceneSettingsAccessor sceneSettings(true);
    return MakeMaterialBaseName(sceneSettings.GetMaterialNamePrefix(), material);
}

wxString MakeMaterialFileName(const wxString& name)
{
    return MakeFileName(name, ".material");
}

wxString MakeMeshFileName(const wxString& name, bool xml)
{
    return MakeFileName(name, xml ? ".mesh.xml" : ".mesh");
}

wxString MakeSkeletonFileName(const wxString& name, bool xml)
{
    return MakeFileName(name, xml ? ".skeleton.xml" : ".skeleton");
}

wxString MakeModelFileName(const wxString& name)
{
    return MakeFileName(name, ".model");
}

wxString MakeUserDataFileName(const wxString& name)
{
    return MakeFileName(name, ".userdata.xml");
}

}  // namespace Quorvel
