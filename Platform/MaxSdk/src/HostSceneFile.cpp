/*
 * Opens, merges and saves the host's scene as one XML file. Saving builds the tree in memory with
 * WriteScene and writes to disk only if that succeeded. Opening and merging pass a reader to
 * ReadFile, which parses the document and turns a thrown FileFault into an error text; both use
 * ReadNodes, and only opening also reads units, time, author, environment, folders and selection.
 * Objects refer to each other by number, so layers and materials are read before the nodes that
 * name them. After a fault, opening leaves a cleared scene and merging takes its nodes out again.
 */
#include "MaxSdk/HostSceneFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <iterator>

#include "Files/XmlFile.h"
#include "HostSceneFormat.h"
#include "MaxSdk/HostDirectories.h"
#include "MaxSdk/HostProgress.h"
#include "MaxSdk/HostRecorder.h"

namespace MaxSdk {

namespace {

using namespace SceneFile;

// ---- writing ----

void CollectLayers(INode* node, std::vector<ILayer*>& layers) {
    ILayer* layer = node->GetLayer();
    // Keeps each layer once, in the order the tree walk first meets it. Only layers that some node
    // is on are found, so an empty layer is not written.
    if (layer && std::find(layers.begin(), layers.end(), layer) == layers.end()) layers.push_back(layer);
    for (int i = 0; i < node->NumberOfChildren(); ++i) CollectLayers(node->GetChildNode(i), layers);
}

void WriteNode(TiXmlElement& parent, INode* node, TargetNumbers& numbers) {
    // InsertEndChild stores a copy and returns it, so the attributes must be set on the returned
    // element. Its address is handed to numbers and stays good while the parent lives, whatever is
    // inserted after it.
    TiXmlElement& element = *parent.InsertEndChild(TiXmlElement(Names::Node))->ToElement();
    numbers.Written(node, &element);
    element.SetAttribute("id", numbers.IdOf(node));
    element.SetAttribute("name", node->GetName());
    element.SetAttribute("hidden", FlagText(node->IsHidden()));
    element.SetAttribute("frozen", FlagText(node->IsFrozen()));
    element.SetAttribute("castShadows", FlagText(node->CastShadows()));
    element.SetAttribute("receiveShadows", FlagText(node->RcvShadows()));
    element.SetAttribute("wireColor", std::to_string(node->GetWireColor()));
    // The three references are left out when null, and ReadNode takes a missing attribute as none.
    if (node->GetLayer()) element.SetAttribute("layer", numbers.IdOf(node->GetLayer()));
    if (node->GetMtl()) element.SetAttribute("material", numbers.IdOf(node->GetMtl()));
    if (node->GetTarget()) element.SetAttribute("target", numbers.IdOf(node->GetTarget()));
    element.SetAttribute("offsetPosition", Text(node->GetObjOffsetPos()));
    element.SetAttribute("offsetRotation", Text(node->GetObjOffsetRot()));
    element.SetAttribute("offsetScale", Text(node->GetObjOffsetScale().s));
    WriteTransform(element, node, numbers);
    WriteObject(element, node->GetObjectRef(), numbers);
    WriteNoteTracks(element, *node);
    // The nesting of the elements is the node hierarchy: no parent id is written, and ReadNode
    // attaches each child to the node whose element encloses it.
    for (int i = 0; i < node->NumberOfChildren(); ++i) WriteNode(element, node->GetChildNode(i), numbers);
}

void WriteUnits(TiXmlElement& root, Interface& host) {
    DispInfo display;
    host.GetUnitDisplayInfo(&display);
    int systemType = 0;
    float systemSize = 1.0f;
    host.GetSystemUnitInfo(&systemType, &systemSize);
    TiXmlElement units(Names::Units);
    units.SetAttribute("systemType", systemType);
    units.SetAttribute("systemSize", Format({systemSize}));
    units.SetAttribute("display", display.dispType);
    units.SetAttribute("metric", display.metricDisp);
    units.SetAttribute("us", display.usDisp);
    units.SetAttribute("fraction", display.usFrac);
    // A null name is written as an empty one, since the attribute needs a string.
    units.SetAttribute("customName", display.customName ? display.customName : "");
    units.SetAttribute("customValue", Format({display.customValue}));
    units.SetAttribute("customUnit", display.customUnit);
    root.InsertEndChild(units);
}

void WriteEnvironment(TiXmlElement& root, Interface& host) {
    Interval valid = FOREVER;
    TiXmlElement environment(Names::Environment);
    environment.SetAttribute("background", Text(host.GetBackGround(0, valid)));
    environment.SetAttribute("ambient", Text(host.GetAmbient(0, valid)));
    for (int i = 0; i < host.NumAtmospheric(); ++i) {
        auto* fog = dynamic_cast<StdFog*>(host.GetAtmospheric(i));
        // An effect other than fog stops the whole save instead of being dropped unnoticed.
        // FailToKeep must not return, as fog is dereferenced next.
        if (!fog) FailToKeep("an atmospheric effect", host.GetAtmospheric(i)->ClassID());
        TiXmlElement element(Names::Fog);
        element.SetAttribute("type", fog->GetType());
        element.SetAttribute("active", FlagText(fog->Active(0) != FALSE));
        element.SetAttribute("near", Format({fog->GetNear(0)}));
        element.SetAttribute("far", Format({fog->GetFar(0)}));
        element.SetAttribute("color", Text(fog->GetColor(0)));
        environment.InsertEndChild(element);
    }
    root.InsertEndChild(environment);
}

// The host folders that belong to a scene rather than to the host's installation: the project folder.
const int kSceneFolders[] = {APP_PROJECT_FOLDER_DIR};

void WriteFolders(TiXmlElement& root) {
    for (int id : kSceneFolders) {
        std::string path = GetHostDirectory(id);
        // A folder that was never set is left out, so opening the file keeps the one the host has.
        if (path.empty()) continue;
        TiXmlElement folder(Names::Folder);
        folder.SetAttribute("id", id);
        folder.SetAttribute("path", path);
        root.InsertEndChild(folder);
    }
}

// A folder that no longer exists leaves the host's folder as it was, as opening a scene moved from
// another machine must still work.
void ReadFolders(const TiXmlElement& root) {
    ForEachChild(root, Names::Folder, [&](const TiXmlElement& folder) {
        int id = WholeNumber(folder, "id", -1, INT32_MIN, INT32_MAX);
        // SetHostDirectory takes any id, so this check is what keeps a scene file from changing
        // the host's other folders.
        if (std::find(std::begin(kSceneFolders), std::end(kSceneFolders), id) == std::end(kSceneFolders))
            Fail(folder, "folder " + std::to_string(id) + " is none the host scene file keeps");
        std::string path = TextOf(folder, "path");
        struct stat status;
        // A plain file at that path counts as missing too.
        if (stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) SetHostDirectory(id, path);
    });
}

void WriteScene(TiXmlElement& root, Interface& host, const std::string& folder) {
    root.SetAttribute("version", 1);
    WriteUnits(root, host);
    TiXmlElement time(Names::Time);
    time.SetAttribute("current", host.GetTime());
    time.SetAttribute("start", host.GetAnimRange().Start());
    time.SetAttribute("end", host.GetAnimRange().End());
    time.SetAttribute("frameRate", GetFrameRate());
    root.InsertEndChild(time);
    PROPSPEC author;
    author.propid = PIDSI_AUTHOR;
    int index = host.FindProperty(PROPSET_SUMMARYINFO, &author);
    // A null result leaves the summary element out, and ReadScene then sets no author.
    if (const PROPVARIANT* value = host.GetPropertyVariant(PROPSET_SUMMARYINFO, index)) {
        TiXmlElement summary(Names::Summary);
        summary.SetAttribute("author", value->pszVal ? value->pszVal : "");
        root.InsertEndChild(summary);
    }
    WriteEnvironment(root, host);
    WriteFolders(root);
    TargetNumbers numbers;
    // The folder of the scene file itself, as ReadFile gives it to its context; empty for a bare
    // file name.
    numbers.folder = folder;
    INode* sceneRoot = host.GetRootNode();
    std::vector<ILayer*> layers;
    CollectLayers(sceneRoot, layers);
    for (ILayer* layer : layers) {
        TiXmlElement* element = root.InsertEndChild(TiXmlElement(Names::Layer))->ToElement();
        numbers.Written(layer, element);
        element->SetAttribute("id", numbers.IdOf(layer));
        element->SetAttribute("name", layer->GetName().data());
        element->SetAttribute("hidden", FlagText(layer->IsHidden()));
    }
    WriteMaterials(root, sceneRoot, numbers);
    // The root node is not written. Its children become elements directly under the file's root,
    // and ReadNodes attaches them to the root the host already has.
    for (int i = 0; i < sceneRoot->NumberOfChildren(); ++i) WriteNode(root, sceneRoot->GetChildNode(i), numbers);
    if (host.GetSelNodeCount() > 0) {
        // The selection in its order, which selection exports keep.
        std::vector<double> selected;
        for (int i = 0; i < host.GetSelNodeCount(); ++i) selected.push_back(numbers.IdOf(host.GetSelNode(i)));
        TiXmlElement selection(Names::Selection);
        selection.SetAttribute("nodes", Format(selected));
        root.InsertEndChild(selection);
    }
    WriteHeldTargets(root, numbers);
    // Has to run while root is still the tree built here: SaveScene then inserts a copy of it into
    // the document, and the elements noted through Written belong to this tree, not to the copy.
    numbers.NameWrittenElements();
}

// ---- reading ----

void ReadNode(const TiXmlElement& element, INode* parent, ReadContext& context) {
    const char* name = element.Attribute("name");
    // The name is the one attribute a node must have; the others fall back to a default or are
    // skipped.
    if (!name) Fail(element, "a node without a name");
    auto* node = new INode(name);
    // Attached before the rest is read, so that a fault further down leaves the node in the tree,
    // where the clean-up in OpenScene or MergeScene finds it.
    parent->AttachChild(node, FALSE);
    // The id is optional, but without one no target, look-at or selection in the file can name
    // this node.
    if (element.Attribute("id")) context.NumberTarget(element, node, "a node whose id another target of the file has");
    node->Hide(Flag(element, "hidden", false));
    node->Freeze(Flag(element, "frozen", false));
    node->SetCastShadows(Flag(element, "castShadows", true));
    node->SetRcvShadows(Flag(element, "receiveShadows", true));
    // Mid grey when missing; the upper limit is the 24 colour bits of a COLORREF.
    node->SetWireColor(COLORREF(WholeNumber(element, "wireColor", 0x808080, 0, 0xFFFFFF)));
    // Looked up at once, not through a link, which works because ReadNodes reads layers and
    // materials before any node.
    if (ILayer* layer = context.Find<ILayer>(element, "layer")) node->SetLayer(layer);
    // Set as a reference, not through SetMtl: opening a file assigns no material.
    if (Mtl* material = context.Find<Mtl>(element, "material")) node->ReplaceReference(NODE_MTL_REF, material);
    // The target may be a node further on, so it is looked up once all are read. The element is
    // captured by reference and lives in the document until ReadFile is done.
    if (element.Attribute("target"))
        context.Link([&element, node, &context]() { node->SetTargetNode(context.Find<INode>(element, "target")); });
    if (element.Attribute("offsetPosition")) node->SetObjOffsetPos(PointOf(element, "offsetPosition"));
    if (element.Attribute("offsetRotation")) node->SetObjOffsetRot(QuatOf(element, "offsetRotation"));
    if (element.Attribute("offsetScale")) node->SetObjOffsetScale(ScaleValue(PointOf(element, "offsetScale")));
    if (const TiXmlElement* transform = element.FirstChildElement(Names::Transform)) ReadTransform(*transform, node, context);
    if (const TiXmlElement* object = element.FirstChildElement(Names::Object)) node->SetObjectRef(ReadObject(*object, context));
    ReadNoteTracks(element, *node);
    // Recursion comes last, so a parent is complete, apart from its links, before its children are
    // read.
    ForEachChild(element, Names::Node, [&](const TiXmlElement& child) { ReadNode(child, node, context); });
}

// Layers, materials and the node tree: what a merge brings in as well.
void ReadNodes(const TiXmlElement& root, ReadContext& context) {
    ForEachChild(root, Names::Layer, [&](const TiXmlElement& element) {
        ILayer* layer = context.held.Hold(new ILayer(TextOf(element, "name", "0").c_str()));
        layer->Hide(Flag(element, "hidden", false));
        // Every layer has to have an id here, unlike a node, whose id may be missing.
        context.NumberTarget(element, layer, "a layer without an id of its own");
    });
    ReadMaterials(root, context);
    ReadHeldTargets(root, context);
    ForEachChild(root, Names::Node, [&](const TiXmlElement& node) { ReadNode(node, GetCOREInterface()->GetRootNode(), context); });
    // All nodes are numbered by now, so node targets and look-at targets can be found wherever
    // they stand in the file. Nothing may use those links before this call.
    context.ResolveLinks();
}

void ReadEnvironment(const TiXmlElement& environment, Interface& host) {
    // A missing attribute leaves the host's colour as it is.
    if (environment.Attribute("background")) host.SetBackGround(0, PointOf(environment, "background"));
    if (environment.Attribute("ambient")) host.SetAmbient(0, PointOf(environment, "ambient"));
    ForEachChild(environment, Names::Fog, [&](const TiXmlElement& element) {
        // Owned here until the host takes it, so a bad attribute that throws below does not leak
        // the fog.
        auto fog = std::make_unique<StdFog>();
        fog->SetType(WholeNumber(element, "type", 0, 0, 1));
        fog->SetActive(Flag(element, "active", true));
        fog->SetNear(float(Number(element, "near", 0.0)));
        fog->SetFar(float(Number(element, "far", 1.0)));
        if (element.Attribute("color")) fog->SetColor(Color(PointOf(element, "color")), 0);
        host.AddAtmosphere(fog.release());
    });
}

void ReadScene(const TiXmlElement& root, ReadContext& context) {
    Interface* host = GetCOREInterface();
    // Each section is optional: without it, the host keeps the values it had after the scene was
    // cleared.
    if (const TiXmlElement* units = root.FirstChildElement(Names::Units)) {
        host->SetSystemUnit(WholeNumber(*units, "systemType", UNITS_INCHES, UNITS_INCHES, UNITS_KILOMETERS),
                            Number(*units, "systemSize", 1.0));
        DispInfo display;
        display.dispType = WholeNumber(*units, "display", UNITDISP_GENERIC, UNITDISP_GENERIC, UNITDISP_CUSTOM);
        display.metricDisp = WholeNumber(*units, "metric", 2, 0, 3);
        display.usDisp = WholeNumber(*units, "us", 0, 0, 5);
        display.usFrac = WholeNumber(*units, "fraction", 3, 1, 8);
        display.customName = units->Attribute("customName") ? units->Attribute("customName") : "";
        display.customValue = float(Number(*units, "customValue", 1.0));
        display.customUnit = WholeNumber(*units, "customUnit", UNITS_INCHES, UNITS_INCHES, UNITS_KILOMETERS);
        host->SetUnitDisplayInfo(display);
    }
    if (const TiXmlElement* time = root.FirstChildElement(Names::Time)) {
        int rate = WholeNumber(*time, "frameRate", 30, 1, TIME_TICKSPERSEC);
        // A frame must last a whole number of ticks: 30 frames a second gives 160 ticks each,
        // while 7 leaves a remainder of 5 and is refused. The lower limit of 1 above also keeps
        // this from dividing by zero.
        if (TIME_TICKSPERSEC % rate != 0) Fail(*time, "a frame rate that does not divide 4800 ticks a second");
        SetFrameRate(rate);
        host->SetTime(WholeNumber(*time, "current", 0, INT32_MIN, INT32_MAX));
        // The default end of 16000 ticks is frame 100 at 30 frames a second.
        host->SetAnimRange(Interval(WholeNumber(*time, "start", 0, INT32_MIN, INT32_MAX),
                                    WholeNumber(*time, "end", 16000, INT32_MIN, INT32_MAX)));
    }
    if (const TiXmlElement* summary = root.FirstChildElement(Names::Summary))
        if (const char* author = summary->Attribute("author")) host->SetSummaryText(PIDSI_AUTHOR, author);
    if (const TiXmlElement* environment = root.FirstChildElement(Names::Environment)) ReadEnvironment(*environment, *host);
    ReadFolders(root);
    ReadNodes(root, context);
    // Comes after ReadNodes, as the numbers lead to nodes only once those are read.
    if (const TiXmlElement* selection = root.FirstChildElement(Names::Selection)) {
        std::vector<INode*> nodes;
        for (double id : NumberList(*selection, "nodes", 1)) {
            RequireWhole(*selection, "a selected node", id, 1, 0x7FFFFFFF);
            auto* node = dynamic_cast<INode*>(context.numbers.TargetOf(int(id)));
            if (!node) Fail(*selection, "selected node " + Format({id}) + " is no node of the file");
            nodes.push_back(node);
        }
        // Selects only after every number has been checked, so a bad one fails before anything is
        // selected. The 0 keeps the nodes selected so far; clearing on each call would leave just
        // the last one.
        for (INode* node : nodes) host->SelectNode(node, 0);
    }
}

// A merge brings nodes, never the selection.
void MergeNodes(const TiXmlElement& root, ReadContext& context) { ReadNodes(root, context); }

// The folder part of a file path; empty for a bare file name.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // "/a/b.xml" gives "/a" and "b.xml" gives nothing. "/b.xml" needs its own case: cutting before
    // the slash would give an empty string, the answer for a bare name, instead of "/".
    return slash == std::string::npos ? std::string() : slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Each in the host log, at the file and line it names; the log prints its warnings on standard error
// when nobody is at the host.
void ReportWarnings(const std::string& path, const std::vector<FileFault>& warnings) {
    for (const FileFault& warning : warnings) {
        const std::string text = path + ":" + std::to_string(warning.line) + ": " + warning.message;
        // The text goes in as an argument, not as the format, so a percent sign in a path or
        // message is printed as it stands.
        GetCOREInterface()->Log()->LogEntry(SYSLOG_WARN, FALSE, "Host scene file", "%s", text.c_str());
    }
}

// Parses the file and runs the reader on its root with a read of the file's folder; false with the
// file and line of the fault. What the reader could not keep as written is reported once it succeeded.
template <class Reader>
bool ReadFile(const std::string& path, std::string& error, Reader read) {
    SceneDocument document;
    Quorvel::XmlReadFault fault;
    if (!document.Load(path, fault)) {
        error = path + ":" + std::to_string(fault.line) + ": " + fault.message;
        return false;
    }
    // The root is null when the file holds no element at all, so that is tested before its name is
    // read.
    if (!document.RootElement() || std::string(document.RootElement()->Value()) != Names::Root) {
        error = path + ": not a host scene file (no <" + Names::Root + "> root)";
        return false;
    }
    // Declared after the document, so it is destroyed first: its links hold references to the
    // document's elements.
    ReadContext context;
    context.numbers.folder = FolderOf(path);
    try {
        read(*document.RootElement(), context);
        ReportWarnings(path, context.warnings);
        return true;
    } catch (const FileFault& fault) {
        error = path + ":" + std::to_string(fault.line) + ": " + fault.message;
        return false;
    }
}

void AnnounceAdded(INode* node) {
    // A parent is announced before its children.
    BroadcastNotification(NOTIFY_SCENE_ADDED_NODE, node);
    for (int i = 0; i < node->NumberOfChildren(); ++i) AnnounceAdded(node->GetChildNode(i));
}

}  // namespace

bool OpenScene(const std::string& path, std::string& error) {
    BroadcastNotification(NOTIFY_FILE_PRE_OPEN);
    Interface* host = GetCOREInterface();
    // Happens before the file is even opened, so the former scene is gone whether or not the read
    // succeeds.
    host->ClearScene();
    bool ok = ReadFile(path, error, ReadScene);
    // Drops whatever was read before the fault, so no half-read scene stays behind.
    if (!ok) host->ClearScene();
    // Sent after a failure too, so that listeners get an end for each beginning.
    BroadcastNotification(NOTIFY_FILE_POST_OPEN);
    return ok;
}

bool MergeScene(const std::string& path, std::string& error) {
    BroadcastNotification(NOTIFY_FILE_PRE_MERGE);
    INode* root = GetCOREInterface()->GetRootNode();
    // New nodes are appended to the root's children, so this count is also the index of the first
    // merged one.
    int before = root->NumberOfChildren();
    bool ok = ReadFile(path, error, MergeNodes);
    if (ok) {
        // Announced only after the whole file is read, when targets, materials and children are in
        // place for the listeners.
        for (int i = before; i < root->NumberOfChildren(); ++i) AnnounceAdded(root->GetChildNode(i));
    } else {
        // A failed merge leaves the scene as it was.
        while (root->NumberOfChildren() > before) {
            // Taken from the end, so the nodes that were there before keep their indexes.
            // RemoveChild is what shortens the list and lets the loop finish; it comes before
            // DeleteMe, so the root does not list a deleted node.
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
    TiXmlDocument document;
    document.InsertEndChild(TiXmlDeclaration("1.0", "UTF-8", ""));
    TiXmlElement root(Names::Root);
    bool ok = true;
    try {
        // Throws for content the format cannot hold, such as an atmospheric effect that is not
        // fog. The file on disk has not been touched at that point, so an earlier save survives.
        WriteScene(root, *GetCOREInterface(), FolderOf(path));
    } catch (const FileFault& fault) {
        error = path + ": " + fault.message;
        ok = false;
    }
    if (ok) {
        document.InsertEndChild(root);
        std::string reason;
        ok = Quorvel::SaveXmlFile(document, path, &reason);
        if (!ok) error = path + ": cannot be written: " + reason;
    }
    BroadcastNotification(NOTIFY_FILE_POST_SAVE);
    return ok;
}

}  // namespace MaxSdk
