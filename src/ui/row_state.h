#pragma once
// What a menu item shows of its command row, read from the document after
// every command: whether it can be chosen, its check mark, and its caption as
// it reads now. Both windows' rows (qm::MenuRow over the workbench,
// qm::TableauMenuRow over the tableau document) carry these getters.

#include "ui/text_boundary.h"

#include <QAction>

namespace qm_ui {

template <class Row, class Document>
void ShowRowState(QAction& action, const Row& row, const Document& document)
{
    if (row.enabled)
        action.setEnabled((document.*row.enabled)());
    if (row.checked)
        action.setChecked((document.*row.checked)());
    if (row.currentCaption)
        action.setText(FromBytes((document.*row.currentCaption)()));
}

} // namespace qm_ui
