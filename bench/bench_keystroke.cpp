// What one typed character costs through the command entry on the largest
// forms: the entry takes the state before the keystroke and again after it to
// see whether anything changed, and consecutive keystrokes in one grid share
// one undo entry. Three full grid rows converted, shown in their trees, the
// input and output trees fully expanded, a violation list shown.

#include "model/segment_table.h"
#include "workbench/recording_services.h"
#include "workbench/workbench.h"

#include <benchmark/benchmark.h>

namespace {

constexpr const char* kDenseRow = "(.'{+patkansimpultaknimupkalsitanupakimatunikas};)";

void BM_KeystrokeThroughRunDenseRows(benchmark::State& state)
{
    qm::RecordingServices services;
    qm::Workbench wb(services, qm::Folders{});
    wb.UseSegmentTable(*qm::LoadSegmentTable(QM_SOURCE_DIR "/data"));
    for (const qm::Grid* grid : {&wb.InputGrid(), &wb.OutputGrid(), &wb.ConstraintGrid()})
        wb.FillGridFromLine(*grid, kDenseRow);
    wb.Run(qm::Command::PairOneToOne);
    wb.Run(qm::Command::ConvertAll);
    wb.Run(qm::Command::Violations);
    // The expand button's second click opens every item of the tree.
    for (const qm::TreeModel* tree : {&wb.InputTree(), &wb.OutputTree()}) {
        wb.SetCurrentTree(*tree);
        wb.Run(qm::Command::ToggleExpandCurrentTree);
        wb.Run(qm::Command::ToggleExpandCurrentTree);
    }

    // Two letters in turn in one cell: every keystroke changes the grid.
    const int column = 20;
    int code = 'a';
    for (auto _ : state) {
        state.PauseTiming();
        wb.SelectGridCell(wb.ConstraintGrid(), column);
        state.ResumeTiming();
        wb.TypeInGrid(wb.ConstraintGrid(), code);
        code = code == 'a' ? 'b' : 'a';
    }
    benchmark::DoNotOptimize(wb.UndoHistory().UndoCount());
}

} // namespace

BENCHMARK(BM_KeystrokeThroughRunDenseRows)->Unit(benchmark::kMillisecond);
