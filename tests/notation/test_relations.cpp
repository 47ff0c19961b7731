/*
 * Checks the reduction of a relation to its immediate pairs: a pair (a, b) stays unless some id c,
 * even one equal to a or b, has both (a, c) and (c, b) in the list. Fixed cases run GetiPrec,
 * GetiDom and the plain scan GetiPrecByScan on each list. The generated tests hold the indexed
 * GetiPrec to the scan, on random lists and on a closed tree.
 */
#include "notation/relations.h"

#include "notation_fixture.h"

#include <random>

using namespace qm;
using namespace qm::notation_testing;

TEST(ImmediateRelations, KeepOnlyPairsWithNothingBetween)
{
    struct Case {
        const char* name;
        TPairs pairs;
        TPairs expected;
    };
    // In the self-loop case (2, 2) serves as both halves of a path, so {1, 2} falls through 1, 2,
    // 2 and {2, 2} through 2, 2, 2.
    const Case cases[] = {
        {"empty", {}, {}},
        {"chain", {{1, 2}, {1, 3}, {2, 3}}, {{1, 2}, {2, 3}}},
        {"order kept", {{2, 3}, {1, 3}, {1, 2}}, {{2, 3}, {1, 2}}},
        {"duplicates kept", {{1, 2}, {1, 2}, {2, 3}, {1, 3}}, {{1, 2}, {1, 2}, {2, 3}}},
        {"self loop hides its neighbours", {{1, 2}, {2, 2}}, {}},
        {"two-cycle", {{1, 2}, {2, 1}}, {{1, 2}, {2, 1}}},
        {"cycle with chord", {{1, 2}, {2, 3}, {3, 1}, {1, 3}}, {{1, 2}, {2, 3}, {3, 1}}},
        {"negative ids", {{-1, 4}, {4, 5}, {-1, 5}}, {{-1, 4}, {4, 5}}},
        {"disconnected", {{1, 2}, {3, 4}}, {{1, 2}, {3, 4}}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> messages;
        EXPECT_EQ(GetiPrec(c.pairs, messages), c.expected) << c.name;
        EXPECT_EQ(GetiDom(c.pairs, messages), c.expected) << c.name;
        EXPECT_EQ(GetiPrecByScan(c.pairs), c.expected) << c.name;
        // None of the reductions logs a message on these lists.
        EXPECT_TRUE(messages.empty());
    }
}

TEST(ImmediateRelations, IndexedVersionEqualsThePlainScanOnRandomLists)
{
    std::mt19937 random(20240611);
    for (int round = 0; round < 400; ++round) {
        // Few distinct ids make duplicates, cycles and self loops common; the
        // range includes negative ids and the ends of the 32-bit range.
        const int distinct = 1 + static_cast<int>(random() % 12);
        std::vector<int32_t> ids;
        for (int i = 0; i < distinct; ++i) {
            switch (random() % 4) {
            case 0: ids.push_back(-static_cast<int32_t>(random() % 5) - 1); break;
            // Round parity picks which end of the 32-bit range enters: INT32_MIN on odd rounds,
            // INT32_MAX on even ones.
            case 1: ids.push_back(round % 2 ? INT32_MIN : INT32_MAX); break;
            default: ids.push_back(static_cast<int32_t>(random() % 60)); break;
            }
        }
        // Lists hold from 0 to 39 pairs, so the empty list is drawn as well.
        TPairs pairs(random() % 40);
        for (TPair& pair : pairs)
            pair = {ids[random() % ids.size()], ids[random() % ids.size()]};
        std::vector<std::string> messages;
        ASSERT_EQ(GetiPrec(pairs, messages), GetiPrecByScan(pairs)) << "round " << round;
    }
}

TEST(ImmediateRelations, IndexedVersionEqualsThePlainScanOnClosedDominance)
{
    // A transitively closed tree like the converters build: a chain of levels
    // over leaves, every ancestor paired with every descendant.
    TPairs pairs;
    for (int32_t leaf = 100; leaf < 160; ++leaf)
        for (int32_t level = 1; level <= 4; ++level)
            pairs.push_back({level * 1000 + (leaf - 100) / (level * 3), leaf});
    for (int32_t level = 2; level <= 4; ++level)
        for (int32_t child = 0; child < 60; ++child)
            for (int32_t lower = 1; lower < level; ++lower)
                pairs.push_back({level * 1000 + child / (level * 3), lower * 1000 + child / (lower * 3)});
    std::vector<std::string> messages;
    const TPairs indexed = GetiPrec(pairs, messages);
    EXPECT_EQ(indexed, GetiPrecByScan(pairs));
    // Closure pairs such as {4000, 107} have nodes between them, so the reduction must drop some.
    EXPECT_LT(indexed.size(), pairs.size());
}
