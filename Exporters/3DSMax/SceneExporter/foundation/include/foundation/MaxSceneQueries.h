#pragma once

#include <wx/string.h>

#include <set>
#include <vector>

#include "MaxSdk/Max.h"
#include "foundation/MaxUpAxisConversion.h"

namespace Quorvel {

struct BipedClip {
    wxString name;
    int start = 0;
    int end = 0;
};

struct BipedClipList {
    std::vector<BipedClip> clips;
    bool usesPhysique = false;
    // The Skin or Physique modifier whose skeleton the mixer drives; null when no mixer was read.
    Modifier* deformationModifier = nullptr;
};

// The first modifier of the class in the node's stack, top first; null without one or without a node.
Modifier* FindModifier(INode* node, Class_ID id);
// The first modifier whose class is in the skin list: in effect only Skin (Physique goes through
// FindModifier).
Modifier* FindSkinOrPhysiqueModifier(INode* node);
// True when the stack can be exported: at most one Skin/Physique, at most one Morpher, the deformer on
// top and above the Morpher. Logs every problem at level 0.
bool CheckDeformationModifiers(INode* node);
bool IsBoneNode(INode* node);
// The node, or its highest ancestor reached while the parents have Biped transform controllers.
INode* FindBipedRoot(INode* node);
// The root bone of the node's Physique or Skin deformation, or null.
INode* GetSkeletonRoot(INode* node, bool& usesPhysique);
bool GetBipedMixerClips(BipedClipList& list, INode* node);
// Nodes that hold the plug-in's scene settings or its internal objects, or Biped footsteps: never
// exported nor offered as objects. The scene root is none.
bool IsInternalNode(INode* node);
// The host's folder of the id (APP_MAXROOT_DIR its program folder, APP_PROJECT_FOLDER_DIR the project
// folder) with a trailing separator; empty when the host names none.
wxString GetHostFolder(int directoryId);
// A null node stands for the scene root, which is not inserted; children are visited whatever
// happened to their parent.
void CollectNodesRecursive(std::set<INode*>& nodes, INode* node, bool skipInternal);
int CollectSelectedNodes(std::set<INode*>& nodes);
bool GetBoxObjectSize(Point3& size, INode* node);
bool GetSphereObjectParameters(float& radius, int& segments, int& rings, INode* node);
bool GetCylinderObjectParameters(float& radius, float& height, INode* node);
bool GetCapsuleObjectParameters(float& radius, float& height, INode* node);
bool GetPlaneSegments(int& widthSegments, int& lengthSegments, INode* node);
void GetSystemUnitsText(wxString& text, float& scale);
float GetSystemUnitScale();
bool GetObjectAxisDirection(INode* node, Point3& direction, const MaxUpAxisConversion& conversion);
wxString GetSceneFileAuthor();

// The plug-in's string resources; each function keeps its own 513-character buffer, overwritten by
// its next call. Null when the string does not exist.
const char* LoadResourceString(int id);
const char* LoadResourceCaption(int id);
const char* LoadResourceString3(int id);
// The module whose string table the three functions read: set by the library's entry point.
void SetResourceModule(HINSTANCE module);
HINSTANCE GetResourceModule();

}  // namespace Quorvel
