#pragma once
// The pieces of the hand-editing commands of the representation trees: the
// nodes the "Add Node" items make, the relations the "Add Relation" items make,
// and where their items go in the tree. The window's commands put these
// together with the current tree and the node numbering.

#include "model/representation.h"
#include "trees/tree_model.h"

#include <optional>
#include <string>

namespace qm {

// The kinds of relation, by the tag of their "Add Relation" menu item.
inline constexpr int kRelPrecedence = 1;
inline constexpr int kRelImmediatePrecedence = 2;
inline constexpr int kRelDominance = 3;
inline constexpr int kRelImmediateDominance = 4;
inline constexpr int kRelK = 5;
inline constexpr int kRelGInput = 6;
inline constexpr int kRelGOutput = 7;

bool IsRelationTag(int tag);

// ---- Nodes -------------------------------------------------------------------

// A node to add, with the label its item gets (the same label the display
// gives it, so a later read-back returns the same node).
struct NewNode {
    TNode node; // Id is filled in by AddNodeItem
    std::string labelTail; // what follows the id in its label: ": ROOT", ": + voice"
};

NewNode RootNodeFor();                                  // "Root"
NewNode FeatureNodeFor(const std::string& caption);     // "+ anterior", "- c&onsonantal", ...
NewNode HeadNodeFor(const std::string& submenuCaption, int tag); // "&Mora" with "&Head" (1) / "&Nonhead" (0)
NewNode KNodeFor(const std::string& caption);           // "&I", "&O"

// The first item labelled exactly "Nodes", at any depth; nullptr if none.
TreeItem* FindNodesItem(const TreeModel& tree);

// Gives the node the id, appends it to the representation and its item as the
// last child of the tree's "Nodes" item. Does nothing and returns nullptr when
// the tree has no "Nodes" item.
TreeItem* AddNodeItem(TreeModel& tree, TRepresentation& rep, NewNode newNode, int32_t id);

// ---- Relations ---------------------------------------------------------------

// Appends one element to the array the tag names; other tags append nothing.
// Tag 6 gives (FromInput true, first, second), tag 7 (FromInput false, first, second).
void AddRel(TRepresentation& rep, int tag, int32_t first, int32_t second);

// The item label of the element AddRel appends for the tag; "" for other tags.
std::string RelationLabel(int tag, int32_t first, int32_t second);

// The heading a relation item goes under, from the menu caption: the first "&"
// removed, trimmed, and cut before a "-" ("&G - Input" gives "G").
std::string RelationHeading(const std::string& caption);

// The node item a relation starts from: the last child of the "Nodes" item, in
// tree order, that is selected and is not the primary selected item.
TreeItem* FindOtherNodeItem(const TreeModel& tree);

// The id an item names: the text of its label before the first ":", trimmed,
// read as an integer. When that fails, `badText` receives the text that could
// not be read (the whole label, trimmed, when it has no ":").
std::optional<int32_t> ReadItemId(const TreeItem& item, std::string& badText);

// Appends the label as the last child of the first item labelled exactly with
// the heading; nullptr (and no change) when no item has that label.
TreeItem* AddRelationItem(TreeModel& tree, const std::string& heading, const std::string& label);

} // namespace qm
