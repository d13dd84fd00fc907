#pragma once

#include <wx/string.h>

#include <vector>

#include "MaxSdk/Color.h"
#include "settings/MaterialReference.h"
#include "settings/ObjectAccessor.h"

namespace Quorvel {

class ExtendedValueBase {
public:
    virtual ~ExtendedValueBase() = default;
};

// One typed value kept under an integer id by the scene, a node's settings or a plug-in material.
// Only the list of its type holds entries; every setter empties the others.
class ExtendedValue : public ExtendedValueBase {
public:
    enum Type { NONE = 0, INT = 1, FLOAT = 2, COLOR = 3, STRING = 4, OBJECT = 5, MATERIAL = 6 };

    // The type word ("int" ... "material"); empty for none or a number outside the types.
    static wxString GetTypeName(int type);
    // The type of the word, compared exactly; NONE for any other word.
    static int ParseTypeName(const wxString& word);
    wxString GetTypeName() const { return GetTypeName(type); }

    // Colours for a colour value (four floats each, a remainder dropped), entries otherwise.
    int GetCount() const;

    // Each getter writes at most count entries (in: the room; out: what was written), converting
    // between types as the owner's readers expect.
    void GetFloats(float* values, int& count) const;
    void GetColors(AColor* values, int& count) const;
    void GetStrings(wxString* values, int& count) const;
    void GetObjects(ObjectAccessor* values, int& count) const;
    void GetMaterials(MaterialReference* values, int& count) const;

    // No array or a length of 0 or less makes the value none.
    void SetFloats(const float* values, int length);
    void SetColors(const AColor* values, int length);
    void SetStrings(const wxString* values, int length);
    void SetObjects(const ObjectAccessor* values, int length);
    void SetMaterials(const MaterialReference* values, int length);

    bool operator==(const ExtendedValue& other) const;
    bool operator!=(const ExtendedValue& other) const { return !(*this == other); }

    int type = NONE;
    int count = 0;
    std::vector<float> floats;
    std::vector<wxString> strings;
    std::vector<ObjectAccessor> objects;
    std::vector<MaterialReference> materials;

private:
    void Become(int newType, int newCount);
};

}  // namespace Quorvel
