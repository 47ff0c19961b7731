#pragma once
// The popup menu of the three representation trees: add a node or a relation
// to the current tree. Each item runs its workbench command with the item's
// caption, tag or sub-menu caption.

#include "ui/command.h"
#include "workbench/workbench.h"

#include <QMenu>

namespace qm_ui {

// Fills the menu (named pmConstraint) with "Add &Node" and "&Add Relation".
void BuildTreePopup(QMenu& menu, qm::Workbench& workbench, const RunCommand& run);

} // namespace qm_ui
