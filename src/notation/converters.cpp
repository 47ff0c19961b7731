#include "notation/converters.h"

#include "model/node_kinds.h"
#include "model/node_store.h"
#include "notation/relations.h"

#include <algorithm>
#include <exception>
#include <string_view>

namespace qm {

namespace {

int32_t PositionOf(size_t index) { return static_cast<int32_t>(index + 1); }

// Runs one stage, which returns whether the conversion goes on; any failure
// inside adds the stage's sentence and ends the conversion.
template <typename Stage>
bool RunGuarded(const char* failure, ConversionLog& log, Stage stage)
{
    try {
        return stage();
    } catch (const std::exception&) {
        log.messages.push_back(failure);
        return false;
    }
}

bool PassesCheck(std::string_view form, ErrorList& errors)
{
    if (CheckRepForErrors(form, errors) == 0)
        return true;
    errors.push_back({kTooManyErrors, false});
    return false;
}

// Characters a bracket node does not dominate: blanks, head marks and closings.
bool IsDominatedInSpan(char c)
{
    switch (c) {
    case ' ': case '+': case ',': case '}': case ';': case ')': case '\'':
        return false;
    default:
        return true;
    }
}

// The head value of the bracket opening at index o, whose closing (the first
// one still unpaired) is at index c, or npos when none is left.
int32_t ProsodicValue(std::string_view form, size_t o, size_t c, const std::string& level)
{
    const char next = o + 1 < form.size() ? form[o + 1] : '\0';
    if (level == kMoraNode)
        return next == '+' ? 1 : 0;
    if (level == kSyllableNode)
        return next == '\'' || next == ',' ? 1 : 0;
    if (level == kFootNode) {
        // The stretch up to the closing; none, or one before the opening,
        // leaves an empty stretch.
        if (c == std::string_view::npos || c <= o)
            return 0;
        return form.substr(o, c - o).find('\'') != std::string_view::npos ? 1 : 0;
    }
    return 0;
}

// The indexes of one character in a form, left to right.
std::vector<size_t> IndexesOf(std::string_view form, char c)
{
    std::vector<size_t> indexes;
    for (size_t i = 0; i < form.size(); ++i)
        if (form[i] == c)
            indexes.push_back(i);
    return indexes;
}

std::string SegmentNodeName(char symbol, bool constraint)
{
    if (constraint && symbol == 'I')
        return "I";
    if (constraint && symbol == 'O')
        return "O";
    return std::string(kRootNode);
}

// Room for `more` elements, growing the list's capacity at least twofold, so
// that appending a segment at a time copies the list a few times in all.
template <typename T>
void MakeRoom(std::vector<T>& list, size_t more)
{
    if (list.size() + more > list.capacity())
        list.reserve(std::max(list.size() + more, 2 * list.capacity()));
}

// Where a form's new nodes are numbered from: above everything in the
// candidate, or, for the constraint, above the constraint's own ids.
struct Numbering {
    const TCandidate* candidate = nullptr;
    const TRepresentation* constraint = nullptr;

    int32_t LargestId() const { return candidate ? GetMaxNodeId(*candidate) : GetMaxNodeIdOf(*constraint); }
};

// The features of every segment. Each segment numbers its features above the
// largest id at that moment; the largest id is followed as features are
// added instead of being searched for again.
void AddFeatures(TRepresentation& rep, std::string_view form, const std::vector<int32_t>& segments,
                 Numbering numbering, FeatureLookup& features, std::vector<std::string>& messages)
{
    if (segments.empty())
        return;
    DominatorsByPosition dominators(form.size());
    int32_t largest = numbering.LargestId();
    for (int32_t p : segments) {
        const size_t known = rep.Nodes.size();
        AddSegment(rep, form[static_cast<size_t>(p) - 1], p, NextNodeId(largest), features, dominators, messages);
        for (size_t i = known; i < rep.Nodes.size(); ++i)
            largest = std::max(largest, rep.Nodes[i].Id);
    }
}

// Every segment precedes every segment after it.
void OrderSegments(TRepresentation& rep, const std::vector<int32_t>& segments)
{
    rep.PrecRs.reserve(rep.PrecRs.size() + segments.size() * (segments.size() + 1) / 2);
    for (size_t i = 0; i < segments.size(); ++i)
        for (size_t j = i + 1; j < segments.size(); ++j)
            AddPrecR(rep, {segments[i], segments[j]});
}

// Nodes, prosody, features, precedence and the immediate relations of one form.
void BuildFromForm(TRepresentation& rep, std::string_view form, bool constraint, Numbering numbering,
                   FeatureLookup& features, std::vector<std::string>& messages)
{
    const std::vector<int32_t> segments = SegmentPositions(form);
    for (int32_t p : segments)
        AddNode(rep, {SegmentNodeName(form[static_cast<size_t>(p) - 1], constraint), 0, p});
    GetProsody(rep, form, '{', '}', std::string(kMoraNode));
    GetProsody(rep, form, '.', ';', std::string(kSyllableNode));
    GetProsody(rep, form, '(', ')', std::string(kFootNode));
    AddFeatures(rep, form, segments, numbering, features, messages);
    OrderSegments(rep, segments);
    OrderProsody(rep);
    rep.iPrecRs = GetiPrec(rep.PrecRs, messages);
    rep.iDomRs = GetiDom(rep.DomRs, messages);
}

} // namespace

// ---- Building blocks -----------------------------------------------------------------

const std::vector<Feature>& FeatureLookup::Features(char symbol)
{
    std::optional<std::vector<Feature>>& known = known_[static_cast<unsigned char>(symbol)];
    if (!known)
        known = table_.Lookup(symbol);
    return *known;
}

const std::vector<int32_t>& DominatorsByPosition::Of(const TPairs& domRs, int32_t position)
{
    for (; seen_ < domRs.size(); ++seen_) {
        const TPair pair = domRs[seen_];
        if (pair.second >= 1 && static_cast<size_t>(pair.second) < byPosition_.size())
            byPosition_[static_cast<size_t>(pair.second)].push_back(pair.first);
    }
    if (position < 1 || static_cast<size_t>(position) >= byPosition_.size())
        return none_;
    return byPosition_[static_cast<size_t>(position)];
}

void GetProsody(TRepresentation& rep, std::string_view form, char opening, char closing, const std::string& level)
{
    // Brackets of one level do not nest: the n-th opening pairs with the n-th
    // closing, wherever it stands.
    const std::vector<size_t> openings = IndexesOf(form, opening);
    const std::vector<size_t> closings = IndexesOf(form, closing);
    for (size_t n = 0; n < openings.size(); ++n) {
        const size_t o = openings[n];
        const size_t c = n < closings.size() ? closings[n] : std::string_view::npos;
        const int32_t id = PositionOf(o);
        AddNode(rep, {level, ProsodicValue(form, o, c, level), id});
        if (c == std::string_view::npos)
            continue;
        for (size_t i = o + 1; i < c; ++i)
            if (IsDominatedInSpan(form[i]))
                AddDom(rep, {id, PositionOf(i)});
    }
}

void AddSegment(TRepresentation& rep, char symbol, int32_t key, int32_t firstId, FeatureLookup& features,
                DominatorsByPosition& dominators, std::vector<std::string>& messages)
{
    try {
        // Every feature gets a pair from each X of a pair (X, key) among the
        // pairs present before that feature's own spreading began.
        int32_t id = firstId;
        const std::vector<Feature>& list = features.Features(symbol);
        MakeRoom(rep.Nodes, list.size());
        MakeRoom(rep.DomRs, list.size() * (1 + dominators.Of(rep.DomRs, key).size()));
        for (const Feature& feature : list) {
            AddNode(rep, {feature.name, feature.value, id});
            AddDom(rep, {key, id});
            const std::vector<int32_t>& above = dominators.Of(rep.DomRs, key);
            for (size_t i = 0, present = above.size(); i < present; ++i)
                AddDom(rep, {above[i], id});
            id = NextNodeId(id);
        }
    } catch (const std::exception&) {
        messages.push_back(kFailedToAddSegmentMessage);
    }
}

void OrderProsody(TRepresentation& rep)
{
    const std::string_view levels[] = {kMoraNode, kSyllableNode, kFootNode};
    std::vector<int32_t> ids[3];
    for (const TNode& node : rep.Nodes)
        for (size_t level = 0; level < 3; ++level)
            if (node.Name == levels[level])
                ids[level].push_back(node.Id);
    for (const std::vector<int32_t>& level : ids)
        for (int32_t a : level)
            for (int32_t b : level)
                if (a < b)
                    AddPrecR(rep, {a, b});
}

// ---- Stages ------------------------------------------------------------------------------

bool ConvertInputForm(TCandidate& candidate, std::string_view form, FeatureLookup& features, ConversionLog& log)
{
    candidate.Input = TRepresentation{};
    return RunGuarded(kInputFailedMessage, log, [&] {
        if (!PassesCheck(form, log.errors))
            return false;
        BuildFromForm(candidate.Input, form, false, Numbering{&candidate, nullptr}, features, log.messages);
        return true;
    });
}

bool RebuildCorrRs(TCandidate& candidate, const TPairs& corrCols, ConversionLog& log)
{
    return RunGuarded(kCorrespondenceFailedMessage, log, [&] {
        BuildCorrRs(candidate, corrCols);
        return true;
    });
}

bool ConvertOutputForm(TCandidate& candidate, std::string_view form, const TPairs& corrCols,
                       FeatureLookup& features, ConversionLog& log)
{
    candidate.Output = TRepresentation{};
    candidate.CorrRs.clear();
    candidate.CandKRs.clear();
    candidate.CandGRs.clear();
    const bool built = RunGuarded(kOutputFailedMessage, log, [&] {
        if (!PassesCheck(form, log.errors))
            return false;
        BuildFromForm(candidate.Output, form, false, Numbering{&candidate, nullptr}, features, log.messages);
        CheckHeads(candidate.Output, log.errors);
        return true;
    });
    return built && RebuildCorrRs(candidate, corrCols, log) &&
           RunGuarded(kKFailedMessage, log, [&] {
               BuildK(candidate);
               return true;
           }) &&
           RunGuarded(kGFailedMessage, log, [&] {
               BuildG(candidate);
               return true;
           });
}

bool ConvertConstraintForm(TRepresentation& constraint, std::string_view form, FeatureLookup& features,
                           ConversionLog& log)
{
    constraint = TRepresentation{};
    return RunGuarded(kConstraintFailedMessage, log, [&] {
        if (!PassesCheck(form, log.errors))
            return false;
        BuildFromForm(constraint, form, true, Numbering{nullptr, &constraint}, features, log.messages);
        return true;
    });
}

} // namespace qm
