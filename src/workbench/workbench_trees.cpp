#include "workbench/workbench.h"

#include "model/node_store.h"
#include "model/text.h"
#include "trees/expand_collapse.h"
#include "trees/read_back.h"
#include "trees/tree_editing.h"

#include <utility>

namespace qm {

TRepresentation* Workbench::RepresentationOfTag(int tag)
{
    switch (tag) {
    case kTagConstraint: return &Constraint;
    case kTagInput: return &Candidate.Input;
    case kTagOutput: return &Candidate.Output;
    default: return nullptr;
    }
}

// ---- Keys and focus ----------------------------------------------------------

void Workbench::TreeDeleteKey(TreeModel& tree)
{
    // Each representation tree reads back into its own representation,
    // whichever tree is current.
    TRepresentation* rep = nullptr;
    if (&tree == &tvConstraint)
        rep = &Constraint;
    else if (&tree == &tvInput)
        rep = &Candidate.Input;
    else if (&tree == &tvOutput)
        rep = &Candidate.Output;
    TreeItem* primary = tree.Primary();
    if (!rep || !primary)
        return;
    NameCommand("Delete");
    {
        TreeBatch batch(tree);
        if (primary->parent)
            tree.Remove(primary);
        else
            tree.RemoveChildren(primary);
    }
    if (!ReadRepresentationFromTree(tree, *rep))
        services_.ShowMessage(kReadBackFailedMessage);
}

void Workbench::SetCurrentTree(TreeModel& tree) { CurrentTree = &tree; }

// ---- Adding nodes --------------------------------------------------------------

namespace {

// A new node of the constraint is numbered after the constraint's own nodes;
// one of the input or the output after every node of both, so that the two
// sides never share a new id.
int32_t NewNodeId(const Workbench& wb, int tag)
{
    if (tag == kTagConstraint)
        return NextNodeId(GetMaxNodeIdOf(wb.Constraint));
    return NextNodeId(GetMaxNodeId(wb.Candidate));
}

// Adds the node to the current tree and its representation; nullptr when
// there is nowhere to add it (no current tree, the violation list, no "Nodes").
TreeItem* AddNodeToCurrentTree(Workbench& wb, NewNode node)
{
    wb.NameCommand("Add Node");
    if (!wb.CurrentTree)
        return nullptr;
    TRepresentation* rep = wb.RepresentationOfTag(wb.CurrentTree->Tag());
    if (!rep)
        return nullptr;
    const int32_t id = NewNodeId(wb, wb.CurrentTree->Tag());
    return AddNodeItem(*wb.CurrentTree, *rep, std::move(node), id);
}

} // namespace

void Workbench::AddRootNode() { AddNodeToCurrentTree(*this, RootNodeFor()); }

void Workbench::AddFeatureNode(const std::string& caption)
{
    AddNodeToCurrentTree(*this, FeatureNodeFor(caption));
}

void Workbench::AddProsodicNode(const std::string& submenuCaption, int tag)
{
    if (TreeItem* item = AddNodeToCurrentTree(*this, HeadNodeFor(submenuCaption, tag)))
        CurrentTree->ClickSelect(item);
}

void Workbench::AddKNode(const std::string& caption) { AddNodeToCurrentTree(*this, KNodeFor(caption)); }

// ---- Adding relations ------------------------------------------------------------

void Workbench::AddRelation(int tag, const std::string& caption)
{
    NameCommand("Add Relation");
    if (!CurrentTree || !IsRelationTag(tag))
        return;
    TreeModel& tree = *CurrentTree;
    TRepresentation* rep = RepresentationOfTag(tree.Tag());
    if (!rep)
        return;

    // Within one tree the relation runs from the other selected node item to
    // the one clicked last. K and G in the candidate link the two sides, so
    // their ends are the items clicked last in the input and output trees.
    TreeItem* other = FindOtherNodeItem(tree);
    const TreeItem* firstItem = other;
    const TreeItem* secondItem = tree.Primary();
    const bool linksTheTwoSides = tag >= kRelK && tree.Tag() != kTagConstraint;
    if (linksTheTwoSides) {
        firstItem = tvInput.Primary();
        secondItem = tvOutput.Primary();
        // An output-side G triple names an output ROOT first and the input
        // node second, as output conversion makes them.
        if (tag == kRelGOutput)
            std::swap(firstItem, secondItem);
    }
    if (!firstItem || !secondItem)
        return;

    std::string badText;
    const std::optional<int32_t> first = ReadItemId(*firstItem, badText);
    if (!first) {
        services_.ShowMessage(FormatMessage(kInvalidIntegerFormat, {badText}));
        return;
    }
    const std::optional<int32_t> second = ReadItemId(*secondItem, badText);
    if (!second) {
        services_.ShowMessage(FormatMessage(kInvalidIntegerFormat, {badText}));
        return;
    }

    AddRel(*rep, tag, *first, *second);
    TreeItem* added = AddRelationItem(tree, RelationHeading(caption), RelationLabel(tag, *first, *second));
    if (added)
        tree.ClickSelect(added);
    else if (other)
        tree.ClickSelect(other);
}

// ---- Tool buttons ------------------------------------------------------------------

namespace {

// The expand button's toggle: from the collapsed picture it collapses the top
// items and shows the expanded picture; from there it expands everything.
// Gives the picture to show next.
int ToggleTopItems(TreeModel& tree, int state)
{
    if (state == kExpandStateExpanded) {
        SetExpandedWhere(tree, IsTopLevelItem(), true, /*withDescendants=*/true);
        return kExpandStateCollapsed;
    }
    SetExpandedWhere(tree, IsTopLevelItem(), false, /*withDescendants=*/false);
    return kExpandStateExpanded;
}

} // namespace

void Workbench::ToggleExpandCurrentTree()
{
    if (CurrentTree)
        expandState_ = ToggleTopItems(*CurrentTree, expandState_);
}

void Workbench::ClearCurrentTree()
{
    NameCommand("Clear Tree");
    if (CurrentTree == &tvConstraint)
        ConstraintReplaced();
    if (CurrentTree)
        CurrentTree->Clear();
}

// ---- The expand/collapse menu: always the violation list ----------------------------

void Workbench::ExpandAll() { SetExpandedWhere(tvVLoci, IsTopLevelItem(), true, true); }
void Workbench::ExpandTop() { SetExpandedWhere(tvVLoci, IsTopLevelItem(), true, false); }

void Workbench::ExpandNodes()
{
    SetExpandedWhere(tvVLoci, EitherOf(IsTopLevelItem(), LabelEquals("Nodes")), true, false);
}

void Workbench::ExpandPrecedence()
{
    SetExpandedWhere(tvVLoci, EitherOf(IsTopLevelItem(), LabelContains("Prec")), true, false);
}

void Workbench::ExpandDominance()
{
    SetExpandedWhere(tvVLoci, EitherOf(IsTopLevelItem(), LabelContains("Dom")), true, false);
}

void Workbench::CollapseAll() { SetExpandedWhere(tvVLoci, IsTopLevelItem(), false, true); }
void Workbench::CollapseTop() { expandState_ = ToggleTopItems(tvVLoci, expandState_); }
void Workbench::CollapseNodes() { SetExpandedWhere(tvVLoci, LabelContains("Node"), false, false); }
void Workbench::CollapsePrecedence() { SetExpandedWhere(tvVLoci, LabelContains("Prec"), false, false); }
void Workbench::CollapseDominance() { SetExpandedWhere(tvVLoci, LabelContains("Dom"), false, false); }

// ---- Labels and the pop-up menu ------------------------------------------------------

void Workbench::EditTreeLabel(TreeModel& tree, TreeItem* item, const std::string& label)
{
    NameCommand("Edit Label");
    tree.SetLabel(item, label);
}

void Workbench::RunPopupItem(const PopupMenuItem& item, const std::string& submenu)
{
    switch (item.command) {
    case PopupCommand::Root: AddRootNode(); return;
    case PopupCommand::Feature: AddFeatureNode(item.caption); return;
    case PopupCommand::Head: AddProsodicNode(submenu, item.tag); return;
    case PopupCommand::KNode: AddKNode(item.caption); return;
    case PopupCommand::AddRelation: AddRelation(item.tag, item.caption); return;
    case PopupCommand::ConstraintFromSelection: MakeConstraintFromSelection(); return;
    case PopupCommand::IdentConstraintFromSelection: MakeIdentConstraintFromSelection(); return;
    case PopupCommand::SetValue: SetNodesValue(item.tag); return;
    case PopupCommand::MakeAbsent: MakeNodesAbsent(); return;
    case PopupCommand::MakePresent: MakeNodesPresent(); return;
    case PopupCommand::DeleteWithRelations: DeleteNodesWithRelations(); return;
    case PopupCommand::None: return;
    }
}

} // namespace qm
