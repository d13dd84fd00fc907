#pragma once

// The simple mesh info lives in settings/ beside the node accessor; this name is kept for code written against it.
#include "settings/SimpleMeshInfo.h"
