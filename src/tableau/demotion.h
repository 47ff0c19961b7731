#pragma once
// Recursive Constraint Demotion on winner-loser comparisons, apart from any
// tableau: the one algorithm behind ranking a tableau's attested winners,
// deciding whether a candidate can be optimal at all, and the factorial
// typology.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace qm {

// A set of columns, one bit each: the demotion's unions and tests are word
// operations, whatever the number of columns.
class ColumnSet {
public:
    explicit ColumnSet(size_t columns = 0) : words_((columns + 63) / 64, 0) {}
    // The set of columns 0 to columns - 1.
    static ColumnSet All(size_t columns);

    void Insert(size_t column) { words_[column / 64] |= uint64_t{1} << (column % 64); }
    bool Contains(size_t column) const { return (words_[column / 64] >> (column % 64)) & 1; }
    bool Empty() const;
    bool Intersects(const ColumnSet& other) const;
    // Every column of other is in this set too.
    bool Includes(const ColumnSet& other) const;
    void Unite(const ColumnSet& other);
    void Remove(const ColumnSet& other);
    // The columns in increasing order.
    std::vector<size_t> Columns() const;
    bool operator==(const ColumnSet&) const = default;

private:
    std::vector<uint64_t> words_;
};

// What the columns say of a winner against a loser: the columns that give
// the winner fewer marks, and those that give the loser fewer.
struct Comparison {
    ColumnSet prefersWinner;
    ColumnSet prefersLoser;
    bool operator==(const Comparison&) const = default;
};

// The comparison of two candidates' counts, one per column.
Comparison CompareCounts(const std::vector<int>& winner, const std::vector<int>& loser);

// True when every total ranking under which `stronger` holds (some column
// that prefers its winner dominates every column that prefers its loser)
// makes `weaker` hold too: weaker's winner is preferred by at least those
// columns, and its loser by at most those. Such a comparison changes neither
// whether a ranking exists nor the strata found.
bool Entails(const Comparison& stronger, const Comparison& weaker);

struct Demotion {
    bool ranked = false;
    std::vector<std::vector<size_t>> strata; // with ranked: columns, highest stratum first, each in increasing order
    // Without ranked: the index of a comparison that no ranking satisfies:
    // one whose winner no column prefers, or else the first left open (of
    // those that prefer a loser at all) when no column could be placed.
    size_t blamed = 0;
};

// Stratum after stratum takes the columns not yet placed that prefer the
// loser of no comparison still open; a comparison is closed once a placed
// column prefers its winner. Every total ranking that keeps the strata in
// order satisfies every comparison; when no column can be placed, none does.
Demotion DemoteConstraints(std::span<const Comparison* const> comparisons, size_t columns);

} // namespace qm
