#include "notation/relations.h"

#include <algorithm>
#include <exception>

namespace qm {

namespace {

// For every node of the list, the nodes it reaches by one pair (successors) and
// the nodes that reach it (predecessors), each sorted without repeats. Nodes
// are numbered densely by their rank among the ids that occur.
class PairIndex {
public:
    explicit PairIndex(const TPairs& pairs)
    {
        for (TPair pair : pairs) {
            ids_.push_back(pair.first);
            ids_.push_back(pair.second);
        }
        std::sort(ids_.begin(), ids_.end());
        ids_.erase(std::unique(ids_.begin(), ids_.end()), ids_.end());
        successors_.resize(ids_.size());
        predecessors_.resize(ids_.size());
        for (TPair pair : pairs) {
            const size_t a = Rank(pair.first);
            const size_t b = Rank(pair.second);
            successors_[a].push_back(b);
            predecessors_[b].push_back(a);
        }
        for (auto* lists : {&successors_, &predecessors_}) {
            for (std::vector<size_t>& list : *lists) {
                std::sort(list.begin(), list.end());
                list.erase(std::unique(list.begin(), list.end()), list.end());
            }
        }
    }

    // True when some node follows a and precedes b.
    bool HasNodeBetween(TPair pair) const
    {
        const std::vector<size_t>& after = successors_[Rank(pair.first)];
        const std::vector<size_t>& before = predecessors_[Rank(pair.second)];
        const std::vector<size_t>& smaller = after.size() <= before.size() ? after : before;
        const std::vector<size_t>& larger = after.size() <= before.size() ? before : after;
        for (size_t node : smaller)
            if (std::binary_search(larger.begin(), larger.end(), node))
                return true;
        return false;
    }

private:
    size_t Rank(int32_t id) const
    {
        return static_cast<size_t>(std::lower_bound(ids_.begin(), ids_.end(), id) - ids_.begin());
    }

    std::vector<int32_t> ids_;
    std::vector<std::vector<size_t>> successors_;
    std::vector<std::vector<size_t>> predecessors_;
};

} // namespace

TPairs GetiPrec(const TPairs& pairs, std::vector<std::string>& messages)
{
    TPairs immediate;
    try {
        const PairIndex index(pairs);
        for (TPair pair : pairs)
            if (!index.HasNodeBetween(pair))
                immediate.push_back(pair);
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
