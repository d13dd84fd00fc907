#pragma once

#include <wx/string.h>

// Path and file-name helpers of the exporter. Paths are POSIX ("/" separates, a leading "/" is
// absolute); paths stored by Windows (backslashes, a drive letter and a colon) are accepted on input,
// and every path these functions build is written with "/". None of them throws.
namespace Quorvel {

// The file joined to the directory and normalised (NormalizePath). An empty file gives the directory
// unchanged, an absolute file ("/..." or a drive form "C:...") gives the file unchanged. A file that
// begins with a backslash (a Windows root-relative path) joins below the directory. An empty
// directory gives the file relative to the current working directory, never to the filesystem root.
wxString JoinPath(const wxString& directory, const wxString& file);

// The path with "." and ".." resolved, "~" expanded and made absolute against the current working
// directory, written with "/". A drive form keeps its drive and is not completed.
wxString NormalizePath(const wxString& path);

// The path without one trailing separator; the root "/" stays as it is.
wxString RemoveTrailingSeparator(const wxString& path);

// The path with a trailing separator when it is not empty and has none yet: the first separator
// found in the path, else "/".
wxString AddTrailingSeparator(const wxString& path);

// In place: removes the characters that file names may not hold (: \ / * ? " < > |).
void MakeValidFileName(wxString& name);

// The last component of the path, with or without its extension.
wxString GetFileName(const wxString& path, bool withExtension = true);
wxString GetFileNameWithoutExtension(const wxString& path);

// The extension after the last "." of the last component, with a leading "." when withDot; empty
// when the name has none.
wxString GetFileExtension(const wxString& path, bool withDot = false);

// The whole path without the extension and its dot.
wxString StripExtension(const wxString& path);

// The directory part (with a drive when there is one) ending with a separator; empty when the path
// has no directory part.
wxString GetDirectory(const wxString& path);

// JoinPath(base, sub), or base when sub is empty, created with every missing parent (mode 0755) when
// it does not exist. The path is returned even when it could not be created: the caller's later file
// operation reports that.
wxString EnsureDirectory(const wxString& base, const wxString& sub = wxString());

// In place: makes the path end with the extension ("scene" or ".scene"). A tail that matches apart
// from letter case is replaced by the extension as given; an empty extension does nothing.
void EnsureExtension(wxString& path, const wxString& extension);
// A copy of the path with EnsureExtension applied.
wxString WithExtension(const wxString& path, const wxString& extension);

}  // namespace Quorvel
