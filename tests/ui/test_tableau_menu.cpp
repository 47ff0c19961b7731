// The Tableau menu of the main window, with real key and mouse events: its
// items run the tableau document's commands in the tableau window (forms
// typed into the grids, lines drawn with the mouse, candidates added with the
// keyboard staying in the main window, a new tableau and an opened one), and
// closing the program asks about a tableau not saved. What the commands do
// is tested without windows (tests/workbench/test_tableau_document*.cpp,
// test_tableau_cell.cpp).

#include "tableau_ui_support.h"
#include "ui_harness.h"

#include "tableau/tableau_file.h"
#include "ui/grid_widget.h"
#include "ui/tableau_window.h"

#include <QTableView>

namespace {

using namespace qm_test;

struct MainWindowGrids {
    Harness& h;
    qm_ui::GridWidget* input = h.Find<qm_ui::GridWidget>("sgInput");
    qm_ui::GridWidget* output = h.Find<qm_ui::GridWidget>("sgOutput");

    void ClickCell(qm_ui::GridWidget* grid, int column)
    {
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->CellRect(column).center());
    }

    // Empties the grid from its Clear menu item and types the form from column 0.
    void Retype(qm_ui::GridWidget* grid, const char* clearItem, const std::string& form)
    {
        QVERIFY(ChooseFromMenuBar(h, {"&Clear", clearItem}));
        ClickCell(grid, 0);
        QTest::keyClicks(grid, QString::fromStdString(form));
    }

    // The lines drawn as a user draws them, the mode off again after.
    void DrawLines(const qm::TPairs& lines)
    {
        QVERIFY(ChooseFromMenuBar(h, {"Co&rrespondence", "&Clear"}));
        for (const qm::TPair& line : lines) {
            ClickCell(input, line.first);
            ClickCell(output, line.second);
        }
        QVERIFY(ChooseFromMenuBar(h, {"Co&rrespondence", "&See relations"}));
        QVERIFY(!h.wb->CorrMode());
    }
};

class TestTableauMenu : public QObject {
    Q_OBJECT

private slots:
    void itemsRunTheTableauDocumentsCommands()
    {
        Harness h;
        SaveAllConstraints(*h.wb);
        MainWindowGrids grids{h};
        QVERIFY(!h.window->Tableau());

        // The first candidate from the menu opens the window; the second with
        // the item's key. The keyboard stays in the main window.
        grids.Retype(grids.input, "&Input", "kat");
        grids.Retype(grids.output, "&Output", "ka");
        grids.DrawLines({{0, 0}, {1, 1}});
        QVERIFY(ChooseFromMenuBar(h, {"&Tableau", "Add &Current Candidate"}));
        QVERIFY(h.window->Tableau() && h.window->Tableau()->isVisible());
        QCOMPARE(QApplication::activeWindow(), h.window.get());
        grids.Retype(grids.output, "&Output", "kat");
        grids.DrawLines({{0, 0}, {1, 1}, {2, 2}});
        grids.ClickCell(grids.output, 0);
        QTest::keyClick(grids.output, Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(QApplication::activeWindow(), h.window.get());
        qm_ui::TableauWindow& window = *h.window->Tableau();
        const qm::Tableau built = window.CurrentTableau();
        QCOMPARE(built.inputs.size(), size_t{1});
        QCOMPARE(built.inputs[0].candidates.size(), size_t{2});
        QCOMPARE(built.inputs[0].candidates[1].pairs, (qm::TPairs{{0, 0}, {1, 1}, {2, 2}}));
        QCOMPARE(window.Table()->model()->rowCount(), 3);
        QVERIFY(window.isWindowModified());
        QCOMPARE(window.Command(QStringLiteral("Undo"))->text(), QStringLiteral("&Undo Add Current Candidate"));

        // The window comes up from the menu.
        QVERIFY(ChooseFromMenuBar(h, {"&Tableau", "&Tableau Window"}));
        QTRY_COMPARE(QApplication::activeWindow(), &window);

        // New from the main window asks about the tableau not saved; Cancel keeps it.
        h.services.unsavedAnswers = {qm::UnsavedChanges::Cancel};
        QVERIFY(ChooseFromMenuBar(h, {"&Tableau", "&New Tableau"}));
        QCOMPARE(h.services.unsavedQuestions, std::vector<std::string>{"The new tableau has not been saved. Save it?"});
        QVERIFY(window.CurrentTableau() == built);
        h.services.unsavedAnswers = {qm::UnsavedChanges::Save};
        h.services.promptAnswers = {"kat"};
        QVERIFY(ChooseFromMenuBar(h, {"&Tableau", "&New Tableau"}));
        QVERIFY(window.CurrentTableau().inputs.empty());
        QCOMPARE(window.Table()->model()->rowCount(), 0);
        QCOMPARE(window.windowTitle(), QStringLiteral("Tableau - untitled[*]"));

        // Open from the main window: the file chosen.
        h.services.fileChoice = qm::TableauxFolder(h.wb->GetFolders()) / "kat.tableau";
        QVERIFY(ChooseFromMenuBar(h, {"&Tableau", "&Open Tableau..."}));
        QVERIFY(window.CurrentTableau() == built);
        QCOMPARE(window.windowTitle(), QStringLiteral("Tableau - kat[*]"));
        QVERIFY(!window.isWindowModified());
        QCOMPARE(window.Table()->model()->rowCount(), 3);
        QVERIFY(h.services.messages.empty());
    }

    // Closing the program asks about a tableau not saved: Cancel keeps the program open.
    void closingTheProgramAsksAboutAnUnsavedTableau()
    {
        Harness h;
        MainWindowGrids grids{h};
        grids.Retype(grids.input, "&Input", "kat");
        grids.Retype(grids.output, "&Output", "ka");
        QVERIFY(ChooseFromMenuBar(h, {"&Tableau", "Add &Current Candidate"}));
        h.services.unsavedAnswers = {qm::UnsavedChanges::Cancel};
        QVERIFY(!h.window->close());
        QVERIFY(h.window->isVisible());
        QCOMPARE(h.services.unsavedQuestions.size(), size_t{1});
        h.services.unsavedAnswers = {qm::UnsavedChanges::Discard};
        QVERIFY(h.window->close());
        QCOMPARE(h.services.unsavedQuestions.size(), size_t{2});
    }

    // The table writes the forms as transcriptions, IPA glyphs whether the
    // grids show them or not, with the typed form as the cell's tip.
    void formsAreTranscriptionsWithTheTypedFormAsTip()
    {
        Harness h;
        MainWindowGrids grids{h};
        grids.Retype(grids.input, "&Input", "Sa$");
        grids.Retype(grids.output, "&Output", "(.'Sa;.,$@;)");
        QVERIFY(ChooseFromMenuBar(h, {"&Tableau", "Add &Current Candidate"}));
        qm_ui::TableauWindow* window = h.window->Tableau();
        QVERIFY(window);
        const auto shown = [window] {
            QStringList texts;
            for (int row = 0; row < window->Table()->model()->rowCount(); ++row)
                texts << CellAt(window->Table(), row, 1).text().section(QStringLiteral("  \u26A0"), 0, 0);
            return texts;
        };
        const QStringList transcribed{QStringLiteral("/\u0283at\u0361\u0283/"),
                                      QStringLiteral("(\u02C8\u0283a\u02CCt\u0361\u0283\u0259)")};
        QCOMPARE(shown(), transcribed);
        QCOMPARE(CellAt(window->Table(), 0, 1).toolTip(), QStringLiteral("Sa$"));
        QTRY_VERIFY(window->Evaluated());
        QVERIFY(CellAt(window->Table(), 1, 1).toolTip().startsWith(QStringLiteral("(.'Sa;.,$@;)")));
        QVERIFY(ChooseFromMenuBar(h, {"&View", "Show &IPA"}));
        QCOMPARE(shown(), transcribed);
        QCOMPARE(window->CurrentTableau().inputs.at(0).candidates.at(0).row, std::string("(.'Sa;.,$@;)"));
    }
};

} // namespace

QTEST_MAIN(TestTableauMenu)
#include "test_tableau_menu.moc"
