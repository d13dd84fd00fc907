/*
 * Checks the progress arithmetic and the version type without needing OGRE to run. The progress
 * tests drive single calculators and small trees and compare the fraction they report. The version
 * tests run tables of texts through parsing, printing and comparing, so a new case is one more
 * row.
 */
#include <SceneLoader/ProgressCalculator.h>
#include <SceneLoader/Version.h>

#include <gtest/gtest.h>

#include <ostream>

using namespace Quorvel;
using Quorvel::SceneLoading::ProgressCalculator;

namespace {

TEST(ProgressCalculator, UpdatesStayBetweenZeroAndOne)
{
    ProgressCalculator calculator("nodes");
    calculator.SetRange(4);
    for (int i = 0; i < 3; ++i)
    {
        calculator.Update(1);
    }
    EXPECT_FLOAT_EQ(0.75f, calculator.GetProgress());
    // The first of these two reaches 4 of 4 and the second goes beyond it; the result must stay at
    // 1.
    calculator.Update(1);
    calculator.Update(1);
    EXPECT_FLOAT_EQ(1.0f, calculator.GetProgress());
    // A step back larger than the whole range must stop at 0.
    calculator.Update(-10);
    EXPECT_FLOAT_EQ(0.0f, calculator.GetProgress());
}

TEST(ProgressCalculator, WithoutRangeIgnoresUpdatesUntilARangeStartsAfresh)
{
    ProgressCalculator calculator;
    calculator.Update(1);
    EXPECT_FLOAT_EQ(0.0f, calculator.GetProgress());
    // A negative range counts as no range, so the update after it is ignored as well.
    calculator.SetRange(-1);
    calculator.Update(1);
    EXPECT_FLOAT_EQ(0.0f, calculator.GetProgress());
    calculator.SetRange(10);
    calculator.Update(5);
    EXPECT_FLOAT_EQ(0.5f, calculator.GetProgress());
    // Setting the same range again is a fresh start, and the 5 of 10 done before are dropped.
    calculator.SetRange(10);
    EXPECT_FLOAT_EQ(0.0f, calculator.GetProgress());
}

TEST(ProgressCalculator, ParentReportsTheMeanOfItsChildrenWhateverTheirRanges)
{
    ProgressCalculator root;
    // The root's own 100 of 100 must not show once it has children. The mean is (1 + 0.5) / 2 =
    // 0.75; weighing by range would give 501 / 1001 instead.
    root.SetRange(100);
    root.Update(100);
    ProgressCalculator* done = root.AddCalculator("done");
    ProgressCalculator* half = root.AddCalculator("half");
    done->SetRange(1);
    done->Update(1);
    half->SetRange(1000);
    half->Update(500);
    EXPECT_FLOAT_EQ(0.75f, root.GetProgress());
    ASSERT_EQ(2u, root.GetChildren().size());
    EXPECT_EQ("half", root.GetChildren()[1]->GetName());

    ProgressCalculator single;
    ProgressCalculator* only = single.AddCalculator("only");
    only->SetRange(3);
    only->Update(1);
    EXPECT_FLOAT_EQ(only->GetProgress(), single.GetProgress());
}

TEST(ProgressCalculator, NestedTreesAverageLevelByLevel)
{
    ProgressCalculator root;
    ProgressCalculator* stage = root.AddCalculator("stage");
    // A child without a range still counts, with 0. The stage is (0 + 1) / 2 = 0.5, and the root
    // (0.5 + 0) / 2 = 0.25.
    ProgressCalculator* empty = root.AddCalculator("empty");
    (void)empty;
    stage->AddCalculator("a")->SetRange(1);
    ProgressCalculator* b = stage->AddCalculator("b");
    b->SetRange(2);
    b->Update(2);
    EXPECT_FLOAT_EQ(0.25f, root.GetProgress());
}

struct VersionCase
{
    const char* text;
    int major, minor, patch;
    // What ToString gives, which differs from the text where zeros or odd parts drop out.
    const char* shown;
};

// Lets GoogleTest name a failing case by its text instead of printing the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const VersionCase& c)
{
    return out << c.text;
}

class VersionTextTest : public testing::TestWithParam<VersionCase> {};

TEST_P(VersionTextTest, ParsesAndShows)
{
    const Version version(GetParam().text);
    EXPECT_EQ(GetParam().major, version.GetMajor()) << GetParam().text;
    EXPECT_EQ(GetParam().minor, version.GetMinor()) << GetParam().text;
    EXPECT_EQ(GetParam().patch, version.GetPatch()) << GetParam().text;
    EXPECT_EQ(GetParam().shown, version.ToString()) << GetParam().text;
}

// The odd rows fix the lenient reading: an empty or wordy part is 0, a fourth part is dropped, and
// "08" is decimal 8.
INSTANTIATE_TEST_SUITE_P(
    Texts, VersionTextTest,
    testing::Values(VersionCase{"1.7", 1, 7, 0, "1.7"}, VersionCase{"1.7.2", 1, 7, 2, "1.7.2"},
                    VersionCase{"2", 2, 0, 0, "2"}, VersionCase{"1..3", 1, 0, 3, "1.0.3"},
                    VersionCase{"1.2.3.4", 1, 2, 3, "1.2.3"}, VersionCase{"1.beta.2", 1, 0, 2, "1.0.2"},
                    VersionCase{"", 0, 0, 0, "0"}, VersionCase{"1.", 1, 0, 0, "1"},
                    VersionCase{"1.08", 1, 8, 0, "1.8"}, VersionCase{"0.0.1", 0, 0, 1, "0.0.1"},
                    VersionCase{"2.0.5", 2, 0, 5, "2.0.5"}, VersionCase{"1.8.0", 1, 8, 0, "1.8"}));

struct CompareCase
{
    const char* left;
    const char* right;
    // The expected sign of the comparison: -1, 0 or 1.
    int sign;
};

std::ostream& operator<<(std::ostream& out, const CompareCase& c)
{
    return out << c.left << " vs " << c.right;
}

class VersionCompareTest : public testing::TestWithParam<CompareCase> {};

TEST_P(VersionCompareTest, ComparesPartByPart)
{
    const int result = Version(GetParam().left).Compare(Version(GetParam().right));
    // Reduces the result to its sign, so the test does not depend on how large a number Compare
    // returns.
    EXPECT_EQ(GetParam().sign, (result > 0) - (result < 0)) << GetParam().left << " vs " << GetParam().right;
}

// "1.10" against "1.8" would fail if the parts were compared as text; "1.8" against "1.8.0" shows
// that a missing part equals 0.
INSTANTIATE_TEST_SUITE_P(Pairs, VersionCompareTest,
                         testing::Values(CompareCase{"1.7.2", "1.8.0", -1}, CompareCase{"2.0", "1.8.0", 1},
                                         CompareCase{"1.10", "1.8", 1}, CompareCase{"1.8", "1.8.0", 0},
                                         CompareCase{"1.8.1", "1.8.0", 1}, CompareCase{"", "0.0.0", 0}));

// A default version must equal both an explicit 0.0.0 and the one read from an empty text.
TEST(Version, DefaultIsZero)
{
    EXPECT_EQ(Version(0, 0, 0), Version());
    EXPECT_EQ("0", Version().ToString());
    EXPECT_TRUE(Version(1, 8, 0) < Version(1, 8, 1));
}

}  // namespace
