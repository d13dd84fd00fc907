/*
 * Computes the byte offsets of the elements in one interleaved vertex and uses them both to
 * describe the buffer and to fill it. The constructor fixes the offsets once; Declare and Write
 * then read the same members, so the declaration and the bytes agree. An element left out keeps
 * the NoElement offset, which the later methods test before touching it. BuildBinormals works on
 * vertices that already hold their tangents and normals.
 */
#include "PrimitiveVertexLayout.h"

#include <OgreHardwareVertexBuffer.h>
#include <OgreMath.h>

#include <cstring>

namespace Quorvel {

namespace {

const size_t Float2Size = 2 * sizeof(float);
const size_t Float3Size = 3 * sizeof(float);
const size_t Float4Size = 4 * sizeof(float);
const size_t ColourSize = sizeof(Ogre::uint32);

// Bytes are copied rather than assigned through a float pointer, so the destination needs no
// particular alignment.
void WriteFloats(unsigned char* destination, const float* values, size_t count)
{
    std::memcpy(destination, values, count * sizeof(float));
}

Ogre::Vector3 ReadVector(const unsigned char* source)
{
    Ogre::Vector3 vector;
    std::memcpy(vector.ptr(), source, Float3Size);
    return vector;
}

}  // namespace

// The order of the Add calls is the order in memory. With texture tangents, parity in w, a normal,
// a tangent, a binormal and three sets, the offsets are position 0, normal 12, tangent 24,
// binormal 40, (u, v) 52 and colour 60, which makes 64 bytes. The tangent and binormal then use up
// two of the three sets, leaving one for (u, v).
PrimitiveVertexLayout::PrimitiveVertexLayout(const PrimitiveVertexOptions& options, bool normal, bool tangent,
                                             bool binormal, int textureCoordinateSetCount)
    : m_textureTangents(options.tangentSemantics == 1),
      m_tangentParityInW(options.tangentParityInW),
      m_colourType(options.isOpenGLRenderSystem ? Ogre::VET_COLOUR_ABGR : Ogre::VET_COLOUR_ARGB)
{
    const size_t tangentSize = m_tangentParityInW ? Float4Size : Float3Size;
    m_positionOffset = Add(Float3Size);
    if (normal)
        m_normalOffset = Add(Float3Size);
    if (m_textureTangents && tangent)
    {
        m_tangentOffset = Add(tangentSize);
        ++m_firstUvSet;
    }
    if (m_textureTangents && binormal)
    {
        m_binormalOffset = Add(Float3Size);
        ++m_firstUvSet;
    }
    // The given count includes the sets taken above, so nothing is added when they use it up; the
    // test also keeps the subtraction from going negative before the unsigned cast.
    if (textureCoordinateSetCount > m_firstUvSet)
    {
        m_uvSetCount = static_cast<unsigned short>(textureCoordinateSetCount - m_firstUvSet);
        m_uvOffset = Add(m_uvSetCount * Float2Size);
    }
    m_colourOffset = Add(ColourSize);
    if (!m_textureTangents && tangent)
        m_tangentOffset = Add(tangentSize);
    if (!m_textureTangents && binormal)
        m_binormalOffset = Add(Float3Size);
}

// Returns the size so far as the new element's offset, then grows the vertex by the element, so
// elements are packed without padding.
size_t PrimitiveVertexLayout::Add(size_t size)
{
    const size_t offset = m_vertexSize;
    m_vertexSize += size;
    return offset;
}

Ogre::VertexElementSemantic PrimitiveVertexLayout::TangentSemantic() const
{
    return m_textureTangents ? Ogre::VES_TEXTURE_COORDINATES : Ogre::VES_TANGENT;
}

void PrimitiveVertexLayout::Declare(Ogre::VertexDeclaration* declaration) const
{
    const Ogre::VertexElementType tangentType = m_tangentParityInW ? Ogre::VET_FLOAT4 : Ogre::VET_FLOAT3;
    declaration->addElement(0, m_positionOffset, Ogre::VET_FLOAT3, Ogre::VES_POSITION);
    if (m_normalOffset != NoElement)
        declaration->addElement(0, m_normalOffset, Ogre::VET_FLOAT3, Ogre::VES_NORMAL);
    if (m_textureTangents && HasTangent())
        declaration->addElement(0, m_tangentOffset, tangentType, Ogre::VES_TEXTURE_COORDINATES, 0);
    if (m_textureTangents && HasBinormal())
        declaration->addElement(0, m_binormalOffset, Ogre::VET_FLOAT3, Ogre::VES_TEXTURE_COORDINATES, 1);
    // The sets lie one after another, 8 bytes apart, and are numbered on from those the tangent
    // and binormal occupy.
    for (unsigned short set = 0; set < m_uvSetCount; ++set)
        declaration->addElement(0, m_uvOffset + set * Float2Size, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES,
                                m_firstUvSet + set);
    declaration->addElement(0, m_colourOffset, m_colourType, Ogre::VES_DIFFUSE);
    if (!m_textureTangents && HasTangent())
        declaration->addElement(0, m_tangentOffset, tangentType, Ogre::VES_TANGENT);
    if (!m_textureTangents && HasBinormal())
        declaration->addElement(0, m_binormalOffset, Ogre::VET_FLOAT3, Ogre::VES_BINORMAL);
}

void PrimitiveVertexLayout::Write(unsigned char* vertex, const Ogre::Vector3& position, const Ogre::Vector3& normal,
                                  const Ogre::Vector3& tangent, const Ogre::Vector3& binormal,
                                  const Ogre::Vector2& uv, const Ogre::ColourValue& colour) const
{
    WriteFloats(vertex + m_positionOffset, position.ptr(), 3);
    if (m_normalOffset != NoElement)
        WriteFloats(vertex + m_normalOffset, normal.ptr(), 3);
    if (HasTangent())
    {
        // The fourth value is a fixed parity of 1 and is copied only when the tangent was laid out
        // with four floats; otherwise it would run into the next element.
        const float values[4] = {tangent.x, tangent.y, tangent.z, 1.0f};
        WriteFloats(vertex + m_tangentOffset, values, m_tangentParityInW ? 4 : 3);
    }
    if (HasBinormal())
        WriteFloats(vertex + m_binormalOffset, binormal.ptr(), 3);
    // Each set receives the same (u, v) pair.
    for (unsigned short set = 0; set < m_uvSetCount; ++set)
        WriteFloats(vertex + m_uvOffset + set * Float2Size, uv.ptr(), 2);
    // Packed by the same colour type that Declare announces; a different one would swap red and
    // blue.
    const Ogre::uint32 packed = Ogre::VertexElement::convertColourValue(colour, m_colourType);
    std::memcpy(vertex + m_colourOffset, &packed, ColourSize);
}

void PrimitiveVertexLayout::BuildBinormals(unsigned char* vertices, size_t vertexCount) const
{
    // The cross product needs both inputs, so without a tangent or a normal the binormals stay as
    // Write left them.
    if (!HasBinormal() || !HasTangent() || m_normalOffset == NoElement)
        return;
    for (size_t index = 0; index < vertexCount; ++index)
    {
        unsigned char* vertex = vertices + index * m_vertexSize;
        // For example, tangent (1, 0, 0) and normal (0, 1, 0) give (0, 0, 1); swapping the
        // operands would flip the sign.
        Ogre::Vector3 binormal = ReadVector(vertex + m_tangentOffset).crossProduct(ReadVector(vertex + m_normalOffset));
        const float length = binormal.length();
        // Parallel or zero inputs give a product of almost no length, which is stored as it is
        // rather than divided by nearly zero.
        if (length > 1e-8f)
            binormal /= length;
        WriteFloats(vertex + m_binormalOffset, binormal.ptr(), 3);
    }
}

Ogre::ColourValue RandomPrimitiveColour()
{
    // Mixed colours are added channel by channel; their alpha stays 1, as a packed byte holds no more.
    static const Ogre::ColourValue Colours[7] = {
        Ogre::ColourValue(1, 1, 1, 1), Ogre::ColourValue(1, 0, 0, 1), Ogre::ColourValue(0, 1, 0, 1),
        Ogre::ColourValue(0, 0, 1, 1), Ogre::ColourValue(1, 1, 0, 1), Ogre::ColourValue(1, 0, 1, 1),
        Ogre::ColourValue(0, 1, 1, 1)};
    return Colours[static_cast<int>(Ogre::Math::RangeRandom(0, 6))];
}

}  // namespace Quorvel
