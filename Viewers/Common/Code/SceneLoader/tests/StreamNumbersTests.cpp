/*
 * Feeds texts to the StreamNumbers readers and checks the values that come back, including those
 * for malformed and out-of-range input. Each reader has a table of rows, a printer for them and
 * one parameterised test that runs once per row. A separate test compares ReadReal bit by bit with
 * strtod, because the table test for reals allows a small rounding difference.
 */
#include <SceneLoader/StreamNumbers.h>

#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

using namespace Quorvel;

namespace {

struct RealCase
{
    const char* text;
    float expected;
};

// GoogleTest finds this printer through the row's namespace and uses it to describe a parameter.
// Without it, the rows would be shown as raw bytes.
std::ostream& operator<<(std::ostream& out, const RealCase& c)
{
    return out << "\"" << c.text << "\"";
}

class ReadRealTest : public testing::TestWithParam<RealCase> {};

TEST_P(ReadRealTest, ReadsTheLeadingNumberAsAStreamDoes)
{
    EXPECT_FLOAT_EQ(GetParam().expected, StreamNumbers::ReadReal(GetParam().text)) << GetParam().text;
}

// Leading white space is skipped and reading stops at the first character that cannot continue the
// number: "0x10" gives 0, "1,5" gives 1, and the unfinished exponent in "2e+" is dropped to give
// 2. Text without a number gives 0. Values too large for a float clamp to the largest finite one
// with their sign, and "1e-400" becomes 0.
INSTANTIATE_TEST_SUITE_P(Texts, ReadRealTest,
                         testing::Values(RealCase{"2.5", 2.5f}, RealCase{" 2.5", 2.5f}, RealCase{"\t\n-2.5", -2.5f},
                                         RealCase{"+3", 3.0f}, RealCase{"1.5abc", 1.5f}, RealCase{"010", 10.0f},
                                         RealCase{"0x10", 0.0f}, RealCase{"word", 0.0f}, RealCase{"", 0.0f},
                                         RealCase{"-", 0.0f}, RealCase{".5", 0.5f}, RealCase{"5.", 5.0f},
                                         RealCase{"1e3", 1000.0f}, RealCase{"1.5E-2", 0.015f},
                                         RealCase{"2e", 2.0f}, RealCase{"2e+", 2.0f}, RealCase{"inf", 0.0f},
                                         RealCase{"nan", 0.0f}, RealCase{"1,5", 1.0f}, RealCase{"1 2", 1.0f},
                                         RealCase{"1e-400", 0.0f},
                                         RealCase{"1e400", std::numeric_limits<float>::max()},
                                         RealCase{"-1e40", -std::numeric_limits<float>::max()}));

// Short plain decimals take a quicker road than other numbers; both must round exactly as the C
// library does, bit for bit, also at float rounding boundaries and around the length that divides them.
TEST(ReadRealRounding, EveryDecimalRoundsAsTheCLibraryDoes)
{
    // 16777217 is 2^24 + 1, halfway between the floats 16777216 and 16777218, and the tie goes to
    // the even 16777216. 123456789012345 has 15 digits and 1234567890123456 has 16.
    const char* const texts[] = {"0.1", "0.3", "-0.7", "2.675", "16777217", "16777219", "33554435",
                                 "0.000000000000001", "123456789012345", "12345678.9012345", "1234567890123456",
                                 "9007199254740993", "0.1000000000000001", "3.4028234663852886e38", "-0",
                                 "1.00000005960464477539", "0.0000001192092896"};
    for (const char* text : texts)
    {
        // The reference rounds twice, first to double and then to float, and ReadReal must agree
        // with that result.
        const float expected = static_cast<float>(std::strtod(text, nullptr));
        const float read = StreamNumbers::ReadReal(text);
        // Comparing bytes also tells -0 from 0, which == treats as equal.
        EXPECT_EQ(0, std::memcmp(&expected, &read, sizeof(float))) << text << " read as " << read;
    }
}

struct IntCase
{
    const char* text;
    std::int32_t expected;
};

std::ostream& operator<<(std::ostream& out, const IntCase& c)
{
    return out << "\"" << c.text << "\"";
}

class ReadIntTest : public testing::TestWithParam<IntCase> {};

TEST_P(ReadIntTest, ReadsDecimalOnly)
{
    EXPECT_EQ(GetParam().expected, StreamNumbers::ReadInt(GetParam().text)) << GetParam().text;
}

// A leading zero does not mean octal, so "010" is 10 and not 8. A fraction is cut off ("3.9" gives
// 3), a sign must touch its digits ("- 3" gives 0), and values outside the 32-bit range clamp to
// the nearer limit.
INSTANTIATE_TEST_SUITE_P(Texts, ReadIntTest,
                         testing::Values(IntCase{"42", 42}, IntCase{"010", 10}, IntCase{"0x10", 0},
                                         IntCase{"  -7", -7}, IntCase{"+7", 7}, IntCase{"3.9", 3},
                                         IntCase{"12ab", 12}, IntCase{"ab12", 0}, IntCase{"", 0},
                                         IntCase{"- 3", 0}, IntCase{"2147483647", 2147483647},
                                         IntCase{"2147483648", std::numeric_limits<std::int32_t>::max()},
                                         IntCase{"-2147483648", std::numeric_limits<std::int32_t>::min()},
                                         IntCase{"-99999999999999999999", std::numeric_limits<std::int32_t>::min()}));

struct UnsignedCase
{
    const char* text;
    std::uint32_t expected;
};

std::ostream& operator<<(std::ostream& out, const UnsignedCase& c)
{
    return out << "\"" << c.text << "\"";
}

class ReadUnsignedIntTest : public testing::TestWithParam<UnsignedCase> {};

TEST_P(ReadUnsignedIntTest, ReadsDecimalOnly)
{
    EXPECT_EQ(GetParam().expected, StreamNumbers::ReadUnsignedInt(GetParam().text)) << GetParam().text;
}

// Too large a value clamps to 4294967295. "-1" gives that number too, which equals -1 modulo 2^32,
// so a negative text does not become 0.
INSTANTIATE_TEST_SUITE_P(Texts, ReadUnsignedIntTest,
                         testing::Values(UnsignedCase{"42", 42u}, UnsignedCase{"010", 10u}, UnsignedCase{"0x10", 0u},
                                         UnsignedCase{" 4294967295", 4294967295u},
                                         UnsignedCase{"4294967296", 4294967295u},
                                         UnsignedCase{"123456789012345678901234567890", 4294967295u},
                                         UnsignedCase{"-1", 4294967295u}, UnsignedCase{"x", 0u}));

}  // namespace
