#pragma once

#include <string>

#include "MaxSdk/MaxTypes.h"

namespace MaxSDK {
namespace Util {

// A file system path as the host's path configuration takes it.
class Path {
public:
    Path() = default;
    explicit Path(const TCHAR* path) : path_(path ? path : "") {}
    const TCHAR* GetCStr() const { return path_.c_str(); }
    bool IsEmpty() const { return path_.empty(); }

private:
    std::string path_;
};

}  // namespace Util
}  // namespace MaxSDK

// The host's path configuration: its current project folder is the folder GetDir(32) answers.
class IPathConfigMgr {
public:
    static IPathConfigMgr* GetPathConfigMgr();

    // Makes an existing folder the current project folder; false (and nothing changed) otherwise.
    bool SetCurrentProjectFolder(const MaxSDK::Util::Path& folder);
    MaxSDK::Util::Path GetCurrentProjectFolder() const;
};
