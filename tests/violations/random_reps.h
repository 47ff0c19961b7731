#pragma once
// Random constraints, outputs and working representations for comparing the
// fast closure with the plain scans. Two families:
//  - typed-like: segments with features, moras and syllables, numbered and
//    related the way converted forms are, with constraints cut from the output
//    and then altered (so that they often match, and sometimes fail late);
//  - hand-made: few names and ids, so that ids repeat, ends name ids without
//    a node, output pairs name ids missing from the output, labels collide.

#include "model/representation.h"
#include "violations/working_rep.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace qm::testing {

class RandomReps {
public:
    explicit RandomReps(uint32_t seed) : rng_(seed) {}

    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }

    // ---- typed-like ------------------------------------------------------------------
    struct Segment {
        std::vector<std::pair<std::string, int32_t>> features;
    };

    std::vector<Segment> Segments(int count, int kinds)
    {
        static const char* const names[] = {"voice", "nasal", "high", "labial"};
        std::vector<Segment> pool;
        for (int k = 0; k < kinds; ++k) {
            Segment segment;
            for (const char* name : names)
                if (Chance(0.8))
                    segment.features.emplace_back(name, Int(0, 1));
            pool.push_back(segment);
        }
        std::vector<Segment> segments;
        for (int i = 0; i < count; ++i)
            segments.push_back(pool[static_cast<size_t>(Int(0, kinds - 1))]);
        return segments;
    }

    // Segments in moras in syllables (when withProsody), numbered by position as
    // a form string would number them, features numbered after the largest position.
    TRepresentation Typed(const std::vector<Segment>& segments, bool withProsody)
    {
        TRepresentation rep;
        int32_t position = 0;
        std::vector<int32_t> roots, moras, syllables;
        std::vector<TPair> moraRoots, syllableMoras;
        size_t next = 0;
        while (next < segments.size()) {
            if (!withProsody) {
                roots.push_back(++position);
                rep.Nodes.push_back(TNode{"ROOT", 0, position});
                ++next;
                continue;
            }
            const int32_t syllable = ++position;
            syllables.push_back(syllable);
            rep.Nodes.push_back(TNode{"SYLLABLE", Int(0, 1), syllable});
            const int moraCount = Int(1, 2);
            for (int m = 0; m < moraCount && next < segments.size(); ++m) {
                const int32_t mora = ++position;
                moras.push_back(mora);
                rep.Nodes.push_back(TNode{"MORA", Int(0, 1), mora});
                syllableMoras.push_back(TPair{syllable, mora});
                const int rootCount = Int(1, 2);
                for (int r = 0; r < rootCount && next < segments.size(); ++r, ++next) {
                    roots.push_back(++position);
                    rep.Nodes.push_back(TNode{"ROOT", 0, position});
                    moraRoots.push_back(TPair{mora, position});
                }
                ++position; // closing bracket
            }
            ++position;
        }
        int32_t featureId = position;
        std::vector<TPair> rootFeatures;
        for (size_t i = 0; i < roots.size(); ++i) {
            for (const auto& [name, value] : segments[i].features) {
                rep.Nodes.push_back(TNode{name, value, ++featureId});
                rootFeatures.push_back(TPair{roots[i], featureId});
            }
        }
        for (const std::vector<int32_t>* chain : {&roots, &moras, &syllables})
            for (size_t i = 1; i < chain->size(); ++i)
                rep.iPrecRs.push_back(TPair{(*chain)[i - 1], (*chain)[i]});
        for (const std::vector<TPair>* pairs : {&syllableMoras, &moraRoots, &rootFeatures})
            rep.iDomRs.insert(rep.iDomRs.end(), pairs->begin(), pairs->end());
        return rep;
    }

    // A constraint cut from the output's segments, then altered: a feature
    // dropped or flipped, an unknown feature added, a node doubled, an end
    // pointed at an id without a node. Its first node is its first ROOT.
    TRepresentation TypedConstraint(const std::vector<Segment>& outputSegments)
    {
        const int length = Int(1, std::min<int>(4, static_cast<int>(outputSegments.size())));
        const int start = Int(0, static_cast<int>(outputSegments.size()) - length);
        std::vector<Segment> window(outputSegments.begin() + start, outputSegments.begin() + start + length);
        for (Segment& segment : window) {
            if (!segment.features.empty() && Chance(0.3))
                segment.features.erase(segment.features.begin() +
                                       Int(0, static_cast<int>(segment.features.size()) - 1));
            if (!segment.features.empty() && Chance(0.1))
                segment.features[0].second = 1 - segment.features[0].second;
            if (Chance(0.05))
                segment.features.emplace_back("strident", 1);
        }
        TRepresentation constraint = Typed(window, Chance(0.3));
        MoveFirstRootToFront(constraint);
        if (Chance(0.15) && constraint.Nodes.size() > 1) // a repeated id
            constraint.Nodes.push_back(
                constraint.Nodes[static_cast<size_t>(Int(1, static_cast<int>(constraint.Nodes.size()) - 1))]);
        if (Chance(0.1)) // an end naming no node
            constraint.iDomRs.push_back(TPair{constraint.Nodes[0].Id, 999});
        if (Chance(0.1) && !constraint.iPrecRs.empty())
            std::swap(constraint.iPrecRs.front(), constraint.iPrecRs.back());
        return constraint;
    }

    // ---- hand-made ---------------------------------------------------------------
    TRepresentation HandMade(int maxNodes, int idRange, int maxPairs, int pairIdRange)
    {
        TRepresentation rep;
        const int nodeCount = Int(1, maxNodes);
        for (int i = 0; i < nodeCount; ++i)
            rep.Nodes.push_back(TNode{Name(), Value(), Int(1, idRange)});
        for (TPairs* pairs : {&rep.iPrecRs, &rep.iDomRs}) {
            const int pairCount = Int(0, maxPairs);
            for (int i = 0; i < pairCount; ++i)
                pairs->push_back(TPair{Int(0, pairIdRange), Int(0, pairIdRange)});
        }
        return rep;
    }

    // A hand-made constraint that resembles a piece of the output: a connected
    // handful of its nodes (reached along its immediate pairs) with the pairs
    // among them, ids renumbered into a small range so that some repeat, then
    // altered now and then: a pair added or dropped, a name changed.
    TRepresentation HandMadeFrom(const TRepresentation& output)
    {
        std::vector<int32_t> picked{SomeOutputId(output)};
        const int wanted = Int(1, 5);
        for (int step = 0; step < 4 * wanted && static_cast<int>(picked.size()) < wanted; ++step) {
            const int32_t from = picked[static_cast<size_t>(Int(0, static_cast<int>(picked.size()) - 1))];
            const TPairs& pairs = Chance(0.5) ? output.iPrecRs : output.iDomRs;
            for (const TPair& pair : pairs) {
                const int32_t other = pair.first == from ? pair.second : pair.second == from ? pair.first : -1;
                if (other != -1 && Chance(0.5) && std::find(picked.begin(), picked.end(), other) == picked.end()) {
                    picked.push_back(other);
                    break;
                }
            }
        }
        const int idRange = static_cast<int>(picked.size()) + (Chance(0.3) ? 0 : 3);
        std::vector<int32_t> newIds;
        for (size_t i = 0; i < picked.size(); ++i)
            newIds.push_back(Chance(0.8) ? static_cast<int32_t>(i + 1) : Int(1, idRange));
        auto newIdOf = [&](int32_t outputId) {
            for (size_t i = 0; i < picked.size(); ++i)
                if (picked[i] == outputId)
                    return newIds[i];
            return int32_t{-1};
        };
        TRepresentation constraint;
        for (size_t i = 0; i < picked.size(); ++i) {
            TNode node{"", 0, newIds[i]};
            for (const TNode& outputNode : output.Nodes)
                if (outputNode.Id == picked[i])
                    node = TNode{outputNode.Name, outputNode.Value, newIds[i]};
            if (Chance(0.05))
                node.Name = Name();
            constraint.Nodes.push_back(node);
        }
        for (auto [from, to] :
             {std::pair{&output.iPrecRs, &constraint.iPrecRs}, std::pair{&output.iDomRs, &constraint.iDomRs}}) {
            for (const TPair& pair : *from) {
                const int32_t a = newIdOf(pair.first), b = newIdOf(pair.second);
                if (a != -1 && b != -1 && !Chance(0.05))
                    to->push_back(TPair{a, b});
            }
            if (Chance(0.1))
                to->push_back(TPair{Int(0, idRange + 1), Int(0, idRange + 1)});
        }
        return constraint;
    }

    // Some nodes and ends of a fresh working representation bound at random,
    // to ids of the output or to ids it does not have.
    void BindAtRandom(TtRep& rep, const TRepresentation& output, double nodeChance, double endChance)
    {
        for (TtNode& node : rep.Nodes)
            if (Chance(nodeChance))
                node.BoundId = SomeOutputId(output);
        for (std::vector<TtRel>* rels : {&rep.iPrecRs, &rep.iDomRs}) {
            for (TtRel& rel : *rels) {
                if (Chance(endChance))
                    rel.BoundFirst = SomeOutputId(output);
                if (Chance(endChance))
                    rel.BoundSecond = SomeOutputId(output);
            }
        }
    }

    int32_t SomeOutputId(const TRepresentation& output)
    {
        if (output.Nodes.empty() || Chance(0.1))
            return Int(0, 40);
        return output.Nodes[static_cast<size_t>(Int(0, static_cast<int>(output.Nodes.size()) - 1))].Id;
    }

private:
    // Mostly three names; now and then the empty name with the values that an
    // absent node carries on either side of a match.
    std::string Name()
    {
        static const char* const names[] = {"ROOT", "a", "b"};
        if (Chance(0.04))
            return "";
        return names[Int(0, 2)];
    }
    int32_t Value() { return Chance(0.04) ? -1 : Int(0, 1); }

    static void MoveFirstRootToFront(TRepresentation& rep)
    {
        for (size_t i = 0; i < rep.Nodes.size(); ++i) {
            if (rep.Nodes[i].Name == "ROOT") {
                TNode root = rep.Nodes[i];
                rep.Nodes.erase(rep.Nodes.begin() + static_cast<long>(i));
                rep.Nodes.insert(rep.Nodes.begin(), root);
                return;
            }
        }
    }

    std::mt19937 rng_;
};

} // namespace qm::testing
