// The factorial typology of 10 constraints, 6 inputs and 100 candidates per
// input (random counts, seeded), beside what listing every ranking would
// take: 10! rankings times the cost of one ranking, measured on a sample.
// One run prints both: the benchmark's CPU time is the typology's, and the
// counter bruteForce_s is the estimate, also in CPU time (the machine is
// shared, so wall time says more of the neighbours than of the code).

#include "tableau/typology.h"

#include "../tests/support/brute_force_typology.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <random>

namespace {

using namespace qm;

constexpr size_t kColumns = 10;
constexpr size_t kInputs = 6;
constexpr size_t kCandidates = 100;

// Counts from 0 to 3, each as likely: a candidate without a mark anywhere,
// which would bound all the others, is rare.
std::vector<std::vector<ViolationProfile>> RandomInputs()
{
    std::mt19937 rng(2027);
    std::uniform_int_distribution<int> marks(0, 3);
    std::vector<std::vector<ViolationProfile>> inputs(kInputs);
    for (auto& candidates : inputs)
        for (size_t k = 0; k < kCandidates; ++k) {
            ViolationProfile& profile = candidates.emplace_back();
            for (size_t c = 0; c < kColumns; ++c)
                profile.push_back(marks(rng));
        }
    return inputs;
}

size_t Factorial(size_t n) { return n <= 1 ? 1 : n * Factorial(n - 1); }

// Seconds per ranking for listing rankings: the optima of every input under
// each of a sample of random rankings, the language kept in a set.
double SecondsPerRanking(const std::vector<std::vector<ViolationProfile>>& inputs)
{
    std::mt19937 rng(5);
    std::vector<size_t> order(kColumns);
    std::iota(order.begin(), order.end(), size_t{0});
    std::set<testing::Optima> languages;
    constexpr int kSample = 20000;
    const std::clock_t start = std::clock();
    for (int r = 0; r < kSample; ++r) {
        std::shuffle(order.begin(), order.end(), rng);
        languages.insert(testing::LanguageUnder(inputs, order));
    }
    const double spent = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    benchmark::DoNotOptimize(languages.size());
    return spent / kSample;
}

void BM_TypologyTenConstraintsSixInputsHundredCandidates(benchmark::State& state)
{
    const std::vector<std::vector<ViolationProfile>> inputs = RandomInputs();
    size_t languages = 0;
    for (auto _ : state) {
        const Typology typology = FactorialTypology(inputs, kColumns);
        languages = typology.languages.size();
        benchmark::DoNotOptimize(typology.languages.data());
        if (!typology.complete)
            state.SkipWithError("the typology stopped at its limit");
    }
    size_t contenders = 0;
    for (const auto& candidates : inputs)
        for (const CandidateBound& bound : BoundCandidates(candidates))
            contenders += bound.kind == BoundKind::Contender;
    state.counters["languages"] = static_cast<double>(languages);
    state.counters["contenders"] = static_cast<double>(contenders);
    state.counters["bruteForce_s"] = SecondsPerRanking(inputs) * static_cast<double>(Factorial(kColumns));
}
BENCHMARK(BM_TypologyTenConstraintsSixInputsHundredCandidates)->Unit(benchmark::kMillisecond);

} // namespace
