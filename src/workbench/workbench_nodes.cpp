// Editing the selected nodes of a tree as constraints are written: a value
// for several nodes at once, the absent part, and deletion that takes the
// relations of the deleted nodes along.

#include "workbench/workbench.h"

#include "model/node_values.h"
#include "trees/node_editing.h"
#include "trees/read_back.h"

namespace qm {

namespace {

enum class Trees { Any, ConstraintOnly };

// Runs the edit on the current tree and reads the tree back into its
// representation, as the Delete key does, so that labels and representation
// change together. Nothing happens without a current representation tree,
// and, for an edit of the absent part, outside the constraint tree.
template <typename Edit>
void EditCurrentTree(Workbench& wb, Trees trees, Edit edit)
{
    if (!wb.CurrentTree)
        return;
    TreeModel& tree = *wb.CurrentTree;
    TRepresentation* rep = wb.RepresentationOfTag(tree.Tag());
    if (!rep || (trees == Trees::ConstraintOnly && tree.Tag() != kTagConstraint))
        return;
    bool changed = false;
    {
        TreeBatch batch(tree);
        changed = edit(tree, tree.SelectedItems());
    }
    if (changed && !ReadRepresentationFromTree(tree, *rep))
        wb.GetServices().ShowMessage(kReadBackFailedMessage);
}

} // namespace

void Workbench::SetNodesValue(int32_t value)
{
    NameCommand("Set Value");
    EditCurrentTree(*this, Trees::Any, [value](TreeModel& tree, const std::vector<TreeItem*>& selected) {
        return SetNodeItemsValue(tree, NodeItemsAmong(selected), value);
    });
}

void Workbench::SetNodesValuePlus() { SetNodesValue(1); }
void Workbench::SetNodesValueMinus() { SetNodesValue(0); }
void Workbench::SetNodesValueAny() { SetNodesValue(kAnyValue); }
void Workbench::SetNodesValueAlpha() { SetNodesValue(ValueOfVariable({0, false})); }
void Workbench::SetNodesValueMinusAlpha() { SetNodesValue(ValueOfVariable({0, true})); }
void Workbench::SetNodesValueBeta() { SetNodesValue(ValueOfVariable({1, false})); }
void Workbench::SetNodesValueMinusBeta() { SetNodesValue(ValueOfVariable({1, true})); }

void Workbench::MakeNodesAbsent()
{
    NameCommand("Make Absent");
    EditCurrentTree(*this, Trees::ConstraintOnly,
                    [](TreeModel& tree, const std::vector<TreeItem*>& selected) {
                        return MakeNodeItemsAbsent(tree, NodeItemsAmong(selected));
                    });
}

void Workbench::MakeNodesPresent()
{
    NameCommand("Make Present");
    EditCurrentTree(*this, Trees::ConstraintOnly,
                    [](TreeModel& tree, const std::vector<TreeItem*>& selected) {
                        return MakeNodeItemsPresent(tree, NodeItemsAmong(selected));
                    });
}

void Workbench::DeleteNodesWithRelations()
{
    // Without a selected node (a heading, say) Shift+Delete keeps doing what
    // the Delete key does with any modifier.
    if (CurrentTree && NodeItemsAmong(CurrentTree->SelectedItems()).empty()) {
        TreeDeleteKey(*CurrentTree);
        return;
    }
    NameCommand("Delete With Relations");
    EditCurrentTree(*this, Trees::Any, [](TreeModel& tree, const std::vector<TreeItem*>& selected) {
        return DeleteWithRelations(tree, selected);
    });
}

} // namespace qm
