#pragma once

#include <wx/string.h>

namespace Quorvel {

// Keeps the renderer from drawing frames for its lifetime, so that the host's scene can change under
// it (an export, a file open or save). It is one of the renderer's pauses: they nest, and rendering
// resumes when the outermost one ends.
class ScopedRendererPause {
public:
    // The name tells in the log who paused.
    explicit ScopedRendererPause(const wxString& name);
    ~ScopedRendererPause();

    ScopedRendererPause(const ScopedRendererPause&) = delete;
    ScopedRendererPause& operator=(const ScopedRendererPause&) = delete;

    // The renderer's pause count.
    static int GetPauseCount();

private:
    wxString name_;
};

}  // namespace Quorvel
