#pragma once

#include <vector>

#include "foundation/QuorvelSceneDocumentItem.h"

namespace Quorvel {

// The scene's resource locations ("resourceLocations").
class QuorvelSceneDocument_ResourceLocations : public QuorvelSceneDocument_Item {
public:
    enum LocationType { ZIP_ARCHIVE = 0, FOLDER = 1 };

    struct Location {
        int32_t type = FOLDER;
        wxString name;  // the path
        bool recursive = false;
    };

    using QuorvelSceneDocument_Item::QuorvelSceneDocument_Item;

    void Write(ExporterDocumentSet& documentSet) override;

    // The path as written: a folder always ends in a separator; every separator becomes "/".
    static wxString MakeLocationPath(const Location& location);

    std::vector<Location> locations;
};

// Named bits of the query or visibility flags.
class QuorvelSceneDocument_NamedBitFlags : public QuorvelSceneDocument_Item {
public:
    struct Flag {
        wxString name;
        int32_t bit = 0;
    };

    using QuorvelSceneDocument_Item::QuorvelSceneDocument_Item;

    void Write(ExporterDocumentSet& documentSet) override;
    virtual wxString GetElementName() const = 0;
    virtual wxString GetFlagElementName() const = 0;

    std::vector<Flag> flags;
};

class QuorvelSceneDocument_SceneVisibilityFlags : public QuorvelSceneDocument_NamedBitFlags {
public:
    using QuorvelSceneDocument_NamedBitFlags::QuorvelSceneDocument_NamedBitFlags;
    wxString GetElementName() const override;
    wxString GetFlagElementName() const override;
};

class QuorvelSceneDocument_SceneQueryFlags : public QuorvelSceneDocument_NamedBitFlags {
public:
    using QuorvelSceneDocument_NamedBitFlags::QuorvelSceneDocument_NamedBitFlags;
    wxString GetElementName() const override;
    wxString GetFlagElementName() const override;
};

// The user data of something that is not a scene object (a material): its name, id, reference and
// user data are the material's. With a user data document of its own, the entry goes there.
class QuorvelSceneDocument_ExternalUserData : public QuorvelSceneDocument_Item {
public:
    using QuorvelSceneDocument_Item::QuorvelSceneDocument_Item;

    wxString GetTypeName() const override;
    void Write(ExporterDocumentSet& documentSet) override;

    wxString type = "material";
};

// The "externalUserData" element, written whenever the container exists.
class QuorvelSceneDocument_ExternalUserDatas : public QuorvelSceneDocument_Item {
public:
    using QuorvelSceneDocument_Item::QuorvelSceneDocument_Item;

    void Write(ExporterDocumentSet& documentSet) override;
};

}  // namespace Quorvel
