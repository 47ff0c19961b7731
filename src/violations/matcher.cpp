#include "violations/matcher.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace qm {

bool SameNode(const TNode& a, const TNode& b) { return a.Name == b.Name && a.Value == b.Value; }

void StartWorkingRep(const TRepresentation& constraint, TtRep& rep)
{
    rep.Nodes.clear();
    rep.iPrecRs.clear();
    rep.iDomRs.clear();
    for (const TNode& node : constraint.Nodes)
        rep.Nodes.push_back(TtNode{kNoNode, node.Id, node.Value, node.Name});
    for (const TPair& pair : constraint.iPrecRs)
        rep.iPrecRs.push_back(TtRel{kNoNode, kNoNode, pair.first, pair.second});
    for (const TPair& pair : constraint.iDomRs)
        rep.iDomRs.push_back(TtRel{kNoNode, kNoNode, pair.first, pair.second});
}

// ---- OutputIndex ----------------------------------------------------------------

namespace {
// A name index that no interned name has: such a label matches no output node.
constexpr int32_t kUnknownName = -2;

std::vector<int32_t> MentionedIds(const TRepresentation& output)
{
    std::vector<int32_t> ids;
    for (const TNode& node : output.Nodes)
        ids.push_back(node.Id);
    for (const TPairs* pairs : {&output.iPrecRs, &output.iDomRs}) {
        for (const TPair& pair : *pairs) {
            ids.push_back(pair.first);
            ids.push_back(pair.second);
        }
    }
    return ids;
}
} // namespace

OutputIndex::OutputIndex(const TRepresentation& output) : slots_(MentionedIds(output))
{
    InternName(""); // the Name of an absent node: index 0
    labels_.assign(slots_.Count(), Label{0, 0});
    for (const TNode& node : output.Nodes) // the last node of an id wins
        labels_[static_cast<size_t>(slots_.Find(node.Id))] = Label{node.Value, InternName(node.Name)};
    precAfter_ = ListPartners(output.iPrecRs, true);
    precBefore_ = ListPartners(output.iPrecRs, false);
    domBelow_ = ListPartners(output.iDomRs, true);
    domAbove_ = ListPartners(output.iDomRs, false);
}

Groups<OutputIndex::Partner> OutputIndex::ListPartners(const TPairs& pairs, bool byFirst) const
{
    std::vector<std::pair<int, Partner>> numbered;
    numbered.reserve(pairs.size());
    for (const TPair& pair : pairs) {
        const int32_t from = byFirst ? pair.first : pair.second;
        const int32_t to = byFirst ? pair.second : pair.first;
        numbered.emplace_back(slots_.Find(from), Partner{to, labels_[static_cast<size_t>(slots_.Find(to))]});
    }
    return Groups<Partner>(slots_.Count(), numbered);
}

// The pair (a, b) is among a's pairs and among b's: the shorter list is scanned.
bool OutputIndex::Holds(Partners afterA, Partners beforeB, int32_t a, int32_t b)
{
    const bool scanAfterA = afterA.size() <= beforeB.size();
    const int32_t wanted = scanAfterA ? b : a;
    for (const Partner& partner : scanAfterA ? afterA : beforeB)
        if (partner.id == wanted)
            return true;
    return false;
}

int32_t OutputIndex::InternName(const std::string& name)
{
    return names_.try_emplace(name, static_cast<int32_t>(names_.size())).first->second;
}

OutputIndex::Label OutputIndex::LabelOf(int32_t value, const std::string& name) const
{
    const auto found = names_.find(name);
    return Label{value, found == names_.end() ? kUnknownName : found->second};
}

// ---- ClosureEngine ----------------------------------------------------------------

namespace {
// Relations are numbered through iPrecRs and then iDomRs.
template <typename Rep>
auto& RelOf(Rep& rep, int rel)
{
    const size_t precCount = rep.iPrecRs.size();
    const size_t index = static_cast<size_t>(rel);
    return index < precCount ? rep.iPrecRs[index] : rep.iDomRs[index - precCount];
}

void PushMin(std::vector<int>& heap, int value)
{
    heap.push_back(value);
    std::push_heap(heap.begin(), heap.end(), std::greater<int>());
}
} // namespace

namespace {
// Every constraint id the working representation mentions, nodes first.
std::vector<int32_t> MentionedIds(const TtRep& shape)
{
    std::vector<int32_t> ids;
    for (const TtNode& node : shape.Nodes)
        ids.push_back(node.Id);
    for (const std::vector<TtRel>* rels : {&shape.iPrecRs, &shape.iDomRs}) {
        for (const TtRel& rel : *rels) {
            ids.push_back(rel.First);
            ids.push_back(rel.Second);
        }
    }
    return ids;
}
} // namespace

ClosureEngine::ClosureEngine(const TtRep& shape, const OutputIndex& output) : output_(output)
{
    precCount_ = static_cast<int>(shape.iPrecRs.size());
    relCount_ = precCount_ + static_cast<int>(shape.iDomRs.size());
    const IdSlots keys(MentionedIds(shape));
    keyCount_ = keys.Count();

    std::vector<std::pair<int, int>> nodesByKey, endsByKey, relsByKey;
    for (size_t i = 0; i < shape.Nodes.size(); ++i) {
        const int key = keys.Find(shape.Nodes[i].Id);
        nodeKey_.push_back(key);
        nodesByKey.emplace_back(key, static_cast<int>(i));
    }
    for (int rel = 0; rel < relCount_; ++rel) {
        const TtRel& shapeRel = RelOf(shape, rel);
        const int firstKey = keys.Find(shapeRel.First);
        const int secondKey = keys.Find(shapeRel.Second);
        endKey_.push_back(firstKey);
        endKey_.push_back(secondKey);
        endsByKey.emplace_back(firstKey, 2 * rel);
        endsByKey.emplace_back(secondKey, 2 * rel + 1);
        relsByKey.emplace_back(firstKey, rel);
        if (secondKey != firstKey)
            relsByKey.emplace_back(secondKey, rel);
    }
    nodesOfKey_ = Groups<int>(keyCount_, nodesByKey);
    endsOfKey_ = Groups<int>(keyCount_, endsByKey);
    relsOfKey_ = Groups<int>(keyCount_, relsByKey);

    // An end is extended towards an output node that matches the working node
    // its constraint id names: the last node with that id, as gettNodeById
    // says, or Value -1 with an empty Name when no node has the id.
    std::vector<OutputIndex::Label> keyLabel;
    for (size_t key = 0; key < keyCount_; ++key) {
        const std::span<const int> nodes = nodesOfKey_.Of(static_cast<int>(key));
        const TtNode* last = nodes.empty() ? nullptr : &shape.Nodes[static_cast<size_t>(nodes.back())];
        keyLabel.push_back(last ? output_.LabelOf(last->Value, last->Name) : output_.LabelOf(-1, ""));
    }
    for (const int key : endKey_)
        endLabel_.push_back(keyLabel[static_cast<size_t>(key)]);

    nodeBound_.assign(shape.Nodes.size(), kNoNode);
    endBound_.assign(endKey_.size(), kNoNode);
    unboundNodesOfKey_.assign(keyCount_, 0);
    pending_.assign(keyCount_, 0);
}

void ClosureEngine::Reset()
{
    std::fill(nodeBound_.begin(), nodeBound_.end(), kNoNode);
    std::fill(endBound_.begin(), endBound_.end(), kNoNode);
    for (size_t key = 0; key < keyCount_; ++key)
        unboundNodesOfKey_[key] = static_cast<int>(nodesOfKey_.Of(static_cast<int>(key)).size());
    std::fill(pending_.begin(), pending_.end(), 0);
    pendingKeys_.clear();
    precHalf_.clear();
    domHalf_.clear();
}

void ClosureEngine::LoadBindings(const TtRep& rep)
{
    if (rep.Nodes.size() != nodeBound_.size() || static_cast<int>(rep.iPrecRs.size()) != precCount_ ||
        static_cast<int>(rep.iPrecRs.size() + rep.iDomRs.size()) != relCount_)
        throw std::invalid_argument("working representation of another shape");
    for (size_t i = 0; i < nodeBound_.size(); ++i) {
        nodeBound_[i] = rep.Nodes[i].BoundId;
        if (nodeBound_[i] != kNoNode)
            --unboundNodesOfKey_[static_cast<size_t>(nodeKey_[i])];
    }
    for (int rel = 0; rel < relCount_; ++rel) {
        endBound_[static_cast<size_t>(2 * rel)] = RelOf(rep, rel).BoundFirst;
        endBound_[static_cast<size_t>(2 * rel + 1)] = RelOf(rep, rel).BoundSecond;
    }
    for (int end = 0; end < 2 * relCount_; ++end) {
        const int key = endKey_[static_cast<size_t>(end)];
        if (endBound_[static_cast<size_t>(end)] != kNoNode && unboundNodesOfKey_[static_cast<size_t>(key)] > 0 &&
            !pending_[static_cast<size_t>(key)]) {
            pending_[static_cast<size_t>(key)] = 1;
            pendingKeys_.push_back(key);
        }
    }
    for (int rel = 0; rel < relCount_; ++rel)
        if (HalfBound(rel))
            PushMin(IsPrec(rel) ? precHalf_ : domHalf_, rel);
}

void ClosureEngine::WriteBindings(TtRep& rep) const
{
    for (size_t i = 0; i < nodeBound_.size(); ++i)
        rep.Nodes.at(i).BoundId = nodeBound_[i];
    for (int rel = 0; rel < relCount_; ++rel) {
        TtRel& repRel = RelOf(rep, rel);
        repRel.BoundFirst = endBound_[static_cast<size_t>(2 * rel)];
        repRel.BoundSecond = endBound_[static_cast<size_t>(2 * rel + 1)];
    }
}

bool ClosureEngine::HalfBound(int rel) const
{
    return (endBound_[static_cast<size_t>(2 * rel)] != kNoNode) !=
           (endBound_[static_cast<size_t>(2 * rel + 1)] != kNoNode);
}

bool ClosureEngine::PairExists(int rel, int32_t a, int32_t b) const
{
    return IsPrec(rel) ? output_.PrecExists(a, b) : output_.DomExists(a, b);
}

void ClosureEngine::BindEnd(int end, int32_t boundId)
{
    endBound_[static_cast<size_t>(end)] = boundId;
    const size_t key = static_cast<size_t>(endKey_[static_cast<size_t>(end)]);
    if (unboundNodesOfKey_[key] > 0 && !pending_[key]) {
        pending_[key] = 1;
        pendingKeys_.push_back(static_cast<int>(key));
    }
    // An element becomes half-bound once, when its first end is bound.
    const int rel = RelOfEnd(end);
    if (endBound_[static_cast<size_t>(end ^ 1)] == kNoNode)
        PushMin(IsPrec(rel) ? precHalf_ : domHalf_, rel);
}

// One node's share of UpdateRelsFromNodes. Elements do not influence each
// other there, so visiting only the elements that name the node's id, and only
// for nodes bound since the previous pass, leaves the same bindings: a node
// that already had its turn failed for reasons that still hold (the end was
// bound, or the other end was bound to an id the output pair refuses).
void ClosureEngine::BindEndsFromNode(int node)
{
    const int key = nodeKey_[static_cast<size_t>(node)];
    const int32_t boundId = nodeBound_[static_cast<size_t>(node)];
    for (const int rel : relsOfKey_.Of(key)) {
        const int firstEnd = 2 * rel;
        const int secondEnd = 2 * rel + 1;
        int32_t& first = endBound_[static_cast<size_t>(firstEnd)];
        int32_t& second = endBound_[static_cast<size_t>(secondEnd)];
        if (endKey_[static_cast<size_t>(firstEnd)] == key && first == kNoNode &&
            (second == kNoNode || PairExists(rel, boundId, second)))
            BindEnd(firstEnd, boundId);
        if (endKey_[static_cast<size_t>(secondEnd)] == key && second == kNoNode &&
            (first == kNoNode || PairExists(rel, first, boundId)))
            BindEnd(secondEnd, boundId);
    }
}

// One pass of UpdateNodesFromRels. Within a pass, the bound ends of one id
// take that id's unbound nodes one by one, in end order and Nodes order; ids
// do not influence each other, so only ids with a bound end and an unbound
// node are visited. Such an id stays waiting until all its nodes are bound.
void ClosureEngine::BindNodesFromEnds()
{
    newNodes_.clear();
    scratchKeys_.swap(pendingKeys_);
    pendingKeys_.clear();
    for (const int key : scratchKeys_)
        pending_[static_cast<size_t>(key)] = 0;
    for (const int key : scratchKeys_) {
        const std::span<const int> nodes = nodesOfKey_.Of(key);
        int& unbound = unboundNodesOfKey_[static_cast<size_t>(key)];
        size_t next = 0;
        for (const int end : endsOfKey_.Of(key)) {
            const int32_t boundId = endBound_[static_cast<size_t>(end)];
            if (boundId == kNoNode)
                continue;
            while (next < nodes.size() && nodeBound_[static_cast<size_t>(nodes[next])] != kNoNode)
                ++next;
            if (next == nodes.size())
                break;
            nodeBound_[static_cast<size_t>(nodes[next])] = boundId;
            --unbound;
            newNodes_.push_back(nodes[next]);
        }
        if (unbound > 0 && !pending_[static_cast<size_t>(key)]) {
            pending_[static_cast<size_t>(key)] = 1;
            pendingKeys_.push_back(key);
        }
    }
    std::sort(newNodes_.begin(), newNodes_.end());
}

int ClosureEngine::FirstHalfBound(std::vector<int>& heap)
{
    while (!heap.empty() && !HalfBound(heap.front())) {
        std::pop_heap(heap.begin(), heap.end(), std::greater<int>());
        heap.pop_back();
    }
    return heap.empty() ? -1 : heap.front();
}

// FillPartialPrec keeps the first qualifying output pair, FillPartialDom the last.
bool ClosureEngine::ExtendHalfBound(int rel)
{
    const int firstEnd = 2 * rel;
    const int secondEnd = 2 * rel + 1;
    const bool fromFirst = endBound_[static_cast<size_t>(firstEnd)] != kNoNode;
    const int32_t known = endBound_[static_cast<size_t>(fromFirst ? firstEnd : secondEnd)];
    const int wantedEnd = fromFirst ? secondEnd : firstEnd;
    const OutputIndex::Label wanted = endLabel_[static_cast<size_t>(wantedEnd)];
    const OutputIndex::Partners partners = IsPrec(rel)
                                               ? (fromFirst ? output_.PrecAfter(known) : output_.PrecBefore(known))
                                               : (fromFirst ? output_.DomBelow(known) : output_.DomAbove(known));
    auto matches = [&](const OutputIndex::Partner& partner) { return partner.label == wanted; };
    if (IsPrec(rel)) {
        const auto found = std::find_if(partners.begin(), partners.end(), matches);
        if (found == partners.end())
            return false;
        BindEnd(wantedEnd, found->id);
    } else {
        const auto found = std::find_if(partners.rbegin(), partners.rend(), matches);
        if (found == partners.rend())
            return false;
        BindEnd(wantedEnd, found->id);
    }
    return true;
}

// UpdateRelsFromNodes once, then FillPartialRel until it extends nothing.
// After an extension the two passes alternate until neither binds anything;
// a pass that binds no node leaves no new node for the next pass to spread,
// so the alternation ends exactly when a pass binds no node.
void ClosureEngine::Run()
{
    for (size_t node = 0; node < nodeBound_.size(); ++node)
        if (nodeBound_[node] != kNoNode)
            BindEndsFromNode(static_cast<int>(node));
    while (true) {
        int rel = FirstHalfBound(precHalf_);
        if (rel < 0)
            rel = FirstHalfBound(domHalf_);
        if (rel < 0 || !ExtendHalfBound(rel))
            return;
        do {
            BindNodesFromEnds();
            for (const int node : newNodes_)
                BindEndsFromNode(node);
        } while (!newNodes_.empty());
    }
}

bool ClosureEngine::Complete() const
{
    if (std::find(nodeBound_.begin(), nodeBound_.end(), kNoNode) != nodeBound_.end())
        return false;
    if (std::find(endBound_.begin(), endBound_.end(), kNoNode) != endBound_.end())
        return false;
    std::vector<int32_t> boundIds = nodeBound_;
    std::sort(boundIds.begin(), boundIds.end());
    for (const int32_t end : endBound_)
        if (!std::binary_search(boundIds.begin(), boundIds.end(), end))
            return false;
    return true;
}

void ClosureEngine::Close(TtRep& rep)
{
    Reset();
    LoadBindings(rep);
    Run();
    WriteBindings(rep);
}

bool ClosureEngine::CloseSeed(int seedIndex, int32_t boundId)
{
    Reset();
    const size_t seed = static_cast<size_t>(seedIndex);
    nodeBound_.at(seed) = boundId;
    --unboundNodesOfKey_[static_cast<size_t>(nodeKey_[seed])];
    Run();
    return Complete();
}

// ---- The general path ----------------------------------------------------------------

void CloseWorkingRep(const TRepresentation& output, TtRep& rep)
{
    const OutputIndex index(output);
    ClosureEngine engine(rep, index);
    engine.Close(rep);
}

namespace {
bool CloseAndStore(ClosureEngine& engine, const TtRep& shape, int seedIndex, int32_t boundId, std::vector<TtRep>& vloci)
{
    if (!engine.CloseSeed(seedIndex, boundId))
        return false;
    TtRep locus = shape;
    engine.WriteBindings(locus);
    vloci.push_back(std::move(locus));
    return true;
}
} // namespace

bool MatchFromSeed(const TRepresentation& constraint, const TRepresentation& output, const TNode& x, int index,
             std::vector<TtRep>& vloci)
{
    TtRep shape;
    StartWorkingRep(constraint, shape);
    const OutputIndex outputIndex(output);
    ClosureEngine engine(shape, outputIndex);
    return CloseAndStore(engine, shape, index, x.Id, vloci);
}

void MatchGeneralPath(const TRepresentation& constraint, const TRepresentation& output, std::vector<TtRep>& vloci)
{
    if (output.Nodes.empty())
        return;
    const TNode& seedNode = constraint.Nodes.at(0);
    TtRep shape;
    StartWorkingRep(constraint, shape);
    const OutputIndex outputIndex(output);
    ClosureEngine engine(shape, outputIndex);
    for (const TNode& x : output.Nodes)
        if (SameNode(x, seedNode))
            CloseAndStore(engine, shape, 0, x.Id, vloci);
}

} // namespace qm
