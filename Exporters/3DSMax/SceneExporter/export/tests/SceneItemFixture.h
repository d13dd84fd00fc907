/*
 * Gives tests a host scene together with the settings, context and document needed to load export
 * items from it. Nodes come from Add and their settings from Settings, while Context() builds a
 * context from exportSettings as they stand at that call. Context() has to run before BuildTree,
 * which uses the stored context. A further call to Context() replaces the context, and references
 * to the earlier one are then no longer valid.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "MaxSdk/Interface.h"
#include "MaxSdk/Object.h"
#include "MaxSdk/PlaneObject.h"
#include "MaxSdk/SceneFixture.h"
#include "export/DetectableObjectType.h"
#include "export/ExportableObject.h"
#include "export/QuorvelSceneExporterContext.h"
#include "export/SceneExportSettings.h"
#include "export/SceneSettingsType.h"
#include "foundation/QuorvelSceneDocument.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

// A host scene, export settings and a context over them, for tests that fill scene items.
class SceneItemFixture : public ::testing::Test {
protected:
    SceneItemFixture()
    {
        // A new fixture object is made for each test, so registration runs repeatedly within one
        // process and has to tolerate that.
        Quorvel::DetectableObjectType::RegisterTypes();
        Quorvel::SceneSettingsType::RegisterTypes();
        UpAxis(1);
    }

    // Kind 1 is Z up, 0 Y up.
    void UpAxis(int kind) { exportSettings.upAxisConversion.SetUpAxis(kind); }
    Quorvel::QuorvelSceneExporterContext& Context(Quorvel::ExporterHandler* handler = nullptr)
    {
        context.reset(new Quorvel::QuorvelSceneExporterContext(handler, Quorvel::QuorvelSceneSettingsAccessor(true),
                                                               exportSettings, 0));
        return *context;
    }
    Quorvel::QuorvelObjectSettingsAccessor Settings(INode* node)
    {
        // Passing true creates the settings if the node has none, so callers can write to the
        // result at once.
        return Quorvel::QuorvelSceneSettingsAccessor(true).GetObjectSettings(Quorvel::ObjectAccessor(node), true);
    }
    INode* Add(const char* name, Object* object, INode* parent = nullptr) { return scene.AddNode(name, object, parent); }
    static PlaneObject* Plane(float width, float length, int widthSegments = 1, int lengthSegments = 1)
    {
        auto* plane = new PlaneObject;
        IParamBlock2* block = plane->GetParamBlock(0);
        block->SetValue(plane_width, 0, width);
        block->SetValue(plane_length, 0, length);
        block->SetValue(plane_widthsegs, 0, widthSegments);
        block->SetValue(plane_lengthsegs, 0, lengthSegments);
        return plane;
    }
    // The exportable tree of the scene, built and resolved with the current context.
    Quorvel::ExportableObjectPtr BuildTree()
    {
        Quorvel::ExportableObjectPtr root(new Quorvel::ExportableObject);
        root->Build(Quorvel::ObjectAccessor(), *context);
        root->ResolveDependencies(*context);
        return root;
    }

    MaxSdk::SceneFixture scene;
    Quorvel::SceneExportSettings exportSettings;
    // Declared after scene and exportSettings, and therefore destroyed before them.
    std::unique_ptr<Quorvel::QuorvelSceneExporterContext> context;
    Quorvel::QuorvelSceneDocument document;
};
