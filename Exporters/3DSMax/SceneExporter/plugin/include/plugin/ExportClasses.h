#pragma once

#include "MaxSdk/ClassDesc.h"
#include "MaxSdk/PluginClasses.h"

namespace Quorvel {

class ExporterHandlerFactory;

// What the plug-in's File > Export classes share: one extension, the descriptions from the string
// table, the maker, version 100, and the selection as the only option.
class QuorvelExportClass : public SceneExport {
public:
    int ExtCount() override { return 1; }
    const TCHAR* Ext(int) override { return extension_; }
    const TCHAR* LongDesc() override;
    const TCHAR* ShortDesc() override;
    const TCHAR* AuthorName() override;
    const TCHAR* CopyrightMessage() override;
    const TCHAR* OtherMessage1() override { return ""; }
    const TCHAR* OtherMessage2() override { return ""; }
    unsigned int Version() override { return 100; }
    BOOL SupportsOptions(int, DWORD options) override { return (options & SCENE_EXPORT_SELECTED) != 0; }

protected:
    QuorvelExportClass(const TCHAR* extension, UINT longDescription, UINT shortDescription)
        : extension_(extension), longDescription_(longDescription), shortDescription_(shortDescription) {}

private:
    const TCHAR* extension_;
    UINT longDescription_;
    UINT shortDescription_;
};

// Hands the whole scene, or the selection, to the export pipeline with one handler factory. The
// pipeline shows and logs what happens; a quiet export (no prompts) hands its problems and its status
// to the host's log instead, and a failed export answers 0.
class PipelineExportClass : public QuorvelExportClass {
public:
    void ShowAbout(HWND) override;
    int DoExport(const TCHAR* name, ExpInterface* exportInterface, Interface* host, BOOL suppressPrompts,
                 DWORD options) override;

protected:
    using QuorvelExportClass::QuorvelExportClass;
    virtual ExporterHandlerFactory& Factory() = 0;
};

class QuorvelSceneExporter : public PipelineExportClass {
public:
    QuorvelSceneExporter() : PipelineExportClass("scene", 103, 104) {}

protected:
    ExporterHandlerFactory& Factory() override;
};

class QuorvelMeshExporter : public PipelineExportClass {
public:
    QuorvelMeshExporter() : PipelineExportClass("mesh", 911, 912) {}

protected:
    ExporterHandlerFactory& Factory() override;
};

// Writes the visible edges of the scene's first mesh object as a custom dummy's icon file.
class QuorvelCustomHelperIconExporter : public QuorvelExportClass {
public:
    QuorvelCustomHelperIconExporter() : QuorvelExportClass("chi", 577, 578) {}
    void ShowAbout(HWND) override {}
    int DoExport(const TCHAR* name, ExpInterface* exportInterface, Interface* host, BOOL suppressPrompts,
                 DWORD options) override;

private:
    // Writes the node's visible edges as a helper icon file; what cannot be written leaves no file.
    void ExportMesh(INode* node, const TCHAR* fileName);

    TimeValue time_ = 0;
    Interface* host_ = nullptr;
};

// The export classes' descriptors, made on first use.
ClassDesc& SceneExporterClassDescriptor();
ClassDesc& MeshExporterClassDescriptor();
ClassDesc& CustomHelperIconExporterClassDescriptor();

}  // namespace Quorvel
