#pragma once

#include <vector>

#include "MaxSdk/Box3.h"
#include "MaxSdk/Matrix3.h"
#include "MaxSdk/MaxTypes.h"
#include "MaxSdk/Point3.h"
#include "MaxSdk/TimeValue.h"
#include "MaxSdk/Viewport.h"

class INode;

namespace Quorvel {

// How the helper objects show their wireframe icons: segment lists (points read in pairs) drawn
// without depth test, picked with a 4-pixel tolerance, snapped only at the object's origin. No call
// keeps state.
class HelperObjectUtilities {
public:
    // Draws the segments in the node's state colour (selection, then freeze, then wire colour) under
    // the transform when one is given, and the label at the origin when it is not empty.
    static void Display(ViewExp* view, const Point3* points, int count, const char* label, const Matrix3* tm,
                        bool selected, bool frozen, COLORREF wireColour);
    // Non-zero for a hit: point and crossing regions test the drawn segments; a window region that does
    // not cross always hits (the host tests the object's box itself).
    static int HitTest(ViewExp* view, const Point3* points, int count, const Matrix3& scale, bool faceView,
                       TimeValue t, INode* node, int type, int crossing, int flags, IPoint2* p);
    // Offers the object's origin as the best snap point when it is near enough the cursor and, under
    // plane snapping, within 0.0001 of the snap plane.
    static void Snap(TimeValue t, INode* node, SnapInfo* snap, IPoint2* p, ViewExp* view, const Matrix3& scale);
    // The transform that keeps tm's position and stretch and turns the icon to face the viewer.
    static Matrix3 GetViewAlignedTransform(const Matrix3& tm, ViewExp* view);

    // The box of the segments under scale × the node's object transform (view-aligned when asked),
    // enlarged by 0.01. A view-aligned box without a viewport holds the icon in every orientation.
    static Box3 WorldBox(const std::vector<Point3>& points, const Matrix3& scale, bool faceView, TimeValue t,
                         INode* node, ViewExp* view);
    // The box of the segments under the scale alone, enlarged by 0.01.
    static Box3 LocalBox(const std::vector<Point3>& points, const Matrix3& scale);

    // The box from -extent/2 to +extent/2: 12 segments.
    static void BuildBoxMesh(std::vector<Point3>& points, float width, float length, float height);
    // A width × length rectangle in the XY plane and a normal line of the given length standing at
    // (0.1, 0.1) of the unit rectangle: 5 segments.
    static void BuildRectangleMesh(std::vector<Point3>& points, float width, float length, float normalLength);
    // The unit sphere: 10 meridians and 4 parallels, 90 segments.
    static void BuildSphereMesh(std::vector<Point3>& points);
};

}  // namespace Quorvel
