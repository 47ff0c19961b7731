// The desktop services: the dialogs show the core's texts and answer as the
// core expects, and the file filter text becomes the dialog's filters.

#include "ui/qt_services.h"
#include "ui/text_boundary.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {
// Runs the action on the modal dialog once it is shown.
void OnDialog(std::function<void(QWidget*)> action)
{
    // A zero-delay single shot runs only once the event loop turns again, so it fires after show()
    // has opened the modal dialog and is waiting in the dialog's loop. If no modal widget is
    // active at that moment, the action is skipped and the dialog stays open.
    QTimer::singleShot(0, [action] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            action(dialog);
    });
}

// What a message box showed, read once it is shown, then closed with OK.
struct ShownBox {
    // Each field is filled only when a QMessageBox appeared, so a missed box leaves empty texts
    // here and fails the comparisons.
    QString title, text;
    // AutoText and NoIcon are the values a missed box leaves, so the PlainText and Warning checks
    // cannot pass by default.
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// The action is queued before show() is called, because show() does not return until the box is
// closed. The lambda fills the local result inside that call.
ShownBox ShowAndRead(const std::function<void()>& show)
{
    ShownBox shown;
    OnDialog([&shown](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        if (!box)
            return;
        // The box is read before OK is clicked, because clicking OK closes it.
        shown = {box->windowTitle(), box->text(), box->textFormat(), box->icon()};
        box->button(QMessageBox::Ok)->click();
    });
    show();
    return shown;
}
} // namespace

class TestServices : public QObject {
    Q_OBJECT
private slots:
    void fileFilters_data();
    void fileFilters();
    void messageBoxShowsTheSentence();
    void promptGivesTheTextOrEmptyOnCancel();
    void saveDialogProposesTheNameAndLeavesTheReplaceQuestionToTheCaller();
    void warningShowsItsTitleAndTheSentenceAsTyped();
};

void TestServices::fileFilters_data()
{
    QTest::addColumn<QString>("core");
    QTest::addColumn<QString>("dialog");
    // The core text alternates name and pattern on '|'. Each pair becomes "Name (pattern)", and
    // the pairs are joined with ";;", so three pairs give three dialog filters.
    QTest::newRow("load") << "Constraints|*.constraint|Inputs|*.input|Outputs|*.output"
                          << "Constraints (*.constraint);;Inputs (*.input);;Outputs (*.output)";
    QTest::newRow("one") << "Inputs|*.input" << "Inputs (*.input)";
    // A trailing name with no pattern after it is kept bare, so "All|*|Odd" gives "All (*)" and
    // then "Odd".
    QTest::newRow("name without pattern") << "All|*|Odd" << "All (*);;Odd";
}

void TestServices::fileFilters()
{
    QFETCH(QString, core);
    QFETCH(QString, dialog);
    // The core side is passed as std::string, so the QString row is converted with toStdString
    // first.
    QCOMPARE(qm_ui::FileDialogFilter(core.toStdString()), dialog);
}

void TestServices::messageBoxShowsTheSentence()
{
    qm_ui::QtServices services;
    const ShownBox plain = ShowAndRead(
        [&] { services.ShowMessage("Unable to process the input form.  Does it have a valid structure?"); });
    QCOMPARE(plain.title, QString("Quillmark"));
    QCOMPARE(plain.text, QString("Unable to process the input form.  Does it have a valid structure?"));

    // A sentence quoting a saved name is shown as written, in UTF-8, never as markup.
    const ShownBox quoting = ShowAndRead(
        [&] { services.ShowMessage("Cannot open file \"/save/x<b>\xca\x83</b>.input\". Not a regular file"); });
    // The two escaped bytes in the sent sentence must arrive as the single character in this
    // expected text, so the service reads its std::string as UTF-8.
    QCOMPARE(quoting.text, QString("Cannot open file \"/save/x<b>ʃ</b>.input\". Not a regular file"));
    // PlainText makes the <b> tags appear as typed instead of turning the text bold.
    QCOMPARE(quoting.format, Qt::PlainText);
}

void TestServices::promptGivesTheTextOrEmptyOnCancel()
{
    qm_ui::QtServices services;
    QString title, label;
    OnDialog([&](QWidget* dialog) {
        auto* input = qobject_cast<QInputDialog*>(dialog);
        if (!input)
            return;
        title = input->windowTitle();
        label = input->labelText();
        // An accented letter is typed so the check below shows that the returned std::string holds
        // the UTF-8 bytes of what was entered.
        input->setTextValue(QString("néw"));
        input->accept();
    });
    QCOMPARE(services.PromptName("Constraint name?", ">", ""), std::string("n\xc3\xa9w"));
    QCOMPARE(title, QString("Constraint name?"));
    QCOMPARE(label, QString(">"));

    OnDialog([](QWidget* dialog) {
        if (auto* input = qobject_cast<QInputDialog*>(dialog)) {
            input->setTextValue("typed");
            // Text is typed before rejecting, so an empty result shows that Cancel discards
            // whatever the field held.
            input->reject();
        }
    });
    QCOMPARE(services.PromptName("Input name?", "", ""), std::string());
}

// The dialog opens in the start folder with the proposed name, shows the
// filters, and answers with the name as chosen: it asks nothing about a file
// that is there, since the caller asks of the name it writes.
void TestServices::saveDialogProposesTheNameAndLeavesTheReplaceQuestionToTheCaller()
{
    // A file of that name is created first, so a dialog that confirmed overwrites would have
    // something to ask about.
    QTemporaryDir folder;
    QFile there(QDir(folder.path()).filePath("fig.svg"));
    QVERIFY(there.open(QIODevice::WriteOnly));
    there.close();
    qm_ui::QtServices services;
    QString title, shownFolder, proposed, filter;
    // These start opposite to the expected values, so the checks fail if the action never ran.
    bool confirmsOverwrite = true;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    OnDialog([&](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        if (!dialog)
            return;
        title = dialog->windowTitle();
        shownFolder = dialog->directory().absolutePath();
        proposed = dialog->selectedFiles().value(0);
        filter = dialog->nameFilters().join(";;");
        confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        mode = dialog->acceptMode();
        // An existing file different from the proposed name is selected, so the returned path must
        // be the chosen one and not the proposal.
        dialog->selectFile(QDir(folder.path()).filePath("fig.svg"));
        static_cast<QDialog*>(dialog)->accept(); // the dialog's own accept checks the name
    });
    const std::optional<std::filesystem::path> chosen =
        services.ChooseFileToSave("Export as SVG", "SVG files|*.svg", qm_ui::ToPath(folder.path()), "diagram.svg");
    QCOMPARE(title, QString("Export as SVG"));
    QCOMPARE(shownFolder, QDir(folder.path()).absolutePath());
    QCOMPARE(QFileInfo(proposed).fileName(), QString("diagram.svg"));
    QCOMPARE(filter, QString("SVG files (*.svg)"));
    QVERIFY(!confirmsOverwrite);
    QCOMPARE(mode, QFileDialog::AcceptSave);
    QVERIFY(chosen);
    QCOMPARE(*chosen, qm_ui::ToPath(QDir(folder.path()).filePath("fig.svg")));

    OnDialog([](QWidget* widget) {
        if (auto* dialog = qobject_cast<QFileDialog*>(widget))
            dialog->reject();
    });
    // When the dialog is rejected, the service gives an empty optional. An empty proposed name is
    // also accepted here.
    QVERIFY(!services.ChooseFileToSave("Export as PDF", "PDF files|*.pdf", qm_ui::ToPath(folder.path()), ""));
}

void TestServices::warningShowsItsTitleAndTheSentenceAsTyped()
{
    qm_ui::QtServices services;
    const ShownBox warning = ShowAndRead(
        [&] { services.ShowWarning("Export", "The diagram could not be written to /figures/<b>\xca\x83</b>.svg."); });
    QCOMPARE(warning.title, QString("Export"));
    QCOMPARE(warning.text, QString("The diagram could not be written to /figures/<b>ʃ</b>.svg."));
    QCOMPARE(warning.format, Qt::PlainText);
    QCOMPARE(warning.icon, QMessageBox::Warning);
}

// QTEST_MAIN creates the QApplication the dialogs need and runs each private slot.
// fileFilters_data supplies the rows for fileFilters, which runs once per row.
QTEST_MAIN(TestServices)
#include "test_services.moc"
