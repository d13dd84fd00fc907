#pragma once

#include <memory>
#include <vector>

#include "foundation/QuorvelSceneDocumentItem.h"

namespace Quorvel {

class QuorvelSceneDocument_Environment;
class QuorvelSceneDocument_ExternalUserDatas;
class QuorvelSceneDocument_Externals;
class QuorvelSceneDocument_InstancedGeometries;
class QuorvelSceneDocument_Node;
class QuorvelSceneDocument_Nodes;
class QuorvelSceneDocument_RenderTextures;
class QuorvelSceneDocument_ResourceLocations;
class QuorvelSceneDocument_SceneQueryFlags;
class QuorvelSceneDocument_SceneVisibilityFlags;
class QuorvelSceneDocument_StaticGeometries;
class QuorvelSceneDocument_Terrain;

// The root of the in-memory scene document and the writer of the .scene file's "scene" element.
// The export fills the scene-wide members, adds every item (routed by class into a slot or
// container), registers the output documents in its ExporterDocumentSet and calls Write once.
class QuorvelSceneDocument : public QuorvelSceneDocument_Item {
public:
    QuorvelSceneDocument();
    ~QuorvelSceneDocument() override;

    wxString GetTypeName() const override;
    void AddItem(QuorvelSceneDocument_Item* item) override;

    // Expects the empty scene document to be current and no element to be current; model nodes go
    // into the documents named by their model file names, user data into the documents named by
    // the user data document name (followed by a model file name or a material name).
    void Write(ExporterDocumentSet& documentSet) override;

    // Each replaces (and deletes) the slot's item; null empties the slot.
    void SetResourceLocations(QuorvelSceneDocument_ResourceLocations* item);
    void SetVisibilityFlags(QuorvelSceneDocument_SceneVisibilityFlags* item);
    void SetQueryFlags(QuorvelSceneDocument_SceneQueryFlags* item);
    void SetEnvironment(QuorvelSceneDocument_Environment* item);
    void SetTerrain(QuorvelSceneDocument_Terrain* item);
    void SetRenderTextures(QuorvelSceneDocument_RenderTextures* item);

    // Each creates its container on first use; null is ignored.
    void AddExternalUserData(QuorvelSceneDocument_Item* item);
    void AddStaticGeometry(QuorvelSceneDocument_Item* item);
    void AddInstancedGeometry(QuorvelSceneDocument_Item* item);
    void AddExternal(QuorvelSceneDocument_Item* item);
    // A model node joins the model nodes, any other node the nodes container. A model node whose
    // file name (compared without letter case, as on the host's file system) an earlier model node
    // already uses gets a numbered name of its own, so that no model loses its file; the export
    // reads the final names from GetModelNodes to add the model documents.
    void AddNode(QuorvelSceneDocument_Node* node);

    const std::vector<std::unique_ptr<QuorvelSceneDocument_Node>>& GetModelNodes() const { return m_modelNodes; }

    // Name of the separate user data document in the document set; empty writes user data inline.
    wxString userDataDocumentName;
    wxString sceneManager;
    int32_t upAxis = 0;  // 1 z up, anything else y up
    float unitsPerMeter = 1.0f;
    wxString unitType;
    wxString minOgreVersion;  // empty means "1.7"
    wxString author;

    std::unique_ptr<QuorvelSceneDocument_ResourceLocations> resourceLocations;
    std::unique_ptr<QuorvelSceneDocument_SceneVisibilityFlags> visibilityFlags;
    std::unique_ptr<QuorvelSceneDocument_SceneQueryFlags> queryFlags;
    std::unique_ptr<QuorvelSceneDocument_Environment> environment;
    std::unique_ptr<QuorvelSceneDocument_Terrain> terrain;
    std::unique_ptr<QuorvelSceneDocument_RenderTextures> renderTextures;
    std::unique_ptr<QuorvelSceneDocument_Externals> externals;
    std::unique_ptr<QuorvelSceneDocument_ExternalUserDatas> externalUserDatas;
    std::unique_ptr<QuorvelSceneDocument_Nodes> nodes;
    std::unique_ptr<QuorvelSceneDocument_StaticGeometries> staticGeometries;
    std::unique_ptr<QuorvelSceneDocument_InstancedGeometries> instancedGeometries;

private:
    // Makes the model file name differ from those of the model nodes already held.
    wxString MakeUniqueModelFileName(const wxString& fileName) const;

    std::vector<std::unique_ptr<QuorvelSceneDocument_Node>> m_modelNodes;
};

}  // namespace Quorvel
