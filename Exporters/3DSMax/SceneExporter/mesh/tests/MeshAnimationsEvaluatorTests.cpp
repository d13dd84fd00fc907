/*
 * Builds a small animated mesh in a host scene, runs the mesh animation evaluator over it, and
 * checks which of the morph, pose and skeleton lists each animation entry ends up in.
 * AnimatedMeshScene supplies the nodes, modifiers and object settings; each test then changes the
 * settings and adds animations. Evaluation does its whole run in its constructor, so every setting
 * has to be in place before one is created. Its vertex sampler produces no real shapes and only
 * notes the flags it is called with, which is how the tests see the source chosen for each morph.
 */
#include "mesh/MeshAnimationsEvaluator.h"

#include <gtest/gtest.h>

#include "MaxSdk/SceneFixture.h"
#include "export/SceneExportSettings.h"
#include "mesh/MeshAnimationTypeDetector.h"
#include "settings/QuorvelObjectSettingsAccessor.h"
#include "settings/QuorvelSceneSettingsAccessor.h"
#include "settings/SettingsObjects.h"

namespace {

using namespace Quorvel;

// Only good for being non-null: there is no object at this address, so code reached from these
// tests must not dereference it.
GeometryStateBase* const someOwner = reinterpret_cast<GeometryStateBase*>(0x1);

// A host scene with the settings classes registered, a skinned mesh with a Morpher, and its settings.
struct AnimatedMeshScene {
    MaxSdk::SceneFixture scene;
    INode* bone = nullptr;
    INode* mesh = nullptr;
    MorpherModifier* morpher = nullptr;
    QuorvelObjectSettingsAccessor settings;

    // The class directory is shared, so it is emptied before the settings classes are registered.
    // The object settings are fetched last because they need both the registered classes and the
    // finished mesh node.
    explicit AnimatedMeshScene(bool withMorpher)
    {
        GetClassDirectory().Clear();
        for (ClassDesc2* desc : GetSettingsClassDescriptors())
            GetClassDirectory().AddClass(desc);
        bone = scene.AddNode("Bone");
        mesh = scene.AddMeshNode("Mesh", MaxSdk::SceneFixture::TriangleMesh());
        if (withMorpher) {
            morpher = scene.AddMorpher(mesh);
            // The channel stands at 40 percent with no keys, so its weight reads 0.4 at any time.
            morpher->AddChannel("Open", {Point3(0, 0, 1), Point3(1, 0, 1), Point3(0, 1, 1)}, 40.0f);
        }
        scene.AddSkin(mesh, {bone}, {{{0, 1.0f}}, {{0, 1.0f}}, {{0, 1.0f}}});
        // At 4800 ticks per second the bone travels 5 units in one second, which gives the skin
        // tracks some motion to sample.
        scene.AddPositionKeys(bone, {{0, Point3(0, 0, 0)}, {4800, Point3(0, 0, 5)}});
        settings = QuorvelSceneSettingsAccessor(true).GetObjectSettings(ObjectAccessor(mesh), true);
    }
    // Empties the shared class directory again, so no registration carries over into the next
    // test.
    ~AnimatedMeshScene()
    {
        scene.Host().ClearScene();
        GetClassDirectory().Clear();
    }

    // The default end of 960 ticks is 0.2 s. The default of 2 for morphWholeObject and an explicit
    // 1 give different sampling flags: in the first test the untracked entries A and E differ only
    // in this value, and under "morph" they sample with 48 and 0.
    void AddAnimation(const char* name, const char* track, bool exportAsMorph = false, int morphWholeObject = 2,
                      TimeValue end = 960)
    {
        QuorvelMeshAnimationSettingsAccessor animation = settings.CreateMeshAnimation();
        animation.SetAnimationName(name);
        animation.SetTrackName(track);
        animation.SetExportAsMorph(exportAsMorph);
        animation.SetMorphWholeObject(morphWholeObject);
        animation.SetTimeInterval(Interval(0, end));
    }
};

// Evaluates the scene's mesh as a geometry state would offer it, recording the sampling flags.
struct Evaluation {
    SceneExportSettings exportSettings;
    MeshSkeleton skeleton{someOwner};
    MeshMorpher morpher{someOwner};
    std::vector<Ogre::SharedPtr<MeshMorphAnimation>> morphAnimations;
    std::vector<Ogre::SharedPtr<MeshMorpherBase::Animation>> poseAnimations;
    std::vector<Ogre::SharedPtr<MeshSkeletonBase::Animation>> skeletonAnimations;
    std::vector<unsigned> flags;
    MeshAnimationsEvaluator evaluator{&exportSettings};

    // The skeleton and morpher are read from the scene before the target is filled, since the
    // target only points at them and at the result lists held here.
    explicit Evaluation(AnimatedMeshScene& s, GlobalSampleIntervals intervals = GlobalSampleIntervals())
    {
        exportSettings.upAxisConversion.SetUpAxis(1);
        skeleton.Create(s.mesh, exportSettings.upAxisConversion, 1.0f);
        morpher.Create(s.mesh, exportSettings.upAxisConversion, 1.0f);
        // One empty subtarget per morph target matches the single submesh listed in the target
        // below.
        for (const MeshMorphTargetPtr& target : morpher.targets)
            target->subtargets.emplace_back(new MeshMorphTargetBase::Subtarget);
        MeshAnimationTarget target;
        target.object = ObjectAccessor(s.mesh);
        target.skeleton = &skeleton;
        target.morpher = &morpher;
        target.submeshes = {reinterpret_cast<GeometryStateSubmesh*>(0x10)};
        // Answers each sample with one submesh of three default vertices, enough for a keyframe of
        // the triangle. The flags are stored in call order, which Morphs() relies on.
        target.sampleVertices = [&](TimeValue, unsigned f, std::vector<std::vector<MorphKeyframeVertex>>& out) {
            flags.push_back(f);
            out.assign(1, std::vector<MorphKeyframeVertex>(3));
            return true;
        };
        target.morphAnimations = &morphAnimations;
        target.poseAnimations = &poseAnimations;
        target.skeletonAnimations = &skeletonAnimations;
        // Load comes before Evaluate and reads the same object settings.
        evaluator.Load(ObjectAccessor(s.mesh), s.settings);
        evaluator.Evaluate(target, s.settings, intervals);
    }

    // "name:flags" per morph animation, from the flags of its first sample.
    std::string Morphs() const
    {
        std::string text;
        // Counts on each morph animation having sampled exactly twice, so animation e starts at
        // flags[2 * e]; the third one reads flags[4]. A test whose morphs take another number of
        // samples would pair names with the wrong flags.
        for (size_t e = 0; e < morphAnimations.size(); ++e)
            text += morphAnimations[e]->name.ToStdString() + ":" + std::to_string(flags[2 * e]) + " ";
        return text;
    }
    template <class Animations>
    static std::string Names(const Animations& animations)
    {
        std::string text;
        // A null entry shows up as "-" instead of being skipped, and each name ends in a space, so
        // a lone Talk reads "Talk ".
        for (const auto& animation : animations)
            text += (animation ? animation->name.ToStdString() : "-") + " ";
        return text;
    }
};

// The same six animations are evaluated under each mesh animation type. Flag 32 goes with the
// morpher track and 16 with the skin track; the untracked A gets both, 48, except under
// "combinedMorphOnly", where it gets 0. "skin" and "Skin" count as the same track, and F with its
// unknown track "arms" turns up in no list.
TEST(MeshAnimationsEvaluatorTest, TheTypeRoutesEveryTrackAndTheSourceDecidesTheSamplingFlags)
{
    // The three expected strings are in the order in which the animations are added. In the first
    // row B becomes a morph next to D, although the next test shows a morpher track becoming a
    // pose when no other entry asks for a morph.
    const struct {
        bool morpher;
        const char* type;
        const char* morphs;
        const char* poses;
        const char* skeletons;
    } cases[] = {
        {true, "", "D:16 B:32 ", "", "C "},
        {true, "morph", "A:48 E:0 D:16 ", "", "C "},
        {true, "morphOnly", "A:48 E:0 B:32 C:16 D:16 ", "", ""},
        {true, "combinedMorphOnly", "A:0 E:0 B:32 C:16 D:16 ", "", ""},
        {false, "", "D:16 ", "", "C "},
        {false, "morphOnly", "A:48 E:0 B:32 C:16 D:16 ", "", ""},
    };
    for (const auto& c : cases) {
        // A fresh scene for every case, because animations added to the settings would otherwise
        // pile up.
        AnimatedMeshScene s(c.morpher);
        s.settings.SetMeshAnimationType(c.type);
        s.AddAnimation("A", "");
        s.AddAnimation("B", "morpher");
        s.AddAnimation("C", "skin");
        s.AddAnimation("D", "Skin", true);
        s.AddAnimation("E", "", false, 1);
        s.AddAnimation("F", "arms");
        Evaluation evaluation(s);
        const std::string label = std::string(c.morpher ? "morpher " : "") + c.type;
        EXPECT_EQ(c.morphs, evaluation.Morphs()) << label;
        EXPECT_EQ(c.poses, Evaluation::Names(evaluation.poseAnimations)) << label;
        EXPECT_EQ(c.skeletons, Evaluation::Names(evaluation.skeletonAnimations)) << label;
    }
}

// Both values of the setting must give the same result: the morpher track becomes a pose animation
// and the skin track a skeleton animation.
TEST(MeshAnimationsEvaluatorTest, PoseAnimationsAreBuiltWhateverAlwaysExportPosesSays)
{
    for (bool always : {true, false}) {
        AnimatedMeshScene s(true);
        s.settings.SetAlwaysExportPoses(always);
        s.AddAnimation("Talk", "morpher");
        s.AddAnimation("Walk", "skin");
        Evaluation evaluation(s);
        ASSERT_EQ("Talk ", Evaluation::Names(evaluation.poseAnimations)) << always;
        const auto& keys = evaluation.poseAnimations[0]->subanimations[0]->keyframes;
        // Two keys cover the range 0 to 960. Each refers to the one morph target, with the
        // channel's 40 percent turned into 0.4.
        ASSERT_EQ(2u, keys.size());
        ASSERT_EQ(1u, keys[0].references.size());
        EXPECT_FLOAT_EQ(0.4f, keys[0].references[0].weight);
        EXPECT_EQ("Walk ", Evaluation::Names(evaluation.skeletonAnimations));
    }
}

// The expected times are the same in all four cases, whether or not the skeleton animation is
// built. In ticks, Open gives 0, 2400 and 4800, and Walk gives 0, 1200 and 2400; merged without
// repeats that is 0, 1200, 2400, 4800. 3600 is missing because Walk ends at 2400.
TEST(MeshAnimationsEvaluatorTest, UnbuiltSkeletonAnimationsStillWidenTheSampleTimes)
{
    const struct {
        const char* exportSkeleton;
        bool built;
    } cases[] = {{"", true}, {"LINKONLY", false}, {"no", false}, {"yes", true}};
    for (const auto& c : cases) {
        AnimatedMeshScene s(true);
        s.settings.SetExportSkeleton(c.exportSkeleton);
        s.AddAnimation("Open", "morpher", false, 2, 4800);
        s.AddAnimation("Walk", "skin", false, 2, 2400);
        s.settings.SetVertexAnimationSampleInterval(0.5f);
        Evaluation evaluation(s, GlobalSampleIntervals{0.0f, 0.0f});
        EXPECT_EQ(c.built ? "Walk " : "", Evaluation::Names(evaluation.skeletonAnimations)) << c.exportSkeleton;
        // Poses every 0.5 s, the skeleton at the 0.25 s fallback.
        EXPECT_EQ((std::vector<TimeValue>{0, 1200, 2400, 4800}), evaluation.evaluator.sampleTimes) << c.exportSkeleton;
    }
}

// The separate-file choice is made on the object only and must still reach the skeleton animation,
// which is then not linked to the main object.
TEST(MeshAnimationsEvaluatorTest, SkeletonAnimationsInheritTheObjectsFileChoices)
{
    AnimatedMeshScene s(false);
    s.settings.SetExportMeshAnimationsToSeparateFile(true);
    s.AddAnimation("Walk", "skin");
    Evaluation evaluation(s);
    ASSERT_EQ(1u, evaluation.skeletonAnimations.size());
    EXPECT_TRUE(evaluation.skeletonAnimations[0]->exportToSeparateFile);
    EXPECT_FALSE(evaluation.skeletonAnimations[0]->linkToMainObject);
    ASSERT_EQ(1u, evaluation.skeletonAnimations[0]->boneAnimations.size());
    // The bone's second host key, at 4800, lies outside the 0 to 960 range, so two keyframes
    // cannot simply be the host keys found inside it.
    EXPECT_EQ(2u, evaluation.skeletonAnimations[0]->boneAnimations[0]->keyframes.size());
}

}  // namespace
