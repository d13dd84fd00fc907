#pragma once

#include "TestSupport/ChildProcess.h"

#include <memory>
#include <string>

namespace QuorvelTest {

// An Xvfb server of the test's own, so synthetic input reaches only the program under test even
// while other tests show windows on the shared display.
class PrivateXServer {
public:
    PrivateXServer(int width, int height);
    ~PrivateXServer();

    // ":N", for DISPLAY.
    const std::string& DisplayName() const { return displayName; }

private:
    std::unique_ptr<ChildProcess> server;
    std::string displayName;
};

}  // namespace QuorvelTest
