// Drawing the diagram of a candidate typed across whole grid rows with full
// prosody, every feature shown: one frame (layout and paint), and what
// selecting another mark costs in the pane and in the window; and what the
// window's check of the diagram costs after a command that changed nothing.

#include "diagram/diagram_fixture.h"

#include "ui/diagram_export.h"
#include "ui/diagram_style.h"
#include "ui/diagram_view.h"
#include "ui/main_window.h"
#include "workbench/recording_services.h"
#include "workbench/workbench.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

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
// updated). Then nothing is painted, or the whole candidate as if all of it
// were on screen, or, with the pane shown at the size it opens with in the
// window, what is on screen, as a repaint does. Marks alternate so every
// selection changes the highlight.
enum class Repaint { None, Whole, OnScreen };

void SelectMarks(benchmark::State& state, Repaint repaint)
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
    if (repaint == Repaint::OnScreen) {
        pane.resize(935, 380);
        pane.show();
        QApplication::processEvents();
    }
    QWidget* view = pane.CandidateView();
    QImage screen(pane.size(), QImage::Format_ARGB32_Premultiplied);
    size_t next = 0;
    for (auto _ : state) {
        pane.ShowMark(&loci[next]);
        next = (next + 1) % loci.size();
        if (repaint == Repaint::Whole) {
            const QImage image = view->grab().toImage();
            benchmark::DoNotOptimize(image.constBits());
        } else if (repaint == Repaint::OnScreen) {
            view->render(&screen, QPoint(), view->visibleRegion());
            benchmark::DoNotOptimize(screen.constBits());
        }
    }
    state.counters["marks"] = static_cast<double>(loci.size());
    if (repaint == Repaint::OnScreen) {
        state.counters["paintedWidth"] = view->visibleRegion().boundingRect().width();
        state.counters["paintedHeight"] = view->visibleRegion().boundingRect().height();
    }
}

void BM_SelectAnotherMark(benchmark::State& state) { SelectMarks(state, Repaint::None); }
BENCHMARK(BM_SelectAnotherMark)->Unit(benchmark::kMillisecond);

void BM_SelectAnotherMarkAndRepaint(benchmark::State& state) { SelectMarks(state, Repaint::Whole); }
BENCHMARK(BM_SelectAnotherMarkAndRepaint)->Unit(benchmark::kMillisecond);

void BM_SelectAnotherMarkAndRepaintOnScreen(benchmark::State& state) { SelectMarks(state, Repaint::OnScreen); }
BENCHMARK(BM_SelectAnotherMarkAndRepaintOnScreen)->Unit(benchmark::kMillisecond);

// The window over the 50-cell candidate, converted with a constraint that
// marks every "i", the violation list filled, the diagram shown.
struct WindowWithMarks {
    QTemporaryDir folder;
    RecordingServices services;
    std::unique_ptr<Workbench> wb;
    std::unique_ptr<qm_ui::MainWindow> window;

    WindowWithMarks()
    {
        for (const char* name : {"segments.txt", "ipa-symbols.txt"})
            QFile::copy(QString(QM_SOURCE_DIR "/data/") + name, folder.filePath(name));
        wb = std::make_unique<Workbench>(services, FoldersBesideProgram(folder.path().toStdString()));
        window = std::make_unique<qm_ui::MainWindow>(*wb);
        wb->FillGridFromLine(wb->InputGrid(), kFullInput);
        wb->FillGridFromLine(wb->OutputGrid(), kFullOutput);
        wb->FillGridFromLine(wb->ConstraintGrid(), "i");
        window->Run([this] {
            wb->SetCorrCols(DiagramFixture::SegmentForSegment(kFullInput, kFullOutput));
            wb->Run(qm::Command::ConvertAll);
            wb->Run(qm::Command::Violations);
            wb->Run(qm::Command::ToggleDiagram);
        });
    }
};

// After a command that changed nothing (a key that moved no cell, say) the
// window still compares the candidate and the constraint with what the pane draws.
void BM_WindowRefreshWithNothingChanged(benchmark::State& state)
{
    WindowWithMarks w;
    if (w.wb->VLoci().size() < 2) {
        state.SkipWithError("fewer than two marks");
        return;
    }
    for (auto _ : state)
        w.window->Refresh();
    state.counters["nodes"] = static_cast<double>(w.wb->Candidate().Output.Nodes.size() +
                                                  w.wb->Candidate().Input.Nodes.size());
}
BENCHMARK(BM_WindowRefreshWithNothingChanged)->Unit(benchmark::kMicrosecond);

// A click on another mark in the violation list, as the window handles it:
// the list's selection, the pane's highlight and the grids' marked cells.
void BM_WindowSelectAnotherMark(benchmark::State& state)
{
    WindowWithMarks w;
    const auto& numbered = w.wb->VLociTree().TopLevel();
    if (numbered.size() < 2) {
        state.SkipWithError("fewer than two marks");
        return;
    }
    size_t next = 0;
    for (auto _ : state) {
        TreeItem* item = numbered[next]->children.empty() ? numbered[next].get() : numbered[next]->children[0].get();
        w.window->Run([&] { w.wb->ClickTreeItem(w.wb->VLociTree(), item, false); });
        next = (next + 1) % numbered.size();
    }
    state.counters["marks"] = static_cast<double>(numbered.size());
}
BENCHMARK(BM_WindowSelectAnotherMark)->Unit(benchmark::kMillisecond);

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
