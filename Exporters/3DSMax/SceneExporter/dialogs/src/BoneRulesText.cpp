/*
 * Turns bone rules into text and back, one rule to a line, such as "boneTree Spine=exclude".
 * Parsing indexes the scene's nodes by name once, then reads each line against that index. Lines
 * that are no rule, or that name no node in the scene, are dropped without a message.
 */
#include "dialogs/BoneRulesText.h"

#include "foundation/TextConversions.h"

#include "MaxSdk/INode.h"
#include "MaxSdk/Interface.h"

#include <string>
#include <unordered_map>

namespace Quorvel {

namespace {

bool IsSpace(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The scene's nodes by name, gathered once per text: a text of many rules would otherwise walk the
// scene once per line. The first node of a name in depth-first order wins, as the host's own look-up.
class NodesByName {
public:
    NodesByName()
    {
        std::vector<INode*> pending = {GetCOREInterface()->GetRootNode()};
        while (!pending.empty()) {
            INode* node = pending.back();
            pending.pop_back();
            // The root is walked but not stored, so no rule can name it.
            if (node != GetCOREInterface()->GetRootNode())
                nodes.emplace(node->GetName(), node);
            // Children are pushed last to first, so the first child is popped next. That gives
            // depth-first order, and emplace keeps the earliest node of a repeated name.
            for (int i = node->NumberOfChildren() - 1; i >= 0; --i)
                pending.push_back(node->GetChildNode(i));
        }
    }
    INode* Find(const wxString& name) const
    {
        const auto found = nodes.find(name.ToStdString(wxConvUTF8));
        return found == nodes.end() ? nullptr : found->second;
    }

private:
    std::unordered_map<std::string, INode*> nodes;
};

// Reads "keyword name = value"; false for a line that is no rule.
bool ParseRuleLine(const wxString& line, const NodesByName& scene, AllowExportBoneEntry& rule)
{
    size_t keywordEnd = 0;
    while (keywordEnd < line.length() && !IsSpace(line[keywordEnd]))
        ++keywordEnd;
    size_t nameStart = keywordEnd;
    while (nameStart < line.length() && IsSpace(line[nameStart]))
        ++nameStart;
    // Rejects a line of a single word and one whose second word starts with '#'.
    if (keywordEnd == line.length() || nameStart == line.length() || line[nameStart] == '#')
        return false;
    const wxString keyword = line.substr(0, keywordEnd);
    if (keyword.CmpNoCase("bone") == 0)
        rule.recursive = false;
    else if (keyword.CmpNoCase("boneTree") == 0)
        rule.recursive = true;
    else
        return false;
    // The last equals sign divides the line, so a name may contain one: "bone a=b=include" gives
    // the name "a=b" and the value "include". An empty name or value is no rule.
    const size_t equals = line.rfind('=');
    if (equals == wxString::npos || equals <= nameStart || equals + 1 == line.length())
        return false;
    wxString name = line.substr(nameStart, equals - nameStart);
    wxString value = line.substr(equals + 1);
    // The name already starts at a non-space character, so only its end needs trimming.
    name.Trim(true);
    value.Trim(false);
    rule.bone = ObjectAccessor(scene.Find(name));
    // Any value but "include", in whatever case, reads as exclude.
    rule.allow = value.CmpNoCase("include") == 0;
    return rule.bone.node != nullptr;
}

}  // namespace

wxString FormatBoneRule(const AllowExportBoneEntry& rule)
{
    return (rule.recursive ? "boneTree " : "bone ") + rule.bone.GetFullName() + "=" +
           (rule.allow ? "include" : "exclude") + "\n";
}

wxString FormatBoneRules(const std::vector<AllowExportBoneEntry>& rules)
{
    wxString text;
    for (const AllowExportBoneEntry& rule : rules)
        text += FormatBoneRule(rule);
    return text;
}

std::vector<AllowExportBoneEntry> ParseBoneRules(const wxString& text)
{
    std::vector<wxString> lines;
    SplitString(lines, text, "\n", SPLIT_TRIM | SPLIT_SKIP_EMPTY);
    std::vector<AllowExportBoneEntry> rules;
    // Returns before the scene is walked, as there is nothing to look up.
    if (lines.empty())
        return rules;
    const NodesByName scene;
    for (const wxString& line : lines) {
        AllowExportBoneEntry rule;
        if (ParseRuleLine(line, scene, rule))
            rules.push_back(rule);
    }
    return rules;
}

}  // namespace Quorvel
