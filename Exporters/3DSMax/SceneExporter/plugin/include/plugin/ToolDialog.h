#pragma once

#include <functional>

namespace Quorvel {

// The modal dialog of one tool action: it shows the values, lets the user change them and answers
// true for OK. `run` runs the action's template dialog; a test may set `show` to answer in its place
// (empty runs the template again).
template <class Values>
struct ToolDialog {
    std::function<bool(Values&)> run;
    std::function<bool(Values&)> show;

    bool Show(Values& values) const { return show ? show(values) : run(values); }
};

}  // namespace Quorvel
