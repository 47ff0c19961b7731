#include "notation/converters.h"

#include "model/node_store.h"
#include "notation/relations.h"

#include <algorithm>
#include <exception>

namespace qm {

namespace {

inline constexpr const char* kMora = "MORA";
inline constexpr const char* kSyllable = "SYLLABLE";
inline constexpr const char* kFoot = "FOOT";
inline constexpr const char* kRoot = "ROOT";

// The id after `id`. Ids are 32-bit; past the largest one the count wraps
// around instead of overflowing (only hand-edited ids get that far).
int32_t NextId(int32_t id)
{
    return static_cast<int32_t>(static_cast<uint32_t>(id) + 1u);
}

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

// The head value of the bracket opening at index o of the marked copy.
int32_t ProsodicValue(std::string_view marked, size_t o, const std::string& level)
{
    const char next = o + 1 < marked.size() ? marked[o + 1] : '\0';
    if (level == kMora)
        return next == '+' ? 1 : 0;
    if (level == kSyllable)
        return next == '\'' || next == ',' ? 1 : 0;
    if (level == kFoot) {
        // The stretch up to the first closing still unpaired; none, or one
        // before the opening, leaves an empty stretch.
        const size_t close = marked.find(')');
        if (close == std::string_view::npos || close <= o)
            return 0;
        return marked.substr(o, close - o).find('\'') != std::string_view::npos ? 1 : 0;
    }
    return 0;
}

std::string SegmentNodeName(char symbol, bool constraint)
{
    if (constraint && symbol == 'I')
        return "I";
    if (constraint && symbol == 'O')
        return "O";
    return kRoot;
}

// Where a form's new nodes are numbered from: above everything in the
// candidate, or, for the constraint, above the constraint's own ids.
struct Numbering {
    const TCandidate* candidate = nullptr;
    const TRepresentation* constraint = nullptr;

    int32_t FirstNewId() const
    {
        return NextId(candidate ? GetMaxNodeId(*candidate) : GetMaxNodeIdOf(*constraint));
    }
};

// Nodes, prosody, features, precedence and the immediate relations of one form.
void BuildFromForm(TRepresentation& rep, std::string_view form, bool constraint, Numbering numbering,
                   FeatureLookup& features, std::vector<std::string>& messages)
{
    const std::vector<int32_t> segments = SegmentPositions(form);
    for (int32_t p : segments)
        AddNode(rep, {SegmentNodeName(form[p - 1], constraint), 0, p});
    GetProsody(rep, form, '{', '}', kMora);
    GetProsody(rep, form, '.', ';', kSyllable);
    GetProsody(rep, form, '(', ')', kFoot);
    for (int32_t p : segments)
        AddSegment(rep, form[p - 1], p, numbering.FirstNewId(), features, messages);
    for (size_t i = 0; i < segments.size(); ++i)
        for (size_t j = i + 1; j < segments.size(); ++j)
            AddPrecR(rep, {segments[i], segments[j]});
    OrderProsody(rep);
    rep.iPrecRs = GetiPrec(rep.PrecRs, messages);
    rep.iDomRs = GetiDom(rep.DomRs, messages);
}

int CountNodes(const TRepresentation& rep, const std::string& name, std::optional<int32_t> value = std::nullopt)
{
    return static_cast<int>(std::count_if(rep.Nodes.begin(), rep.Nodes.end(), [&](const TNode& node) {
        return node.Name == name && (!value || node.Value == *value);
    }));
}

// The immediate-dominance pairs from any node named `parent` to a head node
// named `daughter`, counted over all such parents.
int CountHeadDaughters(const TRepresentation& rep, const std::string& parent, const std::string& daughter)
{
    int count = 0;
    for (const TNode& node : rep.Nodes) {
        if (node.Name != parent)
            continue;
        for (TPair pair : rep.iDomRs) {
            if (pair.first != node.Id)
                continue;
            const TNode below = GetNodeById(rep, pair.second);
            if (below.Name == daughter && below.Value == 1)
                ++count;
        }
    }
    return count;
}

// The id of the node at a grid column; none when the column lies beyond every id.
std::optional<int32_t> IdOfColumn(int32_t column)
{
    if (column == INT32_MAX)
        return std::nullopt;
    return column + 1;
}

bool IsRootWithId(const TRepresentation& rep, std::optional<int32_t> id)
{
    return id && GetNodeById(rep, *id).Name == kRoot;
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

void GetProsody(TRepresentation& rep, std::string_view form, char opening, char closing, const std::string& level)
{
    // The private copy is marked as brackets are paired: a paired closing
    // becomes a blank and a paired opening "|", so neither is found again.
    std::string marked(form);
    size_t o;
    while ((o = marked.find(opening)) != std::string::npos) {
        const int32_t id = PositionOf(o);
        AddNode(rep, {level, ProsodicValue(marked, o, level), id});
        const size_t c = marked.find(closing);
        if (c != std::string::npos) {
            for (size_t i = o + 1; i < c; ++i)
                if (IsDominatedInSpan(marked[i]))
                    AddDom(rep, {id, PositionOf(i)});
            marked[c] = ' ';
        }
        marked[o] = '|';
    }
}

void AddSegment(TRepresentation& rep, char symbol, int32_t key, int32_t firstId, FeatureLookup& features,
                std::vector<std::string>& messages)
{
    try {
        // Every feature gets a pair from each X of a pair (X, key) found among
        // the pairs present before that feature's own spreading began; the
        // list of those X grows as the scan reaches pairs appended since.
        std::vector<int32_t> above;
        size_t scanned = 0;
        int32_t id = firstId;
        for (const Feature& feature : features.Features(symbol)) {
            AddNode(rep, {feature.name, feature.value, id});
            AddDom(rep, {key, id});
            for (const size_t present = rep.DomRs.size(); scanned < present; ++scanned)
                if (rep.DomRs[scanned].second == key)
                    above.push_back(rep.DomRs[scanned].first);
            for (int32_t x : above)
                AddDom(rep, {x, id});
            id = NextId(id);
        }
    } catch (const std::exception&) {
        messages.push_back(kFailedToAddSegmentMessage);
    }
}

void OrderProsody(TRepresentation& rep)
{
    for (const char* level : {kMora, kSyllable, kFoot}) {
        std::vector<int32_t> ids;
        for (const TNode& node : rep.Nodes)
            if (node.Name == level)
                ids.push_back(node.Id);
        for (int32_t a : ids)
            for (int32_t b : ids)
                if (a < b)
                    AddPrecR(rep, {a, b});
    }
}

void CheckHeads(const TRepresentation& output, ErrorList& errors)
{
    const int headFeet = CountNodes(output, kFoot, 1);
    if (headFeet == 0)
        errors.push_back({kNoHeadFeet, true});
    else if (headFeet > 1)
        errors.push_back({kMoreThanOneHeadFoot, true});
    // Only the totals are compared, not each bracket on its own.
    if (CountNodes(output, kFoot) != CountHeadDaughters(output, kFoot, kSyllable))
        errors.push_back({kFootHeadError, false});
    if (CountNodes(output, kSyllable) != CountHeadDaughters(output, kSyllable, kMora))
        errors.push_back({kSyllableHeadError, false});
}

void BuildCorrRs(TCandidate& candidate, const TPairs& corrCols)
{
    candidate.CorrRs.clear();
    for (TPair columns : corrCols) {
        if (columns.first == -1)
            continue; // a removed line
        const std::optional<int32_t> in = IdOfColumn(columns.first);
        const std::optional<int32_t> out = IdOfColumn(columns.second);
        if (IsRootWithId(candidate.Input, in) && IsRootWithId(candidate.Output, out))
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
        const int32_t id = NextId(largest);
        AddNode(output, {name, 0, id});
        largest = std::max(largest, id);
        return id;
    };
    for (const TNode& root : candidate.Input.Nodes) {
        if (root.Name != kRoot)
            continue;
        bool corresponds = false;
        for (TPair corr : candidate.CorrRs) {
            if (corr.first == root.Id) {
                output.KRs.push_back({root.Id, corr.second});
                corresponds = true;
            }
        }
        if (!corresponds)
            output.KRs.push_back({root.Id, addPlaceholder("O")});
    }
    const size_t outputNodes = output.Nodes.size(); // the O and I nodes added here are no ROOTs
    for (size_t i = 0; i < outputNodes; ++i) {
        const TNode root = output.Nodes[i];
        if (root.Name != kRoot)
            continue;
        const bool corresponds = std::any_of(candidate.CorrRs.begin(), candidate.CorrRs.end(),
                                             [&](TPair corr) { return corr.second == root.Id; });
        if (!corresponds)
            output.KRs.push_back({addPlaceholder("I"), root.Id});
    }
}

void BuildG(TCandidate& candidate)
{
    const TRepresentation& input = candidate.Input;
    TRepresentation& output = candidate.Output;
    output.GRs.clear();
    for (const TNode& node : input.Nodes)
        for (TPair corr : candidate.CorrRs)
            if (corr.first == node.Id)
                for (TPair dom : output.DomRs)
                    if (dom.first == corr.second)
                        output.GRs.push_back({true, node.Id, dom.second});
    for (const TNode& node : output.Nodes)
        for (TPair corr : candidate.CorrRs)
            if (corr.second == node.Id)
                for (TPair dom : input.DomRs)
                    if (dom.first == corr.first)
                        output.GRs.push_back({false, node.Id, dom.second});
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
