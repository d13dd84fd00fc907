#pragma once

#include <OgreMaterial.h>

#include <wx/string.h>

#include <ostream>

namespace Quorvel {

// A temporary OGRE material, in a resource group of its own, that a material exporter fills and
// prints as script text; material and group are gone again when the object goes out of scope. The
// group name is fixed, so only one may exist at a time.
class ScopedOgreMaterial
{
public:
    // Creates the group and the material; OGRE's exceptions pass to the caller, and then no group
    // stays behind.
    explicit ScopedOgreMaterial(const wxString& name);
    // The caller's copies of the material must be released before.
    ~ScopedOgreMaterial();

    ScopedOgreMaterial(const ScopedOgreMaterial&) = delete;
    ScopedOgreMaterial& operator=(const ScopedOgreMaterial&) = delete;

    const Ogre::MaterialPtr& GetMaterial() const { return m_material; }

    // Appends the material's script text, without the values that equal OGRE's defaults.
    void Write(std::ostream& stream) const;

    static const char* const GroupName;

private:
    Ogre::MaterialPtr m_material;
    wxString m_name;
    wxString m_groupName;
    bool m_ownsGroup;
};

}  // namespace Quorvel
