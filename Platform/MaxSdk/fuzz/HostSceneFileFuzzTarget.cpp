// Feeds arbitrary bytes to the host scene file reader through a file, as the host program opens one.
// Every input must end in an opened scene or an error message; anything else is a fault.
#include "MaxSdk/HostRecorder.h"
#include "MaxSdk/HostSceneFile.h"
#include "MaxSdk/Interface.h"

#include "FuzzInputFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QuorvelTest::FuzzInputFile input("hostscene", ".hostscene");
    std::string error;
    MaxSdk::OpenScene(input.Write(data, size), error);
    // The host records every notification and keeps every log entry: left alone they grow with each
    // input, so every input starts from an empty record.
    GetCOREInterface()->ClearScene();
    GetCOREInterface()->Log()->Clear();
    MaxSdk::Recorder().Clear();
    return 0;
}
