/*
 * Saves parameter blocks to XML and loads them back, matching parameters by id. Saving writes a
 * single value as attributes of its param element and a table as item children; loading passes
 * both forms through ReadValue, brings numbers into range and stores them in the block. Two
 * outcomes are kept apart: a mismatch that can be survived adds a LoadNote and loading goes on,
 * while a malformed value sets the error text and stops it. References travel as ids, which
 * ReferenceIds turns into targets and back, so both directions need a table that fits the same
 * scene.
 */
#include "MaxSdk/ParamBlockStore.h"

#include <tinyxml.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>
#include <vector>

#include "HostSceneFormat.h"

namespace MaxSdk {

namespace {

// Whole-number types, written as integers: a float holds only 24 bits of them.
bool IsWhole(ParamType2 element) { return element == TYPE_INT || element == TYPE_BOOL || element == TYPE_TIMEVALUE; }

// How many numbers each element type is written with; text and references are handled apart.
int NumberCount(ParamType2 element) {
    switch (element) {
        case TYPE_FLOAT:
        case TYPE_INT:
        case TYPE_BOOL:
        case TYPE_TIMEVALUE: return 1;
        case TYPE_RGBA:
        case TYPE_POINT3: return 3;
        case TYPE_POINT4: return 4;
        case TYPE_MATRIX3: return 12;
        default: return 0;
    }
}

bool IsReference(ParamType2 element) {
    return element == TYPE_MTL || element == TYPE_TEXMAP || element == TYPE_INODE || element == TYPE_REFTARG;
}

// Whole-number types fall to the empty default here: WriteValue writes them from v.i before it
// would ask for this list.
std::vector<double> Numbers(ParamType2 element, const PB2Value& v) {
    switch (element) {
        case TYPE_FLOAT: return {v.f};
        case TYPE_RGBA:
        case TYPE_POINT3: return {v.p.x, v.p.y, v.p.z};
        case TYPE_POINT4: return {v.p4.x, v.p4.y, v.p4.z, v.p4.w};
        case TYPE_MATRIX3: {
            std::vector<double> all;
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 3; ++c) all.push_back(v.m[r][c]);
            return all;
        }
        default: return {};
    }
}

// Reads exactly count numbers in the C locale; anything else is malformed, and so is a number that
// the type cannot hold (a fraction or more than 32 bits for a whole number, beyond a float otherwise).
bool ParseNumbers(const char* text, ParamType2 element, int count, std::vector<double>& out) {
    if (!text) return false;
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    out.clear();
    double n;
    while (in >> n) {
        // Numbers are read as doubles so that these tests are exact: 16777217 passes for an int
        // although a float would round it, while 2.5 fails for an int and 1e39 fails for a float.
        bool fits = IsWhole(element) ? n == std::floor(n) && n >= INT32_MIN && n <= INT32_MAX : std::fabs(n) <= FLT_MAX;
        if (!fits) return false;
        out.push_back(n);
    }
    // The loop also stops at text that is no number, and only eof tells the two ends apart: "1 2
    // x" for a count of 2 has read two numbers but fails here.
    return in.eof() && static_cast<int>(out.size()) == count;
}

// Indexes n without checking, so the caller must pass as many numbers as NumberCount gives for the
// type; ParseNumbers has made sure of that when a file is read.
PB2Value FromNumbers(ParamType2 element, const std::vector<double>& n) {
    PB2Value v;
    switch (element) {
        case TYPE_FLOAT:
            v.f = float(n[0]);
            break;
        case TYPE_INT:
        case TYPE_BOOL:
        case TYPE_TIMEVALUE:
            v.i = int(n[0]);
            // The float member is filled too, so a reader of either member sees the same number,
            // to float precision.
            v.f = float(v.i);
            break;
        case TYPE_RGBA:
        case TYPE_POINT3: v.p = Point3(n[0], n[1], n[2]); break;
        case TYPE_POINT4: v.p4 = Point4(float(n[0]), float(n[1]), float(n[2]), float(n[3])); break;
        case TYPE_MATRIX3:
            // Four rows of three, in the order Numbers wrote them: row 3 takes n[9], n[10] and
            // n[11].
            for (int r = 0; r < 4; ++r) v.m.SetRow(r, Point3(n[3 * r], n[3 * r + 1], n[3 * r + 2]));
            // The rows were set one by one, so no flag may still claim that the matrix is an
            // identity.
            v.m.SetIdentFlags(0);
            break;
        default: break;
    }
    return v;
}

// Picks the attribute by type: "file" for bitmaps, "ref" for references, "value" for the rest.
// ReadValue looks for the same names, so change the two together.
void WriteValue(TiXmlElement& element, ParamType2 type, const PB2Value& v, ReferenceIds& ids) {
    if (type == TYPE_STRING)
        element.SetAttribute("value", v.s);
    else if (IsWhole(type))
        element.SetAttribute("value", std::to_string(v.i));
    else if (type == TYPE_BITMAP) {
        // A bitmap is kept as its file name; no attribute stands for no bitmap.
        if (v.bm) element.SetAttribute("file", v.bm->bi.Name());
    } else if (IsReference(type))
        element.SetAttribute("ref", ids.IdOf(v.r));
    else if (NumberCount(type) > 0)
        element.SetAttribute("value", SceneFile::Format(Numbers(type, v)));
}

bool ReadValue(const TiXmlElement& element, ParamType2 type, PB2Value& v, ReferenceIds& ids) {
    if (type == TYPE_STRING) {
        const char* text = element.Attribute("value");
        if (!text) return false;
        v.s = text;
        return true;
    }
    if (type == TYPE_BITMAP) {
        const char* file = element.Attribute("file");
        // A missing file attribute is a valid answer, not an error: it gives a null bitmap.
        v.bm = file ? std::make_shared<PBBitmap>(BitmapInfo(file)) : nullptr;
        return true;
    }
    if (IsReference(type)) {
        int id = 0;
        if (element.QueryIntAttribute("ref", &id) != TIXML_SUCCESS || id < 0) return false;
        v.r = ids.TargetOf(id);
        // Id 0 is accepted with a null target, but any other id must resolve, or the value counts
        // as bad.
        return id == 0 || v.r != nullptr;
    }
    std::vector<double> numbers;
    if (!ParseNumbers(element.Attribute("value"), type, NumberCount(type), numbers)) return false;
    v = FromNumbers(type, numbers);
    return true;
}

}  // namespace

void SaveParamBlock(IParamBlock2& block, TiXmlElement& parent, ReferenceIds& ids) {
    TiXmlElement* saved = parent.InsertEndChild(TiXmlElement("paramBlock"))->ToElement();
    saved->SetAttribute("id", block.ID());
    saved->SetAttribute("version", block.GetVersion());
    for (int i = 0; i < block.NumParams(); ++i) {
        ParamID id = block.IndextoID(i);
        const ParamDef& def = block.GetParamDef(id);
        // Transient parameters leave no trace in the file, so loading does not touch them.
        if (def.flags & P_TRANSIENT) continue;
        TiXmlElement* param = saved->InsertEndChild(TiXmlElement("param"))->ToElement();
        param->SetAttribute("id", id);
        param->SetAttribute("type", def.type);
        ParamType2 element = ElementType(def.type);
        PB2Value value;
        if (!IsTabType(def.type)) {
            block.GetPB2Value(id, 0, value);
            WriteValue(*param, element, value, ids);
            continue;
        }
        // An empty table leaves a param element without items, which LoadTable reads back as a
        // table of no rows.
        for (int k = 0; k < block.Count(id); ++k) {
            block.GetPB2Value(id, k, value);
            TiXmlElement* item = param->InsertEndChild(TiXmlElement("item"))->ToElement();
            WriteValue(*item, element, value, ids);
        }
    }
}

namespace {

std::string Line(int line) { return std::to_string(line); }

// "parameter 7 "Shininess"", as notes and errors name a declared parameter.
std::string Describe(const ParamDef& def) {
    return "parameter " + std::to_string(def.ID) + (def.int_name && *def.int_name ? std::string(" \"") + def.int_name + "\"" : "");
}

std::string Rows(int first, int last) {
    return first == last ? "row " + std::to_string(first) : "rows " + std::to_string(first) + " to " + std::to_string(last);
}

// A table is fixed only when it declares a size and lacks P_VARIABLE_SIZE; a table with tabSize 0
// grows like a variable one.
bool IsFixedTable(const ParamDef& def) {
    return IsTabType(def.type) && def.tabSize > 0 && !(def.flags & P_VARIABLE_SIZE);
}

// Tells an element written as one value from an empty table, since neither has item children.
bool HoldsSingleValue(const TiXmlElement& param) {
    return param.Attribute("value") || param.Attribute("ref") || param.Attribute("file");
}

// Brings a number outside the declared range to the nearer end, as the parameter's spinner would.
void BringIntoRange(const ParamDef& def, const TiXmlElement& element, PB2Value& v, std::vector<LoadNote>& notes) {
    ParamType2 type = ElementType(def.type);
    if (!def.has_range || (type != TYPE_FLOAT && type != TYPE_INT && type != TYPE_TIMEVALUE)) return;
    // The declared ends may come in either order.
    double low = std::min(def.range_low, def.range_high), high = std::max(def.range_low, def.range_high);
    // Whole numbers need whole ends inside the range: 0.5 to 3.7 becomes 1 to 3, so a stored 9 is
    // brought to 3 and not to 3.7.
    if (type != TYPE_FLOAT) low = std::ceil(low), high = std::floor(high);
    double stored = type == TYPE_FLOAT ? double(v.f) : double(v.i);
    double kept = std::min(std::max(stored, low), high);
    // A range without a whole number in it, such as 0.2 to 0.8, turns into 1 to 0 here; the value
    // is then left as it is.
    if (kept == stored || low > high) return;
    notes.push_back({element.Row(), Describe(def) + " holds " + SceneFile::Format({stored}) + ", outside its range " +
                                        SceneFile::Format({low}) + " to " + SceneFile::Format({high}) + ": it is brought to " +
                                        SceneFile::Format({kept})});
    if (type == TYPE_FLOAT)
        v.f = float(kept);
    else
        v = FromNumbers(type, {kept});
}

bool LoadValue(IParamBlock2& block, const ParamDef& def, const TiXmlElement& param, ReferenceIds& ids, std::string& error,
               std::vector<LoadNote>& notes) {
    PB2Value value;
    if (!ReadValue(param, ElementType(def.type), value, ids)) {
        error = "a bad value for parameter " + std::to_string(def.ID) + " (line " + Line(param.Row()) + ")";
        return false;
    }
    BringIntoRange(def, param, value, notes);
    block.SetValue(def.ID, 0, value);
    return true;
}

// A variable table grows with the items actually present, never by a stated count; a fixed one keeps
// its declared size whatever the file holds.
bool LoadTable(IParamBlock2& block, const ParamDef& def, const TiXmlElement& param, ReferenceIds& ids, std::string& error,
               std::vector<LoadNote>& notes) {
    std::vector<const TiXmlElement*> items;
    for (const TiXmlElement* item = param.FirstChildElement("item"); item; item = item->NextSiblingElement("item"))
        items.push_back(item);
    // Checked before the table is emptied, so the block's present rows survive.
    if (items.empty() && HoldsSingleValue(param)) {
        notes.push_back({param.Row(), Describe(def) + " holds a value in place of its table: the value is dropped, the table keeps its " +
                                          std::to_string(block.Count(def.ID)) + " rows"});
        return true;
    }
    const bool fixed = IsFixedTable(def);
    const int held = static_cast<int>(items.size());
    // Surplus items of a fixed table are not read at all, so a malformed value among them does not
    // fail the load.
    const int kept = fixed ? std::min(held, def.tabSize) : held;
    // A variable table starts from nothing, so rows the block held before cannot outlast a shorter
    // file.
    if (!fixed) block.ZeroCount(def.ID);
    for (int k = 0; k < kept; ++k) {
        PB2Value value;
        if (!ReadValue(*items[k], ElementType(def.type), value, ids)) {
            error = "a bad element of parameter " + std::to_string(def.ID) + " (line " + Line(items[k]->Row()) + ")";
            return false;
        }
        BringIntoRange(def, *items[k], value, notes);
        // The table is lengthened row by row just before each store, so row k exists when SetValue
        // writes it. After a bad item the rows stored so far remain.
        if (!fixed) block.SetCount(def.ID, k + 1);
        block.SetValue(def.ID, 0, value, k);
    }
    if (!fixed || held == def.tabSize) return true;
    const std::string table = Describe(def) + " is a table of " + std::to_string(def.tabSize) + " rows; the file holds " +
                              std::to_string(held) + ": ";
    if (held > def.tabSize) {
        // With a tabSize of 4 and 6 items in the file, the note names rows 4 to 5.
        notes.push_back({param.Row(), table + Rows(def.tabSize, held - 1) + " (counting from 0) are dropped"});
        return true;
    }
    PB2Value initial = def.def;
    // A default cannot carry a reference, so added rows start without one.
    initial.r = nullptr;
    // With a tabSize of 4 and 2 items in the file, rows 2 and 3 get the default.
    for (int k = held; k < def.tabSize; ++k) block.SetValue(def.ID, 0, initial, k);
    notes.push_back({param.Row(), table + Rows(held, def.tabSize - 1) + " (counting from 0) are added with their defaults"});
    return true;
}

void NoteVersion(const IParamBlock2& block, const TiXmlElement& element, std::vector<LoadNote>& notes) {
    const char* text = element.Attribute("version");
    int version = 0;
    // A missing version passes silently, but one that is not a number is noted with its raw text.
    // The note has no effect on how the parameters are read.
    if (!text || (element.QueryIntAttribute("version", &version) == TIXML_SUCCESS && version == block.GetVersion())) return;
    notes.push_back({element.Row(), "parameter block " + std::to_string(block.ID()) + " was saved at version " + text +
                                        " and the class's block is version " + std::to_string(block.GetVersion()) +
                                        ": its parameters are matched by id"});
}

}  // namespace

// Returns false with error set at the first malformed parameter; parameters stored before it keep
// their loaded values, so the caller must not take a failed block as unchanged.
bool LoadParamBlock(IParamBlock2& block, const TiXmlElement& element, ReferenceIds& ids, std::string& error,
                    std::vector<LoadNote>& notes) {
    NoteVersion(block, element, notes);
    // Notifications are off and the loading flag is on for the whole loop. Leave the loop with
    // break or through ok, not with return, or the block would stay in this state.
    block.EnableNotifications(false);
    block.SetLoading(true);
    std::map<int, int> firstLines;
    bool ok = true;
    for (const TiXmlElement* param = element.FirstChildElement("param"); param && ok;
         param = param->NextSiblingElement("param")) {
        int id = 0, type = 0;
        if (param->QueryIntAttribute("id", &id) != TIXML_SUCCESS ||
            param->QueryIntAttribute("type", &type) != TIXML_SUCCESS) {
            error = "a parameter without id or type (line " + Line(param->Row()) + ")";
            ok = false;
            break;
        }
        // emplace keeps the first line when the id comes again, and its second member then says
        // that this is a repeat.
        auto first = firstLines.emplace(id, param->Row());
        // The second test catches ids that narrowing changes: with a 16-bit ParamID, 65543 would
        // pass for parameter 7.
        if (block.IDtoIndex(ParamID(id)) < 0 || id != ParamID(id)) {
            notes.push_back({param->Row(), "parameter " + std::to_string(id) + " is none of parameter block " +
                                               std::to_string(block.ID()) + "'s: it is dropped"});
            continue;
        }
        const ParamDef& def = block.GetParamDef(ParamID(id));
        if (!first.second)
            notes.push_back({param->Row(), Describe(def) + " is written again (first at line " + Line(first.first->second) +
                                               "): the last is kept"});
        if (def.type != type) {
            // Chooses only the wording: in both cases the stored value is skipped and the load
            // goes on.
            const bool valueForTable = IsTabType(def.type) && type == ElementType(def.type);
            notes.push_back({param->Row(), Describe(def) + (valueForTable ? " holds a value in place of its table"
                                                                          : " is stored as type " + std::to_string(type) +
                                                                                " where it has type " + std::to_string(def.type)) +
                                               ": the value is dropped, the parameter keeps its default"});
            continue;
        }
        // A false result ends the loop through its condition, so error still holds the first
        // failure.
        ok = IsTabType(type) ? LoadTable(block, def, *param, ids, error, notes) : LoadValue(block, def, *param, ids, error, notes);
    }
    block.SetLoading(false);
    block.EnableNotifications(true);
    return ok;
}

}  // namespace MaxSdk
