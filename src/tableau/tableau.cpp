#include "tableau/tableau.h"

#include "model/text.h"
#include "notation/segment_alignment.h"

namespace qm {

std::string ShownRow(std::string_view row)
{
    const size_t end = row.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(row.substr(0, end + 1));
}

std::string FormOfRow(std::string_view row) { return Trim(row.substr(0, std::min(row.size(), kMaxRowCells))); }

std::string PairsText(const TPairs& pairs)
{
    std::string text;
    for (const TPair& pair : pairs) {
        if (!text.empty())
            text += ',';
        text += std::to_string(pair.first) + ":" + std::to_string(pair.second);
    }
    return text;
}

std::string CandidateName(const TableauInput& input, size_t candidate)
{
    const std::string shown = ShownRow(input.candidates.at(candidate).row);
    for (size_t other = 0; other < input.candidates.size(); ++other)
        if (other != candidate && ShownRow(input.candidates[other].row) == shown)
            return shown + " [" + PairsText(input.candidates[candidate].pairs) + "]";
    return shown;
}

TPairs CandidateLines(const TableauInput& input, const TableauCandidate& candidate, const SegmentTable& segments)
{
    return candidate.alignPairs ? AlignSegments(input.row, candidate.row, segments) : candidate.pairs;
}

void DrawAlignedPairs(Tableau& tableau, const SegmentTable& segments)
{
    for (TableauInput& input : tableau.inputs)
        for (TableauCandidate& candidate : input.candidates)
            if (candidate.alignPairs) {
                candidate.pairs = CandidateLines(input, candidate, segments);
                candidate.alignPairs = false;
            }
}

void ReorderColumns(Tableau& tableau, const std::vector<size_t>& newOrder)
{
    std::vector<std::string> reordered;
    reordered.reserve(newOrder.size());
    for (size_t old : newOrder)
        reordered.push_back(tableau.constraints.at(old));
    tableau.constraints = std::move(reordered);
}

} // namespace qm
