#pragma once
// Reading a representation tree back into its representation, from the labels.

#include "model/representation.h"
#include "trees/tree_model.h"

namespace qm {

inline constexpr const char* kReadBackFailedMessage = "Unable to convert the treeview into arrays.";

// Rebuilds all seven arrays of the representation from the tree's labels.
// On a label that cannot be read it stops there and returns false; the arrays
// keep what was read before, plus the element begun for the failing item.
bool ProcessTV(const TreeModel& tree, TRepresentation& rep);

} // namespace qm
