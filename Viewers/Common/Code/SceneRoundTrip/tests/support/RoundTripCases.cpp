/*
 * Builds small scene documents for round-trip tests and compares what was loaded back with the
 * items that were written. The expected values are worked out from the written item, with strings
 * passed through Text so that both sides are compared as UTF-8. A failed ASSERT leaves only the
 * helper it stands in, so the calling check carries on after it.
 */
#include "RoundTripCases.h"

namespace QuorvelTest {

using namespace Quorvel;

const Ogre::Quaternion TURNED(Ogre::Degree(30), Ogre::Vector3::UNIT_Y);

std::ostream& operator<<(std::ostream& stream, const RoundTripCase& roundTripCase)
{
    return stream << roundTripCase.name;
}

// GoogleTest uses this as the test name suffix, so each row's name must be unique within its table
// and hold only letters, digits and underscores.
std::string CaseName(const testing::TestParamInfo<RoundTripCase>& info)
{
    return info.param.name;
}

// The node is tied to the document but not yet added to it; AddNode does that, or the caller
// attaches it elsewhere.
QuorvelSceneDocument_Node* NewNode(QuorvelSceneDocument& document, const char* name, const Ogre::Vector3& position)
{
    auto node = new QuorvelSceneDocument_Node(&document);
    node->name = name;
    node->position = position;
    node->rotation = Ogre::Quaternion::IDENTITY;
    return node;
}

QuorvelSceneDocument_Node* AddNode(QuorvelSceneDocument& document, const char* name, const Ogre::Vector3& position)
{
    QuorvelSceneDocument_Node* node = NewNode(document, name, position);
    document.AddItem(node);
    return node;
}

void SetUserData(QuorvelSceneDocument_Item& item, const char* id, const char* reference, const char* userData)
{
    item.id = id;
    item.userDataReference = reference;
    item.userData = userData;
}

Ogre::String Text(const wxString& text)
{
    return text.utf8_string();
}

void ExpectExtraData(const Types::ObjectExtraDataPtr& loaded, const QuorvelSceneDocument_Item& written)
{
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->id, Text(written.id));
    EXPECT_EQ(loaded->userDataReference, Text(written.userDataReference));
    EXPECT_EQ(loaded->userData, Text(written.userData));
}

void ExpectNoteTracks(const Types::ObjectExtraDataPtr& loaded, const QuorvelSceneDocument_Item& written)
{
    ASSERT_TRUE(loaded && loaded->noteTracks);
    // Stops on a size mismatch, because the loop indexes the loaded tracks by the written count.
    ASSERT_EQ(loaded->noteTracks->size(), written.noteTracks.size());
    for (size_t track = 0; track < written.noteTracks.size(); ++track) {
        const Types::NoteTrack& back = (*loaded->noteTracks)[track];
        const DocumentNoteTrack& sent = written.noteTracks[track];
        // An unnamed track is written under its position.
        EXPECT_EQ(back.name, sent.name.empty() ? std::to_string(track) : Text(sent.name));
        ASSERT_EQ(back.notes.size(), sent.notes.size());
        for (size_t note = 0; note < back.notes.size(); ++note) {
            // Times come back divided by 4800, so a written 2400 is expected as 0.5.
            EXPECT_FLOAT_EQ(back.notes[note].time, sent.notes[note].time / 4800.0f);
            EXPECT_EQ(back.notes[note].text, Text(sent.notes[note].text));
        }
    }
}

void ExpectColour(const Ogre::ColourValue& loaded, const Ogre::ColourValue& written)
{
    EXPECT_EQ(loaded, Ogre::ColourValue(written.r, written.g, written.b, 1));
}

}  // namespace QuorvelTest
