#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>

#include "MaxSdk/Interface.h"

namespace {

// Up to four decimals, trailing zeros dropped but one kept: "10.0", "0.254".
std::string Decimal(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string result = text;
    while (result.size() > 1 && result.back() == '0' && result[result.size() - 2] != '.') result.pop_back();
    return result == "-0.0" ? "0.0" : result;
}

// A whole part and a reduced fraction of the denominator: "10 1/2", "3/4", "2".
std::string Fraction(double value, int denominator) {
    bool negative = value < 0;
    long long units = std::llround(std::fabs(value) * denominator);
    long long whole = units / denominator, numerator = units % denominator;
    long long common = std::gcd(numerator, static_cast<long long>(denominator));
    long long reduced = denominator / common;
    numerator /= common;
    std::string text = negative && units != 0 ? "-" : "";
    if (whole != 0 || numerator == 0) text += std::to_string(whole);
    if (numerator != 0) text += (whole != 0 ? " " : "") + std::to_string(numerator) + "/" + std::to_string(reduced);
    return text;
}

int FractionDenominator(int usFrac) {
    const int denominators[] = {2, 4, 8, 10, 16, 32, 64, 100};
    return usFrac >= 1 && usFrac <= 8 ? denominators[usFrac - 1] : 8;
}

std::string Format(const Interface& host, float value) {
    DispInfo display;
    host.GetUnitDisplayInfo(&display);
    switch (display.dispType) {
        case UNITDISP_METRIC: {
            const char* suffixes[] = {"mm", "cm", "m", "km"};
            int metric = display.metricDisp >= 0 && display.metricDisp <= 3 ? display.metricDisp : 2;
            return Decimal(value * host.GetMasterScale(UNITS_MILLIMETERS + metric)) + suffixes[metric];
        }
        case UNITDISP_US: {
            double inches = value * host.GetMasterScale(UNITS_INCHES);
            int denominator = FractionDenominator(display.usFrac);
            switch (display.usDisp) {
                case 0: return Fraction(inches, denominator) + "\"";
                case 1: return Decimal(inches) + "\"";
                case 2: return Fraction(inches / 12.0, denominator) + "'";
                case 3: return Decimal(inches / 12.0) + "'";
                default: {
                    double feet = std::trunc(inches / 12.0);
                    double rest = inches - feet * 12.0;
                    std::string rest_text = display.usDisp == 4 ? Fraction(rest, denominator) : Decimal(rest);
                    return std::to_string(static_cast<long long>(feet)) + "' " + rest_text + "\"";
                }
            }
        }
        case UNITDISP_CUSTOM: {
            double custom = display.customValue != 0.0f ? value * host.GetMasterScale(display.customUnit) / display.customValue : 0.0;
            return Decimal(custom) + (display.customName ? display.customName : "");
        }
        default: return Decimal(value);
    }
}

}  // namespace

const TCHAR* FormatUniverseValue(float value) {
    static std::string text;
    text = Format(*GetCOREInterface(), value);
    return text.c_str();
}

double GetMasterScale(int type) { return GetCOREInterface()->GetMasterScale(type); }
