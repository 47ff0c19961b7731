#pragma once
// Candidates generated from an input row: every segment string the
// faithfulness options allow, every syllabification of it, every choice of
// moraic codas and, with feet, every footing, each written as an output row
// in the notation with its correspondence lines. Each candidate comes once,
// passes the output's head checks and converts without error.
//
// The work stays bounded: the strings are counted before they are listed and
// refused when there are too many; the candidates of a string that cannot fit
// a row are counted, never built; building stops at the limit, and the
// candidates past it are only counted.

#include "generate/generation_options.h"
#include "model/representation.h"
#include "model/segment_table.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// A grid row holds this many cells.
inline constexpr size_t kGeneratedRowCells = 50;
// The most segment strings examined for one input.
inline constexpr uint64_t kMaxSegmentStrings = 1000000;

struct GeneratedCandidate {
    std::string row;  // the output row, from column 0
    TPairs pairs;     // (input column, output column) for each segment that has an input segment, in output order
    int deletions = 0; // the operations that made its segments
    int insertions = 0;
    int changes = 0;
    bool operator==(const GeneratedCandidate&) const = default;
};

struct Generation {
    // Why nothing was generated; empty when the options could be used.
    std::vector<std::string> problems;
    // The most faithful first: the strings of fewer operations come first.
    std::vector<GeneratedCandidate> candidates;
    uint64_t fitting = 0;         // candidates that fit a row, those past the limit included
    uint64_t tooLong = 0;         // candidates longer than a row, left out
    uint64_t segmentStrings = 0;  // strings the operations made
    uint64_t unsyllabifiable = 0; // strings without a syllabification, which give no candidate

    bool LimitReached() const { return fitting > candidates.size(); }
};

Generation GenerateCandidates(std::string_view inputRow, const GenerationOptions& options,
                              const SegmentTable& segments);

// The counts GenerateCandidates gives (fitting, tooLong, segmentStrings,
// unsyllabifiable) and its problems, without writing any candidate:
// candidates stays empty, so LimitReached says nothing here.
Generation CountCandidates(std::string_view inputRow, const GenerationOptions& options, const SegmentTable& segments);

// What a person should know of a generation besides its candidates: the
// candidates too long for a row, the limit reached, the strings without a
// syllabification. One sentence each.
std::vector<std::string> GenerationNotes(const Generation& generation, const GenerationOptions& options);

// What the options would give, for a dialog that shows it while they are
// edited, counted without writing any candidate.
struct GenerationPreview {
    // The problems that forbid the options, or "57 candidates." (those kept
    // under the limit) followed by the notes the generation would give.
    std::vector<std::string> lines;
    uint64_t candidates = 0; // those the options add; 0 when they cannot be used
};
GenerationPreview PreviewGeneration(std::string_view inputRow, const GenerationOptions& options,
                                    const SegmentTable& segments);

// A count as written in the notes: past the largest count, "more than" it.
std::string CountText(uint64_t count);
// "1 candidate", "57 candidates".
std::string CountOf(uint64_t count, const std::string& noun);

} // namespace qm
