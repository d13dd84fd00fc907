#pragma once

#include <wx/filename.h>
#include <wx/string.h>

#include <vector>

#include "export/ExportableObject.h"
#include "export/SceneExportSettings.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace Quorvel {

// Carries one export to one file through its stages: Initialize, the before-export commands, the
// export proper, the after-export commands. A handler serves exactly one run.
class ExporterHandler {
public:
    ExporterHandler();
    virtual ~ExporterHandler();

    // Stores the output path and its parts, reads the scene's settings and prepares the export
    // directory; false when that directory cannot be created.
    virtual bool Initialize(const wxString& path, bool selected, QuorvelSceneSettingsAccessor scene);
    // The export itself; the base writes nothing.
    virtual bool RunExport() { return true; }
    virtual void RunBeforeExportCommands();
    virtual void RunAfterExportCommands();
    // Each command with its variables replaced, logged and run through the shell in turn; a command
    // that fails is named and the rest still run.
    virtual void RunExportCommands(const std::vector<wxString>& commands);

    wxString filePath;
    wxFileName fileName;
    wxString outputDirectory;
    bool exportSelected = false;
    QuorvelSceneSettingsAccessor sceneSettings;
    SceneExportSettings exportSettings;
    // The values of "$(MaxDir)"/"$(AppDir)", "$(ExportDir)", "$(ExportFilePath)" and "$(ExportFileName)".
    wxString maxDirectoryValue;
    wxString exportDirectoryValue;
    wxString exportFilePathValue;
    wxString exportFileNameValue;
};

// Names one kind of export, offers its file extensions and makes a handler for each run. The
// registry holds the factories in registration order.
class ExporterHandlerFactory {
public:
    virtual ~ExporterHandlerFactory() = default;
    virtual const wxString& GetName() const = 0;
    virtual int GetExtensionCount() const = 0;
    // The extension (without dot) of the index and, when asked, its filter description.
    virtual void GetExtension(int index, wxString& extension, wxString* description) const = 0;
    wxString GetExtension(int index) const;
    // A new handler; the caller owns it.
    virtual ExporterHandler* CreateHandler() const = 0;

    // Empties the registry, then registers the scene factory and the mesh factory.
    static void RegisterFactories();
    // Appends a factory unless it is registered already.
    static void AddFactory(ExporterHandlerFactory* factory);
    static const std::vector<ExporterHandlerFactory*>& GetFactories();
    // "Description (*.ext)|*.ext" for every extension of every factory, joined by "|".
    static const wxString& GetFileDialogWildcard();
    // The last registered factory with an extension that ends the name (ignoring case) and that
    // extension's index; else the first factory and -1. Null only for an empty registry.
    static ExporterHandlerFactory* FindFactory(const wxString& name, int* index = nullptr);
    // The position of the first filter whose extension ends the last exported file; -1 for none.
    static int GetFilterIndex();
};

class GeometryStateBase;
class QuorvelSceneDocument;
class QuorvelSceneDocument_Entity;
class QuorvelSceneDocument_GeometryGroup;
class QuorvelSceneDocument_Item;
class QuorvelSceneDocument_Node;
class QuorvelSceneExporterContext;

// The handler of ".scene" exports: runs one export context, whose root conversion fills the scene
// document through ExportScene.
class QuorvelSceneExporterHandler : public ExporterHandler {
public:
    // Runs the export context over the handler's path, selection flag and settings; false when a file
    // of the export could not be written.
    bool RunExport() override;

    // Where new items go: movable objects to the node when there is one, other items to the item.
    struct DocumentParent {
        QuorvelSceneDocument_Node* node = nullptr;
        QuorvelSceneDocument_Item* item = nullptr;
        bool IsEmpty() const { return !node && !item; }
    };
    // Renders a cube map helper's six faces into the file (or six files); the renderer installs it.
    // Whether every file of the cube map was written.
    using CubeMapRenderer = bool (*)(ObjectAccessor helper, const wxString& path, int faceSize, bool separateFiles);
    static void SetCubeMapRenderer(CubeMapRenderer renderer);

    // The root conversion of a scene export: the tree into the document, then the mesh names,
    // materials, render textures and bitmaps, and meshes.
    void ExportScene(const ExportableObjectPtr& root, QuorvelSceneDocument& document,
                     QuorvelSceneExporterContext& context);
    void ExportChildren(QuorvelSceneDocument& document, DocumentParent parent, const ExportableObjectPtr& object,
                        QuorvelSceneExporterContext& context);
    // The object's node and items; the parent its children and attached objects go below (empty
    // when the object is skipped or makes no node).
    DocumentParent ExportObject(QuorvelSceneDocument& document, DocumentParent parent, const ExportableObjectPtr& object,
                                bool createNode, bool countProgress, QuorvelSceneExporterContext& context);
    QuorvelSceneDocument_Node* ExportNode(QuorvelSceneDocument& document, DocumentParent parent,
                                          ExportableObject& object, QuorvelSceneExporterContext& context);
    void ExportCamera(QuorvelSceneDocument& document, DocumentParent parent, ExportableObject& object,
                      QuorvelSceneExporterContext& context);
    void ExportLight(QuorvelSceneDocument& document, DocumentParent parent, ExportableObject& object,
                     QuorvelSceneExporterContext& context);
    void ExportPlane(QuorvelSceneDocument& document, DocumentParent parent, ExportableObject& object,
                     QuorvelSceneExporterContext& context);
    void ExportEntity(QuorvelSceneDocument& document, DocumentParent parent, ExportableObject& object,
                      QuorvelSceneExporterContext& context);
    void ExportParticleSystem(QuorvelSceneDocument& document, DocumentParent parent, ExportableObject& object,
                              QuorvelSceneExporterContext& context);
    void ExportBillboardSet(QuorvelSceneDocument& document, DocumentParent parent, ExportableObject& object,
                            QuorvelSceneExporterContext& context);
    void ExportSkyBox(QuorvelSceneDocument& document, ExportableObject& object, QuorvelSceneExporterContext& context);
    void ExportSkyDome(QuorvelSceneDocument& document, ExportableObject& object, QuorvelSceneExporterContext& context);
    void ExportSkyPlane(QuorvelSceneDocument& document, ExportableObject& object, QuorvelSceneExporterContext& context);
    void ExportTerrain(QuorvelSceneDocument& document, ExportableObject& object, QuorvelSceneExporterContext& context);
    void ExportExternal(QuorvelSceneDocument& document, ExportableObject& object, QuorvelSceneExporterContext& context);
    void ExportCubeMapHelper(QuorvelSceneDocument& document, ExportableObject& object,
                             QuorvelSceneExporterContext& context);
    void ExportStaticGeometry(QuorvelSceneDocument& document, ExportableObject& object,
                              QuorvelSceneExporterContext& context);
    void ExportInstancedGeometry(QuorvelSceneDocument& document, ExportableObject& object,
                                 QuorvelSceneExporterContext& context);
    // The mesh objects at any depth below the object become entities of the group, in world space.
    void ExportGeometryEntities(QuorvelSceneDocument& document, ExportableObject& object,
                                QuorvelSceneExporterContext& context, QuorvelSceneDocument_GeometryGroup& group);
    void ExportBoneAttachments(QuorvelSceneDocument& document, QuorvelSceneDocument_Entity& entity,
                               ExportableObject& object, GeometryStateBase& geometry,
                               QuorvelSceneExporterContext& context);
};

// The handler of ".mesh" exports: merges the geometry of every mesh object of the tree into one mesh
// named after the output file, with the levels of detail of one chosen object; writes no scene.
class QuorvelMeshExporterHandler : public ExporterHandler {
public:
    // The same run as the scene handler's.
    bool RunExport() override;
    bool Initialize(const wxString& path, bool selected, QuorvelSceneSettingsAccessor scene) override;
    // The root conversion of a mesh export: two passes over the tree, then the names, materials and mesh.
    void ExportScene(ExportableObject& root, QuorvelSceneExporterContext& context);
    void CollectObjects(ExportableObject& object, QuorvelSceneExporterContext& context, int pass);
    bool CollectChildObjects(ExportableObject& object, QuorvelSceneExporterContext& context, int pass);
    void AddObjectGeometry(ExportableObject& object, QuorvelSceneExporterContext& context, int pass);
    void MergeObjectGeometry(ExportableObject& object, QuorvelSceneExporterContext& context);

    // Owned by the context (through its mesh record) once set.
    GeometryStateBase* mergedGeometry = nullptr;
    ExportableObject* primaryObject = nullptr;
    ExportableObject* autoLodObject = nullptr;
    ExportableObject* manualLodObject = nullptr;
};

// A factory of one kind of handler with one extension, which it gives for every index.
template <class Handler>
class SingleExtensionHandlerFactory : public ExporterHandlerFactory {
public:
    SingleExtensionHandlerFactory(const char* name, const char* extension) : name_(name), extension_(extension) {}
    const wxString& GetName() const override { return name_; }
    int GetExtensionCount() const override { return 1; }
    void GetExtension(int, wxString& extension, wxString* description) const override
    {
        extension = extension_;
        if (description)
            *description = name_;
    }
    ExporterHandler* CreateHandler() const override { return new Handler; }

private:
    wxString name_;
    wxString extension_;
};

class QuorvelSceneExporterHandlerFactory : public SingleExtensionHandlerFactory<QuorvelSceneExporterHandler> {
public:
    static QuorvelSceneExporterHandlerFactory& GetInstance();

private:
    QuorvelSceneExporterHandlerFactory() : SingleExtensionHandlerFactory("Quorvel Scene", "scene") {}
};

class QuorvelMeshExporterHandlerFactory : public SingleExtensionHandlerFactory<QuorvelMeshExporterHandler> {
public:
    static QuorvelMeshExporterHandlerFactory& GetInstance();

private:
    QuorvelMeshExporterHandlerFactory() : SingleExtensionHandlerFactory("Quorvel Mesh", "mesh") {}
};

}  // namespace Quorvel
