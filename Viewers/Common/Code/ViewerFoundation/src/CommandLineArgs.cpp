/*
 * Copies the arguments into owned strings, optionally leaving out the first; null entries become
 * empty strings.
 */
#include "ViewerFoundation/CommandLineArgs.h"

namespace Quorvel {

CommandLineArgs::CommandLineArgs(int argc, const char* const* argv, bool skipFirst)
{
    for (int index = skipFirst ? 1 : 0; index < argc; ++index)
        arguments_.emplace_back(argv[index] ? argv[index] : "");
}

}  // namespace Quorvel
