/*
 * Finds where a string's nuclei and clusters stand, then counts or lists the ways to split each
 * cluster into a coda and the next onset and to make coda segments moraic. The constructor decides
 * once whether any split fits and fills fewestMoraicFrom_. When no split fits, the other methods
 * give empty counts, zero or no visits. The counts multiply or add up each syllable's choices,
 * while ForEachSyllabification walks them depth first and prunes with a bound on moraic codas.
 */
#include "generate/syllabification.h"

#include "generate/saturating.h"

#include <algorithm>

namespace qm {

SyllableFrame::SyllableFrame(const std::vector<bool>& nucleus, const GenerationOptions& options) : options_(options)
{
    // Example: five segments with nuclei at 1 and 4 give nuclei_ {1, 4} and clusters_ {1, 2, 0}.
    int before = 0;
    for (size_t i = 0; i < nucleus.size(); ++i) {
        if (!nucleus[i]) {
            ++before;
            continue;
        }
        nuclei_.push_back(static_cast<int>(i));
        clusters_.push_back(before);
        before = 0;
    }
    clusters_.push_back(before);
    // The first cluster can only be an onset, so one longer than maxOnset fails at once.
    if (nuclei_.empty() || clusters_[0] > options_.maxOnset)
        return;
    const int syllables = Syllables();
    fewestMoraicFrom_.assign(static_cast<size_t>(syllables) + 1, 0);
    for (int s = syllables - 1; s >= 0; --s) {
        // Works from the last syllable back. A middle cluster longer than maxOnset plus maxCoda,
        // or a final one longer than maxCoda, leaves no coda that fits, so the frame stays
        // unsyllabifiable.
        if (FewestCoda(s) > MostCoda(s))
            return;
        fewestMoraicFrom_[static_cast<size_t>(s)] =
            fewestMoraicFrom_[static_cast<size_t>(s) + 1] + FewestMoraic(FewestCoda(s));
    }
    syllabifiable_ = true;
}

int SyllableFrame::FewestCoda(int s) const
{
    const int after = clusters_[static_cast<size_t>(s) + 1];
    if (s == Syllables() - 1)
        return after; // the last syllable takes every segment after its nucleus
    // The next onset takes at most maxOnset, so the coda takes the rest. Each coda length fixes
    // the split, and the resulting onset never exceeds maxOnset.
    return std::max(0, after - options_.maxOnset);
}

int SyllableFrame::MostCoda(int s) const
{
    const int after = clusters_[static_cast<size_t>(s) + 1];
    if (s == Syllables() - 1)
        return after <= options_.maxCoda ? after : -1;
    return std::min(after, options_.maxCoda);
}

// Moraic makes every coda segment moraic, NonMoraic none, and Both anything from 0 up to the whole
// coda.
int SyllableFrame::FewestMoraic(int coda) const { return options_.codaMoras == CodaMoras::Moraic ? coda : 0; }

int SyllableFrame::MostMoraic(int coda) const { return options_.codaMoras == CodaMoras::NonMoraic ? 0 : coda; }

std::vector<uint64_t> SyllableFrame::CountByMoraicCodas() const
{
    if (!syllabifiable_)
        return {};
    std::vector<uint64_t> ways{1};
    for (int s = 0; s < Syllables(); ++s) {
        // Each syllable adds at most MostCoda(s) moraic segments, so the possible totals grow by
        // that much.
        std::vector<uint64_t> next(ways.size() + static_cast<size_t>(MostCoda(s)), 0);
        for (size_t t = 0; t < ways.size(); ++t)
            for (int coda = FewestCoda(s); coda <= MostCoda(s); ++coda)
                for (int moraic = FewestMoraic(coda); moraic <= MostMoraic(coda); ++moraic) {
                    uint64_t& total = next[t + static_cast<size_t>(moraic)];
                    total = SaturatingAdd(total, ways[t]);
                }
        ways = std::move(next);
    }
    return ways;
}

uint64_t SyllableFrame::CountSyllabifications() const
{
    if (!syllabifiable_)
        return 0;
    uint64_t ways = 1;
    for (int s = 0; s < Syllables(); ++s) {
        uint64_t here = 0;
        for (int coda = FewestCoda(s); coda <= MostCoda(s); ++coda)
            here += static_cast<uint64_t>(MostMoraic(coda) - FewestMoraic(coda) + 1);
        ways = SaturatingMultiply(ways, here);
    }
    return ways;
}

int SyllableFrame::FewestMoraicCodas() const { return syllabifiable_ ? fewestMoraicFrom_[0] : 0; }

bool SyllableFrame::ForEachSyllabification(
    int maxMoraicCodas, const std::function<bool(const std::vector<Syllable>&, int moraicCodas)>& visit) const
{
    if (!syllabifiable_)
        return true;
    std::vector<Syllable> syllables(static_cast<size_t>(Syllables()));
    return Walk(0, 0, maxMoraicCodas, syllables, visit);
}

bool SyllableFrame::Walk(int s, int moraicSoFar, int maxMoraicCodas, std::vector<Syllable>& syllables,
                         const std::function<bool(const std::vector<Syllable>&, int)>& visit) const
{
    if (s == Syllables())
        return visit(syllables, moraicSoFar);
    const size_t at = static_cast<size_t>(s);
    // The onset is whatever the previous syllable's coda left of the cluster.
    const int onset = s == 0 ? clusters_[0] : clusters_[at] - syllables[at - 1].coda;
    // Codas rise from the fewest, so onsets come longest first.
    for (int coda = FewestCoda(s); coda <= MostCoda(s); ++coda)
        for (int moraic = FewestMoraic(coda); moraic <= MostMoraic(coda); ++moraic) {
            // The syllables after this one add at least their fewest moraic codas.
            if (moraicSoFar + moraic + fewestMoraicFrom_[at + 1] > maxMoraicCodas)
                break;
            syllables[at] = {onset, nuclei_[at], coda, moraic};
            if (!Walk(s + 1, moraicSoFar + moraic, maxMoraicCodas, syllables, visit))
                return false;
        }
    return true;
}

} // namespace qm
