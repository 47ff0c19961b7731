/*
 * Shows a typology table read-only in a dialog, with its count line below it and buttons that hand
 * the chosen export format to the caller's callback. The dialog only displays the table; writing
 * the export is left entirely to exportAs, which is called once per button click.
 */
#include "ui/typology_dialog.h"

#include "ui/text_boundary.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qm_ui {

TypologyDialog::TypologyDialog(const qm::TypologyTable& table, std::function<void(qm::TypologyExport)> exportAs,
                               QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Typology"));
    setObjectName(QStringLiteral("TypologyDialog"));

    table_ = new QTableWidget(static_cast<int>(table.rows.size()), static_cast<int>(table.header.size()), this);
    table_->setObjectName(QStringLiteral("TypologyTable"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    QStringList header;
    for (const std::string& cell : table.header)
        header << FromBytes(cell);
    table_->setHorizontalHeaderLabels(header);
    // The header sets the column count, so cells beyond its width are dropped and a short row
    // leaves its remaining cells empty: a row of 5 cells under a 3-column header shows only the
    // first 3.
    for (size_t r = 0; r < table.rows.size(); ++r)
        for (size_t c = 0; c < table.rows[r].size() && c < table.header.size(); ++c)
            table_->setItem(static_cast<int>(r), static_cast<int>(c),
                            new QTableWidgetItem(FromBytes(table.rows[r][c])));
    // Columns are fitted to their contents first, then the last one stretches to take any spare
    // width.
    table_->resizeColumnsToContents();
    table_->horizontalHeader()->setStretchLastSection(true);

    auto* count = new QLabel(FromBytes(table.count), this);
    count->setObjectName(QStringLiteral("TypologyCount"));
    // Plain text, so markup characters in the count are shown as typed.
    count->setTextFormat(Qt::PlainText);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* tsv = buttons->addButton(QStringLiteral("Export Tab-delimited\u2026"), QDialogButtonBox::ActionRole);
    QPushButton* csv = buttons->addButton(QStringLiteral("Export CSV\u2026"), QDialogButtonBox::ActionRole);
    tsv->setObjectName(QStringLiteral("ExportTypologyTsv"));
    csv->setObjectName(QStringLiteral("ExportTypologyCsv"));
    // Both export buttons have ActionRole, so they emit no accepted or rejected signal and the
    // dialog stays open after an export; only Close ends it.
    connect(tsv, &QPushButton::clicked, this, [exportAs] { exportAs(qm::TypologyExport::TabDelimited); });
    connect(csv, &QPushButton::clicked, this, [exportAs] { exportAs(qm::TypologyExport::Csv); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(count);
    layout->addWidget(buttons);
    resize(720, 420);
}

} // namespace qm_ui
