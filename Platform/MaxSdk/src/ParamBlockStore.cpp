#include "MaxSdk/ParamBlockStore.h"

#include <tinyxml.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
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
        bool fits = IsWhole(element) ? n == std::floor(n) && n >= INT32_MIN && n <= INT32_MAX : std::fabs(n) <= FLT_MAX;
        if (!fits) return false;
        out.push_back(n);
    }
    return in.eof() && static_cast<int>(out.size()) == count;
}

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
            v.f = float(v.i);
            break;
        case TYPE_RGBA:
        case TYPE_POINT3: v.p = Point3(n[0], n[1], n[2]); break;
        case TYPE_POINT4: v.p4 = Point4(float(n[0]), float(n[1]), float(n[2]), float(n[3])); break;
        case TYPE_MATRIX3:
            for (int r = 0; r < 4; ++r) v.m.SetRow(r, Point3(n[3 * r], n[3 * r + 1], n[3 * r + 2]));
            v.m.SetIdentFlags(0);
            break;
        default: break;
    }
    return v;
}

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
        v.bm = file ? std::make_shared<PBBitmap>(BitmapInfo(file)) : nullptr;
        return true;
    }
    if (IsReference(type)) {
        int id = 0;
        if (element.QueryIntAttribute("ref", &id) != TIXML_SUCCESS || id < 0) return false;
        v.r = ids.TargetOf(id);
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
        for (int k = 0; k < block.Count(id); ++k) {
            block.GetPB2Value(id, k, value);
            TiXmlElement* item = param->InsertEndChild(TiXmlElement("item"))->ToElement();
            WriteValue(*item, element, value, ids);
        }
    }
}

bool LoadParamBlock(IParamBlock2& block, const TiXmlElement& element, ReferenceIds& ids, std::string& error) {
    block.EnableNotifications(false);
    block.SetLoading(true);
    bool ok = true;
    for (const TiXmlElement* param = element.FirstChildElement("param"); param && ok;
         param = param->NextSiblingElement("param")) {
        int id = 0, type = 0;
        if (param->QueryIntAttribute("id", &id) != TIXML_SUCCESS ||
            param->QueryIntAttribute("type", &type) != TIXML_SUCCESS) {
            error = "a parameter without id or type (line " + std::to_string(param->Row()) + ")";
            ok = false;
            break;
        }
        if (block.IDtoIndex(ParamID(id)) < 0 || block.GetParamDef(ParamID(id)).type != type) continue;
        ParamType2 elementType = ElementType(type);
        PB2Value value;
        if (!IsTabType(type)) {
            if (!ReadValue(*param, elementType, value, ids)) {
                error = "a bad value for parameter " + std::to_string(id) + " (line " + std::to_string(param->Row()) + ")";
                ok = false;
            } else {
                block.SetValue(ParamID(id), 0, value);
            }
            continue;
        }
        // The table grows with the items actually present, never by a stated count.
        block.ZeroCount(ParamID(id));
        for (const TiXmlElement* item = param->FirstChildElement("item"); item; item = item->NextSiblingElement("item")) {
            if (!ReadValue(*item, elementType, value, ids)) {
                error = "a bad element of parameter " + std::to_string(id) + " (line " + std::to_string(item->Row()) + ")";
                ok = false;
                break;
            }
            block.SetCount(ParamID(id), block.Count(ParamID(id)) + 1);
            block.SetValue(ParamID(id), 0, value, block.Count(ParamID(id)) - 1);
        }
    }
    block.SetLoading(false);
    block.EnableNotifications(true);
    return ok;
}

}  // namespace MaxSdk
