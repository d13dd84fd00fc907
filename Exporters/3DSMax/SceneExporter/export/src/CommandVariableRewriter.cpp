#include "export/ShellCommand.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Quorvel {

namespace {

// How a reference must be written where a variable stands: BARE also inside "${...}", whose word the
// shell splits and matches as a pattern unless it is quoted; EXPANDED where the shell expands without
// splitting and quotes would stay in the text (double quotes, arithmetic, a here-document's lines).
enum class Quoting { BARE, SINGLE, EXPANDED };

// Characters that end an unquoted word.
const wxString WordEnds = " \t\n;&|()<>";

// A here-document whose operator has been read; its lines follow the next line end.
struct HereDocument {
    wxString delimiter;  // as the shell compares the lines with it
    wxString written;    // the delimiter the rewritten command uses
    bool literal = false;
    bool stripTabs = false;
};

// A case command being read: where its patterns are, by the parenthesis depth it started at.
struct CaseCommand {
    enum State { SUBJECT, PATTERN, BODY } state = SUBJECT;
    int depth = 0;
};

bool IsPlainWord(const wxString& word)
{
    if (word.empty())
        return false;
    for (wxUniChar c : word) {
        if (!wxIsalnum(c) && c != '_' && c != '.' && c != '-')
            return false;
    }
    return true;
}

// Reads a command as the shell does, far enough to know the quoting around every position, and
// writes each variable as a reference that keeps its value one literal word there.
class CommandRewriter {
public:
    CommandRewriter(const wxString& text, const CommandVariables& variables) : text_(text), variables_(variables) {}

    wxString Rewrite()
    {
        size_t i = 0;
        return Command(i, false);
    }

private:
    bool At(size_t i, const char* prefix) const { return text_.compare(i, std::strlen(prefix), prefix) == 0; }

    // Appends the reference for a variable that starts at i and steps over it; false when none does.
    bool TakeVariable(size_t& i, Quoting quoting, wxString& out) const
    {
        for (const auto& variable : variables_) {
            const wxString& name = variable.first;
            if (text_.compare(i, name.length(), name) != 0)
                continue;
            const wxString expansion = "${" + GetCommandVariableEnvironmentName(name) + "}";
            switch (quoting) {
            case Quoting::BARE:
                out += "\"" + expansion + "\"";
                break;
            case Quoting::EXPANDED:
                out += expansion;
                break;
            case Quoting::SINGLE:
                out += "'\"" + expansion + "\"'";
                break;
            }
            i += name.length();
            return true;
        }
        return false;
    }

    // The expansions that begin with "$": arithmetic, a command, a parameter; false when none starts at i.
    bool TakeExpansion(size_t& i, bool insideDoubleQuotes, wxString& out)
    {
        if (At(i, "$(("))
            out += Arithmetic(i);
        else if (At(i, "$("))
            out += Substitution(i);
        else if (At(i, "${"))
            out += Parameter(i, insideDoubleQuotes);
        else
            return false;
        return true;
    }

    // The reserved word that starts at i, or empty.
    wxString WordAt(size_t i) const
    {
        size_t end = i;
        while (end < text_.length() && wxIsalpha(text_[end]))
            ++end;
        if (end == i || (end < text_.length() && WordEnds.Find(text_[end]) == wxNOT_FOUND))
            return wxString();
        return text_.Mid(i, end - i);
    }

    // Follows the case commands through a reserved word; whether a command may start after it.
    static bool FollowWord(const wxString& word, bool commandStart, int depth, std::vector<CaseCommand>& cases)
    {
        const bool here = !cases.empty() && cases.back().depth == depth;
        if (word == "case" && commandStart) {
            cases.push_back({CaseCommand::SUBJECT, depth});
        } else if (word == "in" && here && cases.back().state == CaseCommand::SUBJECT) {
            cases.back().state = CaseCommand::PATTERN;
        } else if (word == "esac" && here &&
                   (cases.back().state == CaseCommand::PATTERN || commandStart)) {
            cases.pop_back();
        } else {
            static const wxString leading[] = {"if", "then", "else", "elif", "while", "until", "do"};
            return commandStart && std::find(std::begin(leading), std::end(leading), word) != std::end(leading);
        }
        return false;
    }

    // Unquoted text to the end, or inside "$(" up to (not past) its closing parenthesis. A case
    // pattern's closing parenthesis closes nothing.
    wxString Command(size_t& i, bool substitution)
    {
        wxString out;
        int depth = 0;
        bool wordStart = true, commandStart = true;
        std::vector<CaseCommand> cases;
        while (i < text_.length()) {
            if (TakeVariable(i, Quoting::BARE, out)) {
                wordStart = commandStart = false;
                continue;
            }
            const wxUniChar c = text_[i];
            const bool inPattern = !cases.empty() && cases.back().depth == depth &&
                                   cases.back().state == CaseCommand::PATTERN;
            if (wordStart) {
                const wxString word = WordAt(i);
                if (!word.empty()) {
                    commandStart = FollowWord(word, commandStart, depth, cases);
                    out += word;
                    i += word.length();
                    wordStart = false;
                    continue;
                }
            }
            if (c == '\\') {
                out += text_.Mid(i, 2);
                i += 2;
            } else if (c == '\'') {
                out += SingleQuoted(i);
            } else if (c == '"') {
                out += DoubleQuoted(i);
            } else if (c == '`') {
                out += Backquoted(i, false);
            } else if (TakeExpansion(i, false, out)) {
            } else if (At(i, "<<")) {
                out += HereDocumentOperator(i);
            } else if (c == '#' && wordStart) {
                // A comment: quotes in it quote nothing.
                const size_t end = text_.find('\n', i);
                const size_t stop = end == wxString::npos ? text_.length() : end;
                out += text_.Mid(i, stop - i);
                i = stop;
                continue;
            } else if (inPattern && (c == '(' || c == ')')) {
                if (c == ')')
                    cases.back().state = CaseCommand::BODY;
                out += c;
                ++i;
                wordStart = commandStart = true;
                continue;
            } else if (At(i, ";;") && !cases.empty() && cases.back().depth == depth) {
                cases.back().state = CaseCommand::PATTERN;
                out += ";;";
                i += 2;
                wordStart = commandStart = true;
                continue;
            } else {
                if (c == ')' && substitution && depth == 0)
                    return out;
                depth += c == '(' ? 1 : c == ')' ? -1 : 0;
                out += c;
                ++i;
                if (c == '\n')
                    out += HereDocumentBodies(i);
                wordStart = WordEnds.Find(c) != wxNOT_FOUND;
                if (c != ' ' && c != '\t')
                    commandStart = wxString(";&|(\n").Find(c) != wxNOT_FOUND;
                continue;
            }
            wordStart = commandStart = false;
        }
        return out;
    }

    wxString SingleQuoted(size_t& i)
    {
        wxString out = "'";
        ++i;
        while (i < text_.length() && text_[i] != '\'') {
            if (!TakeVariable(i, Quoting::SINGLE, out))
                out += text_[i++];
        }
        Close(i, '\'', out);
        return out;
    }

    wxString DoubleQuoted(size_t& i)
    {
        wxString out = "\"";
        ++i;
        while (i < text_.length() && text_[i] != '"') {
            if (TakeVariable(i, Quoting::EXPANDED, out) || TakeExpansion(i, true, out))
                continue;
            if (text_[i] == '\\') {
                out += text_.Mid(i, 2);
                i += 2;
            } else if (text_[i] == '`') {
                out += Backquoted(i, true);
            } else {
                out += text_[i++];
            }
        }
        Close(i, '"', out);
        return out;
    }

    wxString Substitution(size_t& i)
    {
        i += 2;
        wxString out = "$(" + Command(i, true);
        Close(i, ')', out);
        return out;
    }

    // "$((...))": the shell expands inside without splitting, and quotes there are errors.
    wxString Arithmetic(size_t& i)
    {
        wxString out = "$((";
        i += 3;
        int depth = 0;
        while (i < text_.length()) {
            if (TakeVariable(i, Quoting::EXPANDED, out) || TakeExpansion(i, true, out))
                continue;
            const wxUniChar c = text_[i];
            if (c == '`') {
                out += Backquoted(i, true);
                continue;
            }
            if (c == ')' && depth == 0 && At(i, "))")) {
                out += "))";
                i += 2;
                return out;
            }
            depth += c == '(' ? 1 : c == ')' ? -1 : 0;
            out += c;
            ++i;
        }
        return out;
    }

    // "${name...word}": the word's quotes quote, except single quotes inside double quotes, and an
    // unquoted value would be split or matched as a pattern, so a variable there is quoted.
    wxString Parameter(size_t& i, bool insideDoubleQuotes)
    {
        wxString out = "${";
        i += 2;
        while (i < text_.length() && text_[i] != '}') {
            if (TakeVariable(i, Quoting::BARE, out) || TakeExpansion(i, insideDoubleQuotes, out))
                continue;
            const wxUniChar c = text_[i];
            if (c == '\\') {
                out += text_.Mid(i, 2);
                i += 2;
            } else if (c == '\'' && !insideDoubleQuotes) {
                out += SingleQuoted(i);
            } else if (c == '"') {
                out += DoubleQuoted(i);
            } else if (c == '`') {
                out += Backquoted(i, insideDoubleQuotes);
            } else {
                out += c;
                ++i;
            }
        }
        Close(i, '}', out);
        return out;
    }

    // "<<" or "<<-" and its delimiter word. A quoted delimiter keeps the lines from being expanded:
    // it is written unquoted, and the lines escaped, so that only the references expand.
    wxString HereDocumentOperator(size_t& i)
    {
        HereDocument document;
        i += 2;
        wxString out = "<<";
        if (At(i, "-")) {
            document.stripTabs = true;
            out += "-";
            ++i;
        }
        while (i < text_.length() && (text_[i] == ' ' || text_[i] == '\t'))
            out += text_[i++];
        wxString word;
        wxUniChar quote = 0;
        for (; i < text_.length() && (quote || WordEnds.Find(text_[i]) == wxNOT_FOUND); ++i) {
            const wxUniChar c = text_[i];
            word += c;
            if (quote) {
                if (c == quote)
                    quote = 0;
                else
                    document.delimiter += c;
            } else if (c == '\'' || c == '"') {
                quote = c;
                document.literal = true;
            } else if (c == '\\' && i + 1 < text_.length()) {
                document.literal = true;
                document.delimiter += text_[++i];
                word += text_[i];
            } else {
                document.delimiter += c;
            }
        }
        document.written = !document.literal                ? word
                           : IsPlainWord(document.delimiter) ? document.delimiter
                                                             : wxString("QUORVEL_END_OF_TEXT");
        pending_.push_back(document);
        return out + document.written;
    }

    // The lines of the here-documents read so far, which begin at i, each up to its delimiter line.
    wxString HereDocumentBodies(size_t& i)
    {
        wxString out;
        const std::vector<HereDocument> documents = std::move(pending_);
        pending_.clear();
        for (const HereDocument& document : documents) {
            while (i < text_.length()) {
                const size_t end = std::min(text_.find('\n', i), text_.length());
                wxString line = text_.Mid(i, end - i);
                if (document.stripTabs)
                    line = line.Mid(line.find_first_not_of('\t') == wxString::npos ? line.length()
                                                                                    : line.find_first_not_of('\t'));
                if (line == document.delimiter) {
                    out += document.written;
                    i = end;
                    break;
                }
                out += HereDocumentLine(i, end, document.literal);
                if (i < text_.length() && text_[i] == '\n')
                    out += text_[i++];
            }
            if (i < text_.length() && text_[i] == '\n')
                out += text_[i++];
        }
        return out;
    }

    // One line of a here-document up to the line end; an expansion may reach past it.
    wxString HereDocumentLine(size_t& i, size_t end, bool literal)
    {
        wxString out;
        while (i < end && i < text_.length()) {
            if (TakeVariable(i, Quoting::EXPANDED, out))
                continue;
            const wxUniChar c = text_[i];
            if (literal) {
                if (c == '\\' || c == '$' || c == '`')
                    out += '\\';
                out += c;
                ++i;
            } else if (c == '\\') {
                out += text_.Mid(i, 2);
                i += 2;
            } else if (c == '`') {
                out += Backquoted(i, false);
            } else if (!TakeExpansion(i, true, out)) {
                out += c;
                ++i;
            }
            end = std::max(end, i);
        }
        return out;
    }

    // The shell reads a backquoted command again after taking the backslashes off "\$", "\`", "\\"
    // (and "\"" inside double quotes): that inner command is rewritten on its own and escaped back.
    wxString Backquoted(size_t& i, bool insideDoubleQuotes)
    {
        const auto escaped = [insideDoubleQuotes](wxUniChar c) {
            return c == '\\' || c == '`' || (insideDoubleQuotes && c == '"');
        };
        wxString inner;
        for (++i; i < text_.length() && text_[i] != '`'; ++i) {
            if (text_[i] == '\\' && i + 1 < text_.length() && (text_[i + 1] == '$' || escaped(text_[i + 1])))
                ++i;
            inner += text_[i];
        }
        wxString out = "`";
        for (wxUniChar c : CommandRewriter(inner, variables_).Rewrite()) {
            if (escaped(c))
                out += '\\';
            out += c;
        }
        Close(i, '`', out);
        return out;
    }

    // Appends the closing character when the text has it (an unclosed quote stays unclosed).
    void Close(size_t& i, wxUniChar closing, wxString& out) const
    {
        if (i < text_.length()) {
            out += closing;
            ++i;
        }
    }

    const wxString& text_;
    const CommandVariables& variables_;
    std::vector<HereDocument> pending_;
};

}  // namespace

wxString GetCommandVariableEnvironmentName(const wxString& variable)
{
    wxString name = variable;
    if (name.StartsWith("$(") && name.EndsWith(")"))
        name = name.Mid(2, name.length() - 3);
    return "QUORVEL_" + name;
}

wxString SubstituteCommandVariables(const wxString& command, const CommandVariables& variables)
{
    return CommandRewriter(command, variables).Rewrite();
}

}  // namespace Quorvel
