#pragma once
// The undo history: for every command that changed the state, the command's
// name and a snapshot of the state before it. Undo hands back that snapshot
// and keeps the state it replaces for Redo; a new command forgets what could
// be redone. The history is bounded by the number of entries and by an
// estimate of their bytes; when over a bound the entries farthest from the
// present go first, and the one nearest to it always stays, so the last
// command can be undone however large its state.
//
// Snapshot is any value type; the history measures each one once, with the
// size function it is given, when the snapshot enters.

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace qm {

inline constexpr const char* kUndoCaption = "&Undo";
inline constexpr const char* kRedoCaption = "&Redo";

struct HistoryLimits {
    size_t maxEntries = 100;           // undo and redo entries together
    size_t maxBytes = size_t{64} << 20; // 64 MiB of estimated snapshot size
};

template <typename Snapshot>
class History {
public:
    using SizeOf = std::function<size_t(const Snapshot&)>;

    History(HistoryLimits limits, SizeOf sizeOf) : limits_(limits), sizeOf_(std::move(sizeOf)) {}

    // After a command that changed the state: `before` is the state it started from.
    void Record(std::string commandName, Snapshot before)
    {
        redo_.clear();
        undo_.push_back(MakeEntry(std::move(commandName), std::move(before)));
        Trim();
    }

    // The state to restore for Undo, or nothing when there is nothing to undo.
    // `current` is the state being replaced; Redo gives it back.
    std::optional<Snapshot> Undo(Snapshot current) { return Step(undo_, redo_, std::move(current)); }

    // The state to restore for Redo, or nothing; `current` goes back to Undo.
    std::optional<Snapshot> Redo(Snapshot current) { return Step(redo_, undo_, std::move(current)); }

    void Clear()
    {
        undo_.clear();
        redo_.clear();
    }

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // The names of the commands Undo and Redo would take back; "" when none.
    std::string UndoName() const { return undo_.empty() ? "" : undo_.back().name; }
    std::string RedoName() const { return redo_.empty() ? "" : redo_.back().name; }
    // Menu captions: "&Undo Delete", or "&Undo" alone when there is nothing to undo.
    std::string UndoCaption() const { return Caption(kUndoCaption, UndoName()); }
    std::string RedoCaption() const { return Caption(kRedoCaption, RedoName()); }

    size_t UndoCount() const { return undo_.size(); }
    size_t RedoCount() const { return redo_.size(); }
    size_t Bytes() const { return BytesOf(undo_) + BytesOf(redo_); }

private:
    struct Entry {
        std::string name;
        Snapshot snapshot;
        size_t bytes = 0;
    };
    using Entries = std::deque<Entry>;

    Entry MakeEntry(std::string name, Snapshot snapshot) const
    {
        const size_t bytes = sizeof(Entry) + name.capacity() + sizeOf_(snapshot);
        return Entry{std::move(name), std::move(snapshot), bytes};
    }

    std::optional<Snapshot> Step(Entries& from, Entries& to, Snapshot current)
    {
        if (from.empty())
            return std::nullopt;
        Entry taken = std::move(from.back());
        from.pop_back();
        to.push_back(MakeEntry(taken.name, std::move(current)));
        Trim();
        return std::move(taken.snapshot);
    }

    static std::string Caption(const char* verb, const std::string& name)
    {
        return name.empty() ? std::string(verb) : std::string(verb) + " " + name;
    }

    static size_t BytesOf(const Entries& entries)
    {
        size_t bytes = 0;
        for (const Entry& entry : entries)
            bytes += entry.bytes;
        return bytes;
    }

    bool OverLimits() const
    {
        return undo_.size() + redo_.size() > limits_.maxEntries || Bytes() > limits_.maxBytes;
    }

    // The oldest undo entries go first, then the farthest redo entries.
    void Trim()
    {
        while (OverLimits() && undo_.size() + redo_.size() > 1) {
            if (!undo_.empty() && (undo_.size() > 1 || redo_.empty()))
                undo_.pop_front();
            else
                redo_.pop_front();
        }
    }

    HistoryLimits limits_;
    SizeOf sizeOf_;
    Entries undo_; // back: the most recent command
    Entries redo_; // back: the next command to redo
};

} // namespace qm
