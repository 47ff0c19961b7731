#pragma once
// The dialog of Generate Candidates: the generator's options for one input,
// with what they give (the number of candidates, or why they cannot be used)
// shown live, counted by the core before anything is added.

#include "workbench/tableau_dialogs.h"

#include <QDialog>
#include <QTimer>

#include <optional>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace qm_ui {

class GenerationDialog : public QDialog {
    Q_OBJECT
public:
    // The request's segment table must outlive the dialog.
    explicit GenerationDialog(const qm::GenerationRequest& request, QWidget* parent = nullptr);

    // The options as filled in; nothing while a list cannot be read.
    std::optional<qm::GenerationOptions> Options() const;
    // What the options give, as shown under them.
    QString PreviewText() const;
    // Counts again now rather than after the short pause that follows an edit.
    void UpdatePreview();

private:
    void Fill(const qm::GenerationOptions& options);
    void Edited();
    void FeetToggled();
    // A list of symbols or pairs typed where there was none asks for one operation of its kind.
    static void AskForOneWhenListed(const QString& before, const QString& now, QSpinBox* count);

    qm::GenerationRequest request_;
    QSpinBox* deletions_;
    QSpinBox* insertions_;
    QLineEdit* insertSymbols_;
    QSpinBox* changes_;
    QLineEdit* changePairs_;
    QLineEdit* nucleus_;
    QSpinBox* onset_;
    QSpinBox* coda_;
    QComboBox* codaMoras_;
    QCheckBox* feet_;
    QCheckBox* unparsed_;
    QComboBox* heads_;
    QSpinBox* limit_;
    QLabel* preview_;
    QDialogButtonBox* buttons_;
    QTimer pause_;
    QString symbolsBefore_, pairsBefore_;
};

// Opens the dialog; the options chosen, or nothing on Cancel.
std::optional<qm::GenerationOptions> AskGenerationOptions(const qm::GenerationRequest& request, QWidget* parent);

} // namespace qm_ui
