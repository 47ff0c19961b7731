// What output conversion adds after building the output form: the head
// checks, the correspondence from the drawn lines, and K and G. Every scan of
// a list for the pairs or the node of one id is a lookup in an index built
// once, so that each step takes time in proportion to what it reads and writes.

#include "notation/converters.h"

#include "model/id_index.h"
#include "model/node_kinds.h"
#include "model/node_store.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace qm {

namespace {

// Immediate-dominance pairs from a foot to a head syllable and from a
// syllable to a head mora, summed over every node of those names (a node
// listed twice counts its pairs twice).
struct HeadDaughters {
    int ofFeet = 0;
    int ofSyllables = 0;
};

HeadDaughters CountHeadDaughters(const TRepresentation& rep)
{
    const LastNodeById nodes(rep.Nodes);
    std::vector<int> headSyllablesBelow(nodes.Count(), 0); // per id of a node
    std::vector<int> headMorasBelow(nodes.Count(), 0);
    for (TPair pair : rep.iDomRs) {
        const int above = nodes.Number(pair.first);
        const TNode* below = nodes.Find(pair.second);
        if (above < 0 || !below || below->Value != 1)
            continue;
        if (below->Name == kSyllableNode)
            ++headSyllablesBelow[static_cast<size_t>(above)];
        else if (below->Name == kMoraNode)
            ++headMorasBelow[static_cast<size_t>(above)];
    }
    HeadDaughters counts;
    for (const TNode& node : rep.Nodes) {
        if (node.Name == kFootNode)
            counts.ofFeet += headSyllablesBelow[static_cast<size_t>(nodes.Number(node.Id))];
        else if (node.Name == kSyllableNode)
            counts.ofSyllables += headMorasBelow[static_cast<size_t>(nodes.Number(node.Id))];
    }
    return counts;
}

// The id of the node at a grid column; none when the column lies beyond every id.
std::optional<int32_t> IdOfColumn(int32_t column)
{
    if (column == INT32_MAX)
        return std::nullopt;
    return column + 1;
}

// The ids the lines name on one side, removed lines and columns past every id left out.
std::vector<int32_t> IdsOfLines(const TPairs& corrCols, bool input)
{
    std::vector<int32_t> ids;
    ids.reserve(corrCols.size());
    for (TPair columns : corrCols)
        if (columns.first != -1)
            if (const std::optional<int32_t> id = IdOfColumn(input ? columns.first : columns.second))
                ids.push_back(*id);
    return ids;
}

bool IsRootWithId(const LastNodeById& nodes, std::optional<int32_t> id)
{
    const TNode* node = id ? nodes.Find(*id) : nullptr;
    return node && node->Name == kRootNode;
}

std::vector<int32_t> Ends(const TPairs& pairs, bool first)
{
    std::vector<int32_t> ends;
    ends.reserve(pairs.size());
    for (TPair pair : pairs)
        ends.push_back(first ? pair.first : pair.second);
    return ends;
}

} // namespace

void CheckHeads(const TRepresentation& output, ErrorList& errors)
{
    int feet = 0, headFeet = 0, syllables = 0;
    for (const TNode& node : output.Nodes) {
        if (node.Name == kFootNode) {
            ++feet;
            headFeet += node.Value == 1 ? 1 : 0;
        } else if (node.Name == kSyllableNode) {
            ++syllables;
        }
    }
    if (headFeet == 0)
        errors.push_back({kNoHeadFeet, true});
    else if (headFeet > 1)
        errors.push_back({kMoreThanOneHeadFoot, true});
    // Only the totals are compared, not each bracket on its own.
    const HeadDaughters heads = CountHeadDaughters(output);
    if (feet != heads.ofFeet)
        errors.push_back({kFootHeadError, false});
    if (syllables != heads.ofSyllables)
        errors.push_back({kSyllableHeadError, false});
}

void BuildCorrRs(TCandidate& candidate, const TPairs& corrCols)
{
    candidate.CorrRs.clear();
    const LastNodeById inputNodes(candidate.Input.Nodes, IdsOfLines(corrCols, true));
    const LastNodeById outputNodes(candidate.Output.Nodes, IdsOfLines(corrCols, false));
    for (TPair columns : corrCols) {
        if (columns.first == -1)
            continue; // a removed line
        const std::optional<int32_t> in = IdOfColumn(columns.first);
        const std::optional<int32_t> out = IdOfColumn(columns.second);
        if (IsRootWithId(inputNodes, in) && IsRootWithId(outputNodes, out))
            candidate.CorrRs.push_back({*in, *out});
    }
}

void BuildK(TCandidate& candidate)
{
    TRepresentation& output = candidate.Output;
    output.KRs.clear();
    // New O and I nodes are numbered one at a time above the whole candidate.
    int32_t largest = GetMaxNodeId(candidate);
    auto addPlaceholder = [&](const char* name) {
        const int32_t id = NextNodeId(largest);
        AddNode(output, {name, 0, id});
        largest = std::max(largest, id);
        return id;
    };
    const PartnersById outputPartners(candidate.CorrRs, PartnersById::Key::First);
    const PartnersById inputPartners(candidate.CorrRs, PartnersById::Key::Second);
    for (const TNode& root : candidate.Input.Nodes) {
        if (root.Name != kRootNode)
            continue;
        const std::span<const int32_t> partners = outputPartners.Of(root.Id);
        for (int32_t partner : partners)
            output.KRs.push_back({root.Id, partner});
        if (partners.empty())
            output.KRs.push_back({root.Id, addPlaceholder("O")});
    }
    const size_t outputNodes = output.Nodes.size(); // the O and I nodes added here are no ROOTs
    for (size_t i = 0; i < outputNodes; ++i) {
        const int32_t root = output.Nodes[i].Id;
        if (output.Nodes[i].Name == kRootNode && inputPartners.Of(root).empty())
            output.KRs.push_back({addPlaceholder("I"), root});
    }
}

void BuildG(TCandidate& candidate)
{
    const TRepresentation& input = candidate.Input;
    TRepresentation& output = candidate.Output;
    output.GRs.clear();
    // Only what a corresponding ROOT dominates is looked up.
    const std::vector<int32_t> inputRoots = Ends(candidate.CorrRs, true);
    const std::vector<int32_t> outputRoots = Ends(candidate.CorrRs, false);
    const PartnersById outputPartners(candidate.CorrRs, PartnersById::Key::First);
    const PartnersById inputPartners(candidate.CorrRs, PartnersById::Key::Second);
    const PartnersById belowOutput(output.DomRs, PartnersById::Key::First, outputRoots);
    const PartnersById belowInput(input.DomRs, PartnersById::Key::First, inputRoots);
    for (const TNode& node : input.Nodes)
        for (int32_t partner : outputPartners.Of(node.Id))
            for (int32_t below : belowOutput.Of(partner))
                output.GRs.push_back({true, node.Id, below});
    for (const TNode& node : output.Nodes)
        for (int32_t partner : inputPartners.Of(node.Id))
            for (int32_t below : belowInput.Of(partner))
                output.GRs.push_back({false, node.Id, below});
}

} // namespace qm
