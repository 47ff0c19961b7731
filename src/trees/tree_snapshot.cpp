#include "trees/tree_snapshot.h"

#include <algorithm>

namespace qm {

namespace {

TreeItemSnapshot SnapItem(const TreeItem& item)
{
    TreeItemSnapshot snap{item.label, item.image, item.expanded, item.selected, {}};
    for (const auto& child : item.children)
        snap.children.push_back(SnapItem(*child));
    return snap;
}

void RebuildItems(TreeModel& tree, TreeItem* parent, const std::vector<TreeItemSnapshot>& items)
{
    for (const TreeItemSnapshot& snap : items) {
        TreeItem* item = tree.AddChild(parent, snap.label);
        if (snap.image != kImageDefault)
            tree.SetImage(item, snap.image);
        item->expanded = snap.expanded;
        RebuildItems(tree, item, snap.children);
    }
}

std::vector<const TreeItemSnapshot*> SnapshotsInTreeOrder(const std::vector<TreeItemSnapshot>& items)
{
    std::vector<const TreeItemSnapshot*> ordered;
    for (const TreeItemSnapshot& item : items) {
        ordered.push_back(&item);
        const std::vector<const TreeItemSnapshot*> below = SnapshotsInTreeOrder(item.children);
        ordered.insert(ordered.end(), below.begin(), below.end());
    }
    return ordered;
}

// The model has no setter for the primary item: a plain click on nothing
// clears it, and a Control click (a plain click in a single-selection tree)
// makes an item primary. The selected flags are then written as saved, so
// that an item can be primary without being selected, as a Control click
// that deselects leaves it.
void RestoreSelection(TreeModel& tree, const TreeSnapshot& snapshot)
{
    const std::vector<TreeItem*> items = tree.Items();
    tree.ClickSelect(nullptr);
    if (snapshot.primary >= 0 && static_cast<size_t>(snapshot.primary) < items.size())
        tree.ControlClickSelect(items[static_cast<size_t>(snapshot.primary)]);
    const std::vector<const TreeItemSnapshot*> saved = SnapshotsInTreeOrder(snapshot.topLevel);
    for (size_t i = 0; i < items.size() && i < saved.size(); ++i)
        items[i]->selected = saved[i]->selected;
}

size_t EstimateItemBytes(const TreeItemSnapshot& item)
{
    size_t bytes = sizeof(TreeItemSnapshot) + item.label.capacity();
    for (const TreeItemSnapshot& child : item.children)
        bytes += EstimateItemBytes(child);
    return bytes;
}

} // namespace

TreeSnapshot TakeTreeSnapshot(const TreeModel& tree)
{
    TreeSnapshot snapshot;
    for (const auto& item : tree.TopLevel())
        snapshot.topLevel.push_back(SnapItem(*item));
    const std::vector<TreeItem*> items = tree.Items();
    const auto primary = std::find(items.begin(), items.end(), tree.Primary());
    if (tree.Primary() && primary != items.end())
        snapshot.primary = static_cast<int>(primary - items.begin());
    return snapshot;
}

void RestoreTreeSnapshot(TreeModel& tree, const TreeSnapshot& snapshot)
{
    TreeBatch batch(tree);
    tree.Clear();
    RebuildItems(tree, nullptr, snapshot.topLevel);
    RestoreSelection(tree, snapshot);
}

size_t EstimateBytes(const TreeSnapshot& snapshot)
{
    size_t bytes = sizeof(TreeSnapshot);
    for (const TreeItemSnapshot& item : snapshot.topLevel)
        bytes += EstimateItemBytes(item);
    return bytes;
}

} // namespace qm
