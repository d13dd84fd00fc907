#pragma once

#include <wx/string.h>

#include <functional>
#include <vector>

#include "materials/TextureFileRecord.h"

namespace Quorvel {

class ExportNameBook;
class ProgressCalculator;
class QuorvelSceneSettingsAccessorBase;

// One image file of a texture record: where it is read from and the file name it gets in the bitmap
// folder.
struct BitmapCopy {
    wxString source;
    wxString targetName;
};

// The images of the record paired with the names the material scripts give them: the sources are the
// record's own images (frames and faces expanded); the targets are the file-name parts of the same
// expansion of the exported name of the record's file (bitmap renaming and the prefix applied once),
// so every copy lands under the name OGRE looks for. A single image the export's bitmap names hold
// (one of two of one file name from two folders) lands under the name given there.
void BuildBitmapCopies(const TextureFileRecord& record, const QuorvelSceneSettingsAccessorBase& scene,
                       std::vector<BitmapCopy>& copies, const ExportNameBook* names = nullptr);

// Looks a file name up where the renderer finds resources: true with the found path, and whether that
// path is a temporary copy the caller deletes afterwards.
using ResourceFileFinder = std::function<bool(const wxString& fileName, wxString& foundPath, bool& temporary)>;

// Where bitmaps are copied from and to for one export.
struct BitmapCopyingOptions {
    // Ends with a separator or is empty.
    wxString bitmapDirectory;
    // Relative sources are looked for below it first.
    wxString projectDirectory;
    ResourceFileFinder findResourceFile;
    // The names the material scripts gave single images, by source path; may be null.
    const ExportNameBook* names = nullptr;
    // Told the target name of every image copied, when given.
    std::function<void(const wxString& targetName)> onCopied;
    // Counts one unit per image when given; its count is set here.
    ProgressCalculator* progress = nullptr;
};

// Copies (or converts, by the target's extension) every image of the records into the bitmap folder.
// A source found nowhere is named at level 0 and the others go on. The number of images not copied.
int CopyBitmapFiles(const TextureFileRecords& records, const QuorvelSceneSettingsAccessorBase& scene,
                    const BitmapCopyingOptions& options);

}  // namespace Quorvel
