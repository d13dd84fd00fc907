/*
 * Converts numbers, booleans, lists and name-value lines to and from text. Numbers are read
 * through a stream set to the classic locale and floating-point values are written with
 * std::to_chars, so the process locale does not change them. The list writers share JoinValues,
 * and the parsers build on SplitString and SkipLineBreaks. Malformed input gives a default, zero
 * or false rather than an exception.
 */
#include "foundation/TextConversions.h"

#include <wx/tokenzr.h>

#include <algorithm>
#include <charconv>
#include <locale>
#include <sstream>
#include <string>

namespace Quorvel {

namespace {

// Text that StringToBool reads as false, compared without regard to case.
const wxString FalseTexts[] = {wxS("false"), wxS("no"), wxS("0")};
// The precision of a standard stream, which the list writers keep.
constexpr int StandardPrecision = 6;

bool IsLineBreak(wxUniChar character) { return character == '\r' || character == '\n'; }

// Accepts ASCII digits alone, and rejects empty text so that IsNumber can rely on it for both
// sides of a point.
bool IsDigits(const wxString& text) {
    if (text.empty()) {
        return false;
    }
    for (wxUniChar character : text) {
        if (character < '0' || character > '9') {
            return false;
        }
    }
    return true;
}

// Takes its argument by value because Trim changes the string in place; the first call trims the
// right end, the second the left.
wxString Trimmed(wxString text) {
    text.Trim(true).Trim(false);
    return text;
}

template <typename Value, typename Writer>
wxString JoinValues(const std::vector<Value>& values, const wxString& separator, Writer write) {
    wxString text;
    for (size_t index = 0; index < values.size(); ++index) {
        if (index > 0) {
            text += separator;
        }
        text += write(values[index]);
    }
    return text;
}

wxString IntToString(int value) { return wxString::FromAscii(std::to_string(value).c_str()); }

}  // namespace

// Reads the number at the start and ignores what follows: "2abc" gives 2. Text without a leading
// number, such as "x" or an empty string, gives 0.
float ReadLeadingFloat(const wxString& text) {
    std::istringstream stream(std::string(text.ToUTF8()));
    // A new stream takes the global C++ locale, which may expect a comma as the decimal point.
    stream.imbue(std::locale::classic());
    float value = 0;
    stream >> value;
    return value;
}

// Replaces the contents of tokens and returns their number. In the default mode, delimiters that
// are all whitespace merge like in strtok, while others keep empty tokens between them: "a//b"
// split at "/" gives "a", "" and "b". A trailing delimiter adds no empty token.
size_t SplitString(std::vector<wxString>& tokens, const wxString& text, const wxString& delimiters, unsigned flags) {
    tokens.clear();
    wxStringTokenizer tokenizer(text, delimiters, wxTOKEN_DEFAULT);
    while (tokenizer.HasMoreTokens()) {
        wxString token = tokenizer.GetNextToken();
        if (flags & SPLIT_TRIM) {
            token.Trim(true).Trim(false);
        }
        // Comes after the trimming, so with both flags a token of blanks is skipped too; without
        // SPLIT_TRIM it is kept.
        if ((flags & SPLIT_SKIP_EMPTY) && token.empty()) {
            continue;
        }
        tokens.push_back(token);
    }
    return tokens.size();
}

bool IsAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// A count of zero or less gives an empty string.
wxString RepeatString(int count, const wxString& text) {
    wxString repeated;
    for (int index = 0; index < count; ++index) {
        repeated += text;
    }
    return repeated;
}

wxString UnsignedToString(unsigned int value) { return wxString::FromAscii(std::to_string(value).c_str()); }

wxString BoolToString(bool value) { return value ? wxS("true") : wxS("false"); }

// std::to_chars is specified as printf's "%.*g" in the C locale and is far cheaper than a stream.
GeneralNumberText::GeneralNumberText(double value, int precision) {
    // One byte is held back, as to_chars writes no terminator and one is added below.
    std::to_chars_result result =
        std::to_chars(m_buffer, m_buffer + sizeof(m_buffer) - 1, value, std::chars_format::general, precision);
    if (result.ec == std::errc()) {
        *result.ptr = '\0';
        m_length = static_cast<size_t>(result.ptr - m_buffer);
        return;
    }
    // Room for the sign, the point, the exponent and every digit the precision asks for.
    m_large.resize(static_cast<size_t>(std::max(precision, 0)) + 32);
    result = std::to_chars(&m_large[0], &m_large[0] + m_large.size(), value, std::chars_format::general, precision);
    // Cuts off the unused room, so that the length is that of the number's text.
    m_large.resize(static_cast<size_t>(result.ptr - m_large.data()));
    m_length = m_large.size();
}

// A float is widened to double first, as a stream and printf do.
wxString FloatToString(float value, int precision) { return DoubleToString(value, precision); }

// Type 0 writes the interval itself and type 1 its reciprocal, so 0.5 becomes "0.5" or "2".
// Another type, or type 1 with a zero interval that would divide by zero, gives an empty string.
wxString FormatSampleValue(int type, float interval) {
    if (type == 0) return FloatToString(interval, 6);
    if (type == 1 && interval != 0.0f) return FloatToString(1.0f / interval, 6);
    return wxString();
}

wxString DoubleToString(double value, int precision) {
    const GeneralNumberText text(value, precision);
    return wxString::FromAscii(text.Text(), text.Length());
}

// The value of w is ignored unless withFourth is set.
wxString FloatsToString(float x, float y, float z, float w, bool withFourth) {
    std::vector<float> values = {x, y, z};
    if (withFourth) {
        values.push_back(w);
    }
    return FloatsListToString(values, wxS(","));
}

wxString Floats4ToString(float x, float y, float z, float w) { return FloatsToString(x, y, z, w, true); }

wxString IntsToString(const std::vector<int>& values, const wxString& separator) {
    return JoinValues(values, separator, IntToString);
}

wxString FloatsListToString(const std::vector<float>& values, const wxString& separator) {
    return JoinValues(values, separator, [](float value) { return FloatToString(value, StandardPrecision); });
}

// Text outside the list of false words is true, and nothing is trimmed or read as a number: "
// false" and "00" are both true.
bool StringToBool(const wxString& text) {
    if (text.empty()) {
        return false;
    }
    for (const wxString& falseText : FalseTexts) {
        if (text.CmpNoCase(falseText) == 0) {
            return false;
        }
    }
    return true;
}

// A missing piece keeps the default, but a piece that is present and unreadable becomes 0: "1,,3"
// with default 5 gives 1, 0, 3, 5. Pieces after the fourth are ignored.
void ParseFloats4(float values[4], const wxString& text, float defaultValue) {
    for (int index = 0; index < 4; ++index) {
        values[index] = defaultValue;
    }
    std::vector<wxString> pieces;
    SplitString(pieces, text, wxS(","));
    for (size_t index = 0; index < pieces.size() && index < 4; ++index) {
        values[index] = ReadLeadingFloat(Trimmed(pieces[index]));
    }
}

// Walks to the end of the current line and then over the whole run of breaks, so "\r\n" and blank
// lines are passed in one call: from 0, "ab\r\ncd" gives 4. A negative index starts at 0, and one
// past the end gives the length.
int SkipLineBreaks(const wxString& text, int index) {
    const int length = static_cast<int>(text.length());
    int position = index < 0 ? 0 : index;
    while (position < length && !IsLineBreak(text[position])) {
        ++position;
    }
    while (position < length && IsLineBreak(text[position])) {
        ++position;
    }
    return position < length ? position : length;
}

// Reads one line as name=value and sets next to the following line whether or not it succeeds, so
// a caller can loop on it. On failure name and value keep their old contents.
bool ParseNameValueLine(const wxString& text, int start, int& next, wxString& name, wxString& value) {
    const int length = static_cast<int>(text.length());
    // The range is tested first because the later tests index the text. A line that starts with
    // whitespace or '#' is skipped.
    if (start < 0 || start >= length || wxIsspace(text[start]) || text[start] == '#') {
        next = SkipLineBreaks(text, start);
        return false;
    }
    // Finding a line break before any '=' means the line has no value, and finding '=' at start
    // means it has no name.
    const size_t stop = text.find_first_of(wxS("\r\n="), start);
    if (stop == wxString::npos || static_cast<int>(stop) == start || text[stop] != '=') {
        next = SkipLineBreaks(text, stop == wxString::npos ? length : static_cast<int>(stop));
        return false;
    }
    // The search begins at the first '=', so later ones belong to the value: "c= x = y" gives "x =
    // y".
    size_t lineEnd = text.find_first_of(wxS("\r\n"), stop);
    if (lineEnd == wxString::npos) {
        lineEnd = text.length();
    }
    name = Trimmed(text.Mid(start, stop - start));
    value = Trimmed(text.Mid(stop + 1, lineEnd - stop - 1));
    next = SkipLineBreaks(text, static_cast<int>(lineEnd));
    return true;
}

void RemoveWhitespace(wxString& text) {
    wxString kept;
    kept.reserve(text.length());
    for (wxUniChar character : text) {
        if (!wxIsspace(character)) {
            kept += character;
        }
    }
    text = kept;
}

// Without a point, or with a leading one, the whole text must be digits, which rejects ".5".
// Otherwise both sides are checked: "12." fails on its empty right side and "1.2.3" on the point
// left in "2.3". Signs and exponents are rejected.
bool IsNumber(const wxString& text) {
    const size_t dot = text.find('.');
    if (dot == wxString::npos || dot == 0) {
        return IsDigits(text);
    }
    return IsDigits(text.Left(dot)) && IsDigits(text.Mid(dot + 1));
}

wxString VersionToString(int major, int minor) {
    return wxString::FromAscii((std::to_string(major) + "." + std::to_string(minor)).c_str());
}

// Looks for the word anywhere in the text, so "diffuseColour" matches.
bool IsColourTypeName(const wxString& text) {
    const wxString lower = text.Lower();
    return lower.Contains(wxS("color")) || lower.Contains(wxS("colour"));
}

}  // namespace Quorvel
