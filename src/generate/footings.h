#pragma once
// The feet over a row of syllables. A foot holds one syllable or two
// neighbours; a two-syllable foot has its head on the left, on the right, or
// either (each foot on its own); syllables outside every foot only when
// allowed. With feet, a footing has at least one foot and exactly one of them
// is the head foot (its head syllable marked "'"); the other feet's head
// syllables are marked ",". Without feet there is one footing: no feet.

#include "generate/generation_options.h"

#include <cstdint>
#include <vector>

namespace qm {

struct Foot {
    int first = 0; // syllable indices
    int last = 0;
    int head = 0;
    bool operator==(const Foot&) const = default;
};

struct Footing {
    std::vector<Foot> feet; // left to right
    int headFoot = -1;      // index into feet; -1 without feet
    bool operator==(const Footing&) const = default;
};

// Every footing of that many syllables, in a fixed order.
std::vector<Footing> Footings(int syllables, const GenerationOptions& options);

// How many footings of that many syllables have each number of feet:
// element f counts those with f feet. Found without listing them.
std::vector<uint64_t> CountFootingsByFeet(int syllables, const GenerationOptions& options);

} // namespace qm
