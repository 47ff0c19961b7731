#pragma once
// The factorial typology of a tableau: every distinct combination of
// optimal candidates, one outcome per input, that some total ranking of the
// constraints produces, each with a stratified ranking that yields it.
//
// Rankings are never listed (a tableau of 10 constraints has 3628800): the
// search chooses a winner input by input among the contenders and keeps a
// partial combination only while Recursive Constraint Demotion finds a
// ranking under which all its winners beat their rivals, so a choice that is
// already impossible ends its whole branch.

#include "tableau/bounding.h"
#include "tableau/tableau.h"

#include <cstddef>
#include <string>
#include <vector>

namespace qm {

// One predicted language.
struct Language {
    // Per input: its optimal candidates, in file order. Candidates with
    // identical counts are one outcome and are listed together; an input
    // without candidates has none.
    std::vector<std::vector<size_t>> optima;
    // Columns, highest stratum first: every total ranking that keeps these
    // strata in order gives exactly these optima.
    std::vector<std::vector<size_t>> strata;
};

struct Typology {
    // In the order of the search: by the first input's outcome (in file
    // order), then the second's, and so on.
    std::vector<Language> languages;
    // False when the search stopped at the limit with more languages to come.
    bool complete = true;
};

// The most languages kept: far more than an analysis reads, and a bound on
// the memory a typology of many constraints can take.
inline constexpr size_t kMaxTypologyLanguages = 100000;

// The typology of the inputs' profiles (each profile one count per column).
Typology FactorialTypology(const std::vector<std::vector<ViolationProfile>>& inputs, size_t columns,
                           size_t maxLanguages = kMaxTypologyLanguages);

// The optima of one language as a reader names them: the names of the
// input's optimal candidates joined by " ~ ", empty for an input without any.
std::string OptimaName(const std::vector<std::string>& candidateNames, const std::vector<size_t>& optima);

// The strata as one line, highest first: "Max, Dep >> NoT".
std::string StrataLine(const Tableau& tableau, const std::vector<std::vector<size_t>>& strata);

// For reading: per language "Language 1: /kat/ [kat], /tak/ [tak]" and its
// strata as "  Stratum 1: Max, Dep" lines, a blank line after each, then
// "2 languages" (or the sentence saying the search stopped at the limit).
std::vector<std::string> TypologyReport(const Tableau& tableau, const Typology& typology, const FormNaming& forms = {});

// The report's last line: "2 languages", or the sentence saying the search stopped at the limit.
std::string TypologyCountLine(const Typology& typology);

// "The typology stopped at 100000 languages; there are more."
std::string TypologyStoppedMessage(size_t languages);

} // namespace qm
