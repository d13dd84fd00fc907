#pragma once

#include <tinyxml.h>

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "HostSceneDocument.h"
#include "MaxSdk/Max.h"
#include "MaxSdk/ParamBlockStore.h"

// What the parts of the host scene file share: the element names, the number and class texts, the
// numbering of reference targets and the state of one read.
namespace MaxSdk {
namespace SceneFile {

// Element names, used by the reader and the writer alike.
namespace Names {
const char* const Root = "hostScene";
const char* const Units = "units";
const char* const Time = "time";
const char* const Summary = "summary";
const char* const Environment = "environment";
const char* const Fog = "fog";
const char* const Layer = "layer";
const char* const Material = "material";
const char* const SubMaterial = "sub";
const char* const Node = "node";
const char* const NoteTrack = "noteTrack";
const char* const Note = "note";
const char* const Transform = "transform";
const char* const PositionKey = "positionKey";
const char* const RotationKey = "rotationKey";
const char* const ScaleKey = "scaleKey";
const char* const LookAt = "lookAt";
const char* const Mixer = "mixer";
const char* const TrackGroup = "trackgroup";
const char* const Track = "track";
const char* const Row = "row";
const char* const Clip = "clip";
const char* const Object = "object";
const char* const Vertex = "vertex";
const char* const Face = "face";
const char* const Polygon = "polygon";
const char* const Map = "map";
const char* const MapVertex = "tv";
const char* const MapFace = "tf";
const char* const Normals = "normals";
const char* const Normal = "normal";
const char* const NormalFace = "normalFace";
const char* const Line = "line";
const char* const Point = "point";
const char* const ParamKey = "key";
const char* const Modifier = "modifier";
const char* const Bone = "bone";
const char* const Weights = "weights";
const char* const Channel = "channel";
const char* const ParamBlock = "paramBlock";
const char* const Target = "target";
const char* const Selection = "selection";
const char* const Chunk = "chunk";
const char* const Folder = "folder";
const char* const LocalData = "localData";
}  // namespace Names

// The kind every plug-in's object, modifier or material is written with.
const char* const PluginKind = "plugin";

// A fault of a read (with its line) or a write (line 0).
struct FileFault {
    int line;
    std::string message;
};

std::string Format(const std::vector<double>& numbers);
std::string Text(const Point3& p);
std::string Text(const Quat& q);
std::string Text(const Matrix3& m);
std::string Text(const ScaleValue& s);
const char* FlagText(bool value);
// Class ids as two hexadecimal words, exact for every 32-bit part.
std::string ClassText(const Class_ID& id);
// False for a null text or one that is not two hexadecimal words.
bool ParseClass(const char* text, Class_ID& id);

// The readers below take an element of TinyXML's tree or one of a run alike.
// Exactly count numbers in the C locale, into the caller's numbers; a fixed count needs no heap.
void ReadNumbers(const ElementView& element, const char* attribute, double* numbers, std::size_t count);
std::vector<double> Numbers(const ElementView& element, const char* attribute, std::size_t count);
// Any number of numbers, grouped by groupSize; the list's length comes from the text itself.
std::vector<double> NumberList(const ElementView& element, const char* attribute, std::size_t groupSize);
double Number(const ElementView& element, const char* attribute, double fallback);
// A whole number within [low, high]; missing gives the fallback.
int WholeNumber(const ElementView& element, const char* attribute, int fallback, int low, int high);
// A whole number from 0 to 0xFFFFFFFF (flag words, smoothing groups, super classes).
DWORD Word(const ElementView& element, const char* attribute, DWORD fallback);
// Faults unless n is a whole number within [low, high]; what names the value in the message.
void RequireWhole(const ElementView& element, const std::string& what, double n, double low, double high);
Point3 PointOf(const ElementView& element, const char* attribute);
Quat QuatOf(const ElementView& element, const char* attribute);
Matrix3 MatrixOf(const ElementView& element, const char* attribute);
bool Flag(const ElementView& element, const char* attribute, bool fallback);
Class_ID ClassOf(const ElementView& element);
std::string TextOf(const ElementView& element, const char* attribute, const std::string& fallback = std::string());
// "<name>", and "\"attribute\" of <name>", as the messages name them.
std::string TagOf(const ElementView& element);
std::string AttributeOf(const ElementView& element, const char* attribute);
[[noreturn]] void Fail(const ElementView& element, const std::string& message);
// A write fault for something ("a material", "an object") whose class the file has no form for.
[[noreturn]] void FailToKeep(const std::string& something, const Class_ID& id);

// Calls each with every child element of the name, in order, those of a mesh array's runs among them;
// a reader of an array's elements takes either kind (const auto&), and one of any other name only
// TinyXML's, as no run holds its elements.
template <class Each>
void ForEachChild(const TiXmlElement& parent, const char* name, Each each) {
    for (const TiXmlElement* child = parent.FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (child->ValueStr() == name) {
            each(*child);
        } else if (SceneDocument::IsRun(*child)) {
            if constexpr (std::is_invocable_v<Each&, const RunElement&>) SceneDocument::ForEachInRun(*child, name, each);
        }
    }
}

// How many child elements of the name ForEachChild would hand over, counted without reading them.
std::size_t CountChildren(const TiXmlElement& parent, const char* name);

// Calls each with the time and the element of every key of the name.
template <class Each>
void ForEachKey(const TiXmlElement& element, const char* name, Each each) {
    ForEachChild(element, name, [&](const TiXmlElement& key) {
        each(TimeValue(WholeNumber(key, "time", 0, INT32_MIN, INT32_MAX)), key);
    });
}

// Numbers every reference target of one file both ways; 0 stands for null. A save also records the
// element that holds each target, since a number that names no element could not be read back.
class TargetNumbers : public ReferenceIds {
public:
    int IdOf(ReferenceTarget* target) override;
    ReferenceTarget* TargetOf(int id) override;
    // False when the id is taken.
    bool Add(int id, ReferenceTarget* target);

    void Written(ReferenceTarget* target, TiXmlElement* element) { written_[target] = element; }
    bool IsWritten(ReferenceTarget* target) const { return written_.count(target) != 0; }
    // The numbered targets that no element holds yet, in number order.
    std::vector<ReferenceTarget*> Unwritten() const;
    // Gives the "id" to each written element whose target was numbered only after it was written.
    void NameWrittenElements();

    // The folder of the file (empty when unknown), which bitmap paths may be relative to.
    std::string folder;

private:
    std::map<ReferenceTarget*, int> ids_;
    std::map<int, ReferenceTarget*> targets_;
    std::map<ReferenceTarget*, TiXmlElement*> written_;
};

// Holds everything a read creates until the scene owns it; what nothing else refers to when the read
// ends (a material no node uses, the objects of a node that failed) goes with the holder.
class LoadedTargets : public ReferenceMaker {
public:
    ~LoadedTargets() override { DeleteAllRefsFromMe(); }
    SClass_ID SuperClassID() override { return 0; }
    int NumRefs() override { return static_cast<int>(held_.size()); }
    RefTargetHandle GetReference(int i) override { return held_[i]; }
    void SetReference(int i, RefTargetHandle target) override { held_[i] = target; }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }
    template <class Target>
    Target* Hold(Target* target) {
        held_.push_back(nullptr);
        ReplaceReference(NumRefs() - 1, target);
        return target;
    }

private:
    std::vector<RefTargetHandle> held_;
};

// The state of one read: numbers, held targets, links to resolve once every node exists, and the
// parameter blocks to load then.
class ReadContext {
public:
    TargetNumbers numbers;
    LoadedTargets held;
    // Hands each loaded object its chunks; its post-load callbacks run once every block is loaded.
    ILoad loader;
    // What the file holds that the read could not keep as written; the file opens all the same.
    std::vector<FileFault> warnings;

    // Runs after the whole file is read, so links may name nodes that come later.
    void Link(std::function<void()> link) { links_.push_back(std::move(link)); }
    void LoadBlocksLater(Animatable* owner, const TiXmlElement& element) { blocks_.push_back({owner, &element}); }
    // Links, then the blocks, then the post-load callbacks.
    void ResolveLinks();
    // Numbers the target by the element's "id"; faults with the message when the id is missing or taken.
    void NumberTarget(const TiXmlElement& element, ReferenceTarget* target, const std::string& message);

    // The target numbered by the attribute; null for 0 or a missing attribute. Faults when the number
    // names nothing, or something that is not of the wanted kind.
    template <class Target>
    Target* Find(const TiXmlElement& element, const char* attribute) {
        int id = WholeNumber(element, attribute, 0, 0, 0x7FFFFFFF);
        if (id == 0) return nullptr;
        auto* target = dynamic_cast<Target*>(numbers.TargetOf(id));
        if (!target) Fail(element, std::string("\"") + attribute + "\" names " + std::to_string(id) + ", which is not in the file or of another kind");
        return target;
    }

private:
    struct PendingBlocks {
        Animatable* owner;
        const TiXmlElement* element;
    };
    std::vector<std::function<void()>> links_;
    std::vector<PendingBlocks> blocks_;
};

// A class's own data: save runs its save into the ISave it is given, and the chunks it made are
// written under the element; a failed save faults, naming what.
void WriteDataChunks(TiXmlElement& element, const std::string& what, const std::function<IOResult(ISave&)>& save);
// The element's chunks handed to load through the read's loader; faults at the element when load does
// not answer IO_OK.
void ReadDataChunks(const TiXmlElement& element, ILoad& loader, const std::string& what,
                    const std::function<IOResult(ILoad&)>& load);

// True when a loaded plug-in offers the class of the object, modifier or material.
bool OfferedByPlugin(Animatable& owner);
// A plug-in's object, modifier or material: its kind, super class, parameter blocks and own data.
void WritePlugin(TiXmlElement& element, ReferenceMaker& owner, TargetNumbers& numbers);
// A new instance of a loaded plug-in's class, held by the read; faults when no plug-in offers it.
ReferenceTarget* CreatePluginInstance(const TiXmlElement& element, ReadContext& context);
// The same, faulting unless the instance is a Target ("object", "modifier", "material": what).
template <class Target>
Target* CreatePlugin(const TiXmlElement& element, ReadContext& context, const char* what) {
    auto* target = dynamic_cast<Target*>(CreatePluginInstance(element, context));
    if (!target) Fail(element, "the plug-in's class " + ClassText(ClassOf(element)) + " is no " + what);
    return target;
}
// A file path as the file keeps it: relative to the file's folder when inside it, else as given; and
// back, relative paths resolved against the folder.
std::string StoredPath(const std::string& path, const std::string& folder);
std::string LoadedPath(const std::string& stored, const std::string& folder);

// Keys of an old-style block's parameters, and reading them back into a block.
void WriteParamKeys(TiXmlElement& element, IParamBlock& block);
void ReadParamKeys(const TiXmlElement& element, IParamBlock& block);

// The areas of the file.
void WriteObject(TiXmlElement& parent, Object* object, TargetNumbers& numbers);
Object* ReadObject(const TiXmlElement& element, ReadContext& context);
// A modifier with the local data of its application in a stack (context, which may be null).
void WriteModifier(TiXmlElement& parent, Modifier* modifier, ModContext* context, TargetNumbers& numbers);
Modifier* ReadModifier(const TiXmlElement& element, ReadContext& context);
// The local data the element saved for the modifier's application, through the modifier's loader.
void ReadLocalData(const TiXmlElement& element, Modifier& modifier, ModContext& application, ReadContext& context);
void WriteTransform(TiXmlElement& parent, INode* node, TargetNumbers& numbers);
void ReadTransform(const TiXmlElement& element, INode* node, ReadContext& context);
void WriteNoteTracks(TiXmlElement& parent, Animatable& owner);
void ReadNoteTracks(const TiXmlElement& parent, Animatable& owner);
// The materials the nodes use, each once, sub-materials before the materials that hold them.
void WriteMaterials(TiXmlElement& root, INode* sceneRoot, TargetNumbers& numbers);
// One material, after those of its sub-materials not written yet.
void WriteMaterial(TiXmlElement& root, Mtl* material, TargetNumbers& numbers);
void ReadMaterials(const TiXmlElement& root, ReadContext& context);
// The targets that only parameter blocks hold (plug-in objects, modifiers, texture maps and settings
// on no node, materials on no node), until every numbered target is written; faults for one the file
// cannot keep.
void WriteHeldTargets(TiXmlElement& root, TargetNumbers& numbers);
void ReadHeldTargets(const TiXmlElement& root, ReadContext& context);

}  // namespace SceneFile
}  // namespace MaxSdk
