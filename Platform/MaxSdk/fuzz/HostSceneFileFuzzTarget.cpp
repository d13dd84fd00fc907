// Feeds arbitrary bytes to the host scene file reader through a file, as the host program opens one.
// Every input must end in an opened scene or an error message; anything else is a fault.
#include "MaxSdk/HostSceneFile.h"
#include "MaxSdk/Interface.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// One file per process, so parallel workers never share it; removed when the process ends.
class InputFile {
public:
    InputFile() {
        const char* folder = std::getenv("TMPDIR");
        path_ = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/quorvel-hostscene-fuzz-" +
                std::to_string(getpid()) + ".hostscene";
    }
    ~InputFile() { std::remove(path_.c_str()); }

    const std::string& Write(const std::uint8_t* data, std::size_t size) const {
        if (FILE* file = std::fopen(path_.c_str(), "wb")) {
            std::fwrite(data, 1, size, file);
            std::fclose(file);
        }
        return path_;
    }

private:
    std::string path_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const InputFile input;
    std::string error;
    MaxSdk::OpenScene(input.Write(data, size), error);
    GetCOREInterface()->ClearScene();
    return 0;
}
