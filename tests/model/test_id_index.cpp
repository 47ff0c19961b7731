// Dense numbering of ids, near together or far apart, and grouped values.

#include "model/id_index.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

namespace qm {
namespace {

TEST(IdSlots, NumbersIdsInFirstMentionOrderWhereverTheyLie)
{
    const std::vector<std::vector<int32_t>> lists{
        {7, 3, 7, 5, 3},                                 // close together: found by offset
        {7, 3000000, 7, -5000000, 3000000},              // far apart: hashed
        {INT32_MAX, INT32_MIN, INT32_MAX, 0, INT32_MIN}, // the whole range
    };
    for (const auto& ids : lists) {
        const IdSlots slots(ids);
        // Each list has five ids with two repeats, so there are three slots. The third distinct id
        // is the one at index 3, because index 2 repeats index 0.
        EXPECT_EQ(slots.Count(), ids.size() - 2);
        EXPECT_EQ(slots.Find(ids[0]), 0);
        EXPECT_EQ(slots.Find(ids[1]), 1);
        EXPECT_EQ(slots.Find(ids[3]), 2);
        // The absent ids lie next to present ones, and some lie inside a list's span, so a lookup
        // must match exact ids and not just a range.
        for (const int32_t absent : {4, 8, 2, 2999999, INT32_MAX - 1, INT32_MIN + 1})
            EXPECT_EQ(slots.Find(absent), -1) << absent;
    }
    // An empty id list gives no slots, and every Find on it returns -1.
    EXPECT_EQ(IdSlots({}).Find(0), -1);
}

TEST(Groups, KeepTheOrderInWhichValuesWereGiven)
{
    // Values land in their group in the order given: group 2 gets 10, 12 and 13, group 0 gets 11
    // and 14, and group 1 gets nothing.
    const Groups<int> groups(3, {{2, 10}, {0, 11}, {2, 12}, {2, 13}, {0, 14}});
    EXPECT_EQ(std::vector<int>(groups.Of(0).begin(), groups.Of(0).end()), (std::vector<int>{11, 14}));
    EXPECT_TRUE(groups.Of(1).empty());
    EXPECT_EQ(std::vector<int>(groups.Of(2).begin(), groups.Of(2).end()), (std::vector<int>{10, 12, 13}));
    // A group index outside 0..2, here -1, gives an empty range.
    EXPECT_TRUE(groups.Of(-1).empty());
}

// Ids close together (numbered by offset) and far apart (numbered by IdSlots),
// with repeats and ids near both ends of the 32-bit range.
std::vector<int32_t> RandomIds(std::mt19937& random, bool spread)
{
    // Draws 1 to 12 ids. Close ids come from the 40 values -5..34, and spread ones from six
    // values, three at each end of the range, so repeats are common.
    std::vector<int32_t> pool;
    for (int i = 0, n = 1 + static_cast<int>(random() % 12); i < n; ++i) {
        if (!spread)
            pool.push_back(static_cast<int32_t>(random() % 40) - 5);
        else
            pool.push_back(random() % 2 ? INT32_MIN + static_cast<int32_t>(random() % 3)
                                        : INT32_MAX - static_cast<int32_t>(random() % 3));
    }
    return pool;
}

TEST(PartnersById, EqualTheScanOfTheListForEveryId)
{
    // The fixed seed makes every run draw the same rounds, so a reported round number can be
    // reproduced.
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        const std::vector<int32_t> pool = RandomIds(random, round % 3 == 0);
        // Between 0 and 29 pairs are drawn from the pool, so pairs repeat and one id can appear on
        // both sides.
        TPairs pairs(random() % 30);
        for (TPair& pair : pairs)
            pair = {pool[random() % pool.size()], pool[random() % pool.size()]};
        std::vector<int32_t> wanted;
        for (int i = 0, n = static_cast<int>(random() % 4); i < n; ++i)
            wanted.push_back(pool[random() % pool.size()]);
        for (const PartnersById::Key key : {PartnersById::Key::First, PartnersById::Key::Second}) {
            const bool byFirst = key == PartnersById::Key::First;
            const PartnersById all(pairs, key);
            // some is limited to the wanted ids. That list may be empty or hold repeats, and for
            // any id outside it the index must give an empty range.
            const PartnersById some(pairs, key, wanted);
            std::vector<int32_t> asked = pool;
            // -1000 is in neither pool, so both indexes must give it an empty range.
            asked.push_back(-1000);
            for (int32_t id : asked) {
                // The expected partners come from a plain scan, which fixes their order as the
                // order of the list.
                std::vector<int32_t> scanned;
                for (const TPair& pair : pairs)
                    if ((byFirst ? pair.first : pair.second) == id)
                        scanned.push_back(byFirst ? pair.second : pair.first);
                const bool isWanted = std::find(wanted.begin(), wanted.end(), id) != wanted.end();
                EXPECT_EQ(std::vector<int32_t>(all.Of(id).begin(), all.Of(id).end()), scanned) << round;
                EXPECT_EQ(std::vector<int32_t>(some.Of(id).begin(), some.Of(id).end()),
                          isWanted ? scanned : std::vector<int32_t>{})
                    << round;
            }
        }
    }
}

TEST(LastNodeById, EqualsTheLastNodeOfTheIdInTheList)
{
    std::mt19937 random(12);
    for (int round = 0; round < 300; ++round) {
        const std::vector<int32_t> pool = RandomIds(random, round % 3 == 0);
        std::vector<TNode> nodes(random() % 20);
        for (size_t i = 0; i < nodes.size(); ++i)
            nodes[i] = {"n" + std::to_string(i), 0, pool[random() % pool.size()]};
        const LastNodeById all(nodes);
        // asked is limited to the pool, which holds every id the nodes use, so both indexes must
        // agree with the scan for each id.
        const LastNodeById asked(nodes, pool);
        std::vector<int32_t> ids = pool;
        ids.push_back(-1000);
        for (int32_t id : ids) {
            const TNode* last = nullptr;
            for (const TNode& node : nodes)
                if (node.Id == id)
                    last = &node;
            // Pointers are compared, so Find must return the address of the node inside this
            // vector, and null where no node has the id.
            EXPECT_EQ(all.Find(id), last) << round;
            EXPECT_EQ(asked.Find(id), last) << round;
        }
    }
}

} // namespace
} // namespace qm
