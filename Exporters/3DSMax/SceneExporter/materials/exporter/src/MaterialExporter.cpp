#include "materials/MaterialExporter.h"

#include <OgreException.h>

#include <cmath>
#include <memory>
#include <set>

#include "Files/ReplacingFile.h"
#include "MaxSdk/XRefMaterial.h"
#include "export/ExportNaming.h"
#include "export/SceneExportSettings.h"
#include "dialogs/ProgressDialog.h"
#include "foundation/LogScope.h"
#include "foundation/Logging.h"
#include "materials/MaterialExporterHandler.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace Quorvel {

namespace {

// Scripts keep the line ends they always had: each line feed is written as carriage return + line
// feed, which OGRE reads.
bool WriteScript(const std::string& path, const std::string& text) {
    std::string stored;
    stored.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n') stored += '\r';
        stored += c;
    }
    return WriteReplacingFile(path, stored);
}

std::string ExportedName(const MaterialReference& reference, const QuorvelSceneSettingsAccessor& scene,
                         const SceneExportSettings& settings) {
    return MakeExportedName(scene.GetMaterialNamePrefix(), reference, settings.noMaterialName,
                            scene.GetIncludeParentMaterialName())
        .utf8_string();
}

std::string NameOf(const MaterialReference& reference) {
    return reference.material ? reference.GetName().utf8_string() : std::string("(no material)");
}

long Rounded(double value) { return std::lround(value); }

// The file of a material's own script in the material folder. Names that differ only by characters
// file names drop ("Multi/A", "MultiA") would share a file, so a taken one gets a numbered suffix, as
// mesh names do; the main script's file counts as taken.
std::string SeparateScriptPath(const std::string& materialName, const SceneExportSettings& settings,
                               std::set<std::string>& writtenPaths) {
    const wxString name = wxString::FromUTF8(materialName);
    std::string path = (settings.materialDirectory + MakeMaterialFileName(name)).utf8_string();
    const std::string first = path;
    for (int suffix = 1; writtenPaths.count(path); ++suffix)
        path = (settings.materialDirectory + MakeMaterialFileName(wxString::Format("%s_%d", name, suffix))).utf8_string();
    if (path != first)
        LogMessage(0, "The script of material %s would overwrite %s: it is written as %s", materialName.c_str(),
                   first.c_str(), path.c_str());
    writtenPaths.insert(path);
    return path;
}

}  // namespace

Mtl* ResolveXRefMaterial(Mtl* material) {
    auto* xref = dynamic_cast<XRefMtl*>(material);
    return xref ? xref->GetSourceMaterial(true) : material;
}

void MaterialExporter::Export(const MaterialSet& materials, const QuorvelSceneSettingsAccessor& scene,
                              const SceneExportSettings& settings, int flags) {
    LogScope scope("MaterialExporter::Export()");
    std::ostringstream main;
    std::map<MaterialReference, std::string> separate;
    WriteMaterials(materials, scene, settings, main, separate, flags);
    const std::string mainPath = settings.materialFilePath.utf8_string();
    if (!WriteScript(mainPath, main.str())) {
        LogMessage(0, "Could not write the material script %s", mainPath.c_str());
        unwrittenScripts.push_back(settings.materialFilePath);
    }
    std::set<std::string> writtenPaths{mainPath};
    for (const auto& entry : separate) {
        const std::string path = SeparateScriptPath(ExportedName(entry.first, scene, settings), settings, writtenPaths);
        if (!WriteScript(path, entry.second)) {
            LogMessage(0, "Could not write the material script %s", path.c_str());
            unwrittenScripts.push_back(wxString::FromUTF8(path));
        }
    }
}

void MaterialExporter::WriteMaterials(const MaterialSet& materials, const QuorvelSceneSettingsAccessor& scene,
                                      const SceneExportSettings& settings, std::ostringstream& main,
                                      std::map<MaterialReference, std::string>& separate, int flags) {
    LogScope scope("MaterialExporter::WriteMaterials()");
    if (progress) progress->count = static_cast<float>(materials.size());
    // OGRE refuses a whole script that names one material twice, so a name is written once.
    std::map<std::string, MaterialReference> written;
    for (MaterialReference reference : materials) {
        reference.material = ResolveXRefMaterial(reference.material);
        const std::string name = ExportedName(reference, scene, settings);
        MaterialExporterHandlerFactory* factory = MaterialExporterHandlerFactory::FindFactory(reference);
        if (name.empty()) {
            LogMessage(0, "Material %s has an empty exported name and is not written", NameOf(reference).c_str());
        } else if (written.count(name) && written[name].material == reference.material) {
            // The same material reached again (a node's own and a multi material's slot): written once already.
            if (progress) progress->AddProgress(1.0f);
        } else if (written.count(name)) {
            LogMessage(0, "Material %s is not written: its exported name %s is that of material %s", NameOf(reference).c_str(),
                       name.c_str(), NameOf(written[name]).c_str());
        } else if (factory) {
            std::unique_ptr<MaterialExporterHandler> handler(factory->CreateHandler());
            const int handlerFlags = flags == ExportSkippedMaterials ? MaterialExporterHandler::ExportSkippedMaterials : 0;
            if (handler->Initialize(reference, scene, &settings, handlerFlags, name)) {
                try {
                    bool wrote = false;
                    if (!handler->ExportToSeparateFile()) {
                        std::ostringstream block;
                        wrote = handler->RunExport(block);
                        main << block.str();
                    } else {
                        std::ostringstream own;
                        wrote = handler->RunExport(own);
                        if (wrote) separate[reference] = own.str();
                    }
                    if (wrote) written[name] = reference;
                } catch (const Ogre::Exception& e) {
                    LogMessage(0, "Material %s could not be converted: %s", name.c_str(), e.getDescription().c_str());
                }
                if (progress) progress->AddProgress(1.0f);
                textureFiles.insert(handler->textureFiles.begin(), handler->textureFiles.end());
                renderTextureUses.insert(handler->renderTextureUses.begin(), handler->renderTextureUses.end());
            }
        }
        main << "\n\n";
    }
}

void MaterialExporter::OnProgressChanged(ProgressCalculator* calculator) {
    const float value = calculator->GetProgress();
    statusText.clear();
    if (!calculator->GetName().empty()) {
        const std::string name = calculator->GetName().utf8_string();
        statusText = "Exporting " + name + " " + std::to_string(Rounded(double(calculator->count) * value)) + " of " +
                     std::to_string(Rounded(calculator->count));
    }
    if (ProgressDialog::activeDialog)
        ProgressDialog::activeDialog->SetProgress(rootProgress.GetProgress(), value, wxString::FromUTF8(statusText));
    if (!statusText.empty()) LogMessage(2, "%s", statusText.c_str());
}

}  // namespace Quorvel
