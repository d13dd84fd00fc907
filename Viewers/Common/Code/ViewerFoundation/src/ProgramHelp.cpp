/*
 * Prints the usage text, the option list and the key list to standard output when the command line
 * asks for help, and tells the caller whether it did.
 */
#include "ViewerFoundation/ProgramHelp.h"

#include "ViewerFoundation/ApplicationSettings.h"
#include "ViewerFoundation/CommandLineArgs.h"

#include <cstdio>

namespace Quorvel {

bool PrintHelpWhenAsked(int argc, const char* const* argv, const ProgramHelp& help)
{
    ApplicationSettings settings;
    settings.Parse(CommandLineArgs(argc, argv, true));
    if (!settings.showHelp)
        return false;
    const std::string text = std::string(help.usage) +
                             "\nOptions (compared ignoring case; an argument that is none of them is skipped, and the "
                             "last one is the file to open):\n" +
                             ApplicationSettings::DescribeOptions() + "\nKeys:\n" + help.keys;
    // fputs writes the text as it stands; printf would read a percent sign in it as a format.
    std::fputs(text.c_str(), stdout);
    return true;
}

}  // namespace Quorvel
