/*
 * Fills a Qt menu from the core's constraint popup item list, recursing into sub-menus and adding
 * separators where marked. Each leaf stores its tag as the action's data, and each leaf with a
 * command runs that command through the workbench inside the given runner.
 */
#include "ui/tree_popup.h"

#include "trees/popup_menu.h"
#include "ui/text_boundary.h"

#include <QAction>
#include <QKeySequence>

#include <string>

namespace qm_ui {

namespace {

void AddItems(QMenu& menu, const std::vector<qm::PopupMenuItem>& items, const std::string& menuCaption,
              qm::Workbench& wb, const RunCommand& run)
{
    for (const qm::PopupMenuItem& item : items) {
        if (item.separator) {
            menu.addSeparator();
            continue;
        }
        if (!item.children.empty()) {
            // A sub-menu passes its own caption down, so each leaf in it runs with the caption of
            // the menu it sits in; top-level items get the empty caption.
            AddItems(*menu.addMenu(FromBytes(item.caption)), item.children, item.caption, wb, run);
            continue;
        }
        QAction* action = menu.addAction(FromBytes(item.caption));
        action->setData(item.tag);
        if (!item.shortcut.empty()) {
            // The key belongs to the Edit menu's row; here it is only shown,
            // so that the window has one action on it, not two.
            action->setShortcut(QKeySequence(FromBytes(item.shortcut)));
            action->setShortcutContext(Qt::WidgetShortcut);
        }
        // Items whose command is None get no connection, so choosing one only closes the menu.
        if (item.command != qm::PopupCommand::None)
            QObject::connect(action, &QAction::triggered, &menu,
                             [run, &wb, &item, menuCaption] { run([&] { wb.RunPopupItem(item, menuCaption); }); });
    }
}

} // namespace

void BuildTreePopup(QMenu& menu, qm::Workbench& workbench, const RunCommand& run)
{
    menu.setObjectName("pmConstraint");
    AddItems(menu, qm::ConstraintPopupMenu(), "", workbench, run);
}

} // namespace qm_ui
