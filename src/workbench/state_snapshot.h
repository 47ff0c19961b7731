#pragma once
// Everything an undo step puts back: the representations, the drawn lines,
// the three grids, the four trees with their flags, the violation loci shown
// in the list and the names of the status line. A plain value, so the history
// can keep it; the workbench takes it before a command and writes it back on
// Undo and Redo.

#include "model/representation.h"
#include "notation/form_columns.h"
#include "trees/tree_snapshot.h"
#include "violations/working_rep.h"
#include "workbench/grid.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace qm {

struct GridSnapshot {
    std::array<std::string, Grid::kColumns> cells{};
    int currentColumn = 0;
    bool operator==(const GridSnapshot&) const = default;
};

GridSnapshot TakeGridSnapshot(const Grid& grid);
// Writes every cell and the current column back; the grid's revision moves on.
void RestoreGridSnapshot(Grid& grid, const GridSnapshot& snapshot);

// The saved names the status names were loaded from, as their files are
// named: the status line shows "a>b" for the saved name "a@b", and a saved
// name may hold ">" itself.
struct StatusSources {
    std::string Group, Input, Output, Constraint;
    bool operator==(const StatusSources&) const = default;
};

struct StateSnapshot {
    TCandidate Candidate;
    TRepresentation Constraint;
    TPairs CorrCols;
    GridSnapshot sgInput, sgOutput, sgConstraint;
    TreeSnapshot tvInput, tvOutput, tvConstraint, tvVLoci;
    std::vector<TtRep> VLoci; // the loci tvVLoci shows, kept with it so the list is never stale
    std::string GroupName, InputName, OutputName, ConstraintName;
    std::string StatusText;
    StatusSources Sources;
    bool ConstraintEditedByHand = false; // so a convert after an undone one warns again
    // The grid columns each representation was made from (hover texts, the diagram).
    FormColumns InputColumns, OutputColumns, ConstraintColumns;
    bool operator==(const StateSnapshot&) const = default;
};

// Estimated heap and object bytes, for the history's memory bound. Counts
// capacities, so it is never below what the values hold.
size_t EstimateBytes(const TRepresentation& rep);
size_t EstimateBytes(const TCandidate& candidate);
size_t EstimateBytes(const GridSnapshot& grid);
size_t EstimateBytes(const std::vector<TtRep>& vloci);
size_t EstimateBytes(const FormColumns& columns);
size_t EstimateBytes(const StateSnapshot& snapshot);

} // namespace qm
