// The Tableau menu of the main window, with real key and mouse events: forms
// typed into the grids, lines drawn with the mouse, candidates added from the
// main window, columns added from the saved constraints, the tableau saved,
// started anew and opened again from the menu, exported, and a cell shown
// back in the main window; every count equal to a single violations run.

#include "tableau_ui_support.h"
#include "ui_harness.h"

#include "model/read_file.h"
#include "tableau/tableau_file.h"
#include "ui/grid_widget.h"
#include "ui/tableau_window.h"

#include <QLabel>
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

    // The lines drawn as a user draws them: Correspondence > Clear (which
    // turns the mode on), a click in the input cell and one in the output
    // cell for each, and the mode off again, so that typing picks nothing.
    // With strayLine, a line is drawn and removed again first: the workbench
    // keeps a removed line as (-1, -1), which the tableau must not take.
    void DrawLines(const qm::TPairs& lines, bool strayLine)
    {
        QVERIFY(ChooseFromMenuBar(h, {"Co&rrespondence", "&Clear"}));
        for (int k = 0; strayLine && k < 2; ++k) {
            ClickCell(input, 0);
            ClickCell(output, 2);
        }
        QCOMPARE(h.wb->CorrCols().size(), size_t{strayLine});
        for (const qm::TPair& line : lines) {
            ClickCell(input, line.first);
            ClickCell(output, line.second);
        }
        QVERIFY(ChooseFromMenuBar(h, {"Co&rrespondence", "&See relations"}));
        QVERIFY(!h.wb->CorrMode());
    }
};

// The tab-delimited export's counts, candidate by candidate: the cells after
// the three leading ones of every line below the two heading lines.
std::vector<std::vector<int>> ExportedCounts(const std::string& text)
{
    std::vector<std::vector<int>> counts;
    size_t start = 0;
    for (int line = 0; start < text.size(); ++line) {
        const size_t end = text.find("\r\n", start);
        const std::string row = text.substr(start, end - start);
        start = end == std::string::npos ? text.size() : end + 2;
        if (line < 2)
            continue;
        const QStringList cells = QString::fromStdString(row).split(QLatin1Char('\t'));
        counts.emplace_back();
        for (qsizetype c = 3; c < cells.size(); ++c)
            counts.back().push_back(cells[c].toInt());
    }
    return counts;
}

class TestTableauMenu : public QObject {
    Q_OBJECT

private slots:
    void buildSaveReopenExportAndShowACellFromTheMainWindow()
    {
        Harness h;
        SaveAllConstraints(*h.wb);
        MainWindowGrids grids{h};
        QVERIFY(!h.window->Tableau());

        // The candidates typed, their lines drawn, and added: the first of
        // each input from the menu, the others with the menu item's key.
        // The first opens the window, and the keyboard stays in the main window.
        std::string typedInput;
        for (const Candidate& c : kCandidates) {
            if (c.input != typedInput)
                grids.Retype(grids.input, "&Input", c.input);
            grids.Retype(grids.output, "&Output", c.output);
            grids.DrawLines(c.lines, c.output == "ak");
            if (c.input != typedInput) {
                QVERIFY(ChooseFromMenuBar(h, {"&Tableau", "Add &Current Candidate"}));
            } else {
                grids.ClickCell(grids.output, 0);
                QTest::keyClick(grids.output, Qt::Key_K, Qt::ControlModifier);
            }
            typedInput = c.input;
            QVERIFY(h.window->Tableau() && h.window->Tableau()->isVisible());
            QCOMPARE(QApplication::activeWindow(), h.window.get());
        }
        qm_ui::TableauWindow& window = *h.window->Tableau();
        QCOMPARE(window.CurrentTableau().inputs.size(), size_t{3});
        for (size_t i = 0; i < 12; ++i) {
            const qm::TableauInput& input = window.CurrentTableau().inputs[i / 4];
            QCOMPARE(input.row, kCandidates[i].input);
            QCOMPARE(input.candidates[i % 4].row, kCandidates[i].output);
            QCOMPARE(input.candidates[i % 4].pairs, kCandidates[i].lines);
        }

        // The window comes up from the menu; the columns come from the saved constraints.
        QVERIFY(ChooseFromMenuBar(h, {"&Tableau", "&Tableau Window"}));
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        for (const auto& [name, form] : kConstraints)
            QVERIFY(ChooseFromMenuBar(window, {"&Edit", "Add &Column", QString::fromStdString(name)}));
        QCOMPARE(window.CurrentTableau().constraints, (std::vector<std::string>{"Max", "Dep", "NoT", "NoK", "NoA"}));
        QTRY_VERIFY(window.Evaluated());
        QVERIFY(window.CurrentEvaluation().Complete());

        // Saved, started anew and opened again, all from the main window's menu.
        h.services.promptAnswers = {"kat tak akta"};
        window.Command(QStringLiteral("Save"))->trigger();
        const std::filesystem::path file = qm::TableauxFolder(h.wb->GetFolders()) / "kat tak akta.tableau";
        QVERIFY(std::filesystem::exists(file));
        const qm::Tableau saved = window.CurrentTableau();
        QVERIFY(ChooseFromMenuBar(h, {"&Tableau", "&New Tableau"}));
        QVERIFY(window.CurrentTableau().inputs.empty());
        QCOMPARE(window.Table()->model()->rowCount(), 0);
        h.services.fileChoice = file;
        QVERIFY(ChooseFromMenuBar(h, {"&Tableau", "&Open Tableau..."}));
        QVERIFY(window.CurrentTableau() == saved);
        QTRY_VERIFY(window.Evaluated());
        const qm::Evaluation evaluation = window.CurrentEvaluation();
        QVERIFY(evaluation.Complete());

        // Exported in the ranking tools' format: the counts of the window.
        h.services.promptAnswers = {"kat tak akta"};
        QVERIFY(ChooseFromMenuBar(window, {"&File", "&Export", "Tab-delimited"}));
        const qm::FileBytes exported = qm::ReadWholeFile(qm::TableauxFolder(h.wb->GetFolders()) / "kat tak akta.txt");
        QVERIFY(exported.ok);
        std::vector<std::vector<int>> windowCounts;
        for (const auto& input : Counts(evaluation))
            windowCounts.insert(windowCounts.end(), input.begin(), input.end());
        QCOMPARE(ExportedCounts(exported.bytes), windowCounts);

        // A double click on /akta/ [ata] under NoT shows it in the main window:
        // the rows, the lines, the constraint loaded, and its one mark listed.
        QTableView* table = window.Table();
        const QModelIndex cell = table->model()->index(12, 5); // heading rows 0, 5 and 10; NoT is column 5
        QVERIFY(CellAt(table, 12, 1).text().startsWith(QStringLiteral("ata")));
        QCOMPARE(table->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("NoT"));
        table->scrollTo(cell);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
        QCOMPARE(table->currentIndex(), cell);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
        QCOMPARE(QString::fromStdString(h.wb->sgInput.Row()), QStringLiteral("akta"));
        QCOMPARE(QString::fromStdString(h.wb->sgOutput.Row()), QStringLiteral("ata"));
        QCOMPARE(h.wb->CorrCols(), (qm::TPairs{{0, 0}, {2, 1}, {3, 2}}));
        QCOMPARE(h.wb->ConstraintName, std::string("NoT"));
        QCOMPARE(h.Find<QTreeWidget>("tvVLoci")->topLevelItemCount(), evaluation.rows[2][1].Marks(2).value());
        QCOMPARE(h.Find<QTreeWidget>("tvVLoci")->topLevelItemCount(), 1);
        QTRY_COMPARE(QApplication::activeWindow(), h.window.get());

        // Every count is the violations command's on that candidate and saved constraint.
        const int nonZero = CompareWithSingleRuns(*h.wb, window.CurrentTableau(), evaluation);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(nonZero >= 20);
        QVERIFY(h.services.messages.empty());
    }

    // A tableau with changes not saved is asked about before New, Open or
    // closing the program replaces it: Cancel keeps it, Save writes it first,
    // Discard lets it go. A tableau as saved is replaced without a question.
    void unsavedChangesAreAskedAboutBeforeTheyAreLost()
    {
        Harness h;
        SaveAllConstraints(*h.wb);
        MainWindowGrids grids{h};
        grids.Retype(grids.input, "&Input", "kat");
        grids.Retype(grids.output, "&Output", "ka");
        QVERIFY(ChooseFromMenuBar(h, {"&Tableau", "Add &Current Candidate"}));
        qm_ui::TableauWindow& window = *h.window->Tableau();
        QVERIFY(window.HasUnsavedChanges());
        QVERIFY(window.isWindowModified()); // the title's asterisk
        const qm::Tableau built = window.CurrentTableau();
        auto& questions = h.services.unsavedQuestions;

        h.services.unsavedAnswers = {qm::UnsavedChanges::Cancel};
        QVERIFY(ChooseFromMenuBar(h, {"&Tableau", "&New Tableau"}));
        QCOMPARE(questions, std::vector<std::string>{"The new tableau has not been saved. Save it?"});
        QVERIFY(window.CurrentTableau() == built);

        h.services.unsavedAnswers = {qm::UnsavedChanges::Cancel};
        QVERIFY(!h.window->close());
        QVERIFY(h.window->isVisible());
        QVERIFY(window.CurrentTableau() == built);

        // Save: named, written, and only then replaced by the new tableau.
        h.services.unsavedAnswers = {qm::UnsavedChanges::Save};
        h.services.promptAnswers = {"kat"};
        QVERIFY(ChooseFromMenuBar(h, {"&Tableau", "&New Tableau"}));
        const std::filesystem::path file = qm::TableauxFolder(h.wb->GetFolders()) / "kat.tableau";
        const qm::TableauFileRead read = qm::LoadTableauFile(file);
        QVERIFY(read.tableau && *read.tableau == built);
        QVERIFY(window.CurrentTableau().inputs.empty());
        QVERIFY(!window.isWindowModified());

        // Opened again and changed: Save writes to its file without asking a name.
        h.services.fileChoice = file;
        QVERIFY(ChooseFromMenuBar(h, {"&Tableau", "&Open Tableau..."}));
        QCOMPARE(questions.size(), size_t{3}); // the empty new tableau was not asked about
        QVERIFY(!window.HasUnsavedChanges());
        QVERIFY(ChooseFromMenuBar(window, {"&Edit", "Add &Column", "NoT"}));
        QVERIFY(window.isWindowModified());
        const qm::Tableau changed = window.CurrentTableau();
        h.services.unsavedAnswers = {qm::UnsavedChanges::Save};
        QVERIFY(ChooseFromMenuBar(h, {"&Tableau", "&New Tableau"}));
        QCOMPARE(questions.back(), std::string("The tableau \"kat\" has changes that are not saved. Save them?"));
        QVERIFY(*qm::LoadTableauFile(file).tableau == changed);
        QVERIFY(window.CurrentTableau().inputs.empty());

        // Save answered, then the name prompt cancelled: nothing is replaced.
        QVERIFY(ChooseFromMenuBar(h, {"&Tableau", "Add &Current Candidate"}));
        const qm::Tableau unnamed = window.CurrentTableau();
        h.services.unsavedAnswers = {qm::UnsavedChanges::Save};
        h.services.promptAnswers = {};
        QVERIFY(!h.window->close());
        QVERIFY(window.CurrentTableau() == unnamed);

        // Discard lets the program end.
        h.services.unsavedAnswers = {qm::UnsavedChanges::Discard};
        QVERIFY(h.window->close());
        QCOMPARE(questions.size(), size_t{6});
    }

    // The table writes the forms as transcriptions, IPA glyphs whether the
    // grids show them or not, with the typed form as the cell's tip; the
    // tableau itself keeps the typed bytes, and the window's exports write
    // the transcriptions.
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
        QVERIFY(CellAt(window->Table(), 1, 1).toolTip().startsWith(QStringLiteral("(.'Sa;.,$@;)")));
        QVERIFY(ChooseFromMenuBar(h, {"&View", "Show &IPA"}));
        QCOMPARE(shown(), transcribed);
        QCOMPARE(window->CurrentTableau().inputs.at(0).candidates.at(0).row, std::string("(.'Sa;.,$@;)"));

        QTRY_VERIFY(window->Evaluated());
        const std::filesystem::path exported = qm::TableauxFolder(h.wb->GetFolders()) / "forms.csv";
        h.services.promptAnswers = {"forms"};
        window->Command(QStringLiteral("CSV"))->trigger();
        const qm::FileBytes csv = qm::ReadWholeFile(exported);
        QVERIFY2(csv.ok, exported.string().c_str());
        QVERIFY(csv.bytes.find("\xCA\x83" "at\xCD\xA1\xCA\x83,(\xCB\x88\xCA\x83" "a\xCB\x8C" "t\xCD\xA1\xCA\x83\xC9\x99),0") !=
                std::string::npos);
        h.services.promptAnswers = {"forms"};
        window->Command(QStringLiteral("HTML"))->trigger();
        const qm::FileBytes html = qm::ReadWholeFile(qm::TableauxFolder(h.wb->GetFolders()) / "forms.html");
        QVERIFY(html.ok);
        QVERIFY(html.bytes.find("<th colspan=\"2\">/\xCA\x83" "at\xCD\xA1\xCA\x83/</th>") != std::string::npos);
    }
};

} // namespace

QTEST_MAIN(TestTableauMenu)
#include "test_tableau_menu.moc"
