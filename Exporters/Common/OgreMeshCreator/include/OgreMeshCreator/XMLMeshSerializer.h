#pragma once

#include <OgreMesh.h>

#include <memory>

class TiXmlDocument;
class TiXmlElement;

namespace Ogre {

// Writes a mesh as OGRE's XML mesh form (.mesh.xml), which OGRE's own XML converter turns back into
// the binary form. The whole document is built in memory and printed in one pass at the end.
class XMLMeshSerializer
{
public:
    XMLMeshSerializer();
    virtual ~XMLMeshSerializer();

    // Writes the mesh to the file (a full path). An OGRE exception while the mesh is read passes to
    // the caller before the file is touched; a file that cannot be written is logged at level 0 and
    // leaves an earlier file as it was, and gives false.
    bool exportMesh(const Mesh* mesh, const String& filename);

private:
    void writeMesh(const Mesh* mesh);
    void writeGeometry(TiXmlElement* parent, const VertexData* vertexData);
    void writeSubMesh(TiXmlElement* subMeshesNode, const SubMesh* subMesh);
    void writeFaces(TiXmlElement* subMeshNode, const SubMesh* subMesh);
    void writeTextureAliases(TiXmlElement* subMeshNode, const SubMesh* subMesh);
    void writeSkeletonLink(TiXmlElement* meshNode, const String& skeletonName);
    void writeBoneAssignments(TiXmlElement* parent, const Mesh::VertexBoneAssignmentList& assignments);
    void writeVertexBoneAssignment(TiXmlElement* boneAssignmentsNode, const VertexBoneAssignment& assignment);
    void writeLodInfo(TiXmlElement* meshNode, const Mesh* mesh);
    void writeLodUsageManual(TiXmlElement* lodNode, unsigned short levelNumber, const MeshLodUsage& usage);
    void writeLodUsageGenerated(TiXmlElement* lodNode, unsigned short levelNumber, const MeshLodUsage& usage,
                                const Mesh* mesh);
    void writeSubMeshNames(TiXmlElement* meshNode, const Mesh* mesh);
    void writePoses(TiXmlElement* meshNode, const Mesh* mesh);
    void writeAnimations(TiXmlElement* meshNode, const Mesh* mesh);
    void writeMorphKeyFrames(TiXmlElement* trackNode, const VertexAnimationTrack* track);
    void writePoseKeyFrames(TiXmlElement* trackNode, const VertexAnimationTrack* track);
    void writeExtremes(TiXmlElement* meshNode, const Mesh* mesh);

    std::unique_ptr<TiXmlDocument> mXMLDoc;
    const Mesh* mpMesh;
};

}  // namespace Ogre
