#include "generate/footings.h"

#include "generate/saturating.h"

namespace qm {

namespace {

// The head syllables a two-syllable foot over s and s + 1 may have.
std::vector<int> TwoSyllableHeads(int s, FootHeads heads)
{
    switch (heads) {
    case FootHeads::Left:
        return {s};
    case FootHeads::Right:
        return {s + 1};
    case FootHeads::Both:
        break;
    }
    return {s, s + 1};
}

class FootingWalker {
public:
    FootingWalker(int syllables, const GenerationOptions& options) : syllables_(syllables), options_(options) {}

    std::vector<Footing> All()
    {
        AtSyllable(0);
        return std::move(footings_);
    }

private:
    void AtSyllable(int s)
    {
        if (s == syllables_) {
            // One footing per choice of the head foot, the leftmost first.
            for (size_t head = 0; head < feet_.size(); ++head)
                footings_.push_back({feet_, static_cast<int>(head)});
            return;
        }
        if (s + 1 < syllables_)
            for (int head : TwoSyllableHeads(s, options_.heads))
                WithFoot({s, s + 1, head});
        WithFoot({s, s, s});
        if (options_.unparsedSyllables)
            AtSyllable(s + 1);
    }

    void WithFoot(const Foot& foot)
    {
        feet_.push_back(foot);
        AtSyllable(foot.last + 1);
        feet_.pop_back();
    }

    const int syllables_;
    const GenerationOptions& options_;
    std::vector<Foot> feet_;
    std::vector<Footing> footings_;
};

} // namespace

std::vector<Footing> Footings(int syllables, const GenerationOptions& options)
{
    if (!options.feet)
        return {Footing{}};
    return FootingWalker(syllables, options).All();
}

std::vector<uint64_t> CountFootingsByFeet(int syllables, const GenerationOptions& options)
{
    if (!options.feet)
        return {1};
    const size_t n = static_cast<size_t>(syllables);
    const uint64_t twoSyllableHeads = options.heads == FootHeads::Both ? 2 : 1;
    // ways[s][f]: the footings of the first s syllables with f feet, before the head foot is chosen.
    std::vector<std::vector<uint64_t>> ways(n + 1, std::vector<uint64_t>(n + 1, 0));
    ways[0][0] = 1;
    for (size_t s = 0; s < n; ++s)
        for (size_t f = 0; f <= s; ++f) {
            const uint64_t here = ways[s][f];
            if (options.unparsedSyllables)
                ways[s + 1][f] = SaturatingAdd(ways[s + 1][f], here);
            ways[s + 1][f + 1] = SaturatingAdd(ways[s + 1][f + 1], here);
            if (s + 2 <= n)
                ways[s + 2][f + 1] = SaturatingAdd(ways[s + 2][f + 1], SaturatingMultiply(here, twoSyllableHeads));
        }
    std::vector<uint64_t> byFeet(n + 1, 0);
    for (size_t f = 1; f <= n; ++f)
        byFeet[f] = SaturatingMultiply(ways[n][f], f); // any foot may be the head foot
    return byFeet;
}

} // namespace qm
