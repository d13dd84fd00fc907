/*
 * Builds small OGRE meshes in memory and gives tests ways to check what was written from them.
 * Bytes packed vertex by vertex become a vertex buffer, that buffer goes into a submesh with its
 * indices, and the mesh's bounds are then computed by reading the positions back out of the
 * buffers. OGRE's buffer and material managers must exist before any mesh is built. The XML
 * helpers walk a parsed file and, on the lookup path, let a missing element through as null, so a
 * test can compare against a plain string. The log listener collects messages while it is in
 * scope.
 */
#include "MeshFixtures.h"

#include "OgreMeshCreator/BuiltResources.h"
#include "foundation/Logging.h"

#include <OgreHardwareBufferManager.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgreSubMesh.h>

#include <gtest/gtest.h>

#include <cstring>

namespace QuorvelTest {

// Grows the array first and copies each float's raw bytes to the old end, so nothing is padded or
// aligned. Returning the object lets one vertex be written as a single chain.
VertexBytes& VertexBytes::Floats(std::initializer_list<float> values)
{
    for (float value : values)
    {
        const size_t at = m_bytes.size();
        m_bytes.resize(at + sizeof(float));
        std::memcpy(m_bytes.data() + at, &value, sizeof(float));
    }
    return *this;
}

VertexBytes& VertexBytes::Packed(Ogre::uint32 value)
{
    const size_t at = m_bytes.size();
    m_bytes.resize(at + sizeof(value));
    std::memcpy(m_bytes.data() + at, &value, sizeof(value));
    return *this;
}

VertexBytes& VertexBytes::Append(const VertexBytes& other)
{
    m_bytes.insert(m_bytes.end(), other.m_bytes.begin(), other.m_bytes.end());
    return *this;
}

// The elements must be listed in the order their bytes were appended, and there must be at least
// one, because the summed size is a divisor below. The caller gets a bare pointer, which the
// submesh owns once it is assigned there.
Ogre::VertexData* MakeVertexData(const std::vector<ElementSpec>& elements, const VertexBytes& bytes,
                                 size_t vertexCount, size_t vertexStart)
{
    Ogre::VertexData* data = new Ogre::VertexData;
    size_t offset = 0;
    for (const ElementSpec& element : elements)
        offset += data->vertexDeclaration->addElement(0, offset, element.type, element.semantic, element.index).getSize();
    // After the loop the offset is the size of one vertex. The buffer is sized by the bytes and
    // not by vertexCount, since vertices ahead of vertexStart need room too; the bytes must make
    // up whole vertices.
    const size_t bufferVertices = bytes.Bytes().size() / offset;
    Ogre::HardwareVertexBufferSharedPtr buffer = Ogre::HardwareBufferManager::getSingleton().createVertexBuffer(
        offset, bufferVertices, Ogre::HardwareBuffer::HBU_STATIC, true);
    buffer->writeData(0, bytes.Bytes().size(), bytes.Bytes().data());
    data->vertexBufferBinding->setBinding(0, buffer);
    data->vertexStart = vertexStart;
    data->vertexCount = vertexCount;
    return data;
}

Ogre::SubMesh* AddSubMesh(Ogre::Mesh* mesh, const std::string& material, Ogre::VertexData* vertexData,
                          const std::vector<Ogre::uint32>& indices, Ogre::RenderOperation::OperationType type,
                          bool use32BitIndices, size_t indexStart)
{
    // The material has to exist before the submesh names it; one already in the mesh's group is
    // reused.
    if (!Ogre::MaterialManager::getSingleton().resourceExists(material, mesh->getGroup()))
        Ogre::MaterialManager::getSingleton().create(material, mesh->getGroup());
    Ogre::SubMesh* subMesh = mesh->createSubMesh();
    subMesh->useSharedVertices = false;
    subMesh->vertexData = vertexData;
    subMesh->operationType = type;
    subMesh->setMaterialName(material);
    if (indices.empty())
        return subMesh;
    const auto indexType = use32BitIndices ? Ogre::HardwareIndexBuffer::IT_32BIT : Ogre::HardwareIndexBuffer::IT_16BIT;
    Ogre::HardwareIndexBufferSharedPtr buffer = Ogre::HardwareBufferManager::getSingleton().createIndexBuffer(
        indexType, indices.size(), Ogre::HardwareBuffer::HBU_STATIC, true);
    if (use32BitIndices)
    {
        buffer->writeData(0, buffer->getSizeInBytes(), indices.data());
    }
    else
    {
        // The indices arrive as 32-bit values and must be narrowed one by one for a 16-bit buffer.
        // They must stay below 65536: 65536 itself would become 0.
        std::vector<Ogre::uint16> narrow(indices.begin(), indices.end());
        buffer->writeData(0, buffer->getSizeInBytes(), narrow.data());
    }
    subMesh->indexData->indexBuffer = buffer;
    subMesh->indexData->indexStart = indexStart;
    // The buffer holds all the indices, but drawing skips the first indexStart of them: 9 indices
    // with a start of 3 leave a count of 6. The start must not exceed the number of indices, or
    // the unsigned subtraction wraps.
    subMesh->indexData->indexCount = indices.size() - indexStart;
    return subMesh;
}

Ogre::MeshPtr CreateMesh(const std::string& name, const std::string& group)
{
    Ogre::MeshPtr mesh = Quorvel::CreateBuiltMesh(name, group);
    // Keeps OGRE from adding edge lists that the test did not ask for.
    mesh->setAutoBuildEdgeLists(false);
    return mesh;
}

Ogre::SubMesh* AddStripOfTriangles(Ogre::Mesh* mesh, const std::string& material, size_t vertexCount, float offset,
                                   bool use32BitIndices)
{
    VertexBytes bytes;
    // Vertices zigzag between y 0 and y 1, with x advancing every second one: from offset 0 they
    // run (0,0), (0,1), (1,0), (1,1). The order of the chained calls must match the element list
    // below, 52 bytes a vertex. The multiplication varies the colour, and the mask keeps alpha
    // full: vertex 1 gets 0xFF9E3779.
    for (size_t vertex = 0; vertex < vertexCount; ++vertex)
    {
        const float x = offset + static_cast<float>(vertex / 2);
        const float y = static_cast<float>(vertex % 2);
        bytes.Floats({x, y, 0.25f * (vertex % 3)})
            .Floats({0, 0, 1})
            .Floats({x / 10, y})
            .Packed(0xFF000000u | static_cast<Ogre::uint32>(vertex * 2654435761u >> 8))
            .Floats({1, 0, 0, (vertex % 2) ? 1.0f : -1.0f});
    }
    Ogre::VertexData* data = MakeVertexData({{Ogre::VES_POSITION, Ogre::VET_FLOAT3},
                                             {Ogre::VES_NORMAL, Ogre::VET_FLOAT3},
                                             {Ogre::VES_TEXTURE_COORDINATES, Ogre::VET_FLOAT2},
                                             {Ogre::VES_DIFFUSE, Ogre::VET_COLOUR_ARGB},
                                             {Ogre::VES_TANGENT, Ogre::VET_FLOAT4}},
                                            bytes, vertexCount);
    std::vector<Ogre::uint32> indices;
    // Odd triangles swap their last two corners so that all wind the same way: 0,1,2 then 1,3,2.
    // Adding 2 on the left avoids an underflow, so fewer than three vertices give no triangles and
    // hence no index buffer.
    for (Ogre::uint32 first = 0; first + 2 < vertexCount; ++first)
        indices.insert(indices.end(), {first, first + 1 + first % 2, first + 2 - first % 2});
    Ogre::SubMesh* subMesh = AddSubMesh(mesh, material, data, indices, Ogre::RenderOperation::OT_TRIANGLE_LIST,
                                        use32BitIndices);
    SetBoundsFromPositions(mesh);
    return subMesh;
}

void SetBoundsFromPositions(Ogre::Mesh* mesh)
{
    const PositionBounds bounds = BoundsOfPositions(mesh);
    // False leaves the box unpadded. Setting the box also derives a radius from it, so the
    // measured radius has to be set afterwards.
    mesh->_setBounds(bounds.box, false);
    mesh->_setBoundingSphereRadius(bounds.radius);
}

// The radius is measured from the mesh's origin, not from the centre of the box. Each submesh
// needs a position element of three floats; a mesh without submeshes yields a null box and radius
// 0.
PositionBounds BoundsOfPositions(const Ogre::Mesh* mesh)
{
    PositionBounds bounds;
    for (const Ogre::SubMesh* subMesh : mesh->getSubMeshes())
    {
        const Ogre::VertexData* data = subMesh->useSharedVertices ? mesh->sharedVertexData : subMesh->vertexData;
        const Ogre::VertexElement* position = data->vertexDeclaration->findElementBySemantic(Ogre::VES_POSITION);
        Ogre::HardwareVertexBufferSharedPtr buffer = data->vertexBufferBinding->getBuffer(position->getSource());
        Ogre::HardwareBufferLockGuard lock(buffer, Ogre::HardwareBuffer::HBL_READ_ONLY);
        for (size_t vertex = 0; vertex < data->vertexCount; ++vertex)
        {
            Ogre::Vector3 point;
            // Counts from vertexStart, so leading vertices outside the drawn range don't widen the
            // bounds. With 52-byte vertices, a start of 1 and vertex 2, the read begins at byte
            // 156 plus the position's offset.
            std::memcpy(point.ptr(),
                        static_cast<const unsigned char*>(lock.pData) +
                            (data->vertexStart + vertex) * buffer->getVertexSize() + position->getOffset(),
                        sizeof(float) * 3);
            bounds.box.merge(point);
            bounds.radius = std::max(bounds.radius, point.length());
        }
    }
    return bounds;
}

ParsedXml::ParsedXml(const std::string& path)
{
    // A failed expectation doesn't stop the test, so the root may be null afterwards; Find and
    // Attribute accept that, while AttributeNames and ChildNames need an element.
    EXPECT_TRUE(document.LoadFile(path)) << path << ": " << document.ErrorDesc();
}

std::string AttributeNames(const TiXmlElement* element)
{
    std::string names;
    for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next())
        names += (names.empty() ? "" : " ") + std::string(attribute->Name());
    return names;
}

std::string ChildNames(const TiXmlElement* element)
{
    std::string names;
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
        names += (names.empty() ? "" : " ") + std::string(child->Value());
    return names;
}

// Takes the first child of each name and never backtracks: for "submesh/faces", a second submesh
// is not tried when the first has no faces.
const TiXmlElement* Find(const TiXmlElement* element, const std::string& path)
{
    size_t start = 0;
    while (element != nullptr && start <= path.size())
    {
        const size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        element = element->FirstChildElement(name);
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return element;
}

std::string Attribute(const TiXmlElement* element, const char* name)
{
    const char* value = element != nullptr ? element->Attribute(name) : nullptr;
    // Tells an absent attribute, or an absent element, from one whose value is empty.
    return value != nullptr ? value : "(none)";
}

RecordingLogListener::RecordingLogListener(int level) : Quorvel::LogListener(level)
{
    // Registered in the body, when the list of lines already exists to receive messages; the
    // destructor unregisters before that list is destroyed.
    Quorvel::AddLogListener(this);
}

RecordingLogListener::~RecordingLogListener() { Quorvel::RemoveLogListener(this); }

void RecordingLogListener::Log(int level, const wxString& text)
{
    // Stores the level in front of the UTF-8 text, so a message "done" at level 2 is kept as
    // "2:done".
    lines.push_back(std::to_string(level) + ":" + text.utf8_string());
}

}  // namespace QuorvelTest
