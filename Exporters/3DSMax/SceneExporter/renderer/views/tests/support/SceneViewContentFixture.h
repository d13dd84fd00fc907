#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MaxSdk/SceneFixture.h"
#include "TestSupport/HeadlessOgre.h"
#include "foundation/LogListener.h"
#include "settings/QuorvelSceneSettingsAccessor.h"
#include "views/QuorvelSceneViewContent.h"

namespace QuorvelTest {

// Keeps every level-0 line logged while it exists.
class SceneViewProblemLog : public Quorvel::LogListener {
public:
    SceneViewProblemLog();
    ~SceneViewProblemLog() override;
    void Log(int level, const wxString& text) override;
    bool Contains(const std::string& text) const;
    std::vector<std::string> lines;
};

// The scene views' world without a view: a headless OGRE with the views' resource group and a host
// scene with the plug-in's classes, object types and material exporters known.
class SceneViewWorld {
public:
    SceneViewWorld();
    ~SceneViewWorld();
    std::unique_ptr<HeadlessOgre> ogre;
    MaxSdk::SceneFixture fixture;
};

// That world with the content under test.
class SceneViewContentFixture : public ::testing::Test {
protected:
    SceneViewContentFixture();
    ~SceneViewContentFixture() override;

    // A box node of the given size.
    INode* Mesh(const char* name, float size = 10.0f);
    Quorvel::QuorvelObjectSettingsAccessor Settings(INode* node);
    Quorvel::QuorvelSceneViewContent::ContentObject& Object(INode* node);
    // Ends OGRE before the content, as a renderer stop does.
    void StopOgre();

    SceneViewWorld world;
    MaxSdk::SceneFixture& fixture = world.fixture;
    Quorvel::QuorvelSceneSettingsAccessor scene;
    SceneViewProblemLog problems;
    Quorvel::QuorvelSceneViewContent content;
};

}  // namespace QuorvelTest
