#include "MaxSdk/CreateMode.h"

#include "MaxSdk/ClassDesc.h"
#include "MaxSdk/INode.h"
#include "MaxSdk/Interface.h"

namespace MaxSdk {

INode* CreateByMouse(ClassDesc* desc, ViewExp* view, const std::vector<MouseStep>& steps) {
    if (!desc || !view || steps.empty()) return nullptr;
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
    if (answer == CREATE_CONTINUE) send(MOUSE_ABORT, steps.back().at);
    if (answer == CREATE_ABORT) {
        host->DeleteNode(node, FALSE);
        return nullptr;
    }
    return node;
}

}  // namespace MaxSdk
