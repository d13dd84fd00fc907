/*
 * Builds a plane, a cube and a sphere as meshes with one submesh over shared vertices. Each
 * builder creates the mesh and its buffer through CreatePrimitiveMesh, fills the buffer under a
 * lock, then adds 16-bit indices and sets the bounds. The plane knows its tangent frame and writes
 * it directly; cube and sphere write zeros and have BuildTangentsAndBinormals fill them in as the
 * last step. Cube and sphere are worked out Z up, and ConvertPoint takes each position and normal
 * to the export frame.
 */
#include "OgreMeshCreator/OgreMeshCreator.h"

#include "OgreMeshCreator/BuiltResources.h"
#include "PrimitiveVertexLayout.h"

#include <OgreHardwareBufferManager.h>
#include <OgreMeshManager.h>
#include <OgreSubMesh.h>

#include <array>
#include <cmath>
#include <vector>

namespace Quorvel {

// Cube and sphere have fixed names in this group, and CreateBuiltMesh throws when a name is taken,
// so an earlier mesh must be removed before it is built again.
const char* const OgreMeshCreator::MaterialViewerGroup = "QuorvelMaterialViewerState";
const char* const OgreMeshCreator::MaterialViewerCubeName = "__QuorvelMaterialViewerCube";
const char* const OgreMeshCreator::MaterialViewerSphereName = "__QuorvelMaterialViewerSphere";

namespace {

// The texture coordinate sets of cube and sphere.
const int PrimitiveTextureCoordinateSets = 6;
// The cube has 36 * n * n vertices for n divisions, 3600 here; 16-bit indices allow at most n =
// 42. The step of 0.1 in CubeGridSteps belongs to this value and has to change with it.
const int CubeDivisions = 10;
const int SphereDivisions = 20;

// A Z-up construction point in the export frame.
Ogre::Vector3 ConvertPoint(const UpAxisConversion& conversion, const Ogre::Vector3& point)
{
    // The point travels as the translation of a matrix. For a conversion that only turns axes, the
    // product's translation is the inverse conversion applied to the point, so directions such as
    // normals can be passed as well.
    Ogre::Matrix4 translation = Ogre::Matrix4::IDENTITY;
    translation.setTrans(point);
    return (conversion.inverseConversion * translation * conversion.conversion).getTrans();
}

// A mesh with one submesh that uses the mesh's shared vertex data, laid out and bound to source 0.
struct PrimitiveMesh {
    Ogre::MeshPtr mesh;
    // Belongs to the mesh, so it is valid only while the mesh lives.
    Ogre::SubMesh* subMesh;
    Ogre::HardwareVertexBufferSharedPtr vertexBuffer;
};

// Cube and sphere keep a shadow copy of their vertices: building the tangents reads them back, and a
// write-only buffer on the GPU reads back as garbage.
PrimitiveMesh CreatePrimitiveMesh(const Ogre::String& name, const Ogre::String& group,
                                  const PrimitiveVertexLayout& layout, size_t vertexCount,
                                  Ogre::HardwareBuffer::Usage usage, bool shadowBuffer)
{
    PrimitiveMesh primitive;
    primitive.mesh = CreateBuiltMesh(name, group);
    primitive.mesh->setAutoBuildEdgeLists(false);
    primitive.subMesh = primitive.mesh->createSubMesh();
    primitive.subMesh->useSharedVertices = true;
    // The mesh owns the vertex data once it is assigned and frees it with itself; nothing else may
    // delete it.
    Ogre::VertexData* vertexData = new Ogre::VertexData;
    primitive.mesh->sharedVertexData = vertexData;
    // Declaration, buffer stride and the later Write calls must all come from the same layout, or
    // the vertices are read at wrong offsets.
    layout.Declare(vertexData->vertexDeclaration);
    vertexData->vertexCount = vertexCount;
    primitive.vertexBuffer = Ogre::HardwareBufferManager::getSingleton().createVertexBuffer(
        layout.VertexSize(), vertexCount, usage, shadowBuffer);
    vertexData->vertexBufferBinding->setBinding(0, primitive.vertexBuffer);
    return primitive;
}

void SetIndices(Ogre::SubMesh* subMesh, const std::vector<Ogre::uint16>& indices, Ogre::HardwareBuffer::Usage usage,
                bool shadowBuffer)
{
    // The submesh brings its own index data, and its default operation type is a triangle list, so
    // only count and buffer are set. The buffer is exactly as large as the vector, which lets
    // writeData replace it whole.
    Ogre::IndexData* indexData = subMesh->indexData;
    indexData->indexCount = indices.size();
    indexData->indexBuffer = Ogre::HardwareBufferManager::getSingleton().createIndexBuffer(
        Ogre::HardwareIndexBuffer::IT_16BIT, indices.size(), usage, shadowBuffer);
    indexData->indexBuffer->writeData(0, indexData->indexBuffer->getSizeInBytes(), indices.data(), true);
}

// Cube and sphere get their tangents from the first (u, v) set and binormals from those.
void BuildTangentsAndBinormals(const PrimitiveMesh& primitive, const PrimitiveVertexLayout& layout,
                               const PrimitiveVertexOptions& options)
{
    // Both split flags are false, so vertices at mirrored or rotated texture seams are not
    // duplicated and the vertex count stays as it was created.
    if (layout.HasTangent())
        primitive.mesh->buildTangentVectors(layout.TangentSemantic(), layout.FirstUvSet(), 0, false, false,
                                            options.tangentParityInW);
    if (!layout.HasBinormal())
        return;
    // Taken only after buildTangentVectors, which locks the same buffer itself. The lock must keep
    // the contents, because the binormals are derived from what is already stored in the vertices.
    Ogre::HardwareBufferLockGuard lock(primitive.vertexBuffer, Ogre::HardwareBuffer::HBL_NORMAL);
    layout.BuildBinormals(static_cast<unsigned char*>(lock.pData), primitive.mesh->sharedVertexData->vertexCount);
}

Ogre::ColourValue VertexColour(const PrimitiveVertexOptions& options)
{
    return options.whiteColours ? Ogre::ColourValue::White : RandomPrimitiveColour();
}

// One side of the cube: its outward axis and sign, and the two lattice axes a and b along it with
// a x b pointing outwards, so that squares walked (a, b) are counter-clockwise from outside.
struct CubeSide {
    // For the bottom, {2, -1, 1, 0}, a runs along y and b along x; y x x is -z, which points out
    // of the cube.
    int normalAxis;
    float normalSign;
    int axisA;
    int axisB;
};

// Bottom, top, then the four vertical sides round the cube; the sides' smoothing groups in the host
// would be 2, 4, 8, 16, 32 and 64.
const CubeSide CubeSides[6] = {
    {2, -1.0f, 1, 0}, {2, 1.0f, 0, 1}, {1, -1.0f, 0, 2}, {0, 1.0f, 1, 2}, {1, 1.0f, 2, 0}, {0, -1.0f, 2, 1},
};

// The grid of texture coordinates, its steps of 0.1 added up as floats.
std::array<float, CubeDivisions + 1> CubeGridSteps()
{
    std::array<float, CubeDivisions + 1> steps;
    float value = 0.0f;
    for (float& step : steps)
    {
        step = value;
        value += 0.1f;
    }
    return steps;
}

// The cast cuts towards zero, so this rounds correctly only from about -0.5 upwards. The cube
// passes values from 0 to 10 with small float errors, and 2.9999 becomes 3.
int RoundToNearest(float value) { return static_cast<int>(value + 0.5f); }

// The texture coordinate of a corner, projected along the axis the triangle faces most.
Ogre::Vector2 CubeTextureCoordinate(const Ogre::Vector3& corner, const Ogre::Vector3& faceNormal, float size)
{
    static const std::array<float, CubeDivisions + 1> Grid = CubeGridSteps();
    const float h = size / 2;
    // A cube of size 0 would divide 0 by 0; with this divisor its corners all get index 0.
    const float s = size == 0.0f ? 0.0001f : size;
    const float nx = std::abs(faceNormal.x);
    const float ny = std::abs(faceNormal.y);
    const float nz = std::abs(faceNormal.z);
    // Takes a coordinate from -h to h to a grid index from 0 to 10. With size 50, h is 25 and the
    // coordinate -10 gives 15 * 10 / 50 = 3. Corners must lie on the cube, as the index goes into
    // the grid unchecked.
    const auto gridIndex = [&](float coordinate) { return RoundToNearest((coordinate + h) * CubeDivisions / s); };
    int column;
    int row;
    // On the sides facing -x, +y and -z the column is mirrored, so that u runs from left to right
    // on every side when seen from outside.
    if (nx >= ny && nx >= nz)
    {
        column = gridIndex(corner.y);
        if (faceNormal.x < 0)
            column = CubeDivisions - column;
        row = gridIndex(corner.z);
    }
    else if (ny >= nz)
    {
        column = gridIndex(corner.x);
        if (faceNormal.y > 0)
            column = CubeDivisions - column;
        row = gridIndex(corner.z);
    }
    else
    {
        column = gridIndex(corner.x);
        if (faceNormal.z < 0)
            column = CubeDivisions - column;
        row = gridIndex(corner.y);
    }
    // Rows count upwards but v runs downwards in OGRE, so row 0 gets v = 1.
    return Ogre::Vector2(Grid[column], 1.0f - Grid[row]);
}

}  // namespace

Ogre::MeshPtr OgreMeshCreator::CreatePlane(const PrimitiveVertexOptions& options, const Ogre::String& name,
                                           const Ogre::String& group, const Ogre::Plane& plane, float width,
                                           float height, int xSegments, int ySegments, bool normals,
                                           int textureCoordinateSetCount, float uTile, float vTile,
                                           const Ogre::Vector3& upVector,
                                           Ogre::HardwareBuffer::Usage vertexBufferUsage,
                                           Ogre::HardwareBuffer::Usage indexBufferUsage, bool vertexShadowBuffer,
                                           bool indexShadowBuffer)
{
    const bool tangent = options.generateTangents;
    // Binormals are written only together with tangents here; asking for binormals alone gives
    // neither.
    const PrimitiveVertexLayout layout(options, normals, tangent, tangent && options.generateBinormals,
                                       textureCoordinateSetCount);
    const size_t rowLength = static_cast<size_t>(xSegments) + 1;
    const PrimitiveMesh primitive = CreatePrimitiveMesh(name, group, layout, rowLength * (ySegments + 1),
                                                        vertexBufferUsage, vertexShadowBuffer);

    const Ogre::Vector3 zAxis = plane.normal.normalisedCopy();
    const Ogre::Vector3 yAxis = upVector.normalisedCopy();
    // y x z gives a right-handed frame: normal +Z with up vector +Y yields +X. Parallel vectors
    // give a zero cross product, which leaves no direction for the width.
    const Ogre::Vector3 xAxis = yAxis.crossProduct(zAxis);
    if (xAxis.length() == 0)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS,
                    "The upVector you supplied is parallel to the plane normal, so is not valid.",
                    "MeshManager::createPlane");
    Ogre::Matrix3 rotation;
    rotation.FromAxes(xAxis, yAxis, zAxis);
    Ogre::Matrix4 transform = Ogre::Matrix4::IDENTITY;
    // Points on the plane satisfy normal · p + d = 0, so for a unit normal the plane's centre is
    // normal * -d: normal (0, 1, 0) with d = -5 puts it at (0, 5, 0). The rotation stands on the
    // right of the product, so vertices are turned first and moved afterwards.
    transform.setTrans(plane.normal * -plane.d);
    transform = transform * Ogre::Matrix4(rotation);
    const Ogre::Vector3 normal = rotation * Ogre::Vector3::UNIT_Z;
    const Ogre::Vector3 tangentVector = rotation * Ogre::Vector3::UNIT_X;
    const Ogre::Vector3 binormal = rotation * Ogre::Vector3::UNIT_Y;

    Ogre::AxisAlignedBox bounds;
    float largestSquaredLength = 0;
    {
        // Discarding is fine because every vertex is written below. The block ends the lock before
        // the buffer is used further.
        Ogre::HardwareBufferLockGuard lock(primitive.vertexBuffer, Ogre::HardwareBuffer::HBL_DISCARD);
        unsigned char* vertex = static_cast<unsigned char*>(lock.pData);
        for (int y = 0; y <= ySegments; ++y)
        {
            for (int x = 0; x <= xSegments; ++x, vertex += layout.VertexSize())
            {
                // The grid is centred on the plane's centre: width 10 in 4 segments puts column 1
                // at 1 * 10 / 4 - 5 = -2.5. Multiplying by the float width first keeps the
                // division from being an integer one.
                const Ogre::Vector3 position =
                    transform * Ogre::Vector3(x * width / xSegments - width / 2, y * height / ySegments - height / 2, 0);
                const Ogre::Vector2 uv(x * (uTile / xSegments), 1 - y * (vTile / ySegments));
                layout.Write(vertex, position, normal, tangentVector, binormal, uv, VertexColour(options));
                bounds.merge(position);
                largestSquaredLength = std::max(largestSquaredLength, position.squaredLength());
            }
        }
    }

    std::vector<Ogre::uint16> indices;
    indices.reserve(static_cast<size_t>(xSegments) * ySegments * 6);
    for (int row = 0; row < ySegments; ++row)
    {
        for (int column = 0; column < xSegments; ++column)
        {
            // With one segment each way a row has 2 vertices, so below is 0 and above is 2. The
            // triangles are 2, 0, 3 and 3, 0, 1, both counter-clockwise seen from the side the
            // normal points to.
            const Ogre::uint16 below = static_cast<Ogre::uint16>(row * rowLength + column);
            const Ogre::uint16 above = static_cast<Ogre::uint16>(below + rowLength);
            indices.insert(indices.end(), {above, below, static_cast<Ogre::uint16>(above + 1),
                                           static_cast<Ogre::uint16>(above + 1), below,
                                           static_cast<Ogre::uint16>(below + 1)});
        }
    }
    SetIndices(primitive.subMesh, indices, indexBufferUsage, indexShadowBuffer);

    primitive.mesh->_setBounds(bounds, true);
    // The sphere is centred on the mesh's origin, not on the plane, so a plane far from the origin
    // gets a radius that includes that distance.
    primitive.mesh->_setBoundingSphereRadius(std::sqrt(largestSquaredLength));
    return primitive.mesh;
}

Ogre::MeshPtr OgreMeshCreator::CreateCube(const PrimitiveVertexOptions& options, const UpAxisConversion& conversion,
                                          float size)
{
    // Binormals are computed from the tangents, so asking for them alone turns tangents on too.
    // The sphere does the same.
    const bool tangent = options.generateTangents || options.generateBinormals;
    const PrimitiveVertexLayout layout(options, true, tangent, options.generateBinormals,
                                       PrimitiveTextureCoordinateSets);
    const int trianglesPerSide = CubeDivisions * CubeDivisions * 2;
    const size_t vertexCount = 6 * trianglesPerSide * 3;
    const PrimitiveMesh primitive = CreatePrimitiveMesh(MaterialViewerCubeName, MaterialViewerGroup, layout,
                                                        vertexCount, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, true);

    const float h = size / 2;
    const float step = size / CubeDivisions;
    const Ogre::Vector3 zero = Ogre::Vector3::ZERO;
    Ogre::AxisAlignedBox bounds;
    {
        Ogre::HardwareBufferLockGuard lock(primitive.vertexBuffer, Ogre::HardwareBuffer::HBL_DISCARD);
        unsigned char* vertex = static_cast<unsigned char*>(lock.pData);
        for (const CubeSide& side : CubeSides)
        {
            Ogre::Vector3 sideNormal = Ogre::Vector3::ZERO;
            sideNormal[side.normalAxis] = side.normalSign;
            // All vertices of a side share this one normal, which keeps the cube's edges sharp. It
            // is also why corners are not shared between sides.
            const Ogre::Vector3 normal = ConvertPoint(conversion, sideNormal);
            const auto lattice = [&](int a, int b) {
                Ogre::Vector3 point;
                point[side.normalAxis] = side.normalSign * h;
                point[side.axisA] = -h + a * step;
                point[side.axisB] = -h + b * step;
                return point;
            };
            for (int b = 0; b < CubeDivisions; ++b)
            {
                for (int a = 0; a < CubeDivisions; ++a)
                {
                    // Two triangles split along the diagonal from the square's lower corner.
                    const Ogre::Vector3 corners[6] = {lattice(a, b), lattice(a + 1, b), lattice(a + 1, b + 1),
                                                      lattice(a, b), lattice(a + 1, b + 1), lattice(a, b + 1)};
                    for (int triangle = 0; triangle < 2; ++triangle)
                    {
                        const Ogre::Vector3* corner = corners + triangle * 3;
                        // Taken from the corners before conversion, because CubeTextureCoordinate
                        // chooses its projection by the Z-up axes. Only the stored position and
                        // normal are in the export frame.
                        const Ogre::Vector3 faceNormal = (corner[1] - corner[0]).crossProduct(corner[2] - corner[0]);
                        for (int index = 0; index < 3; ++index, vertex += layout.VertexSize())
                        {
                            const Ogre::Vector3 position = ConvertPoint(conversion, corner[index]);
                            layout.Write(vertex, position, normal, zero, zero,
                                         CubeTextureCoordinate(corner[index], faceNormal, size),
                                         RandomPrimitiveColour());
                            bounds.merge(position);
                        }
                    }
                }
            }
        }
    }

    std::vector<Ogre::uint16> indices(vertexCount);
    // No vertex is shared between triangles, so the indices simply count up in the order the
    // vertices were written.
    for (size_t index = 0; index < vertexCount; ++index)
        indices[index] = static_cast<Ogre::uint16>(index);
    SetIndices(primitive.subMesh, indices, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, false);

    primitive.mesh->_setBounds(bounds, false);
    primitive.mesh->_setBoundingSphereRadius((bounds.getMaximum() - bounds.getMinimum()).length());
    // Needs the indices as well as positions, normals and texture coordinates, since tangents are
    // gathered triangle by triangle; it therefore has to follow SetIndices and the end of the
    // vertex lock.
    BuildTangentsAndBinormals(primitive, layout, options);
    return primitive.mesh;
}

Ogre::MeshPtr OgreMeshCreator::CreateSphere(const PrimitiveVertexOptions& options,
                                            const UpAxisConversion& conversion, float radius)
{
    const bool tangent = options.generateTangents || options.generateBinormals;
    const PrimitiveVertexLayout layout(options, true, tangent, options.generateBinormals,
                                       PrimitiveTextureCoordinateSets);
    // The last vertex of a ring repeats the position of the first but has u = 1 instead of 0.
    // Without it the last strip would squeeze the whole texture backwards.
    const int ringLength = SphereDivisions + 1;
    const size_t vertexCount = static_cast<size_t>(ringLength) * ringLength;
    const PrimitiveMesh primitive = CreatePrimitiveMesh(MaterialViewerSphereName, MaterialViewerGroup, layout,
                                                        vertexCount, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, true);
    {
        Ogre::HardwareBufferLockGuard lock(primitive.vertexBuffer, Ogre::HardwareBuffer::HBL_DISCARD);
        unsigned char* vertex = static_cast<unsigned char*>(lock.pData);
        for (int ring = 0; ring < ringLength; ++ring)
        {
            const float theta = ring * Ogre::Math::PI / SphereDivisions;
            for (int point = 0; point < ringLength; ++point, vertex += layout.VertexSize())
            {
                // The quarter turn makes each ring start at +X and run towards +Y: point 0 gives
                // (sin theta, 0, cos theta), and point 5 lies on the +Y side.
                const float phi = point * Ogre::Math::TWO_PI / SphereDivisions + Ogre::Math::HALF_PI;
                const Ogre::Vector3 direction = ConvertPoint(
                    conversion, Ogre::Vector3(std::sin(phi) * std::sin(theta), -std::cos(phi) * std::sin(theta),
                                              std::cos(theta)));
                const Ogre::Vector2 uv(static_cast<float>(point) / SphereDivisions,
                                       static_cast<float>(ring) / SphereDivisions);
                // The direction has length 1, so it serves as the normal unchanged and gives the
                // position when multiplied by the radius.
                layout.Write(vertex, direction * radius, direction, Ogre::Vector3::ZERO, Ogre::Vector3::ZERO, uv,
                             RandomPrimitiveColour());
            }
        }
    }

    std::vector<Ogre::uint16> indices;
    indices.reserve(static_cast<size_t>(SphereDivisions) * ringLength * 6);
    for (int ring = 0; ring < SphereDivisions; ++ring)
    {
        for (int point = 0; point < ringLength; ++point)
        {
            // Each vertex adds one triangle towards the previous point and one towards the next:
            // ring 1, point 3 has upper 24 and lower 45, giving 45, 24, 44 and 45, 25, 24. At the
            // first and last point one of the two reaches into the neighbouring row, where it
            // meets a seam vertex at a position it already uses, so it has no area. The highest
            // index is 440, the last vertex.
            const int upper = ring * ringLength + point;
            const int lower = upper + ringLength;
            for (int index : {lower, upper, lower - 1, lower, upper + 1, upper})
                indices.push_back(static_cast<Ogre::uint16>(index));
        }
    }
    SetIndices(primitive.subMesh, indices, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, false);

    // The box is the same along all axes, so it holds for either up axis without being converted.
    primitive.mesh->_setBounds(Ogre::AxisAlignedBox(-radius, -radius, -radius, radius, radius, radius), false);
    primitive.mesh->_setBoundingSphereRadius(radius);
    BuildTangentsAndBinormals(primitive, layout, options);
    return primitive.mesh;
}

}  // namespace Quorvel
