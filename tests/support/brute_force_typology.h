#pragma once
// The factorial typology and harmonic bounding by listing every total
// ranking of the columns: the definitions the search and the bounding must
// equal. Plain counts only (per input, per candidate, one count per column).

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <set>
#include <vector>

namespace qm::testing {

using Profiles = std::vector<std::vector<int>>; // one input: per candidate, per column

// The optimal candidates under a total ranking (columns, highest first): at
// each column those with more marks than the fewest still in are out.
inline std::vector<size_t> OptimaUnder(const Profiles& candidates, const std::vector<size_t>& order)
{
    std::vector<size_t> in(candidates.size());
    std::iota(in.begin(), in.end(), size_t{0});
    for (size_t column : order) {
        if (in.empty())
            break;
        int fewest = candidates[in.front()][column];
        for (size_t k : in)
            fewest = std::min(fewest, candidates[k][column]);
        std::erase_if(in, [&](size_t k) { return candidates[k][column] > fewest; });
    }
    return in;
}

// A language: per input, its optima (in candidate order).
using Optima = std::vector<std::vector<size_t>>;

inline Optima LanguageUnder(const std::vector<Profiles>& inputs, const std::vector<size_t>& order)
{
    Optima language;
    for (const Profiles& candidates : inputs)
        language.push_back(OptimaUnder(candidates, order));
    return language;
}

// Calls visit(order) for every permutation of the columns.
template <typename Visit>
void ForEveryRanking(size_t columns, Visit visit)
{
    std::vector<size_t> order(columns);
    std::iota(order.begin(), order.end(), size_t{0});
    do
        visit(order);
    while (std::next_permutation(order.begin(), order.end()));
}

inline std::set<Optima> BruteForceTypology(const std::vector<Profiles>& inputs, size_t columns)
{
    std::set<Optima> languages;
    ForEveryRanking(columns, [&](const std::vector<size_t>& order) { languages.insert(LanguageUnder(inputs, order)); });
    return languages;
}

// Per input, per candidate: optimal under some total ranking.
inline std::vector<std::vector<bool>> BruteForceContenders(const std::vector<Profiles>& inputs, size_t columns)
{
    std::vector<std::vector<bool>> contenders;
    for (const Profiles& candidates : inputs)
        contenders.emplace_back(candidates.size(), false);
    ForEveryRanking(columns, [&](const std::vector<size_t>& order) {
        for (size_t i = 0; i < inputs.size(); ++i)
            for (size_t k : OptimaUnder(inputs[i], order))
                contenders[i][k] = true;
    });
    return contenders;
}

} // namespace qm::testing
