/*
 * Tests the free functions over TRepresentation and TCandidate. AddNode appends a node and returns
 * its index, and the relation adders append pairs. GetNodeById returns the last node with an id,
 * and the max-id helpers scan the node lists. Copying a representation gives an independent value.
 */
#include "model/node_store.h"

#include <gtest/gtest.h>

using namespace qm;

TEST(NodeStore, GetNodeByIdReturnsTheLastMatchOrTheEmptyNode)
{
    TRepresentation rep;
    AddNode(rep, {"ROOT", 0, 3});
    AddNode(rep, {"voice", 1, 3});
    // Two nodes share id 3, and the later one is returned. An absent id gives a node with an empty
    // name, id -1 and value 0.
    EXPECT_EQ(GetNodeById(rep, 3), (TNode{"voice", 1, 3}));
    const TNode missing = GetNodeById(rep, 7);
    EXPECT_EQ(missing.Name, "");
    EXPECT_EQ(missing.Id, -1);
    EXPECT_EQ(missing.Value, 0);
}

TEST(NodeStore, MaxNodeIdLooksAtInputAndOutputOnly)
{
    TCandidate candidate;
    EXPECT_EQ(GetMaxNodeId(candidate), 0);
    AddNode(candidate.Output, {"ROOT", 0, 1});
    AddNode(candidate.Output, {"voice", 1, 12});
    AddNode(candidate.Input, {"ROOT", 0, 1});
    AddNode(candidate.Input, {"voice", 0, 30});
    AddNode(candidate.Input, {"ROOT", 0, 2});
    // 30 in Input beats 12 in Output. The highest id counts wherever it sits, not the last one
    // added.
    EXPECT_EQ(GetMaxNodeId(candidate), 30);

    TRepresentation constraint;
    EXPECT_EQ(GetMaxNodeIdOf(constraint), 0);
    AddNode(constraint, {"ROOT", 0, 4});
    AddNode(constraint, {"ROOT", 0, 2});
    EXPECT_EQ(GetMaxNodeIdOf(constraint), 4);
}

TEST(NodeStore, AppendsKeepOrderAndCopiesAreIndependent)
{
    TRepresentation rep;
    // Indexes count every node, duplicates included, so the same node added twice gets 0 and then
    // 1.
    EXPECT_EQ(AddNode(rep, {"ROOT", 0, 1}), 0);
    EXPECT_EQ(AddNode(rep, {"ROOT", 0, 1}), 1);
    AddPrecR(rep, {1, 2});
    AddPrecR(rep, {1, 2});
    AddDom(rep, {3, 4});
    AddIDom(rep, {5, 6});
    // Changes made after the copy, to relations and to a node's name, must not show up in it.
    TRepresentation copy = rep;
    AddPrecR(rep, {9, 9});
    rep.Nodes[0].Name = "changed";
    EXPECT_EQ(copy.PrecRs, (TPairs{{1, 2}, {1, 2}}));
    EXPECT_EQ(copy.Nodes[0].Name, "ROOT");
    EXPECT_EQ(copy.DomRs, (TPairs{{3, 4}}));
    EXPECT_EQ(copy.iDomRs, (TPairs{{5, 6}}));
}
