// The tableau window with real key and mouse events: a tableau of 3 inputs x
// 4 candidates x 5 saved constraints built from the main window's grids,
// reranked, edited, saved, reopened, exported and copied; every count equal
// to the violations command's on the same candidate and saved constraint.

#include "tableau_ui_support.h"
#include "ui_harness.h"

#include "model/read_file.h"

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

namespace {

using namespace qm_test;

class TestTableauWindow : public QObject {
    Q_OBJECT

private slots:
    void buildSaveReopenExportAndCompareWithSingleRuns()
    {
        Harness h;
        SaveAllConstraints(*h.wb);

        std::vector<std::tuple<std::string, qm::TableauCandidate, std::string>> shown;
        qm_ui::TableauWindowHooks hooks;
        hooks.currentCandidate = [&h]() -> std::optional<qm_ui::CurrentCandidate> {
            return qm_ui::CurrentCandidate{h.wb->sgInput.Row(), h.wb->sgOutput.Row(), h.wb->CorrCols()};
        };
        hooks.showCell = [&shown](const std::string& input, const qm::TableauCandidate& candidate,
                                  const std::string& constraint) { shown.emplace_back(input, candidate, constraint); };
        qm_ui::TableauWindow window(h.services, h.wb->GetFolders(), h.wb->Segments, hooks);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTableView* table = window.Table();

        // Columns from the saved constraints, chosen in the Add Column menu with the mouse.
        for (const auto& [name, form] : kConstraints) {
            QMenu* menu = window.AddColumnMenu();
            menu->popup(window.mapToGlobal(QPoint(20, 20)));
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            QAction* item = menu->findChild<QAction*>(QString::fromStdString(name));
            QVERIFY2(item, name.c_str());
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
            QTRY_VERIFY(!menu->isVisible());
        }
        QCOMPARE(window.CurrentTableau().constraints, (std::vector<std::string>{"Max", "Dep", "NoT", "NoK", "NoA"}));

        // Each candidate typed into the main window's grids, then Ctrl+K in the tableau window.
        for (const Candidate& c : kCandidates) {
            h.wb->sgInput.FillFromLine(c.input);
            h.wb->sgOutput.FillFromLine(c.output);
            h.wb->SetCorrCols(c.lines);
            QTest::keyClick(table, Qt::Key_K, Qt::ControlModifier);
        }
        QCOMPARE(window.CurrentTableau().inputs.size(), size_t{3});
        for (const qm::TableauInput& input : window.CurrentTableau().inputs)
            QCOMPARE(input.candidates.size(), size_t{4});
        QTRY_VERIFY(window.Evaluated());
        QVERIFY(window.CurrentEvaluation().Complete());

        // Frequencies typed into the table: the attested [ta] and [ata].
        // The editor commits once the key has been handled.
        auto editFrequency = [&](int row, int input, int candidate, int value) {
            table->setCurrentIndex(table->model()->index(row, 2));
            QTest::keyClick(table, Qt::Key_F2);
            QWidget* editor = QApplication::focusWidget();
            QVERIFY(editor && editor->parent() == table->viewport());
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, QString::number(value));
            QTest::keyClick(editor, Qt::Key_Return);
            QTRY_COMPARE(window.CurrentTableau().inputs[input].candidates[candidate].frequency, value);
        };
        editFrequency(7, 1, 1, 3);  // /kat/ heading is row 0, /tak/ heading 5, [ta] 7
        editFrequency(12, 2, 1, 2); // /akta/ heading 10, [ata] 12
        // Under Max first the faithful candidates win, and [ta] is flagged.
        QCOMPARE(CellAt(table, 1, 0).text(), QStringLiteral("\u261E"));
        QCOMPARE(CellAt(table, 7, 2).toolTip(), QStringLiteral("Attested but not optimal under this ranking"));
        QCOMPARE(CellAt(table, 2, 3).text(), QStringLiteral("*!"));
        QCOMPARE(CellAt(table, 2, 4).background().color(), QColor(200, 200, 200)); // shaded after its fatal mark
        QCOMPARE(CellAt(table, 2, 3).background().style(), Qt::NoBrush);

        // The marks as numbers.
        window.Command(QStringLiteral("Marks as Asterisks"))->trigger();
        QCOMPARE(CellAt(table, 2, 3).text(), QStringLiteral("1!"));
        window.Command(QStringLiteral("Marks as Asterisks"))->trigger();

        // Rerank by keys: NoA one to the left.
        table->setCurrentIndex(table->model()->index(1, 7));
        QTest::keyClick(table, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(window.CurrentTableau().constraints, (std::vector<std::string>{"Max", "Dep", "NoT", "NoA", "NoK"}));
        // And by the mouse: the header of Max dragged onto the last column.
        QHeaderView* header = table->horizontalHeader();
        const QPoint from(header->sectionViewportPosition(3) + 5, header->height() / 2);
        const QPoint to(header->sectionViewportPosition(7) + header->sectionSize(7) - 3, header->height() / 2);
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(header->viewport(), from + (to - from) * step / 10);
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, to);
        QCOMPARE(window.CurrentTableau().constraints, (std::vector<std::string>{"Dep", "NoT", "NoA", "NoK", "Max"}));
        QCOMPARE(header->visualIndex(3), 3); // the table drew its columns anew

        // Every count is the violations command's on that candidate and saved constraint.
        const int nonZero = CompareWithSingleRuns(*h.wb, window.CurrentTableau(), window.CurrentEvaluation());
        if (QTest::currentTestFailed())
            return;
        QVERIFY(nonZero >= 20);

        // Rank: the attested candidates win under the order found.
        QTest::keyClick(table, Qt::Key_R, Qt::ControlModifier);
        QVERIFY(window.RankingLine()->text().startsWith(QStringLiteral("Stratum 1:")));
        QCOMPARE(window.CurrentTableau().constraints.front(), std::string("Dep"));
        QCOMPARE(CellAt(table, 7, 0).text(), QStringLiteral("\u261E"));
        QCOMPARE(CellAt(table, 7, 2).toolTip(), QString());
        QCOMPARE(CellAt(table, 12, 0).text(), QStringLiteral("\u261E"));
        window.grab().save(QStringLiteral(QM_BINARY_DIR "/tableau_window.png"));

        // The LaTeX export draws the strata found: a solid rule where the
        // stratum changes, a dashed one inside a stratum.
        std::string columns = "|l|c|l|";
        for (const QString& stratum : window.RankingLine()->text().split(QStringLiteral("   "))) {
            for (qsizetype k = stratum.count(QLatin1Char(',')); k > 0; --k)
                columns += "c:";
            columns += "c|";
        }
        QVERIFY(columns.find(':') != std::string::npos); // a stratum of more than one constraint
        h.services.promptAnswers = {"ranked"};
        window.Command(QStringLiteral("LaTeX"))->trigger();
        const qm::FileBytes latex = qm::ReadWholeFile(qm::TableauxFolder(h.wb->GetFolders()) / "ranked.tex");
        QVERIFY(latex.ok);
        QVERIFY2(latex.bytes.find("\\begin{tabular}{" + columns + "}") != std::string::npos, latex.bytes.c_str());

        // A double click on a cell shows that candidate and constraint in the main window.
        table->scrollTo(table->model()->index(12, 4));
        const QRect cell = table->visualRect(table->model()->index(12, 4));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(shown.size(), size_t{1});
        QCOMPARE(std::get<0>(shown[0]), std::string("akta"));
        QCOMPARE(std::get<1>(shown[0]).row, std::string("ata"));
        QCOMPARE(std::get<2>(shown[0]), window.CurrentTableau().constraints[1]);

        // Save under a name, start anew, open it again.
        h.services.promptAnswers = {"final t"};
        QTest::keyClick(table, Qt::Key_S, Qt::ControlModifier);
        const std::filesystem::path file = qm::TableauxFolder(h.wb->GetFolders()) / "final t.tableau";
        QVERIFY(std::filesystem::exists(file));
        const qm::Tableau saved = window.CurrentTableau();
        const qm::Evaluation savedEvaluation = window.CurrentEvaluation();
        QTest::keyClick(table, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(window.CurrentTableau().inputs.empty());
        QCOMPARE(table->model()->rowCount(), 0);
        h.services.fileChoice = file;
        QTest::keyClick(table, Qt::Key_O, Qt::ControlModifier);
        QVERIFY(window.CurrentTableau() == saved);
        QTRY_VERIFY(window.Evaluated());
        QCOMPARE(Counts(window.CurrentEvaluation()), Counts(savedEvaluation));

        // Export as CSV into the tableaux folder, and copy as text and HTML.
        h.services.promptAnswers = {"final t"};
        window.Command(QStringLiteral("CSV"))->trigger();
        const qm::FileBytes csv = qm::ReadWholeFile(qm::TableauxFolder(h.wb->GetFolders()) / "final t.csv");
        QVERIFY(csv.ok);
        QVERIFY(csv.bytes.rfind("Input,Output,Frequency,", 0) == 0);
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        const QMimeData* copied = QApplication::clipboard()->mimeData();
        QVERIFY(copied->hasHtml());
        QVERIFY(copied->html().contains(QStringLiteral("<table")));
        QVERIFY(copied->text().startsWith(QStringLiteral("\t\t\t")));
        QVERIFY(h.services.messages.empty());
    }

    void failedCellsSayWhyAndExportsAreRefused()
    {
        Harness h;
        SaveConstraint(*h.wb, "NoT", "t");
        const std::filesystem::path file = h.wb->GetFolders().save / "broken.tableau";
        QVERIFY(!qm::WriteFileAtomically(file, "Quillmark tableau 1\nconstraint\tNoT\nconstraint\tGone\n"
                                               "input\tkat\ncandidate\tkat\t\t1\ncandidate\t{ka\t\t0\n"));
        qm_ui::TableauWindow window(h.services, h.wb->GetFolders(), h.wb->Segments, {});
        window.show();
        window.OpenFile(file);
        QTRY_VERIFY(window.Evaluated());
        QTableView* table = window.Table();
        QCOMPARE(CellAt(table, 1, 3).text(), QStringLiteral("*"));
        QCOMPARE(CellAt(table, 1, 4).text(), QStringLiteral("failed"));
        QCOMPARE(CellAt(table, 1, 4).toolTip(), QStringLiteral("Constraint not found!"));
        QCOMPARE(CellAt(table, 2, 3).text(), QStringLiteral("failed"));
        QVERIFY(CellAt(table, 2, 3).toolTip().contains(QStringLiteral("Unbalanced MORA")));
        QCOMPARE(CellAt(table, 1, 0).text(), QString()); // no hand in an input with a failed cell

        table->setFocus();
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(h.services.messages.size(), size_t{1});
        QVERIFY(h.services.messages[0].find("constraint Gone: Constraint not found!") != std::string::npos);

        // A faulty file is not opened at all.
        QVERIFY(!qm::WriteFileAtomically(file, "Quillmark tableau 1\nconstraint\tNoT\ncandidate\tka\t\t0\n"));
        window.OpenFile(file);
        QCOMPARE(h.services.messages.back(), std::string("line 3: a candidate before any input"));
        QCOMPARE(window.CurrentTableau().constraints.size(), size_t{2});
    }

    // A frequency typed into its cell is kept when it is a whole number from
    // 0 up (blanks around it do not matter); anything else is refused with a
    // message and the cell shows the frequency kept.
    void aTypedFrequencyIsKeptOnlyWhenItIsAWholeNumber()
    {
        Harness h;
        SaveConstraint(*h.wb, "NoT", "t");
        const std::filesystem::path file = h.wb->GetFolders().save / "kat.tableau";
        QVERIFY(!qm::WriteFileAtomically(file, "Quillmark tableau 1\nconstraint\tNoT\ninput\tkat\n"
                                               "candidate\tkat\t0:0,1:1,2:2\t1\ncandidate\tka\t0:0,1:1\t0\n"));
        qm_ui::TableauWindow window(h.services, h.wb->GetFolders(), h.wb->Segments, {});
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.OpenFile(file);
        QTRY_VERIFY(window.Evaluated());
        QTableView* table = window.Table();

        struct Case {
            const char* typed;
            int kept;
            bool refused;
        };
        const Case cases[] = {{" 4 ", 4, false}, {"-2", 4, true}, {"many", 4, true}, {"0", 0, false}, {"2.5", 0, true}, {"3", 3, false}};
        for (const Case& c : cases) {
            const size_t messages = h.services.messages.size();
            table->setCurrentIndex(table->model()->index(2, 2)); // [ka]
            QTest::keyClick(table, Qt::Key_F2);
            QWidget* editor = QApplication::focusWidget();
            QVERIFY(editor && editor->parent() == table->viewport());
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, QString::fromLatin1(c.typed));
            QTest::keyClick(editor, Qt::Key_Return);
            QTRY_VERIFY2(QApplication::focusWidget() != editor, c.typed); // committed and closed
            QCOMPARE(window.CurrentTableau().inputs[0].candidates[1].frequency, c.kept);
            QCOMPARE(CellAt(table, 2, 2).text(), QString::number(c.kept));
            QCOMPARE(h.services.messages.size(), messages + (c.refused ? 1 : 0));
            if (c.refused)
                QCOMPARE(h.services.messages.back(), std::string("A frequency is a whole number from 0 up."));
        }
        // The marks follow the frequency kept: [kat], attested, now loses to [ka] under NoT.
        QVERIFY(window.HasUnsavedChanges());
        QCOMPARE(CellAt(table, 2, 0).text(), QStringLiteral("\u261E"));
        QCOMPARE(CellAt(table, 1, 2).toolTip(), QStringLiteral("Attested but not optimal under this ranking"));
    }

    // Lines left to the alignment are drawn on opening, count as the file
    // says, are no unsaved change, and a save writes them out.
    void autoLinesAreDrawnOnOpeningAndWrittenOutBySave()
    {
        Harness h;
        SaveConstraint(*h.wb, "Max", "O");
        const std::filesystem::path file = h.wb->GetFolders().save / "aligned.tableau";
        QVERIFY(!qm::WriteFileAtomically(file, "Quillmark tableau 1\nconstraint\tMax\n"
                                               "input\tpatka\ncandidate\tapata\tauto\t1\ncandidate\tpata\t\t0\n"));
        qm_ui::TableauWindow window(h.services, h.wb->GetFolders(), h.wb->Segments, {});
        window.show();
        window.OpenFile(file);
        QTRY_VERIFY(window.Evaluated());
        const qm::TableauInput& input = window.CurrentTableau().inputs.at(0);
        QCOMPARE(input.candidates[0].pairs, (qm::TPairs{{0, 1}, {1, 2}, {2, 3}, {4, 4}}));
        QVERIFY(!input.candidates[0].alignPairs);
        QVERIFY(input.candidates[1].pairs.empty()); // an empty field: no lines
        QVERIFY(!window.HasUnsavedChanges());
        QCOMPARE(CellAt(window.Table(), 1, 3).text(), QStringLiteral("*")); // the deleted /k/
        QCOMPARE(CellAt(window.Table(), 2, 3).text(), QStringLiteral("**!***")); // every input segment unpaired

        QAction* save = window.findChild<QAction*>(QStringLiteral("Save"));
        QVERIFY(save);
        save->trigger();
        const qm::FileBytes saved = qm::ReadWholeFile(file);
        QVERIFY(saved.ok);
        QVERIFY(saved.bytes.find("candidate\tapata\t0:1,1:2,2:3,4:4\t1\r\n") != std::string::npos);
        QVERIFY(saved.bytes.find("candidate\tpata\t\t0\r\n") != std::string::npos);
        QVERIFY(saved.bytes.find("auto") == std::string::npos);
        QVERIFY(h.services.messages.empty());
    }

    // Save As and every export ask before they replace a file; Cancel writes
    // nothing. The file the tableau came from is saved again without asking.
    void replacingAFileAsksFirst()
    {
        Harness h;
        SaveConstraint(*h.wb, "NoT", "t");
        const std::filesystem::path folder = qm::TableauxFolder(h.wb->GetFolders());
        std::filesystem::create_directories(folder);
        const std::filesystem::path opened = folder / "opened.tableau";
        QVERIFY(!qm::WriteFileAtomically(opened, "Quillmark tableau 1\nconstraint\tNoT\ninput\tkat\n"
                                                 "candidate\tkat\t0:0,1:1,2:2\t1\n"));
        qm_ui::TableauWindow window(h.services, h.wb->GetFolders(), h.wb->Segments, {});
        window.show();
        window.OpenFile(opened);
        QTRY_VERIFY(window.Evaluated());
        QCOMPARE(window.Command(QStringLiteral("Save As"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));

        struct Case {
            const char* command;
            const char* file;
            const char* writtenStart; // how the file written begins
        };
        const Case cases[] = {
            {"Save As", "precious.tableau", "Quillmark tableau 1\r\n"},
            {"Tab-delimited", "precious.txt", "\t\t\tNoT\r\n"},
            {"CSV", "precious.csv", "Input,Output,Frequency,NoT\r\n"},
            {"Praat OTGrammar", "precious.OTGrammar", "File type = \"ooTextFile\""},
            {"LaTeX", "precious.tex", ""},
        };
        for (const Case& c : cases) {
            const std::filesystem::path file = folder / c.file;
            QVERIFY(!qm::WriteFileAtomically(file, "precious"));
            for (bool replace : {false, true}) {
                h.services.replaceQuestions.clear();
                h.services.promptAnswers = {"precious"};
                h.services.replaceAnswers = {replace};
                window.Command(QString::fromLatin1(c.command))->trigger();
                QCOMPARE(h.services.replaceQuestions,
                         std::vector<std::string>{"The file \"" + std::string(c.file) + "\" already exists. Replace it?"});
                const qm::FileBytes written = qm::ReadWholeFile(file);
                QVERIFY(written.ok);
                if (replace)
                    QVERIFY2(written.bytes != "precious" && written.bytes.rfind(c.writtenStart, 0) == 0, c.command);
                else
                    QCOMPARE(written.bytes, std::string("precious"));
            }
        }
        QCOMPARE(window.FilePath(), std::optional<std::filesystem::path>(folder / "precious.tableau"));

        // Its own file again, by Save As: no question.
        h.services.replaceQuestions.clear();
        h.services.promptAnswers = {"precious"};
        window.Command(QStringLiteral("Save As"))->trigger();
        QVERIFY(h.services.replaceQuestions.empty());
        QVERIFY(h.services.messages.empty());
    }

    // A line may end in an empty cell after the last symbol typed; the rows
    // taken from the grids then hold that cell, so that the tableau saves and
    // opens again with the line.
    void aLineToAnEmptyCellKeepsThatCellInTheRow()
    {
        Harness h;
        SaveConstraint(*h.wb, "NoT", "t");
        qm_ui::TableauWindowHooks hooks;
        hooks.currentCandidate = [] {
            return std::optional<qm_ui::CurrentCandidate>(qm_ui::CurrentCandidate{"pat", "pa", {{0, 0}, {1, 1}, {2, 4}}});
        };
        qm_ui::TableauWindow window(h.services, h.wb->GetFolders(), h.wb->Segments, hooks);
        window.show();
        window.Command(QStringLiteral("Add Current Candidate"))->trigger();
        QCOMPARE(window.CurrentTableau().inputs.at(0).row, std::string("pat"));
        QCOMPARE(window.CurrentTableau().inputs.at(0).candidates.at(0).row, std::string("pa   "));
        h.services.promptAnswers = {"lines"};
        window.Command(QStringLiteral("Save As"))->trigger();
        QVERIFY(h.services.messages.empty());
        const qm::TableauFileRead read = qm::LoadTableauFile(qm::TableauxFolder(h.wb->GetFolders()) / "lines.tableau");
        QVERIFY(read.tableau.has_value());
        QVERIFY(*read.tableau == window.CurrentTableau());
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
        qm_ui::TableauWindow window(h.services, h.wb->GetFolders(), h.wb->Segments, {});
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.OpenFile(file);
        QVERIFY(!window.Evaluated());
        QVERIFY(window.findChild<QProgressBar*>()->isVisible());
        QCOMPARE(CellAt(window.Table(), 1, 3).text(), QStringLiteral("\u2026"));
        QTest::keyClick(window.Table(), Qt::Key_Escape);
        QTRY_VERIFY(window.Evaluated());
        QVERIFY(window.CurrentEvaluation().cancelled);
        QVERIFY(!window.findChild<QProgressBar*>()->isVisible());
        const int last = window.Table()->model()->rowCount() - 1;
        QCOMPARE(CellAt(window.Table(), last, 3).text(), QStringLiteral("failed"));
        QCOMPARE(CellAt(window.Table(), last, 3).toolTip(), QString::fromLatin1(qm::kEvaluationCancelledMessage));

        // Evaluating again gives every count.
        QTest::keyClick(window.Table(), Qt::Key_F5);
        QTRY_VERIFY_WITH_TIMEOUT(window.Evaluated(), 60000);
        QVERIFY(window.CurrentEvaluation().Complete());
        QCOMPARE(CellAt(window.Table(), last, 3).text().count(QLatin1Char(0x2a)), 39); // its 39 t's
    }
};

} // namespace

QTEST_MAIN(TestTableauWindow)
#include "test_tableau_window.moc"
