#include "Viewer/Application.h"

#include <wx/app.h>

// The viewer runs its own loop inside OnRun and never enters the wxWidgets event loop.
class Main : public wxApp {
public:
    bool OnInit() override { return true; }

    int OnRun() override
    {
        std::vector<std::string> arguments;
        for (int index = 0; index < argc; ++index)
            arguments.push_back(argv[index].ToStdString(wxConvUTF8));
        std::vector<const char*> pointers;
        for (const std::string& argument : arguments)
            pointers.push_back(argument.c_str());
        // A failed run must be visible to whoever started the viewer.
        return Quorvel::Application::GetInstance().Run(static_cast<int>(pointers.size()), pointers.data()) ? 0 : 1;
    }
};

wxIMPLEMENT_APP(Main);
