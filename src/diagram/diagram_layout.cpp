#include "diagram/diagram_layout.h"

#include "diagram/constraint_sides.h"
#include "model/node_values.h"
#include "trees/labels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace qm {

namespace {

const std::string kRoot = "ROOT";
const std::string kFoot = "FOOT";
const std::string kSyllable = "SYLLABLE";
const std::string kMora = "MORA";
const std::string kInsertion = "I";
const std::string kDeletion = "O";
const std::string kWord = "WORD";
const std::string kMinus = "\xE2\x88\x92"; // minus sign

// Each distinct text is measured once per layout: a 50-cell candidate with its
// features shown has over a thousand labels but only a few dozen texts.
class Measurer {
public:
    explicit Measurer(const MeasureText& measure) : measure_(measure) {}
    TextSize Of(const std::string& text, LabelStyle style)
    {
        std::string key = text;
        key.push_back(static_cast<char>('0' + static_cast<int>(style)));
        auto found = known_.find(key);
        if (found == known_.end())
            found = known_.emplace(std::move(key), measure_(text, style)).first;
        return found->second;
    }

private:
    const MeasureText& measure_;
    std::unordered_map<std::string, TextSize> known_;
};

// "*", "α", "−α": an open value as written, with a true minus sign.
std::string OpenText(int32_t value)
{
    std::string text = OpenValueText(value).value_or("");
    if (!text.empty() && text[0] == '-')
        text = kMinus + text.substr(1);
    return text;
}

std::string ProsodyLabel(const TNode& node)
{
    const std::string base = node.Name == kFoot ? "Ft" : node.Name == kSyllable ? "\xCF\x83" : "\xCE\xBC"; // σ μ
    return OpenText(node.Value) + base;
}

std::string FeatureLabel(const TNode& node)
{
    if (IsOpenValue(node.Value)) // a narrow space: small type runs "α" into "a"
        return OpenText(node.Value) + "\xE2\x80\xAF" + node.Name;
    if (node.Value == 1)
        return "+" + node.Name;
    if (node.Value == 0)
        return kMinus + node.Name;
    return std::to_string(node.Value) + " " + node.Name;
}

DiagramTier ProsodyTier(const std::string& name)
{
    if (name == kFoot)
        return DiagramTier::Foot;
    if (name == kSyllable)
        return DiagramTier::Syllable;
    return DiagramTier::Mora;
}

bool IsProsody(const std::string& name) { return name == kFoot || name == kSyllable || name == kMora; }
bool IsPlaceholderName(const std::string& name) { return name == kInsertion || name == kDeletion; }
bool InSegmentRow(DiagramTier tier) { return tier == DiagramTier::Segment || tier == DiagramTier::Other; }

int64_t Key(DiagramSide side, int32_t id) { return (static_cast<int64_t>(side) << 32) | static_cast<uint32_t>(id); }

struct Relation {
    TPair pair;
    bool absent = false;
};
struct GRelation {
    TGTriple triple;
    bool absent = false;
};

// One representation as the layout reads it: its nodes (the last of each id,
// which a node lookup finds) and its relations, the absent part's included.
struct Source {
    DiagramSide side = DiagramSide::Output;
    const TRepresentation* rep = nullptr;
    const FormColumns* columns = nullptr;
    std::vector<std::pair<TNode, bool>> nodes; // node, absent
    std::vector<Relation> iDom, dom, prec, k;
    std::vector<GRelation> g;
};

template <typename Part>
void AddRelations(Source& source, const Part& part, bool absent)
{
    for (const TPair& pair : part.iDomRs)
        source.iDom.push_back({pair, absent});
    for (const TPair& pair : part.DomRs)
        source.dom.push_back({pair, absent});
    for (const TPairs* pairs : {&part.iPrecRs, &part.PrecRs})
        for (const TPair& pair : *pairs)
            source.prec.push_back({pair, absent});
    for (const TPair& pair : part.KRs)
        source.k.push_back({pair, absent});
    for (const TGTriple& triple : part.GRs)
        source.g.push_back({triple, absent});
}

Source ReadSource(DiagramSide side, const TRepresentation& rep, const FormColumns& columns)
{
    Source source{side, &rep, &columns, {}, {}, {}, {}, {}, {}};
    std::unordered_map<int32_t, size_t> last;
    for (size_t i = 0; i < rep.Nodes.size(); ++i)
        last[rep.Nodes[i].Id] = i;
    for (size_t i = 0; i < rep.Nodes.size(); ++i)
        if (last.at(rep.Nodes[i].Id) == i)
            source.nodes.push_back({rep.Nodes[i], false});
    // An id both present and absent is drawn once, as present.
    std::unordered_map<int32_t, size_t> lastAbsent;
    for (size_t i = 0; i < rep.Absent.Nodes.size(); ++i)
        lastAbsent[rep.Absent.Nodes[i].Id] = i;
    for (size_t i = 0; i < rep.Absent.Nodes.size(); ++i)
        if (lastAbsent.at(rep.Absent.Nodes[i].Id) == i && !last.count(rep.Absent.Nodes[i].Id))
            source.nodes.push_back({rep.Absent.Nodes[i], true});
    AddRelations(source, rep, false);
    AddRelations(source, rep.Absent, true);
    return source;
}

// A place across the segment rows: at most one label of the output's row
// above at most one of the input's row.
struct Slot {
    int out = -1;
    int in = -1;
    double center = 0;
};

class Builder {
public:
    Builder(const IpaSymbols* symbols, const DiagramOptions& options, const MeasureText& measure,
            const LocusHighlight* highlight)
        : symbols_(symbols), options_(options), measure_(measure), highlight_(highlight)
    {
    }

    // Nodes of one source. inputSide: the ids drawn in the input's part (all
    // of them for a candidate's input).
    void AddNodes(const Source& source, const std::function<bool(int32_t)>& inputSide, bool constraint);
    // Placeholders stand opposite their partner, which the K pairs name.
    void AnchorPlaceholders(const Source& source, DiagramSide partnerSide, bool partnerFirst);
    void AddWord();
    void PlaceSegmentRows(const std::vector<TPair>& links, const std::vector<const Source*>& sources);
    void PlaceProsody(const std::vector<const Source*>& sources);
    void PlaceRows();
    void AddAssociationLines(const Source& source);
    void AddWordLines();
    void AddDominanceLines(const Source& source);
    // Which ends a pair must have to be drawn.
    enum class Ends { Segments, PlaceholderFirst, PlaceholderSecond, Any };
    void AddCrossLines(const std::vector<std::pair<TPair, bool>>& pairs, DiagramSide firstSide,
                       DiagramSide secondSide, Ends ends);
    void AddGLines(const Source& source);
    void AddHighlightLines(const Source& input, const Source& output);
    void AddRowCaptions();
    DiagramLayout Finish();

    int Find(DiagramSide side, int32_t id) const
    {
        const auto found = index_.find(Key(side, id));
        return found == index_.end() ? -1 : found->second;
    }
    // The node's index, or its ROOT's for a feature: what stands in a segment row.
    int ItemOf(DiagramSide side, int32_t id) const
    {
        const int index = Find(side, id);
        if (index >= 0 && layout_.nodes[index].tier == DiagramTier::Feature)
            return Find(side, layout_.nodes[index].root);
        return index;
    }

private:
    struct FeatureList {
        int root = -1;
        std::vector<int> features;
    };

    bool Highlighted(DiagramSide side, int32_t id) const;
    int Add(DiagramNode node);
    std::vector<int> OrderedRow(bool inputRow, const std::vector<const Source*>& sources) const;
    std::vector<Slot> Align(const std::vector<int>& out, const std::vector<int>& in,
                            const std::vector<TPair>& links) const;
    void PlaceAnchoredPlaceholders(std::vector<Slot>& slots);
    double FeatureWidth(int item) const;
    int SyllableOf(int item) const;
    void PlaceUnits(const Source& source, DiagramTier tier, bool inputPart);
    void SpreadWithoutOverlap(std::vector<int>& row);
    void PlaceFeatureList(const FeatureList& list, double top, bool downward);
    double ListHeight(const FeatureList& list) const;
    void AddLine(DiagramLineKind kind, int from, int to, bool highlighted, bool absent);
    void AddArc(int from, int to);
    std::vector<std::pair<int, int>> ChainLines(const Source& source, TPair far) const;

    const IpaSymbols* symbols_;
    const DiagramOptions& options_;
    Measurer measure_;
    const LocusHighlight* highlight_;
    DiagramLayout layout_;
    std::unordered_map<int64_t, int> index_;
    std::unordered_map<int, FeatureList> featuresOf_; // by the ROOT's node index
    // Placeholders waiting for their partner's place: (placeholder, partner) node indices.
    std::vector<std::pair<int, int>> anchored_;
    std::vector<Slot> slots_;
    int word_ = -1;
    std::unordered_map<int, int> parent_; // node -> the first node immediately above it
    double rightEdge_ = 0; // the right end of what is placed so far
};

bool Builder::Highlighted(DiagramSide side, int32_t id) const
{
    if (!highlight_)
        return false;
    if (side == DiagramSide::Output)
        return highlight_->OutputNode(id);
    if (side == DiagramSide::Input)
        return highlight_->InputNode(id);
    return false;
}

int Builder::Add(DiagramNode node)
{
    node.highlighted = node.tier != DiagramTier::Word && Highlighted(node.side, node.id);
    const TextSize size = measure_.Of(node.label, node.style);
    node.width = size.width;
    node.height = size.height;
    const int index = static_cast<int>(layout_.nodes.size());
    if (node.tier != DiagramTier::Word)
        index_[Key(node.side, node.id)] = index;
    layout_.nodes.push_back(std::move(node));
    return index;
}

void Builder::AddNodes(const Source& source, const std::function<bool(int32_t)>& inputSide, bool constraint)
{
    const FormColumns& columns = *source.columns;
    std::unordered_map<int32_t, const TNode*> byId;
    std::unordered_set<int32_t> roots, absentIds;
    for (const auto& [node, absent] : source.nodes) {
        byId[node.Id] = &node;
        if (node.Name == kRoot)
            roots.insert(node.Id);
        if (absent)
            absentIds.insert(node.Id);
    }

    // Features: what a ROOT immediately dominates, listed per ROOT in pair order.
    std::map<int32_t, std::vector<int32_t>> featuresOf;
    std::unordered_map<int32_t, int32_t> rootOf;
    for (const Relation& rel : source.iDom) {
        const TPair pair = rel.pair;
        if (!roots.count(pair.first) || roots.count(pair.second) || rootOf.count(pair.second))
            continue;
        const auto node = byId.find(pair.second);
        if (node == byId.end() || IsProsody(node->second->Name) || IsPlaceholderName(node->second->Name))
            continue;
        rootOf[pair.second] = pair.first;
        featuresOf[pair.first].push_back(pair.second);
    }
    auto shown = [&](int32_t root) {
        const std::vector<int32_t>& features = featuresOf[root];
        bool byDefault = false;
        if (constraint) {
            // A typed segment says what it is by its glyph; anything else only by its features.
            byDefault = columns.ColumnOf(root) < 0 || absentIds.count(root) ||
                        std::any_of(features.begin(), features.end(), [&](int32_t id) {
                            return absentIds.count(id) || IsOpenValue(byId.at(id)->Value);
                        });
        }
        if (options_.featuresToggled.count({source.side, root}))
            byDefault = !byDefault;
        if (options_.allFeatures || byDefault)
            return true;
        // A mark that binds a feature shows it: a highlight nobody can see helps no one.
        return std::any_of(features.begin(), features.end(),
                           [&](int32_t id) { return Highlighted(source.side, id); });
    };

    for (const auto& [source_node, absent] : source.nodes) {
        const TNode& from = source_node;
        DiagramNode node;
        node.side = source.side;
        node.id = from.Id;
        node.name = from.Name;
        node.value = from.Value;
        node.absent = absent;
        node.inputRow = inputSide(from.Id);
        node.label = FeatureLabel(from);
        node.style = LabelStyle::Feature;
        const bool typed = columns.ColumnOf(from.Id) >= 0;
        if (IsProsody(from.Name)) {
            node.tier = ProsodyTier(from.Name);
            node.head = from.Value == 1;
            node.style = node.head ? LabelStyle::ProsodyHead : LabelStyle::Prosody;
            node.label = ProsodyLabel(from);
        } else if (from.Name == kRoot) {
            node.tier = DiagramTier::Segment;
            if (typed) {
                node.style = LabelStyle::Segment;
                node.symbol = columns.SymbolAt(from.Id);
                node.column = columns.ColumnOf(from.Id);
                node.label = symbols_ ? symbols_->Glyphs(node.symbol) : std::string(1, node.symbol);
            } else {
                node.style = LabelStyle::Prosody;
                node.label = IsOpenValue(from.Value) ? OpenText(from.Value) + kRoot : kRoot;
            }
        } else if (IsPlaceholderName(from.Name)) {
            node.style = LabelStyle::Placeholder;
            node.label = from.Name;
            // A constraint's typed I or O stands in its row like a segment;
            // any other waits for the partner a K pair gives it.
            node.tier = constraint && typed ? DiagramTier::Segment : DiagramTier::Other;
            if (constraint && typed)
                node.column = columns.ColumnOf(from.Id);
        } else if (const auto root = rootOf.find(from.Id); root != rootOf.end()) {
            if (!shown(root->second))
                continue;
            node.tier = DiagramTier::Feature;
            node.root = root->second;
        } else {
            node.tier = DiagramTier::Other;
        }
        Add(std::move(node));
    }
    // Feature lists in the order of the ROOT's pairs.
    for (const auto& [root, features] : featuresOf) {
        const int rootIndex = Find(source.side, root);
        if (rootIndex < 0)
            continue;
        FeatureList list{rootIndex, {}};
        for (int32_t id : features)
            if (const int feature = Find(source.side, id); feature >= 0)
                list.features.push_back(feature);
        if (!list.features.empty()) {
            // A feature takes its ROOT's part of the drawing.
            for (int feature : list.features)
                layout_.nodes[feature].inputRow = layout_.nodes[rootIndex].inputRow;
            featuresOf_[rootIndex] = std::move(list);
        }
    }
}

void Builder::AnchorPlaceholders(const Source& source, DiagramSide partnerSide, bool partnerFirst)
{
    // An O is the second member of a K pair from an input ROOT; an I the first
    // member of one to an output ROOT.
    for (const Relation& rel : source.k) {
        const int32_t placeholderId = partnerFirst ? rel.pair.second : rel.pair.first;
        const int32_t partnerId = partnerFirst ? rel.pair.first : rel.pair.second;
        const int placeholder = Find(source.side, placeholderId);
        const int partner = Find(partnerSide, partnerId);
        if (placeholder < 0 || partner < 0)
            continue;
        DiagramNode& node = layout_.nodes[placeholder];
        const std::string wanted = partnerFirst ? kDeletion : kInsertion;
        if (node.name != wanted || node.tier != DiagramTier::Other || !InSegmentRow(layout_.nodes[partner].tier) ||
            IsPlaceholderName(layout_.nodes[partner].name))
            continue;
        node.tier = DiagramTier::Placeholder;
        node.inputRow = !layout_.nodes[partner].inputRow;
        anchored_.push_back({placeholder, partner});
    }
}

void Builder::AddWord()
{
    bool prosody = false;
    for (const DiagramNode& node : layout_.nodes)
        prosody |= node.side == DiagramSide::Output && !node.inputRow &&
                   (node.tier == DiagramTier::Foot || node.tier == DiagramTier::Syllable);
    if (!prosody)
        return;
    DiagramNode word;
    word.side = DiagramSide::Output;
    word.tier = DiagramTier::Word;
    word.id = kNoNode;
    word.name = kWord;
    word.label = "\xCF\x89"; // ω
    word.style = LabelStyle::Prosody;
    word_ = Add(std::move(word));
}

// A row's items in the order their precedence relations give, ties (and
// items no relation orders) in node order.
std::vector<int> Builder::OrderedRow(bool inputRow, const std::vector<const Source*>& sources) const
{
    std::vector<int> items;
    for (size_t i = 0; i < layout_.nodes.size(); ++i) {
        const DiagramNode& node = layout_.nodes[i];
        if (node.inputRow == inputRow && InSegmentRow(node.tier))
            items.push_back(static_cast<int>(i));
    }
    std::unordered_map<int, size_t> position;
    for (size_t p = 0; p < items.size(); ++p)
        position[items[p]] = p;
    std::vector<std::vector<size_t>> after(items.size());
    std::vector<int> before(items.size(), 0);
    for (const Source* source : sources)
        for (const Relation& rel : source->prec) {
            const auto a = position.find(Find(source->side, rel.pair.first));
            const auto b = position.find(Find(source->side, rel.pair.second));
            if (a == position.end() || b == position.end() || a->second == b->second)
                continue;
            after[a->second].push_back(b->second);
            ++before[b->second];
        }
    std::vector<int> ordered;
    std::vector<bool> done(items.size(), false);
    while (ordered.size() < items.size()) {
        size_t pick = items.size();
        for (size_t p = 0; p < items.size() && pick == items.size(); ++p)
            if (!done[p] && before[p] == 0)
                pick = p;
        for (size_t p = 0; p < items.size() && pick == items.size(); ++p)
            if (!done[p]) // a cycle: take the first left
                pick = p;
        done[pick] = true;
        ordered.push_back(items[pick]);
        for (size_t next : after[pick])
            --before[next];
    }
    return ordered;
}

// The two rows merged into places so that as many linked pairs as possible
// stand one above the other (a longest common subsequence); an item without
// a partner in its place gets a place of its own, input before output.
std::vector<Slot> Builder::Align(const std::vector<int>& out, const std::vector<int>& in,
                                 const std::vector<TPair>& links) const
{
    std::set<std::pair<int, int>> linked;
    for (TPair link : links)
        linked.insert({link.first, link.second});
    const size_t n = out.size(), m = in.size();
    std::vector<std::vector<int>> best(n + 1, std::vector<int>(m + 1, 0));
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            best[i][j] = linked.count({out[i], in[j]}) ? best[i + 1][j + 1] + 1
                                                      : std::max(best[i + 1][j], best[i][j + 1]);
    std::vector<Slot> slots;
    size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && linked.count({out[i], in[j]}) && best[i][j] == best[i + 1][j + 1] + 1) {
            slots.push_back({out[i++], in[j++]});
        } else if (j < m && (i == n || best[i][j + 1] == best[i][j])) {
            slots.push_back({-1, in[j++]});
        } else {
            slots.push_back({out[i++], -1});
        }
    }
    return slots;
}

void Builder::PlaceAnchoredPlaceholders(std::vector<Slot>& slots)
{
    for (const auto& [placeholder, partner] : anchored_) {
        const bool inputRow = layout_.nodes[placeholder].inputRow;
        auto slot = std::find_if(slots.begin(), slots.end(), [&](const Slot& s) { return s.out == partner || s.in == partner; });
        if (slot == slots.end())
            continue;
        int& place = inputRow ? slot->in : slot->out;
        if (place < 0) {
            place = placeholder;
        } else { // a second placeholder of one partner: a place of its own beside it
            Slot own;
            (inputRow ? own.in : own.out) = placeholder;
            slots.insert(slot + 1, own);
        }
    }
}

double Builder::FeatureWidth(int item) const
{
    const auto list = featuresOf_.find(item);
    if (list == featuresOf_.end())
        return 0;
    double widest = 0;
    for (int feature : list->second.features)
        widest = std::max(widest, layout_.nodes[feature].width);
    return options_.featureIndent + widest;
}

// The syllable above an item (through its mora, if any); -1 for none.
int Builder::SyllableOf(int item) const
{
    int node = item;
    for (int step = 0; step < 4; ++step) {
        const auto parent = parent_.find(node);
        if (parent == parent_.end())
            return -1;
        node = parent->second;
        if (layout_.nodes[node].tier == DiagramTier::Syllable)
            return node;
    }
    return -1;
}

void Builder::PlaceSegmentRows(const std::vector<TPair>& links, const std::vector<const Source*>& sources)
{
    // What stands above each node, for the wider gap between syllables.
    for (const Source* source : sources)
        for (const Relation& rel : source->iDom) {
            const int above = Find(source->side, rel.pair.first);
            const int below = Find(source->side, rel.pair.second);
            if (above >= 0 && below >= 0 && above != below && !parent_.count(below))
                parent_[below] = above;
        }
    slots_ = Align(OrderedRow(false, sources), OrderedRow(true, sources), links);
    PlaceAnchoredPlaceholders(slots_);

    double cursor = options_.margin;
    int previousOut = -1;
    for (Slot& slot : slots_) {
        double left = options_.emptySlot / 2, right = options_.emptySlot / 2;
        for (int item : {slot.out, slot.in}) {
            if (item < 0)
                continue;
            left = std::max(left, layout_.nodes[item].width / 2);
            right = std::max({right, layout_.nodes[item].width / 2, FeatureWidth(item)});
        }
        if (&slot != &slots_.front()) {
            cursor += options_.segmentGap;
            if (slot.out >= 0 && previousOut >= 0 && SyllableOf(slot.out) != SyllableOf(previousOut))
                cursor += options_.syllableGap;
        }
        slot.center = cursor + left;
        cursor = slot.center + right;
        for (int item : {slot.out, slot.in})
            if (item >= 0)
                layout_.nodes[item].x = slot.center - layout_.nodes[item].width / 2;
        if (slot.out >= 0)
            previousOut = slot.out;
    }
    rightEdge_ = cursor;
}

void Builder::SpreadWithoutOverlap(std::vector<int>& row)
{
    std::sort(row.begin(), row.end(), [&](int a, int b) { return layout_.nodes[a].x < layout_.nodes[b].x; });
    double free = -std::numeric_limits<double>::infinity();
    for (int index : row) {
        DiagramNode& node = layout_.nodes[index];
        node.x = std::max(node.x, free);
        free = node.Right() + options_.segmentGap;
    }
}

// A unit stands over the middle of the segment-row items it dominates; with
// none, over the middle of the units below it; with nothing below, to the
// right of everything placed so far.
void Builder::PlaceUnits(const Source& source, DiagramTier tier, bool inputPart)
{
    std::unordered_map<int32_t, std::vector<int32_t>> below;
    for (const std::vector<Relation>* relations : {&source.iDom, &source.dom})
        for (const Relation& rel : *relations)
            below[rel.pair.first].push_back(rel.pair.second);

    std::vector<int> row, unanchored;
    for (size_t i = 0; i < layout_.nodes.size(); ++i) {
        DiagramNode& node = layout_.nodes[i];
        if (node.side != source.side || node.tier != tier || node.inputRow != inputPart)
            continue;
        double lowItem = std::numeric_limits<double>::infinity(), highItem = -lowItem;
        double lowUnit = lowItem, highUnit = -lowItem;
        std::unordered_set<int32_t> seen{node.id};
        std::vector<int32_t> pending{node.id};
        while (!pending.empty()) {
            const int32_t id = pending.back();
            pending.pop_back();
            const auto children = below.find(id);
            if (children == below.end())
                continue;
            for (int32_t child : children->second) {
                if (!seen.insert(child).second)
                    continue;
                pending.push_back(child);
                const int index = Find(source.side, child);
                if (index < 0 || layout_.nodes[index].inputRow != inputPart)
                    continue;
                const DiagramNode& under = layout_.nodes[index];
                if (InSegmentRow(under.tier)) {
                    lowItem = std::min(lowItem, under.CenterX());
                    highItem = std::max(highItem, under.CenterX());
                } else if (under.tier > tier && under.tier < DiagramTier::Segment) {
                    lowUnit = std::min(lowUnit, under.CenterX());
                    highUnit = std::max(highUnit, under.CenterX());
                }
            }
        }
        double center = 0;
        if (highItem >= lowItem)
            center = (lowItem + highItem) / 2;
        else if (highUnit >= lowUnit)
            center = (lowUnit + highUnit) / 2;
        else {
            unanchored.push_back(static_cast<int>(i));
            continue;
        }
        node.x = center - node.width / 2;
        row.push_back(static_cast<int>(i));
    }
    for (int index : unanchored) {
        DiagramNode& node = layout_.nodes[index];
        node.x = rightEdge_ + options_.segmentGap;
        rightEdge_ = node.Right();
        row.push_back(index);
    }
    SpreadWithoutOverlap(row);
    for (int index : row)
        rightEdge_ = std::max(rightEdge_, layout_.nodes[index].Right());
}

void Builder::PlaceProsody(const std::vector<const Source*>& sources)
{
    using enum DiagramTier;
    for (const Source* source : sources)
        for (bool inputPart : {false, true})
            for (DiagramTier tier : {Mora, Syllable, Foot})
                PlaceUnits(*source, tier, inputPart);
    if (word_ < 0)
        return;
    double low = std::numeric_limits<double>::infinity(), high = -low;
    for (const DiagramNode& node : layout_.nodes)
        if (node.side == DiagramSide::Output && !node.inputRow &&
            (node.tier == Foot || node.tier == Syllable || node.tier == Mora || InSegmentRow(node.tier))) {
            low = std::min(low, node.CenterX());
            high = std::max(high, node.CenterX());
        }
    layout_.nodes[word_].x = (low + high) / 2 - layout_.nodes[word_].width / 2;
}

double Builder::ListHeight(const FeatureList& list) const
{
    double height = 0;
    for (int feature : list.features)
        height += layout_.nodes[feature].height + options_.featureSpacing;
    return list.features.empty() ? 0 : height - options_.featureSpacing;
}

// Features hang to the right of their ROOT, in the order of its pairs, read
// from the top: below the ROOT from the edge down, above it up to the edge.
void Builder::PlaceFeatureList(const FeatureList& list, double edge, bool downward)
{
    const DiagramNode& root = layout_.nodes[list.root];
    double y = downward ? edge : edge - ListHeight(list);
    for (int feature : list.features) {
        DiagramNode& node = layout_.nodes[feature];
        node.x = root.CenterX() + options_.featureIndent;
        node.y = y;
        y += node.height + options_.featureSpacing;
    }
}

void Builder::PlaceRows()
{
    using enum DiagramTier;
    auto rowOf = [&](bool inputPart, DiagramTier tier) {
        std::vector<int> row;
        for (size_t i = 0; i < layout_.nodes.size(); ++i) {
            const DiagramNode& node = layout_.nodes[i];
            const bool segmentRow = tier == Segment && (InSegmentRow(node.tier) || node.tier == Placeholder);
            if (node.inputRow == inputPart && (node.tier == tier || segmentRow))
                row.push_back(static_cast<int>(i));
        }
        return row;
    };
    auto heightOf = [&](const std::vector<int>& row) {
        double height = 0;
        for (int index : row)
            height = std::max(height, layout_.nodes[index].height);
        return height;
    };
    auto place = [&](const std::vector<int>& row, double top) {
        const double height = heightOf(row);
        for (int index : row)
            layout_.nodes[index].y = top + (height - layout_.nodes[index].height) / 2;
        return top + height;
    };

    // The output's part, from the prosodic word down to its segments.
    double y = options_.margin;
    bool first = true;
    for (DiagramTier tier : {Word, Foot, Syllable, Mora, Segment}) {
        const std::vector<int> row = rowOf(false, tier);
        if (row.empty())
            continue;
        if (!first)
            y += options_.tierGap;
        first = false;
        y = place(row, y);
    }
    const double outputBottom = y;

    const std::vector<int> inputRow = rowOf(true, Segment);
    bool inputProsody = false;
    for (DiagramTier tier : {Mora, Syllable, Foot})
        inputProsody |= !rowOf(true, tier).empty();
    // The input's features share the band above its row when prosody hangs
    // below it; otherwise they hang below it, as the output's do.
    const bool inputFeaturesAbove = inputProsody;

    double band = 0;
    for (const Slot& slot : slots_) {
        const auto out = featuresOf_.find(slot.out);
        const auto in = featuresOf_.find(slot.in);
        const double outHeight = out != featuresOf_.end() && !layout_.nodes[slot.out].inputRow ? ListHeight(out->second) : 0;
        const double inHeight = in != featuresOf_.end() && inputFeaturesAbove ? ListHeight(in->second) : 0;
        const double need = outHeight + inHeight + (outHeight > 0 && inHeight > 0 ? options_.featureGap : 0);
        band = std::max(band, need);
    }
    for (const auto& [root, list] : featuresOf_)
        if (!layout_.nodes[root].inputRow)
            PlaceFeatureList(list, outputBottom + options_.featureGap, true);
    if (inputRow.empty())
        return;
    const double gap = band > 0 ? band + 2 * options_.featureGap : options_.corridor;
    const double inputTop = (first ? options_.margin : outputBottom + std::max(gap, options_.corridor));
    y = place(inputRow, inputTop);
    double below = 0;
    for (const auto& [root, list] : featuresOf_) {
        if (!layout_.nodes[root].inputRow)
            continue;
        if (inputFeaturesAbove) {
            PlaceFeatureList(list, inputTop - options_.featureGap, false);
        } else {
            PlaceFeatureList(list, y + options_.featureGap, true);
            below = std::max(below, ListHeight(list));
        }
    }
    if (below > 0)
        y += options_.featureGap + below;
    for (DiagramTier tier : {Mora, Syllable, Foot}) {
        const std::vector<int> row = rowOf(true, tier);
        if (row.empty())
            continue;
        y = place(row, y + options_.tierGap);
    }
}

void Builder::AddLine(DiagramLineKind kind, int from, int to, bool highlighted, bool absent)
{
    const DiagramNode& a = layout_.nodes[from];
    const DiagramNode& b = layout_.nodes[to];
    DiagramLine line{kind, from, to, 0, 0, 0, 0, b.head && kind == DiagramLineKind::Association, highlighted,
                     absent || a.absent || b.absent, 0};
    // A feature is reached at its left edge, so that lines to the lower
    // features of a list pass left of the labels above them; any other
    // label at the middle of its edge facing the other end.
    auto end = [](const DiagramNode& node, const DiagramNode& other, double& x, double& y) {
        if (node.tier == DiagramTier::Feature && other.tier != DiagramTier::Feature) {
            x = node.x;
            y = node.CenterY();
        } else if (std::abs(node.CenterY() - other.CenterY()) < 1) {
            x = node.CenterX() < other.CenterX() ? node.Right() : node.x;
            y = node.CenterY();
        } else {
            x = node.CenterX();
            y = node.CenterY() < other.CenterY() ? node.Bottom() : node.y;
        }
    };
    end(a, b, line.x1, line.y1);
    end(b, a, line.x2, line.y2);
    layout_.lines.push_back(line);
}

// A precedence arc from the top of one label to the top of the other, rising
// into the room above an output row; below an input row, sinking.
void Builder::AddArc(int from, int to)
{
    const DiagramNode& a = layout_.nodes[from];
    const DiagramNode& b = layout_.nodes[to];
    const bool down = a.inputRow;
    DiagramLine line{DiagramLineKind::Precedence, from, to, a.CenterX(), down ? a.Bottom() : a.y,
                     b.CenterX(), down ? b.Bottom() : b.y, false, true, false, down ? options_.arcRise : -options_.arcRise};
    layout_.lines.push_back(line);
}

void Builder::AddAssociationLines(const Source& source)
{
    std::set<std::pair<int32_t, int32_t>> drawn;
    const SideHighlight* side = !highlight_ ? nullptr
                                : source.side == DiagramSide::Output ? &highlight_->output
                                : source.side == DiagramSide::Input  ? &highlight_->input
                                                                     : nullptr;
    std::set<std::pair<int, int>> highlighted;
    if (side) {
        for (TPair pair : side->dominance)
            highlighted.insert({Find(source.side, pair.first), Find(source.side, pair.second)});
        for (TPair far : side->farDominance)
            for (const auto& line : ChainLines(source, far))
                highlighted.insert(line);
    }
    for (const Relation& rel : source.iDom) {
        const int above = Find(source.side, rel.pair.first);
        const int below = Find(source.side, rel.pair.second);
        if (above < 0 || below < 0 || above == below || !drawn.insert({rel.pair.first, rel.pair.second}).second)
            continue;
        AddLine(DiagramLineKind::Association, above, below, highlighted.count({above, below}) > 0, rel.absent);
    }
}

// The immediate-dominance pairs on the chains from far.first down to far.second.
std::vector<std::pair<int, int>> Builder::ChainLines(const Source& source, TPair far) const
{
    std::unordered_map<int32_t, std::vector<int32_t>> down, up;
    for (const Relation& rel : source.iDom) {
        down[rel.pair.first].push_back(rel.pair.second);
        up[rel.pair.second].push_back(rel.pair.first);
    }
    auto reach = [](std::unordered_map<int32_t, std::vector<int32_t>>& next, int32_t start) {
        std::unordered_set<int32_t> seen{start};
        std::vector<int32_t> pending{start};
        while (!pending.empty()) {
            const int32_t id = pending.back();
            pending.pop_back();
            for (int32_t n : next[id])
                if (seen.insert(n).second)
                    pending.push_back(n);
        }
        return seen;
    };
    const std::unordered_set<int32_t> fromTop = reach(down, far.first);
    const std::unordered_set<int32_t> toBottom = reach(up, far.second);
    std::vector<std::pair<int, int>> lines;
    for (const Relation& rel : source.iDom)
        if (fromTop.count(rel.pair.first) && toBottom.count(rel.pair.second))
            lines.push_back({Find(source.side, rel.pair.first), Find(source.side, rel.pair.second)});
    return lines;
}

void Builder::AddWordLines()
{
    if (word_ < 0)
        return;
    std::unordered_set<int> footed;
    for (const DiagramLine& line : layout_.lines)
        if (line.kind == DiagramLineKind::Association && layout_.nodes[line.from].tier == DiagramTier::Foot)
            footed.insert(line.to);
    for (size_t i = 0; i < layout_.nodes.size(); ++i) {
        const DiagramNode& node = layout_.nodes[i];
        if (node.side != DiagramSide::Output || node.inputRow)
            continue;
        if (node.tier == DiagramTier::Foot || (node.tier == DiagramTier::Syllable && !footed.count(static_cast<int>(i))))
            AddLine(DiagramLineKind::Association, word_, static_cast<int>(i), false, false);
    }
}

// A constraint's dominance pair is drawn when no chain of its immediate pairs
// already joins the two nodes: it says "somewhere below".
void Builder::AddDominanceLines(const Source& source)
{
    std::unordered_map<int32_t, std::vector<int32_t>> down;
    for (const Relation& rel : source.iDom)
        down[rel.pair.first].push_back(rel.pair.second);
    std::set<std::pair<int32_t, int32_t>> drawn;
    for (const Relation& rel : source.dom) {
        const int above = Find(source.side, rel.pair.first);
        const int below = Find(source.side, rel.pair.second);
        if (above < 0 || below < 0 || above == below || !drawn.insert({rel.pair.first, rel.pair.second}).second)
            continue;
        std::unordered_set<int32_t> seen{rel.pair.first};
        std::vector<int32_t> pending{rel.pair.first};
        bool chained = false;
        while (!pending.empty() && !chained) {
            const int32_t id = pending.back();
            pending.pop_back();
            for (int32_t next : down[id]) {
                chained |= next == rel.pair.second;
                if (seen.insert(next).second)
                    pending.push_back(next);
            }
        }
        if (!chained)
            AddLine(DiagramLineKind::Dominance, above, below, false, rel.absent);
    }
}

void Builder::AddCrossLines(const std::vector<std::pair<TPair, bool>>& pairs, DiagramSide firstSide,
                            DiagramSide secondSide, Ends ends)
{
    std::set<std::pair<int, int>> drawn;
    for (const auto& [pair, absent] : pairs) {
        const int a = Find(firstSide, pair.first);
        const int b = Find(secondSide, pair.second);
        if (a < 0 || b < 0 || a == b)
            continue;
        const bool firstHolds = layout_.nodes[a].tier == DiagramTier::Placeholder;
        const bool secondHolds = layout_.nodes[b].tier == DiagramTier::Placeholder;
        const bool segments = InSegmentRow(layout_.nodes[a].tier) && InSegmentRow(layout_.nodes[b].tier);
        const bool wanted = ends == Ends::Segments          ? segments
                            : ends == Ends::PlaceholderFirst  ? firstHolds
                            : ends == Ends::PlaceholderSecond ? secondHolds
                                                              : segments || firstHolds || secondHolds;
        if (!wanted || !drawn.insert({a, b}).second)
            continue;
        bool highlighted = false;
        if (highlight_) {
            auto sideOf = [](bool inInput) { return inInput ? DiagramSide::Input : DiagramSide::Output; };
            for (const CrossLink& link : highlight_->correspondence) {
                const int c = Find(sideOf(link.firstInInput), link.first);
                const int d = Find(sideOf(link.secondInInput), link.second);
                highlighted |= (c == a && d == b) || (c == b && d == a);
            }
        }
        const bool placeholder = firstHolds || secondHolds;
        AddLine(placeholder ? DiagramLineKind::Placeholder : DiagramLineKind::Correspondence, a, b, highlighted, absent);
    }
}

void Builder::AddGLines(const Source& source)
{
    for (const GRelation& rel : source.g) {
        const int root = Find(source.side, rel.triple.RootId);
        const int target = Find(source.side, rel.triple.TargetId);
        if (root >= 0 && target >= 0 && root != target)
            AddLine(DiagramLineKind::GPartner, root, target, false, rel.absent);
    }
}

void Builder::AddHighlightLines(const Source& input, const Source& output)
{
    if (!highlight_)
        return;
    for (const auto& [source, side] : {std::pair{&output, &highlight_->output}, std::pair{&input, &highlight_->input}})
        for (TPair pair : side->precedence) {
            const int a = Find(source->side, pair.first);
            const int b = Find(source->side, pair.second);
            if (a >= 0 && b >= 0 && a != b)
                AddArc(a, b);
        }
    for (const CrossLink& link : highlight_->gPartners) {
        const int root = Find(link.firstInInput ? DiagramSide::Input : DiagramSide::Output, link.first);
        const int partner = Find(link.secondInInput ? DiagramSide::Input : DiagramSide::Output, link.second);
        if (root >= 0 && partner >= 0 && root != partner)
            AddLine(DiagramLineKind::GPartner, root, partner, true, false);
    }
}

// Left of the two segment rows, once the constraint has anything in the input's.
void Builder::AddRowCaptions()
{
    double left = std::numeric_limits<double>::infinity();
    double rowOf[2] = {-1, -1}, heightOf[2] = {0, 0};
    bool input = false;
    for (const DiagramNode& node : layout_.nodes) {
        left = std::min(left, node.x);
        input |= node.inputRow;
        if (InSegmentRow(node.tier) || node.tier == DiagramTier::Placeholder) {
            const int row = node.inputRow ? 1 : 0;
            if (node.height > heightOf[row]) {
                heightOf[row] = node.height;
                rowOf[row] = node.CenterY();
            }
        }
    }
    if (!input)
        return;
    for (int row : {0, 1}) {
        if (heightOf[row] <= 0)
            continue;
        DiagramCaption caption{row == 0 ? "output" : "input"};
        const TextSize size = measure_.Of(caption.text, LabelStyle::Caption);
        caption.width = size.width;
        caption.height = size.height;
        caption.x = left - options_.segmentGap * 2 - size.width;
        caption.y = rowOf[row] - size.height / 2;
        layout_.captions.push_back(caption);
    }
}

DiagramLayout Builder::Finish()
{
    // Everything starts at the margin, whatever reached left or up of it.
    double left = std::numeric_limits<double>::infinity(), top = left;
    for (const DiagramNode& node : layout_.nodes) {
        left = std::min(left, node.x);
        top = std::min(top, node.y);
    }
    for (const DiagramLine& line : layout_.lines)
        top = std::min(top, std::min(line.y1, line.y2) + std::min(0.0, line.bow));
    for (const DiagramCaption& caption : layout_.captions) {
        left = std::min(left, caption.x);
        top = std::min(top, caption.y);
    }
    if (layout_.nodes.empty())
        left = top = options_.margin;
    const double dx = options_.margin - left, dy = options_.margin - top;
    for (DiagramNode& node : layout_.nodes) {
        node.x += dx;
        node.y += dy;
        layout_.width = std::max(layout_.width, node.Right() + options_.margin);
        layout_.height = std::max(layout_.height, node.Bottom() + options_.margin);
    }
    for (DiagramCaption& caption : layout_.captions) {
        caption.x += dx;
        caption.y += dy;
    }
    for (DiagramLine& line : layout_.lines) {
        line.x1 += dx, line.x2 += dx, line.y1 += dy, line.y2 += dy;
        layout_.height = std::max(layout_.height, std::max(line.y1, line.y2) + std::max(0.0, line.bow) + options_.margin);
    }
    return std::move(layout_);
}

} // namespace

int DiagramLayout::FindNode(DiagramSide side, int32_t id) const
{
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].side == side && nodes[i].id == id && nodes[i].tier != DiagramTier::Word)
            return static_cast<int>(i);
    return -1;
}

int DiagramLayout::NodeAt(double x, double y) const
{
    for (size_t i = nodes.size(); i-- > 0;) {
        const DiagramNode& node = nodes[i];
        if (x >= node.x && x <= node.Right() && y >= node.y && y <= node.Bottom())
            return static_cast<int>(i);
    }
    return -1;
}

std::vector<int> DiagramLayout::HighlightedColumns(DiagramSide side) const
{
    std::vector<int> columns;
    for (const DiagramNode& node : nodes) {
        if (node.side != side || !node.highlighted)
            continue;
        int column = -1;
        if (node.tier == DiagramTier::Segment) {
            column = node.column;
        } else if (node.tier == DiagramTier::Feature) {
            // A feature alone (an IDENT mark's input partner) still points at its segment's cell.
            const int root = FindNode(side, node.root);
            column = root >= 0 ? nodes[static_cast<size_t>(root)].column : -1;
        }
        if (column >= 0)
            columns.push_back(column);
    }
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    return columns;
}

int DiagramLayout::HighlightCount() const
{
    int count = 0;
    for (const DiagramNode& node : nodes)
        count += node.highlighted ? 1 : 0;
    for (const DiagramLine& line : lines)
        count += line.highlighted ? 1 : 0;
    return count;
}

DiagramLayout LayoutCandidate(const TCandidate& candidate, const FormColumns& input, const FormColumns& output,
                              const IpaSymbols* symbols, const DiagramOptions& options, const MeasureText& measure,
                              const LocusHighlight* highlight)
{
    Builder builder(symbols, options, measure, highlight);
    const Source in = ReadSource(DiagramSide::Input, candidate.Input, input);
    const Source out = ReadSource(DiagramSide::Output, candidate.Output, output);
    builder.AddNodes(in, [](int32_t) { return true; }, false);
    builder.AddNodes(out, [](int32_t) { return false; }, false);
    builder.AnchorPlaceholders(out, DiagramSide::Input, true);   // O
    builder.AnchorPlaceholders(out, DiagramSide::Output, false); // I
    builder.AddWord();
    // Correspondence as the drawn lines give it and as the output's K pairs
    // hold it: a candidate read back from saved trees has only the K pairs.
    std::vector<std::pair<TPair, bool>> corr;
    for (const TPairs* pairs : {&candidate.CorrRs, &candidate.Output.KRs})
        for (const TPair& pair : *pairs)
            corr.push_back({pair, false});
    std::vector<TPair> links;
    for (const auto& [pair, absent] : corr) {
        const int a = builder.Find(DiagramSide::Output, pair.second);
        const int b = builder.Find(DiagramSide::Input, pair.first);
        if (a >= 0 && b >= 0)
            links.push_back({a, b});
    }
    builder.PlaceSegmentRows(links, {&out, &in});
    builder.PlaceProsody({&out, &in});
    builder.PlaceRows();
    builder.AddAssociationLines(out);
    builder.AddAssociationLines(in);
    builder.AddWordLines();
    builder.AddCrossLines(corr, DiagramSide::Input, DiagramSide::Output, Builder::Ends::Segments);
    std::vector<std::pair<TPair, bool>> k;
    for (const TPair& pair : candidate.Output.KRs)
        k.push_back({pair, false});
    // K pairs run from the input (to an O) or from an I (to the output).
    builder.AddCrossLines(k, DiagramSide::Input, DiagramSide::Output, Builder::Ends::PlaceholderSecond);
    builder.AddCrossLines(k, DiagramSide::Output, DiagramSide::Output, Builder::Ends::PlaceholderFirst);
    builder.AddHighlightLines(in, out);
    return builder.Finish();
}

DiagramLayout LayoutConstraint(const TRepresentation& constraint, const FormColumns& columns,
                               const IpaSymbols* symbols, const DiagramOptions& options, const MeasureText& measure)
{
    Builder builder(symbols, options, measure, nullptr);
    const Source source = ReadSource(DiagramSide::Constraint, constraint, columns);
    const std::unordered_set<int32_t> inputSide = InputSideNodes(constraint);
    builder.AddNodes(source, [&](int32_t id) { return inputSide.count(id) > 0; }, true);
    builder.AnchorPlaceholders(source, DiagramSide::Constraint, true);
    builder.AnchorPlaceholders(source, DiagramSide::Constraint, false);
    // Places are shared by the pairs that join the two sides: K pairs and G
    // triples, an end that is a feature standing in for its ROOT.
    std::vector<TPair> links;
    auto link = [&](int32_t a, int32_t b) {
        const int x = builder.ItemOf(DiagramSide::Constraint, a), y = builder.ItemOf(DiagramSide::Constraint, b);
        if (x >= 0 && y >= 0) {
            links.push_back({x, y});
            links.push_back({y, x});
        }
    };
    for (const Relation& rel : source.k)
        link(rel.pair.first, rel.pair.second);
    for (const GRelation& rel : source.g)
        link(rel.triple.RootId, rel.triple.TargetId);
    builder.PlaceSegmentRows(links, {&source});
    builder.PlaceProsody({&source});
    builder.PlaceRows();
    builder.AddAssociationLines(source);
    builder.AddDominanceLines(source);
    std::vector<std::pair<TPair, bool>> k;
    for (const Relation& rel : source.k)
        k.push_back({rel.pair, rel.absent});
    builder.AddCrossLines(k, DiagramSide::Constraint, DiagramSide::Constraint, Builder::Ends::Any);
    builder.AddGLines(source);
    builder.AddRowCaptions();
    return builder.Finish();
}

std::string DescribeNode(const DiagramNode& node)
{
    if (node.tier == DiagramTier::Word)
        return "prosodic word";
    std::string text = NodeLabel(TNode{node.name, node.value, node.id});
    if (node.tier == DiagramTier::Segment && node.symbol != 0)
        text += "\n" + SegmentText(node.label, node.symbol, node.column);
    else if (node.tier == DiagramTier::Segment && node.column >= 0)
        text += "\ncolumn " + std::to_string(node.column + 1);
    if (node.absent)
        text += "\nabsent: must not be found";
    return text;
}

} // namespace qm
