/*
 * Lists and counts the segment strings an input can become by deletions, insertions and changes
 * within the option limits. ForEachSegmentString runs one StringWalker once per total of
 * operations, from 0 up, so each walk yields only strings with exactly that total.
 * CountSegmentStrings counts the same choices without listing them: it keeps, changes or deletes
 * each input segment, then places the insertions among the kept segments. Neither puts insertions
 * next to a deleted segment, which keeps every string unique.
 */
#include "generate/segment_strings.h"

#include "generate/saturating.h"
#include "notation/form.h"

#include <algorithm>

namespace qm {

namespace {

// The symbols each input segment may be changed into, in the order listed.
std::vector<std::vector<char>> ChangeTargets(const std::vector<InputSegment>& input, const GenerationOptions& options)
{
    // targets[j] stays empty when no pair starts from segment j's symbol; with "d>t,d>b" a d gets
    // {t, b}.
    std::vector<std::vector<char>> targets(input.size());
    for (size_t j = 0; j < input.size(); ++j)
        for (const SymbolChange& change : options.changePairs)
            if (change.from == input[j].symbol)
                targets[j].push_back(change.to);
    return targets;
}

// Ways to insert a word of `inserted` symbols among `kept` segments: the
// interleavings, C(kept + inserted, inserted), times the words.
uint64_t InsertionWays(size_t kept, int inserted, size_t symbols)
{
    // A row of Pascal's triangle, saturating.
    std::vector<uint64_t> row(static_cast<size_t>(inserted) + 1, 0);
    // Each pass adds the left neighbour, going right to left so that row[r - 1] still holds the
    // previous line; after n lines row[r] is C(n, r). Example: kept 2, inserted 1 and 3 symbols
    // give C(3, 1) = 3 places times 3 words, so 9.
    row[0] = 1;
    const size_t n = kept + static_cast<size_t>(inserted);
    for (size_t line = 1; line <= n; ++line)
        for (size_t r = std::min<size_t>(line, row.size() - 1); r >= 1; --r)
            row[r] = SaturatingAdd(row[r], row[r - 1]);
    uint64_t words = 1;
    for (int l = 0; l < inserted; ++l)
        words = SaturatingMultiply(words, symbols);
    return SaturatingMultiply(row[static_cast<size_t>(inserted)], words);
}

// Walks the strings of exactly `target` operations, depth first: at each input
// segment, first the insertions before it with the segment kept or changed,
// then its deletion; after the last, the insertions at the end.
class StringWalker {
public:
    StringWalker(const std::vector<InputSegment>& input, const GenerationOptions& options,
                 const std::function<bool(const SegmentString&)>& visit)
        : input_(input), options_(options), targets_(ChangeTargets(input, options)), visit_(visit)
    {
    }

    // False when visit asked to stop.
    bool Walk(int target)
    {
        target_ = target;
        AtSegment(0);
        return !stopped_;
    }

private:
    // Gives an upper bound on the operations still possible, since it counts a deletion and a
    // change for each remaining segment. Too high a bound only costs search and never drops a
    // string.
    bool CanStillReachTarget(size_t j) const
    {
        const int left = static_cast<int>(input_.size() - j);
        const int more = std::min(options_.deletions - current_.deletions, left) +
                         (options_.insertions - current_.insertions) +
                         std::min(options_.changes - current_.changes, left);
        return current_.Operations() + more >= target_;
    }

    bool CanInsert() const
    {
        return current_.insertions < options_.insertions && current_.Operations() < target_;
    }

    void AtSegment(size_t j)
    {
        if (stopped_ || current_.Operations() > target_ || !CanStillReachTarget(j))
            return;
        if (j == input_.size()) {
            InsertAtEnd();
            return;
        }
        // Keeping or changing is tried first, then deletion. Deletion is never preceded by
        // insertions, so symbols beside a deleted segment go before the next kept segment or at
        // the end.
        KeepAfterInsertions(j);
        if (current_.deletions < options_.deletions && current_.Operations() < target_) {
            ++current_.deletions;
            AtSegment(j + 1);
            --current_.deletions;
        }
    }

    // Every word of insertions before segment j, the empty word first.
    void KeepAfterInsertions(size_t j)
    {
        Keep(j);
        if (!CanInsert())
            return;
        for (char symbol : options_.insertSymbols) {
            PushInserted(symbol);
            KeepAfterInsertions(j);
            PopInserted();
        }
    }

    void Keep(size_t j)
    {
        current_.segments.push_back({input_[j].symbol, input_[j].column});
        AtSegment(j + 1);
        current_.segments.pop_back();
        // One change is counted, whichever target replaces the segment.
        if (current_.changes >= options_.changes || current_.Operations() >= target_)
            return;
        ++current_.changes;
        for (char to : targets_[j]) {
            current_.segments.push_back({to, input_[j].column});
            AtSegment(j + 1);
            current_.segments.pop_back();
        }
        --current_.changes;
    }

    void InsertAtEnd()
    {
        if (stopped_)
            return;
        // Only strings with exactly target operations are visited; shorter ones can still grow
        // here only by insertions at the end.
        if (current_.Operations() == target_) {
            stopped_ = !visit_(current_);
            return;
        }
        if (!CanInsert())
            return;
        for (char symbol : options_.insertSymbols) {
            PushInserted(symbol);
            InsertAtEnd();
            PopInserted();
        }
    }

    void PushInserted(char symbol)
    {
        // Column -1 marks an inserted segment.
        current_.segments.push_back({symbol, -1});
        ++current_.insertions;
    }
    void PopInserted()
    {
        current_.segments.pop_back();
        --current_.insertions;
    }

    // The walker holds references, so input, options and visit must outlive it.
    const std::vector<InputSegment>& input_;
    const GenerationOptions& options_;
    const std::vector<std::vector<char>> targets_;
    const std::function<bool(const SegmentString&)>& visit_;
    // Grows and shrinks only by matched pushes and pops, so it is empty again when a walk returns.
    SegmentString current_;
    int target_ = 0;
    // Stays set once visit returns false, so every later Walk returns false at once.
    bool stopped_ = false;
};

} // namespace

// The column is the byte's index in the row, so it still counts the notation bytes that are
// skipped.
std::vector<InputSegment> InputSegments(std::string_view row)
{
    std::vector<InputSegment> segments;
    for (size_t column = 0; column < row.size(); ++column)
        if (!IsNotationCharacter(row[column]))
            segments.push_back({row[column], static_cast<int32_t>(column)});
    return segments;
}

uint64_t CountSegmentStrings(const std::vector<InputSegment>& input, const GenerationOptions& options)
{
    const std::vector<std::vector<char>> targets = ChangeTargets(input, options);
    const size_t deletions = static_cast<size_t>(std::max(options.deletions, 0));
    const size_t changes = static_cast<size_t>(std::max(options.changes, 0));
    // ways[del][chg]: the strings of the segments seen so far with that many deletions and changes.
    std::vector<std::vector<uint64_t>> ways(deletions + 1, std::vector<uint64_t>(changes + 1, 0));
    ways[0][0] = 1;
    for (size_t j = 0; j < input.size(); ++j) {
        std::vector<std::vector<uint64_t>> next(deletions + 1, std::vector<uint64_t>(changes + 1, 0));
        for (size_t del = 0; del <= deletions; ++del)
            for (size_t chg = 0; chg <= changes; ++chg) {
                // Each segment adds one way to keep it, targets[j].size() ways to change it and
                // one way to delete it, within the limits. Example: for input ab with one
                // deletion, ways[1][0] is 1 after a and 2 after b, and ways[0][0] stays 1, which
                // gives 3 strings: ab, b and a.
                const uint64_t here = ways[del][chg];
                next[del][chg] = SaturatingAdd(next[del][chg], here);
                if (chg < changes)
                    next[del][chg + 1] =
                        SaturatingAdd(next[del][chg + 1], SaturatingMultiply(here, targets[j].size()));
                if (del < deletions)
                    next[del + 1][chg] = SaturatingAdd(next[del + 1][chg], here);
            }
        ways = std::move(next);
    }
    uint64_t total = 0;
    // Stopping at input.size() keeps input.size() - del from wrapping; more deletions than
    // segments have no ways anyway.
    for (size_t del = 0; del <= deletions && del <= input.size(); ++del) {
        uint64_t withoutInsertions = 0;
        for (size_t chg = 0; chg <= changes; ++chg)
            withoutInsertions = SaturatingAdd(withoutInsertions, ways[del][chg]);
        uint64_t insertionWays = 0;
        for (int inserted = 0; inserted <= std::max(options.insertions, 0); ++inserted)
            insertionWays = SaturatingAdd(
                insertionWays, InsertionWays(input.size() - del, inserted, options.insertSymbols.size()));
        total = SaturatingAdd(total, SaturatingMultiply(withoutInsertions, insertionWays));
    }
    return total;
}

void ForEachSegmentString(const std::vector<InputSegment>& input, const GenerationOptions& options,
                          const std::function<bool(const SegmentString&)>& visit)
{
    StringWalker walker(input, options, visit);
    // The most operations any string can have, so the walks cover every total.
    const int most = std::max(options.deletions, 0) + std::max(options.insertions, 0) + std::max(options.changes, 0);
    for (int target = 0; target <= most; ++target)
        if (!walker.Walk(target))
            return;
}

} // namespace qm
