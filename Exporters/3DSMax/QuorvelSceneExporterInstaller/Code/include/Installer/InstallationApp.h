#pragma once

#include <wx/app.h>

namespace Quorvel {

// The installer program: its dialog, shown modally, is the whole run.
class InstallationApp : public wxApp {
public:
    bool OnInit() override;
    // The dialog has closed by then: the program ends with 0 (wxWidgets gives 255 when OnInit
    // returns false).
    int OnRun() override;
};

}  // namespace Quorvel
