/*
 * Holds the out-of-line parts of the id indexes. IdSlots numbers ids by first appearance, and
 * PartnersById groups each pair's other member by a counting sort over DenseIds numbers.
 * LastNodeById records, per number, the index of the latest node with that id; it holds the node
 * list by reference.
 */
#include "model/id_index.h"

#include <algorithm>

namespace qm {

IdSlots::IdSlots(const std::vector<int32_t>& ids)
{
    if (ids.empty())
        return;
    const auto [low, high] = std::minmax_element(ids.begin(), ids.end());
    const int64_t span = static_cast<int64_t>(*high) - *low + 1;
    // A table is used when the span is at most eight slots per id plus 1024; e.g. ten ids from 5
    // to 900 span 896, within 1104, but ids 0 and 100000 go to the hash map.
    useTable_ = span <= 8 * static_cast<int64_t>(ids.size()) + 1024;
    low_ = *low;
    if (useTable_)
        table_.assign(static_cast<size_t>(span), -1);
    for (const int32_t id : ids) {
        if (useTable_) {
            int& slot = table_[static_cast<size_t>(static_cast<int64_t>(id) - low_)];
            // Only an empty slot takes a number, so a repeated id keeps its first number and
            // count_ counts distinct ids.
            if (slot < 0)
                slot = static_cast<int>(count_++);
        } else if (hashed_.emplace(id, static_cast<int>(count_)).second) {
            ++count_;
        }
    }
}

namespace {

auto AddKeyOf(PartnersById::Key key)
{
    return [key](const TPair& pair, auto add) { add(key == PartnersById::Key::First ? pair.first : pair.second); };
}

auto AddEach()
{
    return [](int32_t id, auto add) { add(id); };
}

} // namespace

PartnersById::PartnersById(const TPairs& pairs, Key key) : ids_(pairs, AddKeyOf(key))
{
    Group(pairs, key, nullptr);
}

PartnersById::PartnersById(const TPairs& pairs, Key key, const std::vector<int32_t>& wanted)
    : ids_(wanted, AddEach())
{
    // DenseIds may number ids lying between wanted ones; those stay unmarked, and their pairs go
    // to bucket 0.
    std::vector<char> isWanted(ids_.Count(), 0);
    for (int32_t id : wanted)
        isWanted[static_cast<size_t>(ids_.Find(id))] = 1;
    Group(pairs, key, &isWanted);
}

void PartnersById::Group(const TPairs& pairs, Key key, const std::vector<char>* wanted)
{
    // A counting sort by bucket: bucket 0 takes the pairs left out, bucket
    // n + 1 the pairs of number n.
    std::vector<uint32_t> buckets(pairs.size());
    start_.assign(ids_.Count() + 2, 0);
    for (size_t i = 0; i < pairs.size(); ++i) {
        const int number = ids_.Find(key == Key::First ? pairs[i].first : pairs[i].second);
        const bool kept = number >= 0 && (!wanted || (*wanted)[static_cast<size_t>(number)]);
        buckets[i] = kept ? static_cast<uint32_t>(number) + 1 : 0;
        // Counts go one slot ahead, so the prefix sum makes start_[b] the start of bucket b; e.g.
        // buckets 1, 0, 1 with one id give [0,1,2], then [0,1,3].
        ++start_[buckets[i] + 1];
    }
    for (size_t n = 1; n < start_.size(); ++n)
        start_[n] += start_[n - 1];
    // Each bucket is filled from its start, which then stands at the next
    // bucket's start; one shift puts every start back.
    partners_.resize(pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i)
        partners_[start_[buckets[i]]++] = key == Key::First ? pairs[i].second : pairs[i].first;
    // Continuing the example, the fill leaves [1,3,3] and this shift restores [0,1,3], so Of for
    // number 0 reads partners 1 and 2.
    for (size_t n = start_.size() - 1; n > 0; --n)
        start_[n] = start_[n - 1];
    start_[0] = 0;
}

LastNodeById::LastNodeById(const std::vector<TNode>& nodes)
    : nodes_(nodes), ids_(nodes, [](const TNode& node, auto add) { add(node.Id); })
{
    FindLast();
}

LastNodeById::LastNodeById(const std::vector<TNode>& nodes, const std::vector<int32_t>& asked)
    : nodes_(nodes), ids_(asked, AddEach())
{
    FindLast();
}

void LastNodeById::FindLast()
{
    // Later nodes overwrite earlier ones, so each number ends with its last node's index; a number
    // no node has stays -1.
    last_.assign(ids_.Count(), -1);
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (const int number = ids_.Find(nodes_[i].Id); number >= 0)
            last_[static_cast<size_t>(number)] = static_cast<int>(i);
}

} // namespace qm
