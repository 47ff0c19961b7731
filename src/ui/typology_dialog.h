#pragma once
// The window of Typology: the predicted languages as a table, one row per
// language with the optimal candidates of each input and the ranking that
// yields them, the count under it, and its exports as buttons.

#include "workbench/tableau_dialogs.h"

#include <QDialog>

#include <functional>

class QTableWidget;

namespace qm_ui {

class TypologyDialog : public QDialog {
    Q_OBJECT
public:
    TypologyDialog(const qm::TypologyTable& table, std::function<void(qm::TypologyExport)> exportAs,
                   QWidget* parent = nullptr);
    QTableWidget* Table() const { return table_; }

private:
    QTableWidget* table_;
};

} // namespace qm_ui
