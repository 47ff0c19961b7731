#include "notation/relations.h"

#include "model/id_index.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <span>

namespace qm {

namespace {

// The pairs of a list with their ids replaced by dense numbers from 0 to
// count - 1: the offset from the smallest id when the ids lie close together
// (as the converters number them), else the numbers IdSlots gives.
struct NumberedPairs {
    size_t count = 0;
    std::vector<int> firsts;
    std::vector<int> seconds;

    explicit NumberedPairs(const TPairs& pairs) : firsts(pairs.size()), seconds(pairs.size())
    {
        if (pairs.empty())
            return;
        int32_t low = pairs[0].first;
        int32_t high = low;
        for (TPair pair : pairs) {
            low = std::min({low, pair.first, pair.second});
            high = std::max({high, pair.first, pair.second});
        }
        const int64_t span = static_cast<int64_t>(high) - low + 1;
        if (span <= 4 * static_cast<int64_t>(pairs.size()) + 1024) {
            count = static_cast<size_t>(span);
            for (size_t i = 0; i < pairs.size(); ++i) {
                firsts[i] = static_cast<int>(static_cast<int64_t>(pairs[i].first) - low);
                seconds[i] = static_cast<int>(static_cast<int64_t>(pairs[i].second) - low);
            }
            return;
        }
        std::vector<int32_t> ids;
        ids.reserve(2 * pairs.size());
        for (TPair pair : pairs) {
            ids.push_back(pair.first);
            ids.push_back(pair.second);
        }
        const IdSlots slots(ids);
        count = slots.Count();
        for (size_t i = 0; i < pairs.size(); ++i) {
            firsts[i] = slots.Find(pairs[i].first);
            seconds[i] = slots.Find(pairs[i].second);
        }
    }
};

// Values grouped by a number from 0 to count - 1, each group in list order
// (a counting sort): value(i) for every i whose numbers[i] is the group's.
struct Grouped {
    std::vector<int> start; // group k is values[start[k]] to values[start[k + 1] - 1]
    std::vector<int> values;

    template <typename Value>
    Grouped(size_t count, const std::vector<int>& numbers, Value value) : start(count + 1, 0), values(numbers.size())
    {
        for (int number : numbers)
            ++start[static_cast<size_t>(number) + 1];
        for (size_t k = 1; k < start.size(); ++k)
            start[k] += start[k - 1];
        // Each group is filled from its start, which then stands at the next
        // group's start; one shift puts every start back.
        for (size_t i = 0; i < numbers.size(); ++i)
            values[static_cast<size_t>(start[static_cast<size_t>(numbers[i])]++)] = value(i);
        for (size_t k = start.size() - 1; k > 0; --k)
            start[k] = start[k - 1];
        start[0] = 0;
    }
    int Size(int k) const { return start[static_cast<size_t>(k) + 1] - start[static_cast<size_t>(k)]; }
    std::span<const int> Of(int k) const
    {
        return std::span<const int>(values.data() + start[static_cast<size_t>(k)], static_cast<size_t>(Size(k)));
    }
};

// For every pair (a, b) of the list, whether some c has both (a, c) and (c, b)
// in the list.
//
// The pairs are taken a first member at a time: every c that a reaches is
// marked, and a pair (a, b) has a node between when one of b's predecessors
// is marked. One predecessor is tried first: the one that has the most
// predecessors of its own. In a list closed under transitivity where each
// node's predecessors lie in a chain (full precedence, the closed dominance
// of a tree) that is b's nearest predecessor, which lies between a and b for
// every a but itself; so only the immediate pairs go on to look at b's other
// predecessors, and the whole list takes time in proportion to its length.
// Any other list gets the same answers, only with more looking.
std::vector<char> NodesBetween(const TPairs& pairs)
{
    const NumberedPairs numbered(pairs);
    const std::vector<int>& firsts = numbered.firsts;
    const std::vector<int>& seconds = numbered.seconds;
    const Grouped pairsFrom(numbered.count, firsts, [](size_t i) { return static_cast<int>(i); });
    const Grouped predecessors(numbered.count, seconds, [&](size_t i) { return firsts[i]; });

    // Per node b, the predecessor tried first: the first, in list order, of
    // those with the most predecessors.
    std::vector<int> likely(numbered.count, -1);
    for (size_t i = 0; i < pairs.size(); ++i) {
        const size_t b = static_cast<size_t>(seconds[i]);
        if (likely[b] < 0 || predecessors.Size(firsts[i]) > predecessors.Size(likely[b]))
            likely[b] = firsts[i];
    }

    std::vector<char> between(pairs.size(), 0);
    std::vector<int> markedBy(numbered.count, -1);
    for (int a = 0; a < static_cast<int>(numbered.count); ++a) {
        const std::span<const int> own = pairsFrom.Of(a);
        for (int k : own)
            markedBy[static_cast<size_t>(seconds[static_cast<size_t>(k)])] = a;
        for (int k : own) {
            const int b = seconds[static_cast<size_t>(k)];
            bool found = markedBy[static_cast<size_t>(likely[static_cast<size_t>(b)])] == a;
            for (auto c = predecessors.Of(b).begin(); !found && c != predecessors.Of(b).end(); ++c)
                found = markedBy[static_cast<size_t>(*c)] == a;
            between[static_cast<size_t>(k)] = found ? 1 : 0;
        }
    }
    return between;
}

} // namespace

TPairs GetiPrec(const TPairs& pairs, std::vector<std::string>& messages)
{
    TPairs immediate;
    try {
        const std::vector<char> between = NodesBetween(pairs);
        immediate.reserve(static_cast<size_t>(std::count(between.begin(), between.end(), 0)));
        for (size_t i = 0; i < pairs.size(); ++i)
            if (!between[i])
                immediate.push_back(pairs[i]);
    } catch (const std::exception&) {
        messages.push_back(kPrecedenceFailedMessage);
    }
    return immediate;
}

TPairs GetiDom(const TPairs& pairs, std::vector<std::string>& messages) { return GetiPrec(pairs, messages); }

TPairs GetiPrecByScan(const TPairs& pairs)
{
    TPairs immediate;
    for (TPair pair : pairs) {
        std::vector<int32_t> after;  // S: second members of the pairs starting at a
        std::vector<int32_t> before; // P: first members of the pairs ending at b
        for (TPair other : pairs) {
            if (other.first == pair.first)
                after.push_back(other.second);
            if (other.second == pair.second)
                before.push_back(other.first);
        }
        bool between = false;
        for (int32_t node : after)
            if (std::find(before.begin(), before.end(), node) != before.end())
                between = true;
        if (!between)
            immediate.push_back(pair);
    }
    return immediate;
}

} // namespace qm
