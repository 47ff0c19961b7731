#include "notation/relations.h"

#include <algorithm>
#include <exception>

namespace qm {

namespace {

// The pairs of a list as a graph: for every node the nodes it reaches by one
// pair (successors) and the nodes that reach it (predecessors), each list
// sorted. Nodes are numbered by their distance from the smallest id when the
// ids lie close together, as a converter's do, and otherwise by their rank
// among the distinct ids.
class PairIndex {
public:
    explicit PairIndex(const TPairs& pairs)
    {
        NumberNodes(pairs);
        successors_ = Adjacency(firsts_, seconds_, nodeCount_);
        predecessors_ = Adjacency(seconds_, firsts_, nodeCount_);
    }

    // True when some node follows the i-th pair's first node and precedes its second.
    bool HasNodeBetween(size_t i) const
    {
        const Span after = successors_.Of(firsts_[i]);
        const Span before = predecessors_.Of(seconds_[i]);
        const Span& smaller = after.size() <= before.size() ? after : before;
        const Span& larger = after.size() <= before.size() ? before : after;
        for (const uint32_t* node = smaller.begin; node != smaller.end; ++node)
            if (std::binary_search(larger.begin, larger.end, *node))
                return true;
        return false;
    }

private:
    struct Span {
        const uint32_t* begin;
        const uint32_t* end;
        size_t size() const { return static_cast<size_t>(end - begin); }
    };

    // One sorted neighbour list per node, stored one after another.
    class Adjacency {
    public:
        Adjacency() = default;
        Adjacency(const std::vector<uint32_t>& from, const std::vector<uint32_t>& to, size_t nodeCount)
            : start_(nodeCount + 1, 0), neighbours_(from.size())
        {
            for (uint32_t node : from)
                ++start_[node + 1];
            for (size_t node = 0; node < nodeCount; ++node)
                start_[node + 1] += start_[node];
            std::vector<uint32_t> filled(start_.begin(), start_.end() - 1);
            for (size_t i = 0; i < from.size(); ++i)
                neighbours_[filled[from[i]]++] = to[i];
            for (size_t node = 0; node < nodeCount; ++node)
                std::sort(neighbours_.begin() + start_[node], neighbours_.begin() + start_[node + 1]);
        }
        Span Of(uint32_t node) const
        {
            return {neighbours_.data() + start_[node], neighbours_.data() + start_[node + 1]};
        }

    private:
        std::vector<uint32_t> start_;
        std::vector<uint32_t> neighbours_;
    };

    void NumberNodes(const TPairs& pairs)
    {
        firsts_.reserve(pairs.size());
        seconds_.reserve(pairs.size());
        if (pairs.empty())
            return;
        int64_t smallest = pairs.front().first;
        int64_t largest = smallest;
        for (TPair pair : pairs) {
            smallest = std::min({smallest, int64_t{pair.first}, int64_t{pair.second}});
            largest = std::max({largest, int64_t{pair.first}, int64_t{pair.second}});
        }
        if (largest - smallest < 4 * static_cast<int64_t>(pairs.size()) + 1024) {
            nodeCount_ = static_cast<size_t>(largest - smallest + 1);
            for (TPair pair : pairs) {
                firsts_.push_back(static_cast<uint32_t>(pair.first - smallest));
                seconds_.push_back(static_cast<uint32_t>(pair.second - smallest));
            }
            return;
        }
        std::vector<int32_t> ids;
        for (TPair pair : pairs) {
            ids.push_back(pair.first);
            ids.push_back(pair.second);
        }
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        nodeCount_ = ids.size();
        auto rank = [&](int32_t id) {
            return static_cast<uint32_t>(std::lower_bound(ids.begin(), ids.end(), id) - ids.begin());
        };
        for (TPair pair : pairs) {
            firsts_.push_back(rank(pair.first));
            seconds_.push_back(rank(pair.second));
        }
    }

    size_t nodeCount_ = 0;
    std::vector<uint32_t> firsts_;  // the pairs' first nodes, by number
    std::vector<uint32_t> seconds_; // the pairs' second nodes, by number
    Adjacency successors_;
    Adjacency predecessors_;
};

} // namespace

TPairs GetiPrec(const TPairs& pairs, std::vector<std::string>& messages)
{
    TPairs immediate;
    try {
        const PairIndex index(pairs);
        for (size_t i = 0; i < pairs.size(); ++i)
            if (!index.HasNodeBetween(i))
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
