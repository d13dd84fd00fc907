#pragma once

namespace Quorvel {

// The process-wide export flag: set while an export runs, so that the material conversion gives its
// texture names and level-of-detail values in their exported form. A scoped guard sets it and puts
// back what it found, so a failing stage can never leave it set and nested holders keep it set.
class ExportInProgress {
public:
    ExportInProgress();
    ~ExportInProgress();

    ExportInProgress(const ExportInProgress&) = delete;
    ExportInProgress& operator=(const ExportInProgress&) = delete;

    // True while some guard is alive.
    static bool IsSet();

private:
    bool previous_;
};

}  // namespace Quorvel
