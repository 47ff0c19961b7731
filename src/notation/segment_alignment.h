#pragma once
// Correspondence lines drawn by aligning the segments of an input row with
// those of an output row at the least cost: an identical segment costs
// nothing, a changed one costs the number of features in which the two
// differ (at least one), and a segment left without a partner (an insertion
// or a deletion) costs more than any change can. Among alignments of equal
// cost the one that pairs the leftmost segments wins.

#include "model/representation.h"
#include "model/segment_table.h"

#include <string_view>

namespace qm {

// The costs the alignment weighs, for the given table.
struct AlignmentCosts {
    int unpaired = 0; // an insertion or a deletion
};

AlignmentCosts CostsOf(const SegmentTable& table);

// How much changing one segment into another costs: 0 for the same symbol,
// otherwise the number of features named by either whose values differ or
// that only one of them carries, and at least 1.
int ChangeCost(char from, char to, const SegmentTable& table);

// Rows as a grid holds them: byte i is column i, a blank an empty cell.
// Notation characters (brackets, marks, blanks) are never paired. The lines
// are (input column, output column), left to right.
TPairs AlignSegments(std::string_view inputRow, std::string_view outputRow, const SegmentTable& table);

} // namespace qm
