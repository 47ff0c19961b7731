// Drawing the diagram of a candidate typed across whole grid rows with full
// prosody, every feature shown: one frame (layout and paint), and what
// selecting another mark costs in the pane.

#include "diagram/diagram_fixture.h"

#include "ui/diagram_export.h"
#include "ui/diagram_style.h"
#include "ui/diagram_view.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace qm;
using namespace qm::testing;

DiagramOptions AllFeatures()
{
    DiagramOptions options;
    options.allFeatures = true;
    return options;
}

// One frame: lay the candidate out with the real fonts, then paint all of it.
void BM_DrawFiftyCellsWithEveryFeature(benchmark::State& state)
{
    DiagramFixture fx;
    const MeasureText measure = qm_ui::DiagramMeasure();
    const DiagramLayout sizing = LayoutCandidate(fx.candidate, fx.input, fx.output, &fx.symbols, AllFeatures(), measure);
    QImage frame(static_cast<int>(sizing.width) + 1, static_cast<int>(sizing.height) + 1, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const DiagramLayout layout =
            LayoutCandidate(fx.candidate, fx.input, fx.output, &fx.symbols, AllFeatures(), measure);
        QPainter painter(&frame);
        qm_ui::PaintDiagram(painter, layout);
        benchmark::DoNotOptimize(layout.nodes.data());
    }
    state.counters["nodes"] = static_cast<double>(sizing.nodes.size());
    state.counters["lines"] = static_cast<double>(sizing.lines.size());
    state.counters["width"] = sizing.width;
}
BENCHMARK(BM_DrawFiftyCellsWithEveryFeature)->Unit(benchmark::kMillisecond);

// Selecting a mark in the list: the pane highlights it (new layout, view
// updated). Marks alternate so every selection changes the highlight.
void SelectMarks(benchmark::State& state, bool repaint)
{
    DiagramFixture fx;
    const std::vector<TtRep> loci = fx.Loci(fx.GeneralConstraint("i"));
    if (loci.size() < 2) {
        state.SkipWithError("fewer than two marks");
        return;
    }
    qm_ui::DiagramPane pane;
    pane.SetSymbols(&fx.symbols);
    pane.SetCandidate(fx.candidate, fx.input, fx.output);
    pane.SetAllFeatures(true);
    size_t next = 0;
    for (auto _ : state) {
        pane.ShowMark(&loci[next]);
        next = (next + 1) % loci.size();
        if (repaint) {
            const QImage image = pane.CandidateView()->grab().toImage();
            benchmark::DoNotOptimize(image.constBits());
        }
    }
    state.counters["marks"] = static_cast<double>(loci.size());
}

void BM_SelectAnotherMark(benchmark::State& state) { SelectMarks(state, false); }
BENCHMARK(BM_SelectAnotherMark)->Unit(benchmark::kMillisecond);

void BM_SelectAnotherMarkAndRepaint(benchmark::State& state) { SelectMarks(state, true); }
BENCHMARK(BM_SelectAnotherMarkAndRepaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
