/*
 * Builds a node by replaying mouse steps through a class's creation callback. The new object gets
 * its node before the first step, since each step reads the node's transform, lets the callback
 * change it and writes it back. An abort deletes the node.
 */
#include "MaxSdk/CreateMode.h"

#include "MaxSdk/ClassDesc.h"
#include "MaxSdk/INode.h"
#include "MaxSdk/Interface.h"

namespace {

// Only object classes make nodes; their Create answers an Object.
bool MakesObjects(ClassDesc* desc) {
    switch (desc->SuperClassID()) {
    case GEOMOBJECT_CLASS_ID:
    case CAMERA_CLASS_ID:
    case LIGHT_CLASS_ID:
    case SHAPE_CLASS_ID:
    case HELPER_CLASS_ID: return true;
    default: return false;
    }
}

}  // namespace

namespace MaxSdk {

INode* CreateByMouse(ClassDesc* desc, ViewExp* view, const std::vector<MouseStep>& steps) {
    if (!desc || !view || steps.empty() || !MakesObjects(desc)) return nullptr;
    Object* object = static_cast<Object*>(desc->Create(FALSE));
    CreateMouseCallBack* callback = object ? object->GetCreateMouseCallBack() : nullptr;
    if (!callback) {
        if (object) object->DeleteThis();
        return nullptr;
    }
    Interface* host = GetCOREInterface();
    INode* node = host->CreateObjectNode(object);
    const TimeValue t = host->GetTime();
    int point = 0;
    int answer = CREATE_CONTINUE;
    // Only MOUSE_POINT raises the count, after the call: the steps point, move, point reach proc
    // with 0, 1, 1.
    auto send = [&](int msg, IPoint2 at) {
        Matrix3 tm = node->GetNodeTM(t);
        answer = callback->proc(view, msg, point, 0, at, tm);
        if (answer != CREATE_ABORT) node->SetNodeTM(t, tm);
        if (msg == MOUSE_POINT) ++point;
    };
    for (const MouseStep& step : steps) {
        send(step.msg, step.at);
        if (answer != CREATE_CONTINUE) break;
    }
    // The steps ran out mid-creation, so the callback is told; its answer decides whether the node
    // stays.
    if (answer == CREATE_CONTINUE) send(MOUSE_ABORT, steps.back().at);
    if (answer == CREATE_ABORT) {
        host->DeleteNode(node, FALSE);
        return nullptr;
    }
    return node;
}

}  // namespace MaxSdk
