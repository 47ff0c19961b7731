/*
 * Decides, for each input, which candidates no ranking of the constraints can make optimal,
 * working only on vectors of violation counts. ViolationProfiles turns a complete evaluation into
 * those vectors, and BoundInputs classifies each candidate in two passes. The first pass looks for
 * simple bounding; the second asks constraint demotion whether a candidate can beat every rival
 * that the first pass left standing. KeepContenders and BoundingReport both read the bounds by
 * input and candidate position, so the bounds must come from the tableau and evaluation in their
 * current order, before either is pruned.
 */
#include "tableau/bounding.h"

#include "tableau/demotion.h"

namespace qm {

namespace {

// Returns the lowest-indexed candidate that simply bounds k. A candidate never bounds itself,
// because SimplyBounds needs fewer marks somewhere. For example, with profiles {1,0} and {1,1},
// candidate 1 is bounded by 0.
std::optional<size_t> FirstSimpleBound(const std::vector<ViolationProfile>& candidates, size_t k)
{
    for (size_t other = 0; other < candidates.size(); ++other)
        if (SimplyBounds(candidates[other], candidates[k]))
            return other;
    return std::nullopt;
}

// Whether some total ranking makes the winner better than every rival or
// equal to it: the demotion with the winner over all of them.
bool CanWin(const ViolationProfile& winner, const std::vector<const ViolationProfile*>& rivals)
{
    std::vector<Comparison> comparisons;
    comparisons.reserve(rivals.size());
    for (const ViolationProfile* rival : rivals)
        comparisons.push_back(CompareCounts(winner, *rival));
    // The pointers are taken only after every comparison has been pushed, so no later growth of
    // the vector can move what they point at. With no rivals there are no comparisons, and
    // demotion ranks every column, so the candidate counts as able to win.
    std::vector<const Comparison*> pointers;
    for (const Comparison& comparison : comparisons)
        pointers.push_back(&comparison);
    return DemoteConstraints(pointers, winner.size()).ranked;
}

template <typename T>
void KeepWhere(std::vector<T>& items, const std::vector<bool>& keep)
{
    // Compacts in place and keeps the survivors in their order. keep needs an entry for every
    // item.
    size_t kept = 0;
    for (size_t k = 0; k < items.size(); ++k)
        if (keep[k]) {
            if (kept != k) // moving an item onto itself would empty it
                items[kept] = std::move(items[k]);
            ++kept;
        }
    items.resize(kept);
}

} // namespace

std::optional<std::vector<std::vector<ViolationProfile>>> ViolationProfiles(const Evaluation& evaluation)
{
    // A cell without a count leaves the candidates incomparable, so there are no profiles at all.
    if (!evaluation.Complete())
        return std::nullopt;
    std::vector<std::vector<ViolationProfile>> inputs;
    for (const std::vector<RowOutcome>& rows : evaluation.rows) {
        inputs.emplace_back();
        for (const RowOutcome& row : rows)
            inputs.back().emplace_back(row.cells.begin(), row.cells.end());
    }
    return inputs;
}

bool SimplyBounds(const ViolationProfile& a, const ViolationProfile& b)
{
    // Indexes b by a's length, so b must be at least as long as a. {0,1} bounds {0,2}, but equal
    // profiles never bound each other.
    bool fewer = false;
    for (size_t c = 0; c < a.size(); ++c) {
        if (a[c] > b[c])
            return false;
        fewer = fewer || a[c] < b[c];
    }
    return fewer;
}

std::vector<CandidateBound> BoundCandidates(const std::vector<ViolationProfile>& candidates)
{
    // Each candidate starts as a Contender and keeps that unless one of the two passes below marks
    // it.
    std::vector<CandidateBound> bounds(candidates.size());
    for (size_t k = 0; k < candidates.size(); ++k)
        if (std::optional<size_t> by = FirstSimpleBound(candidates, k))
            bounds[k] = {BoundKind::Simple, *by};
    // A candidate that beats every candidate not simply bounded beats the
    // rest too (each lies behind one of those), so they are the only rivals
    // that need asking.
    for (size_t k = 0; k < candidates.size(); ++k) {
        if (bounds[k].kind == BoundKind::Simple)
            continue;
        std::vector<const ViolationProfile*> rivals;
        for (size_t other = 0; other < candidates.size(); ++other)
            if (bounds[other].kind != BoundKind::Simple && candidates[other] != candidates[k])
                rivals.push_back(&candidates[other]);
        if (!CanWin(candidates[k], rivals))
            bounds[k].kind = BoundKind::Collective;
    }
    return bounds;
}

std::vector<std::vector<CandidateBound>> BoundInputs(const std::vector<std::vector<ViolationProfile>>& inputs)
{
    std::vector<std::vector<CandidateBound>> bounds;
    for (const std::vector<ViolationProfile>& candidates : inputs)
        bounds.push_back(BoundCandidates(candidates));
    return bounds;
}

void KeepContenders(Tableau& tableau, Evaluation& evaluation, const std::vector<std::vector<CandidateBound>>& bounds)
{
    // bounds.at throws when there are fewer bound lists than inputs. Each keep flag lines up with
    // the candidate at the same position.
    for (size_t i = 0; i < tableau.inputs.size(); ++i) {
        std::vector<bool> keep;
        for (const CandidateBound& bound : bounds.at(i))
            keep.push_back(bound.kind == BoundKind::Contender);
        KeepWhere(tableau.inputs[i].candidates, keep);
        KeepWhere(evaluation.rows.at(i), keep);
    }
}

std::vector<std::string> BoundingReport(const Tableau& tableau, const std::vector<std::vector<CandidateBound>>& bounds,
                                        const FormNaming& forms)
{
    std::vector<std::string> lines;
    for (size_t i = 0; i < tableau.inputs.size(); ++i) {
        const TableauInput& input = tableau.inputs[i];
        std::vector<std::string> names;
        for (size_t k = 0; k < bounds.at(i).size(); ++k) {
            const CandidateBound& bound = bounds[i][k];
            if (bound.kind == BoundKind::Contender)
                continue;
            // Names are built only for an input that has a bounded candidate, and then only once.
            if (names.empty())
                names = CandidateNames(input, forms);
            std::string line = "  /" + InputForm(input, forms) + "/ [" + names.at(k) + "]: bounded ";
            line += bound.kind == BoundKind::Simple ? "by [" + names.at(bound.boundedBy) + "]" : "collectively";
            if (const int frequency = input.candidates.at(k).frequency; frequency > 0)
                line += ", attested (frequency " + std::to_string(frequency) + ")";
            lines.push_back(line);
        }
    }
    // Nothing bounded gives the single line, without the heading.
    if (lines.empty())
        return {"No candidate is harmonically bounded."};
    lines.insert(lines.begin(), "Harmonically bounded, left out:");
    return lines;
}

} // namespace qm
