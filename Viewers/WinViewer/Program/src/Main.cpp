#include "WinViewer/QuorvelViewerApp.h"

wxIMPLEMENT_APP(Quorvel::QuorvelViewerApp);
