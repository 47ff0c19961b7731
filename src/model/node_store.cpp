/*
 * Appends nodes and relation pairs to a representation's arrays and finds nodes by scanning them.
 * An appended node's index is its position in Nodes, and lookups pick the last match.
 */
#include "model/node_store.h"

#include <algorithm>

namespace qm {

int AddNode(TRepresentation& rep, const TNode& node)
{
    rep.Nodes.push_back(node);
    return static_cast<int>(rep.Nodes.size()) - 1;
}

void AddPrecR(TRepresentation& rep, TPair pair) { rep.PrecRs.push_back(pair); }
void AddDom(TRepresentation& rep, TPair pair) { rep.DomRs.push_back(pair); }
void AddIDom(TRepresentation& rep, TPair pair) { rep.iDomRs.push_back(pair); }

TNode GetNodeById(const TRepresentation& rep, int32_t id)
{
    // Scanning from the back makes the most recently appended node win when ids repeat.
    for (auto it = rep.Nodes.rbegin(); it != rep.Nodes.rend(); ++it)
        if (it->Id == id)
            return *it;
    return TNode{"", 0, kNoNode};
}

int32_t GetMaxNodeIdOf(const TRepresentation& rep)
{
    int32_t largest = 0;
    bool any = false;
    for (const TNode& node : rep.Nodes) {
        // Seeding from the first node rather than from 0 keeps negative ids: ids -5 and -3 give
        // -3.
        if (!any || node.Id > largest)
            largest = node.Id;
        any = true;
    }
    return any ? largest : 0;
}

int32_t GetMaxNodeId(const TCandidate& candidate)
{
    // An empty side is left out rather than counted as 0, so input ids {-4} with no output give
    // -4.
    const bool hasInput = !candidate.Input.Nodes.empty();
    const bool hasOutput = !candidate.Output.Nodes.empty();
    if (hasInput && hasOutput)
        return std::max(GetMaxNodeIdOf(candidate.Input), GetMaxNodeIdOf(candidate.Output));
    if (hasInput)
        return GetMaxNodeIdOf(candidate.Input);
    if (hasOutput)
        return GetMaxNodeIdOf(candidate.Output);
    return 0;
}

} // namespace qm
