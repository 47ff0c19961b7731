#pragma once
// Builds a tree from an outline in the tree-file layout: one string per item,
// as many leading TABs as its depth, then its label.

#include "trees/tree_model.h"

#include <string>
#include <vector>

namespace qm::testing {

inline void AppendOutline(TreeModel& tree, const std::vector<std::string>& lines)
{
    std::vector<TreeItem*> parents; // the last item seen at each depth
    for (const std::string& line : lines) {
        size_t depth = 0;
        while (depth < line.size() && line[depth] == '\t')
            ++depth;
        parents.resize(depth);
        TreeItem* parent = depth == 0 ? nullptr : parents[depth - 1];
        parents.push_back(tree.AddChild(parent, line.substr(depth)));
    }
}

// The first item with exactly this label; fails the test when there is none.
inline TreeItem* ItemLabelled(const TreeModel& tree, const std::string& label)
{
    TreeItem* item = tree.FindFirst(label);
    if (!item)
        throw std::runtime_error("no item labelled \"" + label + "\"");
    return item;
}

} // namespace qm::testing
