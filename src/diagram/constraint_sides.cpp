/*
 * Finds a constraint's input-side nodes. It first seeds them from the G triples and K pairs of
 * both the present and absent parts. A worklist walk then follows precedence and dominance pairs
 * in either direction and adds every node reached from a seed.
 */
#include "diagram/constraint_sides.h"

#include <string>
#include <vector>

namespace qm {

namespace {

// The name of the last node with the id, in either part; empty for none.
std::string NameOf(const TRepresentation& constraint, int32_t id)
{
    std::string name;
    for (const TNode& node : constraint.Nodes)
        if (node.Id == id)
            name = node.Name;
    for (const TNode& node : constraint.Absent.Nodes)
        if (node.Id == id)
            name = node.Name;
    return name;
}

template <typename Part>
void SeedInputSide(const TRepresentation& constraint, const Part& part, std::vector<int32_t>& seeds)
{
    for (const TGTriple& triple : part.GRs)
        seeds.push_back(triple.FromInput ? triple.RootId : triple.TargetId);
    for (const TPair& pair : part.KRs)
        if (NameOf(constraint, pair.first) != "I")
            seeds.push_back(pair.first);
}

template <typename Part>
void AddJoins(const Part& part, std::vector<TPair>& joins)
{
    for (const TPairs* pairs : {&part.PrecRs, &part.iPrecRs, &part.DomRs, &part.iDomRs})
        joins.insert(joins.end(), pairs->begin(), pairs->end());
}

} // namespace

std::unordered_set<int32_t> InputSideNodes(const TRepresentation& constraint)
{
    std::vector<int32_t> pending;
    SeedInputSide(constraint, constraint, pending);
    SeedInputSide(constraint, constraint.Absent, pending);
    std::vector<TPair> joins;
    AddJoins(constraint, joins);
    AddJoins(constraint.Absent, joins);

    std::unordered_set<int32_t> input;
    while (!pending.empty()) {
        const int32_t id = pending.back();
        pending.pop_back();
        // A failed insert means the id was reached already, which stops the walk on cycles and on
        // ids that were seeded twice.
        if (!input.insert(id).second)
            continue;
        // Every join is followed both ways: if A precedes B, then B is input side when A is, and A
        // is input side when B is.
        for (const TPair& join : joins) {
            if (join.first == id)
                pending.push_back(join.second);
            else if (join.second == id)
                pending.push_back(join.first);
        }
    }
    return input;
}

} // namespace qm
