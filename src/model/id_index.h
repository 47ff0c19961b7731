#pragma once
// Two small index structures for scans over node ids: dense numbers for ids,
// and values grouped by such a number without a container per group.

#include <algorithm>
#include <cstdint>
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

} // namespace qm
