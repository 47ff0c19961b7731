// Candidates generated into the tableau window's document, the candidates
// it hides when only contenders are shown, and the typology it shows: what
// each adds or hides, its undo, its messages, and the files left unchanged.

#include "tableau_document_fixture.h"

#include "generate/candidate_generator.h"
#include "generate/generation_command_line.h"
#include "model/read_file.h"
#include "tableau/tableau_file.h"

namespace qm {
namespace {

using testing::KatTak;
using testing::TableauDocumentTest;

class TableauGeneration : public TableauDocumentTest {
protected:
    void SetUp() override
    {
        TableauDocumentTest::SetUp();
        Build(KatTak());
    }

    void Generate(TableauCell current, std::optional<GenerationOptions> answer)
    {
        doc.SetCurrent(current);
        services.generationAnswers.push_back(std::move(answer));
        doc.Run(&TableauDocument::GenerateCandidates);
    }

    // The candidates shown of each input, as their rows.
    std::vector<std::vector<std::string>> ShownRows() const
    {
        std::vector<std::vector<std::string>> shown;
        const Tableau& tableau = doc.CurrentTableau();
        for (size_t i = 0; i < tableau.inputs.size(); ++i) {
            shown.emplace_back();
            for (size_t k = 0; k < tableau.inputs[i].candidates.size(); ++k)
                if (doc.CandidateShown(i, k))
                    shown.back().push_back(tableau.inputs[i].candidates[k].row);
        }
        return shown;
    }
};

GenerationOptions With(const std::function<void(GenerationOptions&)>& change)
{
    GenerationOptions options;
    change(options);
    return options;
}

// Each generation adds to the input of the row pointed at (its heading or a
// candidate), after its candidates, leaving out those there already, and
// says what it left out; one Undo takes all of it back.
TEST_F(TableauGeneration, AddsTheGeneratedSetToTheSelectedInputAsOneStep)
{
    const struct {
        const char* name;
        TableauCell current;
        GenerationOptions options;
        size_t input;
        std::vector<TableauCandidate> added;
        std::vector<std::string> messages;
    } cases[] = {
        {"the heading of /tak/", {1, -1, -1}, {}, 1,
         {{".t{+a}k;", {{0, 1}, {1, 4}, {2, 6}}, 0}, {".t{+a}{k};", {{0, 1}, {1, 4}, {2, 7}}, 0}}, {}},
        // A candidate of /kat/ stands for its input; [kt] has no nucleus.
        {"a candidate of /kat/, one deletion", {0, 2, 1}, With([](GenerationOptions& o) { o.deletions = 1; }), 0,
         {{".k{+a}t;", {{0, 1}, {1, 4}, {2, 6}}, 0},
          {".k{+a}{t};", {{0, 1}, {1, 4}, {2, 7}}, 0},
          {".k{+a};", {{0, 1}, {1, 4}}, 0},
          {".{+a}t;", {{1, 3}, {2, 5}}, 0},
          {".{+a}{t};", {{1, 3}, {2, 6}}, 0}},
         {"1 of 4 segment strings without a syllabification (no nucleus, or more segments next to a nucleus than "
          "an onset and a coda hold) gave no candidate."}},
        {"the limit reached", {0, -1, -1}, With([](GenerationOptions& o) { o.limit = 1; }), 0,
         {{".k{+a}t;", {{0, 1}, {1, 4}, {2, 6}}, 0}},
         {"Generation stopped at the limit of 1 candidate; 2 fit in a row."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        services.messages.clear();
        const Tableau before = doc.CurrentTableau();
        Generate(c.current, c.options);
        Tableau expected = before;
        auto& candidates = expected.inputs[c.input].candidates;
        const int first = static_cast<int>(candidates.size());
        candidates.insert(candidates.end(), c.added.begin(), c.added.end());
        // The first tells how they were made: these cases' messages are the generation's notes.
        candidates[first].commentsAbove = GenerationComments(before.inputs[c.input].row, c.options, c.messages);
        EXPECT_EQ(doc.CurrentTableau(), expected);
        EXPECT_EQ(services.messages, c.messages);
        EXPECT_EQ(doc.Current(), (TableauCell{static_cast<int>(c.input), first, -1}));
        EXPECT_EQ(doc.UndoCaption(), "&Undo Generate Candidates");
        ASSERT_TRUE(doc.Evaluated());
        EXPECT_EQ(testing::Counts(doc.CurrentEvaluation()), FreshCounts());
        EXPECT_EQ(doc.LastGenerationOptions(), c.options); // the dialog opens with them next time

        doc.Run(&TableauDocument::Undo);
        EXPECT_EQ(doc.CurrentTableau(), before);
        doc.Run(&TableauDocument::Redo);
        EXPECT_EQ(doc.CurrentTableau(), expected);
        doc.Run(&TableauDocument::Undo);
    }
}

// The saved file tells how generated candidates were made: above the first,
// the lines the command line prints for the same options. It opens again
// with them, and a second generation still finds its candidates there.
TEST_F(TableauGeneration, TheSavedFileTellsHowTheGeneratedCandidatesWereMade)
{
    const GenerationOptions options = With([](GenerationOptions& o) {
        o.insertSymbols = {'?'};
        o.insertions = 1;
        o.limit = 3;
    });
    const std::vector<std::string> comments = {
        "# quillmark-cli generate --input tak --deletions 0 --insert '?' --insertions 1 --changes 0 --nucleus vocalic "
        "--onset 2 --coda 2 --coda-moras both --limit 3",
        "# Generation stopped at the limit of 3 candidates; 12 fit in a row."};
    const Generation generation = qm::GenerateCandidates("tak", options, testing::ShippedSegments());
    ASSERT_EQ(GenerationComments("tak", options, GenerationNotes(generation, options)), comments);

    Generate({1, 1, -1}, options);
    services.promptAnswers = {"generated"};
    doc.Run(&TableauDocument::SaveAs);
    const FileBytes file = ReadWholeFile(TableauxFile("generated.tableau"));
    ASSERT_TRUE(file.ok);
    // Right below /tak/'s last candidate before, right above the first generated.
    const std::string expected = "candidate\tak\t1:0,2:1\t3\r\n" + comments[0] + "\r\n" + comments[1] + "\r\n" +
                                 "candidate\t.t{+a}k;\t0:1,1:4,2:6\t0\r\n";
    EXPECT_NE(file.bytes.find(expected), std::string::npos) << file.bytes;

    const Tableau saved = doc.CurrentTableau();
    doc.Run([&] { doc.OpenFile(TableauxFile("generated.tableau")); });
    EXPECT_EQ(doc.CurrentTableau(), saved);
    EXPECT_EQ(doc.CurrentTableau().inputs[1].candidates.size(), 5u);

    services.messages.clear();
    Generate({1, -1, -1}, options);
    EXPECT_EQ(doc.CurrentTableau(), saved);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].substr(0, services.messages[0].find('\n')), kEveryGeneratedCandidateThereMessage);
}

// The dialog is asked about the input pointed at, written as a reader writes
// it, starting from the options used last.
TEST_F(TableauGeneration, TheDialogIsAskedAboutTheInputWithTheOptionsUsedLast)
{
    doc.SetSymbols(&testing::ShippedIpaSymbols());
    const GenerationOptions first = With([](GenerationOptions& o) { o.maxCoda = 1; });
    Generate({1, 0, -1}, first);
    Generate({0, -1, -1}, std::nullopt);
    ASSERT_EQ(services.generationRequests.size(), 2u);
    EXPECT_EQ(services.generationRequests[0].inputRow, "tak");
    EXPECT_EQ(services.generationRequests[0].inputName, "/tak/");
    EXPECT_EQ(services.generationRequests[0].options, GenerationOptions{});
    EXPECT_EQ(services.generationRequests[0].segments, &testing::ShippedSegments());
    EXPECT_EQ(services.generationRequests[1].inputRow, "kat");
    EXPECT_EQ(services.generationRequests[1].options, first);
}

// What adds nothing says why (or, for Cancel, nothing) and leaves no undo entry.
TEST_F(TableauGeneration, AGenerationThatAddsNothingSaysWhyAndLeavesNoUndoEntry)
{
    Generate({1, -1, -1}, GenerationOptions{}); // /tak/'s two candidates, so that a second run finds them
    const Tableau before = doc.CurrentTableau();
    const std::string undo = doc.UndoCaption();
    const struct {
        const char* name;
        TableauCell current;
        std::optional<GenerationOptions> options;
        std::vector<std::string> messages;
        bool asked;
    } cases[] = {
        {"nothing pointed at", {}, GenerationOptions{}, {kChooseInputFirstMessage}, false},
        {"Cancel", {1, -1, -1}, std::nullopt, {}, true},
        {"all there already", {1, 0, -1}, GenerationOptions{}, {kEveryGeneratedCandidateThereMessage}, true},
        {"options that cannot be used", {1, -1, -1}, With([](GenerationOptions& o) { o.insertions = 1; }),
         {"Insertions need the symbols to insert."}, true},
        {"no syllable", {1, -1, -1}, With([](GenerationOptions& o) { o.nucleusFeature = "consonantal"; o.maxCoda = 0; o.maxOnset = 0; }),
         {"The input /tak/ gives no candidate with these options.\n"
          "1 of 1 segment string without a syllabification (no nucleus, or more segments next to a nucleus than an "
          "onset and a coda hold) gave no candidate."},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        services.messages.clear();
        services.generationRequests.clear();
        Generate(c.current, c.options);
        EXPECT_EQ(doc.CurrentTableau(), before);
        EXPECT_EQ(doc.UndoCaption(), undo);
        EXPECT_EQ(services.messages, c.messages);
        EXPECT_EQ(services.generationRequests.size(), c.asked ? 1u : 0u);
        services.generationAnswers.clear();
    }
}

// Candidates there already are left out and counted; the rest are added.
TEST_F(TableauGeneration, CandidatesThereAlreadyAreCountedAndNotAddedAgain)
{
    Generate({0, -1, -1}, GenerationOptions{});
    ASSERT_EQ(doc.CurrentTableau().inputs[0].candidates.size(), 5u);
    services.messages.clear();
    Generate({0, -1, -1}, With([](GenerationOptions& o) { o.deletions = 1; }));
    const auto& candidates = doc.CurrentTableau().inputs[0].candidates;
    ASSERT_EQ(candidates.size(), 8u);
    EXPECT_EQ(candidates[5].row, ".k{+a};");
    EXPECT_EQ(candidates[6].row, ".{+a}t;");
    EXPECT_EQ(candidates[7].row, ".{+a}{t};");
    // One message box: what the generation left out, then what was there already.
    EXPECT_EQ(services.messages,
              std::vector<std::string>{"1 of 4 segment strings without a syllabification (no nucleus, or more segments "
                                       "next to a nucleus than an onset and a coda hold) gave no candidate.\n"
                                       "2 of the candidates generated were already in the tableau: not added again."});
}

// /kat/ [kata] has every mark [kat] has and one more: hidden, and only it.
// Hiding changes neither the tableau, nor its file, nor the history.
TEST_F(TableauGeneration, ShowContendersOnlyHidesTheBoundedCandidatesAndShowsThemAgain)
{
    const std::filesystem::path file = TableauxFile("kattak.tableau");
    services.promptAnswers = {"kattak"};
    doc.Run(&TableauDocument::SaveAs);
    const std::string undo = doc.UndoCaption();
    const uint64_t shape = doc.ShapeRevision();
    const std::vector<std::vector<std::string>> all = {{"kat", "ka", "kata"}, {"tak", "ak"}};
    ASSERT_EQ(ShownRows(), all);

    doc.SetCurrent({0, 2, 1}); // on [kata]
    doc.Run(&TableauDocument::ToggleContendersOnly);
    EXPECT_TRUE(doc.ContendersOnly());
    EXPECT_EQ(ShownRows(), (std::vector<std::vector<std::string>>{{"kat", "ka"}, {"tak", "ak"}}));
    EXPECT_EQ(doc.HiddenCandidatesNote(), "1 harmonically bounded candidate hidden.");
    EXPECT_NE(doc.ShapeRevision(), shape); // the window lays out its rows anew
    EXPECT_EQ(doc.Current(), TableauCell{}); // no command acts on a row not shown
    EXPECT_EQ(doc.CurrentTableau(), KatTak());
    EXPECT_FALSE(doc.HasUnsavedChanges());
    EXPECT_EQ(doc.UndoCaption(), undo);

    // Saved while hidden, the file still holds [kata].
    doc.Run(&TableauDocument::Save);
    const TableauFileRead read = LoadTableauFile(file);
    ASSERT_TRUE(read.tableau);
    EXPECT_EQ(*read.tableau, KatTak());

    // A candidate added that is bounded is hidden once evaluated; shown again when the option is off.
    grids = CurrentCandidate{"tak", "taka", {{0, 0}, {1, 1}, {2, 2}}};
    doc.Run(&TableauDocument::AddCurrentCandidate);
    EXPECT_EQ(doc.Current(), TableauCell{}); // not the hidden row it was added as
    EXPECT_EQ(ShownRows(), (std::vector<std::vector<std::string>>{{"kat", "ka"}, {"tak", "ak"}}));
    EXPECT_EQ(doc.HiddenCandidatesNote(), "2 harmonically bounded candidates hidden.");
    doc.Run(&TableauDocument::ToggleContendersOnly);
    EXPECT_FALSE(doc.ContendersOnly());
    EXPECT_EQ(doc.HiddenCandidatesNote(), "");
    EXPECT_EQ(ShownRows(), (std::vector<std::vector<std::string>>{{"kat", "ka", "kata"}, {"tak", "ak", "taka"}}));
    EXPECT_TRUE(services.messages.empty()) << services.messages.front();
}

// Before the counts are there nothing can be called bounded: every candidate is shown.
TEST_F(TableauGeneration, EveryCandidateIsShownUntilTheEvaluationEnds)
{
    testing::HeldRunner runner;
    doc.SetRunner(&runner);
    doc.Run(&TableauDocument::ToggleContendersOnly);
    doc.Run(&TableauDocument::EvaluateAgain);
    ASSERT_FALSE(doc.Evaluated());
    EXPECT_EQ(ShownRows(), (std::vector<std::vector<std::string>>{{"kat", "ka", "kata"}, {"tak", "ak"}}));
    runner.Finish(runner.jobs.size() - 1);
    EXPECT_EQ(ShownRows(), (std::vector<std::vector<std::string>>{{"kat", "ka"}, {"tak", "ak"}}));
    doc.SetRunner(nullptr);
}

// Max, Dep, NoT, NoK over /kat/ and /tak/: [kata] never wins, so /kat/ has
// two outcomes and /tak/ two; Max above NoT gives [kat] and [tak] together,
// NoT above Max [ka] and [ak] (if NoK is low enough not to matter, which it
// is: every candidate has one k). The mixed languages need Max both above
// and below NoT: impossible.
TEST_F(TableauGeneration, TypologyShowsTheLanguagesWithTheirRankingsAndExportsThem)
{
    services.typologyExports = {TypologyExport::TabDelimited, TypologyExport::Csv};
    services.promptAnswers = {"languages", "languages"};
    const std::string undo = doc.UndoCaption();
    doc.Run(&TableauDocument::ShowTypology);
    ASSERT_EQ(services.typologies.size(), 1u);
    const TypologyTable& table = services.typologies[0];
    EXPECT_EQ(table.header, (std::vector<std::string>{"Language", "/kat/", "/tak/", "Ranking"}));
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0][0], "1");
    EXPECT_EQ(table.rows[0][1], "kat");
    EXPECT_EQ(table.rows[0][2], "tak");
    EXPECT_EQ(table.rows[1][1], "ka");
    EXPECT_EQ(table.rows[1][2], "ak");
    EXPECT_EQ(table.count, "2 languages");
    EXPECT_TRUE(services.messages.empty()) << services.messages.front();

    const FileBytes tsv = ReadWholeFile(TableauxFile("languages.txt"));
    const FileBytes csv = ReadWholeFile(TableauxFile("languages.csv"));
    ASSERT_TRUE(tsv.ok);
    ASSERT_TRUE(csv.ok);
    EXPECT_EQ(tsv.bytes.substr(0, tsv.bytes.find("\r\n")), "Language\tkat\ttak\tRanking");
    EXPECT_EQ(csv.bytes.substr(0, csv.bytes.find("\r\n")), "Language,kat,tak,Ranking");
    EXPECT_NE(tsv.bytes.find("\r\n1\tkat\ttak\t" + table.rows[0][3] + "\r\n"), std::string::npos) << tsv.bytes;
    EXPECT_EQ(doc.CurrentTableau(), KatTak());
    EXPECT_EQ(doc.UndoCaption(), undo); // it only shows
}

TEST_F(TableauGeneration, TypologyWaitsForTheCounts)
{
    testing::HeldRunner runner;
    doc.SetRunner(&runner);
    doc.Run(&TableauDocument::EvaluateAgain);
    doc.Run(&TableauDocument::ShowTypology);
    EXPECT_TRUE(services.typologies.empty());
    EXPECT_EQ(services.messages, std::vector<std::string>{kTableauStillEvaluatingMessage});
    doc.SetRunner(nullptr);
}

} // namespace
} // namespace qm
