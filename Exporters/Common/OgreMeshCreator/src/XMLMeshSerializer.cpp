/*
 * Turns a mesh in memory into an XML document and saves it to a file. exportMesh creates the
 * document and its root, writeMesh hands the root to one writer for each part of the mesh, and
 * these append their elements below the node they are given. Vertex and index data is read through
 * scoped locks on the hardware buffers and printed as text. The document and the mesh pointer are
 * members that are set just for the length of an export, so the writers that use them depend on
 * exportMesh having set them first.
 */
#include "OgreMeshCreator/XMLMeshSerializer.h"

#include "OgreXmlWriting.h"
#include "foundation/LogScope.h"

#include <OgreAnimation.h>
#include <OgreAnimationTrack.h>
#include <OgreHardwareBufferManager.h>
#include <OgreKeyFrame.h>
#include <OgreLodStrategy.h>
#include <OgrePose.h>
#include <OgreSubMesh.h>

#include <tinyxml.h>

#include <cstring>

using Quorvel::AppendElement;
using Quorvel::FloatText;
using Quorvel::LogScope;
using Quorvel::SetVectorAttributes;

namespace Ogre {

namespace {

const char* BoolText(bool value) { return value ? "true" : "false"; }

// The operation type words; a type without a word gets no attribute.
const char* OperationTypeWord(RenderOperation::OperationType type)
{
    switch (type)
    {
    case RenderOperation::OT_POINT_LIST: return "point_list";
    case RenderOperation::OT_LINE_LIST: return "line_list";
    case RenderOperation::OT_LINE_STRIP: return "line_strip";
    case RenderOperation::OT_TRIANGLE_LIST: return "triangle_list";
    case RenderOperation::OT_TRIANGLE_STRIP: return "triangle_strip";
    case RenderOperation::OT_TRIANGLE_FAN: return "triangle_fan";
    default: return nullptr;
    }
}

// A buffer locked for reading for as long as the guard lives, so that an exception while the
// document is built leaves no buffer locked.
class ReadLock
{
public:
    // The lock is taken as the guard is built, so the pointer from Data() is valid only while the
    // guard lives and must not be kept beyond it.
    explicit ReadLock(HardwareBuffer* buffer)
        : m_buffer(buffer), m_data(static_cast<const unsigned char*>(buffer->lock(HardwareBuffer::HBL_READ_ONLY)))
    {
    }
    ~ReadLock() { m_buffer->unlock(); }
    // A copy would unlock the same buffer a second time.
    ReadLock(const ReadLock&) = delete;
    ReadLock& operator=(const ReadLock&) = delete;

    const unsigned char* Data() const { return m_data; }

private:
    HardwareBuffer* m_buffer;
    const unsigned char* m_data;
};

// Index reads of either width from the index data's own start on.
class IndexReader
{
public:
    // The index data must have a buffer, as it is dereferenced here. The whole buffer is locked,
    // so reading starts at indexStart: with an indexStart of 300, the first Next() returns the
    // element at 300 of the buffer.
    explicit IndexReader(const IndexData* indexData)
        : m_lock(indexData->indexBuffer.get()),
          m_is32Bit(indexData->indexBuffer->getType() == HardwareIndexBuffer::IT_32BIT),
          m_next(indexData->indexStart)
    {
    }

    // Returns one index and moves on, widening 16-bit values to 32 bits. There is no end check
    // here; callers derive their number of calls from the index count.
    uint32 Next()
    {
        const size_t index = m_next++;
        if (m_is32Bit)
            return reinterpret_cast<const uint32*>(m_lock.Data())[index];
        return reinterpret_cast<const uint16*>(m_lock.Data())[index];
    }

private:
    ReadLock m_lock;
    bool m_is32Bit;
    size_t m_next;
};

// The index counts floats from the start of the element, so index 2 reads bytes 8 to 11. Copying
// the bytes avoids relying on the alignment of an element inside a packed vertex.
float ReadFloat(const unsigned char* data, size_t index)
{
    float value;
    std::memcpy(&value, data + index * sizeof(float), sizeof(float));
    return value;
}

void SetFloatAttribute(TiXmlElement* element, const char* name, const unsigned char* data, size_t index)
{
    element->SetAttribute(name, FloatText(ReadFloat(data, index)));
}

// The packed colour decoded by the byte order its element type names.
ColourValue ReadColour(const unsigned char* data, VertexElementType type)
{
    ColourValue colour;
    switch (type)
    {
    // Three floats carry no alpha, so the colour is taken as opaque.
    case VET_FLOAT3:
        colour = ColourValue(ReadFloat(data, 0), ReadFloat(data, 1), ReadFloat(data, 2), 1.0f);
        break;
    case VET_FLOAT4:
        colour = ColourValue(ReadFloat(data, 0), ReadFloat(data, 1), ReadFloat(data, 2), ReadFloat(data, 3));
        break;
    default:
    {
        // Types other than the two float forms are read as one 32-bit value. Only VET_COLOUR_ARGB
        // is unpacked as ARGB; whatever else arrives here is unpacked as ABGR.
        uint32 packed;
        std::memcpy(&packed, data, sizeof(packed));
        if (type == VET_COLOUR_ARGB)
            colour.setAsARGB(packed);
        else
            colour.setAsABGR(packed);
        break;
    }
    }
    return colour;
}

std::string ColourText(const ColourValue& colour)
{
    return FloatText(colour.r) + " " + FloatText(colour.g) + " " + FloatText(colour.b) + " " + FloatText(colour.a);
}

// The names under which a texture-coordinate element's components are written.
const char* const TextureCoordinateNames[] = {"u", "v", "w", "x"};

// The data pointer must already point at the element inside its vertex, not at the start of the
// vertex. Positions, normals, tangents and binormals are read as three leading floats without a
// look at the declared type.
void WriteVertexElement(TiXmlElement* vertexNode, const VertexElement& element, const unsigned char* data)
{
    const VertexElementType type = element.getType();
    const unsigned short components = VertexElement::getTypeCount(type);
    switch (element.getSemantic())
    {
    case VES_POSITION:
        SetVectorAttributes(AppendElement(vertexNode, "position"),
                            Vector3(ReadFloat(data, 0), ReadFloat(data, 1), ReadFloat(data, 2)));
        break;
    case VES_NORMAL:
        SetVectorAttributes(AppendElement(vertexNode, "normal"),
                            Vector3(ReadFloat(data, 0), ReadFloat(data, 1), ReadFloat(data, 2)));
        break;
    case VES_TANGENT:
    {
        TiXmlElement* tangent = AppendElement(vertexNode, "tangent");
        SetVectorAttributes(tangent, Vector3(ReadFloat(data, 0), ReadFloat(data, 1), ReadFloat(data, 2)));
        // The fourth component exists only in the four-float form; reading it from a three-float
        // tangent would pick up bytes of whatever follows. DeclareVertexElement announces the
        // wider form under the same condition.
        if (type == VET_FLOAT4)
            SetFloatAttribute(tangent, "w", data, 3);
        break;
    }
    case VES_BINORMAL:
        SetVectorAttributes(AppendElement(vertexNode, "binormal"),
                            Vector3(ReadFloat(data, 0), ReadFloat(data, 1), ReadFloat(data, 2)));
        break;
    case VES_DIFFUSE:
        AppendElement(vertexNode, "colour_diffuse")->SetAttribute("value", ColourText(ReadColour(data, type)));
        break;
    case VES_SPECULAR:
        AppendElement(vertexNode, "colour_specular")->SetAttribute("value", ColourText(ReadColour(data, type)));
        break;
    case VES_TEXTURE_COORDINATES:
    {
        TiXmlElement* texcoord = AppendElement(vertexNode, "texcoord");
        // Only float coordinates get component attributes: a VET_FLOAT2 element has two components
        // and yields "u" and "v". For other base types the element stays without attributes but is
        // still appended, so the number of "texcoord" children keeps matching the count announced
        // on the buffer.
        if (VertexElement::getBaseType(type) == VET_FLOAT1)
        {
            for (unsigned short component = 0; component < components; ++component)
                SetFloatAttribute(texcoord, TextureCoordinateNames[component], data, component);
        }
        break;
    }
    default:
        // Blend weights and indices are carried by the bone assignments.
        break;
    }
}

// The buffer's attribute that announces an element of the semantic; none for blend data.
void DeclareVertexElement(TiXmlElement* bufferNode, const VertexElement& element, unsigned short textureCoordinateNumber)
{
    switch (element.getSemantic())
    {
    case VES_POSITION: bufferNode->SetAttribute("positions", "true"); break;
    case VES_NORMAL: bufferNode->SetAttribute("normals", "true"); break;
    case VES_TANGENT:
        bufferNode->SetAttribute("tangents", "true");
        if (element.getType() == VET_FLOAT4)
            bufferNode->SetAttribute("tangent_dimensions", "4");
        break;
    case VES_BINORMAL: bufferNode->SetAttribute("binormals", "true"); break;
    case VES_DIFFUSE: bufferNode->SetAttribute("colours_diffuse", "true"); break;
    case VES_SPECULAR: bufferNode->SetAttribute("colours_specular", "true"); break;
    case VES_TEXTURE_COORDINATES:
        // The number is the element's place among the texture coordinates of this buffer, counted
        // from 0 by the caller, not the set index stored in the element. A first two-float element
        // gives "texture_coord_dimensions_0" the value "2".
        bufferNode->SetAttribute("texture_coord_dimensions_" + StringConverter::toString(textureCoordinateNumber),
                                 StringConverter::toString(VertexElement::getTypeCount(element.getType())));
        break;
    default: break;
    }
}

}  // namespace

XMLMeshSerializer::XMLMeshSerializer() : mpMesh(nullptr) {}

XMLMeshSerializer::~XMLMeshSerializer() {}

// Returns false when the file could not be saved, while an exception from building the document
// passes through to the caller. Either way the document and the mesh pointer are cleared, so the
// serializer can be used again and keeps no pointer to a mesh it does not own.
bool XMLMeshSerializer::exportMesh(const Mesh* mesh, const String& filename)
{
    LogScope scope("XMLMeshSerializer::exportMesh()");
    mpMesh = mesh;
    mXMLDoc.reset(new TiXmlDocument);
    // The root has to be there before writeMesh runs, which fetches it with RootElement() and
    // appends to it unchecked.
    mXMLDoc->LinkEndChild(new TiXmlElement("mesh"));
    try
    {
        writeMesh(mesh);
    }
    catch (...)
    {
        mXMLDoc.reset();
        mpMesh = nullptr;
        throw;
    }
    const bool saved = Quorvel::SaveXmlDocument(*mXMLDoc, filename);
    mXMLDoc.reset();
    mpMesh = nullptr;
    return saved;
}

// Optional parts are left out when the mesh lacks them, whereas "submeshes" is written even when
// it stays empty. Several of the later writers make that decision themselves and may append
// nothing.
void XMLMeshSerializer::writeMesh(const Mesh* mesh)
{
    LogScope scope("XMLMeshSerializer::writeMesh()");
    TiXmlElement* rootNode = mXMLDoc->RootElement();
    if (mesh->sharedVertexData != nullptr)
        writeGeometry(AppendElement(rootNode, "sharedgeometry"), mesh->sharedVertexData);

    TiXmlElement* subMeshesNode = AppendElement(rootNode, "submeshes");
    for (unsigned short index = 0; index < mesh->getNumSubMeshes(); ++index)
        writeSubMesh(subMeshesNode, mesh->getSubMesh(index));

    // Bone assignments mean nothing without a skeleton, so they are written only along with the
    // link. These are the assignments of the shared vertices; writeSubMesh writes those of each
    // submesh.
    if (!mesh->getSkeletonName().empty())
    {
        writeSkeletonLink(rootNode, mesh->getSkeletonName());
        if (!mesh->getBoneAssignments().empty())
            writeBoneAssignments(AppendElement(rootNode, "boneassignments"), mesh->getBoneAssignments());
    }

    // The count includes level 0, the full-detail mesh itself, so a count of 1 means there are no
    // reduced levels to write.
    if (mesh->getNumLodLevels() > 1)
        writeLodInfo(rootNode, mesh);
    writeSubMeshNames(rootNode, mesh);
    writePoses(rootNode, mesh);
    writeAnimations(rootNode, mesh);
    writeExtremes(rootNode, mesh);
}

// Serves both the shared vertices and a submesh's own ones; the caller supplies the parent
// element. Each bound buffer becomes its own "vertexbuffer" with a full run of "vertex" elements,
// so a vertex whose data is split over two buffers appears once under each.
void XMLMeshSerializer::writeGeometry(TiXmlElement* parent, const VertexData* vertexData)
{
    LogScope scope("XMLMeshSerializer::writeGeometry()");
    parent->SetAttribute("vertexcount", StringConverter::toString(vertexData->vertexCount));

    const VertexDeclaration* declaration = vertexData->vertexDeclaration;
    // The binding map is ordered by source index.
    for (const auto& binding : vertexData->vertexBufferBinding->getBindings())
    {
        TiXmlElement* bufferNode = AppendElement(parent, "vertexbuffer");
        const VertexDeclaration::VertexElementList elements = declaration->findElementsBySource(binding.first);
        const HardwareVertexBufferSharedPtr& buffer = binding.second;

        // Restarts for each buffer, as the numbers in the attribute names are local to their
        // "vertexbuffer".
        unsigned short textureCoordinates = 0;
        for (const VertexElement& element : elements)
        {
            DeclareVertexElement(bufferNode, element, textureCoordinates);
            if (element.getSemantic() == VES_TEXTURE_COORDINATES)
                ++textureCoordinates;
        }
        if (textureCoordinates > 0)
            bufferNode->SetAttribute("texture_coords", StringConverter::toString(textureCoordinates));

        // The guard belongs to the loop body, so one buffer is unlocked before the next is locked.
        ReadLock lock(buffer.get());
        const size_t vertexSize = buffer->getVertexSize();
        // The vertex data may begin inside the buffer: with vertexStart 10 and a vertex size of
        // 32, reading begins at byte 320. The stride is the buffer's own vertex size, which also
        // steps over bytes that no element describes.
        const unsigned char* vertex = lock.Data() + vertexData->vertexStart * vertexSize;
        for (size_t number = 0; number < vertexData->vertexCount; ++number, vertex += vertexSize)
        {
            TiXmlElement* vertexNode = AppendElement(bufferNode, "vertex");
            for (const VertexElement& element : elements)
                WriteVertexElement(vertexNode, element, vertex + element.getOffset());
        }
    }
}

// Reads the skeleton name through mpMesh, so it works only while an export is running.
void XMLMeshSerializer::writeSubMesh(TiXmlElement* subMeshesNode, const SubMesh* subMesh)
{
    LogScope scope("XMLMeshSerializer::writeSubMesh()");
    TiXmlElement* subMeshNode = AppendElement(subMeshesNode, "submesh");
    const IndexData* indexData = subMesh->indexData;
    // A submesh may have no index buffer. It then reports false for "use32bitindexes" and gets no
    // "faces"; testing this first also keeps the type query below from dereferencing a null
    // buffer.
    const bool hasIndexBuffer = indexData != nullptr && indexData->indexBuffer;
    subMeshNode->SetAttribute("material", subMesh->getMaterialName());
    subMeshNode->SetAttribute("usesharedvertices", BoolText(subMesh->useSharedVertices));
    subMeshNode->SetAttribute(
        "use32bitindexes",
        BoolText(hasIndexBuffer && indexData->indexBuffer->getType() == HardwareIndexBuffer::IT_32BIT));
    if (const char* operationType = OperationTypeWord(subMesh->operationType))
        subMeshNode->SetAttribute("operationtype", operationType);

    if (hasIndexBuffer && indexData->indexCount > 0)
        writeFaces(subMeshNode, subMesh);
    // A submesh that uses the shared vertices gets no geometry here, because writeMesh has already
    // written them once for the whole mesh.
    if (!subMesh->useSharedVertices && subMesh->vertexData != nullptr)
        writeGeometry(AppendElement(subMeshNode, "geometry"), subMesh->vertexData);
    writeTextureAliases(subMeshNode, subMesh);
    // Unlike at mesh level, the element is written even when the submesh has no assignments,
    // provided the mesh names a skeleton.
    if (!mpMesh->getSkeletonName().empty())
        writeBoneAssignments(AppendElement(subMeshNode, "boneassignments"), subMesh->getBoneAssignments());
}

// Triangle lists are written as whole triangles and line lists as whole segments, OGRE's own forms;
// every other type as its indices in order, three on the first face and one on each later face,
// which needs at least three indices.
void XMLMeshSerializer::writeFaces(TiXmlElement* subMeshNode, const SubMesh* subMesh)
{
    const IndexData* indexData = subMesh->indexData;
    const size_t indexCount = indexData->indexCount;
    size_t faceCount;
    size_t firstFaceCorners;
    size_t laterFaceCorners;
    switch (subMesh->operationType)
    {
    case RenderOperation::OT_TRIANGLE_LIST:
        // Indices that do not fill a whole triangle are dropped: 7 indices give 2 faces and the
        // last index is not read.
        faceCount = indexCount / 3;
        firstFaceCorners = laterFaceCorners = 3;
        break;
    case RenderOperation::OT_LINE_LIST:
        faceCount = indexCount / 2;
        firstFaceCorners = laterFaceCorners = 2;
        break;
    default:
        // The guard keeps the unsigned subtraction from wrapping around for 0 or 1 indices. A
        // strip of 5 indices gives 3 faces holding 3 + 1 + 1 = 5 indices, so the reader ends
        // exactly at the index count.
        faceCount = indexCount < 3 ? 0 : indexCount - 2;
        firstFaceCorners = 3;
        laterFaceCorners = 1;
        break;
    }

    static const char* const CornerNames[] = {"v1", "v2", "v3"};
    TiXmlElement* facesNode = AppendElement(subMeshNode, "faces");
    facesNode->SetAttribute("count", StringConverter::toString(faceCount));
    // The count of 0 has been written by now; returning here avoids locking a buffer that would
    // not be read.
    if (faceCount == 0)
        return;
    IndexReader indices(indexData);
    for (size_t face = 0; face < faceCount; ++face)
    {
        TiXmlElement* faceNode = AppendElement(facesNode, "face");
        // Indices are read in one continuous run across the faces, so the later faces of a strip
        // or fan hold just their one new index, as "v1".
        const size_t corners = face == 0 ? firstFaceCorners : laterFaceCorners;
        for (size_t corner = 0; corner < corners; ++corner)
            faceNode->SetAttribute(CornerNames[corner], StringConverter::toString(indices.Next()));
    }
}

void XMLMeshSerializer::writeTextureAliases(TiXmlElement* subMeshNode, const SubMesh* subMesh)
{
    LogScope scope("XMLMeshSerializer::writeTextureAliases()");
    if (!subMesh->hasTextureAliases())
        return;
    TiXmlElement* texturesNode = AppendElement(subMeshNode, "textures");
    // The alias table is ordered by alias.
    SubMesh::AliasTextureIterator aliases = subMesh->getAliasTextureIterator();
    while (aliases.hasMoreElements())
    {
        // Both peeks look at the current entry without leaving it, so key and value belong
        // together; moveNext() must come after them, and without it the loop would not end.
        TiXmlElement* textureNode = AppendElement(texturesNode, "texture");
        textureNode->SetAttribute("alias", aliases.peekNextKey());
        textureNode->SetAttribute("name", aliases.peekNextValue());
        aliases.moveNext();
    }
}

void XMLMeshSerializer::writeSkeletonLink(TiXmlElement* meshNode, const String& skeletonName)
{
    LogScope scope("XMLMeshSerializer::writeSkeletonLink()");
    AppendElement(meshNode, "skeletonlink")->SetAttribute("name", skeletonName);
}

// The map key is not used, because each assignment carries its own vertex index. A vertex bound to
// several bones appears once for each of them.
void XMLMeshSerializer::writeBoneAssignments(TiXmlElement* parent, const Mesh::VertexBoneAssignmentList& assignments)
{
    for (const auto& entry : assignments)
        writeVertexBoneAssignment(parent, entry.second);
}

void XMLMeshSerializer::writeVertexBoneAssignment(TiXmlElement* boneAssignmentsNode,
                                                  const VertexBoneAssignment& assignment)
{
    TiXmlElement* node = AppendElement(boneAssignmentsNode, "vertexboneassignment");
    node->SetAttribute("vertexindex", StringConverter::toString(assignment.vertexIndex));
    node->SetAttribute("boneindex", StringConverter::toString(assignment.boneIndex));
    node->SetAttribute("weight", FloatText(assignment.weight));
}

void XMLMeshSerializer::writeLodInfo(TiXmlElement* meshNode, const Mesh* mesh)
{
    LogScope scope("XMLMeshSerializer::writeLodInfo()");
    TiXmlElement* lodNode = AppendElement(meshNode, "levelofdetail");
    const unsigned short levels = mesh->getNumLodLevels();
    lodNode->SetAttribute("numlevels", StringConverter::toString(levels));
    lodNode->SetAttribute("manual", BoolText(mesh->hasManualLodLevel()));
    lodNode->SetAttribute("strategy", mesh->getLodStrategy()->getName());
    // Starts at 1 because level 0 is the mesh already written. "numlevels" does count it, so a
    // value of 3 goes with two child elements.
    for (unsigned short level = 1; level < levels; ++level)
    {
        const MeshLodUsage& usage = mesh->getLodLevel(level);
        // The manual flag belongs to the mesh as a whole, so one export holds either manual or
        // generated levels, not a mixture.
        if (mesh->hasManualLodLevel())
            writeLodUsageManual(lodNode, level, usage);
        else
            writeLodUsageGenerated(lodNode, level, usage, mesh);
    }
}

void XMLMeshSerializer::writeLodUsageManual(TiXmlElement* lodNode, unsigned short levelNumber, const MeshLodUsage& usage)
{
    LogScope scope("XMLMeshSerializer::writeLodUsageManual()");
    TiXmlElement* manualNode = AppendElement(lodNode, "lodmanual");
    // The value is written as the user gave it, in the units of the strategy named on the parent,
    // not in the form the strategy converts it to for its comparisons.
    manualNode->SetAttribute("value", FloatText(usage.userValue));
    manualNode->SetAttribute("meshname", usage.manualName);
}

// Writes one face list for each submesh, including those with no faces left at this level, so the
// lists line up with the submeshes.
void XMLMeshSerializer::writeLodUsageGenerated(TiXmlElement* lodNode, unsigned short levelNumber,
                                               const MeshLodUsage& usage, const Mesh* mesh)
{
    LogScope scope("XMLMeshSerializer::writeLodUsageGenerated()");
    TiXmlElement* generatedNode = AppendElement(lodNode, "lodgenerated");
    generatedNode->SetAttribute("value", FloatText(usage.userValue));
    for (unsigned short subMeshIndex = 0; subMeshIndex < mesh->getNumSubMeshes(); ++subMeshIndex)
    {
        TiXmlElement* faceListNode = AppendElement(generatedNode, "lodfacelist");
        faceListNode->SetAttribute("submeshindex", StringConverter::toString(subMeshIndex));
        // The lists begin with the first reduced level, so level 1 is found at index 0. The level
        // number must therefore be at least 1, which the loop in writeLodInfo ensures.
        const IndexData* faceList = mesh->getSubMesh(subMeshIndex)->mLodFaceList[levelNumber - 1];
        const size_t faceCount = faceList->indexCount / 3;
        faceListNode->SetAttribute("numfaces", StringConverter::toString(faceCount));
        if (faceCount == 0)
            continue;
        // Built only for lists with faces, since its constructor dereferences and locks the index
        // buffer. It starts at the list's own indexStart, so lists that share one buffer are read
        // from their own ranges.
        IndexReader indices(faceList);
        for (size_t face = 0; face < faceCount; ++face)
        {
            TiXmlElement* faceNode = AppendElement(faceListNode, "face");
            // Each call moves the reader on, so the three statements must keep this order to
            // preserve the winding of the triangle.
            faceNode->SetAttribute("v1", StringConverter::toString(indices.Next()));
            faceNode->SetAttribute("v2", StringConverter::toString(indices.Next()));
            faceNode->SetAttribute("v3", StringConverter::toString(indices.Next()));
        }
    }
}

// Names are stored apart from the submeshes, so each entry carries the index of the submesh it
// belongs to; submeshes without a name do not appear.
void XMLMeshSerializer::writeSubMeshNames(TiXmlElement* meshNode, const Mesh* mesh)
{
    LogScope scope("XMLMeshSerializer::writeSubMeshNames()");
    const Mesh::SubMeshNameMap& names = mesh->getSubMeshNameMap();
    if (names.empty())
        return;
    TiXmlElement* namesNode = AppendElement(meshNode, "submeshnames");
    for (const auto& entry : names)
    {
        TiXmlElement* nameNode = AppendElement(namesNode, "submeshname");
        nameNode->SetAttribute("name", entry.first);
        nameNode->SetAttribute("index", StringConverter::toString(entry.second));
    }
}

namespace {

// Vertex tracks and poses name their target: 0 the shared vertex data, n the submesh n - 1.
void SetTargetAttributes(TiXmlElement* node, unsigned short target)
{
    if (target == 0)
    {
        node->SetAttribute("target", "mesh");
        return;
    }
    node->SetAttribute("target", "submesh");
    node->SetAttribute("index", StringConverter::toString(target - 1));
}

}  // namespace

void XMLMeshSerializer::writePoses(TiXmlElement* meshNode, const Mesh* mesh)
{
    LogScope scope("XMLMeshSerializer::writePoses()");
    const PoseList& poses = mesh->getPoseList();
    if (poses.empty())
        return;
    TiXmlElement* posesNode = AppendElement(meshNode, "poses");
    // The list order must be kept, because the "poseindex" values in the pose key frames refer to
    // poses by their position in this list.
    for (const Pose* pose : poses)
    {
        TiXmlElement* poseNode = AppendElement(posesNode, "pose");
        SetTargetAttributes(poseNode, pose->getTarget());
        poseNode->SetAttribute("name", pose->getName());
        // The offsets are ordered by vertex index.
        for (const auto& offset : pose->getVertexOffsets())
        {
            TiXmlElement* offsetNode = AppendElement(poseNode, "poseoffset");
            offsetNode->SetAttribute("index", StringConverter::toString(offset.first));
            SetVectorAttributes(offsetNode, offset.second);
        }
    }
}

// Covers the vertex animations held by the mesh. The handle of a track doubles as its target,
// which is why it goes through the same helper as the targets of the poses.
void XMLMeshSerializer::writeAnimations(TiXmlElement* meshNode, const Mesh* mesh)
{
    LogScope scope("XMLMeshSerializer::writeAnimations()");
    if (mesh->getNumAnimations() == 0)
        return;
    TiXmlElement* animationsNode = AppendElement(meshNode, "animations");
    for (unsigned short index = 0; index < mesh->getNumAnimations(); ++index)
    {
        const Animation* animation = mesh->getAnimation(index);
        TiXmlElement* animationNode = AppendElement(animationsNode, "animation");
        animationNode->SetAttribute("name", animation->getName());
        animationNode->SetAttribute("length", FloatText(animation->getLength()));
        TiXmlElement* tracksNode = AppendElement(animationNode, "tracks");
        // The track list is ordered by handle.
        for (const auto& entry : animation->_getVertexTrackList())
        {
            const VertexAnimationTrack* track = entry.second;
            TiXmlElement* trackNode = AppendElement(tracksNode, "track");
            SetTargetAttributes(trackNode, entry.first);
            // Any track that is not a morph track is written as a pose track, and the choice also
            // decides which kind of key frame is fetched from it.
            if (track->getAnimationType() == VAT_MORPH)
            {
                trackNode->SetAttribute("type", "morph");
                writeMorphKeyFrames(trackNode, track);
            }
            else
            {
                trackNode->SetAttribute("type", "pose");
                writePoseKeyFrames(trackNode, track);
            }
        }
    }
}

// Each key frame stores a complete set of positions, so its size comes from the vertex data the
// track is tied to. Without that data the count is 0 and the key frames are written with their
// times alone.
void XMLMeshSerializer::writeMorphKeyFrames(TiXmlElement* trackNode, const VertexAnimationTrack* track)
{
    LogScope scope("XMLMeshSerializer::writeMorphKeyFrames()");
    TiXmlElement* keyFramesNode = AppendElement(trackNode, "keyframes");
    const VertexData* target = track->getAssociatedVertexData();
    const size_t vertexCount = target != nullptr ? target->vertexCount : 0;
    for (unsigned short index = 0; index < track->getNumKeyFrames(); ++index)
    {
        const VertexMorphKeyFrame* keyFrame = track->getVertexMorphKeyFrame(index);
        TiXmlElement* keyFrameNode = AppendElement(keyFramesNode, "keyframe");
        keyFrameNode->SetAttribute("time", FloatText(keyFrame->getTime()));
        const HardwareVertexBufferSharedPtr& buffer = keyFrame->getVertexBuffer();
        // The "keyframe" element with its time is already in the document at this point, so a
        // frame without positions keeps its place in the sequence.
        if (vertexCount == 0 || !buffer)
            continue;
        // Positions lead each vertex; a buffer that also holds normals is walked by its own stride.
        const size_t stride = buffer->getVertexSize();
        // Held for one key frame at a time and released at the end of each pass.
        ReadLock lock(buffer.get());
        for (size_t vertex = 0; vertex < vertexCount; ++vertex)
        {
            const unsigned char* position = lock.Data() + vertex * stride;
            SetVectorAttributes(AppendElement(keyFrameNode, "position"),
                                Vector3(ReadFloat(position, 0), ReadFloat(position, 1), ReadFloat(position, 2)));
        }
    }
}

// Unlike morph frames, these hold no positions, just references to entries under "poses" with a
// weight for each. A frame without references is still written with its time.
void XMLMeshSerializer::writePoseKeyFrames(TiXmlElement* trackNode, const VertexAnimationTrack* track)
{
    LogScope scope("XMLMeshSerializer::writePoseKeyFrames()");
    TiXmlElement* keyFramesNode = AppendElement(trackNode, "keyframes");
    for (unsigned short index = 0; index < track->getNumKeyFrames(); ++index)
    {
        const VertexPoseKeyFrame* keyFrame = track->getVertexPoseKeyFrame(index);
        TiXmlElement* keyFrameNode = AppendElement(keyFramesNode, "keyframe");
        keyFrameNode->SetAttribute("time", FloatText(keyFrame->getTime()));
        for (const VertexPoseKeyFrame::PoseRef& reference : keyFrame->getPoseReferences())
        {
            TiXmlElement* referenceNode = AppendElement(keyFrameNode, "poseref");
            referenceNode->SetAttribute("poseindex", StringConverter::toString(reference.poseIndex));
            referenceNode->SetAttribute("influence", FloatText(reference.influence));
        }
    }
}

void XMLMeshSerializer::writeExtremes(TiXmlElement* meshNode, const Mesh* mesh)
{
    LogScope scope("XMLMeshSerializer::writeExtremes()");
    // Created when the first submesh with extremity points turns up, so a mesh without such points
    // gets no empty "extremes" element.
    TiXmlElement* extremesNode = nullptr;
    for (unsigned short index = 0; index < mesh->getNumSubMeshes(); ++index)
    {
        const SubMesh* subMesh = mesh->getSubMesh(index);
        if (subMesh->extremityPoints.empty())
            continue;
        if (extremesNode == nullptr)
            extremesNode = AppendElement(meshNode, "extremes");
        TiXmlElement* subMeshNode = AppendElement(extremesNode, "submesh_extremes");
        // The index is needed because submeshes without points are skipped, so the place of an
        // element here need not match that of its submesh.
        subMeshNode->SetAttribute("index", StringConverter::toString(index));
        for (const Vector3& point : subMesh->extremityPoints)
            SetVectorAttributes(AppendElement(subMeshNode, "position"), point);
    }
}

}  // namespace Ogre
