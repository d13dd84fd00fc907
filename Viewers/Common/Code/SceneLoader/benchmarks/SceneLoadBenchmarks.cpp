// Loads one generated scene with our loader (callback enabled) and with OGRE's own DotScene plug-in,
// both on a headless OGRE, so the two times can be compared on the same file.
#include "SceneLoader/QuorvelScene.h"
#include "SceneLoader/QuorvelSceneCallback.h"
#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/ProcessorTime.h"
#include "TestSupport/TemporaryFolder.h"

#include <Ogre.h>
#include <OgreCodec.h>
#include <OgrePlugin.h>
#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <memory>
#include <sstream>

namespace {

// The scene sizes compared, in nodes with an entity; growth must stay linear across them.
constexpr int ENTITY_NODE_COUNTS[] = {5000, 20000, 80000};
constexpr int LIGHTS = 100;
constexpr const char* MESH_NAME = "Tile.mesh";

Ogre::String SceneFile(int entityNodes)
{
    return "benchmark" + std::to_string(entityNodes) + ".scene";
}

// A callback that takes part in every call the way a viewer does: it looks at what it is given.
class CountingCallback : public Quorvel::QuorvelSceneCallback {
public:
    std::size_t nodes = 0;
    std::size_t objects = 0;
    float progress = 0;

    void CreatedNode(Quorvel::QuorvelScene*, Ogre::SceneNode*) override { ++nodes; }
    void CreatedMovableObject(Quorvel::QuorvelScene*, Ogre::MovableObject*) override { ++objects; }
    void UpdatedLoadProgress(Quorvel::QuorvelScene*, float overallProgress) override { progress = overallProgress; }
};

// The document both loaders read: nodes with a transform and an entity of one small mesh, and
// nodes with a point light, in the elements and attributes both formats share.
std::string GenerateScene(int entityNodes)
{
    std::ostringstream scene;
    scene << "<scene formatVersion=\"1.0\">\n<nodes>\n";
    for (int i = 0; i < entityNodes; ++i)
        scene << "<node name=\"Node" << i << "\"><position x=\"" << i % 100 << "\" y=\"0\" z=\"" << i / 100
              << "\"/><rotation qx=\"0\" qy=\"0\" qz=\"0\" qw=\"1\"/><scale x=\"1\" y=\"1\" z=\"1\"/>"
              << "<entity name=\"Entity" << i << "\" meshFile=\"" << MESH_NAME << "\" castShadows=\"true\"/></node>\n";
    for (int i = 0; i < LIGHTS; ++i)
        scene << "<node name=\"LightNode" << i << "\"><position x=\"" << i << "\" y=\"10\" z=\"0\"/>"
              << "<light name=\"Light" << i << "\" type=\"point\"><colourDiffuse r=\"1\" g=\"1\" b=\"1\"/>"
              << "</light></node>\n";
    scene << "</nodes>\n</scene>\n";
    return scene.str();
}

void LoadWithOurLoader(const Ogre::String& sceneFile, Ogre::SceneManager* sceneManager, CountingCallback& callback)
{
    Quorvel::QuorvelScene scene;
    scene.Load(sceneFile, static_cast<Ogre::RenderWindow*>(nullptr), Quorvel::QuorvelScene::LOAD_FROM_RESOURCE_GROUP,
               sceneManager, nullptr, &callback, "General");
}

void LoadWithDotScene(const Ogre::String& sceneFile, Ogre::Codec* dotScene, Ogre::SceneManager* sceneManager)
{
    Ogre::DataStreamPtr stream = Ogre::ResourceGroupManager::getSingleton().openResource(sceneFile, "General");
    dotScene->decode(stream, Ogre::Any(sceneManager->getRootSceneNode()));
}

// One headless OGRE for the whole program, with the scene files and the mesh in "General".
class BenchmarkWorld {
public:
    BenchmarkWorld()
    {
        for (int entityNodes : ENTITY_NODE_COUNTS)
            folder.Write(SceneFile(entityNodes), GenerateScene(entityNodes));
        // A root without a render system is never initialised, so the plug-in is started by hand.
        ogre.Root().loadPlugin(QUORVEL_OGRE_PLUGIN_DIR "/Plugin_DotScene");
        dotScenePlugin = ogre.Root().getInstalledPlugins().back();
        dotScenePlugin->initialise();
        dotScene = Ogre::Codec::getCodec("scene");
        ogre.AddResourceFolder(folder.Path());
        Ogre::MeshManager::getSingleton().createPlane(MESH_NAME, "General", Ogre::Plane(Ogre::Vector3::UNIT_Y, 0),
                                                      1, 1, 1, 1, true, 1, 1, 1, Ogre::Vector3::UNIT_Z);
        WarmUp();
    }

    ~BenchmarkWorld() { dotScenePlugin->shutdown(); }

    QuorvelTest::HeadlessOgre ogre;
    QuorvelTest::TemporaryFolder folder;
    Ogre::Plugin* dotScenePlugin = nullptr;
    Ogre::Codec* dotScene = nullptr;

private:
    // The first load of a program pays for fresh heap pages; one untimed load with each loader puts
    // both on the same footing, whichever runs first. The largest scene warms every smaller one.
    void WarmUp()
    {
        const Ogre::String largest = SceneFile(std::end(ENTITY_NODE_COUNTS)[-1]);
        Ogre::SceneManager* sceneManager = ogre.CreateSceneManager();
        CountingCallback callback;
        LoadWithOurLoader(largest, sceneManager, callback);
        ogre.Root().destroySceneManager(sceneManager);
        if (dotScene) {
            sceneManager = ogre.CreateSceneManager();
            LoadWithDotScene(largest, dotScene, sceneManager);
            ogre.Root().destroySceneManager(sceneManager);
        }
    }
};

BenchmarkWorld& World()
{
    static BenchmarkWorld world;
    return world;
}

// Both loaders must make what the document holds, or the comparison says nothing. Counts, then
// destroys the scene manager, outside the timing; false when something is missing.
bool CheckAndDestroyOutsideTiming(benchmark::State& state, Ogre::SceneManager* sceneManager)
{
    state.PauseTiming();
    const size_t entities = sceneManager->getMovableObjects(Ogre::EntityFactory::FACTORY_TYPE_NAME).size();
    const size_t lights = sceneManager->getMovableObjects(Ogre::LightFactory::FACTORY_TYPE_NAME).size();
    state.counters["entities"] = static_cast<double>(entities);
    state.counters["lights"] = static_cast<double>(lights);
    World().ogre.Root().destroySceneManager(sceneManager);
    state.ResumeTiming();
    if (entities == static_cast<size_t>(state.range(0)) && lights == LIGHTS)
        return true;
    state.SkipWithError("the loader did not make every entity and light of the scene");
    return false;
}

void SceneSizes(benchmark::internal::Benchmark* benchmark)
{
    for (int entityNodes : ENTITY_NODE_COUNTS)
        benchmark->Arg(entityNodes);
    benchmark->Unit(benchmark::kMillisecond);
}

void BM_QuorvelSceneLoader(benchmark::State& state)
{
    BenchmarkWorld& world = World();
    const Ogre::String sceneFile = SceneFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Ogre::SceneManager* sceneManager = world.ogre.CreateSceneManager();
        CountingCallback callback;
        state.ResumeTiming();
        LoadWithOurLoader(sceneFile, sceneManager, callback);
        benchmark::DoNotOptimize(callback.progress);
        state.counters["reportedNodes"] = static_cast<double>(callback.nodes);
        state.counters["reportedObjects"] = static_cast<double>(callback.objects);
        if (!CheckAndDestroyOutsideTiming(state, sceneManager))
            break;
    }
}
BENCHMARK(BM_QuorvelSceneLoader)->Apply(SceneSizes);

void BM_OgreDotScenePlugin(benchmark::State& state)
{
    BenchmarkWorld& world = World();
    if (!world.dotScene) {
        state.SkipWithError("OGRE's DotScene plug-in is not available");
        return;
    }
    const Ogre::String sceneFile = SceneFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Ogre::SceneManager* sceneManager = world.ogre.CreateSceneManager();
        state.ResumeTiming();
        LoadWithDotScene(sceneFile, world.dotScene, sceneManager);
        if (!CheckAndDestroyOutsideTiming(state, sceneManager))
            break;
    }
}
BENCHMARK(BM_OgreDotScenePlugin)->Apply(SceneSizes);

// Both loaders in every round, one after the other, in processor time: on a shared machine the load
// of the moment then weighs on both sides alike, and "ratio" is ours over the plug-in's. The world's
// warm-up round comes first.
void BM_LoaderOverPlugin(benchmark::State& state)
{
    BenchmarkWorld& world = World();
    if (!world.dotScene) {
        state.SkipWithError("OGRE's DotScene plug-in is not available");
        return;
    }
    const Ogre::String sceneFile = SceneFile(static_cast<int>(state.range(0)));
    double ours = 0;
    double theirs = 0;
    for (auto _ : state) {
        Ogre::SceneManager* sceneManager = world.ogre.CreateSceneManager();
        CountingCallback callback;
        double start = QuorvelTest::ProcessSeconds();
        LoadWithOurLoader(sceneFile, sceneManager, callback);
        ours += QuorvelTest::ProcessSeconds() - start;
        if (!CheckAndDestroyOutsideTiming(state, sceneManager))
            break;
        sceneManager = world.ogre.CreateSceneManager();
        start = QuorvelTest::ProcessSeconds();
        LoadWithDotScene(sceneFile, world.dotScene, sceneManager);
        theirs += QuorvelTest::ProcessSeconds() - start;
        if (!CheckAndDestroyOutsideTiming(state, sceneManager))
            break;
    }
    const double rounds = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours / rounds * 1e3;
    state.counters["plugin_ms"] = theirs / rounds * 1e3;
    state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
}
BENCHMARK(BM_LoaderOverPlugin)->Apply(SceneSizes)->Iterations(5);

// TinyXML's own parse of the same document, with nothing created: the loader builds TinyXML's tree
// itself for plain markup, and this shows what that spares. Each round reads the text (untimed) and
// frees it after the parse, as a load does: a text kept for the whole run changes how the heap is
// reused and makes the parse look far dearer than in a load.
void BM_TinyXmlParseOnly(benchmark::State& state)
{
    World();
    const Ogre::String sceneFile = SceneFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Ogre::String text =
            Ogre::ResourceGroupManager::getSingleton().openResource(sceneFile, "General")->getAsString();
        state.ResumeTiming();
        TiXmlDocument document;
        document.Parse(text.c_str());
        Ogre::String().swap(text);
        benchmark::DoNotOptimize(document.RootElement());
    }
}
BENCHMARK(BM_TinyXmlParseOnly)->Apply(SceneSizes);

}  // namespace
