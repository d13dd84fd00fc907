/*
 * Runs material exports on materials built in memory and checks the results as text, through
 * OGRE's script parser and in the exporter's own records. The shared fixture writes into a
 * temporary folder; a test passes a set of parent and material references to the exporter and
 * compares names, blocks, line ends, textures and logged problems. Where the mapping of one
 * handler matters, the handler is run directly on an OGRE material and the pass is inspected, for
 * the built material and for a copy saved and reopened. The scene settings have to be fetched
 * again whenever the host scene is replaced.
 */
#include <gtest/gtest.h>

#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>

#include <algorithm>
#include <set>

#include "MaterialConversionSuite.h"
#include "MaterialScriptPeer.h"
#include "MaxSdk/Bitmap.h"
#include "MaxSdk/HostSceneFile.h"
#include "MaxSdk/IParamBlock2.h"
#include "MaxSdk/INode.h"
#include "MaxSdk/NamedParameterMtl.h"
#include "MaxSdk/SceneFixture.h"
#include "MaxSdk/StdMat.h"
#include "MaxSdk/XRefMaterial.h"
#include "export/SceneExportSettings.h"
#include "foundation/LogListener.h"
#include "foundation/Logging.h"
#include "materials/MaterialExporter.h"
#include "materials/MaterialExporterHandler.h"
#include "materials/MaterialTools.h"
#include "materials/MaxMaterialExporterHandlers.h"
#include "materials/QuorvelMaterial.h"
#include "materials/QuorvelPass.h"
#include "materials/QuorvelTechnique.h"
#include "materials/QuorvelTextureUnit.h"
#include "settings/QuorvelSceneSettingsAccessor.h"
#include "TestSupport/TemporaryFolder.h"

namespace {

using namespace Quorvel;

// A material of the V-Ray class (0x37bf3f2f, 0x7034695c) as the exporter sees one: a block of
// named parameters, whose names differ from the exporter's in case only.
NamedParameterMtl* NewVRayMaterial() {
    // The tests store values by the numbers given here: 0 the colour, 1 the texture, 2 the texture
    // switch, 3 the glossiness. Renumbering an entry therefore means changing the SetValue calls
    // too. The caller takes ownership; one test uses a unique_ptr, another passes the material to
    // Held.
    return new NamedParameterMtl(Class_ID(0x37bf3f2f, 0x7034695c), {{0, "Diffuse", TYPE_RGBA},
                                                                    {1, "Texmap_Diffuse", TYPE_TEXMAP},
                                                                    {2, "texmap_diffuse_on", TYPE_BOOL},
                                                                    {3, "Reflection_Glossiness", TYPE_FLOAT}});
}

// Keeps every problem line.
struct ProblemLog : LogListener {
    // Listening lasts exactly as long as the object lives. What is logged before the declaration
    // is not in lines, so a test declares the log ahead of the export whose messages it counts.
    ProblemLog() : LogListener(0) { AddLogListener(this); }
    ~ProblemLog() override { RemoveLogListener(this); }
    void Log(int, const wxString& text) override { lines.push_back(text.utf8_string()); }
    std::vector<std::string> lines;
};

// Members are destroyed in reverse order of declaration: held goes first, then the exporter and
// the settings, then the host scene, and the temporary folder last.
class MaterialExport : public QuorvelTest::MaterialConversionSuite {
protected:
    // Both paths lie in the temporary folder: the file path receives the main script, the
    // directory receives the scripts of materials exported to a file of their own, such as
    // OwnFile.material.
    void SetUp() override {
        settings.materialDirectory = wxString::FromUTF8(folder.Path());
        settings.materialFilePath = wxString::FromUTF8(folder.File("scene.material"));
        UseSceneSettings();
    }
    // The scene's settings object, which belongs to the host scene and goes with it.
    void UseSceneSettings() {
        // Called again after a scene is opened, because the accessor taken earlier belongs to the
        // scene that has gone. The empty prefix and the parent name are set explicitly since the
        // tests compare whole names, such as Multi/Glass for Glass in a slot of Multi.
        scene = QuorvelSceneSettingsAccessor(true);
        scene.SetMaterialNamePrefix("");
        scene.SetIncludeParentMaterialName(true);
    }
    template <class T>
    T* Held(T* material, const char* name) {
        // The name is set here since the exporter derives the script name from it: "Brick Wall" is
        // written as BrickWall and "Own:File" as OwnFile.
        material->SetName(name);
        return held.Hold(material);
    }
    // A plug-in material with one technique, pass and texture unit showing the bitmap.
    QuorvelMaterial* PluginMaterial(const char* name, const std::string& bitmap) {
        // The chain is linked from the bottom up, each level in slot 0 of the one above: unit in
        // pass, pass in technique, technique in material. Only the material is given to Held; the
        // levels below hang on it.
        auto* material = Held(new QuorvelMaterial(), name);
        auto* technique = new QuorvelTechnique();
        auto* pass = new QuorvelPass();
        auto* unit = new QuorvelTextureUnit();
        PBBitmap file{BitmapInfo(bitmap.c_str())};
        unit->Block()->SetValue(QuorvelTextureUnit::Bitmap, 0, &file);
        pass->SetSubTexmap(0, unit);
        technique->SetSubTexmap(0, pass);
        material->SetSubTexmap(0, technique);
        return material;
    }
    // Returns the main script as stored, with its carriage returns. A material with a separate
    // file is not in this text and has to be read from the folder by name. Each call writes the
    // same path, so the text belongs to the latest export.
    std::string Export(const MaterialExporter::MaterialSet& set, int flags = 0) {
        exporter.Export(set, scene, settings, flags);
        return folder.Read("scene.material");
    }
    static void ExpectAccepted(const std::string& script) {
        // The script is parsed into a resource group of its own. EXPECT rather than ASSERT lets a
        // refused script still reach the clean-up below.
        const QuorvelTest::ScriptVerdict verdict = QuorvelTest::ParseMaterialScript(script, "ExportPeer");
        EXPECT_TRUE(verdict.Accepted()) << verdict.Text() << script;
        // Without this a second script that defines the same material would clash with the first;
        // one test parses a block named Painted several times.
        Ogre::ResourceGroupManager::getSingleton().destroyResourceGroup("ExportPeer");
    }
    // The material as a saved and reopened host scene holds it, on a node of its own.
    template <class T>
    T* Reopened(T* material) {
        // The material goes through a file: it is put on a node, saved, the scene is replaced by
        // an empty one and the file is opened into that. Callers get null when the node is missing
        // or its material has another type, so they test the result before use.
        const std::string path = folder.File("materials.hostscene");
        std::string error;
        host.reset(new MaxSdk::SceneFixture);
        host->AddNode("Holder")->SetMtl(material);
        EXPECT_TRUE(MaxSdk::SaveScene(path, error)) << error;
        host.reset(new MaxSdk::SceneFixture);
        EXPECT_TRUE(MaxSdk::OpenScene(path, error)) << error;
        // The fixture was replaced above, and the accessor still refers to the settings of the
        // former scene. An export after this call uses the settings of the reopened one.
        UseSceneSettings();
        INode* holder = host->Host().GetINodeByName("Holder");
        T* reopened = holder ? dynamic_cast<T*>(holder->GetMtl()) : nullptr;
        EXPECT_NE(nullptr, reopened);
        // A different address shows that the material was read from the file and is not the object
        // that was saved.
        EXPECT_NE(material, reopened);
        return reopened;
    }
    // The scripts are stored with a carriage return before each line feed. Removing them lets the
    // tests search for plain line feeds, as in "material Twin\n".
    static std::string WithoutCarriageReturns(std::string text) {
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
        return text;
    }

    QuorvelTest::TemporaryFolder folder;
    std::unique_ptr<MaxSdk::SceneFixture> host;
    QuorvelSceneSettingsAccessor scene;
    SceneExportSettings settings;
    MaterialExporter exporter;
    MaxSdk::HeldTargets held;
};

// Each material must be given to the handler type of its class, and whatever no special factory
// takes, including a null material, to the default one. FindFactory is used without a null test,
// so it has to find a factory for each case.
TEST_F(MaterialExport, FactoriesTakeMaterialsInRegistryOrder) {
    StandInMtl plain("plain");
    StdMat standard(Class_ID(2, 0)), later(Class_ID(3, 0));
    std::unique_ptr<NamedParameterMtl> vray(NewVRayMaterial());
    QuorvelMaterial* plugin = PluginMaterial("plugin", "a.png");
    struct Case {
        Mtl* material;
        const char* handler;
    } cases[] = {{plugin, "Quorvel"}, {vray.get(), "VRay"}, {&standard, "Standard"}, {&later, "Standard"},
                 {&plain, "Default"}, {nullptr, "Default"}};
    for (const Case& c : cases) {
        std::unique_ptr<MaterialExporterHandler> handler(
            MaterialExporterHandlerFactory::FindFactory({nullptr, c.material})->CreateHandler());
        // "Default" is what remains when none of the three casts succeeds. A handler type added
        // later would show up here as Default until it gets a cast of its own.
        const std::string kind = dynamic_cast<QuorvelMaterialExporterHandler*>(handler.get())     ? "Quorvel"
                                 : dynamic_cast<VRayMaterialsExporterHandler*>(handler.get())     ? "VRay"
                                 : dynamic_cast<StandardMaterialsExporterHandler*>(handler.get()) ? "Standard"
                                                                                                  : "Default";
        EXPECT_EQ(kind, c.handler);
    }
    // Initialised with an empty reference, flags of 1 and an empty name, the handler must hold
    // exactly these two flags; the comparison fails on any further bit.
    MaterialExporterHandler* handler = MaterialExporterHandlerFactory::FindFactory({})->CreateHandler();
    handler->Initialize({}, scene, &settings, 1, "");
    EXPECT_EQ(handler->flags, MaterialExporterHandler::ExportSkippedMaterials | MaterialExporterHandler::Nameless);
    delete handler;
}

// One set covers the cases that shape the main script: a plug-in material with notes, one with its
// own file, a slot with and without a material, and a chain of XRefs. The blocks are then checked
// as text, by OGRE and against the list of texture files.
TEST_F(MaterialExport, TheMainScriptHoldsEveryBlockFollowedByTwoLineEnds) {
    QuorvelMaterial* plugin = PluginMaterial("Brick Wall", "/maps/brick.png");
    plugin->Block()->SetValue(QuorvelMaterial::ExportNotes, 0, 1);
    // The notes mix outer spaces, an empty line and a line of spaces. The script must show the two
    // lines with text, trimmed and each behind its own comment sign.
    StoreWord(plugin->Block(), QuorvelMaterial::Notes, "  first line \n\n   \n second\n");
    QuorvelMaterial* own = PluginMaterial("Own:File", "/maps/own.png");
    own->Block()->SetValue(QuorvelMaterial::ExportToSeparateFile, 0, 1);
    auto* multi = Held(new MultiMtl(), "Multi");
    multi->SetNumSubMtls(2);
    auto* standard = Held(new StdMat(), "Glass");
    multi->SetSubMtl(0, standard);
    auto* xref = Held(new XRefMtl(), "Linked");
    auto* nested = Held(new XRefMtl(), "Nested");
    // Linked refers to Nested and Nested to Glass, so the exporter has to follow two steps before
    // it has a material to write.
    nested->SetSourceMaterial(standard);
    xref->SetSourceMaterial(nested);

    // Glass is reached three ways: through Multi it is named Multi/Glass, while the XRef and the
    // direct reference both give Glass.
    MaterialExporter::MaterialSet set = {{nullptr, plugin}, {nullptr, own}, {multi, standard}, {multi, nullptr},
                                         {nullptr, xref}, {nullptr, standard}};
    const std::string stored = Export(set);
    const std::string script = WithoutCarriageReturns(stored);
    // Equal counts mean that as many carriage returns as line feeds were stored, as line ends of
    // two characters require.
    EXPECT_EQ(std::count(stored.begin(), stored.end(), '\r'), std::count(script.begin(), script.end(), '\n'));
    // A block is the serializer's text, which begins and ends with its own line end; two more follow.
    EXPECT_EQ(script.substr(script.size() - 2), "\n\n");
    // Three line feeds follow a closing brace: one from the block itself and two added by the
    // exporter.
    EXPECT_NE(script.find("}\n\n\n"), std::string::npos);
    // The two line feeds before "material" have different origins: the first ends the last note,
    // the second is the one the block begins with.
    EXPECT_NE(script.find("//first line\n//second\n\nmaterial BrickWall"), std::string::npos) << script;
    EXPECT_NE(script.find("material Multi/Glass"), std::string::npos);
    EXPECT_NE(script.find("material NoMaterial"), std::string::npos) << "an empty slot has no parent part";
    EXPECT_NE(script.find("texture brick.png"), std::string::npos);
    EXPECT_EQ(script.find("OwnFile"), std::string::npos);
    // The XRef and the lone reference name the same material: it is written once.
    EXPECT_EQ(script.find("material Glass"), script.rfind("material Glass"));
    ExpectAccepted(script);

    const std::string separate = WithoutCarriageReturns(folder.Read("OwnFile.material"));
    // Position 0 means that the block comes first in the file, directly from its own leading line
    // end.
    EXPECT_EQ(separate.find("\nmaterial OwnFile"), 0u) << separate;
    EXPECT_EQ(separate.substr(separate.size() - 2), "}\n") << "no line ends after a script's only block";
    ExpectAccepted(separate);

    std::vector<std::string> files;
    for (const TextureFileRecord& record : exporter.textureFiles) files.push_back(record.path);
    // Glass has no texture, and the records of both scripts are kept in one list, including the
    // texture of the material that went to its own file.
    EXPECT_EQ(files, (std::vector<std::string>{"/maps/brick.png", "/maps/own.png"}));
    // Every texture the scripts name is an image of a record, and every record's images are named.
    std::set<std::string> named, imaged;
    for (const std::string& text : {script, separate})
        for (const std::string& name : QuorvelTest::ScriptTextureNames(text)) named.insert(name);
    std::vector<std::string> images;
    for (const TextureFileRecord& record : exporter.textureFiles) {
        BuildTextureImageFileNames(record, images);
        // A name without a slash is kept whole: rfind then gives npos, and npos + 1 wraps round to
        // 0. With a folder, "/maps/brick.png" is cut to "brick.png".
        for (const std::string& image : images) imaged.insert(image.substr(image.rfind('/') + 1));
    }
    EXPECT_EQ(named, imaged);
}

// Covers a material switched off, two different materials of one name, and one material reached
// twice under the same name. Just the second of these counts as a clash, so exactly one line may
// be logged.
TEST_F(MaterialExport, ASkippedPluginMaterialLeavesItsLineEndsAndADuplicateNameIsLogged) {
    QuorvelMaterial* off = PluginMaterial("Off", "off.png");
    off->Block()->SetValue(QuorvelMaterial::ExportMaterial, 0, 0);
    auto* first = Held(new StandInMtl("Twin"), "Twin");
    auto* second = Held(new StandInMtl("Twin"), "Twin");
    ProblemLog log;
    auto* solo = Held(new StandInMtl("Solo"), "Solo");
    auto* multi = Held(new MultiMtl(), "Multi");
    multi->SetNumSubMtls(1);
    multi->SetSubMtl(0, solo);
    // Without the parent's name a slot reaches the same material again: no clash, one block.
    scene.SetIncludeParentMaterialName(false);
    const std::string script = WithoutCarriageReturns(
        Export({{nullptr, off}, {nullptr, first}, {nullptr, solo}, {multi, solo}, {nullptr, second}}));
    EXPECT_EQ(script.find("material Off"), std::string::npos);
    // The second material of one name gets a numbered name of its own.
    EXPECT_NE(script.find("material Twin\n"), std::string::npos) << script;
    // Finding the same position from both ends shows that the name occurs once.
    EXPECT_EQ(script.find("material Twin\n"), script.rfind("material Twin\n"));
    EXPECT_NE(script.find("material Twin_1\n"), std::string::npos) << script;
    EXPECT_NE(script.find("material Solo"), std::string::npos);
    EXPECT_EQ(script.find("material Solo"), script.rfind("material Solo"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Twin"), std::string::npos);
    ExpectAccepted(script);

    // The flag overrides the switch stored in the material. The block stands at position 0 of the
    // file, so the script of the export above has been replaced and not extended.
    const std::string forced = WithoutCarriageReturns(Export({{nullptr, off}}, MaterialExporter::ExportSkippedMaterials));
    EXPECT_EQ(forced.find("\nmaterial Off"), 0u) << forced;
}

// Sets values that a plain copy would get wrong, such as scaled specular, mirrored tiling and a
// zero scale, then compares the OGRE pass with the expected results. The bitmap sits in slot 1,
// which the handler reads as the diffuse map.
TEST_F(MaterialExport, StandardMaterialsMapColoursSwitchesAndTheDiffuseBitmap) {
    auto* built = Held(new StdMat(Class_ID(3, 0)), "Painted");
    built->diffuse = Color(1.0f, 0.5f, 0.0f);
    built->specular = Color(1.0f, 1.0f, 1.0f);
    built->shininessStrength = 0.5f;
    built->shininess = 0.25f;
    built->twoSided = TRUE;
    built->faceted = TRUE;
    auto* map = new BitmapTex("/maps/leaf.tga");
    map->SetBitmapFlags(2 | 4);
    map->GetUVGen()->uScale = 0.0f;
    map->GetUVGen()->vScale = 2.0f;
    // Along u both wrap and mirror are set and mirror must win; along v neither is set, which must
    // give clamping.
    map->GetUVGen()->tiling = U_WRAP | U_MIRROR;
    built->SetSubTexmap(1, map);

    // The list is built before the first pass of the loop, so the scene has already been saved and
    // reopened when the built material is examined. Both passes use the settings of the reopened
    // scene.
    for (StdMat* standard : {built, Reopened(built)}) {
        ASSERT_NE(nullptr, standard);
        StandardMaterialsExporterHandler handler;
        handler.Initialize({nullptr, standard}, scene, &settings, 0, "Painted");
        Ogre::MaterialPtr ogreMaterial = Ogre::MaterialManager::getSingleton().create("Painted", "General");
        handler.RunExport(*ogreMaterial);
        Ogre::Pass* pass = ogreMaterial->getTechnique(0)->getPass(0);
        EXPECT_EQ(pass->getDiffuse(), Ogre::ColourValue(1.0f, 0.5f, 0.0f, 1.0f));
        // The colour is multiplied by the strength, 1.0 * 0.5 = 0.5, and alpha stays 1.
        EXPECT_EQ(pass->getSpecular(), Ogre::ColourValue(0.5f, 0.5f, 0.5f, 1.0f));
        // The host value of 0.25 is scaled by 100.
        EXPECT_FLOAT_EQ(pass->getShininess(), 25.0f);
        EXPECT_EQ(pass->getCullingMode(), Ogre::CULL_NONE);
        EXPECT_EQ(pass->getShadingMode(), Ogre::SO_FLAT);
        EXPECT_EQ(pass->getSourceBlendFactor(), Ogre::SBF_ONE);
        EXPECT_EQ(pass->getDestBlendFactor(), Ogre::SBF_ONE_MINUS_SOURCE_ALPHA);
        ASSERT_EQ(pass->getNumTextureUnitStates(), 1u);
        Ogre::TextureUnitState* unit = pass->getTextureUnitState(0);
        // The script names textures without their folder: /maps/leaf.tga becomes leaf.tga.
        EXPECT_EQ(unit->getTextureName(), "leaf.tga");
        EXPECT_EQ(unit->getTextureAddressingMode().u, Ogre::TAM_MIRROR);
        EXPECT_EQ(unit->getTextureAddressingMode().v, Ogre::TAM_CLAMP);
        const Ogre::Matrix4& transform = unit->getTextureTransform();
        EXPECT_FLOAT_EQ(transform[0][0], -1.0f);  // tiling 0 counts as 1, mirrored
        EXPECT_FLOAT_EQ(transform[1][1], 2.0f);
        EXPECT_EQ(handler.textureFiles.size(), 1u);
        // The next pass creates a material of the same name in the same group, which OGRE refuses
        // while this one is registered.
        Ogre::MaterialManager::getSingleton().remove(ogreMaterial);
        ExpectAccepted(WithoutCarriageReturns(Export({{nullptr, standard}})));
    }

    auto* plain = Held(new StdMat(), "Plain");
    // The diffuse slot holds a plug-in texture unit here instead of a bitmap texture. The script
    // must still be one that OGRE parses.
    plain->SetSubTexmap(1, new QuorvelTextureUnit());
    ExpectAccepted(WithoutCarriageReturns(Export({{nullptr, built}, {nullptr, plain}})));
}

// The slave is constructed from the converted material and receives no values of its own here, yet
// its block must show the same colours and texture as its master's.
TEST_F(MaterialExport, ConvertedAndSlaveMaterialsExportToScriptsOgreAccepts) {
    auto* standard = Held(new StdMat(Class_ID(2, 0)), "Wood");
    standard->ambient = Color(0.1f, 0.1f, 0.1f);
    standard->diffuse = Color(0.5f, 0.2f, 0.2f);
    standard->specular = Color(1.0f, 1.0f, 1.0f);
    standard->shininessStrength = 0.5f;
    standard->shininess = 0.25f;
    standard->SetSubTexmap(1, new BitmapTex("wood.png"));
    QuorvelMaterial* converted = Held(ConvertToQuorvelMaterial(standard), "");
    SetUniqueMaterialName(converted, "Wood_Quorvel");
    QuorvelMaterial* slave = Held(new QuorvelMaterial(converted), "");
    SetUniqueMaterialName(slave, "Wood_Quorvel_slave1");

    const std::string script = WithoutCarriageReturns(Export({{nullptr, converted}, {nullptr, slave}}));
    for (const char* name : {"material Wood_Quorvel\n", "material Wood_Quorvel_slave1\n"}) {
        // Both search texts end in a line feed; without it the first name would also match the
        // slave's.
        const std::size_t at = script.find(name);
        ASSERT_NE(at, std::string::npos) << name << script;
        // The block is cut at the first closing brace at the start of a line. Inner braces are
        // indented and do not end it, so a value found below belongs to this material and not to
        // the next.
        const std::string block = script.substr(at, script.find("\n}", at) - at);
        EXPECT_NE(block.find("ambient 0.1 0.1 0.1"), std::string::npos) << block;
        EXPECT_NE(block.find("diffuse 0.5 0.2 0.2"), std::string::npos) << block;
        // Strength 0.5 halves the white specular, alpha is 1, and shininess 0.25 is written as 25.
        EXPECT_NE(block.find("specular 0.5 0.5 0.5 1 25"), std::string::npos) << block;
        EXPECT_NE(block.find("texture wood.png"), std::string::npos) << block;
    }
    ExpectAccepted(script);
}

TEST_F(MaterialExport, VRayMaterialsAreReadByParameterNames) {
    NamedParameterMtl* built = Held(NewVRayMaterial(), "Ray");
    built->Block()->SetValue(0, 0, Color(0.0f, 1.0f, 0.0f));
    built->Block()->SetValue(1, 0, static_cast<ReferenceTarget*>(new BitmapTex("/maps/ray.png")));
    built->Block()->SetValue(3, 0, 0.5f);
    // The copy is saved before the first pass of the loop. That matters because the loop body
    // switches the texture on, while both materials have to start with it off.
    for (NamedParameterMtl* vray : {built, Reopened(built)}) {
        ASSERT_NE(nullptr, vray);
        VRayMaterialsExporterHandler handler;
        handler.Initialize({nullptr, vray}, scene, &settings, 0, "Ray");
        Ogre::MaterialPtr ogreMaterial = Ogre::MaterialManager::getSingleton().create("Ray", "General");
        handler.RunExport(*ogreMaterial);
        Ogre::Pass* pass = ogreMaterial->getTechnique(0)->getPass(0);
        EXPECT_EQ(pass->getDiffuse(), Ogre::ColourValue(0.0f, 1.0f, 0.0f, 1.0f));
        // Glossiness 0.5 scaled by 100.
        EXPECT_FLOAT_EQ(pass->getShininess(), 50.0f);
        EXPECT_EQ(pass->getNumTextureUnitStates(), 0u) << "the texture is switched off";
        vray->Block()->SetValue(2, 0, 1);
        // The second run works on the same OGRE material, and the pass fetched earlier is read
        // again. The handler must therefore refill the existing pass, and leave one texture unit
        // and not a growing number.
        handler.RunExport(*ogreMaterial);
        ASSERT_EQ(pass->getNumTextureUnitStates(), 1u);
        EXPECT_EQ(pass->getTextureUnitState(0)->getTextureName(), "ray.png");
        Ogre::MaterialManager::getSingleton().remove(ogreMaterial);
    }
}

TEST_F(MaterialExport, XRefMaterialsOfASavedSceneExportTheirLastSource) {
    auto* glass = Held(new StdMat(), "Glass");
    glass->diffuse = Color(0.0f, 0.0f, 1.0f);
    auto* nested = Held(new XRefMtl(), "Nested");
    nested->SetSourceMaterial(glass);
    auto* linked = Held(new XRefMtl(), "Linked");
    linked->SetSourceMaterial(nested);
    XRefMtl* reopened = Reopened(linked);
    ASSERT_NE(nullptr, reopened);
    ASSERT_NE(nullptr, reopened->GetSourceMaterial(true));
    // With true the call has to return the end of the chain, Glass, and not the nested XRef in
    // between.
    EXPECT_EQ("Glass", std::string(reopened->GetSourceMaterial(true)->GetName().data()));
    const std::string script = WithoutCarriageReturns(Export({{nullptr, reopened}}));
    EXPECT_NE(script.find("material Glass"), std::string::npos) << script;
    // The XRef's own name must not appear, since the block is named after the material it leads
    // to.
    EXPECT_EQ(script.find("Linked"), std::string::npos);
    EXPECT_EQ(script.find("diffuse 0 0 1 1"), script.rfind("diffuse 0 0 1 1")) << "once: one name, one block";
    ExpectAccepted(script);
}

TEST_F(MaterialExport, AnUnwritableFolderIsLoggedAndNothingElseFails) {
    // The test never creates the folder "missing", so the script file cannot be opened.
    settings.materialFilePath = wxString::FromUTF8(folder.File("missing/scene.material"));
    ProblemLog log;
    exporter.Export({{nullptr, nullptr}}, scene, settings, 0);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("missing/scene.material"), std::string::npos);
    // The path is also kept in the exporter, so a caller can report the failure without reading
    // the log.
    EXPECT_EQ(exporter.unwrittenScripts, std::vector<wxString>{settings.materialFilePath}) << "the export reports it";
}

}  // namespace

namespace {

using namespace Quorvel;

// Converts as the default handler does, but OGRE refuses the conversion.
struct RefusedHandler : DefaultMaterialExporterHandler {
    // The override hides the base class's other RunExport overloads, which is why the using
    // declaration below brings them back.
    void RunExport(Ogre::Material&) override { OGRE_EXCEPT(Ogre::Exception::ERR_DUPLICATE_ITEM, "refused", "test"); }
    using DefaultMaterialExporterHandler::RunExport;
};

struct RefusedFactory : MaterialExporterHandlerFactory {
    explicit RefusedFactory(Mtl* refused) : refused(refused) {}
    // Compares addresses, so another material of the same name still goes to the regular
    // factories.
    bool Accepts(const MaterialReference& reference) override { return reference.material == refused; }
    MaterialExporterHandler* CreateHandler() override { return new RefusedHandler; }
    Mtl* refused;
};

TEST_F(MaterialExport, AMaterialOgreRefusesIsLoggedAndTheOthersAreWrittenWithProgress) {
    auto* refused = Held(new StandInMtl("Taken"), "Taken");
    auto* fine = Held(new StandInMtl("Fine"), "Fine");
    RefusedFactory factory(refused);
    auto& registry = MaterialExporterHandlerFactory::Registry();
    // The first factory that accepts a material gets it, so this one has to stand at the front to
    // be asked before the regular ones.
    registry.insert(registry.begin(), &factory);
    ProgressCalculator root;
    exporter.progress = root.AddCalculator("material");
    root.AddListener(&exporter);
    ProblemLog log;
    const std::string script = WithoutCarriageReturns(Export({{nullptr, refused}, {nullptr, fine}}));
    // The registry is global and the factory lives on this stack. It is removed before the first
    // ASSERT, which could leave the function early and keep a dangling pointer for later tests.
    registry.erase(registry.begin());
    EXPECT_NE(script.find("material Fine"), std::string::npos);
    EXPECT_EQ(script.find("material Taken"), std::string::npos);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Taken"), std::string::npos);
    // The count runs over both materials: the refused one is number 1, and the export goes on to
    // number 2.
    EXPECT_EQ(exporter.statusText, "Exporting material 2 of 2");
    ExpectAccepted(script);
}

}  // namespace
