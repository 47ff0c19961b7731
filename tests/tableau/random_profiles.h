#pragma once
// Random tableaux of small counts, seeded: few columns and small counts, so
// that ties, identical candidates and bounding of both kinds come up often.

#include <random>
#include <vector>

namespace qm::testing {

// The typology and the bounding are checked on the same tableaux: this many,
// made from this seed.
inline constexpr unsigned kRandomTableauxSeed = 31;
inline constexpr int kRandomTableaux = 600;

struct RandomProfiles {
    size_t columns = 0;
    std::vector<std::vector<std::vector<int>>> inputs; // per input, per candidate, per column
};

inline RandomProfiles MakeRandomProfiles(std::mt19937& rng, size_t maxColumns)
{
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    RandomProfiles made;
    made.columns = static_cast<size_t>(pick(1, static_cast<int>(maxColumns)));
    for (int i = 0, inputs = pick(1, 3); i < inputs; ++i) {
        auto& candidates = made.inputs.emplace_back();
        const int count = pick(0, 19) == 0 ? 0 : pick(1, 8);
        for (int k = 0; k < count; ++k) {
            if (!candidates.empty() && pick(0, 4) == 0) { // the same counts as an earlier candidate
                candidates.push_back(candidates[static_cast<size_t>(pick(0, static_cast<int>(candidates.size()) - 1))]);
                continue;
            }
            auto& profile = candidates.emplace_back();
            for (size_t c = 0; c < made.columns; ++c)
                profile.push_back(pick(0, 2));
        }
    }
    return made;
}

} // namespace qm::testing
