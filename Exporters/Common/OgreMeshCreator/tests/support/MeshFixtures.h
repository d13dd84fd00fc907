#pragma once

#include "foundation/LogListener.h"

#include <OgreMesh.h>
#include <OgreRenderOperation.h>
#include <OgreSkeleton.h>

#include <tinyxml.h>

#include <string>
#include <vector>

namespace QuorvelTest {

// Vertex bytes packed element after element, as a buffer holds them.
class VertexBytes
{
public:
    VertexBytes& Floats(std::initializer_list<float> values);
    VertexBytes& Packed(Ogre::uint32 value);
    VertexBytes& Append(const VertexBytes& other);
    const std::vector<unsigned char>& Bytes() const { return m_bytes; }

private:
    std::vector<unsigned char> m_bytes;
};

struct ElementSpec {
    Ogre::VertexElementSemantic semantic;
    Ogre::VertexElementType type;
    unsigned short index = 0;
};

// Vertex data with the elements packed in one buffer at source 0 (and, when given, an empty second
// binding), filled from the bytes; vertexCount vertices from vertexStart on.
Ogre::VertexData* MakeVertexData(const std::vector<ElementSpec>& elements, const VertexBytes& bytes,
                                 size_t vertexCount, size_t vertexStart = 0);

// A submesh with its own vertex data and the indices (none: no index buffer).
Ogre::SubMesh* AddSubMesh(Ogre::Mesh* mesh, const std::string& material, Ogre::VertexData* vertexData,
                          const std::vector<Ogre::uint32>& indices,
                          Ogre::RenderOperation::OperationType type = Ogre::RenderOperation::OT_TRIANGLE_LIST,
                          bool use32BitIndices = false, size_t indexStart = 0);

// A manual mesh in the group with a placeholder for each material it will name, as exported meshes get.
Ogre::MeshPtr CreateMesh(const std::string& name, const std::string& group = "General");

// A submesh of triangles over a strip of vertexCount vertices with position, normal, one (u, v) set,
// a packed colour and a four-float tangent; its bounds are merged into the mesh's.
Ogre::SubMesh* AddStripOfTriangles(Ogre::Mesh* mesh, const std::string& material, size_t vertexCount,
                                   float offset, bool use32BitIndices);

// The bounds of the mesh's submeshes' positions: the box and the distance of the farthest vertex.
struct PositionBounds {
    Ogre::AxisAlignedBox box;
    float radius = 0;
};
PositionBounds BoundsOfPositions(const Ogre::Mesh* mesh);
// Gives the mesh those bounds, as OGRE's XML converter would.
void SetBoundsFromPositions(Ogre::Mesh* mesh);

// The written file parsed; fails the test when it does not parse.
struct ParsedXml {
    explicit ParsedXml(const std::string& path);
    TiXmlDocument document;
    const TiXmlElement* Root() const { return document.RootElement(); }
};

// The attribute names of the element in order, joined by blanks.
std::string AttributeNames(const TiXmlElement* element);
// The names of the child elements in order, joined by blanks.
std::string ChildNames(const TiXmlElement* element);
// The first element along the path of child names, such as "submeshes/submesh/faces"; null when absent.
const TiXmlElement* Find(const TiXmlElement* element, const std::string& path);
std::string Attribute(const TiXmlElement* element, const char* name);

// Remembers every message at or below its level, registered for its own lifetime.
class RecordingLogListener : public Quorvel::LogListener
{
public:
    explicit RecordingLogListener(int level);
    ~RecordingLogListener() override;
    void Log(int level, const wxString& text) override;
    std::vector<std::string> lines;
};

}  // namespace QuorvelTest
