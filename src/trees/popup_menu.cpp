/*
 * Describes the constraint pop-up menu as a tree of PopupMenuItem values that a front end turns
 * into its own menu. Small builders make leaf items (caption, command, tag) and sub-menus (caption
 * and children, with command None). The feature, head and value sub-menus are generated from
 * lists. The menu, the feature names and the value choices are each built once on first call, into
 * function-local statics whose references stay valid.
 */
#include "trees/popup_menu.h"

#include "model/node_values.h"
#include "trees/tree_editing.h"

namespace qm {

namespace {

// The tag defaults to 0 for commands that do not read it.
PopupMenuItem Item(std::string caption, PopupCommand command, int tag = 0)
{
    PopupMenuItem item;
    item.caption = std::move(caption);
    item.tag = tag;
    item.command = command;
    return item;
}

PopupMenuItem SubMenu(std::string caption, std::vector<PopupMenuItem> children)
{
    // A sub-menu keeps the command None and tag 0; only its children act.
    PopupMenuItem item;
    item.caption = std::move(caption);
    item.children = std::move(children);
    return item;
}

// "+ name" then "- name" for each feature; only the consonantal pair carries
// accelerators.
PopupMenuItem FeaturesMenu()
{
    std::vector<PopupMenuItem> items;
    // Two items per name, so the 20 names give 40 items.
    for (const std::string& name : PopupFeatureNames()) {
        if (name == "consonantal") {
            // Only this pair has accelerators, and they use different letters, "c" and "o".
            items.push_back(Item("+ &consonantal", PopupCommand::Feature));
            items.push_back(Item("- c&onsonantal", PopupCommand::Feature));
        } else {
            items.push_back(Item("+ " + name, PopupCommand::Feature));
            items.push_back(Item("- " + name, PopupCommand::Feature));
        }
    }
    return SubMenu("&Features", std::move(items));
}

PopupMenuItem HeadMenu(std::string caption)
{
    // The tags 1 and 0 are the values HeadText writes as "Head " and "Non-head".
    return SubMenu(std::move(caption),
                   {Item("&Head", PopupCommand::Head, 1), Item("&Nonhead", PopupCommand::Head, 0)});
}

std::vector<PopupMenuItem> BuildConstraintPopupMenu()
{
    PopupMenuItem addNode = SubMenu("Add &Node", {
        Item("Root", PopupCommand::Root),
        FeaturesMenu(),
        HeadMenu("&Mora"),
        HeadMenu("&Syllable"),
        HeadMenu("&Foot"),
        SubMenu("&K", {Item("&I", PopupCommand::KNode), Item("&O", PopupCommand::KNode)}),
    });
    // Each relation item carries its relation kind as the tag, which AddRelation receives.
    PopupMenuItem addRelation = SubMenu("&Add Relation", {
        Item("&Precedence", PopupCommand::AddRelation, kRelPrecedence),
        Item("&Immediate Precedence", PopupCommand::AddRelation, kRelImmediatePrecedence),
        Item("&Dominance", PopupCommand::AddRelation, kRelDominance),
        Item("&Immediate Dominance", PopupCommand::AddRelation, kRelImmediateDominance),
        Item("&K", PopupCommand::AddRelation, kRelK),
        Item("&G - Input", PopupCommand::AddRelation, kRelGInput),
        Item("&G - Output", PopupCommand::AddRelation, kRelGOutput),
    });
    std::vector<PopupMenuItem> values;
    for (const NodeValueChoice& choice : NodeValueChoices())
        values.push_back(Item(choice.caption, PopupCommand::SetValue, choice.value));
    PopupMenuItem deleteWithRelations = Item(kDeleteWithRelationsCaption, PopupCommand::DeleteWithRelations);
    deleteWithRelations.shortcut = kDeleteWithRelationsShortcut;
    // A separator is a default item with only the flag set: empty caption, command None.
    PopupMenuItem separator;
    separator.separator = true;
    return {std::move(addNode),
            std::move(addRelation),
            SubMenu(kValueMenuCaption, std::move(values)),
            Item(kMakeAbsentCaption, PopupCommand::MakeAbsent),
            Item(kMakePresentCaption, PopupCommand::MakePresent),
            std::move(deleteWithRelations),
            std::move(separator),
            Item(kConstraintFromSelectionCaption, PopupCommand::ConstraintFromSelection),
            Item(kIdentConstraintFromSelectionCaption, PopupCommand::IdentConstraintFromSelection)};
}

} // namespace

const std::vector<std::string>& PopupFeatureNames()
{
    // The names are in alphabetical order, ignoring case.
    static const std::vector<std::string> names = {
        "anterior", "approximant", "ATR", "back", "consonantal", "constricted glottis", "continuant",
        "coronal", "distributed", "dorsal", "high", "labial", "low", "nasal", "sonorant",
        "spread glottis", "strident", "vocalic", "vocoid", "voice",
    };
    return names;
}

const std::vector<NodeValueChoice>& NodeValueChoices()
{
    // "+" and "-" give 1 and 0, the numbers PlusMinusText writes as "+" and "-". The rest are open
    // values. Only the first three captions have accelerators.
    static const std::vector<NodeValueChoice> choices = {
        {"&+", 1},
        {"&-", 0},
        {"&Any (*)", kAnyValue},
        {"\xCE\xB1", ValueOfVariable({0, false})},   // α
        {"-\xCE\xB1", ValueOfVariable({0, true})},   // -α
        {"\xCE\xB2", ValueOfVariable({1, false})},   // β
        {"-\xCE\xB2", ValueOfVariable({1, true})},   // -β
    };
    return choices;
}

const std::vector<PopupMenuItem>& ConstraintPopupMenu()
{
    // The language makes this initialization run once, even if the first calls come at the same
    // time.
    static const std::vector<PopupMenuItem> menu = BuildConstraintPopupMenu();
    return menu;
}

} // namespace qm
