/*
 * Takes and restores the three grids' contents and estimates the bytes of an undo state for the
 * history's memory bound. The estimate is built from the bottom up: a vector counts its capacity
 * times its element size and a string counts its capacity. The overloads of EstimateBytes add
 * these member by member: a TCandidate through its two representations, a StateSnapshot through
 * everything it holds. Counting capacities rather than sizes keeps the figure at or above what the
 * values hold.
 */
#include "workbench/state_snapshot.h"

namespace qm {

namespace {

// Counts the room reserved, not the elements used: a vector of three ints with capacity 8 counts 8
// * sizeof(int). Heap memory owned by the elements is not included, so callers add it themselves.
template <typename T>
size_t VectorBytes(const std::vector<T>& values)
{
    return values.capacity() * sizeof(T);
}

// Objects nested in a counted object are counted again on their own, and short
// texts count their inline room: the estimate errs on the large side.
size_t StringBytes(const std::string& text) { return text.capacity(); }

// A slot's sizeof covers only each name's string object, so the characters the names hold on the
// heap are added on top of the vector's slots.
size_t NodesBytes(const std::vector<TNode>& nodes)
{
    size_t bytes = VectorBytes(nodes);
    for (const TNode& node : nodes)
        bytes += StringBytes(node.Name);
    return bytes;
}

// Serves both a TRepresentation and its Absent member: any type with these seven vectors fits.
template <typename Arrays>
size_t ArraysBytes(const Arrays& rep)
{
    return NodesBytes(rep.Nodes) + VectorBytes(rep.PrecRs) + VectorBytes(rep.iPrecRs) + VectorBytes(rep.DomRs) +
           VectorBytes(rep.iDomRs) + VectorBytes(rep.KRs) + VectorBytes(rep.GRs);
}

// The TtRep object itself is counted here and also in the enclosing vector's slots, which is one
// of the double counts that keep the estimate on the large side.
size_t LocusBytes(const TtRep& locus)
{
    size_t bytes = sizeof(TtRep) + VectorBytes(locus.Nodes) + VectorBytes(locus.iPrecRs) +
                   VectorBytes(locus.iDomRs) + VectorBytes(locus.KRs) + VectorBytes(locus.GRs) +
                   VectorBytes(locus.PrecRs) + VectorBytes(locus.DomRs);
    for (const TtNode& node : locus.Nodes)
        bytes += StringBytes(node.Name);
    return bytes;
}

} // namespace

// Copies the cells one by one through the grid's accessors, kColumns of them, then the current
// column.
GridSnapshot TakeGridSnapshot(const Grid& grid)
{
    GridSnapshot snapshot;
    for (int column = 0; column < Grid::kColumns; ++column)
        snapshot.cells[static_cast<size_t>(column)] = grid.Cell(column);
    snapshot.currentColumn = grid.CurrentColumn();
    return snapshot;
}

// Every cell goes through SetCell, even one that has not changed, and the current column is set
// last.
void RestoreGridSnapshot(Grid& grid, const GridSnapshot& snapshot)
{
    for (int column = 0; column < Grid::kColumns; ++column)
        grid.SetCell(column, snapshot.cells[static_cast<size_t>(column)]);
    grid.SetCurrentColumn(snapshot.currentColumn);
}

// sizeof counts the object once; the two ArraysBytes calls add the heap parts of the
// representation and of its Absent arrays.
size_t EstimateBytes(const TRepresentation& rep)
{
    return sizeof(TRepresentation) + ArraysBytes(rep) + ArraysBytes(rep.Absent);
}

// No sizeof(TCandidate) is added here, because each of the two representations brings its own
// object size through EstimateBytes.
size_t EstimateBytes(const TCandidate& candidate)
{
    return EstimateBytes(candidate.Input) + EstimateBytes(candidate.Output) + VectorBytes(candidate.CorrRs) +
           VectorBytes(candidate.CandKRs) + VectorBytes(candidate.CandGRs);
}

// The array of strings lies inside sizeof(GridSnapshot); each cell adds only its characters'
// capacity.
size_t EstimateBytes(const GridSnapshot& grid)
{
    size_t bytes = sizeof(GridSnapshot);
    for (const std::string& cell : grid.cells)
        bytes += StringBytes(cell);
    return bytes;
}

size_t EstimateBytes(const std::vector<TtRep>& vloci)
{
    size_t bytes = VectorBytes(vloci);
    for (const TtRep& locus : vloci)
        bytes += LocusBytes(locus);
    return bytes;
}

size_t EstimateBytes(const FormColumns& columns)
{
    return StringBytes(columns.form) + VectorBytes(columns.columnOfPosition);
}

// Every member is summed, so a member added to StateSnapshot must also be added here or the
// history will underestimate its bytes.
size_t EstimateBytes(const StateSnapshot& snapshot)
{
    return sizeof(StateSnapshot) + EstimateBytes(snapshot.Candidate) + EstimateBytes(snapshot.Constraint) +
           VectorBytes(snapshot.CorrCols) + EstimateBytes(snapshot.sgInput) + EstimateBytes(snapshot.sgOutput) +
           EstimateBytes(snapshot.sgConstraint) + EstimateBytes(snapshot.tvInput) +
           EstimateBytes(snapshot.tvOutput) + EstimateBytes(snapshot.tvConstraint) +
           EstimateBytes(snapshot.tvVLoci) + EstimateBytes(snapshot.VLoci) + StringBytes(snapshot.GroupName) +
           StringBytes(snapshot.InputName) + StringBytes(snapshot.OutputName) +
           StringBytes(snapshot.ConstraintName) + StringBytes(snapshot.StatusText) +
           StringBytes(snapshot.Sources.Group) + StringBytes(snapshot.Sources.Input) +
           StringBytes(snapshot.Sources.Output) + StringBytes(snapshot.Sources.Constraint) +
           EstimateBytes(snapshot.InputColumns) + EstimateBytes(snapshot.OutputColumns) +
           EstimateBytes(snapshot.ConstraintColumns);
}

} // namespace qm
