/*
 * Turns scene values into XML attributes and child elements and reads them back. Writing makes
 * text through Format and the Text functions; reading parses attributes with ReadAll and checks
 * count, range and wholeness, and bad input ends in a thrown FileFault that carries the element's
 * row. Plug-in objects load in two stages: CreatePluginInstance creates the object, feeds it its
 * own data chunks and queues its parameter blocks, and ReadContext::ResolveLinks later runs the
 * pending links, the block values and the post-load callbacks, in that order. TargetNumbers ties
 * targets to file ids in both directions, so ResolveLinks has to wait until the targets are
 * numbered.
 */
#include "HostSceneFormat.h"

#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace MaxSdk {
namespace SceneFile {

std::string Format(const std::vector<double>& numbers) {
    std::string text;
    char buffer[32];
    for (double n : numbers) {
        // Nine significant digits bring a float back exactly, while a double with more digits is
        // shortened: the float nearest 0.1 is written as 0.100000001. The longest result, with
        // sign, point and exponent, fits well within the buffer.
        std::snprintf(buffer, sizeof buffer, "%.9g", n);
        if (!text.empty()) text += ' ';
        text += buffer;
    }
    return text;
}

std::string Text(const Point3& p) { return Format({p.x, p.y, p.z}); }
std::string Text(const Quat& q) { return Format({q.x, q.y, q.z, q.w}); }
std::string Text(const ScaleValue& s) { return Text(s.s); }

// Writes twelve numbers row by row, the order MatrixOf reads: row 1 is numbers 3 to 5, and row 3
// is numbers 9 to 11.
std::string Text(const Matrix3& m) {
    std::vector<double> numbers;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) numbers.push_back(m.GetRow(r)[c]);
    return Format(numbers);
}

const char* FlagText(bool value) { return value ? "true" : "false"; }

// Gives two words of eight digits each, 21 characters and the closing null, in the form ParseClass
// reads back.
std::string ClassText(const Class_ID& id) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "0x%08X 0x%08X", unsigned(id.PartA()), unsigned(id.PartB()));
    return buffer;
}

namespace {

// One hexadecimal word of at most 32 bits, with or without "0x"; moves text past it.
bool ParseWord(const char*& text, ULONG& word) {
    while (*text == ' ' || *text == '\t') ++text;
    // strtoull accepts a sign and negates modulo 2^64, so without this test "-FFFFFFFFFFFFFFFF"
    // would pass as 1.
    if (*text == '-' || *text == '+') return false;
    char* end = nullptr;
    unsigned long long value = std::strtoull(text, &end, 16);
    // No digits leave end at text. A number too long for 64 bits comes back as the largest 64-bit
    // value, so the range test turns it down too.
    if (end == text || value > 0xFFFFFFFFull) return false;
    text = end;
    word = ULONG(value);
    return true;
}

}  // namespace

// Succeeds only for two words followed by nothing but blanks and tabs, so "1 2 3" is refused. The
// id is assigned last and keeps its old value on failure.
bool ParseClass(const char* text, Class_ID& id) {
    ULONG a = 0, b = 0;
    if (!text || !ParseWord(text, a) || !ParseWord(text, b)) return false;
    while (*text == ' ' || *text == '\t') ++text;
    if (*text) return false;
    id = Class_ID(a, b);
    return true;
}

std::string TagOf(const ElementView& element) { return std::string("<").append(element.Name()).append(">"); }

std::string AttributeOf(const ElementView& element, const char* attribute) {
    return std::string("\"") + attribute + "\" of " + TagOf(element);
}

// Always throws, so callers carry on after it as if the condition had been met, without a return
// of their own.
void Fail(const ElementView& element, const std::string& message) { throw FileFault{element.Row(), message}; }

// Used where there is no element being read, hence row 0 in place of a line of the file.
void FailToKeep(const std::string& something, const Class_ID& id) {
    throw FileFault{0, something + " of class " + ClassText(id) + " that the host scene file cannot keep"};
}

namespace {

std::string_view Required(const ElementView& element, const char* attribute) {
    std::string_view text;
    if (!element.Attribute(attribute, text)) Fail(element, TagOf(element) + " lacks \"" + attribute + "\"");
    return text;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One decimal number at text, read as a C-locale stream reads it (a leading '+' allowed; no "inf",
// "nan" or hexadecimal; a number too small for a double reads as zero, one too large is none); the
// character after it, or null for no number.
const char* ReadNumber(const char* text, const char* end, double& n) {
    // from_chars takes no leading '+', so it is stepped over here. In "+-5" or a lone "+" it stays
    // in place, and from_chars then finds no number.
    if (*text == '+' && end - text > 1 && text[1] != '+' && text[1] != '-') ++text;
    // Most numbers of a file are indices and flags: digits alone, up to 15 of them, are exact as they
    // are summed.
    const char* digit = text;
    std::uint64_t whole = 0;
    // The loop may take a 16th digit, which only serves to fail the test below. Fifteen digits
    // stay under 2^53, so the sum converts to double without rounding; longer numbers go to
    // from_chars.
    for (; digit != end && digit - text < 16 && IsDigit(*digit); ++digit) whole = whole * 10 + std::uint64_t(*digit - '0');
    // A point or exponent means the number goes on, so "12.5" is left to from_chars. Another
    // character ends it: "12x" gives 12 here, and ReadAll then fails at the "x".
    if (digit != text && digit - text < 16 &&
        (digit == end || (!IsDigit(*digit) && *digit != '.' && *digit != 'e' && *digit != 'E'))) {
        n = double(whole);
        return digit;
    }
    auto read = std::from_chars(text, end, n);
    // from_chars reports too small and too large alike and leaves n unset. Where long double has
    // the wider range, a second reading tells them apart: 1e-400 becomes zero in the cast, and
    // 1e400 is above DBL_MAX and is refused.
    if (read.ec == std::errc::result_out_of_range) {
        long double wide = 0;
        read = std::from_chars(text, end, wide);
        if (read.ec != std::errc() || std::fabs(wide) > DBL_MAX) return nullptr;
        n = static_cast<double>(wide);
    }
    // from_chars also accepts "inf" and "nan" as successful readings; the isfinite test turns them
    // down.
    return read.ec == std::errc() && std::isfinite(n) ? read.ptr : nullptr;
}

// Reads numbers until the text ends, handing each to keep; stops early (and reports false) past max
// or at a non-number. The count read is left in read.
template <class Keep>
bool ReadAll(std::string_view numbers, std::size_t max, std::size_t& read, Keep keep) {
    const char* text = numbers.data();
    const char* const end = text + numbers.size();
    read = 0;
    for (;;) {
        while (text != end && IsSpace(*text)) ++text;
        if (text == end) return true;
        double n;
        // Text left over once max numbers are read counts as a failure, so keep runs at most max
        // times. ReadNumbers relies on this to stay within its array.
        text = read < max ? ReadNumber(text, end, n) : nullptr;
        if (!text) return false;
        // Must come before the count goes up: the lambda in ReadNumbers uses read as the index of
        // the number it stores, 0 for the first.
        keep(n);
        ++read;
    }
}

// Every number the file holds goes into a float or a 32-bit word somewhere, so none may exceed a float.
void RequireFloats(const ElementView& element, const char* attribute, const double* numbers, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (std::fabs(numbers[i]) > FLT_MAX) Fail(element, AttributeOf(element, attribute) + " holds a number beyond a float");
}

// Tests the double before it is cast, because converting a double outside the integer's range is
// undefined. 2.5 fails since its floor is 2.
bool IsWholeIn(double n, double low, double high) { return n == std::floor(n) && n >= low && n <= high; }

}  // namespace

// Demands exactly count numbers: one too many makes ReadAll return false, and one too few shows in
// read. The array may be partly filled when this throws.
void ReadNumbers(const ElementView& element, const char* attribute, double* numbers, std::size_t count) {
    std::size_t read = 0;
    if (!ReadAll(Required(element, attribute), count, read, [&](double n) { numbers[read] = n; }) || read != count)
        Fail(element, AttributeOf(element, attribute) + " needs " + std::to_string(count) + " numbers");
    // A number such as 1e39 is a valid double and gets through ReadAll, but it lies above the
    // largest float, about 3.4e38.
    RequireFloats(element, attribute, numbers, count);
}

std::vector<double> Numbers(const ElementView& element, const char* attribute, std::size_t count) {
    std::vector<double> numbers(count);
    ReadNumbers(element, attribute, numbers.data(), count);
    return numbers;
}

// An empty text gives an empty list, since zero numbers fill zero groups. With groupSize 3, six
// numbers pass and seven fail. groupSize must not be zero, as it is the divisor of the remainder.
std::vector<double> NumberList(const ElementView& element, const char* attribute, std::size_t groupSize) {
    std::vector<double> numbers;
    // The list can hold no more numbers than its text has characters, so the text bounds it.
    const std::string_view text = Required(element, attribute);
    std::size_t read = 0;
    if (!ReadAll(text, text.size(), read, [&](double n) { numbers.push_back(n); }) || read % groupSize != 0)
        Fail(element, AttributeOf(element, attribute) + " needs numbers in groups of " + std::to_string(groupSize));
    RequireFloats(element, attribute, numbers.data(), numbers.size());
    return numbers;
}

// The fallback stands in only for a missing attribute; one that is present but malformed still
// throws.
double Number(const ElementView& element, const char* attribute, double fallback) {
    if (!element.Has(attribute)) return fallback;
    double n = 0;
    ReadNumbers(element, attribute, &n, 1);
    return n;
}

void RequireWhole(const ElementView& element, const std::string& what, double n, double low, double high) {
    if (IsWholeIn(n, low, high)) return;
    char range[64];
    // Prints the bounds without fraction or exponent, for example "-32768 to 32767".
    std::snprintf(range, sizeof range, "%.0f to %.0f", low, high);
    Fail(element, what + " must be a whole number from " + range);
}

namespace {

// The fallback is returned unchecked, so a caller can pass one outside the range to recognise a
// missing attribute, as ReadChunks does with -1 for a range that starts at 0.
double WholeValue(const ElementView& element, const char* attribute, double fallback, double low, double high) {
    if (!element.Has(attribute)) return fallback;
    double n = 0;
    ReadNumbers(element, attribute, &n, 1);
    // The message is made only for a number that needs it.
    if (!IsWholeIn(n, low, high)) RequireWhole(element, AttributeOf(element, attribute), n, low, high);
    return n;
}

}  // namespace

// The cast loses nothing: the value is already known to be whole and between two ints, unless it
// is the fallback, itself an int.
int WholeNumber(const ElementView& element, const char* attribute, int fallback, int low, int high) {
    return int(WholeValue(element, attribute, fallback, low, high));
}

// A double holds each 32-bit value exactly, so the upper bound 4294967295 and the cast are exact.
// Negative numbers are refused, not wrapped.
DWORD Word(const ElementView& element, const char* attribute, DWORD fallback) {
    return DWORD(WholeValue(element, attribute, fallback, 0, 4294967295.0));
}

// A run element stands for several children, so it adds its RunLength for the name instead of one:
// a plain child and a run of five make six.
std::size_t CountChildren(const TiXmlElement& parent, const char* name) {
    std::size_t count = 0;
    for (const TiXmlElement* child = parent.FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (child->ValueStr() == name)
            ++count;
        else if (SceneDocument::IsRun(*child))
            count += SceneDocument::RunLength(*child, name);
    }
    return count;
}

Point3 PointOf(const ElementView& element, const char* attribute) {
    double n[3];
    ReadNumbers(element, attribute, n, 3);
    return Point3(n[0], n[1], n[2]);
}

Quat QuatOf(const ElementView& element, const char* attribute) {
    double n[4];
    ReadNumbers(element, attribute, n, 4);
    return Quat(float(n[0]), float(n[1]), float(n[2]), float(n[3]));
}

Matrix3 MatrixOf(const ElementView& element, const char* attribute) {
    double n[12];
    ReadNumbers(element, attribute, n, 12);
    Matrix3 m(1);
    // Number 3 * r + c goes to row r, column c, so all four rows of the starting matrix are
    // replaced.
    for (int r = 0; r < 4; ++r) m.SetRow(r, Point3(n[3 * r], n[3 * r + 1], n[3 * r + 2]));
    return m;
}

// Only the exact words FlagText writes are accepted; "True" or "1" is a fault. The end of the
// function is not reached, because Fail throws.
bool Flag(const ElementView& element, const char* attribute, bool fallback) {
    std::string_view value;
    if (!element.Attribute(attribute, value)) return fallback;
    if (value == "true") return true;
    if (value == "false") return false;
    Fail(element, std::string("\"") + attribute + "\" must be true or false");
}

Class_ID ClassOf(const ElementView& element) {
    Class_ID id;
    std::string_view text;
    // The view need not end in a null character, which ParseClass depends on, so it is copied into
    // a string first. A missing attribute and a malformed one get the same message.
    if (!element.Attribute("class", text) || !ParseClass(std::string(text).c_str(), id))
        Fail(element, AttributeOf(element, "class") + " needs two hexadecimal words");
    return id;
}

std::string TextOf(const ElementView& element, const char* attribute, const std::string& fallback) {
    std::string_view text;
    return element.Attribute(attribute, text) ? std::string(text) : fallback;
}

// Null is id 0, and a target that has a number keeps it. Otherwise a new id, 1 or higher, is
// entered in both maps.
int TargetNumbers::IdOf(ReferenceTarget* target) {
    if (!target) return 0;
    auto found = ids_.find(target);
    if (found != ids_.end()) return found->second;
    // The guess may already be taken by an id that came in through Add. With ids 2 and 3 added,
    // the size gives 3, which is in use, so the loop moves on to 4.
    int id = static_cast<int>(ids_.size()) + 1;
    while (targets_.count(id)) ++id;
    ids_[target] = id;
    targets_[id] = target;
    return id;
}

// Neither IdOf nor Add stores an id of 0, so the 0 that stands for null comes back as null, as
// does an unknown id.
ReferenceTarget* TargetNumbers::TargetOf(int id) {
    auto found = targets_.find(id);
    return found == targets_.end() ? nullptr : found->second;
}

// Refuses an id that is not positive or already taken and leaves both maps unchanged; NumberTarget
// turns that into a fault.
bool TargetNumbers::Add(int id, ReferenceTarget* target) {
    if (id <= 0 || targets_.count(id)) return false;
    targets_[id] = target;
    ids_[target] = id;
    return true;
}

std::vector<ReferenceTarget*> TargetNumbers::Unwritten() const {
    std::vector<ReferenceTarget*> unwritten;
    for (const auto& entry : targets_)
        if (!IsWritten(entry.second)) unwritten.push_back(entry.second);
    return unwritten;
}

// Gives an id only to elements whose target has been numbered, and leaves an existing id alone. It
// belongs after the last IdOf call of a save, because a target numbered later would leave its
// element without the id that refers to it.
void TargetNumbers::NameWrittenElements() {
    for (const auto& entry : written_) {
        auto id = ids_.find(entry.first);
        if (id != ids_.end() && !entry.second->Attribute("id")) entry.second->SetAttribute("id", id->second);
    }
}

// Block values may name other targets by number, so the targets have to be numbered before this
// runs. Each list is cleared once it is done, so a second call does not repeat its entries.
void ReadContext::ResolveLinks() {
    for (const auto& link : links_) link();
    links_.clear();
    for (const PendingBlocks& entry : blocks_) {
        ForEachChild(*entry.element, Names::ParamBlock, [&](const TiXmlElement& saved) {
            const int id = WholeNumber(saved, "id", 0, -32768, 32767);
            IParamBlock2* block = entry.owner->GetParamBlockByID(BlockID(id));
            // A block the class does not declare costs only a warning, and loading goes on with
            // the next one. Values that LoadParamBlock rejects end the load through Fail.
            if (!block) {
                warnings.push_back({saved.Row(), "parameter block " + std::to_string(id) + " is none that class " +
                                                     ClassText(entry.owner->ClassID()) + " declares: it is dropped"});
                return;
            }
            std::string error;
            std::vector<LoadNote> notes;
            if (!LoadParamBlock(*block, saved, numbers, error, notes)) Fail(saved, error);
            for (LoadNote& note : notes) warnings.push_back({note.line, std::move(note.message)});
        });
    }
    blocks_.clear();
    // Comes last, so that the callbacks find the links made and the block values in place.
    loader.RunPostLoadCallbacks();
}

void ReadContext::NumberTarget(const TiXmlElement& element, ReferenceTarget* target, const std::string& message) {
    // A missing id reads as 0, which Add refuses, so missing and duplicate ids both end in the
    // caller's message.
    if (!numbers.Add(WholeNumber(element, "id", 0, 1, 0x7FFFFFFF), target)) Fail(element, message);
}

bool OfferedByPlugin(Animatable& owner) {
    return GetClassDirectory().FindClass(owner.SuperClassID(), owner.ClassID()) != nullptr;
}

namespace {

const char kHexDigits[] = "0123456789abcdef";

void WriteChunks(TiXmlElement& parent, const std::vector<DataChunk>& chunks) {
    for (const DataChunk& chunk : chunks) {
        // InsertEndChild stores a copy and returns it, so the attributes and nested chunks have to
        // go on the returned element, not on the temporary.
        TiXmlElement& element = *parent.InsertEndChild(TiXmlElement(Names::Chunk))->ToElement();
        element.SetAttribute("id", chunk.id);
        std::string hex;
        for (unsigned char byte : chunk.data) {
            // The high half comes first: the byte 167 is 10 * 16 + 7 and is written as "a7".
            hex += kHexDigits[byte >> 4];
            hex += kHexDigits[byte & 0xF];
        }
        element.SetAttribute("data", hex);
        WriteChunks(element, chunk.children);
    }
}

int HexValue(char digit) {
    // strchr also finds the closing null of the table, so a null character is ruled out first; it
    // would otherwise count as digit 16. Lowering the case lets "A7" read like "a7".
    const char* found = digit ? std::strchr(kHexDigits, std::tolower(static_cast<unsigned char>(digit))) : nullptr;
    return found ? int(found - kHexDigits) : -1;
}

// The reverse of WriteChunks: it calls itself for nested chunks and keeps the order of the file.
// An element without data gives a chunk with no bytes.
std::vector<DataChunk> ReadChunks(const TiXmlElement& parent) {
    std::vector<DataChunk> chunks;
    ForEachChild(parent, Names::Chunk, [&](const TiXmlElement& element) {
        DataChunk chunk;
        int id = WholeNumber(element, "id", -1, 0, 0xFFFF);
        if (id < 0) Fail(element, "a chunk without an id");
        chunk.id = USHORT(id);
        std::string hex = TextOf(element, "data");
        // An even length also keeps hex[i + 1] within the text in the loop below.
        if (hex.size() % 2 != 0) Fail(element, "a chunk's data needs two hexadecimal digits a byte");
        for (std::size_t i = 0; i < hex.size(); i += 2) {
            int high = HexValue(hex[i]), low = HexValue(hex[i + 1]);
            if (high < 0 || low < 0) Fail(element, "a chunk's data needs two hexadecimal digits a byte");
            chunk.data.push_back(static_cast<unsigned char>(high * 16 + low));
        }
        chunk.children = ReadChunks(element);
        chunks.push_back(std::move(chunk));
    });
    return chunks;
}

}  // namespace

void WriteDataChunks(TiXmlElement& element, const std::string& what, const std::function<IOResult(ISave&)>& save) {
    ISave saver;
    // The save must both report success and leave the saver complete. The elements are made only
    // afterwards, so a failed save adds no chunks to the element.
    if (save(saver) != IO_OK || !saver.Complete()) throw FileFault{0, what + " could not save its own data"};
    WriteChunks(element, saver.Chunks());
}

void ReadDataChunks(const TiXmlElement& element, ILoad& loader, const std::string& what,
                    const std::function<IOResult(ILoad&)>& load) {
    std::vector<DataChunk> chunks = ReadChunks(element);
    loader.SetChunks(&chunks);
    IOResult result = load(loader);
    // The loader outlives this call but points at the local list, so the pointer is taken back
    // before the list is destroyed.
    loader.SetChunks(nullptr);
    if (result != IO_OK) Fail(element, what + " refused its saved data");
}

// Does not set "class", which CreatePluginInstance needs to find the class again; the caller has
// to supply it.
void WritePlugin(TiXmlElement& element, ReferenceMaker& owner, TargetNumbers& numbers) {
    element.SetAttribute("kind", PluginKind);
    // An object has written its super class already; setting it again keeps the attribute's place.
    element.SetAttribute("superClass", int(owner.SuperClassID()));
    for (int i = 0; i < owner.NumParamBlocks(); ++i)
        if (IParamBlock2* block = owner.GetParamBlock(i)) SaveParamBlock(*block, element, numbers);
    WriteDataChunks(element, "the plug-in's class " + ClassText(owner.ClassID()),
                    [&](ISave& save) { return owner.Save(&save); });
}

namespace {

// Builds the block from its descriptor when the owner lacks it, as the host's loader does for classes
// that build their blocks only when not loading; false when there is nothing to build.
bool BuildMissingBlock(ReferenceTarget& owner, ParamBlockDesc2* blockDesc) {
    // A null descriptor means the class declares no block under that id. An existing block is
    // kept, so calling this again for the same descriptor does not replace it.
    if (!blockDesc || owner.GetParamBlockByID(blockDesc->ID)) return false;
    // The block goes in at the reference number its descriptor names, the slot where the class
    // expects it.
    owner.ReplaceReference(blockDesc->ref_no, CreateParameterBlock2(blockDesc, &owner));
    return true;
}

}  // namespace

ReferenceTarget* CreatePluginInstance(const TiXmlElement& element, ReadContext& context) {
    SClass_ID superClass = Word(element, "superClass", 0);
    // Utilities and exporters are no reference targets: a scene never holds one.
    if (superClass == GUP_CLASS_ID || superClass == SCENE_EXPORT_CLASS_ID)
        Fail(element, "a plug-in class of super class " + std::to_string(superClass) + " cannot be part of a scene");
    // TRUE tells the class it is being created for loading, when some classes leave their
    // parameter blocks unbuilt; BuildMissingBlock makes up for that below.
    void* instance = GetClassDirectory().CreateInstance(superClass, ClassOf(element), TRUE);
    if (!instance) Fail(element, "no loaded plug-in offers the class " + ClassText(ClassOf(element)));
    // Every class the host stores in a scene is a reference target, created as one.
    auto* target = static_cast<ReferenceTarget*>(instance);
    // Handed over right after creation, because the steps that follow can throw.
    context.held.Hold(target);
    ClassDesc* desc = GetClassDirectory().FindClass(superClass, ClassOf(element));
    ForEachChild(element, Names::ParamBlock, [&](const TiXmlElement& saved) {
        // Reads the id with the same fallback and range as ResolveLinks, so the block built here
        // is the one that is looked up there. Building comes before Load, so the class's own
        // loading code finds these blocks present.
        BuildMissingBlock(*target, desc->GetParamBlockDescByID(BlockID(WholeNumber(saved, "id", 0, -32768, 32767))));
    });
    // Loaded as the host loads it: its own data now, its blocks' values once every node exists.
    ReadDataChunks(element, context.loader, "the plug-in's class " + ClassText(ClassOf(element)),
                   [&](ILoad& load) { return target->Load(&load); });
    // A block the file lacks (left out, or saved under another id) is built with its defaults: the
    // class's code takes every block it declares to exist.
    for (int i = 0; i < desc->NumParamBlockDescs(); ++i) {
        ParamBlockDesc2* blockDesc = desc->GetParamBlockDesc(i);
        // Runs after Load, so a block that the class built while loading counts as present and
        // brings no warning.
        if (BuildMissingBlock(*target, blockDesc))
            context.warnings.push_back({element.Row(), "the file holds no parameter block " + std::to_string(blockDesc->ID) +
                                                           " of the plug-in's class " + ClassText(ClassOf(element)) +
                                                           ": it is built with its defaults"});
    }
    // Blocks may refer to nodes anywhere in the file, so they are read once every node exists.
    context.LoadBlocksLater(target, element);
    return target;
}

namespace {

// Paths stored on Windows count as absolute too: a drive letter or a leading backslash.
bool IsAbsolutePath(const std::string& path) {
    return (!path.empty() && (path[0] == '/' || path[0] == '\\')) ||
           (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':');
}

}  // namespace

// Shortens only paths inside the folder. With folder "/a/b", "/a/b/c.png" becomes "c.png", but
// "/a/bc/d.png" stays whole because the prefix is compared with its closing slash. The folder's
// own path stays as it is, too.
std::string StoredPath(const std::string& path, const std::string& folder) {
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    if (prefix.empty() || path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) return path;
    return path.substr(prefix.size());
}

// Undoes StoredPath: "c.png" with folder "/a/b" becomes "/a/b/c.png". Absolute paths and empty
// ones pass through, as does any path when the folder is empty.
std::string LoadedPath(const std::string& stored, const std::string& folder) {
    if (stored.empty() || folder.empty() || IsAbsolutePath(stored)) return stored;
    return folder.back() == '/' ? folder + stored : folder + "/" + stored;
}

// Writes a flat list with one element per key. Each element names its parameter by index, so
// ReadParamKeys needs no grouping; a parameter without keys leaves no trace.
void WriteParamKeys(TiXmlElement& element, IParamBlock& block) {
    for (int i = 0; i < block.NumParams(); ++i) {
        for (const IParamBlock::Key& key : block.Keys(i)) {
            TiXmlElement written(Names::ParamKey);
            written.SetAttribute("param", i);
            written.SetAttribute("time", key.time);
            written.SetAttribute("value", Text(key.value));
            element.InsertEndChild(written);
        }
    }
}

void ReadParamKeys(const TiXmlElement& element, IParamBlock& block) {
    ForEachChild(element, Names::ParamKey, [&](const TiXmlElement& key) {
        // The fallback -1 marks a missing "param". For a block without parameters the range runs
        // from 0 to -1, so whatever number is given is refused.
        int param = WholeNumber(key, "param", -1, 0, block.NumParams() - 1);
        if (param < 0) Fail(key, "a key without \"param\"");
        // A missing time reads as 0, while a missing value is a fault raised by PointOf.
        TimeValue time = WholeNumber(key, "time", 0, INT32_MIN, INT32_MAX);
        block.AddKey(param, time, PointOf(key, "value"));
    });
}

}  // namespace SceneFile
}  // namespace MaxSdk
