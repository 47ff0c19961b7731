/*
 * Carries out the node commands on a representation tree by moving, relabeling and removing items,
 * using only labels and positions. An item counts as a node or relation by its parent: a known
 * heading at the top level, or directly inside a top-level "Absent". Ids come from the read-back
 * parsers, so a label that does not parse takes no part. Moving nodes between parts takes along
 * the relations that name their ids. "Absent" and its sub-headings are made in writer order when
 * missing, and the receiving headings are expanded. An "Absent" heading left without items is
 * removed after deletes and moves back.
 */
#include "trees/node_editing.h"

#include "model/node_kinds.h"
#include "trees/labels.h"
#include "trees/read_back.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>

namespace qm {

namespace {


// The seven headings in the order the label writer writes them.
constexpr std::array<const char*, 7> kHeadingOrder = {
    kHeadingNodes, kHeadingPrecedence, kHeadingImmediatePrecedence, kHeadingDominance,
    kHeadingImmediateDominance, kHeadingK, kHeadingG,
};

size_t HeadingRank(const std::string& label)
{
    // For a label that is no heading, the result is the array's size, 7. Callers use this both as
    // "not a heading" and as a rank after every heading.
    for (size_t i = 0; i < kHeadingOrder.size(); ++i)
        if (label == kHeadingOrder[i])
            return i;
    return kHeadingOrder.size();
}

bool IsAbsentHeading(const TreeItem* item) { return item && !item->parent && item->label == kHeadingAbsent; }

// A heading the read-back reads: at the top level, or inside "Absent".
bool IsReadHeading(const TreeItem* item)
{
    if (!item || HeadingRank(item->label) == kHeadingOrder.size())
        return false;
    // "Absent" has no rank, so it is never a read heading itself. Only its direct children are.
    return !item->parent || IsAbsentHeading(item->parent);
}

bool IsNodeItem(const TreeItem* item)
{
    return item && IsReadHeading(item->parent) && item->parent->label == kHeadingNodes;
}

// The ids a relation item names; nullopt for any other item.
std::optional<TPair> RelationIds(const TreeItem* item)
{
    // A label that does not parse for its heading gives nullopt, so such an item counts as no
    // relation.
    if (!item || !IsReadHeading(item->parent) || item->parent->label == kHeadingNodes)
        return std::nullopt;
    return RelationItemIds(item->parent->label, item->label);
}

std::optional<int32_t> NodeId(const TreeItem* item)
{
    TNode node;
    // A label without a colon or an integer id gives no id.
    if (!ReadNodeLabel(item->label, node))
        return std::nullopt;
    return node.Id;
}

bool NamesAny(const TPair& ids, const std::set<int32_t>& among)
{
    return among.count(ids.first) > 0 || among.count(ids.second) > 0;
}

TreeItem* FirstTopLevel(const TreeModel& tree, const std::string& label)
{
    for (const auto& top : tree.TopLevel())
        if (top->label == label)
            return top.get();
    return nullptr;
}

// The relation items directly under the read headings of one part.
std::vector<TreeItem*> RelationItems(const TreeModel& tree, bool absentPart)
{
    std::vector<TreeItem*> items;
    // Only items whose relation label parses are collected, so callers can dereference RelationIds
    // on the result.
    for (TreeItem* item : tree.Items())
        if (RelationIds(item) && InAbsentPart(*item) == absentPart)
            items.push_back(item);
    return items;
}

std::set<int32_t> AbsentNodeIds(const TreeModel& tree)
{
    std::set<int32_t> ids;
    for (TreeItem* item : tree.Items())
        if (IsNodeItem(item) && InAbsentPart(*item))
            if (const std::optional<int32_t> id = NodeId(item))
                ids.insert(*id);
    return ids;
}

// "Absent" with its seven sub-headings, made after "G" when the tree has none.
TreeItem* AbsentHeadingMade(TreeModel& tree)
{
    if (TreeItem* absent = FirstTopLevel(tree, kHeadingAbsent))
        return absent;
    size_t position = tree.TopLevel().size();
    // The last top-level "G" decides the place. With "G" at index 6, "Absent" goes at 7; without a
    // "G" it goes at the end.
    for (size_t i = 0; i < tree.TopLevel().size(); ++i)
        if (tree.TopLevel()[i]->label == kHeadingG)
            position = i + 1;
    TreeItem* absent = tree.InsertChild(nullptr, position, kHeadingAbsent);
    for (const char* heading : kHeadingOrder)
        tree.AddChild(absent, heading);
    return absent;
}

// The sub-heading of "Absent" with the label; one missing (in a file written
// by hand, say) is made at its place in the usual order.
TreeItem* AbsentSubHeading(TreeModel& tree, TreeItem* absent, const std::string& label)
{
    const size_t rank = HeadingRank(label);
    size_t position = absent->children.size();
    for (size_t i = 0; i < absent->children.size(); ++i) {
        if (absent->children[i]->label == label)
            return absent->children[i].get();
        // The position is that of the first child ranked after the label. For children Nodes,
        // Dominance, G and the label "Precedence" (rank 1), Dominance (rank 3) gives position 1.
        // Unknown children rank 7, so new headings go before them.
        if (position == absent->children.size() && HeadingRank(absent->children[i]->label) > rank)
            position = i;
    }
    return tree.InsertChild(absent, position, label);
}

void MoveAndShow(TreeModel& tree, TreeItem* item, TreeItem* heading)
{
    tree.MoveTo(item, heading);
    // The heading and every ancestor are expanded, so the moved item can be seen.
    for (TreeItem* p = heading; p; p = p->parent)
        if (!p->expanded)
            tree.SetExpanded(p, true);
}

bool HasItemsBelowHeadings(const TreeItem& absent)
{
    // Only a child that has children of its own counts. An "Absent" holding just empty
    // sub-headings is empty.
    return std::any_of(absent.children.begin(), absent.children.end(),
                       [](const auto& heading) { return !heading->children.empty(); });
}

void RemoveEmptyAbsentHeadings(TreeModel& tree)
{
    std::vector<TreeItem*> empty;
    // Empty headings are collected first and removed afterwards, so the top-level list does not
    // change while it is walked.
    for (const auto& top : tree.TopLevel())
        if (IsAbsentHeading(top.get()) && !HasItemsBelowHeadings(*top))
            empty.push_back(top.get());
    for (TreeItem* item : empty)
        tree.Remove(item);
}

std::set<int32_t> IdsOf(const std::vector<TreeItem*>& nodeItems)
{
    std::set<int32_t> ids;
    for (const TreeItem* item : nodeItems)
        if (const std::optional<int32_t> id = NodeId(item))
            ids.insert(*id);
    return ids;
}

} // namespace

std::vector<TreeItem*> NodeItemsAmong(const std::vector<TreeItem*>& items)
{
    std::vector<TreeItem*> nodes;
    std::copy_if(items.begin(), items.end(), std::back_inserter(nodes), IsNodeItem);
    return nodes;
}

bool InAbsentPart(const TreeItem& item)
{
    const TreeItem* top = &item;
    while (top->parent)
        top = top->parent;
    // Comparing with the item itself keeps the "Absent" heading out of its own part.
    return top != &item && top->label == kHeadingAbsent;
}

bool SetNodeItemsValue(TreeModel& tree, const std::vector<TreeItem*>& nodeItems, int32_t value)
{
    bool changed = false;
    for (TreeItem* item : NodeItemsAmong(nodeItems)) {
        TNode node;
        // A label that reads with an empty name is skipped, such as a numeric value the reader
        // does not parse. A ROOT is skipped too.
        if (!ReadNodeLabel(item->label, node) || node.Name.empty() || node.Name == kRootNode)
            continue;
        node.Value = value;
        std::string label = NodeLabel(node);
        // A node that already has the value produces the same label and is left alone, so the
        // result stays false when nothing changes.
        if (label == item->label)
            continue;
        tree.SetLabel(item, std::move(label));
        changed = true;
    }
    return changed;
}

bool MakeNodeItemsAbsent(TreeModel& tree, const std::vector<TreeItem*>& nodeItems)
{
    std::vector<TreeItem*> moving;
    for (TreeItem* item : NodeItemsAmong(nodeItems))
        if (!InAbsentPart(*item))
            moving.push_back(item);
    if (moving.empty())
        return false;
    const std::set<int32_t> ids = IdsOf(moving);
    // Only relations of the present part are taken, and the list is made before anything moves.
    const std::vector<TreeItem*> relations = RelationItems(tree, /*absentPart=*/false);
    TreeItem* absent = AbsentHeadingMade(tree);
    TreeItem* absentNodes = AbsentSubHeading(tree, absent, kHeadingNodes);
    for (TreeItem* item : moving)
        MoveAndShow(tree, item, absentNodes);
    for (TreeItem* relation : relations)
        if (NamesAny(*RelationIds(relation), ids))
            MoveAndShow(tree, relation, AbsentSubHeading(tree, absent, relation->parent->label));
    return true;
}

bool MakeNodeItemsPresent(TreeModel& tree, const std::vector<TreeItem*>& nodeItems)
{
    TreeItem* presentNodes = FirstTopLevel(tree, kHeadingNodes);
    std::vector<TreeItem*> moving;
    for (TreeItem* item : NodeItemsAmong(nodeItems))
        if (InAbsentPart(*item))
            moving.push_back(item);
    // Without a top-level "Nodes" nothing moves and the result is false.
    if (moving.empty() || !presentNodes)
        return false;
    const std::set<int32_t> ids = IdsOf(moving);
    for (TreeItem* item : moving)
        MoveAndShow(tree, item, presentNodes);
    // Ids are gathered after the move, so they are those of the nodes left absent.
    const std::set<int32_t> stillAbsent = AbsentNodeIds(tree);
    for (TreeItem* relation : RelationItems(tree, /*absentPart=*/true)) {
        const TPair named = *RelationIds(relation);
        // Suppose Absent holds nodes 3 and 5 and the relation "3 ^ 5". Making only 3 present
        // leaves the relation; making both present moves it.
        if (!NamesAny(named, ids) || NamesAny(named, stillAbsent))
            continue;
        // A relation whose heading the present part lacks stays where it is.
        if (TreeItem* heading = FirstTopLevel(tree, relation->parent->label))
            MoveAndShow(tree, relation, heading);
    }
    // The heading is removed only if the moves emptied it.
    RemoveEmptyAbsentHeadings(tree);
    return true;
}

bool DeleteWithRelations(TreeModel& tree, const std::vector<TreeItem*>& items)
{
    const std::vector<TreeItem*> nodes = NodeItemsAmong(items);
    const std::set<int32_t> ids = IdsOf(nodes);
    // A set, so a selected relation that also names a deleted node is removed once.
    std::set<TreeItem*> doomed(nodes.begin(), nodes.end());
    for (TreeItem* item : items)
        if (RelationIds(item))
            doomed.insert(item);
    for (bool absentPart : {false, true})
        for (TreeItem* relation : RelationItems(tree, absentPart))
            if (NamesAny(*RelationIds(relation), ids))
                doomed.insert(relation);
    if (doomed.empty())
        return false;
    // This is checked before removal, while the items still exist.
    const bool hadAbsentItems = std::any_of(doomed.begin(), doomed.end(),
                                            [](const TreeItem* item) { return InAbsentPart(*item); });
    for (TreeItem* item : doomed)
        tree.Remove(item);
    if (hadAbsentItems)
        RemoveEmptyAbsentHeadings(tree);
    return true;
}

} // namespace qm
