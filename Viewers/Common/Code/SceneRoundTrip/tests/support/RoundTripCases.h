#pragma once

#include <functional>
#include <ostream>

#include <OgreColourValue.h>
#include <OgreQuaternion.h>
#include <OgreVector.h>
#include <gtest/gtest.h>

#include "RoundTripRecords.h"
#include "SceneLoader/ObjectExtraData.h"
#include "SceneRoundTrip/SceneRoundTrip.h"
#include "foundation/QuorvelSceneDocumentNode.h"

namespace QuorvelTest {

constexpr float TOLERANCE = 1e-5f;
extern const Ogre::Quaternion TURNED;

// What a check sees after the load.
struct Loaded {
    Ogre::SceneManager& sceneManager;
    Quorvel::QuorvelScene& scene;
    const RoundTripRecords& records;
    const SceneRoundTrip& trip;
};
using Check = std::function<void(const Loaded&)>;

// One row of a round-trip table: fills the document and gives the check of what must come back.
struct RoundTripCase {
    const char* name;
    std::function<Check(Quorvel::QuorvelSceneDocument&)> write;
};
std::ostream& operator<<(std::ostream& stream, const RoundTripCase& roundTripCase);
std::string CaseName(const testing::TestParamInfo<RoundTripCase>& info);

// A node with the identity rotation (the export always sets one); AddNode also makes it a top node.
Quorvel::QuorvelSceneDocument_Node* NewNode(Quorvel::QuorvelSceneDocument& document, const char* name,
                                            const Ogre::Vector3& position = Ogre::Vector3::ZERO);
Quorvel::QuorvelSceneDocument_Node* AddNode(Quorvel::QuorvelSceneDocument& document, const char* name,
                                            const Ogre::Vector3& position = Ogre::Vector3::ZERO);

// A new named item added to the parent, in the parent's document.
template <typename Item>
Item* AddTo(Quorvel::QuorvelSceneDocument_Item* parent, const char* name)
{
    auto document = parent->document ? parent->document : static_cast<Quorvel::QuorvelSceneDocument*>(parent);
    auto item = new Item(document);
    item->name = name;
    parent->AddItem(item);
    return item;
}

void SetUserData(Quorvel::QuorvelSceneDocument_Item& item, const char* id, const char* reference, const char* userData);
Ogre::String Text(const wxString& text);

void ExpectExtraData(const Quorvel::Types::ObjectExtraDataPtr& loaded, const Quorvel::QuorvelSceneDocument_Item& written);
void ExpectNoteTracks(const Quorvel::Types::ObjectExtraDataPtr& loaded, const Quorvel::QuorvelSceneDocument_Item& written);
// Colours are written without alpha, so they come back opaque.
void ExpectColour(const Ogre::ColourValue& loaded, const Ogre::ColourValue& written);

}  // namespace QuorvelTest
