#include "Installer/InstallationApp.h"

wxIMPLEMENT_APP(Quorvel::InstallationApp);
