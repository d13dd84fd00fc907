/*
 * Runs the image tools: splitting an image sequence into numbered files, and rendering cube,
 * height and terrain maps. Each tool shows its prompt, stops when it is cancelled, and otherwise
 * works from the values the prompt left behind. The map tools call through the shared table of
 * GetImageMapRenderers, which InstallImageMapRenderers has to fill first; with an empty entry they
 * only log a line. The map values last as long as the process, so a prompt opens with those
 * accepted before.
 */
#include "plugin/ImageMapTools.h"

#include <wx/filefn.h>
#include <wx/msgdlg.h>

#include <memory>

#include "MaxSdk/Bitmap.h"
#include "MaxSdk/INode.h"
#include "MaxSdk/Interface.h"
#include "UserPrompts/UserPrompts.h"
#include "foundation/FilePaths.h"
#include "foundation/Logging.h"
#include "export/ExporterHandler.h"
#include "helpers/HelperClasses.h"
#include "materials/MaterialTools.h"
#include "plugin/PluginStrings.h"
#include "renderer/MapRendering.h"

namespace Quorvel {

namespace {

std::string Utf8(const wxString& text) { return text.ToStdString(wxConvUTF8); }

// Host objects released by DeleteThis.
struct Released {
    // A template, so that one deleter serves both the bitmap and the device that writes it.
    template <class T>
    void operator()(T* object) const {
        if (object) object->DeleteThis();
    }
};

INode* FirstSelectedNode() {
    Interface* host = GetCOREInterface();
    return host->GetSelNodeCount() > 0 ? host->GetSelNode(0) : nullptr;
}

// Writes every frame of the loaded sequence as "<stem><frame, four digits><extension>"; false
// (logged) when no device writes that format or the output does not open.
bool WriteNumberedFrames(Bitmap& loaded, BitmapInfo& output, int frames) {
    // This has to come before output.Device() is read below, since the device is chosen from the
    // output's file name.
    if (!TheManager->ioList.ResolveDevice(&output)) {
        LogMessage(0, "Convert to Frames: no image format writes '%s'.", output.Name());
        return false;
    }
    std::unique_ptr<BitmapIO, Released> device(TheManager->ioList.CreateDevInstance(output.Device()));
    const DWORD size = device ? device->EvaluateConfigure() : 0;
    if (!size) {
        LogMessage(0, "Convert to Frames: the format of '%s' has no configuration.", output.Name());
        return false;
    }
    // The buffer takes the size the device has just reported, and SaveConfigure fills it before
    // OpenOutput uses the output.
    output.AllocPiData(size);
    device->SaveConfigure(output.GetPiData());
    if (loaded.OpenOutput(&output) != BMMRES_SUCCESS) {
        LogMessage(0, "Convert to Frames: could not open '%s' for writing.", output.Name());
        return false;
    }
    // A frame that fails is logged and the rest still go on. The result stays true; NameFrame
    // later misses the file and leaves that frame out of the count.
    for (int i = 0; i < frames; ++i)
        if (loaded.WriteAll(i) != BMMRES_SUCCESS) LogMessage(0, "Convert to Frames: frame %d was not written.", i);
    loaded.CloseAll();
    return true;
}

// Gives the numbered file of one frame its final name, converted to the custom size when asked.
// The numbered file goes only once the final one exists, so a failed step loses no frame.
bool NameFrame(const wxString& written, const wxString& final, const ConvertToFramesValues& values) {
    // An old file of this name has to go first: the test after the conversion takes the file's
    // existence as proof that the conversion wrote it.
    if (wxFileExists(final)) wxRemoveFile(final);
    if (values.sizeMode == ConvertToFramesValues::Custom) {
        ConvertImageFile(Utf8(written), Utf8(final), values.customWidth, values.customHeight);
        if (!wxFileExists(final)) {
            LogMessage(0, "Convert to Frames: '%s' could not be converted to '%s'.", Utf8(written).c_str(),
                       Utf8(final).c_str());
            return false;
        }
        wxRemoveFile(written);
        return true;
    }
    if (!wxFileExists(written) || !wxRenameFile(written, final, true)) {
        LogMessage(0, "Convert to Frames: '%s' could not be renamed to '%s'.", Utf8(written).c_str(), Utf8(final).c_str());
        return false;
    }
    return true;
}

void RenderMap(RenderMapSettings& remembered, int kind, unsigned selectionText, unsigned worldText, unsigned title) {
    Interface* host = GetCOREInterface();
    // The dialog works on a copy of the remembered values, so cancelling leaves them as they were.
    RenderMapDialogValues shown{remembered, host->GetSelNodeCount() > 0, selectionText, worldText, title, kind};
    if (!RenderMapPrompt().Show(shown)) return;
    remembered = shown.values;
    MapRenderNodes nodes;
    nodes.kind = kind;
    // The selection is read after the dialog has closed, so the nodes are those selected at that
    // moment.
    for (int i = 0; i < host->GetSelNodeCount(); ++i) nodes.nodes.push_back(host->GetSelNode(i));
    const RenderMapSettings& v = remembered;
    if (GetImageMapRenderers().renderHeightMapImage)
        GetImageMapRenderers().renderHeightMapImage(nodes, v.file, v.width, v.height, v.bytesPerPixel, v.rotate90);
    else
        LogMessage(LOG_NORMAL, "Height and terrain maps are not rendered yet.");
}

}  // namespace

ImageMapRenderers& GetImageMapRenderers() {
    static ImageMapRenderers renderers;
    return renderers;
}

void InstallImageMapRenderers() {
    ImageMapRenderers& renderers = GetImageMapRenderers();
    renderers.renderCubeMapFaces = &RenderCubeMapFaces;
    renderers.renderHeightMapImage = [](const MapRenderNodes& nodes, const wxString& file, int width, int height,
                                        int bytesPerPixel, bool rotate90Clockwise) {
        MapRenderRequest request;
        // The kind is 1 from RenderHeightMap and 0 from RenderTerrainMap.
        request.heightMap = nodes.kind;
        request.nodes.insert(nodes.nodes.begin(), nodes.nodes.end());
        RenderHeightMapImage(request, file, width, height, bytesPerPixel, rotate90Clockwise);
    };
    // The helper hands over its path as UTF-8 bytes, so it is decoded here before it reaches the
    // renderer.
    QuorvelCubeMapHelper::SetCubeMapRenderer([](INode* node, const std::string& path, int faceSize, bool separateFiles) {
        RenderCubeMapFaces(node, wxString::FromUTF8(path), faceSize, separateFiles);
    });
    QuorvelSceneExporterHandler::SetCubeMapRenderer(
        [](ObjectAccessor helper, const wxString& path, int faceSize, bool separateFiles) {
            return RenderCubeMapFaces(helper.node, path, faceSize, separateFiles);
        });
}

ToolDialog<ConvertToFramesValues>& ConvertToFramesPrompt() {
    static ToolDialog<ConvertToFramesValues> dialog{[](ConvertToFramesValues& values) {
        ConvertToFramesDialog run;
        // Only the size settings are passed in; the file names start out as the dialog itself sets
        // them.
        run.customSize = values.sizeMode;
        run.width = values.customWidth;
        run.height = values.customHeight;
        // A result other than 1 returns before the values are written, so a cancelled dialog
        // leaves the caller's values untouched.
        if (run.DoModal(ConvertToFramesDialog::TemplateId) != 1) return false;
        values = {run.sourceFile, run.destinationDirectory, run.destinationBaseFileName, run.customSize, run.width,
                  run.height};
        return true;
    }, {}};
    return dialog;
}
ToolDialog<RenderCubeMapValues>& RenderCubeMapPrompt() {
    static ToolDialog<RenderCubeMapValues> dialog{[](RenderCubeMapValues& values) {
        RenderCubeMapDialog run;
        run.faceSize = values.faceSize;
        run.centerNode = values.node;
        run.singleDdsFile = values.ddsFile ? 1 : 0;
        run.destinationDirectory = values.destinationDirectory;
        run.destinationBaseFileName = values.destinationBaseFileName;
        run.ddsFileName = values.ddsFileName;
        if (run.DoModal(RenderCubeMapDialog::TemplateId) != 1) return false;
        // The whole structure is replaced, so the node, which is not read back from the dialog,
        // has to be carried over from the old values.
        values = {run.faceSize, run.singleDdsFile != 0, run.destinationDirectory, run.destinationBaseFileName,
                  run.ddsFileName, values.node};
        return true;
    }, {}};
    return dialog;
}
ToolDialog<RenderMapDialogValues>& RenderMapPrompt() {
    static ToolDialog<RenderMapDialogValues> dialog{[](RenderMapDialogValues& shown) {
        RenderTerrainMapDialog run;
        const RenderMapSettings& v = shown.values;
        run.useSelection = shown.useSelection;
        run.width = v.width;
        run.height = v.height;
        run.destinationFile = v.file;
        run.bytesPerPixel = v.bytesPerPixel;
        run.rotate90 = v.rotate90;
        run.square = v.square;
        run.heightMap = shown.mode == 1;
        // No field of the dialog is copied back below. This pointer gives it the caller's own
        // values to write to, and they outlive the modal run.
        run.settings = &shown.values;
        run.selectionTextId = static_cast<int>(shown.selectionTextId);
        run.worldTextId = static_cast<int>(shown.worldTextId);
        run.titleTextId = static_cast<int>(shown.titleId);
        return run.DoModal(RenderTerrainMapDialog::TemplateId) == 1;
    }, {}};
    return dialog;
}

// Returns a reference to the one stored set, so RenderCubeMap can assign accepted values straight
// to it.
RenderCubeMapValues& RememberedCubeMapValues() {
    static RenderCubeMapValues values;
    return values;
}
RenderMapSettings& RememberedHeightMapValues() {
    static RenderMapSettings values{513, 513, wxString(), 1, true, true};
    return values;
}
RenderMapSettings& RememberedTerrainMapValues() {
    static RenderMapSettings values;
    return values;
}

void ConvertToFrames() {
    ConvertToFramesValues values;
    if (ConvertToFramesPrompt().Show(values)) ConvertToFrames(values);
}

// Returns how many frames got their final name: 0 when the source does not load or the output
// cannot be set up, and less than the frame count when single frames fail.
int ConvertToFrames(const ConvertToFramesValues& values) {
    const wxString directory =
        values.destinationDirectory.empty() ? GetDirectory(values.sourceFile) : values.destinationDirectory;
    const wxString outputPath = JoinPath(directory, values.destinationBaseFileName);
    // The frame number is put between these two parts, so the extension has to keep its dot.
    const wxString extension = GetFileExtension(outputPath, true), stem = StripExtension(outputPath);

    BitmapInfo source(Utf8(values.sourceFile).c_str());
    int status = BMMRES_SUCCESS;
    std::unique_ptr<Bitmap, Released> loaded(TheManager->Load(&source, &status));
    if (!loaded) {
        LogMessage(0, "Convert to Frames: '%s' could not be loaded (status %d).", Utf8(values.sourceFile).c_str(), status);
        return 0;
    }
    BitmapInfo output(Utf8(outputPath).c_str());
    // The frames are first written at the source's size; a custom size is applied later, in
    // NameFrame.
    output.SetWidth(source.Width());
    output.SetHeight(source.Height());
    output.SetAspect(source.Aspect());
    output.SetFlags(source.Flags());
    // Both ends count: a source running from 5 to 9 gives 5 frames, and the output is then
    // numbered 0 to 4.
    int frames = source.LastFrame() - source.FirstFrame() + 1;
    // A range that runs backwards is taken as a single image, and the output's own frame range is
    // left alone.
    if (source.LastFrame() < source.FirstFrame()) {
        frames = 1;
    } else {
        output.SetFirstFrame(0);
        output.SetLastFrame(frames - 1);
    }
    if (!WriteNumberedFrames(*loaded, output, frames)) return 0;

    int named = 0;
    for (int i = 0; i < frames; ++i) {
        // The numbered name has to match what WriteNumberedFrames leaves on disk. For "sky.png",
        // frame 3 is written as "sky0003.png" and ends as "sky_3.png". The underscore keeps the
        // two kinds apart, so a final name cannot hit a numbered file still waiting.
        const wxString written = stem + wxString::Format("%.4d", i) + extension;
        const wxString final = stem + wxString::Format("_%d", i) + extension;
        if (NameFrame(written, final, values)) ++named;
    }
    MessagePrompt::Show(nullptr, wxString::Format(wxString::FromUTF8(LoadPluginString(553)), named),
                        wxString::FromUTF8(LoadPluginString(554)), wxOK | wxICON_INFORMATION);
    return named;
}

void RenderCubeMap() {
    RenderCubeMapValues values = RememberedCubeMapValues();
    // The node comes from the current selection on each run and replaces the remembered one; it is
    // null when nothing is selected.
    values.node = FirstSelectedNode();
    if (!RenderCubeMapPrompt().Show(values)) return;
    RememberedCubeMapValues() = values;
    const wxString output =
        values.ddsFile ? values.ddsFileName : JoinPath(values.destinationDirectory, values.destinationBaseFileName);
    // As the export's cube map helper does, the faces' folder is made when it is missing.
    const wxString folder = GetDirectory(output);
    // An output without a folder part skips this test. Otherwise the folder is looked for after
    // the attempt to make it, so one that already existed passes too.
    if (!folder.empty() && !wxDirExists(EnsureDirectory(folder))) {
        LogMessage(0, "Render Cube Map: the folder '%s' cannot be made.", Utf8(folder).c_str());
        return;
    }
    // The last argument asks for separate files, the opposite of the single DDS file chosen in the
    // dialog.
    if (GetImageMapRenderers().renderCubeMapFaces)
        GetImageMapRenderers().renderCubeMapFaces(values.node, output, values.faceSize, !values.ddsFile);
    else
        LogMessage(LOG_NORMAL, "Cube maps are not rendered yet.");
}

// After the kind come the string ids: the text for a selection, the text for the whole world, then
// the title.
void RenderHeightMap() { RenderMap(RememberedHeightMapValues(), 1, 563, 564, 575); }
void RenderTerrainMap() { RenderMap(RememberedTerrainMapValues(), 0, 570, 571, 574); }

}  // namespace Quorvel
