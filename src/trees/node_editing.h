#pragma once
// Edits of the node items selected in a representation tree, as a
// phonologist writing a constraint needs them: a new value for several nodes
// at once, moving nodes between the present part and the "Absent" heading
// together with the relations that name them, and deleting nodes with those
// relations. Only the tree changes; the caller reads it back (ReadRepresentationFromTree), so
// the representation follows the labels exactly as after the Delete key.

#include "trees/tree_model.h"

#include <cstdint>
#include <vector>

namespace qm {

// Node items among the items: those directly under a "Nodes" heading that the
// read-back reads (the top-level one, or the one inside a top-level "Absent"
// heading). In the order given.
std::vector<TreeItem*> NodeItemsAmong(const std::vector<TreeItem*>& items);

// Whether the item stands inside a top-level "Absent" heading.
bool InAbsentPart(const TreeItem& item);

// Writes the value into the label of each node item (by the label writer,
// so that the read-back gives that value). A ROOT keeps its label, which
// shows no value, and so does an item whose label reads as no named node.
// True when a label changed.
bool SetNodeItemsValue(TreeModel& tree, const std::vector<TreeItem*>& nodeItems, int32_t value);

// Moves the present node items under "Absent" > "Nodes", with every
// relation item of the present part that names one of their ids: a relation
// between a present and an absent node belongs to the absent one. A missing
// "Absent" heading is made after "G" with the seven sub-headings, as the
// label writer writes it. The headings that receive items are expanded, so
// the moved items stay in view. True when anything moved.
bool MakeNodeItemsAbsent(TreeModel& tree, const std::vector<TreeItem*>& nodeItems);

// Moves the absent node items to the top-level "Nodes", with every relation
// item under "Absent" that names one of their ids and no node still absent.
// An "Absent" heading left without items is removed, so that a constraint
// whose nodes are all present again reads and saves as it did before any was
// made absent. True when anything moved.
bool MakeNodeItemsPresent(TreeModel& tree, const std::vector<TreeItem*>& nodeItems);

// Removes the node items among the items and every relation item, present
// or absent, that names one of their ids; relation items among the items are
// removed too. Headings and other items stay. An "Absent" heading emptied by
// the removal goes with it. True when anything was removed.
bool DeleteWithRelations(TreeModel& tree, const std::vector<TreeItem*>& items);

} // namespace qm
