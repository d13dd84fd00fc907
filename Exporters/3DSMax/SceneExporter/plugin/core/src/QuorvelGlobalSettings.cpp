/*
 * Reads and writes the plug-in's preferences as a small XML file in the host's program folder.
 * GetInstance calls Load on each access, and Load uses filePath as its mark that the file has been
 * dealt with, so the file is read at most once per object. LoadFile walks the root's children and
 * applies those it knows, and SaveFile writes the same elements in a fixed order. The helpers turn
 * numbers, flags and samplings into text and back without depending on the user's locale.
 */
#include "plugin/QuorvelGlobalSettings.h"

#include <tinyxml.h>

#include <cstdlib>
#include <locale>
#include <sstream>

#include "Files/XmlFile.h"
#include "MaxSdk/HostDirectories.h"
#include "MaxSdk/Interface.h"

namespace Quorvel {

namespace {

const char* const FileName = "QuorvelSceneExporterGlobalSettings.xml";
const char* const WindowedViewerName = "QuorvelWinViewer";
const char* const PlainViewerName = "QuorvelViewer";

wxString FromUtf8(const char* text) { return wxString::FromUTF8(text ? text : ""); }

// At most six significant digits in the shortest ordinary form, as the C locale writes it.
std::string FormatFloat(float value) {
    std::ostringstream out;
    // The classic locale keeps the decimal point a "." whatever the process locale is, so a file
    // written on one machine reads the same on another; ReadFloat does likewise.
    out.imbue(std::locale::classic());
    out.precision(6);
    out << value;
    return out.str();
}

// A stream extraction: leading blanks skipped, the longest number prefix; nothing readable gives 0.
float ReadFloat(const char* text) {
    if (!text) return 0.0f;
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    float value = 0.0f;
    // A number too large for a float also fails the extraction and so gives 0.
    if (!(in >> value)) return 0.0f;
    return value;
}

// Leading digits with an optional sign, in decimal; nothing readable gives 0.
int ReadInt(const char* text) { return text ? static_cast<int>(std::strtol(text, nullptr, 10)) : 0; }

// False for an empty text or "false", "no", "0" in any case; else true.
bool ReadBool(const char* text) {
    const wxString value = FromUtf8(text).Lower();
    return !(value.empty() || value == "false" || value == "no" || value == "0");
}

const char* BoolText(bool value) { return value ? "true" : "false"; }

// Digits, or digits, one "." and digits.
bool IsVersionNumber(const wxString& text) {
    // Only the first dot splits the text: "1.7.2" becomes "1" and "7.2", and the second part fails
    // on its dot. "1." and ".7" fail because one part is empty.
    const size_t dot = text.find('.');
    auto digits = [](const wxString& part) {
        if (part.empty()) return false;
        for (wxUniChar c : part) {
            if (c < '0' || c > '9') return false;
        }
        return true;
    };
    if (dot == wxString::npos) return digits(text);
    return digits(text.substr(0, dot)) && digits(text.substr(dot + 1));
}

// GetText gives null for an element without text, and callers build a std::string from the result,
// which must not be done from null.
const char* ElementText(const TiXmlElement& element) {
    const char* text = element.GetText();
    return text ? text : "";
}

// Only the exact text "interval" selects interval sampling; a missing type or another spelling
// means rate. A missing interval reads as 0. With defaultEmptyInterval set, 0 or less becomes
// 0.25; without it the value stays as read, so 0 can stand for no interval.
void ReadSampling(const TiXmlElement& element, QuorvelGlobalSettings::AnimationSampling& sampling,
                  bool defaultEmptyInterval) {
    const char* type = element.Attribute("type");
    sampling.type = type && std::string(type) == "interval" ? QuorvelGlobalSettings::SampleInterval
                                                           : QuorvelGlobalSettings::SampleRate;
    sampling.interval = ReadFloat(element.Attribute("interval"));
    if (defaultEmptyInterval && sampling.interval <= 0.0f) sampling.interval = 0.25f;
}

TiXmlElement* AddSampling(TiXmlElement& root, const char* name,
                          const QuorvelGlobalSettings::AnimationSampling& sampling) {
    // LinkEndChild takes ownership of the new element, so the pointer returned here is good only
    // as long as the document lives.
    TiXmlElement* element = root.LinkEndChild(new TiXmlElement(name))->ToElement();
    element->SetAttribute("type", sampling.type == QuorvelGlobalSettings::SampleRate ? "rate" : "interval");
    element->SetAttribute("interval", FormatFloat(sampling.interval));
    return element;
}

TiXmlElement* AddTextElement(TiXmlElement& root, const char* name, const std::string& text) {
    TiXmlElement* element = root.LinkEndChild(new TiXmlElement(name))->ToElement();
    // The text node is linked even when it is empty, which makes the element come out as an
    // opening and a closing tag.
    element->LinkEndChild(new TiXmlText(text));
    return element;
}

}  // namespace

QuorvelGlobalSettings& QuorvelGlobalSettings::GetInstance() {
    static QuorvelGlobalSettings instance;
    // Called on each access because the host may not have named its folder at the first one; once
    // the path is set the call returns at once.
    instance.Load();
    return instance;
}

wxString QuorvelGlobalSettings::GetFileName() {
    std::string folder = MaxSdk::GetHostDirectory(APP_MAXROOT_DIR);
    if (folder.empty()) return wxString();
    if (folder.back() != '/') folder += '/';
    return FromUtf8((folder + FileName).c_str());
}

void QuorvelGlobalSettings::Load() {
    if (!filePath.empty()) return;
    const wxString name = GetFileName();
    if (name.empty()) return;
    // The path is set before the read and stays set if the read fails, so a missing or malformed
    // file is not tried again on each access.
    filePath = name;
    LoadFile(filePath);
}

bool QuorvelGlobalSettings::Save() {
    // Setting the path here also turns later Load calls into no-ops, so they cannot replace the
    // saved fields with the file's.
    if (filePath.empty()) filePath = GetFileName();
    return !filePath.empty() && SaveFile(filePath);
}

bool QuorvelGlobalSettings::LoadFile(const wxString& path) {
    TiXmlDocument document;
    XmlReadFault fault;
    // The whole document is parsed before the first field is touched, which is what keeps a
    // malformed file from being applied in part. The root's name is not checked.
    if (!ReadXmlFile(path.utf8_string(), document, fault)) return false;
    const TiXmlElement* root = document.FirstChildElement();
    if (!root) return false;
    for (const TiXmlElement* child = root->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const std::string name = child->Value();
        if (name == "logging") {
            detailedLogging = std::string(ElementText(*child)) == "detailed";
        } else if (name == "upAxis") {
            // The comparison is exact: "z" selects Z, and other texts, "Z" among them, select Y.
            upAxis = std::string(ElementText(*child)) == "z" ? UpAxisZ : UpAxisY;
        } else if (name == "sceneScale") {
            // A missing attribute keeps the field, while a divide that is present but unreadable
            // sets it to 0.
            if (const char* unit = child->Attribute("unit")) sceneScaleUnit = FromUtf8(unit);
            if (const char* divide = child->Attribute("divide")) sceneScaleDivide = ReadFloat(divide);
        } else if (name == "ogreVersion") {
            const wxString version = FromUtf8(ElementText(*child));
            if (IsVersionNumber(version)) ogreVersion = version;
        } else if (name == "skeletonAnimationSampling") {
            ReadSampling(*child, skeletonAnimationSampling, false);
        } else if (name == "vertexAnimationSampling") {
            ReadSampling(*child, vertexAnimationSampling, true);
        } else if (name == "nodeAnimationSampling") {
            ReadSampling(*child, nodeAnimationSampling, true);
        } else if (name == "externalViewer") {
            const char* run = child->Attribute("runAfterExport");
            // A missing attribute counts as true, but an empty one is false through ReadBool.
            runAfterExport = run ? ReadBool(run) : true;
            const std::string viewer = ElementText(*child);
            if (viewer == PlainViewerName) {
                externalViewer = PlainViewer;
            } else if (viewer == WindowedViewerName) {
                externalViewer = WindowedViewer;
            } else {
                // An unknown or empty viewer name keeps the viewer set so far but turns the run
                // off, whatever the attribute said.
                runAfterExport = false;
            }
        } else if (name == "renderer") {
            if (const char* system = child->Attribute("renderSystem")) renderSystem = FromUtf8(system);
            // Not guarded as renderSystem is: a missing rate reads as 0, which
            // GetUsableFramesPerSecond turns into 1.
            framesPerSecond = ReadInt(child->Attribute("framesPerSecond"));
        } else if (name == "sceneView") {
            // A missing width, height or speed becomes 0, whereas the two camera distances below
            // keep their value when absent.
            sceneViewWindowWidth = ReadInt(child->Attribute("windowWidth"));
            sceneViewWindowHeight = ReadInt(child->Attribute("windowHeight"));
            cameraMoveSpeed = ReadFloat(child->Attribute("cameraMoveSpeed"));
            if (const char* value = child->Attribute("cameraNear")) cameraNear = ReadFloat(value);
            if (const char* value = child->Attribute("cameraFar")) cameraFar = ReadFloat(value);
        } else if (name == "materialView") {
            if (const char* show = child->Attribute("autoShow")) materialViewAutoShow = ReadBool(show);
        }
    }
    return true;
}

bool QuorvelGlobalSettings::SaveFile(const wxString& path) const {
    TiXmlDocument document;
    TiXmlElement* root = document.LinkEndChild(new TiXmlElement("settings"))->ToElement();
    // Written only when detailed; a file without the element leaves the flag alone, which is false
    // in a new object.
    if (detailedLogging) AddTextElement(*root, "logging", "detailed");
    AddTextElement(*root, "upAxis", upAxis == UpAxisZ ? "z" : "y");
    TiXmlElement* scale = root->LinkEndChild(new TiXmlElement("sceneScale"))->ToElement();
    scale->SetAttribute("unit", sceneScaleUnit.utf8_string());
    scale->SetAttribute("divide", FormatFloat(sceneScaleDivide));
    AddTextElement(*root, "ogreVersion", ogreVersion.utf8_string());
    AddSampling(*root, "skeletonAnimationSampling", skeletonAnimationSampling);
    AddSampling(*root, "vertexAnimationSampling", vertexAnimationSampling);
    AddSampling(*root, "nodeAnimationSampling", nodeAnimationSampling);
    // A value outside the enum is written as an empty name, which LoadFile takes as unknown and
    // answers by turning the run off.
    const char* viewer = externalViewer == WindowedViewer ? WindowedViewerName
                         : externalViewer == PlainViewer  ? PlainViewerName
                                                          : "";
    AddTextElement(*root, "externalViewer", viewer)->SetAttribute("runAfterExport", BoolText(runAfterExport));
    TiXmlElement* renderer = root->LinkEndChild(new TiXmlElement("renderer"))->ToElement();
    // Left out when empty, so that reading the file back keeps the field's own default.
    if (!renderSystem.empty()) renderer->SetAttribute("renderSystem", renderSystem.utf8_string());
    renderer->SetAttribute("framesPerSecond", framesPerSecond);
    TiXmlElement* view = root->LinkEndChild(new TiXmlElement("sceneView"))->ToElement();
    view->SetAttribute("windowWidth", sceneViewWindowWidth);
    view->SetAttribute("windowHeight", sceneViewWindowHeight);
    view->SetAttribute("cameraMoveSpeed", FormatFloat(cameraMoveSpeed));
    view->SetAttribute("cameraNear", FormatFloat(cameraNear));
    view->SetAttribute("cameraFar", FormatFloat(cameraFar));
    root->LinkEndChild(new TiXmlElement("materialView"))->ToElement()->SetAttribute("autoShow",
                                                                                   BoolText(materialViewAutoShow));
    return SaveXmlFile(document, path.utf8_string());
}

}  // namespace Quorvel
