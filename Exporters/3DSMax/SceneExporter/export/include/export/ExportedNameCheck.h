#pragma once

#include <wx/string.h>

#include <deque>
#include <functional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace Quorvel {

// What one export's written scene and meshes use and what the export defines: after the files are
// written, every material, mesh, skeleton, texture and render texture name used must be defined by them
// or found where OGRE finds resources; each one that is not is a warning naming what uses it.
class ExportedNameCheck {
public:
    enum Kind { MESH, SKELETON, MATERIAL, TEXTURE, RENDER_TEXTURE };
    // Whether a name the export did not write is defined where OGRE finds resources.
    using Finder = std::function<bool(Kind kind, const wxString& name)>;

    void Use(Kind kind, const wxString& name, const wxString& user);
    void Define(Kind kind, const wxString& name);
    // The meshes and materials the written scene file names (its users are its named items), and the
    // render textures it defines.
    void ReadSceneFile(const wxString& path);
    // One warning for each used name of a checked kind that is neither defined nor found; the number.
    int Report(const std::set<Kind>& checked, const Finder& found) const;

    // What files the export did not write say of a name it defines: for a mesh file it wrote, the
    // entities of earlier scenes that use it ("entity 'Pipe' of <scene>") and that the export did not
    // write it for; for a material, the other scripts that define it.
    using Elsewhere = std::function<std::vector<wxString>(Kind kind, const wxString& name)>;
    // One warning for each of them; the number.
    int ReportDefinedElsewhere(const Elsewhere& elsewhere) const;

private:
    // A deque: a scene of many nodes adds a use for each, and growing never copies the earlier ones.
    std::deque<std::tuple<Kind, wxString, wxString>> uses_;
    std::set<std::pair<Kind, wxString>> defined_;
};

}  // namespace Quorvel
