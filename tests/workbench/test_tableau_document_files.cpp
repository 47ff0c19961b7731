// The tableau document's files: saving, opening, the question before unsaved
// changes are lost, the unsaved mark following the undo history, exports and
// the clipboard texts, and evaluation through a runner that delivers later.

#include "tableau_document_fixture.h"

#include "library/atomic_file.h"
#include "model/read_file.h"
#include "tableau/tableau_file.h"
#include "workbench/tableau_command_table.h"

namespace qm {
namespace {

using testing::KatTak;
using testing::TableauDocumentTest;

using TableauFiles = TableauDocumentTest;

TEST_F(TableauFiles, SaveAsNamesTheFileAndOpenBringsItBack)
{
    Build(KatTak());
    EXPECT_EQ(doc.DocumentName(), "untitled");
    EXPECT_TRUE(doc.HasUnsavedChanges());
    services.promptAnswers = {"final t"};
    doc.Run(&TableauDocument::Save); // no file yet: Save asks a name
    EXPECT_EQ(services.prompts.back().title, "Tableau name?");
    const std::filesystem::path file = TableauxFile("final t.tableau");
    EXPECT_EQ(doc.FilePath(), std::optional<std::filesystem::path>(file));
    EXPECT_EQ(doc.DocumentName(), "final t");
    EXPECT_FALSE(doc.HasUnsavedChanges());
    const Tableau saved = doc.CurrentTableau();
    const auto counts = testing::Counts(doc.CurrentEvaluation());

    doc.Run(&TableauDocument::New);
    EXPECT_TRUE(doc.CurrentTableau().inputs.empty());
    EXPECT_FALSE(doc.CanUndo()); // a new document, a new history
    EXPECT_EQ(doc.DocumentName(), "untitled");
    services.fileChoice = file;
    doc.Run(&TableauDocument::Open);
    EXPECT_EQ(services.fileRequests.back().filter, "Tableaux|*.tableau");
    EXPECT_EQ(services.fileRequests.back().startFolder, TableauxFolder(folders));
    EXPECT_EQ(doc.CurrentTableau(), saved);
    EXPECT_EQ(testing::Counts(doc.CurrentEvaluation()), counts);
    EXPECT_FALSE(doc.HasUnsavedChanges());
    EXPECT_TRUE(services.messages.empty());
    EXPECT_TRUE(services.unsavedQuestions.empty()); // neither the saved nor the empty tableau was asked about
}

// A faulty file is not opened: its faults are shown and the tableau stays.
TEST_F(TableauFiles, AFaultyFileIsNotOpened)
{
    Build(KatTak());
    const std::filesystem::path file = folders.save / "faulty.tableau";
    ASSERT_FALSE(WriteFileAtomically(file, "Quillmark tableau 1\nconstraint\tNoT\ncandidate\tka\t\t0\n"));
    doc.Run([&] { doc.OpenFile(file); });
    EXPECT_EQ(services.messages, std::vector<std::string>{"line 3: a candidate before any input"});
    EXPECT_EQ(doc.CurrentTableau(), KatTak());
    EXPECT_TRUE(doc.CanUndo());
}

// Lines left to the alignment are drawn on opening, count as the file says,
// are no unsaved change, and a save writes them out.
TEST_F(TableauFiles, AutoLinesAreDrawnOnOpeningAndWrittenOutBySave)
{
    const std::filesystem::path file = folders.save / "aligned.tableau";
    ASSERT_FALSE(WriteFileAtomically(file, "Quillmark tableau 1\nconstraint\tMax\n"
                                           "input\tpatka\ncandidate\tapata\tauto\t1\ncandidate\tpata\t\t0\n"));
    doc.Run([&] { doc.OpenFile(file); });
    const TableauInput& input = doc.CurrentTableau().inputs.at(0);
    EXPECT_EQ(input.candidates[0].pairs, (TPairs{{0, 1}, {1, 2}, {2, 3}, {4, 4}}));
    EXPECT_FALSE(input.candidates[0].alignPairs);
    EXPECT_TRUE(input.candidates[1].pairs.empty()); // an empty field: no lines
    EXPECT_FALSE(doc.HasUnsavedChanges());
    EXPECT_EQ(doc.CurrentEvaluation().rows[0][0].Marks(0), 1);  // the deleted /k/
    EXPECT_EQ(doc.CurrentEvaluation().rows[0][1].Marks(0), 5);  // every input segment unpaired

    doc.Run(FindTableauRow("Save")->run);
    const FileBytes saved = ReadWholeFile(file);
    ASSERT_TRUE(saved.ok);
    EXPECT_NE(saved.bytes.find("candidate\tapata\t0:1,1:2,2:3,4:4\t1\r\n"), std::string::npos);
    EXPECT_NE(saved.bytes.find("candidate\tpata\t\t0\r\n"), std::string::npos);
    EXPECT_EQ(saved.bytes.find("auto"), std::string::npos);
    EXPECT_TRUE(services.messages.empty());
}

// Save As and every export ask before they replace a file; Cancel writes
// nothing. The file the tableau came from is saved again without asking.
TEST_F(TableauFiles, ReplacingAFileAsksFirst)
{
    Build(KatTak());
    const std::filesystem::path folder = TableauxFolder(folders);
    services.promptAnswers = {"opened"};
    doc.Run(&TableauDocument::SaveAs);
    const struct {
        const char* command;
        const char* file;
        const char* writtenStart; // how the file written begins
    } cases[] = {
        {"Save As", "precious.tableau", "Quillmark tableau 1\r\n"},
        {"Tab-delimited", "precious.txt", "\t\t\tMax\tDep\tNoT\tNoK\r\n"},
        {"CSV", "precious.csv", "Input,Output,Frequency,Max,Dep,NoT,NoK\r\n"},
        {"Praat OTGrammar", "precious.OTGrammar", "File type = \"ooTextFile\""},
        {"LaTeX", "precious.tex", ""},
        {"HTML", "precious.html", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const std::filesystem::path file = folder / c.file;
        ASSERT_FALSE(WriteFileAtomically(file, "precious"));
        for (bool replace : {false, true}) {
            services.replaceQuestions.clear();
            services.promptAnswers = {"precious"};
            services.replaceAnswers = {replace};
            doc.Run(FindTableauRow(c.command)->run);
            EXPECT_EQ(services.prompts.back().title,
                      std::string(c.command) == "Save As" ? "Tableau name?" : "Export name?");
            EXPECT_EQ(services.replaceQuestions,
                      std::vector<std::string>{"The file \"" + std::string(c.file) + "\" already exists. Replace it?"});
            const FileBytes written = ReadWholeFile(file);
            ASSERT_TRUE(written.ok);
            if (replace)
                EXPECT_TRUE(written.bytes != "precious" && written.bytes.rfind(c.writtenStart, 0) == 0) << written.bytes;
            else
                EXPECT_EQ(written.bytes, "precious");
        }
    }
    EXPECT_EQ(doc.FilePath(), std::optional<std::filesystem::path>(folder / "precious.tableau"));

    // Its own file again, by Save As: no question.
    services.replaceQuestions.clear();
    services.promptAnswers = {"precious"};
    doc.Run(&TableauDocument::SaveAs);
    EXPECT_TRUE(services.replaceQuestions.empty());
    // A name that cannot be a file name is refused with its reason; Cancel does nothing.
    services.promptAnswers = {""};
    doc.Run(&TableauDocument::ExportCsv);
    EXPECT_TRUE(services.messages.empty());
    services.promptAnswers = {"a/b"};
    doc.Run(&TableauDocument::ExportCsv);
    EXPECT_EQ(services.messages.size(), size_t{1});
}

// A tableau with changes not saved is asked about before New or Open
// replaces it, or the program ends: Cancel keeps it, Save writes it first,
// Discard lets it go. A tableau as saved is replaced without a question.
TEST_F(TableauFiles, UnsavedChangesAreAskedAboutBeforeTheyAreLost)
{
    grids = CurrentCandidate{"kat", "ka", {}};
    doc.Run(&TableauDocument::AddCurrentCandidate);
    const Tableau built = doc.CurrentTableau();
    auto& questions = services.unsavedQuestions;

    services.unsavedAnswers = {UnsavedChanges::Cancel};
    doc.Run(&TableauDocument::New);
    EXPECT_EQ(questions, std::vector<std::string>{"The new tableau has not been saved. Save it?"});
    EXPECT_EQ(doc.CurrentTableau(), built);
    services.unsavedAnswers = {UnsavedChanges::Cancel};
    EXPECT_FALSE(doc.SaveOrDiscardChanges()); // as the program ends
    EXPECT_EQ(doc.CurrentTableau(), built);
    services.unsavedAnswers = {UnsavedChanges::Cancel};
    services.fileChoice = TableauxFile("x.tableau");
    doc.Run(&TableauDocument::Open);
    EXPECT_TRUE(services.fileRequests.empty()); // cancelled before the file was asked for

    // Save: named, written, and only then replaced by the new tableau.
    services.unsavedAnswers = {UnsavedChanges::Save};
    services.promptAnswers = {"kat"};
    doc.Run(&TableauDocument::New);
    const std::filesystem::path file = TableauxFile("kat.tableau");
    const TableauFileRead read = LoadTableauFile(file);
    ASSERT_TRUE(read.tableau.has_value());
    EXPECT_EQ(*read.tableau, built);
    EXPECT_TRUE(doc.CurrentTableau().inputs.empty());
    EXPECT_FALSE(doc.HasUnsavedChanges());

    // Opened again and changed: Save writes to its file without asking a name.
    services.fileChoice = file;
    doc.Run(&TableauDocument::Open);
    EXPECT_EQ(questions.size(), size_t{4}); // the empty new tableau was not asked about
    doc.Run([&] { doc.AddColumn("NoT"); });
    const Tableau changed = doc.CurrentTableau();
    services.unsavedAnswers = {UnsavedChanges::Save};
    const size_t prompts = services.prompts.size();
    doc.Run(&TableauDocument::New);
    EXPECT_EQ(questions.back(), "The tableau \"kat\" has changes that are not saved. Save them?");
    EXPECT_EQ(services.prompts.size(), prompts);
    EXPECT_EQ(*LoadTableauFile(file).tableau, changed);
    EXPECT_TRUE(doc.CurrentTableau().inputs.empty());

    // Save answered, then the name prompt cancelled: nothing is replaced.
    doc.Run(&TableauDocument::AddCurrentCandidate);
    const Tableau unnamed = doc.CurrentTableau();
    services.unsavedAnswers = {UnsavedChanges::Save};
    services.promptAnswers = {};
    EXPECT_FALSE(doc.SaveOrDiscardChanges());
    EXPECT_EQ(doc.CurrentTableau(), unnamed);

    // Discard lets it go.
    services.unsavedAnswers = {UnsavedChanges::Discard};
    EXPECT_TRUE(doc.SaveOrDiscardChanges());
    EXPECT_EQ(questions.size(), size_t{7});
}

// The unsaved mark follows the history: undoing back to the tableau saved
// clears it, redoing past it sets it again, and so does undoing past a save.
TEST_F(TableauFiles, TheUnsavedMarkFollowsTheHistory)
{
    Build(KatTak());
    services.promptAnswers = {"kat"};
    doc.Run(&TableauDocument::SaveAs);
    ASSERT_FALSE(doc.HasUnsavedChanges());
    const uint64_t revision = doc.Revision();

    doc.SetCurrent({0, 1, -1});
    doc.Run(FindTableauRow("Remove Row")->run);
    EXPECT_TRUE(doc.HasUnsavedChanges());
    doc.Run(FindTableauRow("Undo")->run);
    EXPECT_FALSE(doc.HasUnsavedChanges());
    EXPECT_NE(doc.Revision(), revision); // the window draws the title again
    doc.Run(FindTableauRow("Redo")->run);
    EXPECT_TRUE(doc.HasUnsavedChanges());
    doc.Run(&TableauDocument::Save);
    EXPECT_FALSE(doc.HasUnsavedChanges());
    doc.Run(&TableauDocument::Undo);
    EXPECT_TRUE(doc.HasUnsavedChanges());
    // Back to the save by other means than Redo: the same tableau is as saved.
    doc.SetCurrent({0, 1, -1});
    doc.Run(&TableauDocument::RemoveRow);
    EXPECT_FALSE(doc.HasUnsavedChanges());
}

// Exports and Copy write the forms as transcriptions, with the strata of the
// last ranking while the columns keep its order; Copy gives text and HTML.
TEST_F(TableauFiles, ExportsAndCopyWriteTranscriptionsAndTheStrataFound)
{
    doc.SetSymbols(&testing::ShippedIpaSymbols());
    grids = CurrentCandidate{"Sa$", "(.'Sa;.,$@;)", {}};
    doc.Run(&TableauDocument::AddCurrentCandidate);
    doc.Run([&] { doc.AddColumn("NoT"); });
    EXPECT_EQ(doc.CurrentTableau().inputs.at(0).candidates.at(0).row, "(.'Sa;.,$@;)"); // kept as typed
    services.promptAnswers = {"forms"};
    doc.Run(&TableauDocument::ExportCsv);
    const FileBytes csv = ReadWholeFile(TableauxFile("forms.csv"));
    ASSERT_TRUE(csv.ok);
    EXPECT_NE(csv.bytes.find("\xCA\x83" "at\xCD\xA1\xCA\x83,(\xCB\x88\xCA\x83" "a\xCB\x8C" "t\xCD\xA1\xCA\x83\xC9\x99),0"),
              std::string::npos)
        << csv.bytes;
    services.promptAnswers = {"forms"};
    doc.Run(&TableauDocument::ExportHtml);
    const FileBytes html = ReadWholeFile(TableauxFile("forms.html"));
    ASSERT_TRUE(html.ok);
    EXPECT_NE(html.bytes.find("<th colspan=\"2\">/\xCA\x83" "at\xCD\xA1\xCA\x83/</th>"), std::string::npos);

    doc.Run(&TableauDocument::New);
    Build(KatTak());
    doc.Run(&TableauDocument::Rank);
    services.promptAnswers = {"ranked"};
    doc.Run(&TableauDocument::ExportLatex);
    const FileBytes latex = ReadWholeFile(TableauxFile("ranked.tex"));
    ASSERT_TRUE(latex.ok);
    // Dep, NoT and NoK one stratum (dashed rules between them), then Max.
    EXPECT_NE(latex.bytes.find("\\begin{tabular}{|l|c|l|c:c:c|c|}"), std::string::npos) << latex.bytes;

    EXPECT_FALSE(doc.TakeClipboard().has_value());
    doc.Run(FindTableauRow("Copy")->run);
    const std::optional<TableauClipboard> copied = doc.TakeClipboard();
    ASSERT_TRUE(copied.has_value());
    EXPECT_EQ(copied->text.rfind("\t\t\tDep\tNoT\tNoK\tMax\r\n", 0), size_t{0}) << copied->text;
    EXPECT_NE(copied->html.find("<table"), std::string::npos);
    EXPECT_FALSE(doc.TakeClipboard().has_value()); // taken once
    EXPECT_TRUE(services.messages.empty());
}

// A column that cannot be read and a row that cannot be converted fail their
// cells; exports and Copy are refused, naming them.
TEST_F(TableauFiles, FailedCellsRefuseExportsAndCopy)
{
    const std::filesystem::path file = folders.save / "broken.tableau";
    ASSERT_FALSE(WriteFileAtomically(file, "Quillmark tableau 1\nconstraint\tNoT\nconstraint\tGone\n"
                                           "input\tkat\ncandidate\tkat\t\t1\ncandidate\t{ka\t\t0\n"));
    doc.Run([&] { doc.OpenFile(file); });
    const Evaluation& evaluation = doc.CurrentEvaluation();
    EXPECT_EQ(evaluation.Cell(0, 0, 0).marks, 1);
    EXPECT_EQ(evaluation.Cell(0, 0, 1).failure, "Constraint not found!");
    EXPECT_NE(evaluation.Cell(0, 1, 0).failure.find("Unbalanced MORA"), std::string::npos);

    for (const char* command : {"Copy", "CSV", "LaTeX"}) {
        SCOPED_TRACE(command);
        services.messages.clear();
        services.promptAnswers = {"broken"};
        doc.Run(FindTableauRow(command)->run);
        ASSERT_EQ(services.messages.size(), size_t{1});
        EXPECT_NE(services.messages[0].find("constraint Gone: Constraint not found!"), std::string::npos);
        EXPECT_EQ(services.prompts.size(), size_t{0}); // refused before a name is asked
    }
    EXPECT_FALSE(doc.TakeClipboard().has_value());
}

// Evaluation through a runner that delivers later, as the window's worker
// threads do: commands that need the counts wait for them, a result of an
// evaluation started before the tableau changed again is thrown away, and a
// cancelled evaluation fails the rows it did not reach.
TEST_F(TableauFiles, EvaluationThroughARunnerThatDeliversLater)
{
    testing::HeldRunner runner;
    doc.SetRunner(&runner);
    doc.Run([&] { doc.AddColumn("NoT"); });
    ASSERT_EQ(runner.jobs.size(), size_t{1});
    EXPECT_TRUE(doc.Evaluating());
    EXPECT_FALSE(doc.Evaluated());
    for (const char* command : {"Rank", "Copy", "CSV"}) {
        SCOPED_TRACE(command);
        services.messages.clear();
        doc.Run(FindTableauRow(command)->run);
        EXPECT_EQ(services.messages, std::vector<std::string>{"The tableau is still being evaluated."});
    }

    // A candidate added while the first evaluation runs: that one is stopped and its result not taken.
    grids = CurrentCandidate{"kat", "kat", {{0, 0}, {1, 1}, {2, 2}}};
    doc.Run(&TableauDocument::AddCurrentCandidate);
    ASSERT_EQ(runner.jobs.size(), size_t{2});
    EXPECT_GE(runner.joins, 1);
    runner.Finish(0);
    EXPECT_FALSE(doc.Evaluated());
    runner.Finish(1);
    ASSERT_TRUE(doc.Evaluated());
    EXPECT_FALSE(doc.Evaluating());
    EXPECT_EQ(doc.CurrentEvaluation().Cell(0, 0, 0).marks, 1);

    // A row moved while an evaluation runs starts it again on the new order.
    grids = CurrentCandidate{"kat", "ka", {{0, 0}, {1, 1}}};
    doc.Run(&TableauDocument::AddCurrentCandidate);
    ASSERT_EQ(runner.jobs.size(), size_t{3});
    doc.Run(&TableauDocument::MoveRowUp);
    ASSERT_EQ(runner.jobs.size(), size_t{4});
    runner.Finish(3);
    EXPECT_EQ(testing::Counts(doc.CurrentEvaluation()), (std::vector<std::vector<std::vector<int>>>{{{0}, {1}}}));

    // Cancelled: the rows not reached fail with their reason; Evaluate Again gives every count.
    doc.Run(FindTableauRow("Evaluate Again")->run);
    doc.Run(FindTableauRow("Cancel Evaluation")->run);
    runner.Finish(runner.jobs.size() - 1);
    ASSERT_TRUE(doc.Evaluated());
    EXPECT_TRUE(doc.CurrentEvaluation().cancelled);
    EXPECT_EQ(doc.CurrentEvaluation().Cell(0, 1, 0).failure, kEvaluationCancelledMessage);
    doc.Run(&TableauDocument::EvaluateAgain);
    runner.Finish(runner.jobs.size() - 1);
    EXPECT_TRUE(doc.CurrentEvaluation().Complete());

    // Undo while an evaluation runs: the state kept with its counts comes back with them.
    doc.Run([&] { doc.AddColumn("Max"); });
    doc.Run(&TableauDocument::Undo);
    EXPECT_TRUE(doc.Evaluated());
    EXPECT_TRUE(doc.CurrentEvaluation().Complete());
    doc.SetRunner(nullptr);
}

} // namespace
} // namespace qm
