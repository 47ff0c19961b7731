#pragma once
// Ranking: the marks of the printed tableau under the column order read as a
// strict ranking (left highest), and Recursive Constraint Demotion (demotion.h),
// which finds a ranking under which every attested winner is optimal.

#include "tableau/evaluation.h"
#include "tableau/tableau.h"

#include <optional>
#include <string>
#include <vector>

namespace qm {

// One input under the column order.
struct InputRanking {
    // False when a cell of the input failed: nothing is marked then, because
    // a missing count could change every comparison.
    bool ranked = false;
    std::vector<bool> optimal;                      // per candidate (☞)
    std::vector<std::optional<size_t>> fatalColumn; // per candidate: the column where it lost (!)
    std::vector<std::vector<bool>> shaded;          // per candidate, per column: no longer matters
    std::vector<size_t> attestedLosers;             // candidates with a frequency above 0 that are not optimal
};

// Candidates are eliminated column by column: at each column those with more
// marks than the fewest among the candidates still in are out, and that cell
// holds their fatal mark; the candidates left at the end are optimal. A
// loser's cells after its fatal column are shaded; an optimal candidate's
// cells after the column of the last elimination are shaded (none when no
// column eliminated anything).
InputRanking RankInput(const std::vector<RowOutcome>& rows, const TableauInput& input);
std::vector<InputRanking> RankUnderColumnOrder(const Tableau& tableau, const Evaluation& evaluation);

// The outcome of Recursive Constraint Demotion.
struct ConstraintDemotion {
    enum class Result {
        Ranked,      // strata found
        NoRanking,   // the attested winners cannot all be optimal
        FailedCells, // a cell has no count, so nothing can be compared
    };
    Result result = Result::Ranked;
    std::vector<std::vector<size_t>> strata; // column indices, highest stratum first
    // With NoRanking: an input, its attested winner and a loser that no ranking rules out.
    size_t input = 0;
    size_t winner = 0;
    size_t loser = 0;

    // The columns stratum by stratum, each stratum in the present column order.
    std::vector<size_t> ColumnOrder() const;
    // The stratum of each column once the columns are in ColumnOrder().
    std::vector<size_t> StrataInColumnOrder() const;
};

// For every input with an attested candidate, the winner is the candidate with
// the highest frequency (the first of them on a tie) and every other candidate
// whose marks differ from it is a loser. Stratum after stratum takes the
// constraints that prefer no loser of a pair not yet accounted for; a pair is
// accounted for once a placed constraint prefers its winner. When no
// constraint can be placed, the pair named is one whose winner no constraint
// prefers, or else the first pair left.
ConstraintDemotion RecursiveConstraintDemotion(const Tableau& tableau, const Evaluation& evaluation);

// "Stratum 1: A, B" lines, or the sentence that names the input and candidate
// for which no ranking exists (forms written as the naming says), or the one
// saying the counts are incomplete.
std::vector<std::string> DemotionReport(const Tableau& tableau, const ConstraintDemotion& demotion,
                                        const FormNaming& forms = {});

} // namespace qm
