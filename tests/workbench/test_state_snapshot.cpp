// The pieces of an undo snapshot that belong to the workbench layer: grids
// come back cell by cell with their typed position, and the size estimate
// follows what the state holds.

#include "workbench/state_snapshot.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(StateSnapshot, AGridComesBackWithEveryCellAndItsCurrentColumn)
{
    Grid grid;
    grid.FillFromLine(".p{+a}{t};");
    grid.SetCell(20, "xy"); // a cell holding more than one character stays as it is
    grid.SetCurrentColumn(4);
    const GridSnapshot snapshot = TakeGridSnapshot(grid);

    grid.Clear();
    grid.FillFromLine("ada");
    grid.SetCurrentColumn(1);
    const uint64_t revision = grid.Revision();
    RestoreGridSnapshot(grid, snapshot);

    EXPECT_EQ(TakeGridSnapshot(grid), snapshot);
    EXPECT_EQ(grid.FormString(true), ".p{+a}{t};" + std::string(10, ' ') + "xy");
    EXPECT_EQ(grid.CurrentColumn(), 4);
    EXPECT_GT(grid.Revision(), revision) << "the grid view must redraw";
}

TEST(StateSnapshot, TheSizeEstimateCoversWhatTheStateHolds)
{
    StateSnapshot snapshot;
    const size_t empty = EstimateBytes(snapshot);
    EXPECT_GE(empty, sizeof(StateSnapshot));

    for (int32_t id = 1; id <= 1000; ++id) {
        snapshot.Candidate.Output.Nodes.push_back(TNode{"consonantal", 1, id});
        snapshot.Candidate.Output.DomRs.push_back(TPair{id, id + 1});
    }
    const size_t withOutput = EstimateBytes(snapshot);
    EXPECT_GE(withOutput - empty, 1000 * (sizeof(TNode) + sizeof(TPair)));

    snapshot.VLoci.resize(100, TtRep{{TtNode{1, 1, 0, "ROOT"}}, {}, {}, {}, {}});
    snapshot.StatusText = std::string(5000, 's');
    EXPECT_GE(EstimateBytes(snapshot) - withOutput, 100 * (sizeof(TtRep) + sizeof(TtNode)) + 5000);
}

} // namespace
} // namespace qm
