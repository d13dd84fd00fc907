#pragma once

#include <memory>
#include <vector>

#include "MaxSdk/Box3.h"
#include "MaxSdk/MaxTypes.h"
#include "MaxSdk/Point3.h"

typedef Point3 UVVert;
typedef Point3 VertColor;

#define EDGE_A 0x1
#define EDGE_B 0x2
#define EDGE_C 0x4
#define EDGE_ALL (EDGE_A | EDGE_B | EDGE_C)
#define FACE_MATID_SHIFT 16
#define FACE_MATID_MASK 0xFFFF

// A triangle: three vertex indices, a 32-bit smoothing mask and a flag word whose upper 16 bits hold
// the material id and whose bits 0 to 2 are the edge visibility.
class Face {
public:
    DWORD v[3] = {0, 0, 0};
    DWORD smGroup = 0;
    DWORD flags = EDGE_ALL;

    void setVerts(int a, int b, int c);
    void setSmGroup(DWORD group) { smGroup = group; }
    DWORD getSmGroup() const { return smGroup; }
    WORD getMatID() const { return WORD((flags >> FACE_MATID_SHIFT) & FACE_MATID_MASK); }
    void setMatID(WORD id) { flags = (flags & 0xFFFF) | (DWORD(id) << FACE_MATID_SHIFT); }
    void setEdgeVisFlags(int a, int b, int c);
    DWORD getVert(int i) const { return v[i]; }
};

// Map coordinates of one face.
class TVFace {
public:
    DWORD t[3] = {0, 0, 0};
    TVFace() = default;
    TVFace(DWORD a, DWORD b, DWORD c) : t{a, b, c} {}
    void setTVerts(int a, int b, int c);
    DWORD getTVert(int i) const { return t[i]; }
};

#define MESHMAP_USED 0x0001

// One map channel. Its faces parallel the mesh faces; texture coordinates are in the host's convention
// (v up, origin bottom left).
class MeshMap {
public:
    DWORD flags = 0;
    std::vector<UVVert> tv;
    std::vector<TVFace> tf;

    int getNumVerts() const { return static_cast<int>(tv.size()); }
    int getNumFaces() const { return static_cast<int>(tf.size()); }
    int vnum() const { return getNumVerts(); }
    int fnum() const { return getNumFaces(); }
    bool IsUsed() const { return (flags & MESHMAP_USED) != 0; }
    void setNumVerts(int n) { tv.resize(n < 0 ? 0 : n); }
    void setNumFaces(int n) { tf.resize(n < 0 ? 0 : n); }
};

// Normals given explicitly per face corner. A mesh without them answers null from GetSpecifiedNormals.
class MeshNormalSpec {
public:
    int GetNumFaces() const { return static_cast<int>(faces_.size()); }
    int GetNumNormals() const { return static_cast<int>(normals_.size()); }
    void SetNumFaces(int n) { faces_.resize(n < 0 ? 0 : n); }
    void SetNumNormals(int n);
    Point3& Normal(int i) { return normals_[i]; }
    const Point3& Normal(int i) const { return normals_[i]; }
    int GetNormalIndex(int face, int corner) const { return faces_[face].normal[corner]; }
    void SetNormalIndex(int face, int corner, int normal) { faces_[face].normal[corner] = normal; }
    bool GetNormalExplicit(int normal) const { return explicit_[normal]; }
    void SetNormalExplicit(int normal, bool value) { explicit_[normal] = value; }
    Point3 GetNormal(int face, int corner) const { return normals_[GetNormalIndex(face, corner)]; }

private:
    struct FaceNormals {
        int normal[3] = {0, 0, 0};
    };
    std::vector<Point3> normals_;
    std::vector<bool> explicit_;
    std::vector<FaceNormals> faces_;
};

// A triangle mesh in object space. Map channels run from -2 to getNumMaps() - 1: -2 is alpha (its first
// component), -1 is never used, 0 is vertex colour (curVCChan names the current colour channel), 1 and
// up are texture coordinates.
class Mesh {
public:
    std::vector<Point3> verts;
    std::vector<Face> faces;
    std::vector<MeshMap> maps;
    int curVCChan = 0;

    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    ~Mesh();

    int getNumVerts() const { return static_cast<int>(verts.size()); }
    int getNumFaces() const { return static_cast<int>(faces.size()); }
    bool setNumVerts(int n);
    bool setNumFaces(int n);
    Point3& getVert(int i) { return verts[i]; }
    const Point3& getVert(int i) const { return verts[i]; }
    void setVert(int i, const Point3& p) { verts[i] = p; }

    int getNumMaps() const { return static_cast<int>(maps.size()); }
    // Keeps existing channels; new ones start unused.
    void setNumMaps(int n);
    bool mapSupport(int channel) const;
    // Turning a channel on also makes room for it; a new channel gets one face per mesh face.
    void setMapSupport(int channel, bool support = true);
    // Channel -2 and -1 are the hidden maps; any other channel out of range gives null.
    MeshMap* MapPointer(int channel);
    MeshMap& Map(int channel);

    MeshNormalSpec* GetSpecifiedNormals() { return normalSpec_.get(); }
    // Creates the explicit-normal data when there is none.
    MeshNormalSpec& SpecifyNormals();
    void ClearSpecifiedNormals() { normalSpec_.reset(); }

    Box3 getBoundingBox(const Matrix3* tm = nullptr) const;

    // Reverses the face's winding (its second and third corners swap, in every map channel too, and
    // its edge flags follow).
    void FlipNormal(int face);
    // Drops what was derived from the topology; counted, so callers can be checked.
    void InvalidateTopologyCache() { ++topologyInvalidations_; }
    int TopologyInvalidations() const { return topologyInvalidations_; }

private:
    int topologyInvalidations_ = 0;
    MeshMap hiddenMaps_[2];
    std::unique_ptr<MeshNormalSpec> normalSpec_;
};

// Map channel numbers.
#define MAP_ALPHA -2
#define MAP_SHADING -1
#define NUM_HIDDENMAPS 2
#define VERTEX_COLOR_CHANNEL 0
