#pragma once
// Selections made in a tree as the tree view makes them: a click on nothing
// clears the selection, then a Control-click on each item, in order.

#include "trees/tree_model.h"
#include "workbench/workbench.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace qm::testing {

// Control-clicks the items of one of the workbench's trees with these labels,
// in this order, after clearing the selection; throws when an item is missing.
inline void SelectItemsByLabel(Workbench& wb, const TreeModel& tree, const std::vector<std::string>& labels)
{
    wb.ClickTreeItem(tree, nullptr, false);
    for (const std::string& label : labels) {
        TreeItem* item = tree.FindFirst(label);
        if (!item)
            throw std::runtime_error("no item " + label);
        wb.ClickTreeItem(tree, item, true);
    }
}

} // namespace qm::testing
