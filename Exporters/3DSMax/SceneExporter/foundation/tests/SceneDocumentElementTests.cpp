/*
 * Compares the XML written for scene document items with exact expected texts, so attribute order,
 * omitted defaults and number formatting are all fixed. Each case carries a function that fills an
 * empty scene; a single parameterised test runs it, writes the scene and prints the first element
 * with the case's name. Two wrappers build the surrounding node or environment, so that a case can
 * concentrate on its own item. Items are created with new and handed to a parent, the scene or a
 * smart pointer, and nothing here deletes them.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "SceneDocumentWriting.h"
#include "foundation/QuorvelSceneDocument.h"
#include "foundation/QuorvelSceneDocumentBillboardSet.h"
#include "foundation/QuorvelSceneDocumentCamera.h"
#include "foundation/QuorvelSceneDocumentEntity.h"
#include "foundation/QuorvelSceneDocumentEnvironment.h"
#include "foundation/QuorvelSceneDocumentExternal.h"
#include "foundation/QuorvelSceneDocumentGeometry.h"
#include "foundation/QuorvelSceneDocumentLight.h"
#include "foundation/QuorvelSceneDocumentNode.h"
#include "foundation/QuorvelSceneDocumentNodeAnimation.h"
#include "foundation/QuorvelSceneDocumentPlane.h"
#include "foundation/QuorvelSceneDocumentRenderTexture.h"
#include "foundation/QuorvelSceneDocumentShadows.h"
#include "foundation/QuorvelSceneDocumentSky.h"

using namespace Quorvel;

namespace {

// One case: build items into a scene, write it, compare the first element of that name exactly.
struct ElementCase {
    const char* description;
    // The first element of this name is compared, so a case can look at a nested part such as
    // "fog" without spelling out the environment around it.
    const char* elementName;
    std::function<void(QuorvelSceneDocument&)> build;
    // An empty text means that the element must not be written at all, as no written element could
    // print as nothing.
    const char* expected;
};

// Googletest prints a parameter through this operator. Without it a failing case would be reported
// as the raw bytes of the struct.
std::ostream& operator<<(std::ostream& stream, const ElementCase& elementCase)
{
    return stream << elementCase.description;
}

// The three instantiations below feed their cases to the one test body of this fixture.
class ElementWriting : public testing::TestWithParam<ElementCase> {};

TEST_P(ElementWriting, WritesTheExactElement)
{
    // Every case starts from a fresh scene, so the first element of a name can only come from its
    // own build function.
    QuorvelSceneDocument scene;
    GetParam().build(scene);
    EXPECT_EQ(GetParam().expected, QuorvelTest::WriteAndPrintElement(scene, GetParam().elementName));
}

// Puts the object in a node of the scene.
template <typename Object>
std::function<void(QuorvelSceneDocument&)> InNode(std::function<void(Object&)> fill)
{
    // The callback is captured by value, because the returned function runs in the test body, long
    // after this call and its parameter are gone.
    return [fill](QuorvelSceneDocument& scene) {
        auto node = new QuorvelSceneDocument_Node(&scene);
        auto object = new Object(&scene);
        fill(*object);
        node->AddItem(object);
        scene.AddItem(node);
    };
}

// Puts the item in the scene's environment.
std::function<void(QuorvelSceneDocument&)> InEnvironment(std::function<void(QuorvelSceneDocument&, QuorvelSceneDocument_Environment&)> fill)
{
    // The scene is passed on together with the environment, since the items a case creates take it
    // in their constructors.
    return [fill](QuorvelSceneDocument& scene) {
        auto environment = new QuorvelSceneDocument_Environment(&scene);
        fill(scene, *environment);
        scene.AddItem(environment);
    };
}

using Camera = QuorvelSceneDocument_Camera;
using Light = QuorvelSceneDocument_Light;
using Plane = QuorvelSceneDocument_Plane;
using BillboardSet = QuorvelSceneDocument_BillboardSet;

// These cases also fix the defaults: a light with nothing set is written as invisible and without
// shadows, while an entity and a plane cast and receive them. Raw strings keep the quotes of the
// XML readable.
INSTANTIATE_TEST_SUITE_P(
    MovableObjects, ElementWriting,
    testing::Values(
        ElementCase{"perspective camera", "camera", InNode<Camera>([](Camera& c) {
                        c.name = "Cam";
                        // The angle goes out in radians as stored, about 45 degrees here, with no
                        // conversion to degrees.
                        c.fieldOfView = 0.785398f;
                        c.nearClipDistance = 0.1f;
                        c.farClipDistance = 1000;
                    }),
                    R"(<camera name="Cam" fov="0.785398"><clipping near="0.1" far="1000" /></camera>)"},
        ElementCase{"orthographic camera without clipping", "camera", InNode<Camera>([](Camera& c) {
                        // The clipping distances keep their defaults, and no clipping element
                        // appears. The field of view is still written, as 0, next to the default
                        // window size of 50 by 50.
                        c.orthographic = true;
                        c.userData = "u";
                        // Set after userData, yet written before it: the order in the output is
                        // fixed and does not follow the assignments.
                        c.userDataReference = "r";
                    }),
                    R"(<camera fov="0" projectionType="orthographic" orthoWidth="50" orthoHeight="50"><userDataReference id="r" /><userData><![CDATA[u]]></userData></camera>)"},
        ElementCase{"point light without range", "light", InNode<Light>([](Light& l) {
                        l.lightType = 0;
                        // A range of 0 drops the range attribute, while the other attenuation
                        // values stay. A light that leaves the range alone writes 10000, as the
                        // next case shows.
                        l.attenuationRange = 0;
                        l.attenuationLinear = 0.5f;
                        l.attenuationQuadratic = 0.0001;
                    }),
                    R"(<light visible="false" type="point" castShadows="false" power="1"><colourDiffuse r="0" g="0" b="0" /><colourSpecular r="1" g="1" b="1" /><lightAttenuation constant="1" linear="0.5" quadric="0.0001" /></light>)"},
        ElementCase{"spot light", "light", InNode<Light>([](Light& l) {
                        l.name = "Spot";
                        l.visible = true;
                        l.lightType = 2;
                        // The two angles appear as a lightRange element, which the point light
                        // above does not get.
                        l.spotInnerAngle = 0.5f;
                        l.spotOuterAngle = 1;
                        // Written as 0.123456789, so nine digits survive. The value has to stay a
                        // double all the way, since a float would already differ in the ninth
                        // digit.
                        l.attenuationQuadratic = 0.123456789012;
                    }),
                    R"(<light name="Spot" visible="true" type="spot" castShadows="false" power="1"><colourDiffuse r="0" g="0" b="0" /><colourSpecular r="1" g="1" b="1" /><lightAttenuation range="10000" constant="1" linear="0" quadric="0.123456789" /><lightRange inner="0.5" outer="1" /></light>)"},
        ElementCase{"light type 5", "light", InNode<Light>([](Light& l) { l.lightType = 5; }),
                    R"(<light visible="false" castShadows="false" power="1"><colourDiffuse r="0" g="0" b="0" /><colourSpecular r="1" g="1" b="1" /><lightAttenuation range="10000" constant="1" linear="0" quadric="0" /></light>)"},
        ElementCase{"entity with a bone attachment", "entity",
                    [](QuorvelSceneDocument& scene) {
                        auto node = new QuorvelSceneDocument_Node(&scene);
                        auto entity = new QuorvelSceneDocument_Entity(&scene);
                        entity->meshFile = "Robot.mesh";
                        // The container has to be created before an attachment can be added,
                        // because the entity holds it through a smart pointer that this case fills
                        // itself.
                        entity->boneAttachments.reset(new QuorvelSceneDocument_BoneAttachments(&scene));
                        // The bone name is left empty, and the attribute is written all the same
                        // as bone="". Position, rotation and scale are written from their
                        // defaults, ahead of the attached object.
                        auto attachment = new QuorvelSceneDocument_BoneAttachment(&scene);
                        attachment->AddItem(new QuorvelSceneDocument_ParticleSystem(&scene));
                        entity->boneAttachments->AddItem(attachment);
                        node->AddItem(entity);
                        scene.AddItem(node);
                    },
                    R"(<entity castShadows="true" receiveShadows="true" meshFile="Robot.mesh"><boneAttachments><boneAttachment bone=""><position x="0" y="0" z="0" /><rotation qx="0" qy="0" qz="0" qw="0" /><scale x="1" y="1" z="1" /><particleSystem castShadows="true" receiveShadows="true" file="" /></boneAttachment></boneAttachments></entity>)"},
        ElementCase{"plane with width only", "plane", InNode<Plane>([](Plane& p) {
                        // The four numbers are the a, b, c and d of ax + by + cz + d = 0. The
                        // written distance is the negated d, so 2 becomes -2.
                        p.plane = Ogre::Plane(0, 1, 0, 2);
                        // The height is not set, and a size with one side missing is left out
                        // whole: the expected text has no width either.
                        p.width = 10;
                        p.xSegments = 4;
                        p.ySegments = 4;
                        p.material = "Ground";
                    }),
                    R"(<plane castShadows="true" receiveShadows="true" distance="-2" xSegments="4" ySegments="4" numTexCoordSets="1" uTile="1" vTile="1" material="Ground" normals="true" movablePlane="true"><normal x="0" y="1" z="0" /><upVector x="0" y="0" z="0" /></plane>)"},
        ElementCase{"billboard set with billboards", "billboardSet",
                    [](QuorvelSceneDocument& scene) {
                        auto node = new QuorvelSceneDocument_Node(&scene);
                        auto set = new BillboardSet(&scene);
                        set->defaultWidth = 10;
                        set->defaultHeight = 10;
                        // No name belongs to this number, so the type attribute is missing from
                        // the expected text, while origin and rotationType are written from their
                        // defaults.
                        set->billboardType = 7;
                        set->commonUpVector = Ogre::Vector3::UNIT_Y;
                        // This billboard repeats the set's default size and uses the full texture
                        // rectangle, so neither is written again and its colour is all that
                        // remains.
                        auto same = new QuorvelSceneDocument_Billboard(&scene);
                        same->width = 10;
                        same->height = 10;
                        same->textureCoordinates = Ogre::FloatRect(0, 0, 1, 1);
                        set->AddItem(same);
                        auto own = new QuorvelSceneDocument_Billboard(&scene);
                        own->id = "b";
                        // A difference in one side is enough to write both: 10.001 against the
                        // default 10 also brings out height="10".
                        own->width = 10.001f;
                        own->height = 10;
                        // Half the texture in each direction differs from the full rectangle 0, 0,
                        // 1, 1, so it has to be written.
                        own->textureCoordinates = Ogre::FloatRect(0, 0, 0.5f, 0.5f);
                        own->rotation = 0.5f;
                        set->AddItem(own);
                        auto thin = new QuorvelSceneDocument_Billboard(&scene);
                        // Left and right are both 0.5, so the rectangle has no width and is left
                        // out of the output.
                        thin->textureCoordinates = Ogre::FloatRect(0.5f, 0, 0.5f, 1);
                        set->AddItem(thin);
                        node->AddItem(set);
                        scene.AddItem(node);
                    },
                    R"(<billboardSet castShadows="true" receiveShadows="true" origin="center" rotationType="texCoord" autoExtendPool="true" cullIndividual="false" sort="false" accurateFacing="false" width="10" height="10"><commonUpVector x="0" y="1" z="0" />)"
                    R"(<billboard><colourDiffuse r="1" g="1" b="1" /></billboard>)"
                    R"(<billboard id="b" width="10.001" height="10" rotation="0.5"><texCoordRectangle left="0" top="0" right="0.5" bottom="0.5" /><colourDiffuse r="1" g="1" b="1" /></billboard>)"
                    R"(<billboard><colourDiffuse r="1" g="1" b="1" /></billboard></billboardSet>)"}));

// The environment writes its ambient and background colours even when nobody set them, which is
// why both appear in the expected texts for the whole element.
INSTANTIATE_TEST_SUITE_P(
    Environment, ElementWriting,
    testing::Values(
        ElementCase{"equal clipping, no fog", "environment", InEnvironment([](auto& scene, auto& e) {
                        // Near and far are equal, so the range is empty and no clipping element is
                        // written.
                        e.AddItem(new QuorvelSceneDocument_Clipping(&scene, 5, 5));
                        // Mode 0 means no fog. The density, distances and colour passed along with
                        // it must not bring out an element.
                        e.AddItem(new QuorvelSceneDocument_Fog(&scene, 0, 1, 2, 3, Ogre::ColourValue::White));
                    }),
                    R"(<environment><colourAmbient r="0" g="0" b="0" /><colourBackground r="0" g="0" b="0" /></environment>)"},
        ElementCase{"exp2 fog", "fog", InEnvironment([](auto& scene, auto& e) {
                        // Mode 2 writes the density and ignores the distances 2 and 3, which are
                        // passed only because the constructor takes them.
                        e.AddItem(new QuorvelSceneDocument_Fog(&scene, 2, 0.01f, 2, 3, Ogre::ColourValue(0.5f, 0.5f, 0.5f)));
                    }),
                    R"(<fog mode="exp2" expDensity="0.01"><colourDiffuse r="0.5" g="0.5" b="0.5" /></fog>)"},
        ElementCase{"linear fog", "fog", InEnvironment([](auto& scene, auto& e) {
                        // Mode 3 is the reverse: the distances 20 and 300 are written and the
                        // density 0.01 is ignored.
                        e.AddItem(new QuorvelSceneDocument_Fog(&scene, 3, 0.01f, 20, 300, Ogre::ColourValue::White));
                    }),
                    R"(<fog mode="linear" linearStart="20" linearEnd="300"><colourDiffuse r="1" g="1" b="1" /></fog>)"},
        ElementCase{"shadows without technique", "shadows", InEnvironment([](auto& scene, auto& e) {
                        auto shadows = new QuorvelSceneDocument_Shadows(&scene);
                        // Texture settings alone are not enough. Without a technique the whole
                        // shadows element is left out, hence the empty expected text.
                        shadows->textureSettings.reset(new ShadowTextureSettings);
                        e.AddItem(shadows);
                    }),
                    ""},
        ElementCase{"texture shadows with lispsm", "shadows", InEnvironment([](auto& scene, auto& e) {
                        auto shadows = new QuorvelSceneDocument_Shadows(&scene);
                        shadows->technique = "textureAdditive";
                        auto lispsm = new QuorvelSceneDocument_ShadowCameraSetup_LISPSM(&scene);
                        // Differs from the other set-up values, which keep their defaults, so the
                        // expected text shows that this member reaches its own attribute.
                        lispsm->useSimpleOptimalAdjust = false;
                        // The smart pointer takes over the set-up here, so the plain pointer must
                        // not be deleted afterwards.
                        shadows->cameraSetup.reset(lispsm);
                        shadows->textureSettings.reset(new ShadowTextureSettings);
                        // Size and caster material are the settings changed here; useDepthTexture
                        // is written from its default.
                        shadows->textureSettings->size = 512;
                        shadows->textureSettings->shadowCasterMaterial = "Caster";
                        e.AddItem(shadows);
                    }),
                    R"(<shadows technique="textureAdditive" selfShadow="true" farDistance="0"><colourShadow r="0" g="0" b="0" /><shadowCameraSetup type="lispsm" useAggressiveFocusRegion="true" useSimpleOptimalAdjust="false" optimalAdjustFactor="0.1" lightDirectionThreshold="0.451026" /><shadowTextures useDepthTexture="false" size="512" shadowCasterMaterial="Caster" /></shadows>)"},
        ElementCase{"stencil shadows and a set-up without texture settings", "shadows", InEnvironment([](auto& scene, auto& e) {
                        auto shadows = new QuorvelSceneDocument_Shadows(&scene);
                        shadows->technique = "stencilModulative";
                        // This set-up must not be written: the technique is a stencil one and
                        // there are no texture settings. The selfShadow attribute of the texture
                        // case is missing as well.
                        shadows->cameraSetup.reset(new QuorvelSceneDocument_ShadowCameraSetup_PSSM(&scene));
                        e.AddItem(shadows);
                    }),
                    R"(<shadows technique="stencilModulative" farDistance="0"><colourShadow r="0" g="0" b="0" /></shadows>)"},
        ElementCase{"pssm set-up", "shadowCameraSetup", InEnvironment([](auto& scene, auto& e) {
                        auto shadows = new QuorvelSceneDocument_Shadows(&scene);
                        // Spelled with a capital T, unlike the technique of the lispsm case. The
                        // camera set-up has to be written for this spelling too.
                        shadows->technique = "TextureModulative";
                        shadows->cameraSetup.reset(new QuorvelSceneDocument_ShadowCameraSetup_PSSM(&scene));
                        // Gives the shadows the texture settings that the stencil case above
                        // lacks, so this time the set-up is expected in the output.
                        shadows->textureSettings.reset(new ShadowTextureSettings);
                        e.AddItem(shadows);
                    }),
                    R"(<shadowCameraSetup type="pssm" useAggressiveFocusRegion="true" splitCount="3" splitNearDistance="100" splitFarDistance="100000" splitReduction="0.95" splitPadding="1" />)"},
        ElementCase{"skies in order of their order members", "environment", InEnvironment([](auto& scene, auto& e) {
                        auto plane = new QuorvelSceneDocument_SkyPlane(&scene);
                        // The plane is added first but has the highest order, so it is written
                        // last. Box and dome share order 1 and keep the order in which they were
                        // added.
                        plane->order = 2;
                        // Here d goes out unchanged as planeD="100", unlike the distance of a
                        // movable plane, which is written negated.
                        plane->plane = Ogre::Plane(0, -1, 0, 100);
                        auto box = new QuorvelSceneDocument_SkyBox(&scene);
                        box->order = 1;
                        // A distance of 0 drops the attribute. The dome, which leaves its distance
                        // alone, writes its default of 4000.
                        box->distance = 0;
                        box->materialName = "Sky";
                        auto dome = new QuorvelSceneDocument_SkyDome(&scene);
                        dome->order = 1;
                        dome->xSegments = 16;
                        // With one of the two counts at 0 neither is written, so the 16 set above
                        // does not show up either.
                        dome->ySegments = 0;
                        e.AddItem(plane);
                        e.AddItem(box);
                        e.AddItem(dome);
                    }),
                    R"(<environment><colourAmbient r="0" g="0" b="0" /><colourBackground r="0" g="0" b="0" />)"
                    R"(<skyBox material="Sky" enable="true" drawFirst="true"><rotation qx="0" qy="0" qz="0" qw="0" /></skyBox>)"
                    R"(<skyDome enable="true" distance="4000" drawFirst="true" tiling="1"><rotation qx="0" qy="0" qz="0" qw="0" /></skyDome>)"
                    R"(<skyPlane enable="true" drawFirst="true" planeX="0" planeY="-1" planeZ="0" planeD="100" scale="1" tiling="10" xSegments="1" ySegments="1"><rotation qx="0" qy="0" qz="0" qw="0" /></skyPlane></environment>)"},
        ElementCase{"sky keys keep only their rotation", "skyBox", InEnvironment([](auto& scene, auto& e) {
                        auto box = new QuorvelSceneDocument_SkyBox(&scene);
                        auto animation = new QuorvelSceneDocument_NodeAnimation(&scene);
                        DocumentKeyframe key;
                        // The flags claim all three parts for the key, so a writer that went by
                        // them alone would also write a position and a scale under the sky.
                        key.presence = DocumentKeyframe::HAS_TRANSLATION | DocumentKeyframe::HAS_ROTATION | DocumentKeyframe::HAS_SCALE;
                        // The list takes a copy of the key, so its flags have to be set before
                        // this line.
                        animation->keyframes = {key};
                        // The animation is added like any other item, but it is written inside an
                        // animations element after the rotation.
                        box->AddItem(animation);
                        e.AddItem(box);
                    }),
                    R"(<skyBox enable="true" distance="5000" drawFirst="true"><rotation qx="0" qy="0" qz="0" qw="0" /><animations><animation enable="false" loop="false" interpolationMode="linear" rotationInterpolationMode="linear" length="0"><keyframe time="0"><rotation qx="0" qy="0" qz="0" qw="0" /></keyframe></animation></animations></skyBox>)"}));

// Several of these items are added straight to the scene, and the writer supplies the surrounding
// list, such as instancedGeometries or externals, by itself.
INSTANTIATE_TEST_SUITE_P(
    GeometryAndExternals, ElementWriting,
    testing::Values(
        ElementCase{"instanced geometry with entities", "instancedGeometries",
                    [](QuorvelSceneDocument& scene) {
                        auto group = new QuorvelSceneDocument_InstancedGeometry(&scene);
                        group->name = "Trees";
                        // Queue numbers are written as names: 20 becomes "queue2" here, and the 25
                        // of the terrain below becomes "worldGeometry1".
                        group->renderQueue = 20;
                        auto entity = new QuorvelSceneDocument_StaticAndInstancedGeometryEntity(&scene);
                        entity->meshFile = "Tree.mesh";
                        // The position in the list becomes the index attribute, so "Bark" is
                        // written for subentity 0 and "Leaves" for subentity 1. Reordering the
                        // list would swap the materials.
                        entity->subentityMaterials = {"Bark", "Leaves"};
                        group->AddItem(entity);
                        // A plain node is not a geometry entity. It may be added to the group, but
                        // it must leave no trace in the entities element.
                        group->AddItem(new QuorvelSceneDocument_Node(&scene));
                        scene.AddItem(group);
                    },
                    R"(<instancedGeometries><instancedGeometry visible="true" name="Trees" renderQueue="queue2" castShadows="true"><origin x="0" y="0" z="0" /><dimensions x="0" y="0" z="0" />)"
                    R"(<entities><entity meshFile="Tree.mesh"><subentities><subentity index="0" materialName="Bark" /><subentity index="1" materialName="Leaves" /></subentities>)"
                    R"(<position x="0" y="0" z="0" /><rotation qx="0" qy="0" qz="0" qw="0" /><scale x="1" y="1" z="1" /></entity></entities></instancedGeometry></instancedGeometries>)"},
        ElementCase{"static geometry never writes a batch count", "staticGeometry",
                    [](QuorvelSceneDocument& scene) { scene.AddItem(new QuorvelSceneDocument_StaticGeometry(&scene)); },
                    R"(<staticGeometry visible="true" castShadows="true"><origin x="0" y="0" z="0" /><dimensions x="0" y="0" z="0" /></staticGeometry>)"},
        ElementCase{"terrain", "terrain",
                    [](QuorvelSceneDocument& scene) {
                        auto terrain = new QuorvelSceneDocument_Terrain(&scene);
                        terrain->dataFile = "terrain.cfg";
                        terrain->renderQueue = 25;
                        // Written inside a CDATA section, so markup characters in user text need
                        // no escaping.
                        terrain->userData = "t";
                        scene.AddItem(terrain);
                    },
                    R"(<terrain renderQueue="worldGeometry1" dataFile="terrain.cfg"><userData><![CDATA[t]]></userData></terrain>)"},
        ElementCase{"render texture", "renderTextures",
                    [](QuorvelSceneDocument& scene) {
                        // Unlike the geometry groups, render textures are collected in a container
                        // item by the case itself, and the container is what goes into the scene.
                        auto textures = new QuorvelSceneDocument_RenderTextures(&scene);
                        auto texture = new QuorvelSceneDocument_RenderTexture(&scene);
                        texture->name = "Mirror";
                        texture->width = 512;
                        texture->height = 256;
                        // Written by name, as "X8R8G8B8", and not as the number.
                        texture->pixelFormat = 26;
                        // The normal is zero and only the fourth component is set; the element has
                        // to be written even so.
                        texture->renderPlane = Ogre::Vector4(0, 0, 0, 3);
                        // Material name, technique, pass and texture unit, in that order. The
                        // three numbers differ so that a mix-up of two attributes would show.
                        texture->materials = {{"Glass", 0, 1, 2}};
                        texture->hiddenObjects = {"Self"};
                        // Camera and terrain write their user data, but a render texture does not,
                        // so this text must be missing from the output.
                        texture->userData = "never written";
                        textures->AddItem(texture);
                        scene.AddItem(textures);
                    },
                    R"(<renderTextures><renderTexture name="Mirror" width="512" height="256" pixelFormat="X8R8G8B8" textureType="2d" clearEveryFrame="true" autoUpdate="true" hideRenderObject="true">)"
                    R"(<colourBackground r="0" g="0" b="0" /><renderPlane x="0" y="0" z="0" w="3" /><materials><material name="Glass" technique="0" pass="1" textureUnit="2" /></materials>)"
                    R"(<hiddenObjects><hiddenObject name="Self" /></hiddenObjects></renderTexture></renderTextures>)"},
        ElementCase{"external capsule", "externals",
                    [](QuorvelSceneDocument& scene) {
                        auto external = new QuorvelSceneDocument_External(&scene);
                        external->name = "Trigger";
                        external->boundingVolumeType = QuorvelSceneDocument_External::VOLUME_CAPSULE;
                        // A capsule takes its height from the x component, so 2 becomes
                        // height="2". The y and z components do not appear.
                        external->size = Ogre::Vector3(2, 0, 0);
                        external->radius = 0.5f;
                        // Note times are stored in the host's ticks, 4800 to the second, so this
                        // note is written with time="1".
                        external->noteTracks = {{"T", {{4800, "n"}}}};
                        scene.AddItem(external);
                    },
                    R"(<externals><item name="Trigger"><noteTracks><noteTrack name="T"><note time="1"><![CDATA[n]]></note></noteTrack></noteTracks><boundingVolume type="capsule" height="2" radius="0.5" />)"
                    R"(<position x="0" y="0" z="0" /><rotation qx="0" qy="0" qz="0" qw="0" /><scale x="1" y="1" z="1" /></item></externals>)"},
        ElementCase{"external mesh volume without faces", "boundingVolume",
                    [](QuorvelSceneDocument& scene) {
                        auto external = new QuorvelSceneDocument_External(&scene);
                        external->type = "sound";
                        // The volume has no faces, yet the element is still written, with a count
                        // of 0 and an empty faces list.
                        external->boundingVolumeType = QuorvelSceneDocument_External::VOLUME_MESH;
                        scene.AddItem(external);
                    },
                    R"(<boundingVolume type="mesh" faceCount="0"><faces /></boundingVolume>)"}));

}  // namespace
