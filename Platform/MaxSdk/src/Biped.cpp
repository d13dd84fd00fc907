/*
 * Stores mixer clips as groups of tracks of rows, and builds the biped controllers. The lists own
 * their elements on the heap, so a pointer handed out stays valid while a list grows and must not
 * be deleted by the caller.
 */
#include "MaxSdk/Biped.h"

void IMXclip::GetGlobalBounds(int* start, int* end) const {
    if (start) *start = start_;
    if (end) *end = end_;
}

int IMXtrack::NumClips(int row) const {
    return row >= 0 && row < static_cast<int>(rows_.size()) ? static_cast<int>(rows_[row].size()) : 0;
}

IMXclip* IMXtrack::GetClip(int index, int row) {
    if (index < 0 || index >= NumClips(row)) return nullptr;
    return rows_[row][index].get();
}

// Missing rows are made on demand: row 2 of an empty track also creates empty rows 0 and 1.
IMXclip* IMXtrack::AddClip(int row, const std::string& file, int start, int end) {
    if (row < 0) return nullptr;
    if (row >= static_cast<int>(rows_.size())) rows_.resize(row + 1);
    rows_[row].push_back(std::make_unique<IMXclip>(file, start, end));
    return rows_[row].back().get();
}

IMXtrack* IMXtrackgroup::AddTrack(int type) {
    tracks_.push_back(std::make_unique<IMXtrack>(type));
    return tracks_.back().get();
}

IMXtrackgroup* IMixer::AddTrackgroup() {
    groups_.push_back(std::make_unique<IMXtrackgroup>());
    return groups_.back().get();
}

BipedControl::BipedControl(bool body) : PRSControl(body ? bipedBodyControlClassID : bipedSlaveControlClassID), body_(body) {}

// The cast comes before the conversion to void*, since the IBipMaster part may lie at another
// address than the object.
void* BipedControl::GetInterface(ULONG id) {
    return id == I_BIPINTERFACE && body_ ? static_cast<IBipMaster*>(this) : nullptr;
}

ReferenceTarget* BipedControl::Clone(RemapDir& remap) { return CloneInto(new BipedControl(body_), remap); }
