#pragma once
// A tree model as a plain value, for the undo history: every item with its
// label, picture, expanded and selected flags, and which item is the primary
// selected one. TreeModel itself cannot be copied (its items are owned through
// pointers and views hold on to the model), so a state is kept as this value
// and written back into the same model.

#include "trees/tree_model.h"

#include <cstddef>
#include <string>
#include <vector>

namespace qm {

struct TreeItemSnapshot {
    std::string label;
    int image = kImageDefault;
    bool expanded = false;
    bool selected = false;
    std::vector<TreeItemSnapshot> children;
    bool operator==(const TreeItemSnapshot&) const = default;
};

struct TreeSnapshot {
    std::vector<TreeItemSnapshot> topLevel;
    int primary = -1; // index of the primary selected item in tree order; -1 for none
    bool operator==(const TreeSnapshot&) const = default;
};

TreeSnapshot TakeTreeSnapshot(const TreeModel& tree);

// Replaces the tree's items with the snapshot's, as one batch, and restores
// every flag and the primary selected item exactly. Both revision counters
// move on, so views redraw.
void RestoreTreeSnapshot(TreeModel& tree, const TreeSnapshot& snapshot);

// About how many bytes the snapshot occupies (items, labels, vectors).
size_t EstimateBytes(const TreeSnapshot& snapshot);

} // namespace qm
