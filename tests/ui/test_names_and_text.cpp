// Text between the core's bytes and the window: saved names in any script
// save, list and load back; names that are not valid UTF-8 still load; the
// status line and labels typed in place keep what was typed, and the status
// line shows its text literally.

#include "ui_harness.h"

#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>

using namespace qm_test;

namespace {

QAction* Item(QMenu* menu, const QString& caption)
{
    for (QAction* action : menu ? menu->actions() : QList<QAction*>{})
        if (action->text() == caption)
            return action;
    return nullptr;
}

QLabel* StatusLabel(const Harness& h) { return h.window->statusBar()->findChild<QLabel*>(); }

// Types the name into the real name dialog of the next save.
void SaveConstraintAs(Harness& h, const QString& name)
{
    h.UseRealPrompts();
    WhenDialogShown<QInputDialog>(h.window.get(), [name](QInputDialog* dialog) {
        dialog->setTextValue(name);
        dialog->accept();
    });
    h.Action("Constraint2")->trigger();
}

void TypeConstraint(Harness& h, const std::string& form)
{
    h.window->Run([&] { h.wb->FillGridFromLine(h.wb->ConstraintGrid(), form); });
}

} // namespace

class TestNamesAndText : public QObject {
    Q_OBJECT
private slots:
    void bytesAndPathsCrossAsUtf8();
    void savedNamesInAnyScriptSaveListAndLoadBack();
    void theFileDialogOffersNamesInAnyScript();
    void aNameInAnotherEncodingIsShownReplacedAndStillLoads();
    void theStatusLineShowsItsTextLiterally();
    void aLabelTypedInPlaceKeepsItsScript();
};

void TestNamesAndText::bytesAndPathsCrossAsUtf8()
{
    struct Case {
        std::string bytes;
        QString text;
    };
    const QChar replaced = QChar::ReplacementCharacter;
    const Case cases[] = {
        {"pata", "pata"},
        {"\xca\x83" "a", "ʃa"},
        {"\xce\xbb\xcf\x8c\xce\xb3\xce\xbf\xcf\x82", "λόγος"},
        {"\xc3\xa9t\xc3\xa9", "été"},
        {"x<b>y  z", "x<b>y  z"},
    };
    for (const Case& c : cases) {
        QCOMPARE(qm_ui::FromBytes(c.bytes), c.text);
        QCOMPARE(qm_ui::ToBytes(c.text), c.bytes);
        QCOMPARE(qm_ui::FromPath("/save/" + c.bytes), "/save/" + c.text);
        QCOMPARE(qm_ui::ToPath("/save/" + c.text), std::filesystem::path("/save/" + c.bytes));
    }
    // Bytes that are no UTF-8 are shown, one replacement character each.
    QCOMPARE(qm_ui::FromBytes("\xe9t\xe9"), QString(replaced) + "t" + replaced);
    QCOMPARE(qm_ui::LiteralCaption("a&b\xca\x83"), QString("a&&bʃ"));
}

void TestNamesAndText::savedNamesInAnyScriptSaveListAndLoadBack()
{
    Harness h;
    // IPA, two names that differ only in an IPA letter, Greek, accented
    // Latin, and a sub-menu name in IPA.
    const QStringList names = {"ʃa", "ŋa", "λόγος", "été", "ʃ@θa"};
    for (const QString& name : names) {
        TypeConstraint(h, std::to_string(name.size()) + "t");
        SaveConstraintAs(h, name);
    }
    QCOMPARE(h.services.messages, std::vector<std::string>{});
    const QDir save(h.folder.filePath("save"));
    QCOMPARE(save.entryList({"*.constraint"}, QDir::Files).size(), names.size());
    for (const QString& name : names) {
        // The file name is the name's UTF-8 bytes.
        const std::filesystem::path file = ToPath(h.folder.path()) / "save" / (name.toUtf8().toStdString() + ".constraintTxt");
        QVERIFY2(std::filesystem::exists(file), qPrintable(name));
    }

    QMenu* constraints = TopMenu(h, "&Constraints");
    QVERIFY(constraints);
    for (const char* name : {"ʃa", "ŋa", "λόγος", "été"})
        QVERIFY2(Item(constraints, QString::fromUtf8(name)), name);
    QAction* submenu = Item(constraints, "ʃ");
    QVERIFY(submenu && submenu->menu());
    QVERIFY(Item(submenu->menu(), "θa"));

    for (const QString& name : names) {
        TypeConstraint(h, "x");
        const qsizetype at = name.indexOf('@');
        QAction* leaf = at < 0 ? Item(constraints, name) : Item(Item(constraints, name.left(at))->menu(), name.mid(at + 1));
        leaf->trigger();
        QCOMPARE(QString::fromStdString(h.wb->ConstraintGrid().GridText()), QString::number(name.size()) + "t");
        QVERIFY2(StatusLabel(h)->text().endsWith("; Constraint: " + QString(name).replace('@', '>')),
                 qPrintable(StatusLabel(h)->text()));
    }
    QCOMPARE(h.services.messages, std::vector<std::string>{});
}

void TestNamesAndText::theFileDialogOffersNamesInAnyScript()
{
    Harness h;
    TypeConstraint(h, "ta");
    SaveConstraintAs(h, "été");
    qm_ui::QtServices services(h.window.get());
    bool listed = false;
    WhenDialogShown<QFileDialog>(h.window.get(), [&](QFileDialog* dialog) {
        auto* list = dialog->findChild<QListView*>("listView");
        for (int wait = 0; list && !listed && wait < 100; ++wait) {
            const QModelIndex root = list->rootIndex();
            for (int row = 0; row < list->model()->rowCount(root); ++row)
                listed = listed || list->model()->index(row, 0, root).data().toString() == "été.constraint";
            if (!listed)
                QTest::qWait(50);
        }
        // The name typed in the dialog's file name field, as a user would.
        if (auto* field = dialog->findChild<QLineEdit*>("fileNameEdit"))
            field->setText("été.constraint");
        // A file the dialog cannot find gets a warning box: closed, and the
        // dialog cancelled, so that the test fails instead of waiting.
        WhenDialogShown<QMessageBox>(dialog, [](QMessageBox* box) { box->reject(); });
        static_cast<QDialog*>(dialog)->accept(); // the file dialog's own accept checks the file exists
        if (dialog->isVisible())
            dialog->reject();
    });
    const std::optional<std::filesystem::path> chosen =
        services.ChooseFileToOpen("Constraints|*.constraint", h.wb->GetFolders().save);
    QVERIFY(listed);
    QVERIFY(chosen);
    QCOMPARE(chosen->filename().string(), std::string("\xc3\xa9t\xc3\xa9.constraint"));

    TypeConstraint(h, "x");
    h.services.fileChoice = chosen;
    h.Action("Fromfile1")->trigger();
    QCOMPARE(h.wb->ConstraintGrid().GridText(), std::string("ta"));
    QCOMPARE(h.services.messages, std::vector<std::string>{});
}

void TestNamesAndText::aNameInAnotherEncodingIsShownReplacedAndStillLoads()
{
    Harness h;
    const std::filesystem::path save = h.wb->GetFolders().save;
    // "été" written in a one-byte encoding: E9 is no UTF-8.
    const std::string latin1 = "\xe9t\xe9";
    std::filesystem::copy_file(QM_SOURCE_DIR "/tests/cli/data/voiced.constraint", save / (latin1 + ".constraint"));
    std::ofstream(save / (latin1 + ".constraintTxt"), std::ios::binary) << "da\r\n";
    h.window->Run([&] { h.wb->Run(qm::Command::LoadMenus); });

    const QString shown = QString(QChar::ReplacementCharacter) + "t" + QChar::ReplacementCharacter;
    QAction* leaf = Item(TopMenu(h, "&Constraints"), shown);
    QVERIFY(leaf);
    leaf->trigger();
    QCOMPARE(h.services.messages, std::vector<std::string>{});
    QCOMPARE(h.wb->ConstraintGrid().GridText(), std::string("da"));
    QCOMPARE(h.wb->ConstraintName(), latin1);
    QVERIFY(StatusLabel(h)->text().endsWith("; Constraint: " + shown));
}

void TestNamesAndText::theStatusLineShowsItsTextLiterally()
{
    Harness h;
    TypeConstraint(h, "ta");
    h.services.promptAnswers = {"x<b>y"};
    h.Action("Constraint2")->trigger();
    Item(TopMenu(h, "&Constraints"), "x<b>y")->trigger();

    QLabel* status = StatusLabel(h);
    const QString expected = "Group:|  Input: |   Output: ; Constraint: x<b>y";
    QCOMPARE(status->text(), expected);
    // Drawn as the same text in a plain-text label would be: no bold, and the
    // two- and three-blank gaps kept.
    QLabel plain;
    plain.setTextFormat(Qt::PlainText);
    plain.setFont(status->font());
    plain.setText(expected);
    QCOMPARE(status->sizeHint(), plain.sizeHint());
    QCOMPARE(status->textFormat(), Qt::PlainText);
}

void TestNamesAndText::aLabelTypedInPlaceKeepsItsScript()
{
    Harness h;
    auto* tree = h.Find<QTreeWidget>("tvInput");
    QTreeWidgetItem* k = tree->findItems("K", Qt::MatchExactly).value(0);
    QVERIFY(k);
    tree->editItem(k);
    auto* editor = tree->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->setText("Kʃ");
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(h.wb->InputTree().TopLevel()[5]->label, std::string("K\xca\x83"));
    QCOMPARE(tree->topLevelItem(5)->text(0), QString("Kʃ"));
}

QTEST_MAIN(TestNamesAndText)
#include "test_names_and_text.moc"
