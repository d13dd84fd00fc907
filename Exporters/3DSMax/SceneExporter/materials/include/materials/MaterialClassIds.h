#pragma once

#include "MaxSdk/ClassId.h"
#include "MaxSdk/Reference.h"

namespace Quorvel {

// The five plug-in material classes. Scenes store these ids.
const Class_ID QuorvelMaterialClassID(0x37308ed8, 0x4d6eb329);
const Class_ID QuorvelTechniqueClassID(0x6ab4ebd5, 0xc6afce9b);
const Class_ID QuorvelPassClassID(0x0fc89cdc, 0x8d7b4538);
const Class_ID QuorvelTextureUnitClassID(0x0ac89cdc, 0x9d8c4538);
const Class_ID QuorvelRenderTextureClassID(0xd0627ab5, 0xc6964942);

// The interface a plug-in material answers with itself; code recognises plug-in materials by it.
const Interface_ID QUORVEL_MATERIAL_INTERFACE_ID(0x7a7877cc, 0x7e096ad6);

// A live material message climbing the material tree; its part id points to the message.
#define REFMSG_QUORVEL_MATERIAL_MESSAGE (REFMSG_USER + 1)
// A master material asks its slaves to copy its settings.
#define REFMSG_QUORVEL_SYNC_SLAVES (REFMSG_USER + 2)

}  // namespace Quorvel
