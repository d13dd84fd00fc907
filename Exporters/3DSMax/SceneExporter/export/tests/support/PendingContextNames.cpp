// Stand-in until the context's own definition lands; removed at that merge.
#include "export/QuorvelSceneExporterContext.h"
#include "settings/QuorvelTextureUnitAccessors.h"

namespace Quorvel {

wxString QuorvelSceneExporterContext::GetRenderTextureName(QuorvelRenderTextureAccessor renderTexture) const {
    return sceneSettings.GetMaterialNamePrefix() + renderTexture.GetName();
}

}  // namespace Quorvel
