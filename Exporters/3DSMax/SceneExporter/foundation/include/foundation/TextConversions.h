#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Values to the exporter's text forms and back. Numbers are written and read in the C locale
// whatever the process locale is, so every file reads the same everywhere. Nothing here throws.
namespace Quorvel {

// Flags of SplitString.
enum SplitFlags : unsigned {
    SPLIT_TRIM = 0x1,        // trim white space from both ends of each token
    SPLIT_SKIP_EMPTY = 0x2,  // drop tokens that are empty (after trimming)
};

// Clears tokens and fills it with the pieces of text. When every delimiter is white space, runs of
// delimiters separate tokens and no empty token arises; otherwise every delimiter ends a token (a
// delimiter at the very end adds none). Returns the number of tokens.
size_t SplitString(std::vector<wxString>& tokens, const wxString& text, const wxString& delimiters,
                   unsigned flags = 0);

// Whether every byte is below 0x80: UTF-8 text that comes back unchanged from wide text.
bool IsAscii(std::string_view text);

// The text repeated count times; empty when count is 0 or less.
wxString RepeatString(int count, const wxString& text);

wxString UnsignedToString(unsigned int value);
// "true" or "false".
wxString BoolToString(bool value);

// A number in general notation with `precision` significant digits, as printf's "%.*g" in the C
// locale, as narrow text. The text is held in the object itself unless the precision asks for more
// digits than it has room for, so writers of many numbers format them without heap blocks.
class GeneralNumberText {
public:
    GeneralNumberText(double value, int precision);

    GeneralNumberText(const GeneralNumberText&) = delete;
    GeneralNumberText& operator=(const GeneralNumberText&) = delete;

    const char* Text() const { return m_large.empty() ? m_buffer : m_large.c_str(); }
    size_t Length() const { return m_length; }

private:
    char m_buffer[48];
    std::string m_large;
    size_t m_length;
};

// The number at the start of the text, read stream-style in the C locale; 0 when there is none.
// Unlike OGRE's own parser it reads "0x10" as 0 and "inf" as 0.
float ReadLeadingFloat(const wxString& text);
// General notation with `precision` significant digits, as printf's "%g".
wxString FloatToString(float value, int precision = 6);
wxString DoubleToString(double value, int precision = 6);
// A sampling setting as the dialogs show it: type 0 the seconds between samples, type 1 the samples
// per second (empty for an interval of 0), empty for any other type.
wxString FormatSampleValue(int type, float interval);
// "x,y,z" or, with the fourth, "x,y,z,w", each with 6 significant digits.
wxString FloatsToString(float x, float y, float z, float w, bool withFourth);
wxString Floats4ToString(float x, float y, float z, float w);
// The values with the separator between neighbours.
wxString IntsToString(const std::vector<int>& values, const wxString& separator);
wxString FloatsListToString(const std::vector<float>& values, const wxString& separator);

// False for empty text and for "false", "no" and "0" in any letter case; true for any other text.
bool StringToBool(const wxString& text);

// Up to four comma-separated numbers into values; values without a piece keep defaultValue, a
// piece that does not begin with a number gives 0.
void ParseFloats4(float values[4], const wxString& text, float defaultValue);

// The index of the first character of the line after the one that holds index.
int SkipLineBreaks(const wxString& text, int index);

// Reads one "name = value" line starting at start, both parts trimmed; next becomes the start of
// the following line. False (with next still advanced) for a comment line ("#"), a line that begins
// with white space, a blank line and a line without "=".
bool ParseNameValueLine(const wxString& text, int start, int& next, wxString& name, wxString& value);

// In place: removes every white-space character.
void RemoveWhitespace(wxString& text);

// True for a run of decimal digits, or two runs joined by one ".".
bool IsNumber(const wxString& text);

// "major.minor", such as "1.7".
wxString VersionToString(int major, int minor);

// True when the lower-cased text contains "color" or "colour".
bool IsColourTypeName(const wxString& text);

}  // namespace Quorvel
