#include "ui/tree_popup.h"

#include "trees/popup_menu.h"
#include "ui/text_boundary.h"

#include <QAction>

#include <string>

namespace qm_ui {

namespace {

// The command of one leaf, with the inputs the core's handler takes.
std::function<void()> LeafCommand(qm::Workbench& wb, const qm::PopupMenuItem& item, const std::string& submenu)
{
    const std::string caption = item.caption;
    const int tag = item.tag;
    switch (item.command) {
    case qm::PopupCommand::Root: return [&wb] { wb.Root1Click(); };
    case qm::PopupCommand::Feature: return [&wb, caption] { wb.consonantal1Click(caption); };
    case qm::PopupCommand::Head: return [&wb, submenu, tag] { wb.Head1Click(submenu, tag); };
    case qm::PopupCommand::KNode: return [&wb, caption] { wb.I1Click(caption); };
    case qm::PopupCommand::AddRelation: return [&wb, tag, caption] { wb.ImmediatePrecedence1Click(tag, caption); };
    case qm::PopupCommand::None: break;
    }
    return {};
}

void AddItems(QMenu& menu, const std::vector<qm::PopupMenuItem>& items, const std::string& menuCaption,
              qm::Workbench& wb, const RunCommand& run)
{
    for (const qm::PopupMenuItem& item : items) {
        if (!item.children.empty()) {
            AddItems(*menu.addMenu(FromBytes(item.caption)), item.children, item.caption, wb, run);
            continue;
        }
        QAction* action = menu.addAction(FromBytes(item.caption));
        action->setData(item.tag);
        if (std::function<void()> command = LeafCommand(wb, item, menuCaption))
            QObject::connect(action, &QAction::triggered, &menu, [run, command] { run(command); });
    }
}

} // namespace

void BuildTreePopup(QMenu& menu, qm::Workbench& workbench, const RunCommand& run)
{
    menu.setObjectName("pmConstraint");
    AddItems(menu, qm::ConstraintPopupMenu(), "", workbench, run);
}

} // namespace qm_ui
