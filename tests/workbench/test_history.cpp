// The undo history on its own: undo and redo against a plain reference list
// of states, redo forgotten by a new command, the captions, and both bounds.

#include "workbench/history.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace qm {
namespace {

// A state is a text; its size is its length.
using TextHistory = History<std::string>;

// The size function given to the history: a state of n characters counts as n bytes toward the
// byte bound.
size_t LengthOf(const std::string& text) { return text.size(); }

// The first bound is the number of entries, the second the bytes; both are far above anything
// these tests record.
TextHistory Unbounded() { return TextHistory({1000000, size_t{1} << 40}, LengthOf); }

// The reference: every state reached, and where the user stands among them.
struct Timeline {
    std::vector<std::string> states{"start"};
    std::vector<std::string> names{""}; // names[i]: the command that led to states[i]
    // Index into states of the one the user now sees; the states after it are those redo can still
    // reach.
    size_t at = 0;
};

TEST(History, RandomCommandsUndosAndRedosFollowTheTimeline)
{
    std::mt19937 random(7);
    for (int run = 0; run < 50; ++run) {
        TextHistory history = Unbounded();
        Timeline timeline;
        std::string current = "start";
        for (int step = 0; step < 60; ++step) {
            // Each step is a command, an undo or a redo with equal odds; the fixed seed makes
            // every run repeat the same sequence.
            const int choice = static_cast<int>(random() % 3);
            if (choice == 0) { // a command
                const std::string name = "Command" + std::to_string(step);
                // Record is given the state before the command; the new state is only made
                // afterwards, as a command would change it.
                history.Record(name, current);
                current = current + "+" + std::to_string(step);
                // Like the history, the reference drops every state after the current one before
                // adding the new state.
                timeline.states.resize(timeline.at + 1);
                timeline.names.resize(timeline.at + 1);
                timeline.states.push_back(current);
                timeline.names.push_back(name);
                ++timeline.at;
            } else if (choice == 1) {
                // Undo is given the present state so that a later Redo can bring it back.
                const std::optional<std::string> back = history.Undo(current);
                ASSERT_EQ(back.has_value(), timeline.at > 0);
                if (back) {
                    --timeline.at;
                    current = *back;
                }
            } else {
                const std::optional<std::string> forward = history.Redo(current);
                ASSERT_EQ(forward.has_value(), timeline.at + 1 < timeline.states.size());
                if (forward) {
                    ++timeline.at;
                    current = *forward;
                }
            }
            ASSERT_EQ(current, timeline.states[timeline.at]) << "run " << run << " step " << step;
            ASSERT_EQ(history.UndoName(), timeline.names[timeline.at]);
            // RedoName names the command that led to the next state, or is empty when nothing can
            // be redone.
            ASSERT_EQ(history.RedoName(), timeline.at + 1 < timeline.states.size() ? timeline.names[timeline.at + 1] : "");
        }
        // Undoing everything gives the start, redoing everything the end.
        const std::string end = timeline.states.back();
        while (std::optional<std::string> back = history.Undo(current))
            current = *back;
        EXPECT_EQ(current, "start");
        while (std::optional<std::string> forward = history.Redo(current))
            current = *forward;
        EXPECT_EQ(current, end);
    }
}

TEST(History, ANewCommandForgetsWhatCouldBeRedone)
{
    TextHistory history = Unbounded();
    history.Record("Delete", "a");
    history.Record("Convert", "ab");
    // The state recorded before Convert, ab, comes back, and abc is kept for redo.
    ASSERT_EQ(history.Undo("abc"), "ab");
    ASSERT_TRUE(history.CanRedo());
    // Recording drops abc from redo; the undo entries are now Delete with a, Convert with ab and
    // Add Node with ab.
    history.Record("Add Node", "ab");
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.Redo("abx"), std::nullopt);
    EXPECT_EQ(history.Undo("abx"), "ab");
    EXPECT_EQ(history.Undo("ab"), "a");
}

TEST(History, CaptionsNameTheCommandOrStandAlone)
{
    TextHistory history = Unbounded();
    EXPECT_EQ(history.UndoCaption(), "&Undo");
    EXPECT_EQ(history.RedoCaption(), "&Redo");
    history.Record("Delete", "a");
    history.Record("Convert", "b");
    EXPECT_EQ(history.UndoCaption(), "&Undo Convert");
    EXPECT_EQ(history.RedoCaption(), "&Redo");
    (void)history.Undo("c");
    EXPECT_EQ(history.UndoCaption(), "&Undo Delete");
    EXPECT_EQ(history.RedoCaption(), "&Redo Convert");
    history.Clear();
    EXPECT_EQ(history.UndoCaption(), "&Undo");
    EXPECT_FALSE(history.CanUndo() || history.CanRedo());
}

TEST(History, TheCountBoundDropsTheOldestCommandsFirst)
{
    // A count bound of three entries, with a byte bound too large to matter here.
    TextHistory history({3, size_t{1} << 30}, LengthOf);
    for (const char* before : {"s0", "s1", "s2", "s3", "s4"})
        history.Record("Edit", before);
    EXPECT_EQ(history.UndoCount(), 3u);
    EXPECT_EQ(history.Undo("s5"), "s4");
    EXPECT_EQ(history.Undo("s4"), "s3");
    EXPECT_EQ(history.Undo("s3"), "s2");
    // s0 and s1 were dropped when the fourth and fifth commands were recorded, so s2 is as far
    // back as undo goes.
    EXPECT_EQ(history.Undo("s2"), std::nullopt);
    // Undo and redo entries count together, and the redo chain survives the bound.
    EXPECT_EQ(history.UndoCount() + history.RedoCount(), 3u);
    EXPECT_EQ(history.Redo("s2"), "s3");
    EXPECT_EQ(history.Redo("s3"), "s4");
    EXPECT_EQ(history.Redo("s4"), "s5");
}

TEST(History, TheByteBoundHoldsAfterEveryStepAndKeepsTheLastCommand)
{
    const size_t cap = 2000;
    // States are at most 299 bytes against a bound of 2000, so several fit under it at once.
    TextHistory history({1000, cap}, LengthOf);
    std::mt19937 random(64);
    std::string current;
    for (int step = 0; step < 200; ++step) {
        const int choice = static_cast<int>(random() % 4);
        if (choice < 2) {
            history.Record("Type", current);
            current = std::string(random() % 300, 'x');
        } else if (choice == 2) {
            if (std::optional<std::string> back = history.Undo(current))
                current = *back;
        } else if (std::optional<std::string> forward = history.Redo(current)) {
            current = *forward;
        }
        // The bound is checked after undos and redos as well as records, since each of them also
        // stores the state it is given.
        ASSERT_LE(history.Bytes(), cap) << "step " << step;
    }
    EXPECT_GT(history.UndoCount(), 1u) << "small states must not be dropped needlessly";

    // One state above the whole bound still makes its command undoable: it
    // replaces everything older.
    const std::string huge(5 * cap, 'h');
    // The 10000-byte state exceeds the bound on its own, yet it is kept while every other entry,
    // undo or redo, goes.
    history.Record("Load", huge);
    EXPECT_EQ(history.UndoCount(), 1u);
    EXPECT_EQ(history.RedoCount(), 0u);
    EXPECT_EQ(history.Undo("after"), huge);
    // The state given to the last Undo is what Redo brings back.
    EXPECT_EQ(history.Redo(huge), "after");
}

} // namespace
} // namespace qm
