/*
 * Computes the marks that printed tableaux show and runs Recursive Constraint Demotion. RankInput
 * walks the columns left to right and removes the candidates that have more marks than the fewest
 * among those still in. From that pass it records the optimal candidates, fatal columns, shaded
 * cells and attested losers. RankUnderColumnOrder applies it to each input.
 * RecursiveConstraintDemotion needs a complete evaluation; it builds winner-loser pairs from each
 * input's most frequent attested candidate, passes their comparisons to DemoteConstraints, and
 * then stores the strata or names the blamed pair. ColumnOrder, StrataInColumnOrder and
 * DemotionReport only read a finished ConstraintDemotion.
 */
#include "tableau/ranking.h"

#include "tableau/demotion.h"

#include <algorithm>

namespace qm {

namespace {

// A negative cell is a failed count; one such cell anywhere leaves the whole input unranked.
bool AllCounted(const std::vector<RowOutcome>& rows)
{
    for (const RowOutcome& row : rows)
        for (int32_t cell : row.cells)
            if (cell < 0)
                return false;
    return true;
}

// The count is dereferenced without a check, so callers first make sure every cell is counted,
// through AllCounted or Evaluation::Complete.
int Marks(const std::vector<RowOutcome>& rows, size_t candidate, size_t column)
{
    return *rows[candidate].Marks(column);
}

// A winner-loser pair of the demotion: where it is, and what the columns say of it.
struct WinnerLoserPair {
    size_t input, winner, loser;
    Comparison comparison;
};

// The strict comparison keeps the first candidate on a tie, and a frequency of 0 never wins. An
// input with no attested candidate gives nullopt and contributes no pairs.
std::optional<size_t> AttestedWinner(const TableauInput& input)
{
    std::optional<size_t> winner;
    for (size_t k = 0; k < input.candidates.size(); ++k)
        if (input.candidates[k].frequency > 0 &&
            (!winner || input.candidates[k].frequency > input.candidates[*winner].frequency))
            winner = k;
    return winner;
}

std::vector<int> CandidateCounts(const std::vector<RowOutcome>& rows, size_t candidate, size_t columns)
{
    std::vector<int> counts(columns);
    for (size_t c = 0; c < columns; ++c)
        counts[c] = Marks(rows, candidate, c);
    return counts;
}

// Pairs come in input order, then in loser order; DemoteConstraints reports its blamed pair as an
// index into this same order.
std::vector<WinnerLoserPair> WinnerLoserPairs(const Tableau& tableau, const Evaluation& evaluation)
{
    const size_t columns = tableau.constraints.size();
    std::vector<WinnerLoserPair> pairs;
    for (size_t i = 0; i < tableau.inputs.size(); ++i) {
        const std::optional<size_t> winner = AttestedWinner(tableau.inputs[i]);
        if (!winner)
            continue;
        const std::vector<RowOutcome>& rows = evaluation.rows[i];
        const std::vector<int> winnerCounts = CandidateCounts(rows, *winner, columns);
        for (size_t loser = 0; loser < rows.size(); ++loser) {
            // The loser loop also visits the winner itself; a comparison in which no column
            // prefers either side is dropped and never reaches the demotion.
            Comparison comparison = CompareCounts(winnerCounts, CandidateCounts(rows, loser, columns));
            if (!comparison.prefersWinner.Empty() || !comparison.prefersLoser.Empty())
                pairs.push_back({i, *winner, loser, std::move(comparison)});
        }
    }
    return pairs;
}

} // namespace

InputRanking RankInput(const std::vector<RowOutcome>& rows, const TableauInput& input)
{
    InputRanking ranking;
    const size_t candidates = rows.size();
    // The column count is taken from the first row. With no candidates there are no columns, and
    // the result is ranked but empty.
    const size_t columns = candidates == 0 ? 0 : rows.front().cells.size();
    ranking.optimal.assign(candidates, false);
    ranking.fatalColumn.assign(candidates, std::nullopt);
    ranking.shaded.assign(candidates, std::vector<bool>(columns, false));
    // Every flag stays false here, so an input with a failed cell shows no hand, fatal mark or
    // shading.
    if (!AllCounted(rows))
        return ranking;
    ranking.ranked = true;

    std::vector<bool> in(candidates, true);
    std::optional<size_t> lastElimination;
    for (size_t c = 0; c < columns; ++c) {
        // The value -1 stands for none seen yet, which is possible because counts are non-negative
        // once AllCounted has passed.
        int fewest = -1;
        for (size_t k = 0; k < candidates; ++k)
            if (in[k] && (fewest < 0 || Marks(rows, k, c) < fewest))
                fewest = Marks(rows, k, c);
        // The minimum is fixed before anyone is removed, so a candidate holding the fewest marks
        // is never eliminated and at least one candidate survives every column.
        for (size_t k = 0; k < candidates; ++k)
            if (in[k] && Marks(rows, k, c) > fewest) {
                in[k] = false;
                ranking.fatalColumn[k] = c;
                lastElimination = c;
            }
    }
    for (size_t k = 0; k < candidates; ++k) {
        ranking.optimal[k] = in[k];
        // For example, with x (0,1), y (1,0) and z (0,2): column 0 removes y and column 1 removes
        // z, so lastElimination is 1. x is optimal with nothing shaded, y has column 1 shaded, and
        // z has nothing after column 1.
        const std::optional<size_t> lastThatMatters = in[k] ? lastElimination : ranking.fatalColumn[k];
        if (lastThatMatters)
            for (size_t c = *lastThatMatters + 1; c < columns; ++c)
                ranking.shaded[k][c] = true;
        // at() throws if the input lists fewer candidates than there are rows.
        if (!in[k] && input.candidates.at(k).frequency > 0)
            ranking.attestedLosers.push_back(k);
    }
    return ranking;
}

std::vector<InputRanking> RankUnderColumnOrder(const Tableau& tableau, const Evaluation& evaluation)
{
    std::vector<InputRanking> rankings;
    for (size_t i = 0; i < tableau.inputs.size(); ++i)
        rankings.push_back(RankInput(evaluation.rows.at(i), tableau.inputs[i]));
    return rankings;
}

ConstraintDemotion RecursiveConstraintDemotion(const Tableau& tableau, const Evaluation& evaluation)
{
    ConstraintDemotion demotion;
    if (!evaluation.Complete()) {
        demotion.result = ConstraintDemotion::Result::FailedCells;
        return demotion;
    }
    const std::vector<WinnerLoserPair> pairs = WinnerLoserPairs(tableau, evaluation);
    // These pointers point into pairs, which is not changed before return, so they stay valid.
    // Their order matches pairs, so found.blamed indexes both.
    std::vector<const Comparison*> comparisons;
    for (const WinnerLoserPair& pair : pairs)
        comparisons.push_back(&pair.comparison);
    Demotion found = DemoteConstraints(comparisons, tableau.constraints.size());
    if (!found.ranked) {
        const WinnerLoserPair& blamed = pairs.at(found.blamed);
        demotion.result = ConstraintDemotion::Result::NoRanking;
        demotion.input = blamed.input;
        demotion.winner = blamed.winner;
        demotion.loser = blamed.loser;
        return demotion;
    }
    demotion.strata = std::move(found.strata);
    return demotion;
}

// For strata {{2},{0,1}} this gives {2,0,1}.
std::vector<size_t> ConstraintDemotion::ColumnOrder() const
{
    std::vector<size_t> order;
    for (const std::vector<size_t>& stratum : strata)
        order.insert(order.end(), stratum.begin(), stratum.end());
    return order;
}

// For strata {{2},{0,1}} this gives {0,1,1}, the stratum of each position in ColumnOrder().
std::vector<size_t> ConstraintDemotion::StrataInColumnOrder() const
{
    std::vector<size_t> strataOfColumns;
    for (size_t s = 0; s < strata.size(); ++s)
        strataOfColumns.insert(strataOfColumns.end(), strata[s].size(), s);
    return strataOfColumns;
}

std::vector<std::string> DemotionReport(const Tableau& tableau, const ConstraintDemotion& demotion,
                                        const FormNaming& forms)
{
    switch (demotion.result) {
    case ConstraintDemotion::Result::FailedCells:
        return {"No ranking: some cells have no count."};
    case ConstraintDemotion::Result::NoRanking: {
        const TableauInput& input = tableau.inputs.at(demotion.input);
        const std::vector<std::string> names = CandidateNames(input, forms);
        return {"No ranking exists: for the input /" + InputForm(input, forms) + "/ no ranking makes the attested [" +
                names.at(demotion.winner) + "] better than [" + names.at(demotion.loser) + "]."};
    }
    case ConstraintDemotion::Result::Ranked:
        break;
    }
    std::vector<std::string> lines;
    for (size_t s = 0; s < demotion.strata.size(); ++s) {
        // Strata are numbered from 1 for the reader, while the index s counts from 0.
        std::string line = "Stratum " + std::to_string(s + 1) + ":";
        for (size_t k = 0; k < demotion.strata[s].size(); ++k)
            line += (k == 0 ? " " : ", ") + tableau.constraints.at(demotion.strata[s][k]);
        lines.push_back(line);
    }
    return lines;
}

} // namespace qm
