/*
 * Mirrors an authored material tree into an OGRE material and keeps the two in step. A tree of
 * records, technique over pass over texture unit, pairs each map with the OGRE object made for it
 * at the same position. Update does the whole conversion: it reads the enabled techniques,
 * rebuilds the records where the lists differ, then writes the values. OnMaterialMessage either
 * rebinds to another material or lets UpdateMaterialPart find the deepest record a message names
 * and rewrite one attribute there. The records point at OGRE objects, so removing those objects
 * and replacing the records must go together.
 */
#include "materials/QuorvelMaterialConnector.h"

#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>

#include "ConnectorReads.h"
#include "materials/QuorvelMaterial.h"
#include "materials/QuorvelMaterialMessage.h"
#include "materials/QuorvelPass.h"
#include "materials/QuorvelTechnique.h"
#include "materials/QuorvelTextureUnit.h"
#include "settings/QuorvelTextureUnitAccessors.h"

namespace Quorvel {

namespace {

// Unwraps the accessors that GetPasses delivers into plain map pointers and keeps their order.
// That order becomes the OGRE pass index and is what HasSamePasses compares.
std::vector<QuorvelPass*> EnabledPasses(QuorvelTechnique* technique) {
    std::vector<QuorvelPassAccessor> enabled;
    QuorvelTechniqueAccessor(technique).GetPasses(enabled);
    std::vector<QuorvelPass*> passes;
    for (const QuorvelPassAccessor& pass : enabled) passes.push_back(pass.pass);
    return passes;
}

// Same unwrapping for texture units. The cast is unchecked, so each entry has to be a
// QuorvelTextureUnit.
std::vector<QuorvelTextureUnit*> EnabledTextureUnits(QuorvelPass* pass) {
    std::vector<QuorvelTextureUnitAccessor> enabled;
    QuorvelPassAccessor(pass).GetTextureUnits(enabled);
    std::vector<QuorvelTextureUnit*> units;
    for (const QuorvelTextureUnitAccessor& unit : enabled) units.push_back(static_cast<QuorvelTextureUnit*>(unit.textureUnit));
    return units;
}

// Messages carry change codes, not parameter ids, so the id is translated before the comparison.
bool IsMaterialAttribute(int attribute, QuorvelMaterial::Param id) {
    return attribute == QuorvelMaterialAccessor::GetEnumMaps(id);
}

// An empty scheme is OGRE's default one.
void SetScheme(Ogre::Technique& technique, const QuorvelTechniqueAccessor& reader) {
    const std::string scheme = Utf8(reader.GetScheme());
    technique.setSchemeName(scheme.empty() ? Ogre::MaterialManager::DEFAULT_SCHEME_NAME : scheme);
}

}  // namespace

// Records ------------------------------------------------------------------------------------------

void QuorvelMaterialConnector::ConnectedPass::Init(QuorvelPass* map, Ogre::Pass* created, int index,
                                                   ConnectedTechnique* technique) {
    // The pair is stored first because the loop below reads pass and ogrePass. Only the records
    // are cleared here, so the OGRE pass has to arrive without units: either freshly created or
    // emptied by SyncTextureUnits.
    pass = map;
    ogrePass = created;
    position = index;
    owner = technique;
    textureUnits.clear();
    int unitIndex = 0;
    for (QuorvelTextureUnit* unit : EnabledTextureUnits(pass)) {
        auto record = std::make_unique<ConnectedTextureUnit>();
        record->unit = unit;
        // OGRE appends the new unit, so its index in the pass equals the record's position.
        record->state = ogrePass->createTextureUnitState();
        record->position = unitIndex++;
        // The back pointer stays valid while the passes vector grows, since pass records live
        // behind unique_ptr and do not move.
        record->owner = this;
        textureUnits.push_back(std::move(record));
    }
}

// Compares identity and order, not settings: the same two units swapped count as different, a unit
// with a changed value does not.
bool QuorvelMaterialConnector::ConnectedPass::HasSameTextureUnits(const std::vector<QuorvelTextureUnit*>& units) const {
    if (units.size() != textureUnits.size()) return false;
    for (size_t i = 0; i < units.size(); ++i)
        if (textureUnits[i]->unit != units[i]) return false;
    return true;
}

// Returns true when the enabled units differ from the records. With checkOnly it merely reports
// this; otherwise it replaces all units of the pass, and the new ones hold OGRE's defaults until
// they are converted.
bool QuorvelMaterialConnector::ConnectedPass::SyncTextureUnits(bool checkOnly) {
    if (HasSameTextureUnits(EnabledTextureUnits(pass))) return false;
    if (!checkOnly) {
        ogrePass->removeAllTextureUnitStates();
        Init(pass, ogrePass, position, owner);
    }
    return true;
}

// Null for a null map and for a unit that has no record, which UpdateMaterialPart takes as a
// change to the pass itself.
QuorvelMaterialConnector::ConnectedTextureUnit* QuorvelMaterialConnector::ConnectedPass::FindTextureUnit(
    const QuorvelTextureUnit* map) const {
    if (!map) return nullptr;
    for (const auto& record : textureUnits)
        if (record->unit == map) return record.get();
    return nullptr;
}

void QuorvelMaterialConnector::ConnectedTechnique::Init(const TechniqueEntry& entry, Ogre::Technique* created,
                                                        int index) {
    // As with passes, the fields come before the loop that uses them, and the OGRE technique must
    // have no passes yet. Creating each pass record also creates its texture units, so one call
    // builds the whole branch.
    technique = static_cast<QuorvelTechnique*>(entry.technique.technique);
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

// An unchanged pass list sends the comparison down to the texture units of each pass. A changed
// one rebuilds all passes, which covers their units too. With checkOnly nothing is modified and
// the walk ends at the first difference.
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
        // The entry is put together from the record's own fields, so the technique keeps its LOD
        // distance, position and OGRE object while its passes are made anew.
        Init({QuorvelTechniqueAccessor(technique), lodDistance}, ogreTechnique, position);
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

// Dropping the records makes the next sync with a non-empty technique list build everything
// afresh. A new material is not converted here; that waits for Update.
void QuorvelMaterialConnector::SetMaxMaterial(QuorvelMaterial* material) {
    if (material == material_) return;
    material_ = material;
    techniques.clear();
    if (ogreMaterial && !material_) {
        ogreMaterial->removeAllTechniques();
        Ogre::Technique* technique = ogreMaterial->createTechnique();
        // Without a material the OGRE one is reduced at once to a single technique with a single
        // default pass.
        if (technique->getNumPasses() == 0) technique->createPass();
    }
}

// No material gives an empty list, which makes SyncTechniques remove whatever techniques the
// records still hold.
std::vector<QuorvelMaterialConnector::TechniqueEntry> QuorvelMaterialConnector::ReadTechniques() const {
    std::vector<TechniqueEntry> enabled;
    if (material_) QuorvelMaterialAccessor(material_).GetTechniques(enabled);
    return enabled;
}

void QuorvelMaterialConnector::Update(bool ensureTechnique) {
    if (!ogreMaterial) return;
    const std::vector<TechniqueEntry> list = ReadTechniques();
    const QuorvelMaterialAccessor reader(material_);
    // The reader is constructed even when material_ is null, so its getters are reached only
    // behind the null test; both flags are then false.
    ogreMaterial->setReceiveShadows(material_ && reader.GetReceiveShadows());
    ogreMaterial->setTransparencyCastsShadows(material_ && reader.GetTransparencyCastShadows());
    ConvertMaterial(list);
    if (updateLodValues) UpdateLodValues(list);
    // Tested after the conversion, as that may have removed the last technique.
    if (ogreMaterial->getNumTechniques() == 0 && ensureTechnique) ogreMaterial->createTechnique()->createPass();
    // Comes last so that it also reaches the pass created just above, which starts with depth
    // writing on.
    SwitchDepthWriteOffInSkyBoxFaceMode();
}

// Syncing comes first so that each record points at a live OGRE technique before names and values
// are written. It has compared the passes as well, hence the false given to ConvertPasses.
void QuorvelMaterialConnector::ConvertMaterial(const std::vector<TechniqueEntry>& list) {
    SyncTechniques(list, false);
    for (const auto& record : techniques) {
        const QuorvelTechniqueAccessor reader(record->technique);
        record->ogreTechnique->setName(NameWithoutSpaces(reader.GetNameUtf8()));
        SetScheme(*record->ogreTechnique, reader);
        ConvertPasses(*record, false);
    }
}

void QuorvelMaterialConnector::UpdateLodValues(const std::vector<TechniqueEntry>& list) {
    // OGRE writes the values given here as they are, so no square root is taken for exports.
    Ogre::Material::LodValueList values;
    // Distances come from the list, because a record keeps the one from its Init. Distances 100
    // and 250 with a scale of 0.5 give the values 50 and 125. With LODs off, the value list is
    // empty and all techniques share index 0.
    const bool lods = material_ && QuorvelMaterialAccessor(material_).GetTechniquesAreLODs();
    if (lods)
        for (const TechniqueEntry& entry : list) values.push_back(entry.lodDistance * scale);
    for (const auto& record : techniques)
        record->ogreTechnique->setLodIndex(static_cast<unsigned short>(lods ? record->position : 0));
    if (ogreMaterial) ogreMaterial->setLodLevels(values);
}

// Only map identity and order count, so a changed LOD distance or name does not cause a rebuild.
bool QuorvelMaterialConnector::HasSameTechniques(const std::vector<TechniqueEntry>& list) const {
    if (list.size() != techniques.size()) return false;
    for (size_t i = 0; i < list.size(); ++i)
        if (techniques[i]->technique != list[i].technique.technique) return false;
    return true;
}

bool QuorvelMaterialConnector::SyncTechniques(const std::vector<TechniqueEntry>& list, bool checkOnly) {
    if (HasSameTechniques(list)) {
        bool result = false;
        for (const auto& record : techniques) {
            result = record->SyncPasses(checkOnly);
            if (checkOnly && result) break;
        }
        return result;
    }
    if (checkOnly) return true;
    // From here on the records point at destroyed OGRE techniques, so they are dropped right
    // after.
    ogreMaterial->removeAllTechniques();
    techniques.clear();
    int index = 0;
    for (const TechniqueEntry& entry : list) {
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

// A whole-object message rebinds in mode 0 for any material and in mode 1 only for the current
// one. A partial message about the current material is applied in every mode; one about another
// material rebinds in mode 0 and is otherwise ignored.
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
    // Passing true gives a material with no enabled techniques one default technique and pass.
    if (ogreMaterial) Update(true);
}

// Goes down as far as the message's maps have records and treats the attribute as belonging to the
// last level found. A message naming a technique and a pass but no texture unit therefore ends in
// UpdatePassAttribute.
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
    const QuorvelMaterialAccessor reader(material_);
    if (IsMaterialAttribute(attribute, QuorvelMaterial::ReceiveShadows)) {
        ogreMaterial->setReceiveShadows(reader.GetReceiveShadows());
    } else if (IsMaterialAttribute(attribute, QuorvelMaterial::TransparencyCastShadows)) {
        ogreMaterial->setTransparencyCastsShadows(reader.GetTransparencyCastShadows());
    } else if (IsMaterialAttribute(attribute, QuorvelMaterial::TechniquesAreLODs) ||
               IsMaterialAttribute(attribute, QuorvelMaterial::TechniquesDistance)) {
        if (updateLodValues) UpdateLodValues(ReadTechniques());
    } else if (IsMaterialAttribute(attribute, QuorvelMaterial::Techniques) ||
               IsMaterialAttribute(attribute, QuorvelMaterial::TechniquesEnable)) {
        // Converting here may add or remove OGRE techniques, so it is left out when the structure
        // has to stay fixed.
        if (allowStructureChanges) ConvertMaterial(ReadTechniques());
    }
    SwitchDepthWriteOffInSkyBoxFaceMode();
}

void QuorvelMaterialConnector::UpdateTechniqueAttribute(int attribute, ConnectedTechnique& technique) {
    technique.ogreTechnique->_notifyNeedsRecompile();
    if (attribute == QuorvelTechniqueAccessor::GetEnumMaps(QuorvelTechnique::Scheme)) {
        SetScheme(*technique.ogreTechnique, QuorvelTechniqueAccessor(technique.technique));
    } else if (attribute == QuorvelTechniqueAccessor::GetEnumMaps(QuorvelTechnique::Passes) ||
               attribute == QuorvelTechniqueAccessor::GetEnumMaps(QuorvelTechnique::PassesEnable)) {
        // Nothing has compared the pass list on this path, so ConvertPasses is told to sync it
        // first.
        if (allowStructureChanges) ConvertPasses(technique, true);
    }
}

// The material's setter passes the value on to the passes of all its techniques. It only switches
// depth writing off; in mode 0 the passes keep what ConvertPass gave them.
void QuorvelMaterialConnector::SwitchDepthWriteOffInSkyBoxFaceMode() {
    if (skyBoxFaceMode != 0 && ogreMaterial) ogreMaterial->setDepthWriteEnabled(false);
}

}  // namespace Quorvel
