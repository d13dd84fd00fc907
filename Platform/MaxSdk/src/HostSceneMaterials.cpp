/*
 * Writes a scene's materials as XML elements and rebuilds them on a read, along with reference
 * targets that other elements name but that have no element yet. Saving goes from the nodes
 * through WriteMaterials to WriteMaterial; maps and XRef sources merely get numbers there, and
 * WriteHeldTargets has to run afterwards to write whatever is numbered but unwritten. Reading puts
 * each new target under the context's holder, numbers it, and leaves references that may point
 * forward to links and later block loads. Those run in ReadContext::ResolveLinks, so the XML tree
 * and the context must stay alive until then.
 */
#include "HostSceneFormat.h"
#include "MaxSdk/NamedParameterMtl.h"
#include "MaxSdk/StdMat.h"
#include "MaxSdk/XRefMaterial.h"

// Materials in the host scene file: the materials the nodes use, with their names and classes, the
// slots of Multi/Sub-Object materials, Standard materials with their values and map slots, XRef
// materials with their sources, materials known by named parameters, and plug-in materials with
// their parameter blocks.
namespace MaxSdk {
namespace SceneFile {

namespace {

namespace Kind {
const char* const Plain = "plain";
const char* const Multi = "multi";
const char* const Standard = "standard";
const char* const XRef = "xref";
const char* const Parameters = "parameters";
}  // namespace Kind

namespace Element {
const char* const MapSlot = "map";
const char* const Parameter = "parameter";
}  // namespace Element

// Goes depth first, a node before its children, and keeps duplicates: three nodes with materials
// A, B and A give the list A, B, A. WriteMaterial skips the repeat, so nothing is filtered here.
void CollectFromNodes(INode* node, std::vector<Mtl*>& materials) {
    if (node->GetMtl()) materials.push_back(node->GetMtl());
    for (int i = 0; i < node->NumberOfChildren(); ++i) CollectFromNodes(node->GetChildNode(i), materials);
}

void WriteStandard(TiXmlElement& element, StdMat& standard, TargetNumbers& numbers) {
    element.SetAttribute("kind", Kind::Standard);
    element.SetAttribute("ambient", Text(Point3(standard.ambient)));
    element.SetAttribute("diffuse", Text(Point3(standard.diffuse)));
    element.SetAttribute("specular", Text(Point3(standard.specular)));
    element.SetAttribute("shininess", Format({standard.shininess}));
    element.SetAttribute("shininessStrength", Format({standard.shininessStrength}));
    element.SetAttribute("selfIllum", Format({standard.selfIllum}));
    element.SetAttribute("selfIllumColor", Text(Point3(standard.selfIllumColor)));
    element.SetAttribute("selfIllumColorOn", FlagText(standard.selfIllumColorOn));
    element.SetAttribute("twoSided", FlagText(standard.twoSided));
    element.SetAttribute("wire", FlagText(standard.wire));
    element.SetAttribute("faceted", FlagText(standard.faceted));
    // Empty slots are left out, which is why each element states its slot: maps in slots 1 and 8
    // alone give two elements. IdOf numbers a map without writing it, and WriteHeldTargets finds
    // it through that number.
    for (int i = 0; i < standard.NumSubTexmaps(); ++i) {
        if (!standard.GetSubTexmap(i)) continue;
        TiXmlElement slot(Element::MapSlot);
        slot.SetAttribute("slot", i);
        slot.SetAttribute("ref", numbers.IdOf(standard.GetSubTexmap(i)));
        element.InsertEndChild(slot);
    }
}

// ReadStandard passes the colour the new material already has as the fallback, so a file without
// the attribute leaves the constructor's value standing.
Color ColorOf(const TiXmlElement& element, const char* attribute, const Color& fallback) {
    return element.Attribute(attribute) ? Color(PointOf(element, attribute)) : fallback;
}

float FloatOf(const TiXmlElement& element, const char* attribute, float fallback) {
    return float(Number(element, attribute, fallback));
}

// The class is checked before anything is created, and the holder takes the material at once, so a
// fault in a later attribute or slot leaves no stray object.
StdMat* ReadStandard(const TiXmlElement& element, ReadContext& context) {
    const Class_ID id = ClassOf(element);
    if (id != Class_ID(2, 0) && id != Class_ID(3, 0)) Fail(element, "a Standard material of class " + ClassText(id));
    StdMat* standard = context.held.Hold(new StdMat(id));
    standard->ambient = ColorOf(element, "ambient", standard->ambient);
    standard->diffuse = ColorOf(element, "diffuse", standard->diffuse);
    standard->specular = ColorOf(element, "specular", standard->specular);
    standard->shininess = FloatOf(element, "shininess", standard->shininess);
    standard->shininessStrength = FloatOf(element, "shininessStrength", standard->shininessStrength);
    standard->selfIllum = FloatOf(element, "selfIllum", standard->selfIllum);
    standard->selfIllumColor = ColorOf(element, "selfIllumColor", standard->selfIllumColor);
    // Unlike the values above, these switches do not fall back on what the constructor set: a
    // missing one reads as off.
    standard->selfIllumColorOn = Flag(element, "selfIllumColorOn", false);
    standard->twoSided = Flag(element, "twoSided", false);
    standard->wire = Flag(element, "wire", false);
    standard->faceted = Flag(element, "faceted", false);
    ForEachChild(element, Element::MapSlot, [&](const TiXmlElement& slot) {
        // The fallback -1 lies outside the allowed range, so it can only mean a missing attribute;
        // a number out of range already faults in WholeNumber. With 12 slots, 11 passes and 12
        // faults.
        const int index = WholeNumber(slot, "slot", -1, 0, standard->NumSubTexmaps() - 1);
        if (index < 0) Fail(slot, "a map slot without \"slot\"");
        // Maps are written after the materials that hold them.
        context.Link([&slot, standard, index, &context]() { standard->SetSubTexmap(index, context.Find<Texmap>(slot, "ref")); });
    });
    return standard;
}

// Declarations go ahead of the values because ReadParameters needs the ids, names and types to
// construct the material before any value can be loaded into its block. The material must have a
// block.
void WriteParameters(TiXmlElement& element, NamedParameterMtl& material, TargetNumbers& numbers) {
    element.SetAttribute("kind", Kind::Parameters);
    for (const NamedParameterMtl::Parameter& parameter : material.Parameters()) {
        TiXmlElement declared(Element::Parameter);
        declared.SetAttribute("id", parameter.id);
        declared.SetAttribute("name", parameter.name);
        declared.SetAttribute("type", parameter.type);
        element.InsertEndChild(declared);
    }
    SaveParamBlock(*material.Block(), element, numbers);
}

// Judges a type by its ElementType, while ReadParameters hands the full number to the material. A
// type newly used by these materials needs a case here, or the reader faults on its declaration.
bool IsParameterType(int type) {
    switch (ElementType(type)) {
        case TYPE_FLOAT:
        case TYPE_INT:
        case TYPE_RGBA:
        case TYPE_POINT3:
        case TYPE_BOOL:
        case TYPE_STRING:
        case TYPE_TIMEVALUE:
        case TYPE_MTL:
        case TYPE_TEXMAP:
        case TYPE_BITMAP:
        case TYPE_INODE:
        case TYPE_REFTARG:
        case TYPE_POINT4:
        case TYPE_MATRIX3: return true;
        default: return false;
    }
}

NamedParameterMtl* ReadParameters(const TiXmlElement& element, ReadContext& context) {
    std::vector<NamedParameterMtl::Parameter> parameters;
    ForEachChild(element, Element::Parameter, [&](const TiXmlElement& declared) {
        const int id = WholeNumber(declared, "id", -1, 0, 32767);
        const int type = WholeNumber(declared, "type", -1, 0, 0xFFFF);
        if (id < 0 || !IsParameterType(type)) Fail(declared, "a parameter needs an id and a known type");
        for (const NamedParameterMtl::Parameter& earlier : parameters)
            if (earlier.id == id) Fail(declared, "parameter " + std::to_string(id) + " is declared twice");
        parameters.push_back({ParamID(id), TextOf(declared, "name"), ParamType2(type)});
    });
    // The constructor takes the whole list, so every declaration is read and checked first; the
    // list is moved from and must not be used after this line.
    auto* material = context.held.Hold(new NamedParameterMtl(ClassOf(element), std::move(parameters)));
    // Values may name maps and nodes anywhere in the file.
    context.LoadBlocksLater(material, element);
    return material;
}

}  // namespace

void WriteMaterials(TiXmlElement& root, INode* sceneRoot, TargetNumbers& numbers) {
    std::vector<Mtl*> materials;
    CollectFromNodes(sceneRoot, materials);
    for (Mtl* material : materials) WriteMaterial(root, material, numbers);
}

// The recursion writes children before parents: a multi material M with slots A, B, A gives
// elements A, B, M, the second A being stopped by the IsWritten check. A null material, as from an
// empty slot, writes nothing.
void WriteMaterial(TiXmlElement& root, Mtl* material, TargetNumbers& numbers) {
    if (!material || numbers.IsWritten(material)) return;
    // The reader finds sub-materials as it meets them, so they come first.
    for (int i = 0; i < material->NumSubMtls(); ++i) WriteMaterial(root, material->GetSubMtl(i), numbers);
    // InsertEndChild stores a copy and returns it, so the attributes below and the record in
    // TargetNumbers must use this pointer to reach the element in the tree.
    TiXmlElement* element = root.InsertEndChild(TiXmlElement(Names::Material))->ToElement();
    numbers.Written(material, element);
    element->SetAttribute("id", numbers.IdOf(material));
    element->SetAttribute("name", material->GetName().data());
    element->SetAttribute("class", ClassText(material->ClassID()));
    if (dynamic_cast<MultiMtl*>(material)) {
        element->SetAttribute("kind", Kind::Multi);
        for (int i = 0; i < material->NumSubMtls(); ++i) {
            TiXmlElement sub(Names::SubMaterial);
            // An empty slot is written as 0, since the position of the element is the slot number:
            // slots A, none, B with ids 4 and 7 give 4, 0, 7.
            sub.SetAttribute("material", numbers.IdOf(material->GetSubMtl(i)));
            element->InsertEndChild(sub);
        }
    } else if (auto* standard = dynamic_cast<StdMat*>(material)) {
        WriteStandard(*element, *standard, numbers);
    } else if (auto* xref = dynamic_cast<XRefMtl*>(material)) {
        element->SetAttribute("kind", Kind::XRef);
        element->SetAttribute("source", numbers.IdOf(xref->GetSourceMaterial(false)));
    } else if (auto* named = dynamic_cast<NamedParameterMtl*>(material)) {
        WriteParameters(*element, *named, numbers);
    } else if (OfferedByPlugin(*material)) {
        WritePlugin(*element, *material, numbers);
    } else if (dynamic_cast<StandInMtl*>(material)) {
        element->SetAttribute("kind", Kind::Plain);
    } else {
        FailToKeep("a material", material->ClassID());
    }
}

// Each branch either sets the material or faults, so it is not null when the name and number are
// given at the end; a new kind must keep to this.
void ReadMaterials(const TiXmlElement& root, ReadContext& context) {
    ForEachChild(root, Names::Material, [&](const TiXmlElement& element) {
        std::string kind = TextOf(element, "kind");
        Mtl* material = nullptr;
        if (kind == Kind::Plain) {
            material = context.held.Hold(new StandInMtl(TSTR(), ClassOf(element)));
        } else if (kind == Kind::Multi) {
            MultiMtl* multi = context.held.Hold(NewDefaultMultiMtl());
            // Slots are kept by position; each names a material written before this one, or none.
            int slot = 0;
            ForEachChild(element, Names::SubMaterial, [&](const TiXmlElement& sub) {
                // The lookup happens at once and not in a link, so the named material has to be
                // read already. Find gives null for 0 and the counter still moves on, which puts
                // 4, 0, 7 into slots 0, 1 and 2.
                multi->SetSubMtl(slot++, context.Find<Mtl>(sub, "material"));
            });
            material = multi;
        } else if (kind == Kind::Standard) {
            material = ReadStandard(element, context);
        } else if (kind == Kind::XRef) {
            XRefMtl* xref = context.held.Hold(new XRefMtl());
            // The source may be written later, and may itself be an XRef material.
            context.Link([&element, xref, &context]() { xref->SetSourceMaterial(context.Find<Mtl>(element, "source")); });
            material = xref;
        } else if (kind == Kind::Parameters) {
            material = ReadParameters(element, context);
        } else if (kind == PluginKind) {
            material = CreatePlugin<Mtl>(element, context, "material");
        } else {
            Fail(element, "unknown material kind \"" + kind + "\"");
        }
        material->SetName(TextOf(element, "name").c_str());
        // Numbering follows the reading of the slots, so a multi material that names its own id in
        // a slot finds nothing and faults.
        context.NumberTarget(element, material, "a material without an id of its own");
    });
}

}  // namespace SceneFile
}  // namespace MaxSdk

namespace MaxSdk {
namespace SceneFile {

namespace {

// What the save refuses, in the words of its message.
std::string KindOfTarget(ReferenceTarget* target) {
    if (dynamic_cast<Object*>(target)) return "an object";
    if (dynamic_cast<Modifier*>(target)) return "a modifier";
    if (dynamic_cast<Texmap*>(target)) return "a texture map";
    if (dynamic_cast<INode*>(target)) return "a node outside the scene tree";
    return "a reference target";
}

// The host's Bitmap map, kept as its file and map channel.
const char* const BitmapMapKind = "bitmap";

void WriteBitmapMap(TiXmlElement& root, BitmapTex& bitmap, TargetNumbers& numbers) {
    TiXmlElement* element = root.InsertEndChild(TiXmlElement(Names::Target))->ToElement();
    numbers.Written(&bitmap, element);
    element->SetAttribute("id", numbers.IdOf(&bitmap));
    element->SetAttribute("class", ClassText(bitmap.ClassID()));
    element->SetAttribute("name", bitmap.GetName().data());
    element->SetAttribute("kind", BitmapMapKind);
    element->SetAttribute("file", StoredPath(bitmap.GetMapName(), numbers.folder));
    element->SetAttribute("channel", bitmap.GetMapChannel());
    const StdUVGen& uv = *bitmap.GetUVGen();
    element->SetAttribute("scale", Format({uv.uScale, uv.vScale}));
    element->SetAttribute("offset", Format({uv.uOffset, uv.vOffset}));
    element->SetAttribute("angle", Format({uv.wAngle}));
    element->SetAttribute("tiling", uv.tiling);
    // A negative value is left out of the file, and the reader's fallback then sets -1.
    if (bitmap.GetBitmapFlags(0) >= 0) element->SetAttribute("storage", bitmap.GetBitmapFlags(0));
}

BitmapTex* ReadBitmapMap(const TiXmlElement& element, ReadContext& context) {
    const std::string file = LoadedPath(TextOf(element, "file"), context.numbers.folder);
    BitmapTex* bitmap = context.held.Hold(new BitmapTex(file.c_str(), WholeNumber(element, "channel", 1, 0, 99)));
    StdUVGen& uv = *bitmap->GetUVGen();
    if (element.Attribute("scale")) {
        const std::vector<double> scale = Numbers(element, "scale", 2);
        uv.uScale = float(scale[0]);
        uv.vScale = float(scale[1]);
    }
    if (element.Attribute("offset")) {
        const std::vector<double> offset = Numbers(element, "offset", 2);
        uv.uOffset = float(offset[0]);
        uv.vOffset = float(offset[1]);
    }
    uv.wAngle = float(Number(element, "angle", uv.wAngle));
    // The largest number accepted is the four flags set together; a missing attribute keeps the
    // tiling of the new map.
    uv.tiling = WholeNumber(element, "tiling", uv.tiling, 0, U_WRAP | V_WRAP | U_MIRROR | V_MIRROR);
    bitmap->SetBitmapFlags(WholeNumber(element, "storage", -1, -1, 0xFFFF));
    return bitmap;
}

}  // namespace

// Each pass takes a snapshot and either writes every target in it or faults, so the loop ends once
// a pass numbers nothing new. The scene's nodes must be written before this runs, as a numbered
// node without an element faults here.
void WriteHeldTargets(TiXmlElement& root, TargetNumbers& numbers) {
    // Writing a target may number further ones (its blocks' references): go on until none is left.
    for (std::vector<ReferenceTarget*> pending = numbers.Unwritten(); !pending.empty(); pending = numbers.Unwritten()) {
        for (ReferenceTarget* target : pending) {
            // A target of the snapshot may have been written earlier in the same pass: with a
            // multi material and its sub-material both pending, writing the first also writes the
            // second.
            if (numbers.IsWritten(target)) continue;
            if (auto* material = dynamic_cast<Mtl*>(target)) {
                WriteMaterial(root, material, numbers);
                continue;
            }
            if (auto* bitmap = dynamic_cast<BitmapTex*>(target)) {
                WriteBitmapMap(root, *bitmap, numbers);
                continue;
            }
            // A node is refused whatever its class. Other targets pass only when a plug-in offers
            // them, because ReadHeldTargets can make them again only through CreatePluginInstance.
            if (dynamic_cast<INode*>(target) || !OfferedByPlugin(*target)) FailToKeep(KindOfTarget(target), target->ClassID());
            TiXmlElement* element = root.InsertEndChild(TiXmlElement(Names::Target))->ToElement();
            numbers.Written(target, element);
            element->SetAttribute("id", numbers.IdOf(target));
            element->SetAttribute("class", ClassText(target->ClassID()));
            if (auto* named = dynamic_cast<MtlBase*>(target)) element->SetAttribute("name", named->GetName().data());
            WritePlugin(*element, *target, numbers);
        }
    }
}

void ReadHeldTargets(const TiXmlElement& root, ReadContext& context) {
    ForEachChild(root, Names::Target, [&](const TiXmlElement& element) {
        std::string kind = TextOf(element, "kind");
        ReferenceTarget* target = nullptr;
        if (kind == BitmapMapKind)
            target = ReadBitmapMap(element, context);
        else if (kind == PluginKind)
            target = CreatePluginInstance(element, context);
        else
            Fail(element, "a held target that is no plug-in's");
        if (auto* named = dynamic_cast<MtlBase*>(target)) named->SetName(TextOf(element, "name").c_str());
        // The id is required here, unlike that of a modifier in a stack, since a held target is in
        // the file because something refers to its number.
        context.NumberTarget(element, target, "a held target without an id of its own");
    });
}

}  // namespace SceneFile
}  // namespace MaxSdk
