#pragma once
// What the tableau window tests share: five saved constraints, saved as the
// Save Constraint command saves them, and a table cell as the view draws it.

#include "library/atomic_file.h"
#include "library/saved_names.h"
#include "library/tree_file.h"
#include "notation/converters.h"
#include "trees/labels.h"
#include "workbench/workbench.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QTableView>
#include <QTest>

#include <string>
#include <utility>
#include <vector>

namespace qm_test {

// A cell of the tableau window's table as the view draws it: its text, tip and background.
struct TableCell {
    QModelIndex index;
    QString text() const { return index.data(Qt::DisplayRole).toString(); }
    QString toolTip() const { return index.data(Qt::ToolTipRole).toString(); }
    QBrush background() const { return index.data(Qt::BackgroundRole).value<QBrush>(); }
};

inline TableCell CellAt(const QTableView* table, int row, int column)
{
    return {table->model()->index(row, column)};
}

// The saved constraints: name and typed form.
inline const std::vector<std::pair<std::string, std::string>> kConstraints = {
    {"Max", "O"}, {"Dep", "I"}, {"NoT", "t"}, {"NoK", "k"}, {"NoA", "a"}};

// Saves a typed constraint as the Save Constraint command does: its converted tree.
inline void SaveConstraint(const qm::Workbench& wb, const std::string& name, const std::string& form)
{
    qm::FeatureLookup features(wb.Segments());
    qm::ConversionLog log;
    qm::TRepresentation constraint;
    QVERIFY(qm::ConvertConstraintForm(constraint, form, features, log));
    qm::TreeModel tree(0);
    QVERIFY(qm::AddRepToTV(constraint, tree));
    qm::MakeFolder(wb.GetFolders().save);
    QVERIFY(!qm::WriteFileAtomically(qm::SavedFilePath(wb.GetFolders().save, name, qm::kExtConstraint),
                                     qm::TreeFileText(tree)));
}

inline void SaveAllConstraints(const qm::Workbench& wb)
{
    for (const auto& [name, form] : kConstraints)
        SaveConstraint(wb, name, form);
}

} // namespace qm_test
