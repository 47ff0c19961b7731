/*
 * Checks tableau size limits, builds the names that tell candidates apart, and edits the
 * constraint columns. OversizeMessage and ListedFaults shape the limit message and fault lists
 * shown to users. ShownRow, FormOfRow and PairsText supply the pieces that CandidateName and
 * CandidateNames put together. A name gains its pairs, and for transcriptions also its typed row,
 * only when the name alone would not tell a candidate apart. DrawAlignedPairs stores computed
 * alignments in place, while ReorderColumns and RemoveConstraintColumn change the constraint list.
 */
#include "tableau/tableau.h"

#include "model/text.h"
#include "notation/segment_alignment.h"
#include "notation/transcription.h"

#include <map>

namespace qm {

std::optional<std::string> OversizeMessage(size_t constraints, size_t candidates)
{
    // Dividing avoids overflowing constraints times candidates: for positive integers, candidates
    // <= cells / constraints holds exactly when the product is at most cells. The zero test keeps
    // the division away from zero.
    const bool fits = constraints <= kMaxTableauConstraints && candidates <= kMaxTableauCandidates &&
                      (constraints == 0 || candidates <= kMaxTableauCells / constraints);
    if (fits)
        return std::nullopt;
    return "The tableau is too large: it has " + std::to_string(constraints) + " constraints and " +
           std::to_string(candidates) + " candidates. A tableau may have at most " +
           std::to_string(kMaxTableauConstraints) + " constraints, " + std::to_string(kMaxTableauCandidates) +
           " candidates and " + std::to_string(kMaxTableauCells) + " cells (constraints times candidates).";
}

size_t CandidateCount(const Tableau& tableau)
{
    size_t candidates = 0;
    for (const TableauInput& input : tableau.inputs)
        candidates += input.candidates.size();
    return candidates;
}

std::string MoreFaultsLine(size_t more) { return "and " + std::to_string(more) + " more"; }

// For example, with 12 lines and a limit of 10, the first ten are kept and "and 2 more" is added.
std::vector<std::string> ListedFaults(std::vector<std::string> lines)
{
    if (lines.size() <= kFaultsListed)
        return lines;
    const size_t more = lines.size() - kFaultsListed;
    lines.resize(kFaultsListed);
    lines.push_back(MoreFaultsLine(more));
    return lines;
}

std::string ShownRow(std::string_view row)
{
    // A row that is empty or all spaces gives an empty string.
    const size_t end = row.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(row.substr(0, end + 1));
}

// At most kMaxRowCells characters are taken before trimming, so text past that length never
// reaches the form.
std::string FormOfRow(std::string_view row) { return Trim(row.substr(0, std::min(row.size(), kMaxRowCells))); }

std::string PairsText(const TPairs& pairs)
{
    std::string text;
    for (const TPair& pair : pairs) {
        if (!text.empty())
            text += ',';
        // The pairs are written as first:second, joined by commas, for example "1:2,3:4".
        text += std::to_string(pair.first) + ":" + std::to_string(pair.second);
    }
    return text;
}

std::string CandidateName(const TableauInput& input, size_t candidate)
{
    // Only the typed names are compared; the pairs are added only when another candidate shows the
    // same row.
    const std::string shown = ShownRow(input.candidates.at(candidate).row);
    for (size_t other = 0; other < input.candidates.size(); ++other)
        if (other != candidate && ShownRow(input.candidates[other].row) == shown)
            return shown + " [" + PairsText(input.candidates[candidate].pairs) + "]";
    return shown;
}

namespace {

std::string WrittenRow(const std::string& row, const FormNaming& naming)
{
    return naming.writing == FormWriting::Typed ? ShownRow(row) : Transcription(FormOfRow(row), naming.symbols);
}

} // namespace

std::string InputForm(const TableauInput& input, const FormNaming& naming) { return WrittenRow(input.row, naming); }

std::vector<std::string> CandidateNames(const TableauInput& input, const FormNaming& naming)
{
    std::vector<std::string> names;
    names.reserve(input.candidates.size());
    if (naming.writing == FormWriting::Typed) {
        // As CandidateName names each, in one pass: a long input is not scanned once per candidate.
        std::map<std::string, size_t> alike;
        for (const TableauCandidate& candidate : input.candidates)
            ++alike[ShownRow(candidate.row)];
        for (const TableauCandidate& candidate : input.candidates) {
            const std::string shown = ShownRow(candidate.row);
            // alike counts how often each shown row occurs, so a name gets its pairs exactly when
            // the row occurs twice or more.
            names.push_back(alike[shown] > 1 ? shown + " [" + PairsText(candidate.pairs) + "]" : shown);
        }
        return names;
    }
    // Per written form: how many candidates have it, and per typed row among them how many.
    std::map<std::string, std::map<std::string, size_t>> typedRowsOf;
    for (const TableauCandidate& candidate : input.candidates) {
        names.push_back(WrittenRow(candidate.row, naming));
        ++typedRowsOf[names.back()][ShownRow(candidate.row)];
    }
    for (size_t k = 0; k < names.size(); ++k) {
        const auto& typedRows = typedRowsOf[names[k]];
        const std::string shown = ShownRow(input.candidates[k].row);
        // If two different typed rows share a transcription, the typed row is added. If the same
        // typed row occurs twice, the pairs are added, and with both the result reads "typed
        // pairs" in brackets.
        const bool typedDiffers = typedRows.size() > 1;
        const bool typedAlike = typedRows.at(shown) > 1;
        if (!typedDiffers && !typedAlike)
            continue;
        std::string tell = typedDiffers ? shown : "";
        if (typedAlike)
            tell += (tell.empty() ? "" : " ") + PairsText(input.candidates[k].pairs);
        names[k] += " [" + tell + "]";
    }
    return names;
}

std::string CandidateName(const TableauInput& input, size_t candidate, const FormNaming& naming)
{
    // All names are built on each call, because telling a candidate apart depends on every other
    // candidate of the input.
    return CandidateNames(input, naming).at(candidate);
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
                // Clearing the flag makes later CandidateLines calls return the stored pairs
                // instead of aligning again.
                candidate.alignPairs = false;
            }
}

void ReorderColumns(Tableau& tableau, const std::vector<size_t>& newOrder)
{
    std::vector<std::string> reordered;
    reordered.reserve(newOrder.size());
    // Each entry of newOrder is an old column index, so the result has as many columns as newOrder
    // and at() throws on an index out of range.
    for (size_t old : newOrder)
        reordered.push_back(tableau.constraints.at(old));
    tableau.constraints = std::move(reordered);
}

void RemoveConstraintColumn(Tableau& tableau, size_t column)
{
    // The comment is looked up by name, so it has to be erased before the name itself leaves the
    // list.
    tableau.columnComments.erase(tableau.constraints.at(column));
    tableau.constraints.erase(tableau.constraints.begin() + static_cast<std::ptrdiff_t>(column));
}

} // namespace qm
