// Constraints made from what is selected in the trees: the nodes that matter,
// Control-clicked in a form the user already has, become the constraint.

#include "workbench/workbench.h"

namespace qm {

namespace {

// Which K pairs and G triples lie inside the tree's representation.
SelectionTree SelectionTreeOfTag(int tag)
{
    switch (tag) {
    case kTagInput: return SelectionTree::Input;
    case kTagOutput: return SelectionTree::Output;
    default: return SelectionTree::Constraint;
    }
}

} // namespace

void Workbench::MakeConstraintFromSelection()
{
    NameCommand("Constraint from selection");
    const TRepresentation* rep = currentTree_ ? OwnRepresentation(currentTree_->Tag()) : nullptr;
    if (!rep) {
        services_.ShowMessage(kNoNodesSelectedMessage);
        return;
    }
    // A copy: the constraint tree's own selection replaces the constraint.
    const TRepresentation from = *rep;
    const SelectionTree kind = SelectionTreeOfTag(currentTree_->Tag());
    ShowMadeConstraint(ConstraintFromSelection(from, SelectedNodeIds(*currentTree_), kind));
}

void Workbench::MakeIdentConstraintFromSelection()
{
    NameCommand("IDENT constraint from selection");
    ShowMadeConstraint(
        IdentConstraintFromSelectedIds(candidate_, SelectedNodeIds(tvOutput), SelectedNodeIds(tvInput)));
}

void Workbench::ShowMadeConstraint(SelectionConstraint made)
{
    if (!made.Ok()) {
        services_.ShowMessage(made.error);
        return;
    }
    constraint_ = std::move(made.constraint);
    tvConstraint.Clear();
    ShowInTree(constraint_, tvConstraint);
}

} // namespace qm
