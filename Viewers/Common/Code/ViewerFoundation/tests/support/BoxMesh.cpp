/*
 * Builds a textured cube as OGRE mesh XML and has OGRE's converter turn it into a binary mesh.
 * WriteBoxMesh saves the generated text in the folder, then runs the converter as a child process
 * that leaves its log and the mesh beside it. The XML numbers its vertices by position, four for
 * each entry of the face table, and the triangle list relies on that order.
 */
#include "BoxMesh.h"

#include "TestSupport/ChildProcess.h"

#include <sstream>

namespace QuorvelTest {

namespace {

const double ConverterTimeoutSeconds = 60;

// Each face: its outward axis (0 x, 1 y, 2 z) and side, and the two axes its corners run along.
struct Face {
    int normalAxis;
    int side;
    int uAxis;
    int vAxis;
};
// On each row the u axis crossed with the v axis gives the outward normal, x × y = +z and y × x =
// -z for instance. Swapping the two would turn that face inside out.
const Face Faces[] = {{2, 1, 0, 1}, {2, -1, 1, 0}, {0, 1, 1, 2}, {0, -1, 2, 1}, {1, 1, 2, 0}, {1, -1, 0, 2}};

std::string BoxMeshXml(double edgeLength)
{
    const double half = edgeLength / 2;
    std::ostringstream xml;
    // Nine significant digits are enough to carry any float through text unchanged.
    xml.precision(9);
    xml << "<mesh><submeshes><submesh material=\"Sample/Crate\" usesharedvertices=\"false\" use32bitindexes=\"false\" "
           "operationtype=\"triangle_list\"><faces count=\"12\">";
    // Two triangles per face share the diagonal from its first to its third corner: face 2 gives
    // 8, 9, 10 and 8, 10, 11.
    for (int face = 0; face < 6; ++face)
        xml << "<face v1=\"" << face * 4 << "\" v2=\"" << face * 4 + 1 << "\" v3=\"" << face * 4 + 2 << "\"/>"
            << "<face v1=\"" << face * 4 << "\" v2=\"" << face * 4 + 2 << "\" v3=\"" << face * 4 + 3 << "\"/>";
    xml << "</faces><geometry vertexcount=\"24\"><vertexbuffer positions=\"true\" normals=\"true\" "
           "texture_coord_dimensions_0=\"2\" texture_coords=\"1\">";
    const int corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const char* const names[3] = {"x", "y", "z"};
    for (const Face& face : Faces) {
        for (const auto& corner : corners) {
            double position[3] = {};
            double normal[3] = {};
            position[face.normalAxis] = face.side * half;
            normal[face.normalAxis] = face.side;
            // The corners turn counter-clockwise seen from outside on every face.
            position[face.uAxis] = corner[0] * half;
            position[face.vAxis] = corner[1] * half;
            xml << "<vertex><position";
            for (int axis = 0; axis < 3; ++axis)
                xml << " " << names[axis] << "=\"" << position[axis] << "\"";
            xml << "/><normal";
            for (int axis = 0; axis < 3; ++axis)
                xml << " " << names[axis] << "=\"" << normal[axis] << "\"";
            // Maps -1 and 1 to 0 and 1. v is flipped because it grows downwards in the texture, so
            // corner (-1, -1) gets u 0, v 1.
            xml << "/><texcoord u=\"" << (corner[0] + 1) / 2 << "\" v=\"" << (1 - corner[1]) / 2 << "\"/></vertex>";
        }
    }
    xml << "</vertexbuffer></geometry></submesh></submeshes></mesh>\n";
    return xml.str();
}

}  // namespace

bool WriteBoxMesh(const TemporaryFolder& folder, const std::string& name, double edgeLength)
{
    folder.Write(name + ".xml", BoxMeshXml(edgeLength));
    ChildProcess converter({QUORVEL_OGRE_XML_CONVERTER, "-q", "-log", folder.File(name + ".convert.log"),
                            folder.File(name + ".xml"), folder.File(name)},
                           {});
    return converter.WaitForExit(ConverterTimeoutSeconds) == 0;
}

}  // namespace QuorvelTest
