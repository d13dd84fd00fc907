#pragma once

#include "plugin/ToolDialog.h"

namespace Quorvel {

// The material actions on the user's nodes: each one pass over the nodes, silent about nodes and
// materials that do not qualify.

// Converts the materials of the selected nodes (all nodes with nothing selected) and the
// sub-materials of their multi-materials to plug-in materials named "<source>_Quorvel"; each source
// converts once per run.
void ConvertToQuorvelMaterials();
// Gives each selected node whose plug-in material has no master a slave of it, named
// "<master>_slave<n>"; a multi-material is replaced on that node only, by a new one holding slaves.
void CreateMasterSlaveMaterials();
// Puts masters back in place of their slaves on the selected nodes and in their multi-materials.
void RevertToMasterMaterials();

// Which texture unit of which pass of which technique receives a render texture (one-based).
struct RenderToTextureDestination {
    int technique = 1, pass = 1, textureUnit = 1;
};
// Asks for the destination and sets it on the plug-in materials of the selected nodes, each once.
void SetRenderToTextureDestinations();
void SetRenderToTextureDestinations(const RenderToTextureDestination& destination);
ToolDialog<RenderToTextureDestination>& RenderToTextureDestinationPrompt();

}  // namespace Quorvel
