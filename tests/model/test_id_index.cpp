// Dense numbering of ids, near together or far apart, and grouped values.

#include "model/id_index.h"

#include <gtest/gtest.h>

#include <climits>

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
        EXPECT_EQ(slots.Count(), ids.size() - 2);
        EXPECT_EQ(slots.Find(ids[0]), 0);
        EXPECT_EQ(slots.Find(ids[1]), 1);
        EXPECT_EQ(slots.Find(ids[3]), 2);
        for (const int32_t absent : {4, 8, 2, 2999999, INT32_MAX - 1, INT32_MIN + 1})
            EXPECT_EQ(slots.Find(absent), -1) << absent;
    }
    EXPECT_EQ(IdSlots({}).Find(0), -1);
}

TEST(Groups, KeepTheOrderInWhichValuesWereGiven)
{
    const Groups<int> groups(3, {{2, 10}, {0, 11}, {2, 12}, {2, 13}, {0, 14}});
    EXPECT_EQ(std::vector<int>(groups.Of(0).begin(), groups.Of(0).end()), (std::vector<int>{11, 14}));
    EXPECT_TRUE(groups.Of(1).empty());
    EXPECT_EQ(std::vector<int>(groups.Of(2).begin(), groups.Of(2).end()), (std::vector<int>{10, 12, 13}));
    EXPECT_TRUE(groups.Of(-1).empty());
}

} // namespace
} // namespace qm
