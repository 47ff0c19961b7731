#pragma once
// The tableau window's table: a row per input heading and per candidate, a
// column for the hand, the candidate, its frequency and each constraint.
// Every text, font, colour and tip is made when the view asks for it, from
// the document's tableau, its evaluation and how the document shows them, so
// that a table of millions of cells keeps nothing per cell: the view asks
// only for the cells it draws or measures.

#include "tableau/evaluation.h"
#include "tableau/ranking.h"
#include "tableau/tableau.h"
#include "workbench/tableau_document.h"

#include <QAbstractTableModel>
#include <QFont>

#include <optional>
#include <string>
#include <vector>

namespace qm_ui {

// Where a table row comes from: an input's heading row (candidate -1) or a candidate.
struct TableauRowPlace {
    int input = 0;
    int candidate = -1;
};

// The fonts of the table's special cells.
struct TableauFonts {
    QFont hand; // the optimal candidates' hand
    QFont form; // the forms
};

class TableauTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kMarkColumn = 0, kCandidateColumn = 1, kFrequencyColumn = 2, kFirstConstraintColumn = 3;

    // The document must outlive the model.
    TableauTableModel(const qm::TableauDocument& document, TableauFonts fonts, QObject* parent = nullptr);

    enum class Change { None, Cells, Shape };
    // Brings the table up to the document: after its rows, columns or forms'
    // names changed the table anew; after a change that moves only what the
    // cells say (counts delivered, a frequency, marks as numbers) the cells
    // anew, keeping the rows, the columns, the current cell and an open editor.
    Change Sync();

    std::optional<TableauRowPlace> Place(int row) const;
    // The row of an input's heading (candidate -1) or of a candidate; -1 when there is none.
    int RowOf(int input, int candidate) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A frequency typed into a candidate's cell is handed on as typed: the window decides.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void frequencyTyped(int input, int candidate, const QString& text);

private:
    QString Text(const TableauRowPlace& place, int column) const;
    QString ToolTip(const TableauRowPlace& place, int column) const;
    QVariant Background(const TableauRowPlace& place, int column) const;
    QVariant Font(const TableauRowPlace& place, int column) const;
    bool IsAttestedLoser(const TableauRowPlace& place) const;
    const qm::RowOutcome* Outcome(const TableauRowPlace& place) const; // nothing before the evaluation
    const std::string& CandidateName(const TableauRowPlace& place) const;
    void Rank();

    const qm::Tableau& CurrentTableau() const { return document_.CurrentTableau(); }
    const qm::Evaluation& CurrentEvaluation() const { return document_.CurrentEvaluation(); }

    const qm::TableauDocument& document_;
    const TableauFonts fonts_;
    uint64_t seenShape_ = ~uint64_t{0};
    uint64_t seenCells_ = ~uint64_t{0};
    // The rows and columns as the view last learnt of them.
    std::vector<TableauRowPlace> rows_;
    int columns_ = kFirstConstraintColumn;
    std::vector<qm::InputRanking> rankings_; // under the column order, once evaluated
    // The candidates' names per input, made when a row of the input is first
    // shown: telling alike candidates apart looks at the whole input.
    mutable std::vector<std::optional<std::vector<std::string>>> names_;
    const QString failed_, attestedLoser_;
};

} // namespace qm_ui
