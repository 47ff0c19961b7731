#include "notation/relations.h"

#include "model/id_index.h"

#include <algorithm>
#include <exception>

namespace qm {

namespace {

// The pairs of a list as a graph: for every node the nodes it reaches by one
// pair (successors) and the nodes that reach it (predecessors), each group
// sorted so that two of them can be intersected quickly.
class PairIndex {
public:
    explicit PairIndex(const TPairs& pairs) : slots_(AllIds(pairs))
    {
        std::vector<std::pair<int, int>> forward;
        std::vector<std::pair<int, int>> backward;
        forward.reserve(pairs.size());
        backward.reserve(pairs.size());
        for (TPair pair : pairs) {
            const int first = slots_.Find(pair.first);
            const int second = slots_.Find(pair.second);
            forward.emplace_back(first, second);
            backward.emplace_back(second, first);
        }
        successors_ = Groups<int>(slots_.Count(), forward);
        predecessors_ = Groups<int>(slots_.Count(), backward);
        successors_.SortEachGroup();
        predecessors_.SortEachGroup();
    }

    // True when some node follows the pair's first node and precedes its second.
    bool HasNodeBetween(TPair pair) const
    {
        std::span<const int> after = successors_.Of(slots_.Find(pair.first));
        std::span<const int> before = predecessors_.Of(slots_.Find(pair.second));
        if (after.size() > before.size())
            std::swap(after, before);
        for (int node : after)
            if (std::binary_search(before.begin(), before.end(), node))
                return true;
        return false;
    }

private:
    static std::vector<int32_t> AllIds(const TPairs& pairs)
    {
        std::vector<int32_t> ids;
        ids.reserve(2 * pairs.size());
        for (TPair pair : pairs) {
            ids.push_back(pair.first);
            ids.push_back(pair.second);
        }
        return ids;
    }

    IdSlots slots_;
    Groups<int> successors_;
    Groups<int> predecessors_;
};

} // namespace

TPairs GetiPrec(const TPairs& pairs, std::vector<std::string>& messages)
{
    TPairs immediate;
    try {
        const PairIndex index(pairs);
        for (size_t i = 0; i < pairs.size(); ++i)
            if (!index.HasNodeBetween(pairs[i]))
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
