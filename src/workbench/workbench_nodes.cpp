// Editing the selected nodes of a tree as constraints are written: a value
// for several nodes at once, the absent part, and deletion that takes the
// relations of the deleted nodes along.

#include "workbench/workbench.h"

#include "model/node_values.h"
#include "trees/node_editing.h"
#include "trees/read_back.h"

namespace qm {

void Workbench::EditCurrentTree(bool constraintOnly, const TreeEdit& edit)
{
    if (!currentTree_)
        return;
    TreeModel& tree = *currentTree_;
    TRepresentation* rep = OwnRepresentation(tree.Tag());
    if (!rep || (constraintOnly && tree.Tag() != kTagConstraint))
        return;
    bool changed = false;
    {
        TreeBatch batch(tree);
        changed = edit(tree, tree.SelectedItems());
    }
    if (changed && !ReadRepresentationFromTree(tree, *rep))
        services_.ShowMessage(kReadBackFailedMessage);
}

void Workbench::SetNodesValue(int32_t value)
{
    Run([&] {
        NameCommand("Set Value");
        EditCurrentTree(/*constraintOnly=*/false, [value](TreeModel& tree, const std::vector<TreeItem*>& selected) {
            return SetNodeItemsValue(tree, NodeItemsAmong(selected), value);
        });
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
    EditCurrentTree(/*constraintOnly=*/true,
                    [](TreeModel& tree, const std::vector<TreeItem*>& selected) {
                        return MakeNodeItemsAbsent(tree, NodeItemsAmong(selected));
                    });
}

void Workbench::MakeNodesPresent()
{
    NameCommand("Make Present");
    EditCurrentTree(/*constraintOnly=*/true,
                    [](TreeModel& tree, const std::vector<TreeItem*>& selected) {
                        return MakeNodeItemsPresent(tree, NodeItemsAmong(selected));
                    });
}

void Workbench::DeleteNodesWithRelations()
{
    // Without a selected node (a heading, say) Shift+Delete keeps doing what
    // the Delete key does with any modifier.
    if (currentTree_ && NodeItemsAmong(currentTree_->SelectedItems()).empty()) {
        DeleteTreeItem(*currentTree_);
        return;
    }
    NameCommand("Delete With Relations");
    EditCurrentTree(/*constraintOnly=*/false, [](TreeModel& tree, const std::vector<TreeItem*>& selected) {
        return DeleteWithRelations(tree, selected);
    });
}

} // namespace qm
