/*
 * Measures the time and peak memory growth of exporting a synthetic scene at two sizes. Each timed
 * round builds a scene in memory, writes it into an XML document held by a document set, and saves
 * that to a temporary folder. The node count passed to the benchmark drives the load, while lights
 * and animation keys stay at fixed totals, so the linear fit reflects nodes and their entities.
 */
#include <benchmark/benchmark.h>

#include "TestSupport/ResidentMemory.h"
#include "TestSupport/TemporaryFolder.h"
#include "foundation/ExporterDocumentSet.h"
#include "foundation/QuorvelSceneDocument.h"
#include "foundation/QuorvelSceneDocumentEntity.h"
#include "foundation/QuorvelSceneDocumentLight.h"
#include "foundation/QuorvelSceneDocumentNode.h"
#include "foundation/QuorvelSceneDocumentNodeAnimation.h"
#include "foundation/StringConstants.h"
#include "foundation/XmlDataDocument.h"

using namespace Quorvel;

namespace {

const int LIGHTS = 100;
const int ANIMATION_KEYS = 1000;

void FillScene(QuorvelSceneDocument& scene, int nodeCount)
{
    for (int index = 0; index < nodeCount; ++index) {
        auto node = new QuorvelSceneDocument_Node(&scene);
        node->name = wxString::Format("Node%d", index);
        // Values depend only on the index, so every run builds the same scene: node 370 sits at
        // (185, 1.25, -46.25), turned 10 degrees about Y.
        node->position = Ogre::Vector3(index * 0.5f, 1.25f, -index * 0.125f);
        node->rotation = Ogre::Quaternion(Ogre::Degree(static_cast<float>(index % 360)), Ogre::Vector3::UNIT_Y);
        auto entity = new QuorvelSceneDocument_Entity(&scene);
        entity->name = wxString::Format("Entity%d", index);
        entity->meshFile = "Crate.mesh";
        entity->subentityMaterials = {"Wood"};
        node->AddItem(entity);
        if (index < LIGHTS) {
            auto light = new QuorvelSceneDocument_Light(&scene);
            light->name = wxString::Format("Light%d", index);
            light->lightType = QuorvelSceneDocument_Light::POINT_LIGHT;
            node->AddItem(light);
        }
        // Only the first node is animated: 1000 keys at 30 per second, the last at 999 / 30 = 33.3
        // with an X of 99.9.
        if (index == 0) {
            auto animation = new QuorvelSceneDocument_NodeAnimation(&scene);
            animation->name = "Path";
            for (int key = 0; key < ANIMATION_KEYS; ++key) {
                DocumentKeyframe keyframe;
                keyframe.time = key / 30.0f;
                keyframe.translation = Ogre::Vector3(key * 0.1f, 0, 0);
                keyframe.rotation = Ogre::Quaternion::IDENTITY;
                // The flags mark which parts of the key are set; here translation and rotation.
                keyframe.presence = DocumentKeyframe::HAS_TRANSLATION | DocumentKeyframe::HAS_ROTATION;
                animation->keyframes.push_back(keyframe);
            }
            node->AddItem(animation);
        }
        scene.AddItem(node);
    }
}

// Fills the document, writes it and saves the .scene file, as one export does.
void FillWriteAndSaveScene(benchmark::State& state)
{
    QuorvelTest::TemporaryFolder folder;
    const wxString path = wxString::FromUTF8(folder.File("benchmark.scene").c_str());
    const int nodeCount = static_cast<int>(state.range(0));
    // This benchmark's own growth, not the peak an earlier one left in the process.
    const QuorvelTest::ResidentMemory memory;
    for (auto _ : state) {
        // Scene and document set are local to the round, so their destruction is timed too, and no
        // round starts with the previous one's elements.
        QuorvelSceneDocument scene;
        FillScene(scene, nodeCount);
        ExporterDocumentSet documentSet;
        ExporterDocumentSet::DocumentPtr document(new XmlDataDocument());
        // Must come before Write: it makes the document current, so the first element created
        // becomes its root, and stores it under the name SaveDocuments looks up.
        documentSet.PushDocument(DocumentNames::SceneDataDocument, document);
        scene.Write(documentSet);
        // The result lists paths that could not be written, so an empty list means success.
        if (!documentSet.SaveDocuments({{DocumentNames::SceneDataDocument, path}}).empty())
            state.SkipWithError("the scene file could not be saved");
    }
    state.counters["nodes"] = nodeCount;
    state.counters["peakGrowthMB"] = memory.PeakGrowthMegabytes();
    state.SetComplexityN(nodeCount);
}

// Three rounds each, so that the first round's growth of the process heap weighs the same at both sizes.
BENCHMARK(FillWriteAndSaveScene)
    ->Arg(10000)
    ->Arg(40000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
