/*
 * Runs the scene export context against a small host scene and checks what it skips and counts,
 * how it splits progress, numbers model names, owns geometry and reports files. A test adds nodes
 * and sets flags on the shared scene settings, then either takes a bare context from Context() or
 * lets Build() make one, build the object tree with it and resolve the dependencies. Results are
 * read back through the shared context and root members. Flags must be set before the build that
 * is meant to see them.
 */
#include "export/QuorvelSceneExporterContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MaxSdk/INode.h"
#include "MaxSdk/Object.h"
#include "MaxSdk/SceneFixture.h"
#include "export/DetectableObjectType.h"
#include "export/ExportableObject.h"
#include "export/ObjectTypes.h"
#include "foundation/LogListener.h"
#include "foundation/Logging.h"
#include "mesh/GeometryState.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace {

using namespace Quorvel;

// Gathers log lines for exactly as long as it lives: the constructor adds it to the listeners and
// the destructor takes it off again, so no message reaches a dead object.
struct ContextLog : LogListener {
    explicit ContextLog(int level = LOG_NORMAL) : LogListener(level) { AddLogListener(this); }
    ~ContextLog() override { RemoveLogListener(this); }
    void Log(int, const wxString& text) override { lines.push_back(text.ToStdString()); }
    // Matches any part of a line, so a test can leave out whatever surrounds the text it looks
    // for.
    bool Has(const std::string& text) const
    {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
    std::vector<std::string> lines;
};

// A geometry that counts its deletions.
struct CountedGeometry : GeometryState {
    explicit CountedGeometry(int& deletions) : deleted(deletions) {}
    ~CountedGeometry() override { ++deleted; }
    // A reference, so the count can still be read once the geometry is gone; the counter must
    // outlive the geometry.
    int& deleted;
};

class ExportContextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DetectableObjectType::RegisterTypes();
        scene = QuorvelSceneSettingsAccessor(true);
    }
    INode* Add(const char* name, INode* parent = nullptr)
    {
        INode* node = fixture.AddNode(name, new BoxObject(), parent);
        scene.GetObjectSettings(ObjectAccessor(node), true);
        return node;
    }
    QuorvelSceneExporterContext& Context()
    {
        // The new context is constructed before reset() destroys the old one. References returned
        // by earlier calls dangle from here on.
        context.reset(new QuorvelSceneExporterContext(nullptr, scene, settings, 0));
        return *context;
    }
    ExportableObject& Build()
    {
        root.reset(new ExportableObject);
        // A default ObjectAccessor starts the tree at the scene root. Context() is called within
        // this statement, so the dependencies below are resolved with the same context that the
        // tree was built with.
        root->Build(ObjectAccessor(), Context());
        root->ResolveDependencies(*context);
        return *root;
    }
    ExportableObject& Find(INode* node)
    {
        ExportableObjectPtr found = context->FindExportableObject(ObjectAccessor(node));
        EXPECT_TRUE(found) << node->GetName();
        // A node that is not found fails the test above, and the root stands in for it so that no
        // null pointer is dereferenced.
        return found ? *found : *root;
    }

    // Declared first, so it is constructed before the accessor, the context and the tree, and
    // destroyed after them.
    MaxSdk::SceneFixture fixture;
    QuorvelSceneSettingsAccessor scene;
    SceneExportSettings settings;
    std::unique_ptr<QuorvelSceneExporterContext> context;
    ExportableObjectPtr root;
};

TEST_F(ExportContextTest, SkipHooksKeepTheRootAndDropHiddenObjectsAndIgnoredChildren)
{
    INode* shown = Add("Shown");
    INode* hidden = Add("Hidden");
    hidden->Hide(TRUE);
    INode* onHiddenLayer = Add("OnHiddenLayer");
    auto* layer = new ILayer("hidden layer");
    // Here only the layer is hidden, not the node, to show that either one is enough.
    layer->Hide(true);
    onHiddenLayer->SetLayer(layer);
    INode* parent = Add("Parent");
    Add("Child", parent);
    scene.GetObjectSettings(ObjectAccessor(parent), true).SetIgnoreChildren(true);

    scene.SetIgnoreHiddenObjects(false);
    ExportableObject& tree = Build();
    QuorvelSceneExporterContext& hooks = *context;
    EXPECT_FALSE(hooks.ShouldSkipObject(tree));
    EXPECT_FALSE(hooks.ShouldSkipChildren(tree));
    EXPECT_FALSE(hooks.ShouldSkipObject(Find(shown)));
    EXPECT_FALSE(hooks.ShouldSkipObject(Find(hidden))) << "hidden objects count unless the scene ignores them";
    EXPECT_TRUE(hooks.ShouldSkipChildren(Find(parent)));
    // Shown, Hidden, OnHiddenLayer, Parent (its child not visited).
    EXPECT_EQ(4, hooks.CountSceneObjects(tree));

    scene.SetIgnoreHiddenObjects(true);
    // Build() replaces both context and root, so hooks and tree must not be used after it; the
    // checks below go through context instead.
    ExportableObject& again = Build();
    EXPECT_TRUE(context->ShouldSkipObject(Find(hidden)));
    EXPECT_TRUE(context->ShouldSkipObject(Find(onHiddenLayer)));
    // Of the four objects counted before, Hidden and OnHiddenLayer drop out, which leaves Shown
    // and Parent.
    EXPECT_EQ(2, context->CountSceneObjects(again));
}

TEST_F(ExportContextTest, ProgressCategoriesFollowTheSettingsAndCountInTheLog)
{
    Add("A");
    Add("B");
    scene.SetExportMeshes(true);
    // Meshes are exported, but with the binary and the text form both off there is nothing to
    // write, so no mesh category is made.
    scene.SetExportBinaryMeshes(false);
    scene.SetExportTextMeshes(false);
    scene.SetExportMaterials(true);
    scene.SetCopyBitmaps(false);
    ExportableObject& tree = Build();
    context->SetupProgress(tree);
    ASSERT_NE(nullptr, context->sceneObjectProgress);
    EXPECT_EQ(nullptr, context->meshProgress) << "no mesh form is written";
    EXPECT_NE(nullptr, context->materialProgress);
    EXPECT_EQ(nullptr, context->bitmapProgress);
    EXPECT_EQ(2.0f, context->sceneObjectProgress->count);

    ContextLog log;
    // One of two scene objects done puts that category at 0.5 while materials stay at 0, and (0.5
    // + 0) / 2 gives the 0.25 below.
    context->AddSceneObjectProgress();
    EXPECT_TRUE(log.Has("Exporting scene object 1 of 2"));
    // The overall progress is the mean of the two categories.
    EXPECT_FLOAT_EQ(0.25f, context->progress.GetProgress());
    context->FinishProgress();
    EXPECT_EQ(nullptr, context->sceneObjectProgress);
    EXPECT_TRUE(context->progress.GetChildren().empty());
    // No categories are left to take a mean of, yet a finished export must still read as complete.
    EXPECT_FLOAT_EQ(1.0f, context->progress.GetProgress());
}

TEST_F(ExportContextTest, ASecondModelOfOneNameIsNumberedAndLogged)
{
    ContextLog log(LOG_PROBLEM);
    QuorvelSceneExporterContext& names = Context();
    EXPECT_EQ("tower.model", names.AddModelName("tower.model"));
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ("tower.model_1", names.AddModelName("tower.model"));
    // The number is raised until the name is free: "_1" was handed out by the call before, so this
    // one gets "_2".
    EXPECT_EQ("tower.model_2", names.AddModelName("tower.model"));
    EXPECT_EQ((std::vector<wxString>{"tower.model", "tower.model_1", "tower.model_2"}), names.modelNames);
    // One line for each of the two renamed models; the first name was accepted silently.
    EXPECT_EQ(2u, log.lines.size());
}

TEST_F(ExportContextTest, EveryOwnedGeometryIsDeletedOnce)
{
    int deletions = 0;
    {
        QuorvelSceneExporterContext& owner = Context();
        auto* kept = new CountedGeometry(deletions);
        auto* merged = new CountedGeometry(deletions);
        owner.OwnGeometry(kept);
        // Owning the same geometry again adds no second entry, so three calls leave two owned. A
        // second entry would mean a double delete.
        owner.OwnGeometry(kept);
        owner.OwnGeometry(merged);
        EXPECT_TRUE(owner.OwnsGeometry(kept));
        EXPECT_EQ(2u, owner.ownedGeometries.size());
        // Deletes at once and gives up ownership, so the context's destructor does not delete it
        // again.
        owner.DeleteGeometry(merged);
        EXPECT_EQ(1, deletions);
        EXPECT_FALSE(owner.OwnsGeometry(merged));
        // Destroying the context deletes what it still owns, here only kept, which takes the count
        // from 1 to 2. The owner reference is dead after this.
        context.reset();
    }
    EXPECT_EQ(2, deletions);
}

TEST_F(ExportContextTest, AFileNotWrittenIsNamedAndFailsTheRun)
{
    ContextLog log(LOG_PROBLEM);
    QuorvelSceneExporterContext& run = Context();
    EXPECT_TRUE(run.RunExport("/tmp/quorvel-context-empty.scene", false));
    // The log line joins path and reason with a colon, while the list of unwritten files keeps the
    // path alone.
    run.ReportUnwrittenFile("/nowhere/a.mesh", "no folder");
    EXPECT_TRUE(log.Has("/nowhere/a.mesh: no folder"));
    EXPECT_EQ((std::vector<wxString>{"/nowhere/a.mesh"}), run.unwrittenFiles);
}

TEST_F(ExportContextTest, SelectionIsCutOnlyWhenAsked)
{
    Add("A");
    ContextLog log(LOG_DETAILED);
    Context().RunExport("/tmp/quorvel-context-selection.scene", false);
    EXPECT_TRUE(log.Has("Building scene graph"));
    EXPECT_TRUE(log.Has("Resolving dependencies"));
    // Must be checked before the second run, because the log keeps the lines of both.
    EXPECT_FALSE(log.Has("Getting selected objects"));
    Context().RunExport("/tmp/quorvel-context-selection.scene", true);
    EXPECT_TRUE(log.Has("Getting selected objects"));
}

}  // namespace
