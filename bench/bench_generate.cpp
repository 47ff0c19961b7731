// Candidates generated from a six-segment input, /batiku/, with one deletion,
// one insertion of ? or @, and feet (one or two syllables, every syllable
// footed, heads on either side), alone and then evaluated as a tableau
// against eight constraints: MAX and DEP saved from the typed forms "O" and
// "I", and the textbook ONSET, NOCODA, FtBin, IDENT(voice), AGREE(voice) and
// DEP(V) of the tests.

#include "generate/candidate_generator.h"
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

#include <filesystem>
#include <string>

namespace {

using namespace qm;

constexpr const char* kInput = "batiku";
const char* const kTextbookConstraints[] = {"Onset", "NoCoda", "FtBin", "IdentVoice", "AgreeVoice", "DepV"};

GenerationOptions BenchOptions()
{
    GenerationOptions options;
    options.deletions = 1;
    options.insertions = 1;
    options.insertSymbols = {'?', '@'};
    options.feet = true;
    options.limit = kMaxGenerationLimit; // every candidate
    return options;
}

struct GenerateBench {
    std::filesystem::path folder;
    SegmentTable segments;
    std::vector<std::string> constraints;

    GenerateBench()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qm_bench_generate_XXXXXX").string();
        folder = ::mkdtemp(pattern.data()) ? pattern : "";
        segments = LoadSegmentTable(QM_SOURCE_DIR "/data").value_or(SegmentTable{});
        SaveTypedConstraint("Max", "O");
        SaveTypedConstraint("Dep", "I");
        for (const char* name : kTextbookConstraints) {
            const std::string file = std::string(name) + ".constraint";
            std::filesystem::copy_file(QM_SOURCE_DIR "/tests/workbench/data/textbook/" + file, folder / file);
            constraints.push_back(name);
        }
    }
    ~GenerateBench()
    {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

    void SaveTypedConstraint(const std::string& name, const std::string& form)
    {
        bench::SaveTypedConstraint(folder, segments, name, form);
        constraints.push_back(name);
    }

    Tableau TableauOf(const Generation& generation) const
    {
        Tableau tableau;
        tableau.constraints = constraints;
        tableau.inputs.push_back({kInput, {}});
        for (const GeneratedCandidate& candidate : generation.candidates)
            tableau.inputs[0].candidates.push_back({candidate.row, candidate.pairs, 0});
        return tableau;
    }
};

void BM_GenerateCandidates(benchmark::State& state)
{
    const SegmentTable segments = LoadSegmentTable(QM_SOURCE_DIR "/data").value_or(SegmentTable{});
    const GenerationOptions options = BenchOptions();
    Generation generation;
    for (auto _ : state) {
        generation = GenerateCandidates(kInput, options, segments);
        benchmark::DoNotOptimize(generation);
    }
    state.counters["candidates"] = static_cast<double>(generation.candidates.size());
    state.counters["candidates/s"] = benchmark::Counter(static_cast<double>(generation.candidates.size()),
                                                        benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_GenerateCandidates)->Unit(benchmark::kMillisecond);

// Generation and the whole evaluation (constraints read from their files,
// every row converted and matched), with the given number of threads (0: the
// available cores).
void BM_GenerateAndEvaluate(benchmark::State& state)
{
    GenerateBench bench;
    const GenerationOptions options = BenchOptions();
    EvaluationControl control;
    control.threads = static_cast<unsigned>(state.range(0));
    size_t cells = 0;
    long marks = 0;
    for (auto _ : state) {
        const Generation generation = GenerateCandidates(kInput, options, bench.segments);
        const Tableau tableau = bench.TableauOf(generation);
        const Evaluation evaluation = EvaluateTableau(tableau, bench.folder, bench.segments, control);
        if (!evaluation.Complete()) {
            state.SkipWithError(evaluation.FailureLines(tableau).front().c_str());
            return;
        }
        cells = generation.candidates.size() * tableau.constraints.size();
        marks = 0;
        for (const RowOutcome& row : evaluation.rows[0])
            for (size_t c = 0; c < row.Columns(); ++c)
                marks += *row.Marks(c);
    }
    state.counters["cells"] = static_cast<double>(cells);
    state.counters["marks"] = static_cast<double>(marks);
    state.counters["cells/s"] =
        benchmark::Counter(static_cast<double>(cells), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_GenerateAndEvaluate)->Arg(1)->Arg(2)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace
