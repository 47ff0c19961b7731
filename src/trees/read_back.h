#pragma once
// Reading a representation tree back into its representation, from the labels.
// The reader of the label grammar whose writer is labels.h.

#include "model/representation.h"
#include "trees/tree_model.h"

#include <optional>
#include <string>

namespace qm {

inline constexpr const char* kReadBackFailedMessage = "Unable to convert the treeview into arrays.";

// Rebuilds all seven arrays of the representation from the tree's labels; the
// tree is not changed. Only top-level items labelled exactly as a heading are
// read, each of their direct children giving one element; a top-level
// "Absent" item's headings are read the same way into the absent part. On a label that
// cannot be read it stops there and returns false; the arrays keep what was
// read before, plus the element begun for the failing item with the fields
// read before the failure.
bool ReadRepresentationFromTree(const TreeModel& tree, TRepresentation& rep);

// One child of "Nodes". The node is filled as far as the label could be read.
bool ReadNodeLabel(const std::string& label, TNode& node);
// One child of a pair heading, with the heading's separator ('<', '^' or 'K').
bool ReadPairLabel(const std::string& label, char separator, TPair& pair);
// One child of "G".
bool ReadGLabel(const std::string& label, TGTriple& triple);

// The two node ids a relation item names, read as the read-back reads the
// children of its heading: both ends of a pair, the root and target of a G
// triple. nullopt for a child of "Nodes" or of no heading, and for a label
// that cannot be read.
std::optional<TPair> RelationItemIds(const std::string& heading, const std::string& label);

} // namespace qm
