/*
 * Reads and writes line icons, whose points are taken two at a time as segments. The segments come
 * from index pairs in edges or, when there are none, from consecutive points, and ForEachSegment
 * hides that difference from Write. Save chooses between XML and a C++ table by the file name,
 * while Load accepts only the XML form and returns flat pairs. Both writers check ValidForSaving
 * first, since the segment walk relies on valid indices.
 */
#include "helpers/HelperIcon.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <sstream>

#include <tinyxml.h>
#include <wx/filename.h>

#include "Files/ReplacingFile.h"
#include "Files/XmlFile.h"

namespace Quorvel {

namespace {

// Calls visit with each segment's two end points, indexed or flat.
template <class Visit>
void ForEachSegment(const HelperIcon& icon, Visit visit) {
    if (!icon.edges.empty()) {
        for (const auto& edge : icon.edges) visit(icon.points.at(edge.first), icon.points.at(edge.second));
        return;
    }
    // Comparing i + 1 with the size copes with an empty list and ignores an odd last point.
    for (std::size_t i = 0; i + 1 < icon.points.size(); i += 2) visit(icon.points[i], icon.points[i + 1]);
}

// A decimal number in the C locale that fits a float; anything else (trailing text, overflow, NaN) is bad.
bool ParseCoordinate(const char* text, float& value) {
    if (!text) return false;
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double number = 0.0;
    in >> number;
    if (in.fail()) return false;
    in >> std::ws;
    if (!in.eof()) return false;
    // A double holds values such as 1e39 that a float cannot, so the range is tested before the
    // narrowing cast.
    if (!std::isfinite(number) || std::fabs(number) > FLT_MAX) return false;
    value = static_cast<float>(number);
    return true;
}

bool ParseCount(const char* text, long& count) {
    if (!text || !*text) return false;
    char* end = nullptr;
    // strtol reports overflow through errno but never resets it, so an older error would otherwise
    // be taken for this one.
    errno = 0;
    count = std::strtol(text, &end, 10);
    return errno == 0 && *end == '\0';
}

}  // namespace

// Counts the end points drawn, not the points stored: 8 corners joined by 12 edges count as 24.
std::size_t HelperIcon::VertexCount() const { return edges.empty() ? points.size() : edges.size() * 2; }

bool HelperIcon::ValidForSaving() const {
    const std::size_t count = VertexCount();
    if (count == 0 || count % 2 != 0) return false;
    for (const auto& edge : edges)
        if (edge.first < 0 || edge.second < 0 || std::size_t(edge.first) >= points.size() ||
            std::size_t(edge.second) >= points.size())
            return false;
    return true;
}

void HelperIcon::Normalize() {
    float largest = 0.0f;
    for (const Point3& p : points) largest = std::max(largest, p.x * p.x + p.y * p.y + p.z * p.z);
    // Without points, or with all of them at the origin, there is no length to divide by.
    // Otherwise the farthest point ends at distance 1: for (0, 3, 4), largest is 25 and the scale
    // 0.2.
    if (!(largest > 0.0f)) return;
    const float scale = 1.0f / std::sqrt(largest);
    for (Point3& p : points) p = p * scale;
}

bool HelperIcon::Write(std::ostream& out, bool xml, const std::string& elementType) const {
    if (!ValidForSaving()) return false;
    // The classic locale writes a decimal point whatever the user's settings, as ParseCoordinate
    // expects.
    out.imbue(std::locale::classic());
    if (xml) {
        out << "<icon>\n\t<vertices count=\"" << VertexCount() << "\">\n";
        const auto vertex = [&](const Point3& p) {
            out << "\t\t<vertex x=\"" << p.x << "\" y=\"" << p.y << "\" z=\"" << p.z << "\" />\n";
        };
        ForEachSegment(*this, [&](const Point3& a, const Point3& b) {
            vertex(a);
            vertex(b);
        });
        out << "\t</vertices>\n</icon>\n";
        return true;
    }
    const std::size_t segments = VertexCount() / 2;
    std::size_t written = 0;
    out << "static const " << elementType << " ICON_EDGE_VERTICES[] = \n    {\n";
    const auto point = [&](const Point3& p) { out << elementType << "(" << p.x << ", " << p.y << ", " << p.z << ")"; };
    ForEachSegment(*this, [&](const Point3& a, const Point3& b) {
        out << "    ";
        point(a);
        out << ", ";
        point(b);
        out << (++written < segments ? ",\n" : "\n");
    });
    out << "    };\n";
    return true;
}

bool HelperIcon::Save(const std::string& path, const std::string& elementType) const {
    if (!ValidForSaving()) return false;
    const wxString baseName = wxFileName(wxString::FromUTF8(path)).GetName();
    // A base name that starts with an underscore selects the C++ table, any other non-empty one
    // XML.
    const bool xml = !baseName.empty() && baseName[0] != '_';
    std::ostringstream text;
    Write(text, xml, elementType);
    return WriteReplacingFile(path, text.str());
}

bool HelperIcon::Load(const std::string& path, std::vector<Point3>& points) {
    points.clear();
    TiXmlDocument document;
    XmlReadFault fault;
    if (!ReadXmlFile(path, document, fault)) return false;
    TiXmlElement* root = document.FirstChildElement();
    TiXmlElement* vertices = root ? root->FirstChildElement("vertices") : nullptr;
    long count = 0;
    if (!vertices || !ParseCount(vertices->Attribute("count"), count) || count <= 0 || count % 2 != 0) return false;
    // The count is only a gate: nothing is reserved from it, so an absurd count costs nothing.
    for (TiXmlElement* vertex = vertices->FirstChildElement(); vertex; vertex = vertex->NextSiblingElement()) {
        Point3 p;
        // Reading stops at the first bad vertex and keeps those before it. If the fourth is bad,
        // three remain and the load fails; if the fifth is bad, four remain and it succeeds.
        if (!ParseCoordinate(vertex->Attribute("x"), p.x) || !ParseCoordinate(vertex->Attribute("y"), p.y) ||
            !ParseCoordinate(vertex->Attribute("z"), p.z))
            break;
        points.push_back(p);
    }
    if (points.empty() || points.size() % 2 != 0) {
        points.clear();
        return false;
    }
    return true;
}

}  // namespace Quorvel
