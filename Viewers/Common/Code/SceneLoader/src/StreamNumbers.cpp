/*
 * Reads a number from the start of a text much as an input stream does in the C locale: leading
 * white space is skipped, what follows the number is ignored, and a text without a number gives 0
 * with no error. ReadInt and ReadUnsignedInt share ReadDigits and then clamp to their own range.
 * ReadReal finds the extent of the number itself, tries the quick ReadShortDecimal and leaves the
 * rest to std::from_chars. None of them keeps state.
 */
#include <SceneLoader/StreamNumbers.h>

#include <charconv>
#include <limits>

namespace Quorvel {
namespace StreamNumbers {
namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The white space an input stream skips in the C locale.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Gives the index of the first character that is not white space, or the size of the text when
// there is none, so callers test against the size before they read on.
size_t SkipSpace(std::string_view text)
{
    size_t position = 0;
    while (position < text.size() && IsSpace(text[position]))
    {
        ++position;
    }
    return position;
}

// The leading sign and decimal digits; false when no digit follows the sign.
bool ReadDigits(std::string_view text, bool& negative, std::uint64_t& magnitude, bool& overflow)
{
    size_t position = SkipSpace(text);
    negative = false;
    if (position < text.size() && (text[position] == '+' || text[position] == '-'))
    {
        negative = text[position] == '-';
        ++position;
    }
    const size_t firstDigit = position;
    magnitude = 0;
    overflow = false;
    // The limit is 4294967296, one above the largest 32-bit value. Adding stops once the magnitude
    // passes it, so the sum stays at or below 42949672969 and cannot wrap in 64 bits, however many
    // digits follow.
    const std::uint64_t limit = std::numeric_limits<std::uint32_t>::max() + std::uint64_t(1);
    while (position < text.size() && IsDigit(text[position]))
    {
        if (!overflow)
        {
            magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[position] - '0');
            overflow = magnitude > limit;
        }
        ++position;
    }
    // "-" and "+x" give false here, and the callers turn that into 0.
    return position > firstDigit;
}

// Powers of ten that a double holds exactly.
const double ExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Plain decimals ("12", "0.25") of at most 15 digits: their digits and their power of ten are both
// exact doubles, so one division rounds exactly as a full conversion does, at a fraction of its cost.
// False for every other text, which the full conversion reads.
bool ReadShortDecimal(std::string_view digits, double& value)
{
    std::uint64_t mantissa = 0;
    size_t count = 0;
    size_t fractionDigits = 0;
    bool inFraction = false;
    for (const char c : digits)
    {
        if (c == '.' && !inFraction)
        {
            inFraction = true;
            continue;
        }
        // Leading zeros count as digits too. Fifteen digits stay below 2 to the 53rd, up to which
        // a double holds each integer exactly. An exponent letter or a second point also ends up
        // here.
        if (!IsDigit(c) || ++count > 15)
            return false;
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
        if (inFraction)
            ++fractionDigits;
    }
    // "0.25" gives 25 / 100. At most 15 fraction digits can have been counted, so the index stays
    // inside the table.
    value = static_cast<double>(mantissa) / ExactPowersOfTen[fractionDigits];
    return true;
}

}  // namespace

float ReadReal(std::string_view text)
{
    size_t position = SkipSpace(text);
    bool negative = false;
    if (position < text.size() && (text[position] == '+' || text[position] == '-'))
    {
        negative = text[position] == '-';
        ++position;
    }
    const size_t numberStart = position;
    size_t digits = 0;
    while (position < text.size() && IsDigit(text[position]))
    {
        ++position;
        ++digits;
    }
    if (position < text.size() && text[position] == '.')
    {
        ++position;
        while (position < text.size() && IsDigit(text[position]))
        {
            ++position;
            ++digits;
        }
    }
    // Covers "", "-", "." and plain words; ".5" and "5." pass, since one digit on either side of
    // the point is enough.
    if (digits == 0)
    {
        return 0;
    }
    // An exponent counts only when digits follow it; "2e" reads as 2.
    bool negativeExponent = false;
    if (position < text.size() && (text[position] == 'e' || text[position] == 'E'))
    {
        size_t exponent = position + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
        {
            negativeExponent = text[exponent] == '-';
            ++exponent;
        }
        if (exponent < text.size() && IsDigit(text[exponent]))
        {
            while (exponent < text.size() && IsDigit(text[exponent]))
            {
                ++exponent;
            }
            // The end moves past the exponent only now that a digit was seen, so for "2e+" the
            // number handed on is "2".
            position = exponent;
        }
    }
    double value = 0;
    const std::string_view number = text.substr(numberStart, position - numberStart);
    if (ReadShortDecimal(number, value))
        return negative ? -static_cast<float>(value) : static_cast<float>(value);
    // The sign was taken off above because from_chars accepts no leading plus. It does not look at
    // the locale, so the decimal point is the same everywhere.
    const std::from_chars_result result =
        std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range)
    {
        // Too small gives 0, too large the largest float.
        value = negativeExponent ? 0.0 : std::numeric_limits<double>::max();
    }
    // A double above the float range, such as 1e39, is held at the largest float, as converting it
    // directly would be undefined.
    const float magnitude = value > std::numeric_limits<float>::max() ? std::numeric_limits<float>::max()
                                                                      : static_cast<float>(value);
    return negative ? -magnitude : magnitude;
}

std::int32_t ReadInt(std::string_view text)
{
    bool negative = false;
    bool overflow = false;
    std::uint64_t magnitude = 0;
    if (!ReadDigits(text, negative, magnitude, overflow))
    {
        return 0;
    }
    if (negative)
    {
        // The lowest value has the magnitude 2147483648, which does not fit a positive int32. It
        // is returned directly, as the cast and negation work only up to 2147483647.
        const std::uint64_t lowest = std::uint64_t(std::numeric_limits<std::int32_t>::max()) + 1;
        return overflow || magnitude >= lowest ? std::numeric_limits<std::int32_t>::min()
                                               : -static_cast<std::int32_t>(magnitude);
    }
    return overflow || magnitude > std::uint64_t(std::numeric_limits<std::int32_t>::max())
               ? std::numeric_limits<std::int32_t>::max()
               : static_cast<std::int32_t>(magnitude);
}

std::uint32_t ReadUnsignedInt(std::string_view text)
{
    bool negative = false;
    bool overflow = false;
    std::uint64_t magnitude = 0;
    if (!ReadDigits(text, negative, magnitude, overflow))
    {
        return 0;
    }
    // "4294967296" does not set overflow, as it equals the limit in ReadDigits, so the magnitude
    // is compared as well.
    if (overflow || magnitude > std::numeric_limits<std::uint32_t>::max())
    {
        return std::numeric_limits<std::uint32_t>::max();
    }
    const std::uint32_t value = static_cast<std::uint32_t>(magnitude);
    // A minus wraps round as it does for a stream: "-1" gives 4294967295. The clamp above comes
    // first, whatever the sign.
    return negative ? static_cast<std::uint32_t>(0u - value) : value;
}

}  // namespace StreamNumbers
}  // namespace Quorvel
