#pragma once
// The plain tree model behind every tree view: ordered items with a label,
// children, an expanded flag and a selected flag, one primary selected item,
// an integer tag. Views draw it; commands change it. Views notice changes by
// comparing revision numbers after each command.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qm {

// Pictures of the shared image list that items can carry.
inline constexpr int kImageDefault = 0;
inline constexpr int kImageError = 5;
inline constexpr int kImageWarning = 6;

struct TreeItem {
    std::string label;
    TreeItem* parent = nullptr;
    std::vector<std::unique_ptr<TreeItem>> children;
    bool expanded = false;
    bool selected = false;
    int image = kImageDefault;

    int Depth() const;
};

class TreeModel {
public:
    explicit TreeModel(int tag, bool multiSelect = true);
    TreeModel(const TreeModel&) = delete;
    TreeModel& operator=(const TreeModel&) = delete;

    int Tag() const { return tag_; }
    bool MultiSelect() const { return multiSelect_; }

    // Structure. New items are always appended.
    TreeItem* AddTopLevel(std::string label);
    TreeItem* AddChild(TreeItem* parent, std::string label);
    // A new item at the position among the parent's children (the top level
    // for a null parent); a position past the end appends.
    TreeItem* InsertChild(TreeItem* parent, size_t position, std::string label);
    // Takes the item, with everything under it, from where it stands and
    // appends it as the last child of the new parent. The item keeps its
    // flags and stays the primary one if it was.
    void MoveTo(TreeItem* item, TreeItem* newParent);
    void Clear();
    void Remove(TreeItem* item);         // the item and everything under it
    void RemoveChildren(TreeItem* item); // the item stays
    void SetLabel(TreeItem* item, std::string label);
    void SetImage(TreeItem* item, int image);

    const std::vector<std::unique_ptr<TreeItem>>& TopLevel() const { return top_; }
    bool Empty() const { return top_.empty(); }
    // All items in tree order (depth first, parent before children): index 0 is
    // the first top-level item.
    std::vector<TreeItem*> Items() const;
    // The first item, at any depth, whose label is exactly the text; nullptr if none.
    TreeItem* FindFirst(const std::string& label) const;

    // Expansion: with descendants, every item below gets the same flag.
    void SetExpanded(TreeItem* item, bool expanded, bool withDescendants = false);

    // Selection. A plain click selects only the item and makes it primary; a
    // Control click toggles the item's selection and makes it primary.
    TreeItem* Primary() const { return primary_; }
    void ClickSelect(TreeItem* item);
    void ControlClickSelect(TreeItem* item);
    std::vector<TreeItem*> SelectedItems() const;

    // A batch groups changes so that views redraw once.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();
    bool InBatch() const { return batchDepth_ > 0; }

    // Bumped by every change of items or labels / of expansion or selection.
    uint64_t StructureRevision() const { return structureRevision_; }
    uint64_t StateRevision() const { return stateRevision_; }

private:
    void ForgetPrimaryUnder(TreeItem* item);
    void StructureChanged() { ++structureRevision_; }
    void StateChanged() { ++stateRevision_; }

    int tag_;
    bool multiSelect_;
    std::vector<std::unique_ptr<TreeItem>> top_;
    TreeItem* primary_ = nullptr;
    int batchDepth_ = 0;
    uint64_t structureRevision_ = 0;
    uint64_t stateRevision_ = 0;
};

// Holds a batch open for as long as it lives, so that a command which stops
// early (or throws) still ends the batch it began.
class TreeBatch {
public:
    explicit TreeBatch(TreeModel& tree) : tree_(tree) { tree_.BeginBatch(); }
    ~TreeBatch() { tree_.EndBatch(); }
    TreeBatch(const TreeBatch&) = delete;
    TreeBatch& operator=(const TreeBatch&) = delete;

private:
    TreeModel& tree_;
};

// Tree file layout (also the CLI's output): one line per item in tree order,
// as many TABs as its depth, then its label.
std::string TreeToText(const TreeModel& tree, const std::string& lineEnd);

} // namespace qm
