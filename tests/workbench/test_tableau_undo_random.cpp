// Undo and redo in the tableau window over random sessions: every command
// row of its table (with cells pointed at, frequencies typed and headers
// dragged between them), in a temporary program folder. Undoing every step
// gives back the tableau, ranking and counts before the first; redoing them
// all gives those after the last, exactly.

#include "tableau_document_fixture.h"

#include "workbench/tableau_command_table.h"

#include <functional>
#include <random>

namespace qm {
namespace {

using testing::Counts;

// The state compared before and after the undo and redo runs: the tableau, the ranking report and
// the current evaluation's counts, compared member by member through the defaulted equality.
struct DocumentState {
    Tableau tableau;
    std::vector<std::string> ranking;
    std::vector<std::vector<std::vector<int>>> counts;
    bool operator==(const DocumentState&) const = default;
};

// A document that is not evaluated records a test failure without stopping the test, and its state
// is still returned for comparison.
DocumentState StateOf(const TableauDocument& doc)
{
    EXPECT_TRUE(doc.Evaluated());
    return {doc.CurrentTableau(), doc.RankingReport(), Counts(doc.CurrentEvaluation())};
}

// Both ends are included, so PickNumber(0, 3, random) gives 0, 1, 2 or 3; every draw comes from
// the one generator, so a seed replays the same session.
int PickNumber(int from, int to, std::mt19937& random) { return std::uniform_int_distribution<int>(from, to)(random); }

// One random step: the name goes into the traced list of steps, and run acts on the document,
// drawing any choices from the shared generator.
struct Action {
    std::string name;
    std::function<void(TableauDocument&, std::mt19937&)> run;
};

// Walks the command table depth first, so submenu rows become actions in the order they appear;
// separators add nothing.
void AddRowActions(const std::vector<TableauMenuRow>& rows, std::vector<Action>& actions)
{
    static const std::vector<std::string> columns = {"Max", "Dep", "NoT", "NoK"};
    for (const TableauMenuRow& row : rows) {
        switch (row.kind) {
        case TableauRowKind::Submenu: AddRowActions(row.items, actions); break;
        case TableauRowKind::Separator: break;
        case TableauRowKind::ConstraintColumns: {
            const auto add = row.addColumn;
            actions.push_back({row.objectName, [add](TableauDocument& doc, std::mt19937& random) {
                                   // Draws one of the four constraint names the test saves in the
                                   // folder before the document is made.
                                   const std::string& name = columns[static_cast<size_t>(PickNumber(0, 3, random))];
                                   doc.Run([&] { (doc.*add)(name); });
                               }});
            break;
        }
        case TableauRowKind::Command:
            // New and Open start a new document with a history of its own.
            if (row.run == &TableauDocument::New || row.run == &TableauDocument::Open)
                break;
            const auto run = row.run;
            actions.push_back({row.objectName, [run](TableauDocument& doc, std::mt19937&) { doc.Run(run); }});
            break;
        }
    }
}

std::vector<Action> AllActions()
{
    std::vector<Action> actions;
    AddRowActions(TableauMenuRows(), actions);
    // With no inputs the current cell is cleared; otherwise the input is drawn, and the candidate
    // and the constraint may each come out as -1, pointing at the heading or at no column.
    const auto pointAtACell = [](TableauDocument& doc, std::mt19937& random) {
        const Tableau& tableau = doc.CurrentTableau();
        if (tableau.inputs.empty())
            return doc.SetCurrent({});
        const int input = PickNumber(0, static_cast<int>(tableau.inputs.size()) - 1, random);
        const int candidates = static_cast<int>(tableau.inputs[static_cast<size_t>(input)].candidates.size());
        doc.SetCurrent({input, PickNumber(-1, candidates - 1, random),
                        PickNumber(-1, static_cast<int>(tableau.constraints.size()) - 1, random)});
    };
    // Pushed twice, so pointing at a cell is drawn twice as often as any single command.
    actions.push_back({"point at a cell", pointAtACell});
    actions.push_back({"point at a cell", pointAtACell});
    actions.push_back({"add a candidate", [](TableauDocument& doc, std::mt19937& random) {
                           static const std::vector<CurrentCandidate> candidates = {
                               {"kat", "kat", {{0, 0}, {1, 1}, {2, 2}}}, {"kat", "ka", {{0, 0}, {1, 1}}},
                               {"tak", "ak", {{1, 0}, {2, 1}}},         {"tak", "taka", {{0, 0}, {1, 1}, {2, 2}}},
                               {"akta", "ata", {{0, 0}, {2, 1}, {3, 2}}},
                           };
                           doc.Run([&] { doc.AddCandidate(candidates[static_cast<size_t>(PickNumber(0, 4, random))]); });
                       }});
    actions.push_back({"type a frequency", [](TableauDocument& doc, std::mt19937& random) {
                           // The leading space and the "x" make the typed text not always a plain
                           // number.
                           static const std::vector<std::string> typed = {"0", "1", "3", " 7", "x"};
                           const std::string text = typed[static_cast<size_t>(PickNumber(0, 4, random))];
                           // The input and candidate indices are drawn from 0 to 2 and 0 to 3
                           // whatever the tableau's size, so some point outside it.
                           doc.Run([&] { doc.SetFrequency(PickNumber(0, 2, random), PickNumber(0, 3, random), text); });
                       }});
    // The dialog answered: the row's own run is a Cancel here.
    actions.push_back({"generate candidates", [](TableauDocument& doc, std::mt19937& random) {
                           const int inputs = static_cast<int>(doc.CurrentTableau().inputs.size());
                           if (inputs == 0)
                               return;
                           GenerationOptions options;
                           // Only deletions and feet vary; every other option keeps its default.
                           options.deletions = PickNumber(0, 1, random);
                           options.feet = PickNumber(0, 1, random) == 1;
                           doc.Run([&] { doc.AddGeneratedCandidates(PickNumber(0, inputs - 1, random), options); });
                       }});
    actions.push_back({"drag a header", [](TableauDocument& doc, std::mt19937& random) {
                           // last is -1 when there are no constraints, and then nothing is
                           // dragged; from and to may be the same column.
                           const int last = static_cast<int>(doc.CurrentTableau().constraints.size()) - 1;
                           if (last < 0)
                               return;
                           doc.Run([&] { doc.MoveColumn(PickNumber(0, last, random), PickNumber(0, last, random)); });
                       }});
    return actions;
}

TEST(TableauUndoRedoRandom, UndoingEverythingGivesTheStartAndRedoingEverythingTheEnd)
{
    const std::vector<Action> actions = AllActions();
    // Thirty seeds, each with a new temporary folder and new fake services, so sessions share no
    // files or history.
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        testing::TempFolder root;
        testing::FakeServices services;
        std::mt19937 random(seed);
        const Folders folders = FoldersBesideProgram(root.path());
        // Saves the four constraints, with their forms, before the document exists, so the column
        // actions find them.
        for (const auto& [name, form] : {std::pair{"Max", "O"}, {"Dep", "I"}, {"NoT", "t"}, {"NoK", "k"}})
            testing::SaveTypedConstraint(folders.save, name, form);
        // Saves and exports name their files from this set; a name may be refused or cancelled.
        services.answerPrompt = [&random](const std::string&, const std::string&, const std::string&) {
            // The empty name and the one with a slash let saves and exports fail or be cancelled
            // within a session.
            static const std::vector<std::string> names = {"one", "two", "", "a/b"};
            return names[static_cast<size_t>(PickNumber(0, 3, random))];
        };
        TableauDocument doc(services, folders, testing::ShippedSegments(), {});
        // Evaluated first, so StateOf finds the start evaluated.
        doc.Run(&TableauDocument::EvaluateAgain); // the empty tableau's counts: none
        const DocumentState start = StateOf(doc);

        std::string steps;
        // Forty steps; their names are traced so a failing seed shows the session that led to it.
        for (int step = 0; step < 40; ++step) {
            const Action& action = actions[static_cast<size_t>(PickNumber(0, static_cast<int>(actions.size()) - 1, random))];
            steps += action.name + "; ";
            action.run(doc, random);
        }
        SCOPED_TRACE(steps);
        const DocumentState end = StateOf(doc);
        // Redo is possible at the end only when the last steps undid something; after redoing
        // every entry, the same availability must hold.
        const bool redoableAtEnd = doc.CanRedo(); // when the session ended with Undo
        size_t entries = 0;
        // The number of entries undone is also the number of redos that should reach the end
        // state.
        while (doc.CanUndo()) {
            doc.Run(&TableauDocument::Undo);
            ++entries;
        }
        // Staying below the history limit shows no entry was dropped; had one been dropped,
        // undoing everything could not reach the start.
        ASSERT_LT(entries, HistoryLimits{}.maxEntries);
        EXPECT_TRUE(StateOf(doc) == start);

        for (size_t i = 0; i < entries; ++i)
            doc.Run(&TableauDocument::Redo);
        EXPECT_EQ(doc.CanRedo(), redoableAtEnd);
        EXPECT_TRUE(StateOf(doc) == end);
        // Every count restored is a fresh run's.
        EXPECT_EQ(Counts(doc.CurrentEvaluation()),
                  Counts(EvaluateTableau(doc.CurrentTableau(), folders.save, testing::ShippedSegments())));
        // Stops at the first failing seed, so the trace shows a single session.
        if (::testing::Test::HasFailure())
            return;
    }
}

} // namespace
} // namespace qm
