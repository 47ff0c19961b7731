// A tree written back from its snapshot is the tree it was taken from: items,
// labels, pictures, expanded and selected flags, and the primary item, also
// when the primary item is not selected.

#include "trees/tree_snapshot.h"

#include "trees/tree_outline.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using testing::ItemLabelled;

// The state a view shows, compared before and after restoring: the tab-indented text, the labels
// of expanded and selected items, the primary item's label or "(none)", and the pictures in tree
// order.
struct TreeState {
    std::string text;
    std::vector<std::string> expanded, selected;
    std::string primary;
    std::vector<int> images;
    bool operator==(const TreeState&) const = default;
};

// gtest calls PrintTo to show a TreeState in failure messages; only the sizes of the label lists
// are printed.
void PrintTo(const TreeState& s, std::ostream* out)
{
    *out << s.text << " primary=" << s.primary << " selected=" << s.selected.size() << " expanded=" << s.expanded.size();
}

// What a view shows, read through the model's own accessors.
TreeState StateOf(const TreeModel& tree)
{
    // Aggregate initialization follows the field order: text, expanded, selected, primary, images.
    TreeState state{TreeToText(tree, "\n"), {}, {}, tree.Primary() ? tree.Primary()->label : "(none)", {}};
    for (const TreeItem* item : tree.Items()) {
        if (item->expanded)
            state.expanded.push_back(item->label);
        state.images.push_back(item->image);
    }
    for (const TreeItem* item : tree.SelectedItems())
        state.selected.push_back(item->label);
    return state;
}

// The primary item's place in tree order (-1 for none): equal labels are told apart.
int PrimaryIndex(const TreeModel& tree)
{
    const std::vector<TreeItem*> items = tree.Items();
    const auto found = std::find(items.begin(), items.end(), tree.Primary());
    return tree.Primary() ? static_cast<int>(found - items.begin()) : -1;
}

void FillSample(TreeModel& tree)
{
    // Nine items in all. The two equal "2: + voice" labels let the tests check that the same
    // primary item comes back, not just one with the same label.
    testing::AppendOutline(tree, {"Errors", "\tRemove spaces between symbols", "Nodes", "\t1: ROOT", "\t2: + voice",
                                  "\t2: + voice", "Immediate Dominance", "\t1 ^ 2", "K"});
    tree.SetImage(ItemLabelled(tree, "Remove spaces between symbols"), kImageWarning);
    tree.SetExpanded(ItemLabelled(tree, "Nodes"), true);
    tree.SetExpanded(ItemLabelled(tree, "Errors"), true);
}

TEST(TreeSnapshot, RestoringGivesBackItemsFlagsAndThePrimaryItemExactly)
{
    struct Case {
        const char* what;
        bool multiSelect;
        void (*select)(TreeModel&);
    };
    const std::vector<Case> cases = {
        {"nothing selected", true, [](TreeModel&) {}},
        {"three selected, the last one primary", true,
         [](TreeModel& t) {
             const std::vector<TreeItem*> items = t.Items();
             // Positions in tree order: 3 is "1: ROOT", 8 is "K", and 5 is the second "2: +
             // voice".
             t.ClickSelect(items[3]);
             t.ControlClickSelect(items[8]);
             t.ControlClickSelect(items[5]); // the second of two equal labels
         }},
        {"the primary item deselected by a Control click", true,
         [](TreeModel& t) {
             t.ClickSelect(ItemLabelled(t, "1: ROOT"));
             t.ControlClickSelect(ItemLabelled(t, "1 ^ 2"));
             // The second Control-click leaves "1 ^ 2" primary but unselected, so the restore must
             // bring back a primary item that is not selected.
             t.ControlClickSelect(ItemLabelled(t, "1 ^ 2"));
         }},
        {"a single-selection tree", false, [](TreeModel& t) { t.ClickSelect(ItemLabelled(t, "K")); }},
    };
    for (const Case& c : cases) {
        TreeModel tree(2, c.multiSelect);
        FillSample(tree);
        c.select(tree);
        const TreeState before = StateOf(tree);
        const int primaryIndex = PrimaryIndex(tree);
        const TreeSnapshot snapshot = TakeTreeSnapshot(tree);

        // Change everything a command can change, then write the snapshot back.
        tree.ClickSelect(ItemLabelled(tree, "Nodes"));
        tree.SetExpanded(ItemLabelled(tree, "Nodes"), false);
        tree.Remove(ItemLabelled(tree, "Errors"));
        tree.AddTopLevel("G");
        const uint64_t structure = tree.StructureRevision();
        const uint64_t state = tree.StateRevision();
        // Restoring counts as a change: both revisions rise, and no batch is left open.
        RestoreTreeSnapshot(tree, snapshot);

        EXPECT_EQ(StateOf(tree), before) << c.what;
        // A snapshot taken again compares equal to the one restored.
        EXPECT_EQ(TakeTreeSnapshot(tree), snapshot) << c.what;
        EXPECT_EQ(PrimaryIndex(tree), primaryIndex) << c.what << ": the same item, not just the same label";
        EXPECT_GT(tree.StructureRevision(), structure) << c.what;
        EXPECT_GT(tree.StateRevision(), state) << c.what;
        EXPECT_FALSE(tree.InBatch()) << c.what;
    }
}

TEST(TreeSnapshot, SizeEstimateGrowsWithItemsAndLabels)
{
    TreeModel tree(2);
    const size_t empty = EstimateBytes(TakeTreeSnapshot(tree));
    FillSample(tree);
    const size_t sample = EstimateBytes(TakeTreeSnapshot(tree));
    tree.AddChild(ItemLabelled(tree, "K"), std::string(1000, 'x'));
    const size_t withLongLabel = EstimateBytes(TakeTreeSnapshot(tree));
    // Each of the nine sample items adds at least one TreeItemSnapshot's size over the empty tree.
    // The 1000-character label adds at least its characters plus one more item.
    EXPECT_GT(sample, empty + 9 * sizeof(TreeItemSnapshot) - 1);
    EXPECT_GE(withLongLabel, sample + 1000 + sizeof(TreeItemSnapshot));
}

} // namespace
} // namespace qm
