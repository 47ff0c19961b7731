#pragma once
// Constraints made from nodes selected in a representation tree: instead of
// typing a constraint (which carries every feature of its segments) or
// building one node by node, the user marks the nodes that matter in a form
// they already have, and the constraint becomes exactly those nodes with the
// relations among them.

#include "model/representation.h"
#include "trees/tree_model.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

inline constexpr const char* kNoNodesSelectedMessage =
    "Select the nodes of the constraint (Control-click them under Nodes) first.";
inline constexpr const char* kIdentNeedsOneOutputRootMessage = "Select exactly one ROOT in the output tree.";
inline constexpr const char* kIdentFeatureNotOfRootMessage =
    "Every selected output node must be a feature of the selected ROOT.";
inline constexpr const char* kIdentNeedsInputFeatureMessage =
    "Select at least one feature of the input correspondent in the input tree.";
inline constexpr const char* kIdentNoCorrespondentMessage =
    "The selected ROOT has no input correspondent: draw its correspondence line and convert the input "
    "and output.";
inline constexpr const char* kIdentFeatureNotOfCorrespondentMessage =
    "Every selected input node must be a feature of the input correspondent of the selected ROOT.";

// A made constraint, or the sentence saying why none could be made (then
// `constraint` is empty).
struct SelectionConstraint {
    TRepresentation constraint;
    std::string error;
    bool Ok() const { return error.empty(); }
};

// The tree the selection was made in. It decides which K pairs lie inside the
// representation: K pairs of the input and output trees join an input node
// (first) to an output node (second), and the ids of the two sides overlap.
enum class SelectionTree { Input, Output, Constraint };

// The ids of the selected items directly under the tree's "Nodes" item, in
// tree order (the model keeps no click order). Headings, relation items,
// error items and labels without a readable id are left out.
std::vector<int32_t> SelectedNodeIds(const TreeModel& tree);

// The constraint made of the selected nodes of the representation:
// - nodes: each selected id once, in the representation's node order (so a
//   selection of segments and their prosody starts with a ROOT, as a typed
//   constraint does), with the name and value the id names (the last node
//   with that id); ids renumbered 1, 2, ... in that order. Ids the
//   representation has no node for are ignored, and so are repeated ids;
// - relations: every pair of PrecRs, iPrecRs, DomRs, iDomRs whose two ends
//   are selected, renumbered, in array order. KRs likewise for a constraint
//   tree; for the output tree only the pairs that start at one of the
//   output's own I nodes; for the input tree none (their second end is an
//   output node). G triples likewise only from a constraint tree: in the
//   input and output they join the two representations.
// No node selected gives kNoNodesSelectedMessage.
SelectionConstraint ConstraintFromSelection(const TRepresentation& rep, const std::vector<int32_t>& selectedIds,
                                            SelectionTree tree);

// The IDENT constraint about one output segment: the output ROOT as node 1,
// the chosen output features (immediate daughters of that ROOT) as nodes 2,
// 3, ... with the relations among these nodes (for a converted output their
// Immediate Dominance and Dominance pairs from node 1), then
// the chosen input features (daughters of an input ROOT that CorrRs pairs
// with the output ROOT) as the following nodes, each tied to node 1 by a G
// triple (FromInput true), as the "G - Input" item of the constraint tree
// makes it. Features are taken in their representation's node order; repeats
// and the ROOT itself among the output features are ignored.
SelectionConstraint IdentConstraintFromSelection(const TCandidate& candidate, int32_t outputRoot,
                                                 const std::vector<int32_t>& outputFeatures,
                                                 const std::vector<int32_t>& inputFeatures);

// The same from the raw selections of the two trees: among the output ids
// exactly one must be a ROOT, the others are its features.
SelectionConstraint IdentConstraintFromSelectedIds(const TCandidate& candidate,
                                                   const std::vector<int32_t>& outputIds,
                                                   const std::vector<int32_t>& inputIds);

} // namespace qm
