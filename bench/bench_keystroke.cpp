// What one typed character costs through the command entry on the largest
// forms: the entry takes the state before the keystroke and again after it to
// see whether anything changed, and consecutive keystrokes in one grid share
// one undo entry. Three full grid rows converted, shown in their trees, the
// input and output trees fully expanded, a violation list shown.

#include "model/segment_table.h"
#include "trees/expand_collapse.h"
#include "workbench/recording_services.h"
#include "workbench/workbench.h"

#include <benchmark/benchmark.h>

namespace {

constexpr const char* kDenseRow = "(.'{+patkansimpultaknimupkalsitanupakimatunikas};)";

void BM_KeystrokeThroughRunDenseRows(benchmark::State& state)
{
    qm::RecordingServices services;
    qm::Workbench wb(services, qm::Folders{});
    wb.Segments = *qm::LoadSegmentTable(QM_SOURCE_DIR "/data");
    for (qm::Grid* grid : {&wb.sgInput, &wb.sgOutput, &wb.sgConstraint})
        grid->FillFromLine(kDenseRow);
    wb.Run(&qm::Workbench::PairOneToOne);
    wb.Run(&qm::Workbench::ConvertAll);
    wb.Run(&qm::Workbench::Violations);
    for (qm::TreeModel* tree : {&wb.tvInput, &wb.tvOutput})
        qm::SetExpandedWhere(*tree, qm::IsTopLevelItem(), true, /*withDescendants=*/true);

    // Two letters in turn in one cell: every keystroke changes the grid.
    const int column = 20;
    int code = 'a';
    for (auto _ : state) {
        wb.sgConstraint.SetCurrentColumn(column);
        wb.Run([&] { wb.TypeInGrid(wb.sgConstraint, code); });
        code = code == 'a' ? 'b' : 'a';
    }
    benchmark::DoNotOptimize(wb.UndoHistory().UndoCount());
}

} // namespace

BENCHMARK(BM_KeystrokeThroughRunDenseRows)->Unit(benchmark::kMillisecond);
