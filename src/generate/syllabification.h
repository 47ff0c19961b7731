#pragma once
// The syllables of a segment string. Every segment with + for the nucleus
// feature is the nucleus of its own syllable, and every other segment joins a
// syllable: the segments before the first nucleus are its onset, those after
// the last nucleus the last syllable's coda, and each cluster between two
// nuclei is split into a coda and the next onset, within the longest onset
// and coda allowed. A string without a nucleus, or with a cluster no split
// fits, has no syllabification.
//
// Moras: the nucleus stands in the syllable's head mora, the onset outside
// every mora. A coda segment is moraic (a mora of its own) or not (directly
// under the syllable); when both are allowed, the moraic coda segments of a
// syllable come before the others, so a coda of two gives {t}{s}, {t}s or ts.

#include "generate/generation_options.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace qm {

struct Syllable {
    int onset = 0;      // segments before the nucleus
    int nucleus = 0;    // the index of the nucleus in the string
    int coda = 0;       // segments after the nucleus
    int moraicCoda = 0; // the first this many coda segments have a mora each
    bool operator==(const Syllable&) const = default;
};

// Where the nuclei of a string stand and how long the clusters around them are.
class SyllableFrame {
public:
    SyllableFrame(const std::vector<bool>& nucleus, const GenerationOptions& options);

    bool Syllabifiable() const { return syllabifiable_; }
    int Syllables() const { return static_cast<int>(nuclei_.size()); }

    // How many syllabifications have each total of moraic coda segments:
    // element t counts those with t.
    std::vector<uint64_t> CountByMoraicCodas() const;

    // How many syllabifications there are in all (CountByMoraicCodas summed).
    uint64_t CountSyllabifications() const;

    // The fewest moraic coda segments a syllabification has.
    int FewestMoraicCodas() const;

    // Gives each syllabification with at most maxMoraicCodas moraic coda
    // segments to visit (onsets as long as they may be first), until visit
    // returns false. Returns false when visit stopped it.
    bool ForEachSyllabification(int maxMoraicCodas,
                                const std::function<bool(const std::vector<Syllable>&, int moraicCodas)>& visit) const;

private:
    // The codas syllable s may have: from FewestCoda(s) to MostCoda(s).
    int FewestCoda(int s) const;
    int MostCoda(int s) const;
    // The moraic segments a coda of that many may have.
    int FewestMoraic(int coda) const;
    int MostMoraic(int coda) const;

    bool Walk(int s, int moraicSoFar, int maxMoraicCodas, std::vector<Syllable>& syllables,
              const std::function<bool(const std::vector<Syllable>&, int)>& visit) const;

    const GenerationOptions& options_;
    std::vector<int> nuclei_;
    std::vector<int> clusters_; // clusters_[i]: the segments before nucleus i; the last, those after every nucleus
    std::vector<int> fewestMoraicFrom_; // the fewest moraic coda segments of syllables s and after
    bool syllabifiable_ = false;
};

} // namespace qm
