/*
 * Holds an owned tree of labelled items: top_ owns the top level, each item owns its children
 * through unique_ptr, and parent pointers are plain back-links. Structural edits call
 * StructureChanged, while selection and expansion changes call StateChanged. primary_ points at
 * the last clicked item and is cleared whenever that item or one of its ancestors is removed, so
 * it is never left dangling. Items() flattens the tree in depth-first pre-order, and FindFirst,
 * SelectedItems and TreeToText all take their order from it.
 */
#include "trees/tree_model.h"

#include <algorithm>
#include <functional>

namespace qm {

int TreeItem::Depth() const
{
    // Counts the ancestors, so a top-level item has depth 0.
    int depth = 0;
    for (const TreeItem* p = parent; p; p = p->parent)
        ++depth;
    return depth;
}

TreeModel::TreeModel(int tag, bool multiSelect) : tag_(tag), multiSelect_(multiSelect) {}

TreeItem* TreeModel::AddTopLevel(std::string label)
{
    auto item = std::make_unique<TreeItem>();
    item->label = std::move(label);
    top_.push_back(std::move(item));
    StructureChanged();
    return top_.back().get();
}

TreeItem* TreeModel::AddChild(TreeItem* parent, std::string label)
{
    // A null parent makes the item top-level.
    if (!parent)
        return AddTopLevel(std::move(label));
    auto item = std::make_unique<TreeItem>();
    item->label = std::move(label);
    item->parent = parent;
    parent->children.push_back(std::move(item));
    StructureChanged();
    return parent->children.back().get();
}

TreeItem* TreeModel::InsertChild(TreeItem* parent, size_t position, std::string label)
{
    auto item = std::make_unique<TreeItem>();
    item->label = std::move(label);
    item->parent = parent;
    auto& siblings = parent ? parent->children : top_;
    // A position past the end appends the item.
    position = std::min(position, siblings.size());
    TreeItem* inserted = item.get();
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(position), std::move(item));
    StructureChanged();
    return inserted;
}

void TreeModel::MoveTo(TreeItem* item, TreeItem* newParent)
{
    if (!item || !newParent || item == newParent)
        return;
    // Walking up from the new parent rejects any move that would create a cycle. There is no way
    // to move an item back to the top level, since a null newParent is refused.
    for (const TreeItem* p = newParent; p; p = p->parent)
        if (p == item)
            return; // an item cannot go under itself
    auto& siblings = item->parent ? item->parent->children : top_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == item; });
    if (it == siblings.end())
        return;
    std::unique_ptr<TreeItem> taken = std::move(*it);
    siblings.erase(it);
    taken->parent = newParent;
    newParent->children.push_back(std::move(taken));
    StructureChanged();
}

void TreeModel::Clear()
{
    top_.clear();
    // Every item is destroyed, so primary_ must not keep pointing into them.
    primary_ = nullptr;
    StructureChanged();
    StateChanged();
}

void TreeModel::ForgetPrimaryUnder(TreeItem* item)
{
    // Walks up from primary_, so the pointer is cleared when `item` is primary_ itself or any
    // ancestor of it.
    for (TreeItem* p = primary_; p; p = p->parent) {
        if (p == item) {
            primary_ = nullptr;
            StateChanged();
            return;
        }
    }
}

void TreeModel::Remove(TreeItem* item)
{
    if (!item)
        return;
    // This must happen before the erase, which destroys the whole subtree that primary_ may point
    // into.
    ForgetPrimaryUnder(item);
    auto& siblings = item->parent ? item->parent->children : top_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == item; });
    if (it != siblings.end())
        siblings.erase(it);
    StructureChanged();
}

void TreeModel::RemoveChildren(TreeItem* item)
{
    if (!item)
        return;
    // The item itself stays in the tree, so primary_ survives if it is that item.
    for (auto& child : item->children)
        ForgetPrimaryUnder(child.get());
    item->children.clear();
    StructureChanged();
}

void TreeModel::SetLabel(TreeItem* item, std::string label)
{
    if (!item)
        return;
    item->label = std::move(label);
    StructureChanged();
}

void TreeModel::SetImage(TreeItem* item, int image)
{
    if (!item)
        return;
    item->image = image;
    StructureChanged();
}

std::vector<TreeItem*> TreeModel::Items() const
{
    std::vector<TreeItem*> items;
    // A std::function is used so that the lambda can call itself. Each item is pushed before its
    // children.
    std::function<void(const std::vector<std::unique_ptr<TreeItem>>&)> visit =
        [&](const std::vector<std::unique_ptr<TreeItem>>& level) {
            for (const auto& item : level) {
                items.push_back(item.get());
                visit(item->children);
            }
        };
    visit(top_);
    return items;
}

TreeItem* TreeModel::FindFirst(const std::string& label) const
{
    for (TreeItem* item : Items())
        if (item->label == label)
            return item;
    return nullptr;
}

void TreeModel::SetExpanded(TreeItem* item, bool expanded, bool withDescendants)
{
    if (!item)
        return;
    // StateChanged runs once per item visited, including each descendant when withDescendants is
    // set.
    item->expanded = expanded;
    if (withDescendants)
        for (auto& child : item->children)
            SetExpanded(child.get(), expanded, true);
    StateChanged();
}

void TreeModel::ClickSelect(TreeItem* item)
{
    // Every item is deselected first, so a null item clears both the selection and primary_.
    for (TreeItem* each : Items())
        each->selected = false;
    if (item)
        item->selected = true;
    primary_ = item;
    StateChanged();
}

void TreeModel::ControlClickSelect(TreeItem* item)
{
    // Without multi-select this behaves like a plain click. Otherwise the selection is toggled,
    // and primary_ moves to the item even when it has just been deselected.
    if (!item || !multiSelect_) {
        ClickSelect(item);
        return;
    }
    item->selected = !item->selected;
    primary_ = item;
    StateChanged();
}

std::vector<TreeItem*> TreeModel::SelectedItems() const
{
    std::vector<TreeItem*> selected;
    for (TreeItem* item : Items())
        if (item->selected)
            selected.push_back(item);
    return selected;
}

void TreeModel::EndBatch()
{
    // The counter never goes below zero, and nothing is notified here.
    if (batchDepth_ > 0)
        --batchDepth_;
}

std::string TreeToText(const TreeModel& tree, const std::string& lineEnd)
{
    std::string text;
    for (const TreeItem* item : tree.Items()) {
        // Writes one tab per depth level. For example, a child of a top-level item is written as a
        // tab followed by its label, and lineEnd follows every line, including the last.
        text.append(static_cast<size_t>(item->Depth()), '\t');
        text += item->label;
        text += lineEnd;
    }
    return text;
}

} // namespace qm
