#include "foundation/FilePaths.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace Quorvel {

namespace {

const wxString Separators = wxS("\\/");
const wxUniChar NativeSeparator = '/';
// Characters that may not appear in a file name on the systems whose files the exporter reads.
const wxString InvalidFileNameCharacters = wxS(":\\/*?\"<>|");
// Directories the exporter creates are readable by everyone, writable by the user.
constexpr int DirectoryPermissions = 0755;

bool IsSeparator(wxUniChar character) { return character == '\\' || character == '/'; }

bool EndsWithSeparator(const wxString& path) { return !path.empty() && IsSeparator(path.Last()); }

// A Windows drive form such as "C:\..." or "c:".
bool HasDrive(const wxString& path) {
    return path.length() >= 2 && path[1] == ':' && wxIsascii(path[0]) && wxIsalpha(path[0]);
}

// A POSIX absolute path, or a stored Windows path with a drive. A Windows root-relative path ("\x")
// names no folder here, so it is joined below the directory instead.
bool IsAbsolute(const wxString& path) { return path.StartsWith(wxS("/")) || HasDrive(path); }

// The first separator found in the path, else the native one.
wxUniChar SeparatorOf(const wxString& path) {
    const size_t found = path.find_first_of(Separators);
    return found == wxString::npos ? NativeSeparator : path[found];
}

wxString WithNativeSeparators(wxString path) {
    path.Replace(wxS("\\"), wxS("/"));
    return path;
}

// The path split into directories, name and extension, whichever separators it uses. A drive stays
// in front as a directory component, so it survives every rebuild of the path.
wxFileName SplitPath(const wxString& path) { return wxFileName(WithNativeSeparators(path), wxPATH_UNIX); }

}  // namespace

wxString JoinPath(const wxString& directory, const wxString& file) {
    if (file.empty()) {
        return directory;
    }
    if (IsAbsolute(file)) {
        return file;
    }
    wxString joined = directory;
    if (!joined.empty() && !EndsWithSeparator(joined)) {
        joined += SeparatorOf(directory);
    }
    const size_t firstNonSeparator = file.find_first_not_of(Separators);
    if (firstNonSeparator != wxString::npos) {
        joined += file.Mid(firstNonSeparator);
    }
    return NormalizePath(joined);
}

wxString NormalizePath(const wxString& path) {
    wxFileName name = SplitPath(path);
    // A stored Windows path keeps its drive: completing it against our working directory would
    // make it point somewhere it never did.
    const int flags =
        HasDrive(path) ? wxPATH_NORM_DOTS : (wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE);
    name.Normalize(flags, wxString(), wxPATH_UNIX);
    return name.GetFullPath(wxPATH_UNIX);
}

wxString RemoveTrailingSeparator(const wxString& path) {
    if (path.length() > 1 && EndsWithSeparator(path)) {
        return path.Left(path.length() - 1);
    }
    return path;
}

wxString AddTrailingSeparator(const wxString& path) {
    if (path.empty() || EndsWithSeparator(path)) {
        return path;
    }
    return path + SeparatorOf(path);
}

void MakeValidFileName(wxString& name) {
    wxString valid;
    valid.reserve(name.length());
    for (wxUniChar character : name) {
        if (InvalidFileNameCharacters.Find(character) == wxNOT_FOUND) {
            valid += character;
        }
    }
    name = valid;
}

wxString GetFileName(const wxString& path, bool withExtension) {
    const wxFileName name = SplitPath(path);
    return withExtension ? name.GetFullName() : name.GetName();
}

wxString GetFileNameWithoutExtension(const wxString& path) { return GetFileName(path, false); }

wxString GetFileExtension(const wxString& path, bool withDot) {
    const wxString extension = SplitPath(path).GetExt();
    if (extension.empty()) {
        return extension;
    }
    return withDot ? wxS(".") + extension : extension;
}

wxString StripExtension(const wxString& path) {
    wxFileName name = SplitPath(path);
    name.ClearExt();
    return name.GetFullPath(wxPATH_UNIX);
}

wxString GetDirectory(const wxString& path) {
    return SplitPath(path).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR, wxPATH_UNIX);
}

wxString EnsureDirectory(const wxString& base, const wxString& sub) {
    const wxString path = sub.empty() ? base : JoinPath(base, sub);
    if (!path.empty() && !wxDirExists(path)) {
        // A folder that cannot be created is reported by the caller's later file operation, not here.
        wxLogNull quiet;
        wxFileName::Mkdir(path, DirectoryPermissions, wxPATH_MKDIR_FULL);
    }
    return path;
}

void EnsureExtension(wxString& path, const wxString& extension) {
    if (extension.empty()) {
        return;
    }
    const wxString suffix = extension[0] == '.' ? extension : wxS(".") + extension;
    if (path.EndsWith(suffix)) {
        return;
    }
    if (path.length() >= suffix.length() && path.Right(suffix.length()).CmpNoCase(suffix) == 0) {
        path = path.Left(path.length() - suffix.length());
    }
    path += suffix;
}

wxString WithExtension(const wxString& path, const wxString& extension) {
    wxString result = path;
    EnsureExtension(result, extension);
    return result;
}

}  // namespace Quorvel
