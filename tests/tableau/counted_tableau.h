#pragma once
// A tableau with its counts given directly, for the tests of ranking,
// bounding and the typology, which need no constraint files.

#include "tableau/evaluation.h"
#include "tableau/tableau.h"

#include <string>
#include <vector>

namespace qm::testing {

using Marks = std::vector<std::vector<std::vector<int>>>; // per input, candidate, column; -1: failed

struct CountedTableau {
    Tableau tableau;
    Evaluation evaluation;
};

// A tableau with the counts; frequencies per input and candidate (missing: 0).
inline CountedTableau Build(const std::vector<std::string>& constraints, const std::vector<std::string>& inputs,
                            const std::vector<std::vector<std::string>>& candidates, const Marks& marks,
                            const std::vector<std::vector<int>>& frequencies = {})
{
    CountedTableau built;
    built.tableau.constraints = constraints;
    built.evaluation.columnFailures.resize(constraints.size());
    for (size_t i = 0; i < inputs.size(); ++i) {
        TableauInput input{inputs[i], {}};
        built.evaluation.rows.emplace_back();
        for (size_t k = 0; k < candidates[i].size(); ++k) {
            const int frequency = i < frequencies.size() && k < frequencies[i].size() ? frequencies[i][k] : 0;
            input.candidates.push_back({candidates[i][k], {}, frequency});
            RowOutcome row;
            for (int count : marks[i][k])
                row.AddCell(count < 0 ? CellOutcome{std::nullopt, "failed"} : CellOutcome{count, ""});
            built.evaluation.rows.back().push_back(row);
        }
        built.tableau.inputs.push_back(input);
    }
    return built;
}

} // namespace qm::testing
