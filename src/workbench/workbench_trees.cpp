#include "workbench/workbench.h"

#include "model/node_store.h"
#include "model/text.h"
#include "trees/expand_collapse.h"
#include "trees/read_back.h"
#include "trees/tree_editing.h"

#include <stdexcept>
#include <utility>

namespace qm {

const TRepresentation* Workbench::RepresentationOfTag(int tag) const
{
    switch (tag) {
    case kTagConstraint: return &constraint_;
    case kTagInput: return &candidate_.Input;
    case kTagOutput: return &candidate_.Output;
    default: return nullptr;
    }
}

TRepresentation* Workbench::OwnRepresentation(int tag)
{
    return const_cast<TRepresentation*>(std::as_const(*this).RepresentationOfTag(tag));
}

// ---- Keys and focus ----------------------------------------------------------

void Workbench::TreeDeleteKey(const TreeModel& shown)
{
    Run([&] { DeleteTreeItem(OwnTree(shown)); });
}

void Workbench::DeleteTreeItem(TreeModel& tree)
{
    // Each representation tree reads back into its own representation,
    // whichever tree is current.
    TRepresentation* rep = nullptr;
    if (&tree == &tvConstraint)
        rep = &constraint_;
    else if (&tree == &tvInput)
        rep = &candidate_.Input;
    else if (&tree == &tvOutput)
        rep = &candidate_.Output;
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

void Workbench::SetCurrentTree(const TreeModel& tree)
{
    Run([&] { currentTree_ = &OwnTree(tree); });
}

void Workbench::ClickTreeItem(const TreeModel& tree, TreeItem* item, bool control)
{
    Run([&] {
        if (control)
            OwnTree(tree).ControlClickSelect(item);
        else
            OwnTree(tree).ClickSelect(item);
    });
}

void Workbench::SetTreeItemExpanded(const TreeModel& tree, TreeItem* item, bool expanded)
{
    Run([&] { OwnTree(tree).SetExpanded(item, expanded); });
}

TreeModel& Workbench::OwnTree(const TreeModel& tree)
{
    for (TreeModel* own : {&tvInput, &tvOutput, &tvConstraint, &tvVLoci})
        if (own == &tree)
            return *own;
    throw std::logic_error("a tree that is not one of the window's");
}


// ---- Adding nodes --------------------------------------------------------------

namespace {

// A new node of the constraint is numbered after the constraint's own nodes;
// one of the input or the output after every node of both, so that the two
// sides never share a new id.
int32_t NewNodeId(const Workbench& wb, int tag)
{
    if (tag == kTagConstraint)
        return NextNodeId(GetMaxNodeIdOf(wb.Constraint()));
    return NextNodeId(GetMaxNodeId(wb.Candidate()));
}

} // namespace

TreeItem* Workbench::AddNodeToCurrentTree(NewNode node)
{
    NameCommand("Add Node");
    if (!currentTree_)
        return nullptr;
    TRepresentation* rep = OwnRepresentation(currentTree_->Tag());
    if (!rep)
        return nullptr;
    const int32_t id = NewNodeId(*this, currentTree_->Tag());
    return AddNodeItem(*currentTree_, *rep, std::move(node), id);
}

void Workbench::AddRootNode() { AddNodeToCurrentTree(RootNodeFor()); }

void Workbench::AddFeatureNode(const std::string& caption) { Run([&] { AddNodeToCurrentTree(FeatureNodeFor(caption)); }); }

void Workbench::AddProsodicNode(const std::string& submenuCaption, int tag)
{
    Run([&] {
        if (TreeItem* item = AddNodeToCurrentTree(HeadNodeFor(submenuCaption, tag)))
            currentTree_->ClickSelect(item);
    });
}

void Workbench::AddKNode(const std::string& caption) { Run([&] { AddNodeToCurrentTree(KNodeFor(caption)); }); }

// ---- Adding relations ------------------------------------------------------------

void Workbench::AddRelation(int tag, const std::string& caption)
{
    Run([&] {
        NameCommand("Add Relation");
        if (!currentTree_ || !IsRelationTag(tag))
            return;
        TreeModel& tree = *currentTree_;
        TRepresentation* rep = OwnRepresentation(tree.Tag());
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
    });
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
    if (currentTree_)
        expandState_ = ToggleTopItems(*currentTree_, expandState_);
}

void Workbench::ClearCurrentTree()
{
    NameCommand("Clear Tree");
    if (currentTree_ == &tvConstraint)
        ConstraintReplaced();
    if (currentTree_)
        currentTree_->Clear();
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

void Workbench::EditTreeLabel(const TreeModel& tree, TreeItem* item, const std::string& label)
{
    Run([&] {
        NameCommand("Edit Label");
        OwnTree(tree).SetLabel(item, label);
    });
}

void Workbench::RunPopupItem(const PopupMenuItem& item, const std::string& submenu)
{
    Run([&] {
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
    });
}

} // namespace qm
