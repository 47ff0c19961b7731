#pragma once
// Harmonic bounding: which candidates of an input no ranking of the
// constraints can make optimal. One candidate bounds another simply when it
// has no more marks on every column and fewer on at least one; a candidate
// that no single rival bounds can still be bounded by several together (one
// rival wins under each ranking). Both are decided on plain counts, one
// profile per candidate, so that they are tested on tables of numbers.

#include "tableau/evaluation.h"
#include "tableau/tableau.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace qm {

// A candidate's counts, one per column.
using ViolationProfile = std::vector<int>;

// The profiles of every candidate of every input, or nothing when a cell has no count.
std::optional<std::vector<std::vector<ViolationProfile>>> ViolationProfiles(const Evaluation& evaluation);

// True when `a` has no more marks than `b` on every column and fewer on at least one.
bool SimplyBounds(const ViolationProfile& a, const ViolationProfile& b);

enum class BoundKind {
    Contender,  // optimal under some total ranking
    Simple,     // another candidate bounds it
    Collective, // no single candidate bounds it, yet no ranking makes it optimal
};

struct CandidateBound {
    BoundKind kind = BoundKind::Contender;
    size_t boundedBy = 0; // with Simple: the first candidate that bounds it
};

// The bound of each candidate of one input. A candidate is a contender when
// Recursive Constraint Demotion finds a ranking with it as the winner over
// every rival with other counts, which is exact for total rankings; so a
// candidate with the same counts as an optimal one is optimal too.
std::vector<CandidateBound> BoundCandidates(const std::vector<ViolationProfile>& candidates);

// Per input, the bound of each candidate.
std::vector<std::vector<CandidateBound>> BoundInputs(const std::vector<std::vector<ViolationProfile>>& inputs);

// Leaves out of the tableau and its evaluation the candidates that are not
// contenders. The bounds are per input and candidate of the tableau as given.
void KeepContenders(Tableau& tableau, Evaluation& evaluation, const std::vector<std::vector<CandidateBound>>& bounds);

// "Harmonically bounded, left out:", then one line per bounded candidate,
// "  /kat/ [kata]: bounded by [kat]" or "  /x/ [c]: bounded collectively",
// with ", attested (frequency 1)" after an observed one; or the one line
// "No candidate is harmonically bounded."
std::vector<std::string> BoundingReport(const Tableau& tableau, const std::vector<std::vector<CandidateBound>>& bounds,
                                        const FormNaming& forms = {});

} // namespace qm
