#include "MaxSdk/HostSceneFile.h"

#include <tinyxml.h>

#include <cstdio>
#include <locale>
#include <map>
#include <sstream>
#include <vector>

#include "MaxSdk/HostRecorder.h"
#include "MaxSdk/Max.h"
#include "MaxSdk/ParamBlockStore.h"

namespace MaxSdk {

namespace {

// Element and attribute names, shared by the reader and the writer.
namespace Names {
const char* const Root = "hostScene";
const char* const Units = "units";
const char* const Time = "time";
const char* const Summary = "summary";
const char* const Environment = "environment";
const char* const Node = "node";
const char* const Transform = "transform";
const char* const PositionKey = "positionKey";
const char* const RotationKey = "rotationKey";
const char* const Object = "object";
const char* const Vertex = "vertex";
const char* const Face = "face";
}  // namespace Names

// The object kinds of the file.
const char* const KindMesh = "mesh";
const char* const KindBox = "box";
const char* const KindSphere = "sphere";
const char* const KindCylinder = "cylinder";
const char* const KindCapsule = "capsule";
const char* const KindStored = "stored";
const char* const KindPlugin = "plugin";

std::string Format(const std::vector<double>& numbers) {
    std::string text;
    char buffer[32];
    for (double n : numbers) {
        std::snprintf(buffer, sizeof buffer, "%.9g", n);
        if (!text.empty()) text += ' ';
        text += buffer;
    }
    return text;
}

std::string Text(const Point3& p) { return Format({p.x, p.y, p.z}); }
std::string Text(const Quat& q) { return Format({q.x, q.y, q.z, q.w}); }

// A read failure: carries the line it happened on.
struct ReadError {
    int line;
    std::string message;
};

std::vector<double> Numbers(const TiXmlElement& element, const char* attribute, std::size_t count) {
    const char* text = element.Attribute(attribute);
    if (!text) throw ReadError{element.Row(), std::string("<") + element.Value() + "> lacks \"" + attribute + "\""};
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    std::vector<double> numbers;
    double n;
    while (numbers.size() <= count && in >> n) numbers.push_back(n);
    if (numbers.size() != count || !(in >> std::ws).eof())
        throw ReadError{element.Row(), std::string("\"") + attribute + "\" of <" + element.Value() + "> needs " +
                                           std::to_string(count) + " numbers"};
    return numbers;
}

double Number(const TiXmlElement& element, const char* attribute, double fallback) {
    return element.Attribute(attribute) ? Numbers(element, attribute, 1)[0] : fallback;
}

Point3 PointOf(const TiXmlElement& element, const char* attribute) {
    std::vector<double> n = Numbers(element, attribute, 3);
    return Point3(n[0], n[1], n[2]);
}

Quat QuatOf(const TiXmlElement& element, const char* attribute) {
    std::vector<double> n = Numbers(element, attribute, 4);
    return Quat(float(n[0]), float(n[1]), float(n[2]), float(n[3]));
}

bool Flag(const TiXmlElement& element, const char* attribute, bool fallback) {
    const char* text = element.Attribute(attribute);
    if (!text) return fallback;
    std::string value = text;
    if (value == "true") return true;
    if (value == "false") return false;
    throw ReadError{element.Row(), std::string("\"") + attribute + "\" must be true or false"};
}

// Class ids as two hexadecimal words, exact for every 32-bit part.
std::string ClassText(const Class_ID& id) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "0x%08X 0x%08X", unsigned(id.PartA()), unsigned(id.PartB()));
    return buffer;
}

Class_ID ClassOf(const TiXmlElement& element) {
    const char* text = element.Attribute("class");
    unsigned a = 0, b = 0;
    char rest = 0;
    if (!text || std::sscanf(text, "%x %x %c", &a, &b, &rest) != 2)
        throw ReadError{element.Row(), std::string("\"class\" of <") + element.Value() + "> needs two hexadecimal words"};
    return Class_ID(a, b);
}

// Node numbers of one file, both ways.
class NodeNumbers : public ReferenceIds {
public:
    int IdOf(ReferenceTarget* target) override {
        if (!target) return 0;
        auto found = ids_.find(target);
        if (found != ids_.end()) return found->second;
        int id = static_cast<int>(ids_.size()) + 1;
        ids_[target] = id;
        targets_[id] = target;
        return id;
    }
    ReferenceTarget* TargetOf(int id) override {
        auto found = targets_.find(id);
        return found == targets_.end() ? nullptr : found->second;
    }
    void Add(int id, ReferenceTarget* target) {
        targets_[id] = target;
        ids_[target] = id;
    }

private:
    std::map<ReferenceTarget*, int> ids_;
    std::map<int, ReferenceTarget*> targets_;
};

// ---- writing ----

void WriteTransform(TiXmlElement& parent, INode* node) {
    auto* prs = dynamic_cast<PRSControl*>(node->GetTMController());
    if (!prs) return;
    TiXmlElement transform(Names::Transform);
    Interval valid = FOREVER;
    if (auto* position = dynamic_cast<PositionKeyControl*>(prs->GetPositionController())) {
        transform.SetAttribute("position", Text(position->Evaluate(0, valid)));
        for (const auto& key : position->Keys()) {
            TiXmlElement k(Names::PositionKey);
            k.SetAttribute("time", key.time);
            k.SetAttribute("value", Text(key.value));
            transform.InsertEndChild(k);
        }
    }
    if (auto* rotation = dynamic_cast<RotationKeyControl*>(prs->GetRotationController())) {
        transform.SetAttribute("rotation", Text(rotation->Evaluate(0, valid)));
        for (const auto& key : rotation->Keys()) {
            TiXmlElement k(Names::RotationKey);
            k.SetAttribute("time", key.time);
            k.SetAttribute("value", Text(key.value));
            transform.InsertEndChild(k);
        }
    }
    if (auto* scale = dynamic_cast<ScaleKeyControl*>(prs->GetScaleController()))
        transform.SetAttribute("scale", Text(scale->Evaluate(0, valid).s));
    transform.SetAttribute("class", ClassText(prs->ClassID()));
    parent.InsertEndChild(transform);
}

void WriteObject(TiXmlElement& parent, Object* object, NodeNumbers& numbers) {
    if (!object) return;
    TiXmlElement element(Names::Object);
    Class_ID id = object->ClassID();
    element.SetAttribute("class", ClassText(id));
    element.SetAttribute("superClass", int(object->SuperClassID()));
    Interval valid = FOREVER;
    IParamBlock* primitive = object->GetParamBlock();
    auto primitiveNumbers = [&](int count) {
        std::vector<double> values;
        for (int i = 0; i < count; ++i) {
            float v = 0;
            primitive->GetValue(i, 0, v, valid);
            values.push_back(v);
        }
        return Format(values);
    };
    if (auto* tri = dynamic_cast<TriObject*>(object)) {
        element.SetAttribute("kind", KindMesh);
        for (const Point3& v : tri->mesh.verts) {
            TiXmlElement vertex(Names::Vertex);
            vertex.SetAttribute("p", Text(v));
            element.InsertEndChild(vertex);
        }
        for (const Face& f : tri->mesh.faces) {
            TiXmlElement face(Names::Face);
            face.SetAttribute("v", std::to_string(f.v[0]) + ' ' + std::to_string(f.v[1]) + ' ' + std::to_string(f.v[2]));
            face.SetAttribute("smoothing", std::to_string(f.smGroup));
            face.SetAttribute("material", f.getMatID());
            element.InsertEndChild(face);
        }
    } else if (primitive && id == boxObjectClassID) {
        element.SetAttribute("kind", KindBox);
        element.SetAttribute("params", primitiveNumbers(3));
    } else if (primitive && id == sphereObjectClassID) {
        element.SetAttribute("kind", KindSphere);
        element.SetAttribute("params", primitiveNumbers(2));
    } else if (primitive && (id == cylinderObjectClassID || id == capsuleObjectClassID)) {
        element.SetAttribute("kind", id == capsuleObjectClassID ? KindCapsule : KindCylinder);
        element.SetAttribute("params", primitiveNumbers(3));
    } else if (GetClassDirectory().FindClass(object->SuperClassID(), id)) {
        element.SetAttribute("kind", KindPlugin);
        for (int i = 0; i < object->NumParamBlocks(); ++i)
            if (IParamBlock2* block = object->GetParamBlock(i)) SaveParamBlock(*block, element, numbers);
    } else {
        element.SetAttribute("kind", KindStored);
    }
    parent.InsertEndChild(element);
}

void WriteNode(TiXmlElement& parent, INode* node, NodeNumbers& numbers) {
    TiXmlElement element(Names::Node);
    element.SetAttribute("id", numbers.IdOf(node));
    element.SetAttribute("name", node->GetName());
    element.SetAttribute("hidden", node->IsHidden() ? "true" : "false");
    element.SetAttribute("castShadows", node->CastShadows() ? "true" : "false");
    element.SetAttribute("receiveShadows", node->RcvShadows() ? "true" : "false");
    element.SetAttribute("wireColor", std::to_string(node->GetWireColor()));
    WriteTransform(element, node);
    WriteObject(element, node->GetObjectRef(), numbers);
    for (int i = 0; i < node->NumberOfChildren(); ++i) WriteNode(element, node->GetChildNode(i), numbers);
    parent.InsertEndChild(element);
}

// ---- reading ----

struct PendingBlocks {
    Object* object;
    const TiXmlElement* element;
};

Object* ReadObject(const TiXmlElement& element, std::vector<PendingBlocks>& pending) {
    std::string kind = element.Attribute("kind") ? element.Attribute("kind") : "";
    if (kind == KindMesh) {
        TriObject* tri = CreateNewTriObject();
        try {
            for (const TiXmlElement* v = element.FirstChildElement(Names::Vertex); v; v = v->NextSiblingElement(Names::Vertex))
                tri->mesh.verts.push_back(PointOf(*v, "p"));
            for (const TiXmlElement* f = element.FirstChildElement(Names::Face); f; f = f->NextSiblingElement(Names::Face)) {
                std::vector<double> corners = Numbers(*f, "v", 3);
                Face face;
                for (int c = 0; c < 3; ++c) {
                    if (corners[c] < 0 || corners[c] >= tri->mesh.getNumVerts() || corners[c] != double(int(corners[c])))
                        throw ReadError{f->Row(), std::string("a face names vertex ") + f->Attribute("v") +
                                                      " beyond the mesh's " + std::to_string(tri->mesh.getNumVerts())};
                    face.v[c] = DWORD(corners[c]);
                }
                face.setSmGroup(DWORD(Number(*f, "smoothing", 0)));
                face.setMatID(WORD(Number(*f, "material", 0)));
                tri->mesh.faces.push_back(face);
            }
        } catch (...) {
            tri->DeleteThis();
            throw;
        }
        return tri;
    }
    if (kind == KindBox) {
        std::vector<double> p = Numbers(element, "params", 3);
        return new BoxObject(float(p[0]), float(p[1]), float(p[2]));
    }
    if (kind == KindSphere) {
        std::vector<double> p = Numbers(element, "params", 2);
        return new SphereObject(float(p[0]), int(p[1]));
    }
    if (kind == KindCylinder || kind == KindCapsule) {
        std::vector<double> p = Numbers(element, "params", 3);
        return new CylinderObject(float(p[0]), float(p[1]), int(p[2]), kind == KindCapsule);
    }
    SClass_ID superClass = SClass_ID(Number(element, "superClass", 0));
    if (kind == KindPlugin) {
        auto* object = static_cast<Object*>(GetClassDirectory().CreateInstance(superClass, ClassOf(element), TRUE));
        if (!object) throw ReadError{element.Row(), "no loaded plug-in offers the object's class"};
        pending.push_back({object, &element});
        return object;
    }
    if (kind == KindStored) return new StandInObject(ClassOf(element), superClass);
    throw ReadError{element.Row(), "unknown object kind \"" + kind + "\""};
}

void ReadTransform(const TiXmlElement& element, INode* node) {
    Class_ID classId = element.Attribute("class") ? ClassOf(element) : prsControlClassID;
    PRSControl* prs = classId == bipedBodyControlClassID || classId == bipedSlaveControlClassID
                          ? new BipedControl(classId == bipedBodyControlClassID)
                          : new PRSControl(classId);
    node->SetTMController(prs);
    if (element.Attribute("position")) {
        Point3 p = PointOf(element, "position");
        prs->GetPositionController()->SetValue(0, &p);
    }
    if (element.Attribute("rotation")) {
        Quat q = QuatOf(element, "rotation");
        prs->GetRotationController()->SetValue(0, &q);
    }
    if (element.Attribute("scale")) {
        ScaleValue s(PointOf(element, "scale"));
        prs->GetScaleController()->SetValue(0, &s);
    }
    auto* position = static_cast<PositionKeyControl*>(prs->GetPositionController());
    for (const TiXmlElement* k = element.FirstChildElement(Names::PositionKey); k; k = k->NextSiblingElement(Names::PositionKey))
        position->AddKey(TimeValue(Numbers(*k, "time", 1)[0]), PointOf(*k, "value"));
    auto* rotation = static_cast<RotationKeyControl*>(prs->GetRotationController());
    for (const TiXmlElement* k = element.FirstChildElement(Names::RotationKey); k; k = k->NextSiblingElement(Names::RotationKey))
        rotation->AddKey(TimeValue(Numbers(*k, "time", 1)[0]), QuatOf(*k, "value"));
}

void ReadNode(const TiXmlElement& element, INode* parent, NodeNumbers& numbers, std::vector<PendingBlocks>& pending) {
    const char* name = element.Attribute("name");
    if (!name) throw ReadError{element.Row(), "a node without a name"};
    INode* node = new INode(name);
    parent->AttachChild(node, FALSE);
    int id = int(Number(element, "id", 0));
    if (id > 0) numbers.Add(id, node);
    node->Hide(Flag(element, "hidden", false));
    node->SetCastShadows(Flag(element, "castShadows", true));
    node->SetRcvShadows(Flag(element, "receiveShadows", true));
    node->SetWireColor(COLORREF(Number(element, "wireColor", 0x808080)));
    if (const TiXmlElement* transform = element.FirstChildElement(Names::Transform)) ReadTransform(*transform, node);
    if (const TiXmlElement* object = element.FirstChildElement(Names::Object)) node->SetObjectRef(ReadObject(*object, pending));
    for (const TiXmlElement* child = element.FirstChildElement(Names::Node); child; child = child->NextSiblingElement(Names::Node))
        ReadNode(*child, node, numbers, pending);
}

void ReadNodes(const TiXmlElement& root);

void ReadScene(const TiXmlElement& root) {
    Interface* host = GetCOREInterface();
    if (const TiXmlElement* units = root.FirstChildElement(Names::Units)) {
        host->SetSystemUnit(int(Number(*units, "systemType", UNITS_INCHES)), Number(*units, "systemSize", 1.0));
        DispInfo display;
        display.dispType = int(Number(*units, "display", UNITDISP_GENERIC));
        display.metricDisp = int(Number(*units, "metric", 2));
        display.usDisp = int(Number(*units, "us", 0));
        display.usFrac = int(Number(*units, "fraction", 3));
        display.customName = units->Attribute("customName") ? units->Attribute("customName") : "";
        display.customValue = float(Number(*units, "customValue", 1.0));
        display.customUnit = int(Number(*units, "customUnit", UNITS_INCHES));
        host->SetUnitDisplayInfo(display);
    }
    if (const TiXmlElement* time = root.FirstChildElement(Names::Time)) {
        host->SetTime(TimeValue(Number(*time, "current", 0)));
        host->SetAnimRange(Interval(TimeValue(Number(*time, "start", 0)), TimeValue(Number(*time, "end", 16000))));
    }
    if (const TiXmlElement* summary = root.FirstChildElement(Names::Summary))
        if (const char* author = summary->Attribute("author")) host->SetSummaryText(PIDSI_AUTHOR, author);
    if (const TiXmlElement* environment = root.FirstChildElement(Names::Environment)) {
        if (environment->Attribute("background")) host->SetBackGround(0, PointOf(*environment, "background"));
        if (environment->Attribute("ambient")) host->SetAmbient(0, PointOf(*environment, "ambient"));
    }
    ReadNodes(root);
}

void ReadNodes(const TiXmlElement& root) {
    NodeNumbers numbers;
    std::vector<PendingBlocks> pending;
    for (const TiXmlElement* node = root.FirstChildElement(Names::Node); node; node = node->NextSiblingElement(Names::Node))
        ReadNode(*node, GetCOREInterface()->GetRootNode(), numbers, pending);
    // Blocks may refer to nodes anywhere in the file, so they are read once every node exists.
    for (const PendingBlocks& entry : pending) {
        for (const TiXmlElement* saved = entry.element->FirstChildElement("paramBlock"); saved;
             saved = saved->NextSiblingElement("paramBlock")) {
            IParamBlock2* block = entry.object->GetParamBlockByID(short(Number(*saved, "id", 0)));
            std::string error;
            if (block && !LoadParamBlock(*block, *saved, numbers, error)) throw ReadError{saved->Row(), error};
        }
    }
}

// Parses the file and runs the reader on its root; false with the file and line of the fault.
template <class Reader>
bool ReadFile(const std::string& path, std::string& error, Reader read) {
    TiXmlDocument document;
    if (!document.LoadFile(path.c_str())) {
        error = path + ":" + std::to_string(document.ErrorRow()) + ": " + document.ErrorDesc();
        return false;
    }
    if (!document.RootElement() || std::string(document.RootElement()->Value()) != Names::Root) {
        error = path + ": not a host scene file (no <" + Names::Root + "> root)";
        return false;
    }
    try {
        read(*document.RootElement());
        return true;
    } catch (const ReadError& fault) {
        error = path + ":" + std::to_string(fault.line) + ": " + fault.message;
        return false;
    }
}

void AnnounceAdded(INode* node) {
    BroadcastNotification(NOTIFY_SCENE_ADDED_NODE, node);
    for (int i = 0; i < node->NumberOfChildren(); ++i) AnnounceAdded(node->GetChildNode(i));
}

}  // namespace

bool OpenScene(const std::string& path, std::string& error) {
    BroadcastNotification(NOTIFY_FILE_PRE_OPEN);
    Interface* host = GetCOREInterface();
    host->ClearScene();
    bool ok = ReadFile(path, error, ReadScene);
    if (!ok) host->ClearScene();
    BroadcastNotification(NOTIFY_FILE_POST_OPEN);
    return ok;
}

bool MergeScene(const std::string& path, std::string& error) {
    BroadcastNotification(NOTIFY_FILE_PRE_MERGE);
    INode* root = GetCOREInterface()->GetRootNode();
    int before = root->NumberOfChildren();
    bool ok = ReadFile(path, error, ReadNodes);
    if (ok) {
        for (int i = before; i < root->NumberOfChildren(); ++i) AnnounceAdded(root->GetChildNode(i));
    } else {
        // A failed merge leaves the scene as it was.
        while (root->NumberOfChildren() > before) {
            INode* added = root->GetChildNode(root->NumberOfChildren() - 1);
            root->RemoveChild(added);
            added->DeleteMe();
        }
    }
    BroadcastNotification(NOTIFY_FILE_POST_MERGE);
    return ok;
}

bool SaveScene(const std::string& path, std::string& error) {
    BroadcastNotification(NOTIFY_FILE_PRE_SAVE);
    Interface* host = GetCOREInterface();
    TiXmlDocument document;
    document.InsertEndChild(TiXmlDeclaration("1.0", "UTF-8", ""));
    TiXmlElement root(Names::Root);
    root.SetAttribute("version", 1);
    DispInfo display;
    host->GetUnitDisplayInfo(&display);
    int systemType = 0;
    float systemSize = 1.0f;
    host->GetSystemUnitInfo(&systemType, &systemSize);
    TiXmlElement units(Names::Units);
    units.SetAttribute("systemType", systemType);
    units.SetAttribute("systemSize", Format({systemSize}));
    units.SetAttribute("display", display.dispType);
    units.SetAttribute("metric", display.metricDisp);
    units.SetAttribute("us", display.usDisp);
    units.SetAttribute("fraction", display.usFrac);
    units.SetAttribute("customName", display.customName ? display.customName : "");
    units.SetAttribute("customValue", Format({display.customValue}));
    units.SetAttribute("customUnit", display.customUnit);
    root.InsertEndChild(units);
    TiXmlElement time(Names::Time);
    time.SetAttribute("current", host->GetTime());
    time.SetAttribute("start", host->GetAnimRange().Start());
    time.SetAttribute("end", host->GetAnimRange().End());
    root.InsertEndChild(time);
    PROPSPEC author;
    author.propid = PIDSI_AUTHOR;
    int index = host->FindProperty(PROPSET_SUMMARYINFO, &author);
    if (const PROPVARIANT* value = host->GetPropertyVariant(PROPSET_SUMMARYINFO, index)) {
        TiXmlElement summary(Names::Summary);
        summary.SetAttribute("author", value->pszVal ? value->pszVal : "");
        root.InsertEndChild(summary);
    }
    Interval valid = FOREVER;
    TiXmlElement environment(Names::Environment);
    environment.SetAttribute("background", Text(host->GetBackGround(0, valid)));
    environment.SetAttribute("ambient", Text(host->GetAmbient(0, valid)));
    root.InsertEndChild(environment);
    NodeNumbers numbers;
    INode* sceneRoot = host->GetRootNode();
    for (int i = 0; i < sceneRoot->NumberOfChildren(); ++i) WriteNode(root, sceneRoot->GetChildNode(i), numbers);
    document.InsertEndChild(root);
    std::string temporary = path + ".saving";
    bool ok = document.SaveFile(temporary.c_str()) && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        std::remove(temporary.c_str());
        error = path + ": cannot be written";
    }
    BroadcastNotification(NOTIFY_FILE_POST_SAVE);
    return ok;
}

}  // namespace MaxSdk
