#pragma once
// The pop-up menu of the three representation trees as data: captions in
// order ("&" marks the accelerator letter), tags, and which command each item
// runs. The front end builds its menu from this; the commands themselves are
// the window's (AddRootNode, AddFeatureNode, AddProsodicNode, AddKNode,
// AddRelation).

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// The two selection commands, in the pop-up and in the Edit menu alike.
inline constexpr const char* kConstraintFromSelectionCaption = "&Constraint from selection";
inline constexpr const char* kIdentConstraintFromSelectionCaption = "&IDENT constraint from selection";

// The commands on the selected node items, in the pop-up and in the Edit
// menu alike. Their accelerators differ from those of both menus' other items.
inline constexpr const char* kValueMenuCaption = "&Value";
inline constexpr const char* kMakeAbsentCaption = "Make A&bsent";
inline constexpr const char* kMakePresentCaption = "Make &Present";
inline constexpr const char* kDeleteWithRelationsCaption = "&Delete With Relations";
// The toolkit's portable key text; the key is the Edit menu row's, and the
// pop-up only shows it.
inline constexpr const char* kDeleteWithRelationsShortcut = "Shift+Del";

// One value of the "&Value" sub-menu.
struct NodeValueChoice {
    std::string caption;
    int32_t value = 0;
};

// "+", "-", any value ("*") and the variables α, -α, β, -β, in menu order.
const std::vector<NodeValueChoice>& NodeValueChoices();

enum class PopupCommand {
    None,        // a sub-menu, or an item with no action
    Root,        // AddRootNode()
    Feature,     // AddFeatureNode(caption)
    Head,        // AddProsodicNode(caption of the sub-menu holding the item, tag)
    KNode,       // AddKNode(caption)
    AddRelation, // AddRelation(tag, caption)
    ConstraintFromSelection,      // MakeConstraintFromSelection()
    IdentConstraintFromSelection, // MakeIdentConstraintFromSelection()
    SetValue,            // SetNodesValue(tag): the tag is the value
    MakeAbsent,          // MakeNodesAbsent()
    MakePresent,         // MakeNodesPresent()
    DeleteWithRelations, // DeleteNodesWithRelations()
};

struct PopupMenuItem {
    std::string caption;
    int tag = 0;
    PopupCommand command = PopupCommand::None;
    std::vector<PopupMenuItem> children; // not empty for a sub-menu
    bool separator = false;              // a line between items, nothing more
    std::string shortcut;                // shown beside the caption (the key is a main-menu row's)
};

// The 20 features of the "&Features" sub-menu, in menu order.
const std::vector<std::string>& PopupFeatureNames();

// pmConstraint: the top level holds "Add &Node", "&Add Relation", the
// "&Value" sub-menu and the three commands that move or delete the selected
// nodes, then, after a separator, the two commands that make a constraint
// from a selection.
const std::vector<PopupMenuItem>& ConstraintPopupMenu();

} // namespace qm
