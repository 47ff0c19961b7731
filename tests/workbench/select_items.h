#pragma once
// Selections made in a tree as the tree view makes them: a click on nothing
// clears the selection, then a Control-click on each item, in order.

#include "trees/tree_model.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace qm::testing {

// Control-clicks the items with these labels, in this order, after clearing
// the selection; throws when an item is missing.
inline void SelectItemsByLabel(TreeModel& tree, const std::vector<std::string>& labels)
{
    tree.ClickSelect(nullptr);
    for (const std::string& label : labels) {
        TreeItem* item = tree.FindFirst(label);
        if (!item)
            throw std::runtime_error("no item " + label);
        tree.ControlClickSelect(item);
    }
}

} // namespace qm::testing
