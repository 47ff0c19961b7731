/*
 * Computes a factorial typology. For each input, the candidates BoundCandidates marks as
 * contenders are grouped by identical violation profile into outcomes, and for each outcome the
 * comparisons of it over every other outcome are made once in advance. TypologySearch walks the
 * inputs in order, trying each outcome of each. It pushes that outcome's comparisons onto a shared
 * stack and goes deeper only while DemoteConstraints still finds a ranking. Each path that reaches
 * the end records a language with its chosen outcomes and strata, up to maxLanguages. The
 * remaining functions turn languages into report lines.
 */
#include "tableau/typology.h"

#include "tableau/demotion.h"
#include "tableau/ranking.h"

#include <functional>
#include <map>

namespace qm {

namespace {

// Candidates with identical counts: one outcome.
struct Outcome {
    std::vector<size_t> candidates;
    // Points into the candidate profiles passed to FactorialTypology, which must outlive the
    // search.
    const ViolationProfile* profile = nullptr;
};

// What choosing each outcome of one input as its winner asks of a ranking.
struct InputChoices {
    std::vector<Outcome> outcomes; // the contenders, grouped
    // comparisons[o] belongs to outcomes[o], index for index.
    std::vector<std::vector<Comparison>> comparisons; // per outcome: it over each other outcome
};

// Outcomes keep the order of their first contender: with candidates 0 and 2 alike and 1 different,
// all contenders, the outcomes are {0, 2} then {1}. Candidates that are not contenders belong to
// no outcome.
std::vector<Outcome> ContendingOutcomes(const std::vector<ViolationProfile>& candidates)
{
    const std::vector<CandidateBound> bounds = BoundCandidates(candidates);
    std::vector<Outcome> outcomes;
    std::map<ViolationProfile, size_t> outcomeOf;
    for (size_t k = 0; k < candidates.size(); ++k) {
        if (bounds[k].kind != BoundKind::Contender)
            continue;
        const auto [at, added] = outcomeOf.try_emplace(candidates[k], outcomes.size());
        if (added)
            outcomes.push_back({{}, &candidates[k]});
        outcomes[at->second].candidates.push_back(k);
    }
    return outcomes;
}

// The winner over each rival, without the comparisons that another one
// entails: they change neither the answer nor the strata, and the search
// runs the demotion on them at every step.
std::vector<Comparison> WinnerComparisons(const std::vector<Outcome>& outcomes, size_t winner)
{
    std::vector<Comparison> all;
    for (size_t o = 0; o < outcomes.size(); ++o)
        if (o != winner)
            all.push_back(CompareCounts(*outcomes[winner].profile, *outcomes[o].profile));
    std::vector<Comparison> kept;
    for (size_t k = 0; k < all.size(); ++k) {
        bool entailed = false;
        for (size_t other = 0; other < all.size() && !entailed; ++other)
            // Of two that entail each other (equal ones) the first is kept.
            entailed = other != k && Entails(all[other], all[k]) && (other < k || !Entails(all[k], all[other]));
        if (!entailed)
            kept.push_back(all[k]);
    }
    return kept;
}

InputChoices ChoicesOf(const std::vector<ViolationProfile>& candidates)
{
    InputChoices choices;
    choices.outcomes = ContendingOutcomes(candidates);
    for (size_t o = 0; o < choices.outcomes.size(); ++o)
        choices.comparisons.push_back(WinnerComparisons(choices.outcomes, o));
    return choices;
}

class TypologySearch {
public:
    // inputs_ is held by reference; in FactorialTypology the choices live until Run returns.
    TypologySearch(const std::vector<InputChoices>& inputs, size_t columns, size_t maxLanguages)
        : inputs_(inputs), columns_(columns), maxLanguages_(maxLanguages), picks_(inputs.size())
    {
    }

    Typology Run()
    {
        Extend(0, DemoteConstraints(chosen_, columns_));
        return std::move(typology_);
    }

private:
    // Chooses the winner of input `input` and on, the earlier ones chosen,
    // `sofar` the ranking that the choices so far allow.
    void Extend(size_t input, const Demotion& sofar)
    {
        // Once Record has set complete to false, every branch still pending returns at once.
        if (!typology_.complete)
            return;
        if (input == inputs_.size()) {
            Record(sofar);
            return;
        }
        const InputChoices& choices = inputs_[input];
        // An input without contenders keeps every language possible and shows as empty optima.
        if (choices.outcomes.empty()) { // no candidates: nothing to choose
            picks_[input] = nullptr;
            Extend(input + 1, sofar);
            return;
        }
        for (size_t o = 0; o < choices.outcomes.size(); ++o) {
            const size_t before = chosen_.size();
            for (const Comparison& comparison : choices.comparisons[o])
                chosen_.push_back(&comparison);
            // The demotion is run on all comparisons chosen so far, not only the new ones, so a
            // choice that conflicts with an earlier input's choice prunes the whole branch.
            const Demotion demotion = DemoteConstraints(chosen_, columns_);
            if (demotion.ranked) {
                picks_[input] = &choices.outcomes[o];
                Extend(input + 1, demotion);
            }
            // Pops this outcome's comparisons before the next is tried; the pointers stay valid
            // because inputs_ is never changed.
            chosen_.resize(before);
        }
    }

    void Record(const Demotion& demotion)
    {
        // The language found beyond the limit is not kept but marks the typology incomplete. With
        // a limit of 3, the fourth found stops the search with 3 kept, so an incomplete typology
        // has at least one more language.
        if (typology_.languages.size() == maxLanguages_) {
            typology_.complete = false;
            return;
        }
        Language language;
        for (const Outcome* pick : picks_)
            language.optima.push_back(pick ? pick->candidates : std::vector<size_t>{});
        language.strata = demotion.strata;
        typology_.languages.push_back(std::move(language));
    }

    const std::vector<InputChoices>& inputs_;
    size_t columns_;
    size_t maxLanguages_;
    std::vector<const Outcome*> picks_;
    std::vector<const Comparison*> chosen_;
    Typology typology_;
};

} // namespace

Typology FactorialTypology(const std::vector<std::vector<ViolationProfile>>& inputs, size_t columns,
                           size_t maxLanguages)
{
    std::vector<InputChoices> choices;
    for (const std::vector<ViolationProfile>& candidates : inputs)
        choices.push_back(ChoicesOf(candidates));
    return TypologySearch(choices, columns, maxLanguages).Run();
}

std::string OptimaName(const std::vector<std::string>& candidateNames, const std::vector<size_t>& optima)
{
    std::string name;
    for (size_t k = 0; k < optima.size(); ++k)
        name += (k == 0 ? "" : " ~ ") + candidateNames.at(optima[k]);
    return name;
}

std::string StrataLine(const Tableau& tableau, const std::vector<std::vector<size_t>>& strata)
{
    std::string line;
    // Strata {{0, 2}, {1}} over columns A, B, C give "A, C >> B".
    for (size_t s = 0; s < strata.size(); ++s) {
        line += s == 0 ? "" : " >> ";
        for (size_t k = 0; k < strata[s].size(); ++k)
            line += (k == 0 ? "" : ", ") + tableau.constraints.at(strata[s][k]);
    }
    return line;
}

std::string TypologyStoppedMessage(size_t languages)
{
    return "The typology stopped at " + std::to_string(languages) + " languages; there are more.";
}

std::vector<std::string> TypologyReport(const Tableau& tableau, const Typology& typology, const FormNaming& forms)
{
    std::vector<std::vector<std::string>> names;
    for (const TableauInput& input : tableau.inputs)
        names.push_back(CandidateNames(input, forms));
    std::vector<std::string> lines;
    for (size_t l = 0; l < typology.languages.size(); ++l) {
        const Language& language = typology.languages[l];
        std::string line = "Language " + std::to_string(l + 1) + ":";
        for (size_t i = 0; i < language.optima.size(); ++i) {
            const std::string optima = OptimaName(names.at(i), language.optima[i]);
            line += (i == 0 ? " /" : ", /") + InputForm(tableau.inputs.at(i), forms) + "/ " +
                    (optima.empty() ? "(no candidates)" : "[" + optima + "]");
        }
        lines.push_back(line);
        ConstraintDemotion demotion;
        // Only the strata are set; DemotionReport is used just to list them.
        demotion.strata = language.strata;
        for (const std::string& stratum : DemotionReport(tableau, demotion, forms))
            lines.push_back("  " + stratum);
        lines.push_back("");
    }
    lines.push_back(TypologyCountLine(typology));
    return lines;
}

std::string TypologyCountLine(const Typology& typology)
{
    if (!typology.complete)
        return TypologyStoppedMessage(typology.languages.size());
    // One language is written in the singular, any other count in the plural, "0 languages"
    // included.
    return std::to_string(typology.languages.size()) + (typology.languages.size() == 1 ? " language" : " languages");
}

} // namespace qm
