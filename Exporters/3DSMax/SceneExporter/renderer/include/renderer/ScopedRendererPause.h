#pragma once

#include <wx/string.h>

namespace Quorvel {

// What a pause stops: the renderer's frame timer. The renderer registers itself; while nothing is
// registered a pause only counts.
class RendererPauseTarget {
public:
    virtual ~RendererPauseTarget() = default;
    // Called when a pause begins (the counter is positive then); stops drawing frames.
    virtual void StopRendering() = 0;
    // Called when the last pause ends; starts drawing frames again.
    virtual void ResumeRendering() = 0;
};

// Keeps the renderer from drawing frames for its lifetime, so that the host's scene can change under
// it (an export, a file open or save). Pauses nest: rendering resumes when the outermost one ends.
class ScopedRendererPause {
public:
    // The name tells in the log who paused.
    explicit ScopedRendererPause(const wxString& name);
    ~ScopedRendererPause();

    ScopedRendererPause(const ScopedRendererPause&) = delete;
    ScopedRendererPause& operator=(const ScopedRendererPause&) = delete;

    // The number of pauses alive.
    static int GetPauseCount();
    // The renderer that pauses stop and resume, or null; not owned.
    static void SetTarget(RendererPauseTarget* target);

private:
    wxString name_;
};

}  // namespace Quorvel
