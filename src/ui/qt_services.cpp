/*
 * Implements the core's platform services with modal Qt dialogs centred on parent_, converting
 * strings and paths with FromBytes, ToBytes, FromPath and ToPath. Each method blocks until its
 * dialog closes, and each reports cancellation in its own way: an empty string, Cancel, false or
 * nullopt.
 */
#include "ui/qt_services.h"

#include "ui/generation_dialog.h"
#include "ui/help_viewer.h"
#include "ui/text_boundary.h"
#include "ui/typology_dialog.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QUrl>

namespace qm_ui {

// Walks the split parts two at a time, name then pattern: "A|*.a|B" splits into three parts and
// gives "A (*.a);;B", with the lone last name kept as its own filter.
QString FileDialogFilter(const std::string& filter)
{
    const QStringList parts = FromBytes(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        if (i + 1 < parts.size())
            filters << QStringLiteral("%1 (%2)").arg(parts[i], parts[i + 1]);
        else
            filters << parts[i];
    }
    return filters.join(QStringLiteral(";;"));
}

void QtServices::ShowMessage(const std::string& sentence)
{
    // parent_ is a QPointer, so once the window has been destroyed the box opens with no parent
    // rather than on a dangling widget.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quillmark"), FromBytes(sentence), QMessageBox::Ok, parent_);
    // A sentence may quote a saved name or a path: shown as typed, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

std::string QtServices::PromptName(const std::string& title, const std::string& prompt,
                                   const std::string& defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent_, FromBytes(title), FromBytes(prompt), QLineEdit::Normal,
                                               FromBytes(defaultText), &ok);
    // A cancelled prompt returns the empty string, the same as an accepted empty entry, so callers
    // cannot tell the two apart.
    if (!ok)
        return {};
    return ToBytes(text);
}

qm::UnsavedChanges QtServices::AskAboutUnsavedChanges(const std::string& question)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Quillmark"), FromBytes(question),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent_);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Save);
    // Any result other than Save or Discard, Escape included, falls to the default branch and
    // counts as Cancel.
    switch (box.exec()) {
    case QMessageBox::Save:
        return qm::UnsavedChanges::Save;
    case QMessageBox::Discard:
        return qm::UnsavedChanges::Discard;
    default:
        return qm::UnsavedChanges::Cancel;
    }
}

bool QtServices::AskToReplaceFile(const std::string& question)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Quillmark"), FromBytes(question), QMessageBox::NoButton,
                    parent_);
    box.setTextFormat(Qt::PlainText);
    QPushButton* replace = box.addButton(QStringLiteral("Replace"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    // Enter must not destroy a file by accident.
    box.setDefaultButton(cancel);
    box.exec();
    // True only when Replace was clicked; every other way out of the box returns false.
    return box.clickedButton() == replace;
}

std::optional<std::filesystem::path> QtServices::ChooseFileToOpen(const std::string& filter,
                                                                  const std::filesystem::path& startFolder)
{
    const QString chosen = QFileDialog::getOpenFileName(parent_, QStringLiteral("Open"), FromPath(startFolder),
                                                        FileDialogFilter(filter));
    // An empty name means the dialog was cancelled.
    if (chosen.isEmpty())
        return std::nullopt;
    return ToPath(chosen);
}

void QtServices::OpenHelp(const std::filesystem::path& helpFile, const std::string& page)
{
    ShowHelp(FromPath(helpFile), FromBytes(page), parent_);
}

void QtServices::OpenWebAddress(const std::string& address)
{
    QDesktopServices::openUrl(QUrl(FromBytes(address)));
}

std::optional<std::filesystem::path> QtServices::ChooseFileToSave(const std::string& title, const std::string& filter,
                                                                  const std::filesystem::path& startFolder,
                                                                  const std::string& suggestedName)
{
    const QString folder = FromPath(startFolder);
    // With a suggested name the dialog starts on that name inside the folder, so folder /work and
    // name a.input start at /work/a.input; without one it opens on the folder itself.
    const QString start = suggestedName.empty() ? folder : QDir(folder).filePath(FromBytes(suggestedName));
    // The dialog checks the name as typed, which may still lack the extension;
    // the caller asks about the name it writes.
    const QString chosen = QFileDialog::getSaveFileName(parent_, FromBytes(title), start, FileDialogFilter(filter),
                                                        nullptr, QFileDialog::DontConfirmOverwrite);
    if (chosen.isEmpty())
        return std::nullopt;
    return ToPath(chosen);
}

void QtServices::ShowWarning(const std::string& title, const std::string& sentence)
{
    QMessageBox box(QMessageBox::Warning, FromBytes(title), FromBytes(sentence), QMessageBox::Ok, parent_);
    // A sentence may quote a path: shown as typed, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

std::optional<qm::GenerationOptions> QtServices::AskGenerationOptions(const qm::GenerationRequest& request)
{
    // Qualified so that the call reaches the free dialog function and not this member of the same
    // name, which would call itself.
    return qm_ui::AskGenerationOptions(request, parent_);
}

void QtServices::ShowTypology(const qm::TypologyTable& table, const std::function<void(qm::TypologyExport)>& exportAs)
{
    // exportAs is passed to the dialog unchanged, and the call returns only once the modal dialog
    // closes.
    TypologyDialog dialog(table, exportAs, parent_);
    dialog.exec();
}

} // namespace qm_ui
