// The tableau window as drawn, with real key and mouse events: its menus and
// keys, the table's texts, fonts, colours and tips, the frequency editor,
// header drags, a cell shown in the main window on a double click, Undo of a
// removed row with the title's asterisk, the clipboard, and the progress bar
// of an evaluation on a worker thread. What the commands do is tested
// without the window (tests/workbench/test_tableau_document*.cpp).

#include "tableau_ui_support.h"
#include "ui_harness.h"

#include "library/atomic_file.h"
#include "tableau/tableau_file.h"
#include "ui/tableau_window.h"

#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QTableView>
#include <QToolBar>

namespace {

using namespace qm_test;

// /kat/ [kat] [ka]×7 [kata]×1 and /tak/ [tak] [ak]×3 under Max, Dep, NoT, NoK.
constexpr const char* kKatTak = "Quillmark tableau 1\nconstraint\tMax\nconstraint\tDep\nconstraint\tNoT\nconstraint\tNoK\n"
                                "input\tkat\ncandidate\tkat\t0:0,1:1,2:2\t0\ncandidate\tka\t0:0,1:1\t7\n"
                                "candidate\tkata\t0:0,1:1,2:2\t1\n"
                                "input\ttak\ncandidate\ttak\t0:0,1:1,2:2\t0\ncandidate\tak\t1:0,2:1\t3\n";

qm_ui::TableauWindow& OpenTableauWindow(Harness& h)
{
    [&] { QVERIFY(ChooseFromMenuBar(h, {"&Tableau", "&Tableau Window"})); }();
    qm_ui::TableauWindow& window = *h.window->Tableau();
    QApplication::setActiveWindow(&window);
    [&] { QVERIFY(QTest::qWaitForWindowActive(&window)); }();
    return window;
}

// The window with kat.tableau (/kat/ and /tak/) opened, its constraints saved.
qm_ui::TableauWindow& OpenKatTak(Harness& h)
{
    SaveAllConstraints(*h.wb);
    const std::filesystem::path file = qm::TableauxFolder(h.wb->GetFolders()) / "kat.tableau";
    qm::MakeFolder(file.parent_path());
    if (const auto failure = qm::WriteFileAtomically(file, kKatTak))
        QTest::qFail(failure->c_str(), __FILE__, __LINE__);
    qm_ui::TableauWindow& window = OpenTableauWindow(h);
    window.OpenFile(file);
    return window;
}

class TestTableauWindow : public QObject {
    Q_OBJECT

private slots:
    // The menus, captions and keys of the window, Edit's Undo and Redo among them.
    void menusAndKeys()
    {
        Harness h;
        qm_ui::TableauWindow& window = OpenTableauWindow(h);
        QStringList bar;
        for (QAction* action : window.menuBar()->actions())
            bar << action->text();
        QCOMPARE(bar, (QStringList{"&File", "&Edit", "&Tableau"}));
        const auto menu = [&](int k) { return Captions(*window.menuBar()->actions().at(k)->menu()); };
        QCOMPARE(menu(0), (QStringList{"New", "Open", "Save", "Save As",
                                       "&Export>Tab-delimited|CSV|Praat OTGrammar|LaTeX|HTML"}));
        QCOMPARE(menu(1), (QStringList{"&Undo", "&Redo", "-", "Copy", "Add Current Candidate",
                                       "Generate Candidates\u2026", "Add &Column>",
                                       "Remove Row", "Remove Column", "Move Row Up", "Move Row Down",
                                       "Move Column Left", "Move Column Right"}));
        QCOMPARE(menu(2), (QStringList{"Rank", "Evaluate Again", "Cancel Evaluation", "Marks as Asterisks",
                                       "Show Contenders Only", "Typology"}));
        // The platform's standard keys where the window had them.
        const struct {
            const char* command;
            QKeySequence key;
        } keys[] = {
            {"New", QKeySequence(QKeySequence::New)},       {"Open", QKeySequence(QKeySequence::Open)},
            {"Save", QKeySequence(QKeySequence::Save)},     {"Copy", QKeySequence(QKeySequence::Copy)},
            {"Remove Row", QKeySequence(QKeySequence::Delete)},
            {"Save As", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
            {"Undo", QKeySequence(Qt::CTRL | Qt::Key_Z)}, {"Cancel Evaluation", QKeySequence(Qt::Key_Escape)},
        };
        for (const auto& k : keys)
            QCOMPARE(window.Command(QString::fromLatin1(k.command))->shortcut(), k.key);
        QCOMPARE(window.Command(QStringLiteral("Redo"))->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))}));
        QVERIFY(!window.Command(QStringLiteral("Undo"))->isEnabled());
        QVERIFY(window.Command(QStringLiteral("Marks as Asterisks"))->isChecked());
        QStringList tools;
        for (QToolBar* bar : window.findChildren<QToolBar*>())
            for (QAction* action : bar->actions())
                tools << action->text();
        QCOMPARE(tools, (QStringList{"Open", "Save", "Add Current Candidate", "Rank", "Copy"}));
        QCOMPARE(window.windowTitle(), QStringLiteral("Tableau - untitled[*]"));
    }

    void drawingEditingAndUndo()
    {
        Harness h;
        qm_ui::TableauWindow& window = OpenKatTak(h);
        QTRY_VERIFY(window.Evaluated());
        QTableView* table = window.Table();
        QCOMPARE(window.windowTitle(), QStringLiteral("Tableau - kat[*]"));
        QVERIFY(!window.isWindowModified());

        // Under Max first the faithful [kat] wins; the attested [ka] is flagged.
        QCOMPARE(CellAt(table, 0, 1).text(), QStringLiteral("/kat/"));
        QVERIFY(CellAt(table, 0, 1).index.data(Qt::FontRole).value<QFont>().bold());
        QCOMPARE(CellAt(table, 0, 1).toolTip(), QStringLiteral("kat"));
        QCOMPARE(CellAt(table, 1, 0).text(), QStringLiteral("\u261E"));
        QCOMPARE(CellAt(table, 2, 0).text(), QString());
        QCOMPARE(CellAt(table, 2, 2).toolTip(), QStringLiteral("Attested but not optimal under this ranking"));
        QCOMPARE(CellAt(table, 2, 2).background().color(), QColor(255, 225, 170));
        QCOMPARE(CellAt(table, 2, 3).text(), QStringLiteral("*!"));
        QCOMPARE(CellAt(table, 2, 3).background().style(), Qt::NoBrush);
        QCOMPARE(CellAt(table, 2, 4).background().color(), QColor(200, 200, 200)); // shaded after its fatal mark
        QCOMPARE(CellAt(table, 1, 5).text(), QStringLiteral("*"));
        window.Command(QStringLiteral("Marks as Asterisks"))->trigger();
        QCOMPARE(CellAt(table, 2, 3).text(), QStringLiteral("1!"));
        QCOMPARE(CellAt(table, 1, 5).text(), QStringLiteral("1"));
        window.Command(QStringLiteral("Marks as Asterisks"))->trigger();
        QCOMPARE(CellAt(table, 2, 3).text(), QStringLiteral("*!"));

        // A frequency typed into its cell; a refused one leaves the cell showing the one kept.
        auto typeFrequency = [&](int row, const QString& typed) {
            table->setCurrentIndex(table->model()->index(row, 2));
            QTest::keyClick(table, Qt::Key_F2);
            QWidget* editor = QApplication::focusWidget();
            QVERIFY(editor && editor->parent() == table->viewport());
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, typed);
            QTest::keyClick(editor, Qt::Key_Return);
            QTRY_VERIFY(QApplication::focusWidget() != editor);
        };
        typeFrequency(1, QStringLiteral("9"));
        QCOMPARE(window.CurrentTableau().inputs[0].candidates[0].frequency, 9);
        QCOMPARE(CellAt(table, 1, 2).text(), QStringLiteral("9"));
        QVERIFY(window.isWindowModified());
        typeFrequency(1, QStringLiteral("many"));
        QCOMPARE(h.services.messages, std::vector<std::string>{"A frequency is a whole number from 0 up."});
        QCOMPARE(CellAt(table, 1, 2).text(), QStringLiteral("9"));
        QCOMPARE(window.Command(QStringLiteral("Undo"))->text(), QStringLiteral("&Undo Set Frequency"));
        QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(CellAt(table, 1, 2).text(), QStringLiteral("0"));
        QVERIFY(!window.isWindowModified());

        // The marks follow the frequency kept: [kata] no longer attested, no longer flagged.
        QCOMPARE(CellAt(table, 3, 2).toolTip(), QStringLiteral("Attested but not optimal under this ranking"));
        typeFrequency(3, QStringLiteral("0"));
        QCOMPARE(CellAt(table, 3, 2).toolTip(), QString());
        QCOMPARE(CellAt(table, 3, 2).background().style(), Qt::NoBrush);
        QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(CellAt(table, 3, 2).toolTip(), QStringLiteral("Attested but not optimal under this ranking"));

        // Delete removes the row pointed at; Ctrl+Z brings it back and the asterisk goes.
        table->setCurrentIndex(table->model()->index(2, 1)); // [ka]
        QTest::keyClick(table, Qt::Key_Delete);
        QCOMPARE(table->model()->rowCount(), 6);
        QCOMPARE(CellAt(table, 2, 1).text().section(QStringLiteral("  \u26A0"), 0, 0), QStringLiteral("kata"));
        QVERIFY(window.isWindowModified());
        QCOMPARE(window.Command(QStringLiteral("Undo"))->text(), QStringLiteral("&Undo Remove Row"));
        QVERIFY(ChooseFromMenuBar(window, {"&Edit", "&Undo Remove Row"}));
        QCOMPARE(table->model()->rowCount(), 7);
        QCOMPARE(CellAt(table, 2, 1).text().section(QStringLiteral("  \u26A0"), 0, 0), QStringLiteral("ka"));
        QCOMPARE(CellAt(table, 2, 3).text(), QStringLiteral("*!"));
        QVERIFY(!window.isWindowModified());
        QCOMPARE(window.Command(QStringLiteral("Redo"))->text(), QStringLiteral("&Redo Remove Row"));
        QTest::keyClick(table, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(table->model()->rowCount(), 6);
        QVERIFY(window.isWindowModified());
        QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); // nothing more to redo
        QCOMPARE(table->model()->rowCount(), 6);
        QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!window.isWindowModified());

        // A column from the saved constraints, chosen in the Add Column menu with the mouse.
        QMenu* menu = window.AddColumnMenu();
        menu->popup(window.mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QAction* item = menu->findChild<QAction*>(QStringLiteral("NoA"));
        QVERIFY(item);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        QTRY_VERIFY(!menu->isVisible());
        QCOMPARE(window.CurrentTableau().constraints, (std::vector<std::string>{"Max", "Dep", "NoT", "NoK", "NoA"}));
        QTRY_VERIFY(window.Evaluated());

        // Alt+Left moves the column pointed at, and the cell goes with it.
        table->setCurrentIndex(table->model()->index(1, 7));
        QTest::keyClick(table, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(window.CurrentTableau().constraints, (std::vector<std::string>{"Max", "Dep", "NoT", "NoA", "NoK"}));
        QCOMPARE(table->currentIndex(), table->model()->index(1, 6));
        // The header of Max dragged onto the last column.
        QHeaderView* header = table->horizontalHeader();
        const QPoint from(header->sectionViewportPosition(3) + 5, header->height() / 2);
        const QPoint to(header->sectionViewportPosition(7) + header->sectionSize(7) - 3, header->height() / 2);
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(header->viewport(), from + (to - from) * step / 10);
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, to);
        QCOMPARE(window.CurrentTableau().constraints, (std::vector<std::string>{"Dep", "NoT", "NoA", "NoK", "Max"}));
        QCOMPARE(header->visualIndex(3), 3); // the table drew its columns anew
        QCOMPARE(table->model()->headerData(7, Qt::Horizontal).toString(), QStringLiteral("Max"));
        QCOMPARE(window.Command(QStringLiteral("Undo"))->text(), QStringLiteral("&Undo Move Column"));

        // Rank: the ranking line, and the attested candidates win.
        QTest::keyClick(table, Qt::Key_R, Qt::ControlModifier);
        QVERIFY(window.RankingLine()->text().startsWith(QStringLiteral("Stratum 1:")));
        QVERIFY(window.RankingLine()->text().contains(QStringLiteral("   Stratum 2:")));
        QCOMPARE(CellAt(table, 2, 0).text(), QStringLiteral("\u261E"));
        QCOMPARE(CellAt(table, 2, 2).toolTip(), QString());
        window.grab().save(QStringLiteral(QM_BINARY_DIR "/tableau_window.png"));
        QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.RankingLine()->text(), QString());

        // Copy puts text and HTML on the clipboard.
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        const QMimeData* copied = QApplication::clipboard()->mimeData();
        QVERIFY(copied->hasHtml());
        QVERIFY(copied->html().contains(QStringLiteral("<table")));
        QVERIFY(copied->text().startsWith(QStringLiteral("\t\t\t")));

        // A double click on a cell shows that candidate and constraint in the main window.
        const QModelIndex cell = table->model()->index(6, 4); // /tak/ [ak] under NoT
        table->scrollTo(cell);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
        QCOMPARE(QString::fromStdString(h.wb->InputGrid().Row()), QStringLiteral("tak"));
        QCOMPARE(QString::fromStdString(h.wb->OutputGrid().Row()), QStringLiteral("ak"));
        QCOMPARE(h.wb->ConstraintName(), window.CurrentTableau().constraints[1]);
        QTRY_COMPARE(QApplication::activeWindow(), h.window.get());
        QCOMPARE(h.services.messages.size(), size_t{1});
    }

    // A failed cell says so, the tip says why; no hand in an input with one.
    // The bounded [kata] leaves the table and comes back; the rows below it
    // stay their own candidates, for the cells drawn and the row pointed at.
    void contendersOnlyHidesBoundedRows()
    {
        Harness h;
        qm_ui::TableauWindow& window = OpenKatTak(h);
        QTRY_VERIFY(window.Evaluated());
        QTableView* table = window.Table();
        QCOMPARE(table->model()->rowCount(), 7);
        QAction* contenders = window.Command(QStringLiteral("Show Contenders Only"));
        QVERIFY(contenders->isCheckable());
        contenders->trigger();
        QVERIFY(contenders->isChecked());
        QCOMPARE(table->model()->rowCount(), 6);
        QCOMPARE(window.RankingLine()->text(), QStringLiteral("1 harmonically bounded candidate hidden."));
        const QStringList shown = {"/kat/", "kat", "ka", "/tak/", "tak", "ak"};
        const QString warned = QStringLiteral("  \u26A0"); // these typed forms have no prosody
        for (int row = 0; row < shown.size(); ++row)
            QCOMPARE(CellAt(table, row, 1).text().remove(warned), shown[row]);
        // A click on [ak] points the document at /tak/'s second candidate.
        table->setCurrentIndex(table->model()->index(5, 1));
        QCOMPARE(window.Document().Current().input, 1);
        QCOMPARE(window.Document().Current().candidate, 1);
        contenders->trigger();
        QVERIFY(!contenders->isChecked());
        QCOMPARE(table->model()->rowCount(), 7);
        QCOMPARE(window.RankingLine()->text(), QString());
        QCOMPARE(CellAt(table, 3, 1).text().remove(warned), QStringLiteral("kata"));
        QVERIFY(!window.isWindowModified());
    }

    void failedCellsSayWhy()
    {
        Harness h;
        SaveConstraint(*h.wb, "NoT", "t");
        const std::filesystem::path file = h.wb->GetFolders().save / "broken.tableau";
        QVERIFY(!qm::WriteFileAtomically(file, "Quillmark tableau 1\nconstraint\tNoT\nconstraint\tGone\n"
                                               "input\tkat\ncandidate\tkat\t\t1\ncandidate\t{ka\t\t0\n"));
        qm_ui::TableauWindow& window = OpenTableauWindow(h);
        window.OpenFile(file);
        QTRY_VERIFY(window.Evaluated());
        QTableView* table = window.Table();
        QCOMPARE(CellAt(table, 1, 3).text(), QStringLiteral("*"));
        QCOMPARE(CellAt(table, 1, 4).text(), QStringLiteral("failed"));
        QCOMPARE(CellAt(table, 1, 4).toolTip(), QStringLiteral("Constraint not found!"));
        QCOMPARE(CellAt(table, 1, 4).background().color(), QColor(255, 205, 205));
        QCOMPARE(CellAt(table, 2, 3).text(), QStringLiteral("failed"));
        QVERIFY(CellAt(table, 2, 3).toolTip().contains(QStringLiteral("Unbalanced MORA")));
        QCOMPARE(CellAt(table, 1, 0).text(), QString());
    }

    void aLargeTableauShowsProgressAndCanBeCancelled()
    {
        Harness h;
        SaveConstraint(*h.wb, "NoT", "t");
        std::string text = "Quillmark tableau 1\nconstraint\tNoT\n";
        for (int i = 0; i < 60; ++i) {
            text += "input\t" + std::string(static_cast<size_t>(i % 40) + 1, 'k') + std::string(i / 40 + 1, 't') + "\n";
            for (int k = 0; k < 40; ++k)
                text += "candidate\t" + std::string(static_cast<size_t>(k), 't') + "(.'{+ka};)\t0:0\t0\n";
        }
        const std::filesystem::path file = h.wb->GetFolders().save / "large.tableau";
        QVERIFY(!qm::WriteFileAtomically(file, text));
        qm_ui::TableauWindow& window = OpenTableauWindow(h);
        window.OpenFile(file);
        QVERIFY(!window.Evaluated());
        QVERIFY(window.findChild<QProgressBar*>()->isVisible());
        QCOMPARE(CellAt(window.Table(), 1, 3).text(), QStringLiteral("\u2026"));
        QTest::keyClick(window.Table(), Qt::Key_Escape);
        QTRY_VERIFY(window.Evaluated());
        QVERIFY(window.Document().CurrentEvaluation().cancelled);
        QVERIFY(!window.findChild<QProgressBar*>()->isVisible());
        const int last = window.Table()->model()->rowCount() - 1;
        QCOMPARE(CellAt(window.Table(), last, 3).text(), QStringLiteral("failed"));
        QCOMPARE(CellAt(window.Table(), last, 3).toolTip(), QString::fromLatin1(qm::kEvaluationCancelledMessage));

        // Evaluating again gives every count.
        QTest::keyClick(window.Table(), Qt::Key_F5);
        QTRY_VERIFY_WITH_TIMEOUT(window.Evaluated(), 60000);
        QVERIFY(window.Document().CurrentEvaluation().Complete());
        QCOMPARE(CellAt(window.Table(), last, 3).text().count(QLatin1Char(0x2a)), 39); // its 39 t's
    }
};

} // namespace

QTEST_MAIN(TestTableauWindow)
#include "test_tableau_window.moc"
