/*
 * Keeps a track's note keys sorted by time.
 */
#include "MaxSdk/NoteTrack.h"

#include <algorithm>

void NoteTrack::AddNote(TimeValue time, const TSTR& text) {
    // A note goes after those of the same time, which keeps them in order of adding.
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](TimeValue t, const std::unique_ptr<NoteKey>& key) { return t < key->time; });
    keys.insert(after, std::make_unique<NoteKey>(time, text));
}

NoteTrack* NewDefaultNoteTrack() { return new DefNoteTrack(); }
