#pragma once
// A workbench with its trees filled by hand, and a Services stand-in that
// records the messages shown, for the tree command tests.

#include "trees/labels.h"
#include "trees/tree_outline.h"
#include "fake_services.h"
#include "workbench/workbench.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::trees_testing {

class TreesTest : public ::testing::Test {
protected:
    qm::testing::FakeServices services;
    Workbench wb{services, Folders{}};

    // Shows a tree as a tree file with these lines (TABs for depth) would,
    // its representation rebuilt from it.
    void ShowOutline(const TreeModel& tree, const std::vector<std::string>& lines)
    {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\r\n";
        ASSERT_TRUE(wb.LoadTreeAndRebuild(tree, text));
    }

    static TreeItem* Item(const TreeModel& tree, const std::string& label)
    {
        return qm::testing::ItemLabelled(tree, label);
    }

    // The labels of the children of the first item with this label.
    static std::vector<std::string> ChildLabels(const TreeModel& tree, const std::string& label)
    {
        std::vector<std::string> labels;
        for (const auto& child : Item(tree, label)->children)
            labels.push_back(child->label);
        return labels;
    }

    static std::vector<std::string> SelectedLabels(const TreeModel& tree)
    {
        std::vector<std::string> labels;
        for (const TreeItem* item : tree.SelectedItems())
            labels.push_back(item->label);
        return labels;
    }

    static std::string Text(const TreeModel& tree) { return TreeToText(tree, "\n"); }
};

// ROOTs 1..count with a precedence chain, as a short conversion would give.
inline TRepresentation Roots(int first, int last)
{
    TRepresentation rep;
    for (int id = first; id <= last; ++id) {
        rep.Nodes.push_back({"ROOT", 0, id});
        if (id > first)
            rep.PrecRs.push_back({id - 1, id});
    }
    return rep;
}

} // namespace qm::trees_testing
