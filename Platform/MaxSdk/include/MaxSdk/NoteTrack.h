#pragma once

#include <memory>
#include <vector>

#include "MaxSdk/MaxTypes.h"
#include "MaxSdk/TimeValue.h"

class NoteKey {
public:
    NoteKey(TimeValue keyTime, const TSTR& text) : time(keyTime), note(text) {}
    TimeValue time;
    TSTR note;
};

// A note track; the default kind keeps its keys in time order.
class NoteTrack {
public:
    virtual ~NoteTrack() = default;
    int NumKeys() const { return static_cast<int>(keys.size()); }
    // Inserts in time order; a key at the same time as an existing one goes after it.
    void AddNote(TimeValue time, const TSTR& text);
    std::vector<std::unique_ptr<NoteKey>> keys;
};

class DefNoteTrack : public NoteTrack {};

NoteTrack* NewDefaultNoteTrack();
