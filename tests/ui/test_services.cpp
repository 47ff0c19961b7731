// The desktop services: the dialogs show the core's texts and answer as the
// core expects, and the file filter text becomes the dialog's filters.

#include "ui/qt_services.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {
// Runs the action on the modal dialog once it is shown.
void OnDialog(std::function<void(QWidget*)> action)
{
    QTimer::singleShot(0, [action] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            action(dialog);
    });
}
} // namespace

class TestServices : public QObject {
    Q_OBJECT
private slots:
    void fileFilters_data();
    void fileFilters();
    void messageBoxShowsTheSentence();
    void promptGivesTheTextOrEmptyOnCancel();
};

void TestServices::fileFilters_data()
{
    QTest::addColumn<QString>("core");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("load") << "Constraints|*.constraint|Inputs|*.input|Outputs|*.output"
                          << "Constraints (*.constraint);;Inputs (*.input);;Outputs (*.output)";
    QTest::newRow("one") << "Inputs|*.input" << "Inputs (*.input)";
    QTest::newRow("name without pattern") << "All|*|Odd" << "All (*);;Odd";
}

void TestServices::fileFilters()
{
    QFETCH(QString, core);
    QFETCH(QString, dialog);
    QCOMPARE(qm_ui::FileDialogFilter(core.toStdString()), dialog);
}

void TestServices::messageBoxShowsTheSentence()
{
    qm_ui::QtServices services;
    QString title, text;
    Qt::TextFormat format = Qt::AutoText;
    const auto readAndClose = [&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        if (!box)
            return;
        title = box->windowTitle();
        text = box->text();
        format = box->textFormat();
        box->button(QMessageBox::Ok)->click();
    };
    OnDialog(readAndClose);
    services.ShowMessage("Unable to process the input form.  Does it have a valid structure?");
    QCOMPARE(title, QString("Quillmark"));
    QCOMPARE(text, QString("Unable to process the input form.  Does it have a valid structure?"));

    // A sentence quoting a saved name is shown as written, in UTF-8, never as markup.
    OnDialog(readAndClose);
    services.ShowMessage("Cannot open file \"/save/x<b>\xca\x83</b>.input\". Not a regular file");
    QCOMPARE(text, QString("Cannot open file \"/save/x<b>ʃ</b>.input\". Not a regular file"));
    QCOMPARE(format, Qt::PlainText);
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
        input->setTextValue(QString("néw"));
        input->accept();
    });
    QCOMPARE(services.PromptName("Constraint name?", ">", ""), std::string("n\xc3\xa9w"));
    QCOMPARE(title, QString("Constraint name?"));
    QCOMPARE(label, QString(">"));

    OnDialog([](QWidget* dialog) {
        if (auto* input = qobject_cast<QInputDialog*>(dialog)) {
            input->setTextValue("typed");
            input->reject();
        }
    });
    QCOMPARE(services.PromptName("Input name?", "", ""), std::string());
}

QTEST_MAIN(TestServices)
#include "test_services.moc"
