/*
 * Starts an Xvfb process and learns through a pipe which display it took. The constructor gives
 * the write end to the child, then blocks until ReadDisplayNumber returns. An empty number becomes
 * an exception, so a constructed object has a display name to connect to.
 */
#include "PrivateXServer.h"

#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>

namespace QuorvelTest {

namespace {
const int StartTimeoutMilliseconds = 60000;
const char* const ServerProgram = "/usr/bin/Xvfb";

// The server writes its display number to the descriptor once it accepts connections.
std::string ReadDisplayNumber(int descriptor)
{
    std::string number;
    pollfd waiting{descriptor, POLLIN, 0};
    while (poll(&waiting, 1, StartTimeoutMilliseconds) > 0) {
        char buffer[16];
        const ssize_t length = read(descriptor, buffer, sizeof buffer);
        if (length <= 0)
            break;
        // A read may return only part of the line, so pieces are joined until a newline: "9" then
        // "9\n" gives "99". Each piece restarts the timeout.
        number.append(buffer, static_cast<std::size_t>(length));
        if (number.find('\n') != std::string::npos)
            return number.substr(0, number.find('\n'));
    }
    return std::string();
}
}  // namespace

PrivateXServer::PrivateXServer(int width, int height)
{
    int channel[2];
    if (pipe2(channel, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot create a pipe for the X server");
    ChildProcess::Options options;
    options.inheritedDescriptor = channel[1];
    options.outputFile = "/dev/null";
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    server.reset(new ChildProcess({ServerProgram, "-displayfd", std::to_string(channel[1]), "-screen", "0", screen,
                                   "-nolisten", "tcp", "-noreset"},
                                  options));
    // The parent's copy must go before reading; while it stayed open, a server that died early
    // would not show as end of file.
    close(channel[1]);
    const std::string number = ReadDisplayNumber(channel[0]);
    close(channel[0]);
    if (number.empty())
        throw std::runtime_error("the private X server did not start");
    displayName = ":" + number;
}

PrivateXServer::~PrivateXServer() = default;

}  // namespace QuorvelTest
