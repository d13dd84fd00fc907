#pragma once

#include "MaxSdk/Color.h"

// User-interface colour ids. The stand-in's numbering: callers use the names (and the settings model
// the number 8, the viewport background its views take).
#define COLOR_SELECTION 0
#define COLOR_SUBSELECTION 1
#define COLOR_FREEZE 2
#define COLOR_GRID 3
#define COLOR_GRID_INTENS 4
#define COLOR_SF_LIVE 5
#define COLOR_SF_ACTION 6
#define COLOR_SF_TITLE 7
#define COLOR_VP_BACKGROUND 8
#define COLOR_VP_INACTIVE 9
#define COLOR_TOTAL 10

// The host's user-interface colour of the id; black for an id it does not know.
Color GetUIColor(int which);
// Changes a colour, as the user's colour scheme does; ids beyond the table are ignored.
void SetUIColor(int which, const Color& colour);
