/*
 * Tests the text conversions, mostly with tables of inputs and expected results. The number checks
 * sit in one function that runs first under the locale the process has and again under German
 * number rules, to show that the results do not depend on it. ParseAllLines drives the line parser
 * as a caller would, by feeding each next position back in as the start.
 */
#include "foundation/TextConversions.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <locale>
#include <string>
#include <vector>

namespace {

using namespace Quorvel;

// Converts to UTF-8 std::string, which the test library can compare and print.
std::string Text(const wxString& text) { return text.ToStdString(wxConvUTF8); }

// One call to SplitString; each character of delimiters separates on its own, as the ";," case
// shows.
struct SplitCase {
    const char* text;
    const char* delimiters;
    unsigned flags;
    std::vector<std::string> tokens;
};

// The cases pin down the uneven edges: "/a" begins with an empty token while "a/b/" does not end
// with one, and runs of blank delimiters merge while "//" does not.
TEST(SplitString, FollowsTheTokenizerRulesAndTheFlags) {
    const SplitCase cases[] = {
        {"a/b/c", "/", SPLIT_TRIM, {"a", "b", "c"}},
        {"a//b", "/", 0, {"a", "", "b"}},
        {"a//b", "/", SPLIT_TRIM | SPLIT_SKIP_EMPTY, {"a", "b"}},
        {"a/ /b", "/", SPLIT_SKIP_EMPTY, {"a", " ", "b"}},
        {"a/ /b", "/", SPLIT_TRIM | SPLIT_SKIP_EMPTY, {"a", "b"}},
        {"a/b/", "/", 0, {"a", "b"}},
        {"/a", "/", 0, {"", "a"}},
        {" a  b   c ", " ", 0, {"a", "b", "c"}},
        {"a \tb", " \t", 0, {"a", "b"}},
        {" x , y ", ",", SPLIT_TRIM, {"x", "y"}},
        {"a;b,c", ";,", 0, {"a", "b", "c"}},
        {"", "/", 0, {}},
    };
    for (const SplitCase& entry : cases) {
        // The old entry must disappear, which shows that the output vector is cleared first.
        std::vector<wxString> tokens = {"left over"};
        const size_t count = SplitString(tokens, entry.text, entry.delimiters, entry.flags);
        std::vector<std::string> texts;
        for (const wxString& token : tokens) {
            texts.push_back(Text(token));
        }
        EXPECT_EQ(texts, entry.tokens) << "'" << entry.text << "' at '" << entry.delimiters << "'";
        EXPECT_EQ(count, entry.tokens.size());
    }
}

// The inputs " false" and "00" guard against adding trimming or numeric reading.
TEST(StringToBool, OnlyEmptyFalseNoAndZeroAreFalse) {
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        {"No", false}, {"FALSE", false}, {"false", false}, {"0", false}, {"", false},
        {"off", true}, {"1", true}, {"yes", true}, {"true", true}, {" false", true}, {"00", true},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(StringToBool(entry.text), entry.expected) << "'" << entry.text << "'";
    }
}

TEST(BoolToString, WritesTrueAndFalse) {
    EXPECT_EQ(Text(BoolToString(true)), "true");
    EXPECT_EQ(Text(BoolToString(false)), "false");
}

// The expected array holds all four values, as the unset ones must equal the default.
struct FloatsCase {
    const char* text;
    float defaultValue;
    float expected[4];
};

// Missing and unreadable pieces differ: "x,2" gives 0 for the first value, while the absent third
// and fourth keep 5.
TEST(ParseFloats4, ReadsUpToFourNumbersAndKeepsTheDefaultForMissingOnes) {
    const FloatsCase cases[] = {
        {"1,2", 5, {1, 2, 5, 5}},
        {"1,,3", 5, {1, 0, 3, 5}},
        {"x,2", 5, {0, 2, 5, 5}},
        {"", 5, {5, 5, 5, 5}},
        {" 1.5 , -2 ,3e2, 4 ,9", 7, {1.5f, -2, 300, 4}},
        {"1,2,", 5, {1, 2, 5, 5}},
        {"2abc,0.25", 1, {2, 0.25f, 1, 1}},
    };
    for (const FloatsCase& entry : cases) {
        // The value -99 is neither a default nor an expected result here, so an element left
        // unwritten shows up.
        float values[4] = {-99, -99, -99, -99};
        ParseFloats4(values, entry.text, entry.defaultValue);
        for (int index = 0; index < 4; ++index) {
            EXPECT_FLOAT_EQ(values[index], entry.expected[index]) << "'" << entry.text << "' value " << index;
        }
    }
}

TEST(IsNumber, AcceptsDigitsWithAtMostOneInnerPoint) {
    for (const char* number : {"7", "12", "12.5", "0.0", "007"}) {
        EXPECT_TRUE(IsNumber(number)) << number;
    }
    for (const char* other : {"", ".5", "12.", "1.2.3", "-1", "+1", "1e5", " 1", "1 ", "a", "."}) {
        EXPECT_FALSE(IsNumber(other)) << "'" << other << "'";
    }
}

// The equality operator is what lets EXPECT_EQ compare vectors of pairs.
struct Pair {
    std::string name;
    std::string value;
    bool operator==(const Pair& other) const { return name == other.name && value == other.value; }
};

std::vector<Pair> ParseAllLines(const wxString& text) {
    std::vector<Pair> pairs;
    int start = 0;
    while (start < static_cast<int>(text.length())) {
        // Starting from -1 makes a call that forgets to set next fail the progress check below.
        int next = -1;
        wxString name, value;
        if (ParseNameValueLine(text, start, next, name, value)) {
            pairs.push_back({Text(name), Text(value)});
        }
        EXPECT_GT(next, start) << "no progress at " << start;
        // EXPECT_GT records a failure but goes on, so the loop must be left here or it could run
        // forever.
        if (next <= start) {
            break;
        }
        start = next;
    }
    return pairs;
}

// The comment, the indented line and the line without '=' are dropped, and the blank after "some
// value" is trimmed.
TEST(ParseNameValueLine, ReadsOnlyTheLinesOfANameAndAValue) {
    const std::vector<Pair> expected = {{"key", "some value"}};
    EXPECT_EQ(ParseAllLines("# comment = no\n indented = no\nkey = some value \nno equals sign\n"), expected);
}

// Mixes "\r\n", a lone "\r" and "\n" with blank lines. The line "=skipped" has no name and is
// dropped, "b =" gives an empty value, and the last line needs no break at its end.
TEST(ParseNameValueLine, HandlesEveryKindOfLineBreakAndBlankLines) {
    const std::vector<Pair> expected = {{"a", "1"}, {"b", ""}, {"c", "x = y"}, {"d", "last"}};
    EXPECT_EQ(ParseAllLines("a=1\r\n\r\n=skipped\rb =\n\nc= x = y\nd=last"), expected);
}

// The text has length 3, so 3 is the first position outside it; next stays there and name is not
// touched.
TEST(ParseNameValueLine, AStartPastTheEndIsSkipped) {
    int next = -1;
    wxString name = "unchanged", value;
    EXPECT_FALSE(ParseNameValueLine("a=1", 3, next, name, value));
    EXPECT_EQ(next, 3);
    EXPECT_EQ(Text(name), "unchanged");
}

// Without a break after the index the result is the length, as in "abc" from 1, and an index of 9
// in a text of length 3 gives 3.
TEST(SkipLineBreaks, MovesToTheStartOfTheNextLine) {
    const struct {
        const char* text;
        int index;
        int expected;
    } cases[] = {
        {"ab\r\ncd", 0, 4}, {"a\n\n\nb", 0, 4}, {"abc", 1, 3}, {"a\nb", 1, 2}, {"", 0, 0}, {"a\nb", 9, 3},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(SkipLineBreaks(entry.text, entry.index), entry.expected) << entry.text << " from " << entry.index;
    }
}

// Covers vertical tab and form feed besides the common whitespace.
TEST(RemoveWhitespace, KeepsEverythingElseInOrder) {
    wxString text = " a b\tc\r\nd\v\f ";
    RemoveWhitespace(text);
    EXPECT_EQ(Text(text), "abcd");
}

TEST(RepeatString, RepeatsOrGivesNothing) {
    EXPECT_EQ(Text(RepeatString(3, "ab")), "ababab");
    EXPECT_EQ(Text(RepeatString(0, "ab")), "");
    EXPECT_EQ(Text(RepeatString(-2, "ab")), "");
}

TEST(VersionToString, JoinsMajorAndMinor) {
    EXPECT_EQ(Text(VersionToString(1, 0)), "1.0");
    EXPECT_EQ(Text(VersionToString(1, 7)), "1.7");
    EXPECT_EQ(Text(VersionToString(10, 12)), "10.12");
}

TEST(IsColourTypeName, FindsBothSpellingsInAnyCase) {
    EXPECT_TRUE(IsColourTypeName("diffuseColour"));
    EXPECT_TRUE(IsColourTypeName("SpecularColor"));
    EXPECT_TRUE(IsColourTypeName("COLOR"));
    EXPECT_FALSE(IsColourTypeName("col"));
    EXPECT_FALSE(IsColourTypeName(""));
}

// The expected text is that of printf's "%.*g" for the value and precision.
struct NumberCase {
    double value;
    int precision;
    const char* expected;
};

// The exponent form begins when the decimal exponent is below -4 or reaches the precision: at
// precision 6, 123456 stays plain and 1234567 does not, and 0.0001 stays plain while 0.00001 does
// not. Precision 0 counts as 1, and 2.5 then rounds to the even digit, "2".
const NumberCase NumberCases[] = {
    {1, 6, "1"},
    {0.5, 6, "0.5"},
    {1.0 / 3.0, 6, "0.333333"},
    {1234567, 6, "1.23457e+06"},
    {123456, 6, "123456"},
    {0.0001, 6, "0.0001"},
    {0.00001, 6, "1e-05"},
    {-2.5, 6, "-2.5"},
    {0, 6, "0"},
    {100, 2, "1e+02"},
    {0.000123456789, 10, "0.000123456789"},
    {1234567, 10, "1234567"},
    {0.1, 17, "0.10000000000000001"},
    {2.5, 0, "2"},
    {1e30, 3, "1e+30"},
};

// Writes every number case through both overloads; the float overload only where floats are exact.
void ExpectNumberTexts() {
    for (const NumberCase& entry : NumberCases) {
        EXPECT_EQ(Text(DoubleToString(entry.value, entry.precision)), entry.expected) << entry.value;
        // A float holds too few digits for the higher precisions: 0.1 as a float differs from the
        // double well before the 17th digit.
        if (entry.precision <= 6) {
            EXPECT_EQ(Text(FloatToString(static_cast<float>(entry.value), entry.precision)), entry.expected)
                << entry.value;
        }
    }
    // The fourth value, 9, must not appear when the flag is false.
    EXPECT_EQ(Text(FloatsToString(1, 0.5f, 2, 9, false)), "1,0.5,2");
    EXPECT_EQ(Text(FloatsToString(1, 0.5f, 2, 9, true)), "1,0.5,2,9");
    EXPECT_EQ(Text(Floats4ToString(0.25f, -1, 1e-5f, 1234567)), "0.25,-1,1e-05,1.23457e+06");
    EXPECT_EQ(Text(FloatsListToString({1.5f, 0.25f, 1234.5f}, " ")), "1.5 0.25 1234.5");
    EXPECT_EQ(Text(FloatsListToString({}, ",")), "");
    EXPECT_EQ(Text(IntsToString({1, -2, 1234567}, ", ")), "1, -2, 1234567");
    EXPECT_EQ(Text(IntsToString({4}, ",")), "4");
    // This is the largest 32-bit unsigned value, which would come out as -1 if it passed through
    // int.
    EXPECT_EQ(Text(UnsignedToString(4294967295u)), "4294967295");
    float values[4];
    ParseFloats4(values, "1.5,2,1234.25", 0);
    EXPECT_FLOAT_EQ(values[0], 1.5f);
    EXPECT_FLOAT_EQ(values[2], 1234.25f);
}

TEST(NumberText, IsWrittenInGeneralNotation) { ExpectNumberTexts(); }

// A locale that writes "1.234.567,5", as German does.
class GermanNumbers : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3 asks for groups of three digits.
    std::string do_grouping() const override { return "\3"; }
};

// Sets a non-C locale for the span of a test: de_DE when the system has it, and in any case a
// global C++ locale with German number punctuation.
class NonClassicLocale {
public:
    // The locale object takes ownership of the facet. Calling setlocale with a null pointer only
    // queries the name, which is copied into a string because a later call may overwrite the
    // returned text.
    NonClassicLocale()
        : previousGlobal_(std::locale::global(std::locale(std::locale::classic(), new GermanNumbers))),
          previousC_(std::setlocale(LC_ALL, nullptr)) {
        // When the system lacks this locale the call changes nothing, and the C++ locale set above
        // still has German punctuation.
        std::setlocale(LC_ALL, "de_DE.UTF-8");
    }
    ~NonClassicLocale() {
        std::setlocale(LC_ALL, previousC_.c_str());
        std::locale::global(previousGlobal_);
    }

private:
    std::locale previousGlobal_;
    std::string previousC_;
};

TEST(NumberText, IsWrittenAndReadInTheCLocaleWhateverTheProcessLocale) {
    // Must be a named variable, so that the locale lasts until the end of the test.
    NonClassicLocale german;
    // Created after the switch, since a stream takes the global locale at construction. With
    // German punctuation the decimal point becomes a comma, so the text differs from the classic
    // one.
    std::ostringstream check;
    check << 1234567.5;
    // ASSERT ends the test here, as the checks below would prove nothing under the classic locale.
    ASSERT_NE(check.str(), "1.23457e+06") << "the test locale did not take effect";
    ExpectNumberTexts();
}

}  // namespace
