#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MaxSdk/Control.h"

// A mixer clip: its source file and its global bounds, in ticks.
class IMXclip {
public:
    IMXclip(const std::string& file, int start, int end) : file_(file), start_(start), end_(end) {}
    const TCHAR* GetFilename() const { return file_.c_str(); }
    void GetGlobalBounds(int* start, int* end) const;

private:
    std::string file_;
    int start_, end_;
};

// A mixer track: a type and clips in rows.
class IMXtrack {
public:
    explicit IMXtrack(int type) : type_(type) {}
    int GetTrackType() const { return type_; }
    int NumRows() const { return static_cast<int>(rows_.size()); }
    int NumClips(int row) const;
    IMXclip* GetClip(int index, int row);
    IMXclip* AddClip(int row, const std::string& file, int start, int end);

private:
    int type_;
    std::vector<std::vector<std::unique_ptr<IMXclip>>> rows_;
};

class IMXtrackgroup {
public:
    int NumTracks() const { return static_cast<int>(tracks_.size()); }
    IMXtrack* GetTrack(int i) { return i >= 0 && i < NumTracks() ? tracks_[i].get() : nullptr; }
    IMXtrack* AddTrack(int type);

private:
    std::vector<std::unique_ptr<IMXtrack>> tracks_;
};

class IMixer {
public:
    int NumTrackgroups() const { return static_cast<int>(groups_.size()); }
    IMXtrackgroup* GetTrackgroup(int i) { return i >= 0 && i < NumTrackgroups() ? groups_[i].get() : nullptr; }
    IMXtrackgroup* AddTrackgroup();

private:
    std::vector<std::unique_ptr<IMXtrackgroup>> groups_;
};

class IBipMaster {
public:
    virtual ~IBipMaster() = default;
    virtual IMixer* GetMixer() = 0;
};

// A Biped transform controller: the body (root) class answers the master interface with its mixer,
// the slave class only marks its node as a bone.
class BipedControl : public PRSControl, public IBipMaster {
public:
    explicit BipedControl(bool body);
    void* GetInterface(ULONG id) override;
    using PRSControl::GetInterface;
    IMixer* GetMixer() override { return &mixer_; }
    ReferenceTarget* Clone(RemapDir& remap) override;

private:
    bool body_;
    IMixer mixer_;
};
