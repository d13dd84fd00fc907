#pragma once

#include <wx/colour.h>
#include <wx/string.h>

#include <vector>

#include "MaxSdk/Color.h"
#include "MaxSdk/MaxTypes.h"
#include "MaxSdk/Matrix3.h"
#include "MaxSdk/TimeValue.h"
#include "settings/MaterialReference.h"

namespace Quorvel {

// The host program's services that belong to no one node: folders, units, fog, colours, image
// copying and the Material Editor. Static operations only, called on the host's user-interface thread.
class ApplicationAccessor {
public:
    ApplicationAccessor() = delete;

    // The host program directory, ending with a separator; empty when the host reports none.
    static wxString GetMaxDirectory();
    // The same folder as GetMaxDirectory; the debug log goes there.
    static wxString GetMaxDirectoryPath();
    // The host's help directory, ending with a separator; empty when the host reports none.
    static wxString GetHelpDirectory();
    // The host's project directory, ending with a separator; empty when the host reports none.
    static wxString GetProjectDirectory();
    // Makes the folder the host's current project folder; the answer is the host's.
    static bool GetMapPath(wxString directory);
    // The host version the plug-in is built for.
    static wxString GetMaxVersionString();

    // The length of one system unit in the named unit ("meters", "kilometers", "feet", "miles", any
    // case), or in the display unit for an empty name. An unknown name is emptied.
    static float GetMasterScale(wxString& unitName);
    // The display unit's name.
    static wxString GetUnitsName();
    // The length in the scene's display units.
    static wxString FormatUniverseValue(float length);
    // The author in the open scene file's summary; empty when absent.
    static wxString GetSceneAuthor();

    // The scene's first standard (not layered) fog: its near and far range, clamped to 0..1, and its
    // colour. False, changing nothing, without one.
    static bool GetFog(float& nearRange, float& farRange, AColor& colour, TimeValue t);
    // Writes a range value only when it is not negative, limited to 1; the colour always.
    static bool SetFog(float nearRange, float farRange, const Color& colour, TimeValue t);

    // The text with which the titles of the plug-in's live view windows begin.
    static wxString GetCachedText();
    // The host's viewport background colour.
    static wxColour GetUIWxColour();
    // Whether some host viewport draws through OpenGL; asked once per process.
    static bool IsOpenGLRenderSystemAvailable();
    // Each channel times 255, truncated and held to 0..255.
    static wxColour ToWxColour(const AColor& colour);

    // Copies an image, converting it when the extensions differ (ignoring case). The destination is
    // replaced whole or not at all.
    static bool ConvertCopyImage(const wxString& source, const wxString& destination);

    // The Material Editor's active slot material as the only entry, or an empty list.
    static void GetMaterialEditorMaterial(std::vector<MaterialReference>& materials);

    static wxString ToWxString(const char* text);
    static wxString CStrToWxString(const CStr& text);
    // The vector carried through the matrix (translation included, as the host's operator does),
    // then made unit length unless it is zero.
    static void GetTransformedLength(const Matrix3& transform, Point3& vector);
};

}  // namespace Quorvel
