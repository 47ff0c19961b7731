#pragma once
// Small index structures for scans over node ids: dense numbers for ids,
// values grouped by such a number without a container per group, and on top
// of them the two lookups the converters repeat: the partners of an id in a
// list of pairs, and the last node of an id.

#include "model/representation.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qm {

// Numbers ids 0, 1, 2... in the order they are first added. Ids made by the
// converters lie close together, so they are found by offset in a table; ids
// spread far apart (typed by hand) go to a hash map instead.
class IdSlots {
public:
    // Numbers every id of the list; repeated ids keep their first number.
    explicit IdSlots(const std::vector<int32_t>& ids);

    // The id's number, or -1 for an id not in the list.
    int Find(int32_t id) const
    {
        if (!useTable_) {
            const auto found = hashed_.find(id);
            return found == hashed_.end() ? -1 : found->second;
        }
        const int64_t offset = static_cast<int64_t>(id) - low_;
        return offset < 0 || offset >= static_cast<int64_t>(table_.size()) ? -1 : table_[static_cast<size_t>(offset)];
    }
    size_t Count() const { return count_; }

private:
    bool useTable_ = true;
    int64_t low_ = 0;
    std::vector<int> table_;
    std::unordered_map<int32_t, int> hashed_;
    size_t count_ = 0;
};

// Values grouped by a number from 0 to groupCount - 1, each group in the order
// its values were given.
template <typename T>
class Groups {
public:
    Groups() = default;
    Groups(size_t groupCount, const std::vector<std::pair<int, T>>& numbered) : start_(groupCount + 1, 0)
    {
        for (const auto& entry : numbered)
            ++start_[static_cast<size_t>(entry.first) + 1];
        for (size_t group = 1; group < start_.size(); ++group)
            start_[group] += start_[group - 1];
        std::vector<size_t> next(start_.begin(), start_.end() - 1);
        values_.resize(numbered.size());
        for (const auto& entry : numbered)
            values_[next[static_cast<size_t>(entry.first)]++] = entry.second;
    }

    // Sorts the values inside each group (for binary searches within a group).
    void SortEachGroup()
    {
        for (size_t group = 0; group + 1 < start_.size(); ++group)
            std::sort(values_.begin() + static_cast<std::ptrdiff_t>(start_[group]),
                      values_.begin() + static_cast<std::ptrdiff_t>(start_[group + 1]));
    }

    // The group's values; none for -1.
    std::span<const T> Of(int group) const
    {
        if (group < 0)
            return {};
        const size_t begin = start_[static_cast<size_t>(group)];
        return std::span<const T>(values_.data() + begin, start_[static_cast<size_t>(group) + 1] - begin);
    }

private:
    std::vector<size_t> start_;
    std::vector<T> values_;
};

// Dense numbers for the ids of a list, read in place: the offset from the
// smallest id when the ids lie close together (as the converters number
// them), else the numbers IdSlots gives. In the first case an id between two
// of the list's has a number too, so a table by number has room for ids the
// list lacks.
class DenseIds {
public:
    // idsOf(item, add) calls add(id) with each id of one item.
    template <typename Items, typename IdsOf>
    DenseIds(const Items& items, IdsOf idsOf)
    {
        bool any = false;
        int32_t low = 0, high = 0;
        size_t count = 0;
        for (const auto& item : items)
            idsOf(item, [&](int32_t id) {
                low = any ? std::min(low, id) : id;
                high = any ? std::max(high, id) : id;
                any = true;
                ++count;
            });
        if (!any)
            return;
        const int64_t span = static_cast<int64_t>(high) - low + 1;
        if (span <= 4 * static_cast<int64_t>(count) + 1024) {
            low_ = low;
            count_ = static_cast<size_t>(span);
            return;
        }
        std::vector<int32_t> ids;
        ids.reserve(count);
        for (const auto& item : items)
            idsOf(item, [&](int32_t id) { ids.push_back(id); });
        spread_ = std::make_unique<IdSlots>(ids);
        count_ = spread_->Count();
    }

    // The id's number, or -1 for an id that has none.
    int Find(int32_t id) const
    {
        if (spread_)
            return spread_->Find(id);
        const int64_t offset = static_cast<int64_t>(id) - low_;
        return offset < 0 || offset >= static_cast<int64_t>(count_) ? -1 : static_cast<int>(offset);
    }
    size_t Count() const { return count_; }

private:
    int64_t low_ = 0;
    size_t count_ = 0;
    std::unique_ptr<IdSlots> spread_;
};

// The other member of every pair of a list, grouped by one member's id, each
// group in list order: what a scan of the list for pairs with that id meets.
class PartnersById {
public:
    enum class Key { First, Second };
    PartnersById(const TPairs& pairs, Key key);
    // Only the groups of the wanted ids are kept (the others are empty).
    PartnersById(const TPairs& pairs, Key key, const std::vector<int32_t>& wanted);

    // The partners of the id, in list order; none for an id not in the list.
    std::span<const int32_t> Of(int32_t id) const
    {
        const int number = ids_.Find(id);
        if (number < 0)
            return {};
        const size_t begin = start_[static_cast<size_t>(number) + 1];
        return std::span<const int32_t>(partners_.data() + begin, start_[static_cast<size_t>(number) + 2] - begin);
    }

private:
    // Groups the pairs whose key id has a number and is wanted (all, without a list).
    void Group(const TPairs& pairs, Key key, const std::vector<char>* wanted);

    DenseIds ids_;
    // The group of number n is partners_[start_[n + 1]] to partners_[start_[n + 2] - 1];
    // the pairs left out come first.
    std::vector<size_t> start_;
    std::vector<int32_t> partners_;
};

// The last node of each id in a list of nodes: what GetNodeById returns. It
// reads the list itself, which must stay as it is while the index is used.
class LastNodeById {
public:
    explicit LastNodeById(const std::vector<TNode>& nodes);
    // Only the asked ids are sure to be found; another id may give nullptr.
    LastNodeById(const std::vector<TNode>& nodes, const std::vector<int32_t>& asked);
    explicit LastNodeById(std::vector<TNode>&&) = delete;
    LastNodeById(std::vector<TNode>&&, const std::vector<int32_t>&) = delete;

    // The node, or nullptr when none has the id.
    const TNode* Find(int32_t id) const
    {
        const int number = ids_.Find(id);
        const int last = number < 0 ? -1 : last_[static_cast<size_t>(number)];
        return last < 0 ? nullptr : &nodes_[static_cast<size_t>(last)];
    }
    // Dense numbers for the ids, from 0 to Count() - 1 (some numbers may
    // stand for ids no node has); -1 for an id outside them.
    int Number(int32_t id) const { return ids_.Find(id); }
    size_t Count() const { return ids_.Count(); }

private:
    void FindLast();

    const std::vector<TNode>& nodes_;
    DenseIds ids_;
    std::vector<int> last_; // per number, the index of its last node; -1 for none
};

} // namespace qm
