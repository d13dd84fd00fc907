#include <gtest/gtest.h>

#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>

#include <algorithm>
#include <set>

#include "MaterialScriptPeer.h"
#include "MaxSdk/Bitmap.h"
#include "MaxSdk/IParamBlock2.h"
#include "MaxSdk/SceneFixture.h"
#include "MaxSdk/StdMat.h"
#include "MaxSdk/XRefMaterial.h"
#include "export/SceneExportSettings.h"
#include "foundation/LogListener.h"
#include "foundation/Logging.h"
#include "materials/MaterialExporter.h"
#include "materials/MaterialExporterHandler.h"
#include "materials/MaxMaterialExporterHandlers.h"
#include "materials/QuorvelMaterial.h"
#include "materials/QuorvelPass.h"
#include "materials/QuorvelTechnique.h"
#include "materials/QuorvelTextureUnit.h"
#include "settings/QuorvelSceneSettingsAccessor.h"
#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/TemporaryFolder.h"

namespace {

using namespace Quorvel;

// A material of the V-Ray class (0x37bf3f2f, 0x7034695c) as the exporter sees one: a block of
// named parameters.
ClassDesc2& VRayLikeDescriptor();

class VRayLikeMtl : public MaxSdk::BlockHolder<Mtl> {
public:
    VRayLikeMtl() { VRayLikeDescriptor().MakeAutoParamBlocks(this); }
    Class_ID ClassID() override { return Class_ID(0x37bf3f2f, 0x7034695c); }
    ReferenceTarget* Clone(RemapDir&) override { return new VRayLikeMtl(); }
};

class VRayLikeDesc : public ClassDesc2 {
public:
    int IsPublic() override { return 0; }
    void* Create(BOOL) override;
    const TCHAR* ClassName() override { return "VRayLike"; }
    SClass_ID SuperClassID() override { return MATERIAL_CLASS_ID; }
    Class_ID ClassID() override { return Class_ID(0x37bf3f2f, 0x7034695c); }
    const TCHAR* Category() override { return ""; }
    const TCHAR* InternalName() override { return "VRayLike"; }
};

void* VRayLikeDesc::Create(BOOL) { return new VRayLikeMtl(); }

ClassDesc2& VRayLikeDescriptor() {
    static VRayLikeDesc descriptor;
    static ParamBlockDesc2 block(0, "Parameters", 0, &descriptor, P_AUTO_CONSTRUCT, 1, 0,
                                 {ParamDef(0, "Diffuse", TYPE_RGBA, 0, 0), ParamDef(1, "Texmap_Diffuse", TYPE_TEXMAP, 0, 0),
                                  ParamDef(2, "texmap_diffuse_on", TYPE_BOOL, 0, 0),
                                  ParamDef(3, "Reflection_Glossiness", TYPE_FLOAT, 0, 0)});
    return descriptor;
}

// Keeps every problem line.
struct ProblemLog : LogListener {
    ProblemLog() : LogListener(0) { AddLogListener(this); }
    ~ProblemLog() override { RemoveLogListener(this); }
    void Log(int, const wxString& text) override { lines.push_back(text.utf8_string()); }
    std::vector<std::string> lines;
};

class MaterialExport : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ogre = new QuorvelTest::HeadlessOgre();
        MaterialExporterHandlerFactory::RegisterFactories();
    }
    static void TearDownTestSuite() {
        delete ogre;
        ogre = nullptr;
    }
    void SetUp() override {
        settings.materialDirectory = wxString::FromUTF8(folder.Path());
        settings.materialFilePath = wxString::FromUTF8(folder.File("scene.material"));
        scene.SetMaterialNamePrefix("");
        scene.SetIncludeParentMaterialName(true);
    }
    template <class T>
    T* Held(T* material, const char* name) {
        material->SetName(name);
        material->SetHeldElsewhere(true);
        return material;
    }
    // A plug-in material with one technique, pass and texture unit showing the bitmap.
    QuorvelMaterial* PluginMaterial(const char* name, const std::string& bitmap) {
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
    std::string Export(const MaterialExporter::MaterialSet& set, int flags = 0) {
        exporter.Export(set, scene, settings, flags);
        return folder.Read("scene.material");
    }
    static void ExpectAccepted(const std::string& script) {
        const QuorvelTest::ScriptVerdict verdict = QuorvelTest::ParseMaterialScript(script, "ExportPeer");
        EXPECT_TRUE(verdict.Accepted()) << verdict.Text() << script;
        Ogre::ResourceGroupManager::getSingleton().destroyResourceGroup("ExportPeer");
    }
    static std::string WithoutCarriageReturns(std::string text) {
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
        return text;
    }

    static QuorvelTest::HeadlessOgre* ogre;
    QuorvelTest::TemporaryFolder folder;
    QuorvelSceneSettingsAccessor scene{true};
    SceneExportSettings settings;
    MaterialExporter exporter;
};

QuorvelTest::HeadlessOgre* MaterialExport::ogre = nullptr;

TEST_F(MaterialExport, FactoriesTakeMaterialsInRegistryOrder) {
    StandInMtl plain("plain");
    StdMat standard(Class_ID(2, 0)), later(Class_ID(3, 0));
    VRayLikeMtl vray;
    QuorvelMaterial* plugin = PluginMaterial("plugin", "a.png");
    struct Case {
        Mtl* material;
        const char* handler;
    } cases[] = {{plugin, "Quorvel"}, {&vray, "VRay"}, {&standard, "Standard"}, {&later, "Standard"},
                 {&plain, "Default"}, {nullptr, "Default"}};
    for (const Case& c : cases) {
        std::unique_ptr<MaterialExporterHandler> handler(
            MaterialExporterHandlerFactory::FindFactory({nullptr, c.material})->CreateHandler());
        const std::string kind = dynamic_cast<QuorvelMaterialExporterHandler*>(handler.get())     ? "Quorvel"
                                 : dynamic_cast<VRayMaterialsExporterHandler*>(handler.get())     ? "VRay"
                                 : dynamic_cast<StandardMaterialsExporterHandler*>(handler.get()) ? "Standard"
                                                                                                  : "Default";
        EXPECT_EQ(kind, c.handler);
    }
    MaterialExporterHandler* handler = MaterialExporterHandlerFactory::FindFactory({})->CreateHandler();
    handler->Initialize({}, scene, &settings, 1, "");
    EXPECT_EQ(handler->flags, MaterialExporterHandler::ExportSkippedMaterials | MaterialExporterHandler::Nameless);
    delete handler;
}

TEST_F(MaterialExport, TheMainScriptHoldsEveryBlockFollowedByTwoLineEnds) {
    QuorvelMaterial* plugin = PluginMaterial("Brick Wall", "/maps/brick.png");
    plugin->Block()->SetValue(QuorvelMaterial::ExportNotes, 0, 1);
    StoreWord(plugin->Block(), QuorvelMaterial::Notes, "  first line \n\n   \n second\n");
    QuorvelMaterial* own = PluginMaterial("Own:File", "/maps/own.png");
    own->Block()->SetValue(QuorvelMaterial::ExportToSeparateFile, 0, 1);
    auto* multi = Held(new MultiMtl(), "Multi");
    multi->SetNumSubMtls(2);
    auto* standard = Held(new StdMat(), "Glass");
    multi->SetSubMtl(0, standard);
    auto* xref = Held(new XRefMtl(), "Linked");
    auto* nested = Held(new XRefMtl(), "Nested");
    nested->SetSourceMaterial(standard);
    xref->SetSourceMaterial(nested);

    MaterialExporter::MaterialSet set = {{nullptr, plugin}, {nullptr, own}, {multi, standard}, {multi, nullptr},
                                         {nullptr, xref}, {nullptr, standard}};
    const std::string stored = Export(set);
    const std::string script = WithoutCarriageReturns(stored);
    EXPECT_EQ(std::count(stored.begin(), stored.end(), '\r'), std::count(script.begin(), script.end(), '\n'));
    // A block is the serializer's text, which begins and ends with its own line end; two more follow.
    EXPECT_EQ(script.substr(script.size() - 2), "\n\n");
    EXPECT_NE(script.find("}\n\n\n"), std::string::npos);
    EXPECT_NE(script.find("//first line\n//second\n\nmaterial BrickWall"), std::string::npos) << script;
    EXPECT_NE(script.find("material Multi/Glass"), std::string::npos);
    EXPECT_NE(script.find("material NoMaterial"), std::string::npos) << "an empty slot has no parent part";
    EXPECT_NE(script.find("texture brick.png"), std::string::npos);
    EXPECT_EQ(script.find("OwnFile"), std::string::npos);
    // The XRef and the lone reference name the same material: it is written once.
    EXPECT_EQ(script.find("material Glass"), script.rfind("material Glass"));
    ExpectAccepted(script);

    const std::string separate = WithoutCarriageReturns(folder.Read("OwnFile.material"));
    EXPECT_EQ(separate.find("\nmaterial OwnFile"), 0u) << separate;
    EXPECT_EQ(separate.substr(separate.size() - 2), "}\n") << "no line ends after a script's only block";
    ExpectAccepted(separate);

    std::vector<std::string> files;
    for (const TextureFileRecord& record : exporter.textureFiles) files.push_back(record.path);
    EXPECT_EQ(files, (std::vector<std::string>{"/maps/brick.png", "/maps/own.png"}));
    // Every texture the scripts name is an image of a record, and every record's images are named.
    std::set<std::string> named, imaged;
    for (const std::string& text : {script, separate})
        for (const std::string& name : QuorvelTest::ScriptTextureNames(text)) named.insert(name);
    std::vector<std::string> images;
    for (const TextureFileRecord& record : exporter.textureFiles) {
        BuildTextureImageFileNames(record, images);
        for (const std::string& image : images) imaged.insert(image.substr(image.rfind('/') + 1));
    }
    EXPECT_EQ(named, imaged);
}

TEST_F(MaterialExport, ASkippedPluginMaterialLeavesItsLineEndsAndADuplicateNameIsLogged) {
    QuorvelMaterial* off = PluginMaterial("Off", "off.png");
    off->Block()->SetValue(QuorvelMaterial::ExportMaterial, 0, 0);
    auto* first = Held(new StandInMtl("Twin"), "Twin");
    auto* second = Held(new StandInMtl("Twin"), "Twin");
    ProblemLog log;
    const std::string script = WithoutCarriageReturns(Export({{nullptr, off}, {nullptr, first}, {nullptr, second}}));
    EXPECT_EQ(script.find("material Off"), std::string::npos);
    EXPECT_EQ(script.find("material Twin"), script.rfind("material Twin"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Twin"), std::string::npos);
    ExpectAccepted(script);

    const std::string forced = WithoutCarriageReturns(Export({{nullptr, off}}, MaterialExporter::ExportSkippedMaterials));
    EXPECT_EQ(forced.find("\nmaterial Off"), 0u) << forced;
}

TEST_F(MaterialExport, StandardMaterialsMapColoursSwitchesAndTheDiffuseBitmap) {
    auto* standard = Held(new StdMat(Class_ID(3, 0)), "Painted");
    standard->diffuse = Color(1.0f, 0.5f, 0.0f);
    standard->specular = Color(1.0f, 1.0f, 1.0f);
    standard->shininessStrength = 0.5f;
    standard->shininess = 0.25f;
    standard->twoSided = TRUE;
    standard->faceted = TRUE;
    auto* map = new BitmapTex("/maps/leaf.tga");
    map->SetBitmapFlags(2 | 4);
    map->GetUVGen()->uScale = 0.0f;
    map->GetUVGen()->vScale = 2.0f;
    map->GetUVGen()->tiling = U_WRAP | U_MIRROR;
    standard->SetSubTexmap(1, map);

    StandardMaterialsExporterHandler handler;
    handler.Initialize({nullptr, standard}, scene, &settings, 0, "Painted");
    Ogre::MaterialPtr ogreMaterial = Ogre::MaterialManager::getSingleton().create("Painted", "General");
    handler.RunExport(*ogreMaterial);
    Ogre::Pass* pass = ogreMaterial->getTechnique(0)->getPass(0);
    EXPECT_EQ(pass->getDiffuse(), Ogre::ColourValue(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(pass->getSpecular(), Ogre::ColourValue(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_FLOAT_EQ(pass->getShininess(), 25.0f);
    EXPECT_EQ(pass->getCullingMode(), Ogre::CULL_NONE);
    EXPECT_EQ(pass->getShadingMode(), Ogre::SO_FLAT);
    EXPECT_EQ(pass->getSourceBlendFactor(), Ogre::SBF_ONE);
    EXPECT_EQ(pass->getDestBlendFactor(), Ogre::SBF_ONE_MINUS_SOURCE_ALPHA);
    ASSERT_EQ(pass->getNumTextureUnitStates(), 1u);
    Ogre::TextureUnitState* unit = pass->getTextureUnitState(0);
    EXPECT_EQ(unit->getTextureName(), "leaf.tga");
    EXPECT_EQ(unit->getTextureAddressingMode().u, Ogre::TAM_MIRROR);
    EXPECT_EQ(unit->getTextureAddressingMode().v, Ogre::TAM_CLAMP);
    const Ogre::Matrix4& transform = unit->getTextureTransform();
    EXPECT_FLOAT_EQ(transform[0][0], -1.0f);  // tiling 0 counts as 1, mirrored
    EXPECT_FLOAT_EQ(transform[1][1], 2.0f);
    EXPECT_EQ(handler.textureFiles.size(), 1u);

    auto* plain = Held(new StdMat(), "Plain");
    plain->SetSubTexmap(1, new QuorvelTextureUnit());
    Ogre::MaterialManager::getSingleton().remove(ogreMaterial);
    ExpectAccepted(WithoutCarriageReturns(Export({{nullptr, standard}, {nullptr, plain}})));
}

TEST_F(MaterialExport, VRayMaterialsAreReadByParameterNames) {
    VRayLikeMtl vray;
    vray.SetName("Ray");
    vray.block->SetValue(0, 0, Color(0.0f, 1.0f, 0.0f));
    vray.block->SetValue(1, 0, static_cast<ReferenceTarget*>(new BitmapTex("/maps/ray.png")));
    vray.block->SetValue(3, 0, 0.5f);
    VRayMaterialsExporterHandler handler;
    handler.Initialize({nullptr, &vray}, scene, &settings, 0, "Ray");
    Ogre::MaterialPtr ogreMaterial = Ogre::MaterialManager::getSingleton().create("Ray", "General");
    handler.RunExport(*ogreMaterial);
    Ogre::Pass* pass = ogreMaterial->getTechnique(0)->getPass(0);
    EXPECT_EQ(pass->getDiffuse(), Ogre::ColourValue(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(pass->getShininess(), 50.0f);
    EXPECT_EQ(pass->getNumTextureUnitStates(), 0u) << "the texture is switched off";
    vray.block->SetValue(2, 0, 1);
    handler.RunExport(*ogreMaterial);
    EXPECT_EQ(pass->getNumTextureUnitStates(), 1u);
    Ogre::MaterialManager::getSingleton().remove(ogreMaterial);
}

TEST_F(MaterialExport, AnUnwritableFolderIsLoggedAndNothingElseFails) {
    settings.materialFilePath = wxString::FromUTF8(folder.File("missing/scene.material"));
    ProblemLog log;
    exporter.Export({{nullptr, nullptr}}, scene, settings, 0);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("missing/scene.material"), std::string::npos);
    EXPECT_EQ(exporter.unwrittenScripts, std::vector<wxString>{settings.materialFilePath}) << "the export reports it";
}

}  // namespace

namespace {

using namespace Quorvel;

TEST_F(MaterialExport, AMaterialOgreRefusesIsLoggedAndTheOthersAreWrittenWithProgress) {
    // OGRE keeps material names unique across its global groups: this one is taken already.
    Ogre::MaterialPtr taken = Ogre::MaterialManager::getSingleton().create("Taken", "General");
    auto* refused = Held(new StandInMtl("Taken"), "Taken");
    auto* fine = Held(new StandInMtl("Fine"), "Fine");
    ProgressCalculator root;
    exporter.progress = root.AddCalculator("material");
    root.AddListener(&exporter);
    ProblemLog log;
    const std::string script = WithoutCarriageReturns(Export({{nullptr, refused}, {nullptr, fine}}));
    Ogre::MaterialManager::getSingleton().remove(taken);
    EXPECT_NE(script.find("material Fine"), std::string::npos);
    EXPECT_EQ(script.find("material Taken"), std::string::npos);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Taken"), std::string::npos);
    EXPECT_EQ(exporter.statusText, "Exporting material 2 of 2");
    ExpectAccepted(script);
}

}  // namespace
