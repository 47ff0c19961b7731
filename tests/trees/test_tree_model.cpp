/*
 * Checks TreeModel, the item tree behind the display. It covers building with AddTopLevel,
 * AddChild and InsertChild; listing and searching in tree order; click and Control-click selection
 * with a primary item; removing and moving subtrees; expansion; nestable batches; and the two
 * revision counters that tell structural edits from selection changes. SmallTree builds one fixed
 * six-item tree that most tests start from.
 */
#include "trees/tree_model.h"

#include <gtest/gtest.h>

using namespace qm;

namespace {

std::vector<std::string> Labels(const std::vector<TreeItem*>& items)
{
    std::vector<std::string> labels;
    for (const TreeItem* item : items)
        labels.push_back(item->label);
    return labels;
}

// a (a1 (a1x), a2), b (b1)
struct SmallTree {
    // Members are initialized in declaration order, so each AddChild finds its parent already
    // created.
    TreeModel tree{2};
    TreeItem* a = tree.AddTopLevel("a");
    TreeItem* a1 = tree.AddChild(a, "a1");
    TreeItem* a1x = tree.AddChild(a1, "a1x");
    TreeItem* a2 = tree.AddChild(a, "a2");
    TreeItem* b = tree.AddTopLevel("b");
    TreeItem* b1 = tree.AddChild(b, "b1");
};

} // namespace

TEST(TreeModel, ItemsAreInDepthFirstParentBeforeChildrenOrder)
{
    SmallTree t;
    // TreeToText writes one tab per depth level and ends every line, the last one included, with
    // the given separator.
    EXPECT_EQ(Labels(t.tree.Items()), (std::vector<std::string>{"a", "a1", "a1x", "a2", "b", "b1"}));
    EXPECT_EQ(t.a1x->parent, t.a1);
    EXPECT_EQ(t.a1x->Depth(), 2);
    EXPECT_FALSE(t.a->expanded);
    EXPECT_EQ(t.tree.FindFirst("a2"), t.a2);
    EXPECT_EQ(t.tree.FindFirst("zz"), nullptr);
    EXPECT_EQ(TreeToText(t.tree, "\n"), "a\n\ta1\n\t\ta1x\n\ta2\nb\n\tb1\n");
}

TEST(TreeModel, FindFirstFindsTheEarliestItemInTreeOrderAtAnyDepth)
{
    TreeModel tree(1);
    TreeItem* top = tree.AddTopLevel("x");
    TreeItem* nested = tree.AddChild(top, "Nodes");
    TreeItem* later = tree.AddTopLevel("Nodes");
    // FindFirst searches in tree order, so a nested item met earlier wins over a later top-level
    // item with the same label.
    EXPECT_EQ(tree.FindFirst("Nodes"), nested);
    EXPECT_NE(nested, later);
}

TEST(TreeModel, PlainClickSelectsOnlyTheItemAndMakesItPrimary)
{
    SmallTree t;
    // A plain click clears every earlier selection, including ones made by Control-click.
    t.tree.ControlClickSelect(t.a1);
    t.tree.ControlClickSelect(t.b1);
    t.tree.ClickSelect(t.a2);
    EXPECT_EQ(t.tree.Primary(), t.a2);
    EXPECT_EQ(t.tree.SelectedItems(), (std::vector<TreeItem*>{t.a2}));
}

TEST(TreeModel, ControlClickTogglesTheItemKeepsTheOthersAndMakesItPrimary)
{
    SmallTree t;
    t.tree.ClickSelect(t.a1);
    t.tree.ControlClickSelect(t.b1);
    EXPECT_EQ(t.tree.SelectedItems(), (std::vector<TreeItem*>{t.a1, t.b1}));
    EXPECT_EQ(t.tree.Primary(), t.b1);

    // A second Control-click deselects the item, which stays the primary one.
    t.tree.ControlClickSelect(t.b1);
    EXPECT_EQ(t.tree.SelectedItems(), (std::vector<TreeItem*>{t.a1}));
    EXPECT_EQ(t.tree.Primary(), t.b1);

    t.tree.ControlClickSelect(nullptr); // no item under the pointer
    // A Control-click on nothing clears both the primary item and the whole selection.
    EXPECT_EQ(t.tree.Primary(), nullptr);
    EXPECT_TRUE(t.tree.SelectedItems().empty());
}

TEST(TreeModel, SingleSelectionTreeTreatsControlClickAsPlainClick)
{
    // With multiSelect off, Control-click behaves like a plain click.
    TreeModel tree(0, /*multiSelect=*/false);
    TreeItem* x = tree.AddTopLevel("x");
    TreeItem* y = tree.AddTopLevel("y");
    tree.ClickSelect(x);
    tree.ControlClickSelect(y);
    EXPECT_EQ(tree.SelectedItems(), (std::vector<TreeItem*>{y}));
    EXPECT_EQ(tree.Primary(), y);
}

TEST(TreeModel, RemovingAnItemTakesItsSubtreeAndForgetsAPrimaryInside)
{
    SmallTree t;
    t.tree.ClickSelect(t.a1x);
    // Removing a1 takes a1x with it, and a primary item inside the removed subtree is cleared.
    // RemoveChildren keeps the item itself, so b stays primary, while a2 as a removed child stops
    // being primary.
    t.tree.Remove(t.a1);
    EXPECT_EQ(Labels(t.tree.Items()), (std::vector<std::string>{"a", "a2", "b", "b1"}));
    EXPECT_EQ(t.tree.Primary(), nullptr);

    t.tree.ClickSelect(t.b);
    t.tree.RemoveChildren(t.b);
    EXPECT_EQ(Labels(t.tree.Items()), (std::vector<std::string>{"a", "a2", "b"}));
    EXPECT_EQ(t.tree.Primary(), t.b);

    t.tree.ClickSelect(t.a2);
    t.tree.RemoveChildren(t.a);
    EXPECT_EQ(t.tree.Primary(), nullptr);

    t.tree.Clear();
    EXPECT_TRUE(t.tree.Empty());
    EXPECT_TRUE(t.tree.Items().empty());
}

TEST(TreeModel, ExpandingWithOrWithoutDescendants)
{
    SmallTree t;
    // withDescendants sets the whole subtree. Without it only the item changes, so a1 stays
    // expanded after a collapses.
    t.tree.SetExpanded(t.a, true, /*withDescendants=*/true);
    EXPECT_TRUE(t.a->expanded && t.a1->expanded && t.a1x->expanded && t.a2->expanded);
    EXPECT_FALSE(t.b->expanded);
    t.tree.SetExpanded(t.a, false);
    EXPECT_FALSE(t.a->expanded);
    EXPECT_TRUE(t.a1->expanded);
}

TEST(TreeModel, BatchesNestAndABatchGuardEndsItsBatch)
{
    TreeModel tree(1);
    {
        // InBatch stays true until the outermost guard ends, and an extra EndBatch leaves the tree
        // outside any batch.
        TreeBatch outer(tree);
        {
            TreeBatch inner(tree);
            EXPECT_TRUE(tree.InBatch());
        }
        EXPECT_TRUE(tree.InBatch());
    }
    EXPECT_FALSE(tree.InBatch());
    tree.EndBatch(); // an unmatched end does no harm
    EXPECT_FALSE(tree.InBatch());
}

TEST(TreeModel, RevisionsTellStructureFromSelectionChanges)
{
    SmallTree t;
    const uint64_t structure = t.tree.StructureRevision();
    const uint64_t state = t.tree.StateRevision();
    // Selecting raises only the state revision, while renaming raises the structure revision.
    t.tree.ClickSelect(t.a);
    EXPECT_EQ(t.tree.StructureRevision(), structure);
    EXPECT_GT(t.tree.StateRevision(), state);
    t.tree.SetLabel(t.a, "renamed");
    EXPECT_GT(t.tree.StructureRevision(), structure);
    EXPECT_EQ(t.a->label, "renamed");
}

TEST(TreeModel, MoveToAppendsTheItemWithItsChildrenAndKeepsItsFlags)
{
    SmallTree t;
    t.tree.ClickSelect(t.a1);
    t.tree.SetExpanded(t.a1, true);
    const uint64_t revision = t.tree.StructureRevision();
    // MoveTo appends the item as the new parent's last child, bringing its subtree along.
    // Selection, expansion and the primary item are kept, and the move counts as a structural
    // change.
    t.tree.MoveTo(t.a1, t.b);
    EXPECT_EQ(Labels(t.tree.Items()), (std::vector<std::string>{"a", "a2", "b", "b1", "a1", "a1x"}));
    EXPECT_EQ(t.a1->parent, t.b);
    EXPECT_EQ(t.a1x->parent, t.a1);
    EXPECT_TRUE(t.a1->selected);
    EXPECT_TRUE(t.a1->expanded);
    EXPECT_EQ(t.tree.Primary(), t.a1);
    EXPECT_GT(t.tree.StructureRevision(), revision);

    // An item cannot go under itself or its own descendant; nothing changes.
    t.tree.MoveTo(t.a1, t.a1x);
    // After the first move a1 is a child of b, so putting b under a1 would place it under its own
    // descendant, and the call is refused.
    t.tree.MoveTo(t.b, t.a1);
    EXPECT_EQ(Labels(t.tree.Items()), (std::vector<std::string>{"a", "a2", "b", "b1", "a1", "a1x"}));
}

TEST(TreeModel, InsertChildPutsTheItemAtItsPlaceAndAppendsPastTheEnd)
{
    SmallTree t;
    // A null parent inserts at top level, and index 1 places the item between a and b. Index 99 is
    // past the end, so that item is appended.
    t.tree.InsertChild(nullptr, 1, "between");
    t.tree.InsertChild(t.a, 0, "a0");
    t.tree.InsertChild(t.b, 99, "b2");
    EXPECT_EQ(Labels(t.tree.Items()),
              (std::vector<std::string>{"a", "a0", "a1", "a1x", "a2", "between", "b", "b1", "b2"}));
}
