#pragma once
// The segment strings an input can become by the faithfulness operations:
// input segments deleted, kept, or changed by a pair a>b, and symbols
// inserted. Each string comes once with its correspondence: a kept or changed
// segment answers to its input segment, an inserted one to none.
//
// Insertions are placed between the segments the output keeps (before the
// first, between two, after the last), never "before a deleted segment", so
// that no two ways of writing the operations give the same string with the
// same correspondence.

#include "generate/generation_options.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace qm {

struct InputSegment {
    char symbol = 0;
    int32_t column = 0; // the grid column of the input row
    bool operator==(const InputSegment&) const = default;
};

// The segment symbols of an input row with their columns; blanks and the
// prosodic notation are skipped.
std::vector<InputSegment> InputSegments(std::string_view row);

struct OutputSegment {
    char symbol = 0;
    int32_t inputColumn = -1; // the column of its input segment; -1 for an inserted segment
    bool operator==(const OutputSegment&) const = default;
};

struct SegmentString {
    std::vector<OutputSegment> segments;
    int deletions = 0;
    int insertions = 0;
    int changes = 0;
    int Operations() const { return deletions + insertions + changes; }
};

// How many strings ForEachSegmentString gives, found without listing them;
// kCountMax when there are more than a 64-bit count holds.
uint64_t CountSegmentStrings(const std::vector<InputSegment>& input, const GenerationOptions& options);

// Gives each string to visit, those of fewer operations first (the faithful
// string first of all), until visit returns false.
void ForEachSegmentString(const std::vector<InputSegment>& input, const GenerationOptions& options,
                          const std::function<bool(const SegmentString&)>& visit);

} // namespace qm
