#pragma once

// Everything the host offers a plug-in, in one include, as the host's own main header does.
#include "MaxSdk/AffineParts.h"
#include "MaxSdk/Biped.h"
#include "MaxSdk/Bitmap.h"
#include "MaxSdk/ClassDesc.h"
#include "MaxSdk/FunctionPublishing.h"
#include "MaxSdk/IParamBlock2.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/Modifier.h"
#include "MaxSdk/Morpher.h"
#include "MaxSdk/NoteTrack.h"
#include "MaxSdk/Physique.h"
#include "MaxSdk/PlaneObject.h"
#include "MaxSdk/PluginClasses.h"
#include "MaxSdk/PolyObject.h"
#include "MaxSdk/Skin.h"
#include "MaxSdk/StringTable.h"
