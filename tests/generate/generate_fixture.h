#pragma once
// The shipped segment table, and a generated candidate written as
// "ROW PAIRS" so that a set of candidates can be written by hand.

#include "generate/candidate_generator.h"
#include "model/segment_table.h"

#include <set>
#include <stdexcept>
#include <string>

namespace qm::testing {

inline const SegmentTable& ShippedSegments()
{
    static const SegmentTable table = [] {
        std::optional<SegmentTable> loaded = LoadSegmentTable(QM_SOURCE_DIR "/data");
        if (!loaded)
            throw std::runtime_error("data/segments.txt cannot be read");
        return *loaded;
    }();
    return table;
}

// "(.'p{+a};) 0:3,1:6": the row, a blank, the lines.
inline std::string Written(const GeneratedCandidate& candidate)
{
    std::string text = candidate.row + " ";
    for (size_t i = 0; i < candidate.pairs.size(); ++i)
        text += (i ? "," : "") + std::to_string(candidate.pairs[i].first) + ":" +
                std::to_string(candidate.pairs[i].second);
    return text;
}

inline std::set<std::string> WrittenSet(const Generation& generation)
{
    std::set<std::string> written;
    for (const GeneratedCandidate& candidate : generation.candidates)
        written.insert(Written(candidate));
    return written;
}

} // namespace qm::testing
