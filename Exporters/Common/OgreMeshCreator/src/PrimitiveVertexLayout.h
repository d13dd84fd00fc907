#pragma once

#include "OgreMeshCreator/OgreMeshCreator.h"

#include <OgreColourValue.h>
#include <OgreVector.h>

namespace Quorvel {

// The packing of one primitive vertex in buffer source 0: position, normal, tangent and binormal
// (as texture coordinates in "tex0tex1" mode), the (u, v) sets, the colour, then tangent and binormal
// under their own semantics.
class PrimitiveVertexLayout
{
public:
    // The set count includes the sets that hold the tangent and binormal.
    PrimitiveVertexLayout(const PrimitiveVertexOptions& options, bool normal, bool tangent, bool binormal,
                          int textureCoordinateSetCount);

    // Adds the elements to the declaration.
    void Declare(Ogre::VertexDeclaration* declaration) const;

    size_t VertexSize() const { return m_vertexSize; }
    bool HasTangent() const { return m_tangentOffset != NoElement; }
    bool HasBinormal() const { return m_binormalOffset != NoElement; }
    // The first texture coordinate set that holds (u, v), the source of generated tangents.
    unsigned short FirstUvSet() const { return m_firstUvSet; }
    Ogre::VertexElementSemantic TangentSemantic() const;

    // Writes one vertex; absent elements are skipped.
    void Write(unsigned char* vertex, const Ogre::Vector3& position, const Ogre::Vector3& normal,
               const Ogre::Vector3& tangent, const Ogre::Vector3& binormal, const Ogre::Vector2& uv,
               const Ogre::ColourValue& colour) const;

    // In place over every vertex of the locked buffer: binormal = tangent x normal, normalised.
    void BuildBinormals(unsigned char* vertices, size_t vertexCount) const;

private:
    static const size_t NoElement = static_cast<size_t>(-1);

    size_t Add(size_t size);

    bool m_textureTangents;
    bool m_tangentParityInW;
    Ogre::VertexElementType m_colourType;
    size_t m_vertexSize = 0;
    size_t m_positionOffset = NoElement;
    size_t m_normalOffset = NoElement;
    size_t m_tangentOffset = NoElement;
    size_t m_binormalOffset = NoElement;
    size_t m_uvOffset = NoElement;
    unsigned short m_firstUvSet = 0;
    unsigned short m_uvSetCount = 0;
    size_t m_colourOffset = NoElement;
};

// A colour from the primitives' table of seven, picked at random.
Ogre::ColourValue RandomPrimitiveColour();

}  // namespace Quorvel
