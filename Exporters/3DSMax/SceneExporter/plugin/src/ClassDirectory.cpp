/*
 * Keeps the list of class descriptors the plug-in offers and answers how many there are and which
 * one stands at an index. FillClassDirectory has to run first: until then the count is 0 and a
 * lookup gives null. The three functions share one list, which holds plain pointers to descriptors
 * that live elsewhere and have to outlast it.
 */
#include "plugin/ClassDirectory.h"

#include <vector>

#include "materials/QuorvelMaterial.h"
#include "materials/QuorvelPass.h"
#include "materials/QuorvelRenderTexture.h"
#include "materials/QuorvelTechnique.h"
#include "materials/QuorvelTextureUnit.h"
#include "helpers/HelperClasses.h"
#include "helpers/MeshScaleModifier.h"
#include "plugin/ExportClasses.h"
#include "plugin/QuorvelGlobalUtilities.h"
#include "settings/SettingsObjects.h"

namespace Quorvel {

namespace {

// The list is built on the first call, so it exists even when another static initialiser asks for
// it.
std::vector<ClassDesc*>& Directory() {
    static std::vector<ClassDesc*> directory;
    return directory;
}

}  // namespace

void FillClassDirectory() {
    std::vector<ClassDesc*>& directory = Directory();
    // A second call changes nothing, so an entry keeps its index and is not listed twice.
    if (!directory.empty()) return;
    directory = {&QuorvelGlobalUtilities::ClassDescriptor(),
                 &SceneExporterClassDescriptor(),
                 &MeshExporterClassDescriptor(),
                 &QuorvelObjectSettingsObject::ClassDescriptor(),
                 &QuorvelSceneSettingsObject::ClassDescriptor(),
                 &QuorvelNodeAnimationSettingsObject::ClassDescriptor(),
                 &QuorvelMeshAnimationSettingsObject::ClassDescriptor(),
                 &QuorvelSubmeshSettingsObject::ClassDescriptor(),
                 &QuorvelMaterial::Descriptor(),
                 &QuorvelTechnique::Descriptor(),
                 &QuorvelPass::Descriptor(),
                 &QuorvelTextureUnit::Descriptor(),
                 &QuorvelRenderTexture::Descriptor(),
                 &CustomHelperIconExporterClassDescriptor(),
                 &QuorvelCustomDummy::ClassDescriptor(),
                 &QuorvelCubeMapHelper::ClassDescriptor(),
                 &QuorvelInstancedGeometry::ClassDescriptor(),
                 &QuorvelStaticGeometry::ClassDescriptor(),
                 &MeshScaleModifier::ClassDescriptor(),
                 &ExtendedValueObject::ClassDescriptor()};
}

int GetClassDirectoryCount() { return static_cast<int>(Directory().size()); }

ClassDesc* GetClassDirectoryEntry(int index) {
    // An index below 0 or past the end gives null: with the 20 entries above, 19 is the last one
    // that yields a descriptor.
    return index >= 0 && index < GetClassDirectoryCount() ? Directory()[index] : nullptr;
}

}  // namespace Quorvel
