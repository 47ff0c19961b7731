#include "trees/read_back.h"

#include "model/node_kinds.h"
#include "model/node_values.h"
#include "model/text.h"
#include "trees/labels.h"

#include <optional>
#include <string_view>

namespace qm {

namespace {

bool ReadInto(std::string_view text, int32_t& target)
{
    const std::optional<int32_t> value = ReadInteger(text);
    if (!value)
        return false;
    target = *value;
    return true;
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// The text after the first `skip` characters, trimmed.
std::string TrimmedFrom(std::string_view text, size_t skip)
{
    return Trim(skip < text.size() ? text.substr(skip) : std::string_view{});
}

// "* voice", "α voice", "-α SYLLABLE": an open value, a blank and a name.
// Before these were read, such labels gave an empty name (or, for "-α", a
// feature named "α voice"), which matches nothing; "- α voice" keeps that reading.
bool ReadOpenValueAndName(const std::string& rest, TNode& node)
{
    const std::optional<ReadOpenValue> open = ReadOpenValueAtStart(rest);
    if (!open || open->length >= rest.size() || rest[open->length] != ' ')
        return false;
    std::string name = TrimmedFrom(rest, open->length);
    if (name.empty())
        return false;
    node.Name = std::move(name);
    node.Value = open->value;
    return true;
}

// Name and value from what follows the id's ":" (already trimmed, not empty).
void ReadNameAndValue(const std::string& rest, TNode& node)
{
    if (ReadOpenValueAndName(rest, node))
        return;
    if (StartsWith(rest, "R")) {
        node.Name = kRootNode;
        node.Value = 0;
    } else if (StartsWith(rest, "+")) {
        node.Name = TrimmedFrom(rest, 1);
        node.Value = 1;
    } else if (StartsWith(rest, "-")) {
        node.Name = TrimmedFrom(rest, 1);
        node.Value = 0;
    } else if (StartsWith(rest, "Head")) {
        node.Name = TrimmedFrom(rest, 4);
        node.Value = 1;
    } else if (StartsWith(rest, "Non-head")) {
        node.Name = TrimmedFrom(rest, 8);
        node.Value = 0;
    }
    // Anything else (a number written for an unusual value, say) leaves the
    // name empty and the value 0.
}

enum class HeadingKind { None, Nodes, Pairs, G };

struct Heading {
    HeadingKind kind = HeadingKind::None;
    TPairs* pairs = nullptr;
    char separator = 0;
};

template <typename Arrays>
Heading HeadingOf(const std::string& label, Arrays& rep)
{
    if (label == kHeadingNodes)
        return {HeadingKind::Nodes};
    if (label == kHeadingPrecedence)
        return {HeadingKind::Pairs, &rep.PrecRs, '<'};
    if (label == kHeadingImmediatePrecedence)
        return {HeadingKind::Pairs, &rep.iPrecRs, '<'};
    if (label == kHeadingDominance)
        return {HeadingKind::Pairs, &rep.DomRs, '^'};
    if (label == kHeadingImmediateDominance)
        return {HeadingKind::Pairs, &rep.iDomRs, '^'};
    if (label == kHeadingK)
        return {HeadingKind::Pairs, &rep.KRs, 'K'};
    if (label == kHeadingG)
        return {HeadingKind::G};
    return {};
}

// Appends one element for the child before reading it, so that a failing
// label still leaves its partly read element behind.
template <typename Arrays>
bool ReadChild(const Heading& heading, const std::string& label, Arrays& rep)
{
    switch (heading.kind) {
    case HeadingKind::Nodes:
        rep.Nodes.push_back(TNode{"", 0, 0});
        return ReadNodeLabel(label, rep.Nodes.back());
    case HeadingKind::Pairs:
        heading.pairs->push_back(TPair{0, 0});
        return ReadPairLabel(label, heading.separator, heading.pairs->back());
    case HeadingKind::G:
        rep.GRs.push_back(TGTriple{false, 0, 0});
        return ReadGLabel(label, rep.GRs.back());
    case HeadingKind::None:
        break;
    }
    return true;
}

} // namespace

bool ReadNodeLabel(const std::string& label, TNode& node)
{
    const size_t colon = label.find(':');
    if (colon == std::string::npos)
        return false;
    // Blanks before the number are allowed, nothing after it: "12 : ROOT" fails.
    if (!ReadInto(std::string_view(label).substr(0, colon), node.Id))
        return false;
    const std::string rest = TrimmedFrom(label, colon + 1);
    if (rest.empty())
        return false;
    ReadNameAndValue(rest, node);
    return true;
}

bool ReadPairLabel(const std::string& label, char separator, TPair& pair)
{
    const size_t at = label.find(separator);
    if (at == std::string::npos)
        return false;
    if (!ReadInto(Trim(std::string_view(label).substr(0, at)), pair.first))
        return false;
    return ReadInto(TrimmedFrom(label, at + 1), pair.second);
}

bool ReadGLabel(const std::string& label, TGTriple& triple)
{
    triple.FromInput = !label.empty() && label[0] == 'I';
    const size_t g = label.find('G');
    if (g == std::string::npos)
        return false;
    // The first two characters are the side prefix ("I:" or "O:"), skipped
    // whatever they hold.
    const std::string_view root = g > 2 ? std::string_view(label).substr(2, g - 2) : std::string_view{};
    if (!ReadInto(Trim(root), triple.RootId))
        return false;
    return ReadInto(TrimmedFrom(label, g + 1), triple.TargetId);
}

std::optional<TPair> RelationItemIds(const std::string& heading, const std::string& label)
{
    TRepresentation scratch;
    const Heading kind = HeadingOf(heading, scratch);
    if (kind.kind == HeadingKind::Pairs) {
        TPair pair;
        if (ReadPairLabel(label, kind.separator, pair))
            return pair;
    } else if (kind.kind == HeadingKind::G) {
        TGTriple triple;
        if (ReadGLabel(label, triple))
            return TPair{triple.RootId, triple.TargetId};
    }
    return std::nullopt;
}

namespace {

// The children of one heading item, read into the arrays it names; an item
// that is no heading is skipped with everything under it.
template <typename Arrays>
bool ReadHeading(const TreeItem& item, Arrays& rep)
{
    const Heading heading = HeadingOf(item.label, rep);
    if (heading.kind == HeadingKind::None)
        return true;
    for (const auto& child : item.children)
        if (!ReadChild(heading, child->label, rep))
            return false;
    return true;
}

} // namespace

bool ReadRepresentationFromTree(const TreeModel& tree, TRepresentation& rep)
{
    rep = TRepresentation{};
    for (const auto& top : tree.TopLevel()) {
        if (top->label == kHeadingAbsent) {
            for (const auto& heading : top->children)
                if (!ReadHeading(*heading, rep.Absent))
                    return false;
            continue;
        }
        if (!ReadHeading(*top, rep))
            return false;
    }
    return true;
}

} // namespace qm
