#pragma once

#include <wx/string.h>

#include <functional>

class wxWindow;

namespace Quorvel {

// Every modal message box of a program goes through here, so tests can answer it without a person.
class MessagePrompt {
public:
    struct Request {
        wxWindow* parent = nullptr;
        wxString text;
        wxString caption;
        long style = 0;
    };
    using Handler = std::function<int(const Request&)>;

    // Returns what wxMessageBox returns (wxOK, wxYES, wxNO, wxCANCEL).
    static int Show(wxWindow* parent, const wxString& text, const wxString& caption, long style);
    // An empty handler restores the real message box.
    static void SetHandler(Handler handler);
};

// Every file and directory chooser of a program goes through here, for the same reason.
class FilePrompt {
public:
    struct Request {
        wxWindow* parent = nullptr;
        bool chooseDirectory = false;
        wxString message;
        wxString wildcard;
        long style = 0;
        int filterIndex = 0;
        // The folder the chooser opens in; empty leaves it to the chooser.
        wxString directory;
        // The file name the chooser offers first; empty offers none.
        wxString fileName;
    };
    struct Answer {
        int result = 0;  // wxID_OK or wxID_CANCEL
        wxString path;
    };
    using Handler = std::function<Answer(const Request&)>;

    static Answer Show(const Request& request);
    static void SetHandler(Handler handler);
};

}  // namespace Quorvel
