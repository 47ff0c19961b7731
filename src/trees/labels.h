#pragma once
// The label grammar of representation trees: the one writer of labels.
// The read-back (read_back.h) is its reader.

#include "model/representation.h"
#include "trees/tree_model.h"

#include <string>

namespace qm {

// The seven headings, in display order.
inline constexpr const char* kHeadingNodes = "Nodes";
inline constexpr const char* kHeadingPrecedence = "Precedence";
inline constexpr const char* kHeadingImmediatePrecedence = "Immediate Precedence";
inline constexpr const char* kHeadingDominance = "Dominance";
inline constexpr const char* kHeadingImmediateDominance = "Immediate Dominance";
inline constexpr const char* kHeadingK = "K";
inline constexpr const char* kHeadingG = "G";
// A constraint's part that must not be found: after "G", holding the same
// seven headings. Written only when that part has an item.
inline constexpr const char* kHeadingAbsent = "Absent";

// Sign text: "-" for 0, "+" for 1, "*", "α" or "-α" for an open value, else the number.
std::string PlusMinusText(int32_t value);
// Head text: "Non-head" for 0, "Head " for 1, "*", "α" or "-α" for an open value, else the number.
std::string HeadText(int32_t value);

std::string NodeLabel(const TNode& node);
std::string PrecedenceLabel(TPair pair); // "a < b"
std::string DominanceLabel(TPair pair);  // "a ^ b"
std::string KLabel(TPair pair);          // "a K b"
std::string GLabel(const TGTriple& triple); // "I:a G b" / "O:a G b"

inline constexpr const char* kUpdateTreeFailedMessage = "Unable to update the Treeview.";

// Appends the seven headings with their children, and "Absent" with its own
// seven when the representation has an absent part, as one batch; does not empty
// the tree first. Nothing is expanded or selected. False when an append failed:
// the fill stopped there, the items appended so far stay, and the caller shows
// kUpdateTreeFailedMessage.
bool AddRepToTV(const TRepresentation& rep, TreeModel& tree);

// Adds a finding of a conversion under the tree's "Errors" item (made at the
// end of the tree when there is none), with the warning or error picture.
void AddError(TreeModel& tree, const std::string& message, bool warning);

} // namespace qm
