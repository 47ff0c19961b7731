// The violations command on forms typed across whole grid rows, with the
// shipped segment table: the full pipeline, the worst case of the general
// path, and the IDENT path.

#include "model/node_store.h"
#include "model/node_values.h"
#include "violations/violations.h"
#include "model/segment_table.h"
#include "workbench/recording_services.h"
#include "workbench/workbench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace {

using namespace qm;

// 50 cells of varied segments, and 50 cells of one vowel.
const std::string kVariedRow = "pataksimunobedagilufarezovinahelmosupatikadoremuza";
const std::string kVowelRow(50, 'a');

struct Bench {
    RecordingServices services;
    Workbench wb{services, Folders{}};

    // Types the three forms, draws one-to-one correspondence lines, converts.
    bool Typed(const std::string& input, const std::string& output, const std::string& constraint)
    {
        const auto table = LoadSegmentTable(QM_SOURCE_DIR "/data");
        if (!table)
            return false;
        wb.UseSegmentTable(*table);
        wb.FillGridFromLine(wb.InputGrid(), input);
        wb.FillGridFromLine(wb.OutputGrid(), output);
        wb.FillGridFromLine(wb.ConstraintGrid(), constraint);
        wb.Run(qm::Command::PairOneToOne);
        wb.Run(qm::Command::ConvertAll);
        // An unprosodified output gets a warning in its tree, but converts.
        return services.messages.empty() && !wb.Candidate().Output.Nodes.empty() && !wb.Constraint().Nodes.empty();
    }
};

// (a) Convert 50-cell input and output rows and a one-segment constraint,
// then find the constraint at each of the 50 output ROOTs.
void BM_ConvertAndViolationsAtEveryRoot(benchmark::State& state)
{
    Bench bench;
    if (!bench.Typed(kVariedRow, kVowelRow, "a")) {
        state.SkipWithError("the forms did not convert");
        return;
    }
    for (auto _ : state) {
        bench.wb.Run(qm::Command::ConvertAll);
        bench.wb.Run(qm::Command::Violations);
    }
    if (bench.wb.VLoci().size() != 50)
        state.SkipWithError("expected a locus at every output ROOT");
    state.counters["loci"] = static_cast<double>(bench.wb.VLoci().size());
}
BENCHMARK(BM_ConvertAndViolationsAtEveryRoot)->Unit(benchmark::kMillisecond);

// (b) The constraint is the whole output row: every output ROOT like its first
// segment is a seed whose closure runs as far as the output allows; one locus.
void BM_ViolationsWholeRowConstraint(benchmark::State& state)
{
    Bench bench;
    if (!bench.Typed(kVariedRow, kVariedRow, kVariedRow)) {
        state.SkipWithError("the forms did not convert");
        return;
    }
    for (auto _ : state)
        bench.wb.Run(qm::Command::Violations);
    if (bench.wb.VLoci().size() != 1)
        state.SkipWithError("expected one locus");
    state.counters["constraint nodes"] = static_cast<double>(bench.wb.Constraint().Nodes.size());
}
BENCHMARK(BM_ViolationsWholeRowConstraint)->Unit(benchmark::kMillisecond);

// (c) The same candidate with an IDENT constraint: an "a" whose input
// correspondent is [-consonantal], a G partner added as tree editing would.
void BM_ViolationsIdent(benchmark::State& state)
{
    Bench bench;
    if (!bench.Typed(kVariedRow, kVariedRow, "a")) {
        state.SkipWithError("the forms did not convert");
        return;
    }
    TRepresentation constraint = bench.wb.Constraint();
    const int32_t partner = GetMaxNodeIdOf(constraint) + 1;
    constraint.Nodes.push_back(TNode{"consonantal", 0, partner});
    constraint.GRs.push_back(TGTriple{false, constraint.Nodes.at(0).Id, partner});
    bench.wb.ShowRepresentation(kTagConstraint, constraint);
    for (auto _ : state)
        bench.wb.Run(qm::Command::Violations);
    const auto vowels = std::count(kVariedRow.begin(), kVariedRow.end(), 'a');
    if (bench.wb.VLoci().size() != static_cast<size_t>(vowels))
        state.SkipWithError("expected a locus at every output a");
    state.counters["loci"] = static_cast<double>(bench.wb.VLoci().size());
}
BENCHMARK(BM_ViolationsIdent)->Unit(benchmark::kMicrosecond);

// The worst case built for the exact matcher within one grid row: a foot over
// 42 segments, and a constraint asking for seven ROOTs under a foot with no
// further ROOT under it. Every binding is blocked, so the search would try
// 42!/35! of them; it stops at its budget. The time is that of the budget.
void BM_ExactMatcherWorstCaseInOneRow(benchmark::State& state)
{
    Bench bench;
    if (!bench.Typed("a", "(.'{+" + std::string(42, 'a') + "};)", "a")) {
        state.SkipWithError("the forms did not convert");
        return;
    }
    TRepresentation constraint;
    constraint.Nodes = {{"FOOT", kAnyValue, 1}};
    for (int32_t i = 2; i <= 8; ++i) {
        constraint.Nodes.push_back({"ROOT", 0, i});
        constraint.DomRs.push_back({1, i});
    }
    constraint.Absent.Nodes = {{"ROOT", 0, 9}};
    constraint.Absent.DomRs = {{1, 9}};
    MatchResult result;
    std::vector<TtRep> marks;
    for (auto _ : state) {
        result = MatchConstraint(constraint, bench.wb.Candidate(), marks);
        benchmark::DoNotOptimize(marks);
    }
    state.counters["budget reached"] = result.outcome == MatchOutcome::TooOpen ? 1 : 0;
}
BENCHMARK(BM_ExactMatcherWorstCaseInOneRow)->Unit(benchmark::kMillisecond);

} // namespace
