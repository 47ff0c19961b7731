#pragma once
// Expanding and collapsing parts of a tree, chosen by a test on each item.
// Only what the tree shows changes: labels and structure stay as they are.

#include "trees/tree_model.h"

#include <functional>
#include <string>

namespace qm {

using ItemTest = std::function<bool(const TreeItem&)>;

// Visits all items in tree order and sets the expanded flag of every item
// that passes the test; with descendants, every item below it gets the flag too.
void SetExpandedWhere(TreeModel& tree, const ItemTest& test, bool expanded, bool withDescendants);

ItemTest IsTopLevelItem();
ItemTest LabelEquals(std::string text);   // the whole label, case-sensitive
ItemTest LabelContains(std::string text); // anywhere in the label, case-sensitive
ItemTest EitherOf(ItemTest first, ItemTest second);

} // namespace qm
