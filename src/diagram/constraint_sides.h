#pragma once
// Which side of a candidate each node of a constraint describes. A node is an
// output node unless it is the target of an output-rooted G triple, the root
// of an input-rooted one, or the first member of a K pair (an "I" node
// excepted: K pairs run from an input ROOT, or from an I node, to the output);
// the input side then spreads along precedence and dominance relations. The
// absent part counts as the present one does.

#include "model/representation.h"

#include <cstdint>
#include <unordered_set>

namespace qm {

// The ids of the constraint's input-side nodes (present and absent).
std::unordered_set<int32_t> InputSideNodes(const TRepresentation& constraint);

} // namespace qm
