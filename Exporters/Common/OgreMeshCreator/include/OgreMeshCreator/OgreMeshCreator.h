#pragma once

#include "foundation/UpAxisConversion.h"

#include <OgreHardwareBuffer.h>
#include <OgreMesh.h>
#include <OgrePlane.h>

namespace Quorvel {

// What the vertices of a primitive mesh carry and how they are packed.
struct PrimitiveVertexOptions {
    // 0: tangents and binormals take their own semantics; 1: they are stored as texture coordinate
    // sets 0 and 1 (the "tex0tex1" scene setting).
    int tangentSemantics = 0;
    // Colours packed for OpenGL (ABGR) or Direct3D (ARGB).
    bool isOpenGLRenderSystem = true;
    // Plane only: white vertices instead of random colours.
    bool whiteColours = false;
    bool generateTangents = false;
    bool generateBinormals = false;
    // Four-component tangents with the parity in w.
    bool tangentParityInW = false;
};

// Builds OGRE meshes for exported and viewed objects.
class OgreMeshCreator
{
public:
    // A plane of OGRE's own construction whose vertices also carry tangents, binormals and colours.
    // One shared vertex buffer, one submesh of 16-bit triangles, so (xSegments + 1) * (ySegments + 1)
    // may not exceed 65536. Raises Ogre::InvalidParametersException when the up vector is parallel
    // to the plane's normal; OGRE's own errors pass through as well.
    static Ogre::MeshPtr CreatePlane(const PrimitiveVertexOptions& options, const Ogre::String& name,
                                     const Ogre::String& group, const Ogre::Plane& plane, float width, float height,
                                     int xSegments, int ySegments, bool normals, int textureCoordinateSetCount,
                                     float uTile, float vTile, const Ogre::Vector3& upVector,
                                     Ogre::HardwareBuffer::Usage vertexBufferUsage,
                                     Ogre::HardwareBuffer::Usage indexBufferUsage, bool vertexShadowBuffer,
                                     bool indexShadowBuffer);

    // The material viewer's cube "__QuorvelMaterialViewerCube": 10 x 10 squares a side, 3600 vertices
    // with the normal of their side and six texture coordinate sets, built Z up and converted.
    static Ogre::MeshPtr CreateCube(const PrimitiveVertexOptions& options, const UpAxisConversion& conversion,
                                    float size);

    // The material viewer's sphere "__QuorvelMaterialViewerSphere": 21 rings of 21 vertices.
    static Ogre::MeshPtr CreateSphere(const PrimitiveVertexOptions& options, const UpAxisConversion& conversion,
                                      float radius);

    static const char* const MaterialViewerGroup;
    static const char* const MaterialViewerCubeName;
    static const char* const MaterialViewerSphereName;
};

}  // namespace Quorvel
