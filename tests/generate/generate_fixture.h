#pragma once
// A generated candidate written as "ROW PAIRS", so that a set of candidates
// can be written by hand, and the shipped segment table.

#include "generate/candidate_generator.h"
#include "model/segment_table.h"
#include "support/shipped_segments.h"

#include <set>
#include <string>

namespace qm::testing {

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
