/*
 * Copies the bitmaps used by exported textures into the bitmap directory. BuildBitmapCopies
 * expands a texture record into pairs of source path and target file name, and CopyBitmapFiles
 * runs it over all records, locates each source with FindSource and has ApplicationAccessor
 * convert or copy it. A bitmap that is missing or fails is logged and counted, and the loop goes
 * on with the next one.
 */
#include "export/BitmapCopying.h"

#include <wx/filefn.h>

#include "export/ExportNames.h"
#include "foundation/FilePaths.h"
#include "foundation/Logging.h"
#include "plugin/ProgressCalculator.h"
#include "settings/ApplicationAccessor.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace Quorvel {

namespace {

std::vector<std::string> ImageFiles(const std::string& path, int kind, int frameCount) {
    std::vector<std::string> names;
    BuildTextureImageFileNames({path, kind, frameCount}, names);
    return names;
}

// Accepts both slash styles and drive letters on every platform: "/a.png", "\\a.png" and "C:a.png"
// all count as absolute, while "a.png" does not.
bool IsAbsoluteBitmapPath(const wxString& path) {
    if (path.empty()) return false;
    const wxUniChar first = path[0];
    if (first == '/' || first == '\\') return true;
    const bool letter = (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z');
    return letter && path.length() > 1 && path[1] == ':';
}

bool PathExists(const wxString& path) { return wxFileExists(path) || wxDirExists(path); }

// The file to copy for one source, or empty when there is none; temporary tells that it is a copy
// made by the lookup.
wxString FindSource(const wxString& source, const BitmapCopyingOptions& options, bool& temporary) {
    temporary = false;
    // An absolute path is taken as it stands or not at all; the project directory and the resource
    // lookup serve relative paths only.
    if (IsAbsoluteBitmapPath(source)) return PathExists(source) ? source : wxString();
    const wxString inProject = JoinPath(options.projectDirectory, source);
    if (PathExists(inProject)) return inProject;
    if (inProject.empty() || inProject.StartsWith(".") || !options.findResourceFile) return wxString();
    wxString found;
    // The lookup gets the bare file name, so the folders in a relative source play no part in it.
    return options.findResourceFile(GetFileName(source), found, temporary) ? found : wxString();
}

}  // namespace

void BuildBitmapCopies(const TextureFileRecord& record, const QuorvelSceneSettingsAccessorBase& scene,
                       std::vector<BitmapCopy>& copies, const ExportNameBook* names) {
    copies.clear();
    const wxString path = wxString::FromUTF8(record.path);
    // Names from the book apply to single images only; other kinds, and images the book has no
    // name for, use the scene's renaming.
    const wxString given =
        names && record.kind == TextureFileRecord::SingleImage ? names->Find(record.path) : wxString();
    const std::string exportedName =
        (given.empty() ? scene.GetRenamedBitmapPath(GetFileName(path)) : given).utf8_string();
    const std::vector<std::string> sources = ImageFiles(record.path, record.kind, record.frameCount);
    // Both lists are built with the same kind and frame count, which is what lets the loop below
    // pair them by index.
    const std::vector<std::string> targets = ImageFiles(exportedName, record.kind, record.frameCount);
    for (std::size_t i = 0; i < sources.size(); ++i)
        copies.push_back({wxString::FromUTF8(sources[i]), GetFileName(wxString::FromUTF8(targets[i]))});
}

// Returns the number of images that were not copied, so 0 means that all of them were.
int CopyBitmapFiles(const TextureFileRecords& records, const QuorvelSceneSettingsAccessorBase& scene,
                    const BitmapCopyingOptions& options) {
    // All pairs are built before the first copy because progress needs the total number of images
    // up front, and one record can stand for several.
    std::vector<std::vector<BitmapCopy>> copiesByRecord;
    std::size_t imageCount = 0;
    for (const TextureFileRecord& record : records) {
        copiesByRecord.emplace_back();
        BuildBitmapCopies(record, scene, copiesByRecord.back(), options.names);
        imageCount += copiesByRecord.back().size();
    }
    if (options.progress) options.progress->count = static_cast<float>(imageCount);

    int notCopied = 0;
    for (const std::vector<BitmapCopy>& copies : copiesByRecord) {
        for (const BitmapCopy& copy : copies) {
            // Progress advances before the outcome is known, so missing images count too and the
            // total is still reached.
            if (options.progress) options.progress->AddProgress(1.0f);
            bool temporary = false;
            const wxString source = FindSource(copy.source, options, temporary);
            if (source.empty()) {
                LogMessage(0, "Could not find the bitmap %s", copy.source.utf8_str().data());
                ++notCopied;
                continue;
            }
            const wxString destination = JoinPath(options.bitmapDirectory, copy.targetName);
            if (!ApplicationAccessor::ConvertCopyImage(source, destination)) {
                LogMessage(0, "Could not copy the bitmap %s to %s", source.utf8_str().data(),
                           destination.utf8_str().data());
                ++notCopied;
            } else if (options.onCopied) {
                options.onCopied(copy.targetName);
            }
            // Reached after success and failure alike, so a temporary copy made by the lookup does
            // not outlive its turn.
            if (temporary) wxRemoveFile(source);
        }
    }
    return notCopied;
}

}  // namespace Quorvel
