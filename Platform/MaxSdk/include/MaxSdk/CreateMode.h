#pragma once

#include <vector>

#include "MaxSdk/Matrix3.h"
#include "MaxSdk/Viewport.h"

class ClassDesc;
class INode;

// Mouse messages of a creation, and the callback's answers.
#define MOUSE_ABORT 0
#define MOUSE_POINT 1
#define MOUSE_MOVE 2
#define CREATE_CONTINUE 1
#define CREATE_STOP 0
#define CREATE_ABORT 2

// How an object is dragged out with the mouse: each message reaches proc with the index of the point
// being placed and the new node's transform, which proc may change.
class CreateMouseCallBack {
public:
    virtual ~CreateMouseCallBack() = default;
    virtual int proc(ViewExp* view, int msg, int point, int flags, IPoint2 m, Matrix3& mat) = 0;
};

namespace MaxSdk {

// One step of the person's mouse: a press, release or click (MOUSE_POINT), a move, or a right
// click (MOUSE_ABORT).
struct MouseStep {
    int msg;
    IPoint2 at;
};

// The host's create mode: the class's object and its node are made at the first step, then each step
// reaches the object's create callback (MOUSE_POINT with the running point index, which then moves on;
// MOUSE_MOVE with the index being placed) and the node takes the transform proc leaves. CREATE_STOP
// ends the creation; CREATE_ABORT deletes node and object. Steps that end before either count as a
// right click. The node created, or null (aborted, or the class makes no object with a callback).
INode* CreateByMouse(ClassDesc* desc, ViewExp* view, const std::vector<MouseStep>& steps);

}  // namespace MaxSdk
