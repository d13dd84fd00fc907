#pragma once

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <wx/string.h>

#include "export/ExportNames.h"
#include "materials/TextureFileRecord.h"
#include "plugin/ProgressCalculator.h"
#include "plugin/ProgressLine.h"
#include "settings/MaterialReference.h"
#include "settings/MaterialReferenceList.h"

namespace Quorvel {

class QuorvelSceneSettingsAccessor;
struct SceneExportSettings;

// Writes a set of host materials as .material scripts: one main script with every material in set
// order (the order they were added), each block followed by two line ends, and a script of its own for
// each material that asks for one. Afterwards it holds the texture files and render texture uses the
// materials need.
class MaterialExporter : public ProgressCalculator::ProgressChangeListener {
public:
    using MaterialSet = MaterialReferenceList;
    // The separate scripts' texts, in the order their materials were written.
    using SeparateTexts = std::vector<std::pair<MaterialReference, std::string>>;
    enum Flags {
        // Plug-in materials are written even when their own setting says not to.
        ExportSkippedMaterials = 2
    };

    // Writes the main script to the export settings' script path and the separate ones into the
    // material folder, each through a temporary file; a script that cannot be written is logged.
    void Export(const MaterialSet& materials, const QuorvelSceneSettingsAccessor& scene,
                const SceneExportSettings& settings, int flags);
    // The interactive export: asks for a .material file over the host's main window, then writes
    // every material of the list (a multi material's slots, one level deep, in its place) into it
    // with the scene's settings, following the run in a progress window until the user closes it.
    // A cancelled file choice writes nothing.
    static void ExportMaterialsWithDialog(std::vector<MaterialReference> materials, int flags);
    // The conversion loop: the main text, and the separate texts by reference.
    void WriteMaterials(const MaterialSet& materials, const QuorvelSceneSettingsAccessor& scene,
                        const SceneExportSettings& settings, std::ostringstream& main,
                        SeparateTexts& separate, int flags);

    void OnProgressChanged(ProgressCalculator* calculator) override;

    TextureFileRecords textureFiles;
    RenderTextureUses renderTextureUses;
    // The materials the scripts of the last WriteMaterials define, by name, with the texture files each uses.
    std::map<std::string, TextureFileRecords> writtenMaterials;
    // The scripts Export wrote, and those it could not write, in the order it tried them.
    std::vector<wxString> writtenScripts;
    std::vector<wxString> unwrittenScripts;
    // The names of the export this material stage belongs to (not owned); null gives the run names of its own.
    ExportNames* names = nullptr;
    // Counts exported materials when set; not owned.
    ProgressCalculator* progress = nullptr;
    // The interactive export's whole run, whose "material" child is progress.
    ProgressCalculator rootProgress;
    // The last "Exporting <name> <n> of <count>" the progress gave.
    std::string statusText;

private:
    ExportNames& Names();
    ExportNames ownNames_;
    ProgressLine progressLine_;
};

}  // namespace Quorvel
