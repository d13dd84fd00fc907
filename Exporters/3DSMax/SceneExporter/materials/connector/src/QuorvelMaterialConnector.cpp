#include "materials/QuorvelMaterialConnector.h"

#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>

#include "ConnectorReads.h"
#include "materials/MaterialChangeCodes.h"
#include "materials/QuorvelMaterial.h"
#include "materials/QuorvelMaterialMessage.h"
#include "materials/QuorvelPass.h"
#include "materials/QuorvelTechnique.h"
#include "materials/QuorvelTextureUnit.h"

namespace Quorvel {

namespace {

std::vector<QuorvelPass*> EnabledPasses(QuorvelTechnique* technique) {
    std::vector<std::pair<QuorvelPass*, int>> slots;
    technique->GetPasses(slots);
    std::vector<QuorvelPass*> passes;
    for (const auto& slot : slots)
        if (slot.first && slot.second) passes.push_back(slot.first);
    return passes;
}

std::vector<QuorvelTextureUnit*> EnabledTextureUnits(QuorvelPass* pass) {
    std::vector<std::pair<QuorvelTextureUnit*, int>> slots;
    pass->GetTextureUnits(slots);
    std::vector<QuorvelTextureUnit*> units;
    for (const auto& slot : slots)
        if (slot.first && slot.second) units.push_back(slot.first);
    return units;
}

bool IsMaterialAttribute(int attribute, QuorvelMaterial::Param id) { return attribute == MaterialChangeCode(id); }

}  // namespace

// Records ------------------------------------------------------------------------------------------

void QuorvelMaterialConnector::ConnectedPass::Init(QuorvelPass* map, Ogre::Pass* created, int index,
                                                   ConnectedTechnique* technique) {
    pass = map;
    ogrePass = created;
    position = index;
    owner = technique;
    textureUnits.clear();
    int unitIndex = 0;
    for (QuorvelTextureUnit* unit : EnabledTextureUnits(pass)) {
        auto record = std::make_unique<ConnectedTextureUnit>();
        record->unit = unit;
        record->state = ogrePass->createTextureUnitState();
        record->position = unitIndex++;
        record->owner = this;
        textureUnits.push_back(std::move(record));
    }
}

bool QuorvelMaterialConnector::ConnectedPass::HasSameTextureUnits(const std::vector<QuorvelTextureUnit*>& units) const {
    if (units.size() != textureUnits.size()) return false;
    for (size_t i = 0; i < units.size(); ++i)
        if (textureUnits[i]->unit != units[i]) return false;
    return true;
}

bool QuorvelMaterialConnector::ConnectedPass::SyncTextureUnits(bool checkOnly) {
    if (HasSameTextureUnits(EnabledTextureUnits(pass))) return false;
    if (!checkOnly) {
        ogrePass->removeAllTextureUnitStates();
        Init(pass, ogrePass, position, owner);
    }
    return true;
}

QuorvelMaterialConnector::ConnectedTextureUnit* QuorvelMaterialConnector::ConnectedPass::FindTextureUnit(
    const QuorvelTextureUnit* map) const {
    if (!map) return nullptr;
    for (const auto& record : textureUnits)
        if (record->unit == map) return record.get();
    return nullptr;
}

void QuorvelMaterialConnector::ConnectedTechnique::Init(const QuorvelTechniqueEntry& entry, Ogre::Technique* created,
                                                        int index) {
    technique = entry.technique;
    lodDistance = entry.lodDistance;
    ogreTechnique = created;
    position = index;
    passes.clear();
    int passIndex = 0;
    for (QuorvelPass* pass : EnabledPasses(technique)) {
        auto record = std::make_unique<ConnectedPass>();
        record->Init(pass, ogreTechnique->createPass(), passIndex++, this);
        passes.push_back(std::move(record));
    }
}

bool QuorvelMaterialConnector::ConnectedTechnique::HasSamePasses(const std::vector<QuorvelPass*>& list) const {
    if (list.size() != passes.size()) return false;
    for (size_t i = 0; i < list.size(); ++i)
        if (passes[i]->pass != list[i]) return false;
    return true;
}

bool QuorvelMaterialConnector::ConnectedTechnique::SyncPasses(bool checkOnly) {
    if (HasSamePasses(EnabledPasses(technique))) {
        bool result = false;
        for (const auto& pass : passes) {
            result = pass->SyncTextureUnits(checkOnly);
            if (checkOnly && result) break;
        }
        return result;
    }
    if (!checkOnly) {
        ogreTechnique->removeAllPasses();
        QuorvelTechniqueEntry entry;
        entry.technique = technique;
        entry.lodDistance = lodDistance;
        Init(entry, ogreTechnique, position);
    }
    return true;
}

QuorvelMaterialConnector::ConnectedPass* QuorvelMaterialConnector::ConnectedTechnique::FindPass(
    const QuorvelPass* map) const {
    if (!map) return nullptr;
    for (const auto& record : passes)
        if (record->pass == map) return record.get();
    return nullptr;
}

// Material level ------------------------------------------------------------------------------------

QuorvelMaterialConnector::QuorvelMaterialConnector() : listener(&DefaultQuorvelMaterialConnectorListener::Instance()) {}

void QuorvelMaterialConnector::SetMaxMaterial(QuorvelMaterial* material) {
    if (material == material_) return;
    material_ = material;
    techniques.clear();
    if (ogreMaterial && !material_) {
        ogreMaterial->removeAllTechniques();
        Ogre::Technique* technique = ogreMaterial->createTechnique();
        if (technique->getNumPasses() == 0) technique->createPass();
    }
}

std::vector<QuorvelTechniqueEntry> QuorvelMaterialConnector::ReadTechniques() const {
    std::vector<QuorvelTechniqueEntry> enabled;
    if (!material_) return enabled;
    std::vector<QuorvelTechniqueEntry> slots;
    material_->GetTechniques(slots);
    for (const QuorvelTechniqueEntry& entry : slots)
        if (entry.technique && entry.enabled) enabled.push_back(entry);
    return enabled;
}

void QuorvelMaterialConnector::Update(bool ensureTechnique) {
    if (!ogreMaterial) return;
    const std::vector<QuorvelTechniqueEntry> list = ReadTechniques();
    IParamBlock2* block = material_ ? material_->Block() : nullptr;
    ogreMaterial->setReceiveShadows(block && ReadBool(block, QuorvelMaterial::ReceiveShadows));
    ogreMaterial->setTransparencyCastsShadows(block && ReadBool(block, QuorvelMaterial::TransparencyCastShadows));
    ConvertMaterial(list);
    if (updateLodValues) UpdateLodValues(list);
    if (ogreMaterial->getNumTechniques() == 0 && ensureTechnique) ogreMaterial->createTechnique()->createPass();
    SwitchDepthWriteOffInSkyBoxFaceMode();
}

void QuorvelMaterialConnector::ConvertMaterial(const std::vector<QuorvelTechniqueEntry>& list) {
    SyncTechniques(list, false);
    for (const auto& record : techniques) {
        record->ogreTechnique->setName(NameWithoutSpaces(record->technique->GetName().str()));
        const std::string scheme = record->technique->GetScheme();
        record->ogreTechnique->setSchemeName(scheme.empty() ? Ogre::MaterialManager::DEFAULT_SCHEME_NAME : scheme);
        ConvertPasses(*record, false);
    }
}

void QuorvelMaterialConnector::UpdateLodValues(const std::vector<QuorvelTechniqueEntry>& list) {
    // OGRE writes the values given here as they are, so no square root is taken for exports.
    Ogre::Material::LodValueList values;
    const bool lods = material_ && ReadBool(material_->Block(), QuorvelMaterial::TechniquesAreLODs);
    if (lods)
        for (const QuorvelTechniqueEntry& entry : list) values.push_back(entry.lodDistance * scale);
    for (const auto& record : techniques)
        record->ogreTechnique->setLodIndex(static_cast<unsigned short>(lods ? record->position : 0));
    if (ogreMaterial) ogreMaterial->setLodLevels(values);
}

bool QuorvelMaterialConnector::HasSameTechniques(const std::vector<QuorvelTechniqueEntry>& list) const {
    if (list.size() != techniques.size()) return false;
    for (size_t i = 0; i < list.size(); ++i)
        if (techniques[i]->technique != list[i].technique) return false;
    return true;
}

bool QuorvelMaterialConnector::SyncTechniques(const std::vector<QuorvelTechniqueEntry>& list, bool checkOnly) {
    if (HasSameTechniques(list)) {
        bool result = false;
        for (const auto& record : techniques) {
            result = record->SyncPasses(checkOnly);
            if (checkOnly && result) break;
        }
        return result;
    }
    if (checkOnly) return true;
    ogreMaterial->removeAllTechniques();
    techniques.clear();
    int index = 0;
    for (const QuorvelTechniqueEntry& entry : list) {
        auto record = std::make_unique<ConnectedTechnique>();
        record->Init(entry, ogreMaterial->createTechnique(), index++);
        techniques.push_back(std::move(record));
    }
    return true;
}

QuorvelMaterialConnector::ConnectedTechnique* QuorvelMaterialConnector::FindTechnique(const QuorvelTechnique* map) const {
    if (!map) return nullptr;
    for (const auto& record : techniques)
        if (record->technique == map) return record.get();
    return nullptr;
}

void QuorvelMaterialConnector::OnMaterialMessage(const QuorvelMaterialMessage& message, int mode) {
    const bool same = message.material == material_;
    if (message.kind != QuorvelMaterialMessage::WholeObject) {
        if (same)
            UpdateMaterialPart(message);
        else if (mode == 0)
            Rebind(message);
    } else if (mode == 0 || (mode == 1 && same)) {
        Rebind(message);
    }
}

void QuorvelMaterialConnector::Rebind(const QuorvelMaterialMessage& message) {
    // The records stay: SyncTechniques replaces them, since the technique maps differ.
    material_ = message.material;
    materialReference.parent = message.materialReference.parent;
    materialReference.material = message.materialReference.material;
    if (ogreMaterial) Update(true);
}

void QuorvelMaterialConnector::UpdateMaterialPart(const QuorvelMaterialMessage& message) {
    if (!ogreMaterial || message.material != material_) return;
    ConnectedTechnique* technique = FindTechnique(message.technique);
    if (!technique) return UpdateMaterialAttribute(message.attribute);
    ConnectedPass* pass = technique->FindPass(message.pass);
    if (!pass) return UpdateTechniqueAttribute(message.attribute, *technique);
    ConnectedTextureUnit* unit = pass->FindTextureUnit(message.textureUnit);
    if (!unit) return UpdatePassAttribute(message.attribute, *pass);
    UpdateTextureUnitAttribute(message.attribute, *unit, message.renderTexture);
}

void QuorvelMaterialConnector::UpdateMaterialAttribute(int attribute) {
    ogreMaterial->_notifyNeedsRecompile();
    IParamBlock2* block = material_->Block();
    if (IsMaterialAttribute(attribute, QuorvelMaterial::ReceiveShadows)) {
        ogreMaterial->setReceiveShadows(ReadBool(block, QuorvelMaterial::ReceiveShadows));
    } else if (IsMaterialAttribute(attribute, QuorvelMaterial::TransparencyCastShadows)) {
        ogreMaterial->setTransparencyCastsShadows(ReadBool(block, QuorvelMaterial::TransparencyCastShadows));
    } else if (IsMaterialAttribute(attribute, QuorvelMaterial::TechniquesAreLODs) ||
               IsMaterialAttribute(attribute, QuorvelMaterial::TechniquesDistance)) {
        if (updateLodValues) UpdateLodValues(ReadTechniques());
    } else if (IsMaterialAttribute(attribute, QuorvelMaterial::Techniques) ||
               IsMaterialAttribute(attribute, QuorvelMaterial::TechniquesEnable)) {
        if (allowStructureChanges) ConvertMaterial(ReadTechniques());
    }
    SwitchDepthWriteOffInSkyBoxFaceMode();
}

void QuorvelMaterialConnector::UpdateTechniqueAttribute(int attribute, ConnectedTechnique& technique) {
    technique.ogreTechnique->_notifyNeedsRecompile();
    if (attribute == TechniqueChangeCode(QuorvelTechnique::Scheme)) {
        const std::string scheme = technique.technique->GetScheme();
        technique.ogreTechnique->setSchemeName(scheme.empty() ? Ogre::MaterialManager::DEFAULT_SCHEME_NAME : scheme);
    } else if (attribute == TechniqueChangeCode(QuorvelTechnique::Passes) ||
               attribute == TechniqueChangeCode(QuorvelTechnique::PassesEnable)) {
        if (allowStructureChanges) ConvertPasses(technique, true);
    }
}

void QuorvelMaterialConnector::SwitchDepthWriteOffInSkyBoxFaceMode() {
    if (skyBoxFaceMode != 0 && ogreMaterial) ogreMaterial->setDepthWriteEnabled(false);
}

}  // namespace Quorvel
