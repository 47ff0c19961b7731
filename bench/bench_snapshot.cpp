// What an undo step costs on the largest forms: taking the snapshot of the
// window's state before a command, and writing the trees back on Undo. Three
// full grid rows converted, shown in their trees, the input and output trees
// fully expanded.

#include "model/segment_table.h"
#include "notation/converters.h"
#include "trees/labels.h"
#include "workbench/history.h"
#include "workbench/state_snapshot.h"

#include <benchmark/benchmark.h>

namespace {

// One foot, syllable and mora around 43 segments: the largest dominance lists.
constexpr const char* kDenseRow = "(.'{+patkansimpultaknimupkalsitanupakimatunikas};)";

// Holds every piece of the window's state that a snapshot copies, built once from the dense row,
// so each Take copies forms, grids and trees of the same largest size.
struct FullState {
    // A default member initializer runs before the constructor body, so the conversions below
    // already see the loaded table.
    qm::SegmentTable table = *qm::LoadSegmentTable(QM_SOURCE_DIR "/data");
    qm::TCandidate candidate;
    qm::TRepresentation constraint;
    qm::TPairs corrCols;
    qm::Grid sgInput, sgOutput, sgConstraint;
    qm::TreeModel tvInput{2}, tvOutput{3}, tvConstraint{1}, tvVLoci{0, false};

    FullState()
    {
        // One correspondence line per cell, pairing column i with column i: {0,0}, {1,1} and so on
        // across the row.
        for (int32_t column = 0; column < qm::Grid::kColumns; ++column)
            corrCols.push_back({column, column});
        qm::FeatureLookup features(table);
        qm::ConversionLog log;
        // The input is converted first into the candidate that the output conversion then
        // receives, together with the lines.
        qm::ConvertInputForm(candidate, kDenseRow, features, log);
        qm::ConvertOutputForm(candidate, kDenseRow, corrCols, features, log);
        qm::ConvertConstraintForm(constraint, kDenseRow, features, log);
        // The grids get the same row as the forms, so their snapshots are as full as the trees'.
        for (qm::Grid* grid : {&sgInput, &sgOutput, &sgConstraint})
            grid->FillFromLine(kDenseRow);
        qm::AddRepToTV(candidate.Input, tvInput);
        qm::AddRepToTV(candidate.Output, tvOutput);
        qm::AddRepToTV(constraint, tvConstraint);
        // Only the input and output trees are expanded, and every top-level item with everything
        // under it.
        for (qm::TreeModel* tree : {&tvInput, &tvOutput})
            for (const auto& top : tree->TopLevel())
                tree->SetExpanded(top.get(), true, true);
    }

    // Copies each piece into a fresh snapshot on every call; that whole copy is what the first
    // benchmark times.
    qm::StateSnapshot Take() const
    {
        qm::StateSnapshot snapshot;
        snapshot.Candidate = candidate;
        snapshot.Constraint = constraint;
        snapshot.CorrCols = corrCols;
        snapshot.sgInput = qm::TakeGridSnapshot(sgInput);
        snapshot.sgOutput = qm::TakeGridSnapshot(sgOutput);
        snapshot.sgConstraint = qm::TakeGridSnapshot(sgConstraint);
        snapshot.tvInput = qm::TakeTreeSnapshot(tvInput);
        snapshot.tvOutput = qm::TakeTreeSnapshot(tvOutput);
        snapshot.tvConstraint = qm::TakeTreeSnapshot(tvConstraint);
        snapshot.tvVLoci = qm::TakeTreeSnapshot(tvVLoci);
        return snapshot;
    }
};

void BM_TakeStateSnapshotDenseRows(benchmark::State& state)
{
    // Built outside the loop, so only Take and EstimateBytes are timed.
    const FullState full;
    size_t bytes = 0;
    for (auto _ : state) {
        qm::StateSnapshot snapshot = full.Take();
        // Overwritten on each iteration; the counter reports the last estimate.
        bytes = qm::EstimateBytes(snapshot);
        benchmark::DoNotOptimize(snapshot.Candidate.Output.Nodes.data());
    }
    state.counters["estimatedBytes"] = static_cast<double>(bytes);
    state.counters["outputItems"] = static_cast<double>(full.tvOutput.Items().size());
}

void BM_RestoreTreesDenseRows(benchmark::State& state)
{
    // Not const, because each restore writes into its trees.
    FullState full;
    // Taken once; every iteration writes the same snapshot back over trees that already match it.
    const qm::StateSnapshot snapshot = full.Take();
    for (auto _ : state) {
        qm::RestoreTreeSnapshot(full.tvInput, snapshot.tvInput);
        qm::RestoreTreeSnapshot(full.tvOutput, snapshot.tvOutput);
        qm::RestoreTreeSnapshot(full.tvConstraint, snapshot.tvConstraint);
        benchmark::DoNotOptimize(full.tvOutput.TopLevel().data());
    }
}

// A command recorded into a full history of such states (the oldest dropped).
void BM_RecordIntoFullHistoryDenseRows(benchmark::State& state)
{
    const FullState full;
    // Default limits, with each entry's size measured by EstimateBytes.
    qm::History<qm::StateSnapshot> history(qm::HistoryLimits{},
                                           [](const qm::StateSnapshot& s) { return qm::EstimateBytes(s); });
    // The 120 untimed records come before timing starts.
    for (int i = 0; i < 120; ++i)
        history.Record("Delete", full.Take());
    for (auto _ : state)
        history.Record("Delete", full.Take());
    // How many entries the limits let the history keep.
    state.counters["entriesKept"] = static_cast<double>(history.UndoCount());
    // Bytes divided by 1 << 20, which is 1048576.
    state.counters["historyMiB"] = static_cast<double>(history.Bytes()) / (1 << 20);
}

} // namespace

BENCHMARK(BM_TakeStateSnapshotDenseRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestoreTreesDenseRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordIntoFullHistoryDenseRows)->Unit(benchmark::kMillisecond);
