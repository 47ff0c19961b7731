#pragma once
// A constraint read for the exact matcher: which nodes must be present and
// which must be absent, which side of the candidate (input or output) each
// node stands on, every relation as a pair of node positions, and the absent
// groups. Reading it also finds the authoring slips that would otherwise give
// 0 marks without a word: the constraint is then refused with a sentence.

#include "model/representation.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm {

enum class NodeSide : uint8_t { Output, Input };

enum class RelationKind : uint8_t {
    Precedence,
    ImmediatePrecedence,
    Dominance,
    ImmediateDominance,
    K,
    GFromOutput, // "O:r G t": r an output ROOT, t a node of the input
    GFromInput,  // "I:r G t": r an input ROOT, t a node of the output
};

struct ShapeRelation {
    RelationKind kind = RelationKind::Precedence;
    int first = 0;   // position in ConstraintShape::nodes
    int second = 0;
    int group = -1;  // -1: present; otherwise the absent group that holds it
    TPair ids;       // the constraint ids as the tree writes them (root and target for G)
};

struct ConstraintShape {
    // Present nodes in the constraint's order (the first is the seed), then
    // the absent nodes in theirs.
    std::vector<TNode> nodes;
    std::vector<NodeSide> sides;
    std::vector<int> groupOf; // per node: -1 for a present node, else its absent group
    int presentCount = 0;
    int groupCount = 0;
    // Present relations in the order of the tree's headings, each heading in
    // the constraint's order; then the absent groups' relations.
    std::vector<ShapeRelation> relations;

    // For the search: per node the relations naming it; per group its nodes,
    // and the relations of a group that name present nodes only.
    std::vector<std::vector<int>> relationsOf;
    std::vector<std::vector<int>> groupNodes;
    std::vector<std::vector<int>> groupOwnRelations;
};

struct ShapeReading {
    ConstraintShape shape;
    std::optional<std::string> refusal; // the sentence to show instead of marks
};

// True when a node (present or absent) has the value "*" or a variable, or the
// absent part has an item: such constraints are matched exactly.
bool IsExtendedConstraint(const TRepresentation& constraint);

// Reads the constraint; the refusals are checked in this order: an id of both
// a present and an absent node, a relation naming an id no node has, a
// relation joining the input side and the output side other than K or G, and
// a present node that no chain of present relations joins to the seed.
ShapeReading ReadConstraintShape(const TRepresentation& constraint);

inline constexpr const char* kBothPresentAndAbsentFormat = "Node %d is both present and absent.";
inline constexpr const char* kRelationNamesNoNodeFormat = "The relation %s names no node of the constraint.";
inline constexpr const char* kSidesJoinedMessage =
    "The constraint joins an input node and an output node other than through K or G.";
inline constexpr const char* kNodeNotJoinedFormat = "Node %d is not joined to the rest of the constraint.";

} // namespace qm
