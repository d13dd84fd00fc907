/*
 * Turns lengths in system units into display text and typed text back into system units, both
 * guided by the host's unit display settings. Formatting multiplies by the host's master scale for
 * the unit, and parsing divides by it, term by term, adding the terms up. A number typed without a
 * unit word is taken in the display unit, so the two directions must change together.
 */
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <string>

#include "MaxSdk/Interface.h"

namespace {

// The unit words of lengths, for showing and reading them alike; the metric ones in display order.
struct UnitWord {
    const char* word;
    int unit;
};
const UnitWord kMetricWords[] = {{"mm", UNITS_MILLIMETERS}, {"cm", UNITS_CENTIMETERS}, {"m", UNITS_METERS},
                                 {"km", UNITS_KILOMETERS}};
const UnitWord kOtherWords[] = {{"\"", UNITS_INCHES}, {"in", UNITS_INCHES}, {"'", UNITS_FEET},
                                {"ft", UNITS_FEET}, {"mi", UNITS_MILES}};

// Up to four decimals (more when more are asked), trailing zeros dropped down to leastDecimals:
// "10.0", "0.254", "10.00" with two.
std::string Decimal(double value, int leastDecimals = 1) {
    const int least = leastDecimals < 0 ? 0 : leastDecimals > 9 ? 9 : leastDecimals;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", least > 4 ? least : 4, value);
    std::string result = text;
    const std::size_t point = result.find('.');
    while (point != std::string::npos && result.size() > point + 1 + least && result.back() == '0') result.pop_back();
    // With no decimals required, the loop above leaves "10.", so the point goes as well.
    if (!result.empty() && result.back() == '.') result.pop_back();
    // A value that rounds to zero shows no sign.
    if (result[0] == '-' && result.find_first_not_of("-0.") == std::string::npos) result.erase(0, 1);
    return result;
}

// A whole part and a reduced fraction of the denominator: "10 1/2", "3/4", "2".
std::string Fraction(double value, int denominator) {
    bool negative = value < 0;
    // Rounding the total count of fractions first lets a carry reach the whole part: 1.99 in
    // eighths is 16 units, which gives "2" and not "1 8/8".
    long long units = std::llround(std::fabs(value) * denominator);
    long long whole = units / denominator, numerator = units % denominator;
    // For 10.5 in eighths, units is 84, leaving 10 whole and 4/8; the common factor 4 makes it
    // 1/2. A zero numerator is harmless, since its gcd with the denominator is the denominator.
    long long common = std::gcd(numerator, static_cast<long long>(denominator));
    long long reduced = denominator / common;
    numerator /= common;
    // A negative value that rounds to zero gets no sign.
    std::string text = negative && units != 0 ? "-" : "";
    if (whole != 0 || numerator == 0) text += std::to_string(whole);
    if (numerator != 0) text += (whole != 0 ? " " : "") + std::to_string(numerator) + "/" + std::to_string(reduced);
    return text;
}

// usFrac counts from 1, so 3 means eighths; anything outside 1 to 8 also falls back to eighths.
int FractionDenominator(int usFrac) {
    const int denominators[] = {2, 4, 8, 10, 16, 32, 64, 100};
    return usFrac >= 1 && usFrac <= 8 ? denominators[usFrac - 1] : 8;
}

// An index out of range falls back to metres.
int MetricIndex(const DispInfo& display) { return display.metricDisp >= 0 && display.metricDisp <= 3 ? display.metricDisp : 2; }

std::string Format(const Interface& host, float value, int least) {
    DispInfo display;
    host.GetUnitDisplayInfo(&display);
    switch (display.dispType) {
        case UNITDISP_METRIC: {
            const UnitWord& metric = kMetricWords[MetricIndex(display)];
            // The master scale is the number of these units in one system unit: at 2.54 for
            // centimetres, 10 shows as "25.4cm".
            return Decimal(value * host.GetMasterScale(metric.unit), least) + metric.word;
        }
        case UNITDISP_US: {
            double inches = value * host.GetMasterScale(UNITS_INCHES);
            int denominator = FractionDenominator(display.usFrac);
            switch (display.usDisp) {
                case 0: return Fraction(inches, denominator) + "\"";
                case 1: return Decimal(inches, least) + "\"";
                case 2: return Fraction(inches / 12.0, denominator) + "'";
                case 3: return Decimal(inches / 12.0, least) + "'";
                default: {
                    // Feet are cut toward zero and the remainder stays in inches: 66.5 inches is 5
                    // feet and 6.5, shown as 5' 6 1/2" in mode 4 and 5' 6.5" otherwise.
                    double feet = std::trunc(inches / 12.0);
                    double rest = inches - feet * 12.0;
                    std::string rest_text = display.usDisp == 4 ? Fraction(rest, denominator) : Decimal(rest, least);
                    return std::to_string(static_cast<long long>(feet)) + "' " + rest_text + "\"";
                }
            }
        }
        case UNITDISP_CUSTOM: {
            // customValue says how many of customUnit make one custom unit: 7.5 feet with a value
            // of 3 shows as 2.5. Zero would divide by zero, so it shows as 0.
            double custom = display.customValue != 0.0f ? value * host.GetMasterScale(display.customUnit) / display.customValue : 0.0;
            return Decimal(custom, least) + (display.customName ? display.customName : "");
        }
        default: return Decimal(value, least);
    }
}

// System units per unit of a length that is typed without one: the display unit.
double SystemUnitsPerBareUnit(const Interface& host) {
    DispInfo display;
    host.GetUnitDisplayInfo(&display);
    switch (display.dispType) {
        case UNITDISP_METRIC: return 1.0 / host.GetMasterScale(kMetricWords[MetricIndex(display)].unit);
        case UNITDISP_US:
            // Only the two modes that show feet alone read a bare number as feet; those showing
            // feet and inches read it as inches.
            return 1.0 / host.GetMasterScale(display.usDisp == 2 || display.usDisp == 3 ? UNITS_FEET : UNITS_INCHES);
        case UNITDISP_CUSTOM: return display.customValue / host.GetMasterScale(display.customUnit);
        default: return 1.0;
    }
}

// Reads the unsigned number at the cursor ("2.5", "3/4"); false when none stands there.
bool ReadAmount(const char*& cursor, const char* end, double& amount) {
    // The fixed format leaves exponents unread, so "1e3" stops after the 1. The parsing does not
    // depend on the locale.
    const std::from_chars_result read = std::from_chars(cursor, end, amount, std::chars_format::fixed);
    if (read.ec != std::errc() || read.ptr == cursor) return false;
    cursor = read.ptr;
    if (cursor < end && *cursor == '/') {
        // The denominator must follow the slash directly and not be zero. On failure the cursor
        // and amount may already have changed.
        double denominator = 0.0;
        const std::from_chars_result below = std::from_chars(cursor + 1, end, denominator, std::chars_format::fixed);
        if (below.ec != std::errc() || below.ptr == cursor + 1 || denominator == 0.0) return false;
        amount /= denominator;
        cursor = below.ptr;
    }
    return true;
}

void SkipBlanks(const char*& cursor, const char* end) {
    while (cursor < end && std::isspace(static_cast<unsigned char>(*cursor))) ++cursor;
}

// The unit word at the cursor, the longest that fits and is not part of a longer word; null for none.
const UnitWord* ReadUnitWord(const char*& cursor, const char* end) {
    const UnitWord* found = nullptr;
    std::size_t foundLength = 0;
    // Takes a word only if it beats the longest so far, ignoring case in the text. A word of
    // letters must not run into another letter, so "mi" is not read as "m"; the quote marks need
    // no such check.
    auto consider = [&](const UnitWord& word) {
        const std::size_t length = std::strlen(word.word);
        if (length <= foundLength || static_cast<std::size_t>(end - cursor) < length) return;
        for (std::size_t i = 0; i < length; ++i)
            if (std::tolower(static_cast<unsigned char>(cursor[i])) != word.word[i]) return;
        if (std::isalpha(static_cast<unsigned char>(word.word[0])) && cursor + length < end &&
            std::isalpha(static_cast<unsigned char>(cursor[length])))
            return;
        found = &word;
        foundLength = length;
    };
    for (const UnitWord& word : kMetricWords) consider(word);
    for (const UnitWord& word : kOtherWords) consider(word);
    // Stays put when nothing matched, as the length is then 0.
    cursor += foundLength;
    return found;
}

}  // namespace

const TCHAR* FormatUniverseValue(float value, int leastDecimals) {
    // The returned pointer leads into this one string, so the next call overwrites it.
    static std::string text;
    text = Format(*GetCOREInterface(), value, leastDecimals);
    return text.c_str();
}

bool ParseUniverseValue(const std::string& text, float& value) {
    const Interface& host = *GetCOREInterface();
    const char* cursor = text.data();
    const char* end = cursor + text.size();
    SkipBlanks(cursor, end);
    // One leading sign covers the whole text: -5' 6" is minus 66 inches.
    const bool negative = cursor < end && *cursor == '-';
    if (cursor < end && (*cursor == '-' || *cursor == '+')) ++cursor;
    double total = 0.0;
    bool any = false;
    // Each pass reads one term: 5' 6 1/2" adds 5 feet and then 6.5 inches. Skipping blanks before
    // the test lets trailing ones end the loop.
    while (SkipBlanks(cursor, end), cursor < end) {
        double amount = 0.0;
        if (!ReadAmount(cursor, end, amount)) return false;
        // "1 1/2": a whole number and the fraction after it.
        const char* afterBlanks = cursor;
        SkipBlanks(afterBlanks, end);
        double fraction = 0.0;
        // Reading ahead on a copy leaves the cursor alone if no fraction follows. It needs a blank
        // before it and a slash in it: "1 1/2" is one amount, "1 2" two terms.
        const char* fractionEnd = afterBlanks;
        if (afterBlanks != cursor && ReadAmount(fractionEnd, end, fraction) &&
            std::memchr(afterBlanks, '/', static_cast<std::size_t>(fractionEnd - afterBlanks))) {
            amount += fraction;
            cursor = fractionEnd;
        }
        SkipBlanks(cursor, end);
        const UnitWord* unit = ReadUnitWord(cursor, end);
        total += unit ? amount / host.GetMasterScale(unit->unit) : amount * SystemUnitsPerBareUnit(host);
        any = true;
    }
    // Text with no amount, such as a lone sign, fails and leaves value untouched.
    if (!any || !std::isfinite(total)) return false;
    value = static_cast<float>(negative ? -total : total);
    return true;
}

double GetMasterScale(int type) { return GetCOREInterface()->GetMasterScale(type); }
