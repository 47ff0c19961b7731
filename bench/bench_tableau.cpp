// Tableau evaluation: 50-cell rows with feet, syllables and moras against
// constraints saved from typed forms, with the shipped segment table. The
// figure that matters is cells (candidate x constraint) per second.

#include "saved_constraint.h"

#include "library/atomic_file.h"
#include "library/saved_names.h"
#include "library/tree_file.h"
#include "model/segment_table.h"
#include "notation/converters.h"
#include "tableau/evaluation.h"
#include "trees/labels.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>

namespace {

using namespace qm;

// Feet of one or two syllables of one or two moras of one or two segments,
// filled up to exactly 50 cells with plain segments.
std::string ProsodicRow(std::mt19937& rng)
{
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    std::string row;
    while (true) {
        std::string foot = "(";
        for (int s = 0, syllables = pick(1, 2); s < syllables; ++s) {
            foot += s == 0 ? ".'" : ".";
            for (int m = 0, moras = pick(1, 2); m < moras; ++m) {
                foot += m == 0 ? "{+" : "{";
                for (int k = 0, segments = pick(1, 2); k < segments; ++k)
                    foot += "ptkbaiu"[pick(0, 6)];
                foot += "}";
            }
            foot += ";";
        }
        foot += ")";
        if (row.size() + foot.size() > 50)
            break;
        row += foot;
    }
    return row;
}

// The columns' typed forms: segments, sequences, moras, syllables, and the
// placeholders that count unmatched segments.
const char* const kConstraintForms[] = {"a", "t", "pa", "ku", "{+t}", ".{+ka};", ".'{+ba};", "{+i}{u}", "O", "I"};

struct TableauBench {
    std::filesystem::path folder;
    SegmentTable segments;
    Tableau tableau;

    // Columns of constraints saved from typed forms, or the textbook
    // constraints of the tests (open values, variables, absent parts, K and G).
    explicit TableauBench(bool textbook = false)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qm_bench_tableau_XXXXXX").string();
        folder = ::mkdtemp(pattern.data()) ? pattern : "";
        segments = LoadSegmentTable(QM_SOURCE_DIR "/data").value_or(SegmentTable{});
        if (textbook)
            CopyTextbookConstraints();
        else
            for (size_t c = 0; c < std::size(kConstraintForms); ++c)
                tableau.constraints.push_back(SaveConstraint("C" + std::to_string(c), kConstraintForms[c]));
        std::mt19937 rng(7);
        for (int i = 0; i < 4; ++i) {
            TableauInput input{ProsodicRow(rng), {}};
            for (int k = 0; k < 10; ++k) {
                TableauCandidate candidate{ProsodicRow(rng), {}, 0};
                for (int32_t column = 0; column < 50; column += 2)
                    candidate.pairs.push_back({column, column});
                input.candidates.push_back(candidate);
            }
            tableau.inputs.push_back(input);
        }
    }
    ~TableauBench()
    {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

    std::string SaveConstraint(const std::string& name, const std::string& form)
    {
        bench::SaveTypedConstraint(folder, segments, name, form);
        return name;
    }

    void CopyTextbookConstraints()
    {
        const std::filesystem::path from = QM_SOURCE_DIR "/tests/workbench/data/textbook";
        for (const auto& entry : std::filesystem::directory_iterator(from)) {
            std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
            tableau.constraints.push_back(entry.path().stem().string());
        }
        std::sort(tableau.constraints.begin(), tableau.constraints.end());
    }

    size_t Cells() const { return tableau.inputs.size() * 10 * tableau.constraints.size(); }
};

// The whole evaluation (constraints read from their files, rows converted and
// matched) with the given number of threads (0: the available cores).
void RunTableau(benchmark::State& state, bool textbook)
{
    TableauBench bench(textbook);
    EvaluationControl control;
    control.threads = static_cast<unsigned>(state.range(0));
    Evaluation evaluation;
    for (auto _ : state) {
        evaluation = EvaluateTableau(bench.tableau, bench.folder, bench.segments, control);
        benchmark::DoNotOptimize(evaluation);
    }
    if (!evaluation.Complete()) {
        state.SkipWithError(evaluation.FailureLines(bench.tableau).front().c_str());
        return;
    }
    long marks = 0;
    for (const auto& input : evaluation.rows)
        for (const RowOutcome& row : input)
            for (size_t c = 0; c < row.Columns(); ++c)
                marks += *row.Marks(c);
    state.counters["cells"] = static_cast<double>(bench.Cells());
    state.counters["marks"] = static_cast<double>(marks);
    state.counters["cells/s"] =
        benchmark::Counter(static_cast<double>(bench.Cells()), benchmark::Counter::kIsIterationInvariantRate);
}
void BM_TableauCellsPerSecond(benchmark::State& state) { RunTableau(state, false); }
BENCHMARK(BM_TableauCellsPerSecond)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same rows against the textbook constraints, matched exactly (ONSET,
// NOCODA, FtBin, AGREE, IDENT in both directions) or on the mended general path.
void BM_TextbookCellsPerSecond(benchmark::State& state) { RunTableau(state, true); }
BENCHMARK(BM_TextbookCellsPerSecond)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
