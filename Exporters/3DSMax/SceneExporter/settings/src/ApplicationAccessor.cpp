/*
 * Answers the exporter's questions about the host application, such as its folders, units, fog,
 * colours and viewport driver, and copies or converts image files. Most methods pass one query to
 * the host and turn the result into wxWidgets types, with text crossing as UTF-8. Only the OpenGL
 * answer is remembered between calls. ConvertCopyImage has the longest path: it first rules out
 * that both names lead to one file, then lets the extensions choose between a plain copy and a
 * conversion through the host's bitmap manager.
 */
#include "settings/ApplicationAccessor.h"

#include <sys/stat.h>

#include <wx/filefn.h>

#include <algorithm>

#include "MaxSdk/Bitmap.h"
#include "MaxSdk/HostDirectories.h"
#include "MaxSdk/PathConfigMgr.h"
#include "MaxSdk/UserInterfaceColors.h"
#include "MaxSdk/Viewport.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/Win32.h"
#include "foundation/FilePaths.h"
#include "foundation/LogScope.h"
#include "foundation/Logging.h"
#include "foundation/MaxSceneQueries.h"
#include "Files/RegularFile.h"
#include "Files/ReplacingFile.h"

namespace Quorvel {

namespace {
// The host's directory query ids.
constexpr int MaxHelpDirectoryId = 4;
constexpr int MaxProgramDirectoryId = 20;
constexpr int MaxProjectDirectoryId = 32;
// The host version the plug-in is built for.
constexpr int MaxVersion = 2009;
const char* const ViewTitleText = "Quorvel Viewport";

// Needs low to be no greater than high; otherwise the result is high for every value.
float Clamped(float value, float low, float high) { return std::min(std::max(value, low), high); }

// The scene's first standard fog that is not layered, or null.
StdFog* FindStandardFog() {
    Interface* host = GetCOREInterface();
    for (int i = 0; i < host->NumAtmospheric(); ++i) {
        Atmospheric* effect = host->GetAtmospheric(i);
        // Empty slots are passed over. The class id is compared before the cast, and a failed cast
        // or a layered fog only moves the search on to the next effect.
        if (effect && effect->ClassID() == standardFogClassID) {
            auto* fog = dynamic_cast<StdFog*>(effect);
            if (fog && fog->GetType() == 0) return fog;
        }
    }
    return nullptr;
}

// For the host and system calls that take narrow strings; wxString::FromUTF8 is the way back.
std::string Utf8(const wxString& text) { return text.ToStdString(wxConvUTF8); }

// Two paths name one file when they are equal once normalised, or lead to the same file on disk.
// Case counts: a.PNG and a.png are two files here.
bool NameSameFile(const wxString& first, const wxString& second) {
    // Comparing the names first also works for files that do not exist yet.
    if (NormalizePath(first) == NormalizePath(second)) return true;
    struct stat a, b;
    // Both files must exist for this test, so a destination still to be written counts as
    // different. Device and inode are compared together because inode numbers repeat between
    // devices; links are followed.
    return stat(Utf8(first).c_str(), &a) == 0 && stat(Utf8(second).c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

// Loads the source through the host's bitmap manager and writes it in the destination's format.
// The image is written beside the destination under a hidden name of the same extension and renamed
// over it only when complete, so a failed write leaves the earlier file.
bool ConvertImageFile(const wxString& source, const wxString& destination) {
    // "out/wood.png" is first written as "out/.wood.png". Staying in the same folder lets the
    // final rename replace the file without copying across file systems, and the kept extension
    // lets the host choose the right format.
    const std::string from = Utf8(source), to = Utf8(JoinPath(GetDirectory(destination), "." + GetFileName(destination)));
    BitmapInfo input(from.c_str());
    Bitmap* bitmap = TheManager->Load(&input);
    if (!bitmap) return false;
    BitmapInfo output(to.c_str());
    // Taken from the source's info only after the load, so that the output gets the measures of
    // the loaded image.
    output.SetWidth(input.Width());
    output.SetHeight(input.Height());
    output.SetAspect(input.Aspect());
    output.SetGamma(input.Gamma());
    output.SetFlags(input.Flags());
    output.SetExtendedFlags(input.ExtendedFlags());
    bool written = false;
    // The device is found from the output's name. When no format fits, it stays null, nothing is
    // written and the result is false.
    BitmapIO* device = TheManager->ioList.ResolveDevice(&output) ? TheManager->ioList.CreateDevInstance(output.Device())
                                                                 : nullptr;
    if (device) {
        // A device without settings reports size 0 and needs no buffer; otherwise the buffer must
        // exist before SaveConfigure fills it.
        if (DWORD size = device->EvaluateConfigure()) {
            output.AllocPiData(size);
            device->SaveConfigure(output.GetPiData());
        }
        if (bitmap->OpenOutput(&output) == BMMRES_SUCCESS) {
            written = bitmap->WriteAll(BMM_SINGLEFRAME) == BMMRES_SUCCESS;
            // Closed after a failed write as well, and before the rename or removal below touches
            // the file.
            bitmap->CloseAll();
        }
        device->DeleteThis();
    }
    bitmap->DeleteThis();
    // The rename is tried only after a complete write; the last argument lets it replace an
    // existing destination.
    written = written && wxRenameFile(wxString::FromUTF8(to), destination, true);
    // Covers both a failed write and a failed rename, so no hidden file is left beside the
    // destination.
    if (!written && wxFileExists(wxString::FromUTF8(to))) wxRemoveFile(wxString::FromUTF8(to));
    return written;
}

bool CopyImageFile(const wxString& source, const wxString& destination) {
    const std::string target = Utf8(destination);
    DWORD attributes = GetFileAttributesA(target.c_str());
    // Invalid attributes are the usual case of a destination that does not exist yet, and the copy
    // goes on. A folder is refused. A read-only file has just that bit removed, for example 0x21
    // becomes 0x20, and is refused if the change fails.
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        ((attributes & FILE_ATTRIBUTE_DIRECTORY) ||
         ((attributes & FILE_ATTRIBUTE_READONLY) &&
          !SetFileAttributesA(target.c_str(), attributes & ~DWORD(FILE_ATTRIBUTE_READONLY))))) {
        LogMessage(0,
                   "Could not copy image file from '%s' to '%s'. Destination file exists already and is read-only.",
                   Utf8(source).c_str(), target.c_str());
        return false;
    }
    // A folder or a named pipe in the source's place is no image: it is not read.
    std::string content;
    std::string reason;
    // The write starts only once the whole source is in memory, so a failed read does not touch
    // the destination's content. The reason comes from whichever step failed.
    if (!ReadRegularFile(Utf8(source), content, reason) || !WriteReplacingFile(target, content, &reason)) {
        LogMessage(0, "Could not copy image file from '%s' to '%s': %s.", Utf8(source).c_str(), target.c_str(),
                   reason.c_str());
        return false;
    }
    return true;
}

}  // namespace

wxString ApplicationAccessor::GetMaxDirectory() { return GetHostFolder(MaxProgramDirectoryId); }

wxString ApplicationAccessor::GetMaxDirectoryPath() { return GetMaxDirectory(); }

wxString ApplicationAccessor::GetHelpDirectory() { return GetHostFolder(MaxHelpDirectoryId); }

wxString ApplicationAccessor::GetProjectDirectory() { return GetHostFolder(MaxProjectDirectoryId); }

// Changes the host's state: the given folder becomes its current project folder, and the host's
// answer is returned.
bool ApplicationAccessor::GetMapPath(wxString directory) {
    const std::string folder = Utf8(directory);
    return IPathConfigMgr::GetPathConfigMgr()->SetCurrentProjectFolder(MaxSDK::Util::Path(folder.c_str()));
}

// The leading :: reaches the host's function of the same name instead of this method.
wxString ApplicationAccessor::FormatUniverseValue(float length) { return ToWxString(::FormatUniverseValue(length)); }

// The viewport background colour, made opaque.
wxColour ApplicationAccessor::GetUIWxColour() { return ToWxColour(AColor(GetUIColor(COLOR_VP_BACKGROUND), 1.0f)); }

bool ApplicationAccessor::IsOpenGLRenderSystemAvailable() {
    // The first call settles the answer for the rest of the session; a driver changed later is not
    // noticed.
    static bool evaluated = false, available = false;
    if (evaluated) return available;
    // Set before the search, so that a negative answer is remembered too.
    evaluated = true;
    Interface7* host = GetCOREInterface7();
    for (int i = 0; i < host->getNumViewports() && !available; ++i) {
        ViewExp* view = host->getViewport(i);
        const char* driver = view ? view->getGW()->getDriverString() : nullptr;
        // A viewport without a view or driver text counts as no match, and the first match ends
        // the loop. The case of the name matters.
        available = driver && std::string(driver).find("OpenGL") != std::string::npos;
    }
    return available;
}

// Reports the version fixed at build time and does not ask the running host.
wxString ApplicationAccessor::GetMaxVersionString() { return wxString::Format("%d", MaxVersion); }

// The name is both input and output. A known unit, in any case, gives the scale for that unit and
// keeps the name.
float ApplicationAccessor::GetMasterScale(wxString& unitName) {
    struct NamedUnit {
        const char* name;
        int type;
    };
    static const NamedUnit units[] = {
        {"meters", UNITS_METERS}, {"kilometers", UNITS_KILOMETERS}, {"feet", UNITS_FEET}, {"miles", UNITS_MILES}};
    if (!unitName.empty()) {
        for (const NamedUnit& unit : units)
            if (unitName.IsSameAs(unit.name, false)) return float(GetCOREInterface()->GetMasterScale(unit.type));
        // The cleared name tells the caller that its unit was unknown and that the scale returned
        // is the system unit's.
        unitName.clear();
    }
    return GetSystemUnitScale();
}

wxString ApplicationAccessor::GetUnitsName() {
    wxString name;
    // Needed for the call only; its value is dropped.
    float scale = 1.0f;
    GetSystemUnitsText(name, scale);
    return name;
}

wxString ApplicationAccessor::GetSceneAuthor() { return GetSceneFileAuthor(); }

bool ApplicationAccessor::GetFog(float& nearRange, float& farRange, AColor& colour, TimeValue t) {
    StdFog* fog = FindStandardFog();
    // Without a fog the caller's three variables stay as they were.
    if (!fog) return false;
    nearRange = Clamped(fog->GetNear(t), 0.0f, 1.0f);
    farRange = Clamped(fog->GetFar(t), 0.0f, 1.0f);
    colour = AColor(fog->GetColor(t), 1.0f);
    return true;
}

bool ApplicationAccessor::SetFog(float nearRange, float farRange, const Color& colour, TimeValue t) {
    StdFog* fog = FindStandardFog();
    if (!fog) return false;
    // A negative range leaves the fog's own value in place, and anything above 1 is stored as 1.
    // The colour has no such escape and is always set.
    if (nearRange >= 0.0f) fog->SetNear(std::min(nearRange, 1.0f));
    if (farRange >= 0.0f) fog->SetFar(std::min(farRange, 1.0f));
    fog->SetColor(colour, t);
    return true;
}

wxString ApplicationAccessor::GetCachedText() { return ViewTitleText; }

wxColour ApplicationAccessor::ToWxColour(const AColor& colour) {
    // Truncation as the host's own conversion does it; the clamp keeps out-of-range colours from
    // wrapping around a byte.
    auto byte = [](float channel) { return static_cast<unsigned char>(Clamped(channel * 255.0f, 0.0f, 255.0f)); };
    // For example, 0.5 gives 127.5 and becomes 127, while 1.2 gives 306 and is held at 255.
    return wxColour(byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a));
}

bool ApplicationAccessor::ConvertCopyImage(const wxString& source, const wxString& destination) {
    LogScope scope("ApplicationAccessor::ConvertCopyImage(%s, %s)", Utf8(source).c_str(), Utf8(destination).c_str());
    // Success with nothing done: going on would replace the file with a copy of itself.
    if (NameSameFile(source, destination)) return true;
    wxString sourceExtension = GetFileExtension(source), destinationExtension = GetFileExtension(destination);
    if (sourceExtension.empty()) sourceExtension = ".";
    if (destinationExtension.empty()) destinationExtension = ".";
    // Case is ignored, so "a.PNG" to "b.png" is a plain copy, while "jpg" to "jpeg" goes through
    // conversion. Two names without an extension are also copied.
    if (!sourceExtension.IsSameAs(destinationExtension, false)) return ConvertImageFile(source, destination);
    return CopyImageFile(source, destination);
}

void ApplicationAccessor::GetMaterialEditorMaterial(std::vector<MaterialReference>& materials) {
    Interface7* host = GetCOREInterface7();
    int slot = host->GetActiveMtlSlot();
    // A negative slot means none is active. A slot that holds something other than a material
    // fails the cast and gives an empty list too.
    auto* material = slot >= 0 ? dynamic_cast<Mtl*>(host->GetMtlSlot(slot)) : nullptr;
    if (!material) {
        materials.clear();
        return;
    }
    // Whatever the caller's list held is replaced by this single entry, which has no node.
    materials.resize(1);
    materials[0] = MaterialReference(nullptr, material);
}

// Null text becomes an empty string, so host strings can be passed without a test.
wxString ApplicationAccessor::ToWxString(const char* text) { return text ? wxString::FromUTF8(text) : wxString(); }

wxString ApplicationAccessor::CStrToWxString(const CStr& text) { return wxString::FromUTF8(text.data()); }

// Replaces the vector by its transformed direction at length 1: a result of (3, 0, 4) has length 5
// and becomes (0.6, 0, 0.8).
void ApplicationAccessor::GetTransformedLength(const Matrix3& transform, Point3& vector) {
    vector = transform * vector;
    float length = vector.Length();
    // A zero vector has no direction and stays zero, which avoids dividing by zero.
    if (length > 0.0f) vector = vector * (1.0f / length);
}

}  // namespace Quorvel
