/*
 * Chooses by the command line between printing the usage text and running the installer's dialog.
 * Without arguments, control passes to wxEntry, whose result becomes the exit code. A lone help
 * option prints to stdout and gives 0, and anything else prints to stderr and gives 2.
 */
#include "Installer/InstallationApp.h"

#include <cstdio>
#include <cstring>

namespace {

const char Usage[] =
    "usage: QuorvelSceneExporterInstaller\n"
    "       QuorvelSceneExporterInstaller --help\n"
    "Shows the installer's dialog, which installs the exporter plug-in, the viewers and the help into the host\n"
    "installations it finds, or takes them out again. It takes no options.\n"
    "The package is read from the working folder: Exporters/<host>-<OGRE>-x64/QuorvelSceneExporter.gup,\n"
    "Viewers/<viewer>/x64/<viewer>, cg/x64/*.dll and QuorvelSceneExporter.htb. The host installations are read\n"
    "from the registry, here the XML file that QUORVEL_REGISTRY names. Uninstalling starts each host's program,\n"
    "<install folder>/3dsmax, and waits for it to end.\n"
    "Exits with 2 for a command line with any other argument.\n";

bool AsksForHelp(const char* argument)
{
    return std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0;
}

}  // namespace

// Supplies the application object that wxEntry creates, without also defining main.
wxIMPLEMENT_APP_NO_MAIN(Quorvel::InstallationApp);

// The command line is read before the toolkit starts, so that the help needs no display.
int main(int argc, char** argv)
{
    // Help has to be the sole argument; with a second one the run ends with 2.
    if (argc == 2 && AsksForHelp(argv[1])) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (argc > 1) {
        std::fprintf(stderr, "QuorvelSceneExporterInstaller: unknown option '%s'\n", argv[1]);
        std::fputs(Usage, stderr);
        return 2;
    }
    return wxEntry(argc, argv);
}
