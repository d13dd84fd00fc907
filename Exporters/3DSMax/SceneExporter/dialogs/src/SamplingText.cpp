#include "dialogs/SamplingText.h"

#include <cmath>
#include <locale>
#include <sstream>

namespace Quorvel {

namespace {

const float DefaultInterval = 0.25f;

// Stream-style in the C locale, in double precision so that a number too large for either type
// ("1e999") fails to read rather than becoming the largest float.
float ReadNumber(const wxString& text)
{
    std::istringstream in(text.utf8_string());
    in.imbue(std::locale::classic());
    double value = 0;
    if (!(in >> value))
        return 0;
    return static_cast<float>(value);
}

float UsableInterval(float interval) { return std::isfinite(interval) && interval > 0 ? interval : DefaultInterval; }

}  // namespace

float SampleIntervalFromText(int type, const wxString& text)
{
    const float value = ReadNumber(text);
    switch (type) {
    case 0:
        return UsableInterval(value);
    case 1:
        return value == 0 ? DefaultInterval : UsableInterval(1.0f / value);
    default:
        return DefaultInterval;
    }
}

float SamplingValueFromText(int type, const wxString& text)
{
    const float value = ReadNumber(text);
    if (!std::isfinite(value) || value < 0)
        return 0;
    if (type == 1 && value != 0 && !std::isfinite(1.0f / value))
        return 0;
    return value;
}

}  // namespace Quorvel
