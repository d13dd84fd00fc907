#include "materials/MaterialExporter.h"

#include <OgreException.h>

#include <memory>
#include <set>

#include "Files/ReplacingFile.h"
#include "export/ExportNaming.h"
#include "export/SceneExportSettings.h"
#include "dialogs/ProgressDialog.h"
#include "foundation/FilePaths.h"
#include "foundation/LogScope.h"
#include "foundation/Logging.h"
#include "materials/MaterialExporterHandler.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace Quorvel {

namespace {

// Scripts keep the line ends they always had: each line feed is written as carriage return + line
// feed, which OGRE reads. A script that could not be written is a failure named with the system's reason.
bool WriteScript(const std::string& path, const std::string& text) {
    std::string stored;
    stored.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n') stored += '\r';
        stored += c;
    }
    std::string reason;
    if (WriteReplacingFile(path, stored, &reason)) return true;
    LogFailureMessage("Could not write the material script %s: %s", path.c_str(), reason.c_str());
    return false;
}

std::string ExportedName(ExportNames& names, const MaterialReference& reference,
                         const QuorvelSceneSettingsAccessor& scene, const SceneExportSettings& settings) {
    return ClaimMaterialName(names.materials, scene.GetMaterialNamePrefix(), reference, settings.noMaterialName,
                             scene.GetIncludeParentMaterialName())
        .utf8_string();
}

// The scripts of their own that materials get in the material folder. Names that differ only by
// characters file names drop ("Multi/A", "MultiA") would share a file, and a name beginning with a dot
// ("../escape") would make a hidden file that OGRE's file system archive skips; the main script's file
// counts as taken.
class SeparateScriptFiles {
public:
    explicit SeparateScriptFiles(const SceneExportSettings& settings)
        : directory_(settings.materialDirectory),
          book_("material script", "Material",
                [this](const wxString& name) {
                    const wxString file = MakeMaterialFileName(name);
                    return file.StartsWith(".") ? wxString() : directory_ + file;
                },
                MakeMaterialFileName) {
        const wxString main = settings.materialFilePath;
        if (GetDirectory(main) == directory_) book_.Withhold(GetFileNameWithoutExtension(main), "the main script");
    }
    std::string Path(const MaterialReference& reference, const std::string& materialName) {
        const wxString name = wxString::FromUTF8(materialName);
        return (directory_ + MakeMaterialFileName(book_.Claim(NamedThing(reference.parent, reference.material),
                                                              "material '" + name + "'", name)))
            .utf8_string();
    }

private:
    wxString directory_;
    ExportNameBook book_;
};

}  // namespace

ExportNames& MaterialExporter::Names() { return names ? *names : ownNames_; }

void MaterialExporter::Export(const MaterialSet& materials, const QuorvelSceneSettingsAccessor& scene,
                              const SceneExportSettings& settings, int flags) {
    LogScope scope("MaterialExporter::Export()");
    std::ostringstream main;
    SeparateTexts separate;
    WriteMaterials(materials, scene, settings, main, separate, flags);
    const std::string mainPath = settings.materialFilePath.utf8_string();
    (WriteScript(mainPath, main.str()) ? writtenScripts : unwrittenScripts).push_back(settings.materialFilePath);
    SeparateScriptFiles files(settings);
    for (const auto& entry : separate) {
        const std::string path = files.Path(entry.first, ExportedName(Names(), entry.first, scene, settings));
        (WriteScript(path, entry.second) ? writtenScripts : unwrittenScripts).push_back(wxString::FromUTF8(path));
    }
}

void MaterialExporter::WriteMaterials(const MaterialSet& materials, const QuorvelSceneSettingsAccessor& scene,
                                      const SceneExportSettings& settings, std::ostringstream& main,
                                      SeparateTexts& separate, int flags) {
    LogScope scope("MaterialExporter::WriteMaterials()");
    if (progress) progress->count = static_cast<float>(materials.size());
    // OGRE refuses a whole script that names one material twice, so a name is written once.
    writtenMaterials.clear();
    for (MaterialReference reference : materials) {
        reference.material = ResolveXRefMaterial(reference.material);
        const std::string name = ExportedName(Names(), reference, scene, settings);
        MaterialExporterHandlerFactory* factory = MaterialExporterHandlerFactory::FindFactory(reference);
        if (writtenMaterials.count(name)) {
            // The same material reached again (a node's own and a multi material's slot, or an XRef of
            // it): its name is its own, and it is written once already.
            if (progress) progress->AddProgress(1.0f);
        } else if (factory) {
            std::unique_ptr<MaterialExporterHandler> handler(factory->CreateHandler());
            const int handlerFlags = flags == ExportSkippedMaterials ? MaterialExporterHandler::ExportSkippedMaterials : 0;
            handler->names = &Names();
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
                        if (wrote) separate.emplace_back(reference, own.str());
                    }
                    if (wrote) writtenMaterials[name] = handler->textureFiles;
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
    progressLine_.Make(calculator->GetUtf8Name(), calculator->count, value);
    const std::string& line = progressLine_.Text();
    statusText = line;
    if (ProgressDialog::activeDialog)
        ProgressDialog::activeDialog->SetProgress(rootProgress.GetProgress(), value, progressLine_.Line());
    if (!line.empty() && AnyLogListenerTakes(2)) DispatchUtf8LogMessage(2, line);
}

}  // namespace Quorvel
