// The tool button's combined conversion of three full grid rows, with the
// shipped segment table, through a Workbench as the window runs it.

#include "model/segment_table.h"
#include "notation/converters.h"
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
    for (const qm::Grid* grid : {&wb.InputGrid(), &wb.OutputGrid(), &wb.ConstraintGrid()})
        wb.FillGridFromLine(*grid, row);
    qm::TPairs lines;
    for (int32_t column = 0; column < qm::Grid::kColumns; ++column)
        lines.push_back({column, column});
    wb.SetCorrCols(std::move(lines));

    wb.Run(qm::Command::ConvertAll);
    if (wb.Constraint().Nodes.empty() || wb.Candidate().Output.KRs.empty())
        state.SkipWithError("the rows did not convert");

    for (auto _ : state) {
        wb.Run(qm::Command::ConvertAll);
        benchmark::DoNotOptimize(wb.Candidate().Output.GRs.data());
    }
    state.counters["outputDomRs"] = static_cast<double>(wb.Candidate().Output.DomRs.size());
    state.counters["outputGRs"] = static_cast<double>(wb.Candidate().Output.GRs.size());
    std::filesystem::remove_all(save);
}

void BM_CombinedConversionProsodicRows(benchmark::State& state) { ConvertThreeRows(state, kProsodicRow); }
void BM_CombinedConversionDenseRows(benchmark::State& state) { ConvertThreeRows(state, kDenseRow); }

BENCHMARK(BM_CombinedConversionProsodicRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CombinedConversionDenseRows)->Unit(benchmark::kMicrosecond);

// The output stage alone, as a tableau converts each candidate: the output
// form built, its heads checked, the correspondence, K and G rebuilt against
// an input of the same shape, with a line between every two segment cells.
void ConvertOneOutput(benchmark::State& state, const std::string& row)
{
    const qm::SegmentTable table = qm::LoadSegmentTable(QM_SOURCE_DIR "/data").value_or(qm::SegmentTable{});
    qm::FeatureLookup features(table);
    qm::TPairs lines;
    for (int32_t column = 0; column < static_cast<int32_t>(row.size()); ++column)
        lines.push_back({column, column});
    qm::TCandidate candidate;
    qm::ConversionLog inputLog;
    qm::ConvertInputForm(candidate, row, features, inputLog);
    const qm::TCandidate withInput = candidate;
    for (auto _ : state) {
        qm::ConversionLog log;
        qm::ConvertOutputForm(candidate, row, lines, features, log);
        benchmark::DoNotOptimize(candidate.Output.GRs.data());
    }
    if (candidate.Output.KRs.empty() || candidate.Output.GRs.empty() || candidate.Input != withInput.Input)
        state.SkipWithError("the output did not convert");
    state.counters["outputDomRs"] = static_cast<double>(candidate.Output.DomRs.size());
    state.counters["outputGRs"] = static_cast<double>(candidate.Output.GRs.size());
}

void BM_OutputConversionProsodicRow(benchmark::State& state) { ConvertOneOutput(state, kProsodicRow); }
void BM_OutputConversionDenseRow(benchmark::State& state) { ConvertOneOutput(state, kDenseRow); }

BENCHMARK(BM_OutputConversionProsodicRow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OutputConversionDenseRow)->Unit(benchmark::kMicrosecond);

} // namespace
