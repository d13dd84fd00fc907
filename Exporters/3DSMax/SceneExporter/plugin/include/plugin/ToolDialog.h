#pragma once

#include <functional>
#include <string>

namespace Quorvel {

// The modal dialog of one tool action: it shows the values, lets the user change them and answers
// true for OK. Dialogs that are not built yet have no show function; the action then logs that and
// changes nothing. Tests set one to answer in a person's place.
template <class Values>
struct ToolDialog {
    // The name the log gives a dialog that is not built yet.
    const char* name;
    std::function<bool(Values&)> show;

    bool Show(Values& values) const;
};

// Logs that the named dialog is not built yet.
void LogMissingToolDialog(const char* name);

template <class Values>
bool ToolDialog<Values>::Show(Values& values) const {
    if (!show) {
        LogMissingToolDialog(name);
        return false;
    }
    return show(values);
}

}  // namespace Quorvel
