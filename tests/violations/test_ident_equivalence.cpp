// The IDENT matcher against the literal rules on random candidates whose input
// and output ids overlap the way converted forms do: ROOTs numbered from 1 on
// both sides, G triples in both directions, targets whose ids also name nodes
// of the other side.

#include "rep_printing.h"
#include "support/literal_ident.h"

#include "violations/ident.h"

#include <gtest/gtest.h>

#include <random>

namespace qm {
namespace {

// Draws a candidate and then a constraint from one seeded generator; both draw from the same
// stream, so a seed gives the same pair only when they are called in that order, as the test does.
class RandomIdentCases {
public:
    explicit RandomIdentCases(uint32_t seed) : rng_(seed) {}

    TCandidate Candidate()
    {
        TCandidate candidate;
        const int inputRoots = Int(1, 5);
        const int outputRoots = Int(1, 5);
        // Feature ids start above every ROOT id, after a gap of up to three ids that name no node.
        // nextId is shared, so output features continue after the input's and no feature id is
        // used on both sides: 2 input and 4 output ROOTs with a gap of 1 give feature ids from 6
        // on.
        int32_t nextId = std::max(inputRoots, outputRoots) + Int(0, 3);
        std::vector<std::vector<int32_t>> inputFeatures = Segments(candidate.Input, inputRoots, nextId);
        std::vector<std::vector<int32_t>> outputFeatures = Segments(candidate.Output, outputRoots, nextId);
        // Each line joins an input ROOT to an output ROOT. FromInput triples go from the input
        // ROOT to the output ROOT's features, and the others go from the output ROOT to the input
        // ROOT's features. A pair drawn twice repeats its triples.
        for (int line = Int(0, 5); line > 0; --line) {
            const int32_t in = Int(1, inputRoots);
            const int32_t out = Int(1, outputRoots);
            // out is drawn from 1 to outputRoots, so out - 1 always indexes a segment that exists.
            for (int32_t target : outputFeatures[static_cast<size_t>(out - 1)])
                candidate.Output.GRs.push_back(TGTriple{true, in, target});
            for (int32_t target : inputFeatures[static_cast<size_t>(in - 1)])
                candidate.Output.GRs.push_back(TGTriple{false, out, target});
        }
        // Stray triples whose ids name nodes of either side.
        for (int stray = Int(0, 2); stray > 0; --stray)
            candidate.Output.GRs.push_back(TGTriple{Chance(), Int(0, nextId), Int(0, nextId)});
        return candidate;
    }

    TRepresentation Constraint()
    {
        TRepresentation constraint;
        constraint.Nodes.push_back(TNode{"ROOT", 0, 1});
        // The first feature always gets a triple because GRs is still empty then; later ones get
        // one by chance. So a feature can be in iDomRs, in GRs, in both, or in neither.
        const int features = Int(0, 3);
        for (int32_t id = 2; id < 2 + features; ++id) {
            constraint.Nodes.push_back(Feature(id));
            if (Chance())
                constraint.iDomRs.push_back(TPair{1, id});
            if (Chance() || constraint.GRs.empty())
                constraint.GRs.push_back(TGTriple{Chance(), 1, id});
        }
        // Reached only when there are no features, so the partner id names no constraint node.
        if (constraint.GRs.empty())
            constraint.GRs.push_back(TGTriple{Chance(), 1, Int(2, 9)});
        return constraint;
    }

private:
    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    bool Chance() { return Int(0, 1) == 1; }
    TNode Feature(int32_t id) { return TNode{Chance() ? "voice" : "nasal", Int(0, 1), id}; }

    // ROOTs 1..count, then each ROOT's features with fresh ids; the features of
    // each ROOT in order.
    std::vector<std::vector<int32_t>> Segments(TRepresentation& rep, int count, int32_t& nextId)
    {
        // Indexed by ROOT id minus one. All ROOTs precede every feature in Nodes, and a ROOT may
        // get no features.
        std::vector<std::vector<int32_t>> features(static_cast<size_t>(count));
        for (int32_t root = 1; root <= count; ++root)
            rep.Nodes.push_back(TNode{"ROOT", 0, root});
        for (int32_t root = 1; root <= count; ++root) {
            for (int f = Int(0, 3); f > 0; --f) {
                const int32_t id = ++nextId;
                rep.Nodes.push_back(Feature(id));
                rep.iDomRs.push_back(TPair{root, id});
                features[static_cast<size_t>(root - 1)].push_back(id);
            }
        }
        return features;
    }

    std::mt19937 rng_;
};

TEST(IdentEquivalence, TheMatcherGivesTheLociOfTheLiteralRules)
{
    int withLoci = 0;
    // Each seed builds a fresh generator, so the seed printed on a mismatch reproduces that case.
    for (uint32_t seed = 0; seed < 3000; ++seed) {
        RandomIdentCases cases(seed);
        const TCandidate candidate = cases.Candidate();
        const TRepresentation constraint = cases.Constraint();
        std::vector<TtRep> loci;
        ASSERT_TRUE(GetIdentViolations(constraint, candidate, loci));
        ASSERT_EQ(loci, literal::LiteralIdentPath(constraint, candidate)) << "seed " << seed;
        withLoci += !loci.empty();
    }
    // The two bounds check the generator itself: more than 300 of the 3000 cases must give loci,
    // and more than 300 must give none.
    EXPECT_GT(withLoci, 300) << "the cases should often give marks";
    EXPECT_LT(withLoci, 2700) << "and often none";
}

} // namespace
} // namespace qm
