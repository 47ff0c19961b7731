#pragma once
// What the tableau window tests share: five saved constraints and twelve
// candidates (3 inputs x 4) to build a tableau from, the constraints saved as
// the Save Constraint command saves them, and the count the violations
// command gives for one candidate and saved constraint, to compare with.

#include "library/atomic_file.h"
#include "library/saved_names.h"
#include "library/tree_file.h"
#include "notation/converters.h"
#include "tableau/evaluation.h"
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

struct Candidate {
    std::string input, output;
    qm::TPairs lines;
};

inline const std::vector<Candidate> kCandidates = {
    {"kat", "kat", {{0, 0}, {1, 1}, {2, 2}}}, {"kat", "ka", {{0, 0}, {1, 1}}},
    {"kat", "kata", {{0, 0}, {1, 1}, {2, 2}}}, {"kat", "at", {{1, 0}, {2, 1}}},
    {"tak", "tak", {{0, 0}, {1, 1}, {2, 2}}}, {"tak", "ta", {{0, 0}, {1, 1}}},
    {"tak", "taka", {{0, 0}, {1, 1}, {2, 2}}}, {"tak", "ak", {{1, 0}, {2, 1}}},
    {"akta", "akta", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}}, {"akta", "ata", {{0, 0}, {2, 1}, {3, 2}}},
    {"akta", "aka", {{0, 0}, {1, 1}, {3, 2}}}, {"akta", "akata", {{0, 0}, {1, 1}, {2, 3}, {3, 4}}},
};

// Saves a typed constraint as the Save Constraint command does: its converted tree.
inline void SaveConstraint(const qm::Workbench& wb, const std::string& name, const std::string& form)
{
    qm::FeatureLookup features(wb.Segments);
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

// The marks the violations command gives in the main window for the candidate and saved constraint.
inline int SingleRunCount(qm::Workbench& wb, const std::string& input, const std::string& output,
                          const qm::TPairs& lines, const std::string& constraint)
{
    wb.sgInput.FillFromLine(input);
    wb.sgOutput.FillFromLine(output);
    wb.SetCorrCols(lines);
    wb.ConvertInputAndOutput();
    wb.LoadConstraintFromMenu(constraint);
    wb.Violations();
    return static_cast<int>(wb.VLoci.size());
}

// Every count of the evaluation, -1 for a cell without one.
inline std::vector<std::vector<std::vector<int>>> Counts(const qm::Evaluation& evaluation)
{
    std::vector<std::vector<std::vector<int>>> counts;
    for (const auto& input : evaluation.rows) {
        counts.emplace_back();
        for (const qm::RowOutcome& row : input) {
            counts.back().emplace_back();
            for (size_t c = 0; c < row.Columns(); ++c)
                counts.back().back().push_back(row.Marks(c).value_or(-1));
        }
    }
    return counts;
}

// Every count of the tableau against the violations command's on the same
// candidate and saved constraint, run in the workbench; how many were above 0.
inline int CompareWithSingleRuns(qm::Workbench& wb, const qm::Tableau& tableau, const qm::Evaluation& evaluation)
{
    int nonZero = 0;
    for (size_t i = 0; i < tableau.inputs.size(); ++i)
        for (size_t k = 0; k < tableau.inputs[i].candidates.size(); ++k)
            for (size_t c = 0; c < tableau.constraints.size(); ++c) {
                const qm::TableauCandidate& candidate = tableau.inputs[i].candidates[k];
                const std::optional<int> count = evaluation.rows[i][k].Marks(c);
                if (!count) {
                    QTest::qFail("a cell without a count", __FILE__, __LINE__);
                    return -1;
                }
                const int single =
                    SingleRunCount(wb, tableau.inputs[i].row, candidate.row, candidate.pairs, tableau.constraints[c]);
                if (*count != single) {
                    const std::string what = tableau.inputs[i].row + " / " + candidate.row + " / " +
                                             tableau.constraints[c] + ": " + std::to_string(*count) +
                                             " in the tableau, " + std::to_string(single) + " alone";
                    QTest::qFail(what.c_str(), __FILE__, __LINE__);
                    return -1;
                }
                nonZero += *count > 0;
            }
    return nonZero;
}

} // namespace qm_test
