/*
 * Implements a bit set of constraint columns and Recursive Constraint Demotion over winner-loser
 * comparisons. Each round gathers the columns that prefer the loser of some comparison still open.
 * The unplaced columns outside that union become the next stratum, and every comparison whose
 * winner a stratum column prefers is closed. The loop ends when all columns are placed, or when a
 * round can place none, which means no ranking exists.
 */
#include "tableau/demotion.h"

#include <algorithm>
#include <bit>

namespace qm {

ColumnSet ColumnSet::All(size_t columns)
{
    ColumnSet set(columns);
    for (size_t w = 0; w < set.words_.size(); ++w) {
        // Only the last word is partly filled. With 70 columns, word 0 gets all 64 bits and word 1
        // gets 6 bits, a mask of 0x3F. Here w stays below the word count, so columns - 64 * w
        // never wraps.
        const size_t bits = std::min<size_t>(64, columns - 64 * w);
        set.words_[w] = bits == 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1;
    }
    return set;
}

bool ColumnSet::Empty() const
{
    return std::all_of(words_.begin(), words_.end(), [](uint64_t word) { return word == 0; });
}

// Loops over this set's word count, so both sets are expected to be sized for the same number of
// columns.
bool ColumnSet::Intersects(const ColumnSet& other) const
{
    for (size_t w = 0; w < words_.size(); ++w)
        if (words_[w] & other.words_[w])
            return true;
    return false;
}

bool ColumnSet::Includes(const ColumnSet& other) const
{
    for (size_t w = 0; w < words_.size(); ++w)
        if (other.words_[w] & ~words_[w])
            return false;
    return true;
}

void ColumnSet::Unite(const ColumnSet& other)
{
    for (size_t w = 0; w < words_.size(); ++w)
        words_[w] |= other.words_[w];
}

void ColumnSet::Remove(const ColumnSet& other)
{
    for (size_t w = 0; w < words_.size(); ++w)
        words_[w] &= ~other.words_[w];
}

std::vector<size_t> ColumnSet::Columns() const
{
    std::vector<size_t> columns;
    for (size_t w = 0; w < words_.size(); ++w)
        for (uint64_t word = words_[w]; word != 0; word &= word - 1)
            columns.push_back(64 * w + static_cast<size_t>(std::countr_zero(word)));
    return columns;
}

Comparison CompareCounts(const std::vector<int>& winner, const std::vector<int>& loser)
{
    Comparison comparison{ColumnSet(winner.size()), ColumnSet(winner.size())};
    for (size_t c = 0; c < winner.size(); ++c) {
        // Equal counts go into neither set.
        if (winner[c] < loser[c])
            comparison.prefersWinner.Insert(c);
        else if (winner[c] > loser[c])
            comparison.prefersLoser.Insert(c);
    }
    return comparison;
}

bool Entails(const Comparison& stronger, const Comparison& weaker)
{
    return weaker.prefersWinner.Includes(stronger.prefersWinner) && stronger.prefersLoser.Includes(weaker.prefersLoser);
}

Demotion DemoteConstraints(std::span<const Comparison* const> comparisons, size_t columns)
{
    Demotion demotion;
    // open holds the indices of comparisons not yet closed.
    std::vector<size_t> open(comparisons.size());
    for (size_t k = 0; k < open.size(); ++k)
        open[k] = k;
    ColumnSet unplaced = ColumnSet::All(columns);
    while (!unplaced.Empty()) {
        ColumnSet prefersSomeLoser(columns);
        for (size_t k : open)
            prefersSomeLoser.Unite(comparisons[k]->prefersLoser);
        ColumnSet stratum = unplaced;
        stratum.Remove(prefersSomeLoser);
        if (stratum.Empty()) {
            // Comparisons of equal counts ask nothing and are never to blame.
            std::erase_if(open, [&](size_t k) { return comparisons[k]->prefersLoser.Empty(); });
            const auto hopeless = std::find_if(open.begin(), open.end(), [&](size_t k) {
                return comparisons[k]->prefersWinner.Empty();
            });
            // open cannot be empty here. The stratum is empty only because some open comparison
            // prefers its loser on an unplaced column, and that comparison survives the erase.
            demotion.blamed = hopeless != open.end() ? *hopeless : open.front();
            demotion.strata.clear();
            return demotion;
        }
        // A comparison is closed once a column of this stratum prefers its winner, since that
        // column now outranks every later one.
        std::erase_if(open, [&](size_t k) { return comparisons[k]->prefersWinner.Intersects(stratum); });
        unplaced.Remove(stratum);
        demotion.strata.push_back(stratum.Columns());
    }
    // Every comparison is closed: one still open would keep the columns that
    // prefer its loser out of every stratum (a comparison of equal counts
    // prefers neither and closes nothing, but asks nothing either).
    demotion.ranked = true;
    return demotion;
}

} // namespace qm
