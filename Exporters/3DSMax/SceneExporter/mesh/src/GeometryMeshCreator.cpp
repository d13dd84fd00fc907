/*
 * Builds an OGRE mesh from a finished geometry state. CreateOgreMesh checks the bounds, creates
 * the mesh and hands it to a MeshBuilder, whose Build makes the submeshes with their indices,
 * vertices and bone assignments, then tangents, morphs and poses, bounds, buffer layout, levels of
 * detail and edge lists. The steps share one SubmeshBuildInfo per submesh: declaring the vertex
 * fills in its offsets and flags, and filling the buffer and calculating tangents rely on them.
 * The order matters, because tangents can add vertices and the buffer layout depends on the
 * skeleton name and the animations.
 */
#include "mesh/GeometryMeshCreator.h"

#include <MeshLodGenerator/OgreLodConfig.h>
#include <MeshLodGenerator/OgreMeshLodGenerator.h>
#include <OgreDefaultHardwareBufferManager.h>
#include <OgreDistanceLodStrategy.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgreSubMesh.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>

#include "MeshDeformationSteps.h"
#include "OgreMeshCreator/BuiltResources.h"
#include "export/ExportNaming.h"
#include "export/SceneExportSettings.h"
#include "foundation/LogScope.h"
#include "foundation/Logging.h"
#include "mesh/GeometryState.h"
#include "mesh/SkeletonBoneLimit.h"

namespace Quorvel {

namespace {

// Buffers in system memory, for meshes that are written rather than shown. Never destroyed: buffers of
// meshes that outlive any owner release themselves through it.
Ogre::HardwareBufferManagerBase* SystemMemoryBufferManager() {
    static Ogre::HardwareBufferManagerBase* manager = new Ogre::DefaultHardwareBufferManagerBase();
    return manager;
}

std::string Narrow(const wxString& text) { return text.ToStdString(wxConvUTF8); }

// Bounds OGRE can hold: finite corners in order, with a finite size. Overflowed positions (a huge
// scale or an unnormalised rotation) make corners that are infinite or not numbers, which OGRE's box
// asserts on.
bool AreRepresentableBounds(const Point3& low, const Point3& high, float radius) {
    for (int axis = 0; axis < 3; ++axis) {
        // Two finite corners can still lie too far apart: -3e38 and 3e38 are both floats, but
        // their difference of 6e38 overflows to infinity.
        if (!std::isfinite(low[axis]) || !std::isfinite(high[axis]) || !(low[axis] <= high[axis]) ||
            !std::isfinite(high[axis] - low[axis]))
            return false;
    }
    return std::isfinite(radius);
}

// How many of the submesh's indices its faces or segments take, never more than it holds.
std::size_t LeadingIndexCount(const GeometryStateSubmesh& submesh, int perFace) {
    return std::min(submesh.indices.size(), static_cast<std::size_t>(perFace) * submesh.faceCount);
}

// Writes vertex attributes one after another into a locked buffer.
class VertexWriter {
public:
    // The cursor is not checked against the buffer's end, so what is written for one vertex must
    // add up to exactly the declared vertex size; otherwise every later vertex shifts.
    explicit VertexWriter(void* data) : m_cursor(static_cast<unsigned char*>(data)) {}
    void Floats(const float* values, int count) {
        // Each count its own fixed-size copy, which the compiler lays out in place of a library call.
        switch (count) {
            case 1: std::memcpy(m_cursor, values, sizeof(float)); break;
            case 2: std::memcpy(m_cursor, values, sizeof(float) * 2); break;
            case 3: std::memcpy(m_cursor, values, sizeof(float) * 3); break;
            default: std::memcpy(m_cursor, values, sizeof(float) * count); break;
        }
        m_cursor += sizeof(float) * count;
    }
    void Zeros(int count) {
        std::memset(m_cursor, 0, sizeof(float) * count);
        m_cursor += sizeof(float) * count;
    }
    void Packed(Ogre::uint32 value) {
        std::memcpy(m_cursor, &value, sizeof(value));
        m_cursor += sizeof(value);
    }

private:
    unsigned char* m_cursor;
};

// Does the work of one mesh in a single Build call. It keeps references to all its inputs, so it
// must not outlive the call that made it.
class MeshBuilder {
public:
    MeshBuilder(const MeshCreationOptions& options, GeometryStateBase& state, QuorvelSceneSettingsAccessor& scene,
                const SceneExportSettings& exportSettings, QuorvelObjectSettingsAccessor& object,
                Ogre::Mesh& mesh)
        : m_options(options), m_state(state), m_scene(scene), m_exportSettings(exportSettings), m_mesh(mesh),
          m_infos(state.submeshes.size()) {
        // The mesh must get its manager before the next line reads it back, since every index
        // buffer, vertex buffer and vertex data below is made through m_buffers.manager.
        if (options.systemMemoryBuffers) mesh.setHardwareBufferManager(SystemMemoryBufferManager());
        m_buffers.manager = mesh.getHardwareBufferManager();
        m_buffers.vertexUsage = static_cast<Ogre::HardwareBuffer::Usage>(ParseBufferUsage(object.GetVertexBufferUsage()));
        m_buffers.vertexShadowed = object.GetVertexBufferShadowed();
        m_buffers.indexUsage = static_cast<Ogre::HardwareBuffer::Usage>(ParseBufferUsage(object.GetIndexBufferUsage()));
        m_buffers.indexShadowed = object.GetIndexBufferShadowed();
    }

    void Build(const ExportableMeshSettings& meshInfo, const std::vector<wxString>& manualLodMeshNames,
               const std::string& skeletonName) {
        const bool bones = m_options.exportBoneAssignments && !m_state.skeleton.bones.empty();
        const bool poses = m_options.exportPoses && !m_state.morpher.targets.empty();
        const SkeletonBoneLimit limit(m_state);
        SkinnedVertexTally tally;
        for (const GeometryStateSubmeshPtr& submesh : m_state.submeshes) {
            Ogre::SubMesh* subMesh = CreateSubmesh(*submesh);
            if (bones) AddSubmeshBoneAssignments(*subMesh, *submesh, m_state.skeleton, limit, tally);
        }
        ReportSkinnedVertexTally(tally, Narrow(m_state.object.GetName(true)));
        // Set before the tangents are built: that step and the buffer reorganisation both take a
        // non-empty skeleton name as the sign of a skinned mesh.
        if (bones) m_mesh.setSkeletonName(skeletonName);
        // Splitting mirrored or rotated tangents can add vertices, so this runs before the morphs
        // and poses, which are handed the infos with each submesh's split result.
        BuildSubmeshTangents();
        AnimationNames names;
        if (m_options.exportVertexAnimations) CreateMorphAnimations(m_mesh, m_state, m_infos, names, m_buffers);
        if (poses) CreatePoses(m_mesh, m_state, m_infos);
        // Pose animations refer to the mesh's poses, so they are made after them and only when
        // there are any.
        if (m_options.exportVertexAnimations && poses) CreatePoseAnimations(m_mesh, m_state, names);
        const Point3& low = m_state.boundsMin;
        const Point3& high = m_state.boundsMax;
        m_mesh._setBounds(Ogre::AxisAlignedBox(low.x, low.y, low.z, high.x, high.y, high.z), m_options.padBounds);
        m_mesh._setBoundingSphereRadius(m_state.boundingRadius);
        // Waits until the animations exist, as it counts them to decide whether the layout has to
        // change.
        ReorganiseAnimatedBuffers();
        CreateLevelsOfDetail(meshInfo, manualLodMeshNames);
        // Comes after the levels of detail because OGRE builds an edge list for each level the
        // mesh has at this moment.
        if (meshInfo.generateEdgeLists) m_mesh.buildEdgeList();
    }

private:
    std::string MaterialName(const GeometryStateSubmesh& submesh) const {
        // A name the options give for this index wins, even an empty one. An index outside that
        // list falls back to a name made from the scene's prefix and the material.
        if (submesh.index >= 0 && static_cast<std::size_t>(submesh.index) < m_options.materialNames.size())
            return m_options.materialNames[submesh.index];
        return Narrow(MakeExportedName(m_scene.GetMaterialNamePrefix(), submesh.material,
                                       m_exportSettings.noMaterialName, m_scene.GetIncludeParentMaterialName()));
    }

    // Picks a name no earlier submesh of this mesh has taken; the submesh's own name is used when
    // it is free. With naming 1 and material "Wood", the first submesh becomes "Wood", a later one
    // with index 3 "Wood3", and if that is taken too "Wood3_0", then "Wood3_1". The other namings
    // always add the index, as in "submesh0".
    wxString SubmeshName(const GeometryStateSubmesh& submesh, const std::string& materialName) {
        const wxString base = m_options.submeshNaming == 1   ? wxString::FromUTF8(materialName.c_str())
                              : m_options.submeshNaming == 2 ? m_options.submeshCustomName
                                                             : wxString("submesh");
        const auto isFree = [this](const wxString& candidate) { return m_names.count(candidate) == 0; };
        wxString name = submesh.name;
        if (name.empty() || !isFree(name)) {
            name = base;
            if (m_options.submeshNaming != 1 || !isFree(name)) name = wxString::Format("%s%d", base, submesh.index);
            for (int n = 0; !isFree(name); ++n) name = wxString::Format("%s%d_%d", base, submesh.index, n);
        }
        m_names.insert(name);
        return name;
    }

    Ogre::SubMesh* CreateSubmesh(const GeometryStateSubmesh& submesh) {
        // The index must be the submesh's place in the state's list: m_infos has one entry per
        // submesh, and BuildSubmeshTangents finds the same entry by OGRE's submesh position.
        SubmeshBuildInfo& info = m_infos[submesh.index];
        const std::string materialName = MaterialName(submesh);
        info.name = SubmeshName(submesh, materialName);
        Ogre::SubMesh* subMesh = m_mesh.createSubMesh(Narrow(info.name));
        if (submesh.material.material || m_options.alwaysSetMaterialName) {
            // OGRE forgets a name it finds no material for, and writes an empty one.
            auto& materials = Ogre::MaterialManager::getSingleton();
            if (!materials.getByName(materialName, Ogre::RGN_AUTODETECT))
                materials.create(materialName, m_mesh.getGroup());
            subMesh->setMaterialName(materialName, Ogre::RGN_AUTODETECT);
        }
        subMesh->useSharedVertices = false;
        FillIndices(*subMesh, submesh);
        // The submesh owns this vertex data and deletes it. Passing the chosen manager makes its
        // declaration come from the same place as its buffers.
        subMesh->vertexData = new Ogre::VertexData(m_buffers.manager);
        // Has to run before FillVertices, which creates its buffer with the vertex size added up
        // here and follows the flags set here.
        DeclareVertex(*subMesh->vertexData, submesh, info);
        FillVertices(*subMesh->vertexData, submesh, info);
        return subMesh;
    }

    // Sets the operation type and copies the indices into a buffer. The count stays zero for point
    // lists and for triangle lists of anything but a mesh; those, like an empty list, get no index
    // buffer at all.
    void FillIndices(Ogre::SubMesh& subMesh, const GeometryStateSubmesh& submesh) {
        const bool ofMesh = submesh.kind == GEOMETRY_MESH;
        // The submesh's own indices are written from where they lie; only a mesh's lines are made here.
        std::vector<int> edgeIndices;
        const int* indices = submesh.indices.data();
        std::size_t count = 0;
        switch (submesh.exportOptions.primitiveType) {
        case MeshExportOptions::PRIMITIVE_TRIANGLE_LIST:
            subMesh.operationType = Ogre::RenderOperation::OT_TRIANGLE_LIST;
            if (ofMesh) count = LeadingIndexCount(submesh, 3);
            break;
        case MeshExportOptions::PRIMITIVE_POINT_LIST:
            subMesh.operationType = Ogre::RenderOperation::OT_POINT_LIST;
            break;
        case MeshExportOptions::PRIMITIVE_LINE_LIST:
            subMesh.operationType = Ogre::RenderOperation::OT_LINE_LIST;
            if (ofMesh) {
                for (const EdgeSet::Edge& edge : submesh.edges) {
                    edgeIndices.push_back(edge.first);
                    edgeIndices.push_back(edge.second);
                }
                // The pointer is taken after the last push_back, since growth moves the storage.
                // The vector is declared outside the switch so that it still exists when the
                // indices are copied below.
                indices = edgeIndices.data();
                count = edgeIndices.size();
            } else {
                count = LeadingIndexCount(submesh, 2);
            }
            break;
        default:
            break;
        }
        if (count == 0) return;
        // With 65535 vertices the largest index is 65534, so a 16-bit list never holds 65535, the
        // value that graphics hardware can take as a strip restart. From 65536 vertices on,
        // indices take 32 bits.
        const bool wide = submesh.vertices.size() > 65535;
        const auto type = wide ? Ogre::HardwareIndexBuffer::IT_32BIT : Ogre::HardwareIndexBuffer::IT_16BIT;
        Ogre::HardwareIndexBufferSharedPtr buffer = m_buffers.manager->createIndexBuffer(
            type, count, m_buffers.indexUsage, m_buffers.indexShadowed);
        Ogre::HardwareBufferLockGuard lock(buffer, Ogre::HardwareBuffer::HBL_DISCARD);
        if (wide) {
            static_assert(sizeof(int) == sizeof(Ogre::uint32), "indices are copied as they are");
            std::memcpy(lock.pData, indices, count * sizeof(Ogre::uint32));
        } else {
            auto* narrow = static_cast<Ogre::uint16*>(lock.pData);
            for (std::size_t i = 0; i < count; ++i) narrow[i] = static_cast<Ogre::uint16>(indices[i]);
        }
        subMesh.indexData->indexBuffer = buffer;
        subMesh.indexData->indexStart = 0;
        subMesh.indexData->indexCount = count;
    }

    // The vertex size serves as the next free offset while elements are added and as the stride
    // once all are in. A position goes to offset 0 and makes the size 12; a normal then goes to 12
    // and makes it 24.
    static void AddElement(Ogre::VertexDeclaration& declaration, SubmeshBuildInfo& info, Ogre::VertexElementType type,
                           Ogre::VertexElementSemantic semantic, unsigned short index) {
        declaration.addElement(0, info.vertexSize, type, semantic, index);
        info.vertexSize += Ogre::VertexElement::getTypeSize(type);
    }

    // The tangent and, when asked, the binormal, under the semantics of the scene's choice.
    static void DeclareTangents(Ogre::VertexDeclaration& declaration, SubmeshBuildInfo& info,
                                const MeshExportOptions& options, bool asTextureCoordinates) {
        // After a position and a normal the tangent starts at 24. With parity in w it takes 16
        // bytes, so a binormal follows at 40; without it, at 36. WriteBinormals uses these offsets
        // on the raw buffer.
        info.tangentOffset = info.vertexSize;
        info.tangentParityInW = options.storeTangentParityInW;
        info.splitMirroredTangents = options.splitMirroredTangents;
        info.splitRotatedTangents = options.splitRotatedTangents;
        info.tangentSemantic = asTextureCoordinates ? Ogre::VES_TEXTURE_COORDINATES : Ogre::VES_TANGENT;
        AddElement(declaration, info, info.tangentParityInW ? Ogre::VET_FLOAT4 : Ogre::VET_FLOAT3, info.tangentSemantic, 0);
        // The tangent takes texture coordinate set 0 and the binormal set 1. This count is how far
        // the mesh's own sets move up, and so also the number of the first of them.
        if (asTextureCoordinates) info.tangentTexCoordSets = 1;
        if (!info.hasBinormal) return;
        info.binormalOffset = info.vertexSize;
        AddElement(declaration, info, Ogre::VET_FLOAT3,
                   asTextureCoordinates ? Ogre::VES_TEXTURE_COORDINATES : Ogre::VES_BINORMAL, asTextureCoordinates ? 1 : 0);
        if (asTextureCoordinates) info.tangentTexCoordSets = 2;
    }

    // Lays out one interleaved vertex in buffer 0. The order of elements, including the two
    // possible places of the tangents, must match the order of writes in FillVertices, because the
    // writer knows nothing of the declaration.
    void DeclareVertex(Ogre::VertexData& data, const GeometryStateSubmesh& submesh, SubmeshBuildInfo& info) {
        const MeshExportOptions& o = submesh.exportOptions;
        const bool asTextureCoordinates = m_exportSettings.tangentsAsTextureCoordinates;
        const std::vector<std::uint16_t>& dimensions = o.textureCoordinateDimensions;
        data.vertexCount = submesh.vertices.size();
        Ogre::VertexDeclaration& declaration = *data.vertexDeclaration;
        AddElement(declaration, info, Ogre::VET_FLOAT3, Ogre::VES_POSITION, 0);
        info.normalOffset = info.vertexSize;
        info.hasNormal = o.generateNormals;
        if (info.hasNormal) AddElement(declaration, info, Ogre::VET_FLOAT3, Ogre::VES_NORMAL, 0);
        // OGRE derives tangents from the first written set and refuses any set that is not two-dimensional.
        const bool sourceIs2D = !dimensions.empty() && dimensions[0] == 2;
        // All later tangent work hangs on this flag, so a point or line list, or a submesh without
        // normals, gets no tangents even when they are asked for. It also guarantees
        // WriteBinormals a normal to read.
        info.hasTangent = info.hasNormal && o.primitiveType == MeshExportOptions::PRIMITIVE_TRIANGLE_LIST &&
                          o.has2DTextureCoordinates && o.generateTangents && sourceIs2D;
        info.hasBinormal = info.hasTangent && o.generateBinormals;
        if (info.hasTangent && asTextureCoordinates) DeclareTangents(declaration, info, o, true);
        // Six sets are written at most, those used by tangents included: with tangent and binormal
        // stored as sets, four remain for the mesh's own. FillVertices repeats this formula and
        // must agree with it. A dimension may be 1 to 3, as the values are copied from three
        // floats.
        const std::size_t sets = std::min<std::size_t>(6 - info.tangentTexCoordSets, dimensions.size());
        for (std::size_t j = 0; j < sets; ++j)
            AddElement(declaration, info, Ogre::VertexElement::multiplyTypeCount(Ogre::VET_FLOAT1, dimensions[j]),
                       Ogre::VES_TEXTURE_COORDINATES, static_cast<unsigned short>(info.tangentTexCoordSets + j));
        info.hasColour = o.exportVertexColors && o.hasVertexColors;
        // FillVertices packs each colour for the same choice of type; changing only one of the two
        // would swap red and blue.
        if (info.hasColour)
            AddElement(declaration, info, m_exportSettings.isOpenGL ? Ogre::VET_COLOUR_ABGR : Ogre::VET_COLOUR_ARGB,
                       Ogre::VES_DIFFUSE, 0);
        if (info.hasTangent && !asTextureCoordinates) DeclareTangents(declaration, info, o, false);
    }

    void FillVertices(Ogre::VertexData& data, const GeometryStateSubmesh& submesh, const SubmeshBuildInfo& info) {
        Ogre::HardwareVertexBufferSharedPtr buffer = m_buffers.manager->createVertexBuffer(
            info.vertexSize, data.vertexCount, m_buffers.vertexUsage, m_buffers.vertexShadowed);
        data.vertexBufferBinding->setBinding(0, buffer);
        const std::vector<std::uint16_t>& dimensions = submesh.exportOptions.textureCoordinateDimensions;
        const std::size_t sets = std::min<std::size_t>(6 - info.tangentTexCoordSets, dimensions.size());
        const Ogre::VertexElementType colourType =
            m_exportSettings.isOpenGL ? Ogre::VET_COLOUR_ABGR : Ogre::VET_COLOUR_ARGB;
        const bool asTextureCoordinates = m_exportSettings.tangentsAsTextureCoordinates;
        // Only reserves the room with zeros, as many floats as DeclareTangents declared. The
        // values come later from BuildSubmeshTangents, once the whole submesh can be read.
        const auto tangentSpace = [&info](VertexWriter& out) {
            out.Zeros(info.tangentParityInW ? 4 : 3);
            if (info.hasBinormal) out.Zeros(3);
        };
        // The old content may be discarded because the loop writes every byte of every vertex.
        Ogre::HardwareBufferLockGuard lock(buffer, Ogre::HardwareBuffer::HBL_DISCARD);
        VertexWriter out(lock.pData);
        for (const GeometryVertex& vertex : submesh.vertices) {
            // Reads x, y and z as three floats in a row, so it depends on the point type keeping
            // them adjacent and in this order.
            out.Floats(&vertex.position.x, 3);
            if (info.hasNormal) out.Floats(&vertex.normal.x, 3);
            if (info.hasTangent && asTextureCoordinates) tangentSpace(out);
            // The vertex's entries are ordered by set, so one walk finds every set's.
            const TextureCoordinates::Entry* entry = vertex.textureCoordinates.begin();
            const TextureCoordinates::Entry* entriesEnd = vertex.textureCoordinates.end();
            for (std::size_t j = 0; j < sets; ++j) {
                const int set = static_cast<int>(j);
                while (entry != entriesEnd && entry->set < set) ++entry;
                const float zero[3] = {0.0f, 0.0f, 0.0f};
                // A set the vertex lacks is written as zeros to keep the stride. With entries for
                // sets 0 and 2, the walk stops on 2 while set 1 is written, so set 1 gets zeros
                // and set 2 then takes the waiting entry.
                out.Floats(entry != entriesEnd && entry->set == set ? &entry->uvw.x : zero, dimensions[j]);
            }
            if (info.hasColour) {
                const Point4& c = vertex.colour;
                out.Packed(Ogre::VertexElement::convertColourValue(Ogre::ColourValue(c.x, c.y, c.z, c.w), colourType));
            }
            if (info.hasTangent && !asTextureCoordinates) tangentSpace(out);
        }
    }

    // Calculates the tangents of each submesh that declared them, from its finished index and
    // vertex buffers. One calculator serves them all, so its options are set anew for each
    // submesh.
    void BuildSubmeshTangents() {
        Ogre::TangentSpaceCalc calculator;
        for (unsigned short i = 0; i < m_mesh.getNumSubMeshes(); ++i) {
            Ogre::SubMesh* subMesh = m_mesh.getSubMesh(i);
            SubmeshBuildInfo& info = m_infos[i];
            if (!info.hasTangent || subMesh->useSharedVertices) continue;
            calculator.setStoreParityInW(info.tangentParityInW);
            calculator.setSplitMirrored(info.splitMirroredTangents);
            calculator.setSplitRotated(info.splitRotatedTangents);
            calculator.setVertexData(subMesh->vertexData);
            calculator.addIndexData(subMesh->indexData, Ogre::RenderOperation::OT_TRIANGLE_LIST);
            // The source is the first of the mesh's own sets: 0 normally, but 2 when tangent and
            // binormal occupy sets 0 and 1. The result goes to index 0 of the tangent's semantic,
            // the element DeclareTangents reserved.
            info.tangentResult = calculator.build(info.tangentSemantic, info.tangentTexCoordSets, 0);
            // Must follow the calculation, as it reads the tangents back, and it then covers the
            // vertices added by splitting too.
            if (info.hasBinormal) WriteBinormals(*subMesh->vertexData, info);
            // Vertices added by splitting did not exist when Build gave the submesh its bone
            // assignments, so a skinned mesh has them dealt with here, from the split list in the
            // result.
            if (!m_mesh.getSkeletonName().empty()) CopySplitVertexAssignments(*subMesh, info.tangentResult);
            // The calculator collects index data, so without clearing it the next submesh would be
            // worked out with this one's faces as well.
            calculator.clear();
        }
    }

    static void WriteBinormals(Ogre::VertexData& data, const SubmeshBuildInfo& info) {
        // Taken from the binding rather than kept from FillVertices, because splitting vertices
        // puts a longer buffer in its place.
        Ogre::HardwareVertexBufferSharedPtr buffer = data.vertexBufferBinding->getBuffer(0);
        // A normal lock keeps the content, which is needed here: tangents and normals are read
        // from the same buffer that takes the binormals.
        Ogre::HardwareBufferLockGuard lock(buffer, Ogre::HardwareBuffer::HBL_NORMAL);
        auto* vertex = static_cast<unsigned char*>(lock.pData);
        for (std::size_t v = 0; v < data.vertexCount; ++v, vertex += buffer->getVertexSize()) {
            Ogre::Vector3 tangent, normal;
            std::memcpy(tangent.ptr(), vertex + info.tangentOffset, sizeof(float) * 3);
            std::memcpy(normal.ptr(), vertex + info.normalOffset, sizeof(float) * 3);
            // The order of the factors sets the direction: tangent (1, 0, 0) and normal (0, 0, 1)
            // give (0, -1, 0).
            Ogre::Vector3 binormal = tangent.crossProduct(normal);
            const float length = binormal.length();
            // A zero tangent, or one parallel to the normal, gives a zero product, which is stored
            // as it is instead of being divided by zero.
            if (length > 0) binormal /= length;
            std::memcpy(vertex + info.binormalOffset, binormal.ptr(), sizeof(float) * 3);
        }
    }

    // Splits the interleaved vertex into the buffers OGRE prefers for skinned or animated meshes;
    // a mesh that is neither stays as built. The offsets in m_infos describe the single buffer
    // from before, so nothing may use them after this step.
    void ReorganiseAnimatedBuffers() {
        const bool skeletal = !m_mesh.getSkeletonName().empty();
        const bool animated = m_mesh.getNumAnimations() > 0;
        if (!skeletal && !animated) return;
        for (Ogre::SubMesh* subMesh : m_mesh.getSubMeshes()) {
            if (subMesh->useSharedVertices) continue;
            Ogre::VertexData& data = *subMesh->vertexData;
            std::unique_ptr<Ogre::VertexDeclaration, void (*)(Ogre::VertexDeclaration*)> proposal(
                data.vertexDeclaration->getAutoOrganisedDeclaration(skeletal, animated, false),
                [](Ogre::VertexDeclaration* d) { Ogre::HardwareBufferManager::getSingleton().destroyVertexDeclaration(d); });
            // When the layout already fits, the buffers stay untouched and the proposal is
            // destroyed by its owner.
            if (*proposal == *data.vertexDeclaration) continue;
            // One usage for each buffer of the new layout: sources are numbered from 0, so a
            // highest source of 1 needs two entries.
            Ogre::BufferUsageList usages(proposal->getMaxSource() + 1, m_buffers.vertexUsage);
            // OGRE makes the proposal through its main buffer manager; the vertex data frees its
            // declaration through its own, so it takes a copy made there.
            data.reorganiseBuffers(proposal->clone(m_buffers.manager), usages, m_buffers.manager);
        }
    }

    // Generated and hand-made levels through OGRE's generator, which also marks the mesh as having
    // manual levels; face lists stay uncompressed so that both file forms agree.
    void CreateLevelsOfDetail(const ExportableMeshSettings& meshInfo, const std::vector<wxString>& manualLodMeshNames) {
        const bool generated = meshInfo.generateLod && !meshInfo.lodDistances.empty();
        if (!generated && meshInfo.lodObjects.empty()) return;
        // The configuration takes a shared pointer while the builder holds only a reference, so
        // the mesh is looked up by name and group. It must therefore be registered with the mesh
        // manager by now.
        Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().getByName(m_mesh.getName(), m_mesh.getGroup());
        Ogre::LodConfig config(mesh, Ogre::DistanceLodBoxStrategy::getSingletonPtr());
        config.advanced.useCompression = false;
        // Each level reduces the one before it, as the reduction amount always meant; OGRE's generator
        // counts every level from the full mesh.
        float kept = 1.0f;
        for (std::size_t j = 0; generated && j < meshInfo.lodDistances.size(); ++j) {
            // With a proportional amount of 0.5 the first level keeps 0.5 and the second 0.25, so
            // the generator is told 0.5 and then 0.75. A constant amount of 100 becomes 100 and
            // then 200.
            kept *= 1.0f - meshInfo.lodReductionAmount;
            if (meshInfo.lodReductionProportional)
                config.createGeneratedLodLevel(meshInfo.lodDistances[j], 1.0f - kept, Ogre::LodLevel::VRM_PROPORTIONAL);
            else
                config.createGeneratedLodLevel(meshInfo.lodDistances[j], meshInfo.lodReductionAmount * (j + 1),
                                               Ogre::LodLevel::VRM_CONSTANT);
        }
        // Mesh names are matched to the level objects by position; an object beyond the end of the
        // names gets an empty one.
        for (std::size_t j = 0; j < meshInfo.lodObjects.size(); ++j)
            config.createManualLodLevel(meshInfo.lodObjects[j].distance,
                                        j < manualLodMeshNames.size() ? Narrow(manualLodMeshNames[j]) : std::string());
        std::unique_ptr<Ogre::MeshLodGenerator> owned;
        // OGRE allows one generator at a time. An existing one is used and left alone; otherwise a
        // temporary one registers itself here and goes when this method returns.
        if (!Ogre::MeshLodGenerator::getSingletonPtr()) owned.reset(new Ogre::MeshLodGenerator());
        Ogre::MeshLodGenerator::getSingleton().generateLodLevels(config);
    }

    const MeshCreationOptions& m_options;
    GeometryStateBase& m_state;
    QuorvelSceneSettingsAccessor& m_scene;
    const SceneExportSettings& m_exportSettings;
    Ogre::Mesh& m_mesh;
    MeshBufferChoice m_buffers;
    // One entry per submesh, at the submesh's index. It is sized in the constructor and filled as
    // the submeshes are created.
    std::vector<SubmeshBuildInfo> m_infos;
    // The submesh names given out so far, against which SubmeshName checks each new one.
    std::set<wxString> m_names;
};

}  // namespace

// Returns null when the bounds cannot be held or the mesh itself cannot be created. When OGRE
// throws in a later step, the error is logged and the mesh is returned with whatever was built up
// to then, so a result that is not null may still be incomplete. Other exceptions pass through to
// the caller.
Ogre::MeshPtr GeometryMeshCreator::CreateOgreMesh(const MeshCreationOptions& options, GeometryStateBase& state,
                                                  QuorvelSceneSettingsAccessor sceneSettings,
                                                  const SceneExportSettings& exportSettings,
                                                  QuorvelObjectSettingsAccessor objectSettings,
                                                  const ExportableMeshSettings& meshInfo,
                                                  const std::vector<wxString>& manualLodMeshNames,
                                                  const std::string& meshName, const std::string& group,
                                                  const std::string& skeletonName) {
    const std::string node = Narrow(state.object.GetName(true));
    LogScope scope("OgreMeshCreator::CreateOgreMesh(%s)", node.c_str());
    Ogre::MeshPtr mesh;
    // Checked before anything is created, so a refused state leaves no mesh behind. A state
    // without submeshes skips the check and still gets a mesh.
    if (!state.submeshes.empty() && !AreRepresentableBounds(state.boundsMin, state.boundsMax, state.boundingRadius)) {
        LogMessage(0, "The mesh of '%s' is left out: its vertices lie beyond the numbers a mesh can hold", node.c_str());
        return mesh;
    }
    try {
        mesh = CreateBuiltMesh(meshName, group);
        // The form the exported binary version reads back with.
        mesh->setLodStrategy(Ogre::DistanceLodBoxStrategy::getSingletonPtr());
        MeshBuilder(options, state, sceneSettings, exportSettings, objectSettings, *mesh)
            .Build(meshInfo, manualLodMeshNames, skeletonName);
    } catch (const Ogre::Exception& e) {
        LogMessage(0, "The mesh of '%s' could not be created completely: %s", node.c_str(),
                   e.getFullDescription().c_str());
    }
    return mesh;
}

}  // namespace Quorvel
