/*
 * Holds one typed list of values and hands it out as floats, colours, strings, objects or
 * materials, converting where the stored type allows it. The setters go through Become, which
 * empties all four lists before one of them is filled. The getters write into the caller's array;
 * room comes in as its capacity and goes out as the number written. Numbers and colours share the
 * flat float list.
 */
#include "settings/ExtendedValue.h"

#include <algorithm>
#include <cmath>

#include "foundation/TextConversions.h"

namespace Quorvel {

namespace {

// Indexed by the type number, so the words must stay in the order of the constants from INT to
// MATERIAL.
const char* const TypeWords[] = {"", "int", "float", "color", "string", "object", "material"};

bool HoldsFloats(int type) {
    return type == ExtendedValue::INT || type == ExtendedValue::FLOAT || type == ExtendedValue::COLOR;
}

// Limits the caller's room to what is there and gives the number to write.
int Written(int& count, int available) {
    // A room of 10 with 4 values available becomes 4, and a negative room becomes 0.
    count = std::max(0, std::min(count, available));
    return count;
}

template <class Entry>
void Assign(std::vector<Entry>& list, const Entry* values, int length) {
    list.assign(values, values + length);
}

}  // namespace

wxString ExtendedValue::GetTypeName(int type) { return type >= INT && type <= MATERIAL ? TypeWords[type] : ""; }

int ExtendedValue::ParseTypeName(const wxString& word) {
    for (int type = INT; type <= MATERIAL; ++type)
        if (word == TypeWords[type]) return type;
    return NONE;
}

// For a colour, count holds its floats: two colours are stored as 8 and reported as 2.
int ExtendedValue::GetCount() const { return type == COLOR ? count / 4 : count; }

// Objects and materials have no float form: room becomes 0 and the array is left untouched.
void ExtendedValue::GetFloats(float* values, int& room) const {
    if (HoldsFloats(type)) {
        int n = Written(room, int(floats.size()));
        std::copy(floats.begin(), floats.begin() + n, values);
    } else if (type == STRING) {
        int n = Written(room, int(strings.size()));
        for (int i = 0; i < n; ++i) values[i] = ReadLeadingFloat(strings[i]);
    } else {
        room = 0;
    }
}

// Regroups any float list in fours and drops the remainder, so 10 plain floats give 2 colours.
void ExtendedValue::GetColors(AColor* values, int& room) const {
    if (!HoldsFloats(type)) {
        room = 0;
        return;
    }
    int n = Written(room, int(floats.size()) / 4);
    for (int i = 0; i < n; ++i)
        values[i] = AColor(floats[4 * i], floats[4 * i + 1], floats[4 * i + 2], floats[4 * i + 3]);
}

void ExtendedValue::GetStrings(wxString* values, int& room) const {
    switch (type) {
        case INT: {
            int n = Written(room, int(floats.size()));
            // Integers are kept as floats too, so they are rounded to the nearest whole number
            // first: 2.6 prints as 3.
            for (int i = 0; i < n; ++i) values[i] = wxString::Format("%d", int(std::lround(floats[i])));
            break;
        }
        // A colour gives one string for each component, so two colours need room for 8 although
        // GetCount reports 2.
        case FLOAT:
        case COLOR: {
            int n = Written(room, int(floats.size()));
            for (int i = 0; i < n; ++i) values[i] = wxString::Format("%f", floats[i]);
            break;
        }
        case STRING: std::copy_n(strings.begin(), Written(room, int(strings.size())), values); break;
        case OBJECT: {
            int n = Written(room, int(objects.size()));
            for (int i = 0; i < n; ++i) values[i] = objects[i].GetName(true);
            break;
        }
        case MATERIAL: {
            int n = Written(room, int(materials.size()));
            for (int i = 0; i < n; ++i) values[i] = materials[i].GetName();
            break;
        }
        default: room = 0;
    }
}

// Each stored string keeps its own place in the result whatever the lookup gives, so indices match
// those of the strings.
void ExtendedValue::GetObjects(ObjectAccessor* values, int& room) const {
    if (type == OBJECT) {
        std::copy_n(objects.begin(), Written(room, int(objects.size())), values);
    } else if (type == STRING) {
        int n = Written(room, int(strings.size()));
        for (int i = 0; i < n; ++i) values[i] = ObjectAccessor::FromName(strings[i]);
    } else {
        room = 0;
    }
}

void ExtendedValue::GetMaterials(MaterialReference* values, int& room) const {
    if (type == MATERIAL) {
        std::copy_n(materials.begin(), Written(room, int(materials.size())), values);
    } else if (type == STRING) {
        int n = Written(room, int(strings.size()));
        for (int i = 0; i < n; ++i) values[i] = MaterialReference::FromName(strings[i]);
    } else {
        room = 0;
    }
}

// Sets the count as passed, without looking at the lists; the caller must then fill in that many
// entries.
void ExtendedValue::Become(int newType, int newCount) {
    type = newType;
    count = newCount;
    floats.clear();
    strings.clear();
    objects.clear();
    materials.clear();
}

// A null pointer or a length below 1 resets the value to NONE instead of keeping the former
// content. The other setters do the same.
void ExtendedValue::SetFloats(const float* values, int length) {
    if (!values || length <= 0) return Become(NONE, 0);
    Become(FLOAT, length);
    Assign(floats, values, length);
}

void ExtendedValue::SetColors(const AColor* values, int length) {
    if (!values || length <= 0) return Become(NONE, 0);
    Become(COLOR, 4 * length);
    // Written as r, g, b, a in a row, the layout GetColors reads back from index 4 * i.
    for (int i = 0; i < length; ++i) floats.insert(floats.end(), {values[i].r, values[i].g, values[i].b, values[i].a});
}

void ExtendedValue::SetStrings(const wxString* values, int length) {
    if (!values || length <= 0) return Become(NONE, 0);
    Become(STRING, length);
    Assign(strings, values, length);
}

void ExtendedValue::SetObjects(const ObjectAccessor* values, int length) {
    if (!values || length <= 0) return Become(NONE, 0);
    Become(OBJECT, length);
    Assign(objects, values, length);
}

void ExtendedValue::SetMaterials(const MaterialReference* values, int length) {
    if (!values || length <= 0) return Become(NONE, 0);
    Become(MATERIAL, length);
    Assign(materials, values, length);
}

// The type counts as well: four plain floats differ from one colour with the same numbers.
bool ExtendedValue::operator==(const ExtendedValue& other) const {
    return type == other.type && count == other.count && floats == other.floats && strings == other.strings &&
           objects == other.objects && materials == other.materials;
}

}  // namespace Quorvel
