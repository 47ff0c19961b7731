// The tool button's combined conversion of three full grid rows, with the
// shipped segment table, through a Workbench as the window runs it.

#include "workbench/recording_services.h"
#include "workbench/workbench.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

// Feet, syllables with head marks and moras across all 50 cells (18 segments).
constexpr const char* kProsodicRow = "(.'{+pat}{kan};.{+sim}{pul};)(.'{+tak}{n};.{+mu};)";
// One foot, syllable and mora around 43 segments: the largest dominance lists.
constexpr const char* kDenseRow = "(.'{+patkansimpultaknimupkalsitanupakimatunikas};)";

void ConvertThreeRows(benchmark::State& state, const std::string& row)
{
    const std::filesystem::path save =
        std::filesystem::temp_directory_path() / ("qm_bench_save_" + std::to_string(::getpid()));
    qm::RecordingServices services;
    qm::Workbench wb(services, qm::Folders{QM_SOURCE_DIR "/data", save});
    wb.StartUp();
    for (qm::Grid* grid : {&wb.sgInput, &wb.sgOutput, &wb.sgConstraint})
        grid->FillFromLine(row);
    qm::TPairs lines;
    for (int32_t column = 0; column < qm::Grid::kColumns; ++column)
        lines.push_back({column, column});
    wb.SetCorrCols(std::move(lines));

    wb.ConvertAll();
    if (wb.Constraint.Nodes.empty() || wb.Candidate.Output.KRs.empty())
        state.SkipWithError("the rows did not convert");

    for (auto _ : state) {
        wb.ConvertAll();
        benchmark::DoNotOptimize(wb.Candidate.Output.GRs.data());
    }
    state.counters["outputDomRs"] = static_cast<double>(wb.Candidate.Output.DomRs.size());
    state.counters["outputGRs"] = static_cast<double>(wb.Candidate.Output.GRs.size());
    std::filesystem::remove_all(save);
}

void BM_CombinedConversionProsodicRows(benchmark::State& state) { ConvertThreeRows(state, kProsodicRow); }
void BM_CombinedConversionDenseRows(benchmark::State& state) { ConvertThreeRows(state, kDenseRow); }

BENCHMARK(BM_CombinedConversionProsodicRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CombinedConversionDenseRows)->Unit(benchmark::kMicrosecond);

} // namespace
