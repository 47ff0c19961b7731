// Correspondence lines by the least-cost alignment of the segments, with the
// shipped segment table, so that the changes priced here are the ones a
// phonologist reads off the symbols.

#include "notation/segment_alignment.h"
#include "notation_fixture.h"
#include "support/typed_candidate.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

using testing::ShippedSegments;

struct AlignmentCase {
    const char* what;
    std::string input;
    std::string output;
    TPairs lines;
};

TEST(SegmentAlignment, DrawsTheLinesOfTheCheapestAlignment)
{
    const AlignmentCase cases[] = {
        {"identical forms pair every segment", "pata", "pata", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"insertion at the left end", "ata", "pata", {{0, 1}, {1, 2}, {2, 3}}},
        {"insertion at the right end", "pat", "pata", {{0, 0}, {1, 1}, {2, 2}}},
        {"deletion in the middle", "pasta", "pata", {{0, 0}, {1, 1}, {3, 2}, {4, 3}}},
        {"a changed segment keeps its line", "pad", "pat", {{0, 0}, {1, 1}, {2, 2}}},
        {"the change in fewer features is chosen", "pd", "t", {{1, 0}}},
        {"the change in fewer features wins over the closer one", "dp", "t", {{0, 0}}},
        {"of two equal insertions the later one is left unpaired", "pat", "paat", {{0, 0}, {1, 1}, {2, 3}}},
        {"of two equal deletions the leftmost segment keeps its line", "paata", "pata",
         {{0, 0}, {1, 1}, {3, 2}, {4, 3}}},
        {"of two equally costly changes the leftmost pairing wins", "mF", "n", {{0, 0}}},
        {"brackets and marks are never paired", ".'pa;.ta;", ".'pa;.a;", {{2, 2}, {3, 3}, {7, 6}}},
        {"an empty cell is no segment", "pa ta", "pata", {{0, 0}, {1, 1}, {3, 2}, {4, 3}}},
        {"insertion and deletion in one form", "patka", "apata", {{0, 1}, {1, 2}, {2, 3}, {4, 4}}},
        {"symbols missing from the table pair when equal", "~a", "~a", {{0, 0}, {1, 1}}},
        {"an empty output pairs nothing", "pa", "", {}},
        {"an empty input pairs nothing", "", "pa", {}},
    };
    for (const AlignmentCase& c : cases)
        EXPECT_EQ(AlignSegments(c.input, c.output, ShippedSegments()), c.lines)
            << c.what << ": /" << c.input << "/ -> [" << c.output << "]";
}

TEST(SegmentAlignment, ChangesCostTheFeaturesThatDiffer)
{
    const SegmentTable& table = ShippedSegments();
    EXPECT_EQ(ChangeCost('p', 'p', table), 0);
    EXPECT_EQ(ChangeCost('p', 'b', table), 1); // voice
    EXPECT_EQ(ChangeCost('t', 's', table), 2); // continuant, strident
    EXPECT_EQ(ChangeCost('m', 'F', table), 1); // the same features, still a change
    EXPECT_EQ(ChangeCost('p', '~', table), static_cast<int>(table.Lookup('p').size())); // '~' has none
}

TEST(SegmentAlignment, LeavingASegmentOutCostsMoreThanAnyChange)
{
    const SegmentTable& table = ShippedSegments();
    const int unpaired = CostsOf(table).unpaired;
    EXPECT_EQ(unpaired, 21); // twenty features in the shipped table
    for (const std::string& a : table.Lines())
        for (const std::string& b : table.Lines())
            ASSERT_LT(ChangeCost(a[0], b[0], table), unpaired) << a[0] << " -> " << b[0];
    // A table without features still prices a change below an insertion.
    EXPECT_GT(CostsOf(SegmentTable{}).unpaired, ChangeCost('a', 'b', SegmentTable{}));
}

} // namespace
} // namespace qm
