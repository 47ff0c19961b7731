// The exact matcher and the mended general path against the brute-force
// enumeration of tests/support/literal_exact.h, on random small constraints
// and candidates; the refusals; and the search budget.

#include "../support/literal_exact.h"
#include "rep_builders.h"
#include "rep_printing.h"

#include "model/node_values.h"
#include "trees/labels.h"
#include "violations/constraint_shape.h"
#include "violations/exact_matcher.h"
#include "violations/violations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <iostream>
#include <random>

namespace qm {
namespace {

using namespace qm::testing;

class RandomCases {
public:
    // Sides of up to `width` nodes; wide sides have more pairs than nodes, so
    // that one node has many partners.
    explicit RandomCases(uint32_t seed, int width = 6) : rng_(seed), width_(width) {}

    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }

    // A side of a candidate: few names and ids, so that labels and ids repeat.
    TRepresentation Side(int nodes)
    {
        TRepresentation rep;
        for (int i = 1; i <= nodes; ++i)
            rep.Nodes.push_back(RandomNode(Chance(0.1) ? Int(1, nodes) : i, false));
        const bool wide = width_ > 6;
        // On a wide side, the first three ids are in many pairs.
        auto member = [&] { return wide && Chance(0.5) ? Int(1, std::min(3, nodes)) : Int(1, nodes); };
        auto pairs = [&](TPairs& list) {
            for (int i = Int(0, wide ? 5 * nodes : nodes + 2); i > 0; --i)
                list.push_back({member(), member()});
        };
        pairs(rep.PrecRs);
        pairs(rep.iPrecRs);
        pairs(rep.DomRs);
        pairs(rep.iDomRs);
        return rep;
    }

    TCandidate Candidate()
    {
        TCandidate c;
        c.Input = Side(Int(1, width_ - 1));
        c.Output = Side(Int(1, width_));
        const int pairs = width_ > 6 ? 3 * width_ : 5;
        for (int i = Int(0, pairs - 1); i > 0; --i)
            c.Output.KRs.push_back({Int(1, width_), Int(1, width_)});
        for (int i = Int(0, pairs); i > 0; --i)
            c.Output.GRs.push_back({Chance(0.5), Int(1, width_), Int(1, width_)});
        return c;
    }

    // Present nodes 1..n, each joined to an earlier one; absent nodes 11.., each
    // mostly joined to a present or an earlier absent node.
    TRepresentation Constraint(bool open, bool withG)
    {
        TRepresentation c;
        const int present = Int(1, 3);
        for (int i = 1; i <= present; ++i)
            c.Nodes.push_back(RandomNode(i, open));
        const int absent = open ? Int(0, 2) : 0;
        for (int i = 0; i < absent; ++i)
            c.Absent.Nodes.push_back(RandomNode(11 + i, open));
        for (int i = 2; i <= present; ++i)
            AddRelation(c, false, Int(1, i - 1), i, withG);
        for (int i = 0; i < absent; ++i)
            if (Chance(0.85))
                AddRelation(c, true, Chance(0.7) ? Int(1, present) : 11 + Int(0, i), 11 + i, withG);
        for (int i = Int(0, 2); i > 0; --i) // more relations, sometimes between two present nodes under Absent
            AddRelation(c, open && Chance(0.3), Int(1, present), Int(1, present), withG);
        if (Chance(0.03)) // a relation naming no node
            c.iDomRs.push_back({1, 99});
        return c;
    }

private:
    TNode RandomNode(int32_t id, bool open)
    {
        static const char* const names[] = {"ROOT", "voice", "SYLLABLE", "I"};
        TNode node{names[Int(0, 3)], Int(0, 1), id};
        if (node.Name == "ROOT")
            node.Value = 0;
        if (open && Chance(0.4)) {
            const int pick = Int(0, 4);
            node.Value = pick == 0 ? kAnyValue : ValueOfVariable({pick / 3, pick % 2 == 0});
        }
        return node;
    }

    // A relation of a random kind, in either direction, under a present or the absent heading.
    void AddRelation(TRepresentation& c, bool underAbsent, int32_t a, int32_t b, bool withG)
    {
        if (Chance(0.5))
            std::swap(a, b);
        const int kind = Int(0, withG ? 6 : 4);
        auto add = [&](auto& arrays) {
            switch (kind) {
            case 0: arrays.PrecRs.push_back({a, b}); break;
            case 1: arrays.iPrecRs.push_back({a, b}); break;
            case 2: arrays.DomRs.push_back({a, b}); break;
            case 3: arrays.iDomRs.push_back({a, b}); break;
            case 4: arrays.KRs.push_back({a, b}); break;
            default: arrays.GRs.push_back({kind == 6, a, b}); break;
            }
        };
        if (underAbsent)
            add(c.Absent);
        else
            add(c);
    }

    std::mt19937 rng_;
    int width_;
};

std::string TreeText(const TRepresentation& rep)
{
    TreeModel tree(1);
    AddRepToTV(rep, tree);
    return TreeToText(tree, "\n");
}

std::string Describe(const TRepresentation& constraint, const TCandidate& c)
{
    return "constraint:\n" + TreeText(constraint) + "\ninput:\n" + TreeText(c.Input) + "\noutput:\n" + TreeText(c.Output);
}

struct ComparisonCounts {
    int withMarks = 0, refused = 0, blockedSomewhere = 0;
    int manyPartners = 0; // cases where one node has more partners in one relation than a search sorts out each time
};

// The most partners one id has as the first or the second member of the pairs.
size_t MostPartners(const TPairs& pairs)
{
    std::map<std::pair<int, int32_t>, size_t> partners;
    size_t most = 0;
    for (const auto& [first, second] : pairs)
        most = std::max({most, ++partners[{0, first}], ++partners[{1, second}]});
    return most;
}

size_t MostPartners(const TCandidate& c)
{
    TPairs g;
    for (const TGTriple& triple : c.Output.GRs)
        g.push_back({triple.RootId, triple.TargetId});
    size_t most = std::max(MostPartners(c.Output.KRs), MostPartners(g));
    for (const TRepresentation* side : {&c.Input, &c.Output})
        for (const TPairs* pairs : {&side->PrecRs, &side->iPrecRs, &side->DomRs, &side->iDomRs})
            most = std::max(most, MostPartners(*pairs));
    return most;
}

// Random constraints against random candidates: the matcher's marks are those
// of the brute-force enumeration.
ComparisonCounts CompareWithBruteForce(RandomCases& random, int rounds)
{
    ComparisonCounts counts;
    for (int round = 0; round < rounds; ++round) {
        const TCandidate candidate = random.Candidate();
        const TRepresentation constraint = random.Constraint(true, random.Chance(0.5));
        if (!IsExtendedConstraint(constraint))
            continue;
        std::vector<TtRep> marks;
        const MatchResult result = MatchConstraint(constraint, candidate, marks);
        const auto expected = literal::ExactMarks(constraint, candidate);
        if (!expected) {
            EXPECT_EQ(result.outcome, MatchOutcome::Refused) << Describe(constraint, candidate);
            EXPECT_TRUE(marks.empty());
            ++counts.refused;
            continue;
        }
        EXPECT_EQ(result.outcome, MatchOutcome::Done) << result.message << "\n" << Describe(constraint, candidate);
        EXPECT_EQ(marks, *expected) << Describe(constraint, candidate);
        if (::testing::Test::HasFailure())
            return counts;
        counts.withMarks += !marks.empty();
        counts.manyPartners += MostPartners(candidate) > kPartnersSortedEachTime;
        // The same constraint without its absent part: marks it gains were blocked.
        TRepresentation presentOnly = constraint;
        presentOnly.Absent = {};
        if (const auto unblocked = literal::ExactMarks(presentOnly, candidate))
            counts.blockedSomewhere += unblocked->size() > expected->size();
    }
    return counts;
}

TEST(ExactMatcher, GivesTheMarksOfTheBruteForceEnumeration)
{
    RandomCases random(20261213);
    const ComparisonCounts counts = CompareWithBruteForce(random, 20000);
    // The random cases reach every outcome the comparison is about.
    std::cout << "marks in " << counts.withMarks << " cases, " << counts.refused << " refused, blocked in "
              << counts.blockedSomewhere << "\n";
    EXPECT_GT(counts.withMarks, 200);
    EXPECT_GT(counts.refused, 50);
    EXPECT_GT(counts.blockedSomewhere, 20);
}

// Wide candidates, where a node has more partners than the search sorts out
// again each time, so that it keeps them between seeds.
TEST(ExactMatcher, GivesTheMarksOfTheBruteForceEnumerationOnWideCandidates)
{
    RandomCases random(20261214, 14);
    const ComparisonCounts counts = CompareWithBruteForce(random, 6000);
    std::cout << "marks in " << counts.withMarks << " cases, " << counts.manyPartners << " with many partners\n";
    EXPECT_GT(counts.withMarks, 200);
    EXPECT_GT(counts.manyPartners, 200);
}

// Where the closure's own mark is right it is kept as it is; elsewhere the
// search decides. The random cases find every kind of wrong closure mark.
TEST(MendedGeneralPath, KeepsRightClosureMarksAndMendsTheOthers)
{
    RandomCases random(424242);
    int kept = 0, doubleBound = 0, deadEnd = 0, relationMissing = 0;
    for (int round = 0; round < 20000; ++round) {
        const TCandidate candidate = random.Candidate();
        const TRepresentation constraint = random.Constraint(false, false);
        std::vector<TtRep> marks;
        const MatchResult result = MatchConstraint(constraint, candidate, marks);
        const auto expected = literal::MendedGeneralMarks(constraint, candidate);
        if (!expected) {
            ASSERT_EQ(result.outcome, MatchOutcome::Refused) << Describe(constraint, candidate);
            continue;
        }
        ASSERT_EQ(result.outcome, MatchOutcome::Done) << result.message << "\n" << Describe(constraint, candidate);
        ASSERT_EQ(marks, *expected) << Describe(constraint, candidate);

        // Sort each seed's closure mark into what made it right or wrong.
        const literal::Shape shape = literal::ReadShape(constraint);
        if (shape.input[0])
            continue;
        for (const TNode& x : candidate.Output.Nodes) {
            if (x.Name != constraint.Nodes[0].Name || x.Value != constraint.Nodes[0].Value)
                continue;
            TtRep rep;
            literal::Initialize(constraint, rep);
            rep.Nodes[0].BoundId = x.Id;
            literal::Close(candidate.Output, rep);
            const bool complete = literal::Complete(rep);
            if (complete && literal::ClosureMarkIsRight(shape, candidate, rep)) {
                ++kept;
                continue;
            }
            bool twice = false;
            for (size_t i = 0; complete && i < rep.Nodes.size(); ++i)
                for (size_t j = 0; j < i; ++j)
                    twice |= rep.Nodes[i].BoundId == rep.Nodes[j].BoundId;
            const bool found = std::any_of(marks.begin(), marks.end(), [&](const TtRep& m) { return m.Nodes[0].BoundId == x.Id; });
            doubleBound += twice;
            deadEnd += !complete && found;
            relationMissing += complete && !twice;
        }
    }
    std::cout << kept << " kept, " << doubleBound << " bound twice, " << deadEnd << " dead ends, " << relationMissing << " missing a relation\n";
    EXPECT_GT(kept, 200);
    EXPECT_GT(doubleBound, 10);
    EXPECT_GT(deadEnd, 10);
    EXPECT_GT(relationMissing, 10);
}

TEST(ConstraintRefusals, NameTheFirstSlipInTheirOrder)
{
    const TNode any{"voice", kAnyValue, 2};
    struct Case { TRepresentation constraint; const char* message; };
    std::vector<Case> cases;
    {
        TRepresentation c = Rep({Root(1), any}, {}, {{1, 2}});
        c.Absent.Nodes = {Root(2)};
        c.Absent.iPrecRs = {{1, 9}};
        cases.push_back({c, "Node 2 is both present and absent."});
    }
    {
        TRepresentation c = Rep({Root(1), any}, {}, {{1, 2}});
        c.Absent.Nodes = {Root(6)};
        c.Absent.DomRs = {{1, 9}};
        cases.push_back({c, "The relation 1 ^ 9 names no node of the constraint."});
    }
    {
        TRepresentation c = Rep({Root(1), any}, {}, {{1, 2}}, {TGTriple{false, 1, 3}});
        c.Nodes.push_back(Feature("voice", 0, 3));
        c.iDomRs.push_back({1, 3}); // the input partner under an output ROOT
        cases.push_back({c, "The constraint joins an input node and an output node other than through K or G."});
    }
    {
        TRepresentation c = Rep({Root(1), any, Root(8)}, {}, {{1, 2}});
        cases.push_back({c, "Node 8 is not joined to the rest of the constraint."});
    }
    {
        TRepresentation c = Rep({Root(1), any}, {}, {{1, 2}});
        c.Absent.Nodes = {Root(6)}; // an absent node joined to nothing is a fine group
        cases.push_back({c, ""});
    }
    for (const Case& c : cases) {
        std::vector<TtRep> marks;
        const MatchResult result = MatchConstraint(c.constraint, TCandidate{Rep({Root(1)}, {}, {}), Rep({Root(1)}, {}, {})}, marks);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(result.outcome, *c.message ? MatchOutcome::Refused : MatchOutcome::Done) << c.message;
        EXPECT_EQ(ConstraintRefusal(c.constraint).value_or(""), c.message);
    }
}

// A foot over 30 ROOTs; the constraint asks for seven ROOTs under it and for
// no further one. Every binding is blocked, and there are 30!/23! of them.
TEST(ExactMatcher, ASearchTooOpenStopsWithItsReasonAndKeepsTheMarksFound)
{
    TCandidate candidate;
    candidate.Output.Nodes.push_back({"FOOT", 1, 100});
    for (int32_t root = 1; root <= 30; ++root) {
        candidate.Output.Nodes.push_back(Root(root));
        candidate.Output.DomRs.push_back({100, root});
    }
    // A second, small foot first: its mark is found before the search runs out.
    candidate.Output.Nodes.insert(candidate.Output.Nodes.begin(), {"FOOT", 0, 200});
    TRepresentation constraint;
    constraint.Nodes = {{"FOOT", kAnyValue, 1}};
    for (int32_t i = 2; i <= 8; ++i) {
        constraint.Nodes.push_back(Root(i));
        constraint.DomRs.push_back({1, i});
    }
    constraint.Absent.Nodes = {Root(9)};
    constraint.Absent.DomRs = {{1, 9}};
    for (int32_t root = 31; root <= 37; ++root) {
        candidate.Output.Nodes.push_back(Root(root));
        candidate.Output.DomRs.push_back({200, root});
    }
    std::vector<TtRep> marks;
    const MatchResult result = MatchConstraint(constraint, candidate, marks);
    EXPECT_EQ(result.outcome, MatchOutcome::TooOpen);
    EXPECT_EQ(result.message, "The constraint is too open to search: give more of its values or relations.");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].Nodes[0].BoundId, 200);
}

} // namespace
} // namespace qm
