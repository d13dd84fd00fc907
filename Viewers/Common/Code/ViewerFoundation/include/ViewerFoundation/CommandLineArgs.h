#pragma once

#include <string>
#include <vector>

namespace Quorvel {

// The arguments of one program start, as narrow strings in their command-line order.
class CommandLineArgs {
public:
    CommandLineArgs() = default;
    // With skipFirst the program path (argv[0]) is left out, so index 0 is the first real argument.
    CommandLineArgs(int argc, const char* const* argv, bool skipFirst);
    explicit CommandLineArgs(std::vector<std::string> arguments) : arguments_(std::move(arguments)) {}
    virtual ~CommandLineArgs() = default;

    size_t GetCount() const { return arguments_.size(); }
    const std::string& operator[](size_t index) const { return arguments_[index]; }

private:
    std::vector<std::string> arguments_;
};

}  // namespace Quorvel
