#pragma once
// The pop-up menu of the three representation trees as data: captions in
// order ("&" marks the accelerator letter), tags, and which command each item
// runs. The front end builds its menu from this; the commands themselves are
// the window's (Root1Click, consonantal1Click, Head1Click, I1Click,
// ImmediatePrecedence1Click).

#include <string>
#include <vector>

namespace qm {

// The two selection commands, in the pop-up and in the Edit menu alike.
inline constexpr const char* kConstraintFromSelectionCaption = "&Constraint from selection";
inline constexpr const char* kIdentConstraintFromSelectionCaption = "&IDENT constraint from selection";

enum class PopupCommand {
    None,        // a sub-menu, or an item with no action
    Root,        // Root1Click()
    Feature,     // consonantal1Click(caption)
    Head,        // Head1Click(caption of the sub-menu holding the item, tag)
    KNode,       // I1Click(caption)
    AddRelation, // ImmediatePrecedence1Click(tag, caption)
    ConstraintFromSelection,      // ConstraintFromSelectionClick()
    IdentConstraintFromSelection, // IdentConstraintFromSelectionClick()
};

struct PopupMenuItem {
    std::string caption;
    int tag = 0;
    PopupCommand command = PopupCommand::None;
    std::vector<PopupMenuItem> children; // not empty for a sub-menu
    bool separator = false;              // a line between items, nothing more
};

// The 20 features of the "&Features" sub-menu, in menu order.
const std::vector<std::string>& PopupFeatureNames();

// pmConstraint: the top level holds "Add &Node" and "&Add Relation", then,
// after a separator, the two commands that make a constraint from a selection.
const std::vector<PopupMenuItem>& ConstraintPopupMenu();

} // namespace qm
