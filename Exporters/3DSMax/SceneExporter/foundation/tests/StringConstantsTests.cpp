/*
 * Pins the exact text and order of the shared string constants, which are compared as UTF-8
 * std::string values through Text and Texts. It also checks that the constants are ready during
 * static initialisation and that named words are the table entries themselves. A changed spelling,
 * a moved entry or a lost placeholder fails here.
 */
#include "foundation/StringConstants.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace Quorvel;

// Going through std::string lets gtest compare with plain literals and print readable text on
// failure.
std::string Text(const wxString& text) { return text.ToStdString(wxConvUTF8); }

// Start-up objects of other files may read the constants while they are built themselves.
const wxString CopiedAtStartUp = SceneVocabulary::Scene + wxS("/") + Keywords::FogMode::Exp2;

// The copy is made before main runs. Constants built later than it would be missing from the
// joined text.
TEST(StringConstants, AreBuiltBeforeTheStartUpObjectsThatUseThem) { EXPECT_EQ(Text(CopiedAtStartUp), "scene/exp2"); }

// Taking the array by reference deduces its length, so an added or removed word fails the
// comparison as well as a changed one.
template <size_t Count>
std::vector<std::string> Texts(const wxString (&words)[Count]) {
    std::vector<std::string> texts;
    for (const wxString& word : words) {
        texts.push_back(Text(word));
    }
    return texts;
}

using Words = std::vector<std::string>;

TEST(Keywords, ListTheirWordsInStoredOrder) {
    EXPECT_EQ(Texts(Keywords::ShadowTechnique::Words),
              (Words{"none", "stencilModulative", "stencilAdditive", "textureModulative", "textureAdditive",
                     "textureModulativeIntegrated", "textureAdditiveIntegrated"}));
    EXPECT_EQ(Texts(Keywords::ShadowCameraSetup::Words),
              (Words{"uniform", "uniformFocused", "lispsm", "pssm", "planeOptimal"}));
    EXPECT_EQ(Texts(Keywords::BillboardOrigin::Words),
              (Words{"center", "topLeft", "topCenter", "topRight", "centerRight", "bottomRight", "bottomCenter",
                     "bottomLeft", "centerLeft"}));
    EXPECT_EQ(Texts(Keywords::MeshAnimationType::DisplayNames),
              (Words{"Pose", "Morph", "Combined Morph", "Skeleton", "Skeleton + Pose", "Skeleton + Morph"}));
    EXPECT_EQ(Texts(Keywords::ResourceLocationType::Words), (Words{"zip", "directory", "file"}));
}

// Compares addresses, not text: a separate constant with the same spelling would fail. Index 6 is
// the last of the seven shadow techniques.
TEST(Keywords, NamedWordsAreEntriesOfTheirTable) {
    EXPECT_EQ(&Keywords::FogMode::Linear, &Keywords::FogMode::Words[0]);
    EXPECT_EQ(&Keywords::ShadowTechnique::TextureAdditiveIntegrated, &Keywords::ShadowTechnique::Words[6]);
    EXPECT_EQ(&Keywords::ModifierClass::SkinDisplayName, &Keywords::ModifierClass::DisplayNames[2]);
}

// Type numbers start at 1 and the table at 0, so type 1 reads Words[0], "int", and type 6 reads
// Words[5], "material".
TEST(Keywords, ExtendedValueTypeNumbersIndexFromOne) {
    const char* expected[] = {"int", "float", "color", "string", "object", "material"};
    for (int type = 1; type <= 6; ++type) {
        EXPECT_EQ(Text(Keywords::ExtendedValueType::Words[type - 1]), expected[type - 1]) << type;
    }
}

TEST(InterfaceTexts, KeepLineBreaksQuotesAndPlaceholders) {
    EXPECT_EQ(Text(InterfaceTexts::FromFieldRequired), "\"From\" field is required");
    EXPECT_EQ(Text(InterfaceTexts::ResourceLocationsNotFound),
              "The following resource locations could not be found:\n\n");
    EXPECT_EQ(Text(wxString::Format(InterfaceTexts::FinishedExportFormat, "Monday", "1 second")),
              "Finished export on Monday. Total time: 1 second");
    EXPECT_EQ(Text(wxString::Format(InterfaceTexts::SecondsFormat, 3)), "3 seconds");
}

// The hidden and the plain user data reference differ only in the two leading underscores.
TEST(SceneVocabulary, NamesTheHiddenAttributesWithTheirPrefix) {
    EXPECT_EQ(Text(SceneVocabulary::HiddenName), "__name");
    EXPECT_EQ(Text(SceneVocabulary::HiddenUserDataReference), "__userDataReference");
    EXPECT_EQ(Text(SceneVocabulary::UserDataReference), "userDataReference");
}

}  // namespace
