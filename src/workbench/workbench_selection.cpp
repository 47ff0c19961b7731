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
    const TRepresentation* rep = CurrentTree ? RepresentationOfTag(CurrentTree->Tag()) : nullptr;
    if (!rep) {
        services_.ShowMessage(kNoNodesSelectedMessage);
        return;
    }
    // A copy: the constraint tree's own selection replaces the constraint.
    const TRepresentation from = *rep;
    const SelectionTree kind = SelectionTreeOfTag(CurrentTree->Tag());
    ShowMadeConstraint(ConstraintFromSelection(from, SelectedNodeIds(*CurrentTree), kind));
}

void Workbench::MakeIdentConstraintFromSelection()
{
    NameCommand("IDENT constraint from selection");
    ShowMadeConstraint(
        IdentConstraintFromSelectedIds(Candidate, SelectedNodeIds(tvOutput), SelectedNodeIds(tvInput)));
}

void Workbench::ShowMadeConstraint(SelectionConstraint made)
{
    if (!made.Ok()) {
        services_.ShowMessage(made.error);
        return;
    }
    Constraint = std::move(made.constraint);
    tvConstraint.Clear();
    ShowInTree(Constraint, tvConstraint);
}

} // namespace qm
