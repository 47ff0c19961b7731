// The tableau window's commands without the window, command by command: what
// each does to the tableau and its counts, the name Undo gives it, and that
// Undo and Redo bring back the tableau and counts before and after it; the
// commands that find nothing to do or refuse, with their messages.

#include "tableau_document_fixture.h"

#include "tableau/tableau_file.h"
#include "workbench/tableau_command_table.h"

#include <functional>

namespace qm {
namespace {

using testing::Counts;
using testing::KatTak;
using testing::TableauDocumentTest;

using TableauCommands = TableauDocumentTest;

struct CommandCase {
    std::string name;      // the name Undo gives it
    TableauCell current;   // the cell pointed at before
    std::function<void(TableauDocument&, std::optional<CurrentCandidate>&)> run;
    std::function<void(Tableau&)> effect; // on the tableau before
    TableauCell currentAfter;
};

// A command row of the window's table, by its object name.
std::function<void(TableauDocument&, std::optional<CurrentCandidate>&)> Row(const std::string& objectName)
{
    const TableauMenuRow* row = FindTableauRow(objectName);
    EXPECT_TRUE(row) << objectName;
    const auto run = row ? row->run : nullptr;
    return [run](TableauDocument& doc, std::optional<CurrentCandidate>&) {
        if (run)
            doc.Run(run);
    };
}

void Outline(const std::vector<TableauMenuRow>& rows, const std::string& indent, std::string& text)
{
    for (const TableauMenuRow& row : rows) {
        if (row.kind == TableauRowKind::Separator) {
            text += indent + "-\n";
            continue;
        }
        text += indent + row.caption;
        if (!row.objectName.empty())
            text += " [" + row.objectName + "]";
        if (!row.shortcut.empty())
            text += " " + row.shortcut;
        if (!row.alternateShortcut.empty())
            text += " " + row.alternateShortcut;
        if (row.kind == TableauRowKind::ConstraintColumns)
            text += " (saved constraints)";
        if (row.Checkable())
            text += " (check)";
        text += "\n";
        Outline(row.items, indent + "  ", text);
    }
}

// The tableau window's menus and tool bar as the user sees them: captions,
// keys and order. Every command row runs a document member.
TEST(TableauCommandTable, MenuOutline)
{
    std::string text;
    Outline(TableauMenuRows(), "", text);
    EXPECT_EQ(text, "&File\n"
                    "  New [New] Ctrl+N\n"
                    "  Open [Open] Ctrl+O\n"
                    "  Save [Save] Ctrl+S\n"
                    "  Save As [Save As] Ctrl+Shift+S\n"
                    "  &Export\n"
                    "    Tab-delimited [Tab-delimited]\n"
                    "    CSV [CSV]\n"
                    "    Praat OTGrammar [Praat OTGrammar]\n"
                    "    LaTeX [LaTeX]\n"
                    "    HTML [HTML]\n"
                    "&Edit\n"
                    "  &Undo [Undo] Ctrl+Z\n"
                    "  &Redo [Redo] Ctrl+Shift+Z Ctrl+Y\n"
                    "  -\n"
                    "  Copy [Copy] Ctrl+C\n"
                    "  Add Current Candidate [Add Current Candidate] Ctrl+K\n"
                    "  Generate Candidates\u2026 [Generate Candidates\u2026]\n"
                    "  Add &Column [Add Column] (saved constraints)\n"
                    "  Remove Row [Remove Row] Del\n"
                    "  Remove Column [Remove Column] Shift+Del\n"
                    "  Move Row Up [Move Row Up] Alt+Up\n"
                    "  Move Row Down [Move Row Down] Alt+Down\n"
                    "  Move Column Left [Move Column Left] Alt+Left\n"
                    "  Move Column Right [Move Column Right] Alt+Right\n"
                    "&Tableau\n"
                    "  Rank [Rank] Ctrl+R\n"
                    "  Evaluate Again [Evaluate Again] F5\n"
                    "  Cancel Evaluation [Cancel Evaluation] Esc\n"
                    "  Marks as Asterisks [Marks as Asterisks] (check)\n"
                    "  Show Contenders Only [Show Contenders Only] (check)\n"
                    "  Typology [Typology]\n");
    for (const std::string& name : TableauToolBarRows()) {
        const TableauMenuRow* row = FindTableauRow(name);
        ASSERT_TRUE(row) << name;
        EXPECT_TRUE(row->run) << name;
    }
    EXPECT_EQ(TableauToolBarRows(), (std::vector<std::string>{"Open", "Save", "Add Current Candidate", "Rank", "Copy"}));
    EXPECT_EQ(FindTableauRow("Add Column"), nullptr); // a menu of its own, no command
}

TEST_F(TableauCommands, EachCommandChangesTheTableauAndUndoRedoTakeItBackAndAgain)
{
    const CommandCase cases[] = {
        {"Add Current Candidate", {},
         [](TableauDocument& doc, std::optional<CurrentCandidate>& grids) {
             grids = CurrentCandidate{"tak", "taka", {{0, 0}, {1, 1}, {2, 2}}};
             doc.Run(&TableauDocument::AddCurrentCandidate);
         },
         [](Tableau& t) { t.inputs[1].candidates.push_back({"taka", {{0, 0}, {1, 1}, {2, 2}}, 0}); },
         {1, 2, -1}},
        {"Add Current Candidate", {},
         [](TableauDocument& doc, std::optional<CurrentCandidate>& grids) {
             grids = CurrentCandidate{"akta", "ata", {{0, 0}, {2, 1}, {3, 2}}};
             doc.Run(&TableauDocument::AddCurrentCandidate);
         },
         [](Tableau& t) { t.inputs.push_back({"akta", {{"ata", {{0, 0}, {2, 1}, {3, 2}}, 0}}}); },
         {2, 0, -1}},
        {"Add Column", {0, 0, 1},
         [](TableauDocument& doc, std::optional<CurrentCandidate>&) { doc.Run([&] { doc.AddColumn("NoA"); }); },
         [](Tableau& t) { t.constraints.push_back("NoA"); }, {}},
        {"Remove Row", {0, 1, 2}, Row("Remove Row"),
         [](Tableau& t) { t.inputs[0].candidates.erase(t.inputs[0].candidates.begin() + 1); }, {}},
        {"Remove Row", {1, -1, -1}, Row("Remove Row"), [](Tableau& t) { t.inputs.erase(t.inputs.begin() + 1); }, {}},
        {"Remove Column", {1, 0, 1}, Row("Remove Column"),
         [](Tableau& t) { t.constraints.erase(t.constraints.begin() + 1); }, {}},
        {"Move Row Up", {0, 1, 2}, Row("Move Row Up"),
         [](Tableau& t) { std::swap(t.inputs[0].candidates[0], t.inputs[0].candidates[1]); }, {0, 0, -1}},
        {"Move Row Down", {0, -1, -1}, Row("Move Row Down"), [](Tableau& t) { std::swap(t.inputs[0], t.inputs[1]); },
         {1, -1, -1}},
        {"Move Row Down", {1, 0, 3}, Row("Move Row Down"),
         [](Tableau& t) { std::swap(t.inputs[1].candidates[0], t.inputs[1].candidates[1]); }, {1, 1, -1}},
        {"Move Column Left", {0, 2, 2}, Row("Move Column Left"),
         [](Tableau& t) { std::swap(t.constraints[1], t.constraints[2]); }, {0, 2, 1}},
        {"Move Column Right", {0, 0, 0}, Row("Move Column Right"),
         [](Tableau& t) { std::swap(t.constraints[0], t.constraints[1]); }, {0, 0, 1}},
        // A header dragged past two others; without a row, the first row is pointed at.
        {"Move Column", {},
         [](TableauDocument& doc, std::optional<CurrentCandidate>&) { doc.Run([&] { doc.MoveColumn(0, 2); }); },
         [](Tableau& t) { t.constraints = {"Dep", "NoT", "Max", "NoK"}; }, {0, -1, 2}},
        {"Set Frequency", {0, 0, -1},
         [](TableauDocument& doc, std::optional<CurrentCandidate>&) { doc.Run([&] { doc.SetFrequency(0, 0, " 12 "); }); },
         [](Tableau& t) { t.inputs[0].candidates[0].frequency = 12; }, {0, 0, -1}},
        // /tak/'s heading pointed at: its two syllabifications, after its candidates, in one step.
        {"Generate Candidates", {1, -1, -1},
         [this](TableauDocument& doc, std::optional<CurrentCandidate>&) {
             services.generationAnswers = {GenerationOptions{}};
             doc.Run(&TableauDocument::GenerateCandidates);
         },
         [](Tableau& t) {
             // The first carries the options as the command line writes them.
             t.inputs[1].candidates.push_back({".t{+a}k;", {{0, 1}, {1, 4}, {2, 6}}, 0, false,
                                               {"# quillmark-cli generate --input tak --deletions 0 --insertions 0 "
                                                "--changes 0 --nucleus vocalic --onset 2 --coda 2 --coda-moras both "
                                                "--limit 5000"}});
             t.inputs[1].candidates.push_back({".t{+a}{k};", {{0, 1}, {1, 4}, {2, 7}}, 0});
         },
         {1, 2, -1}},
        // The attested [ka] and [ak] win once Max is below Dep and NoT.
        {"Rank", {0, 0, 0}, Row("Rank"), [](Tableau& t) { t.constraints = {"Dep", "NoT", "NoK", "Max"}; }, {}},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        TableauDocument fresh{services, folders, testing::ShippedSegments(), [this] { return grids; }};
        TableauDocument& d = fresh;
        // Built by hand, not through the commands, so that the history holds only the command.
        const std::filesystem::path file = TableauxFile("start.tableau");
        std::filesystem::create_directories(file.parent_path());
        ASSERT_FALSE(SaveTableauFile(file, KatTak()).has_value());
        d.Run([&] { d.OpenFile(file); });
        ASSERT_FALSE(d.CanUndo());
        d.SetCurrent(c.current);
        const Tableau before = d.CurrentTableau();
        const auto countsBefore = Counts(d.CurrentEvaluation());

        c.run(d, grids);
        Tableau expected = before;
        c.effect(expected);
        EXPECT_EQ(d.CurrentTableau(), expected);
        ASSERT_TRUE(d.Evaluated());
        // Counts moved with their rows and columns are the counts of a fresh run.
        const auto countsAfter = Counts(EvaluateTableau(d.CurrentTableau(), folders.save, testing::ShippedSegments()));
        EXPECT_EQ(Counts(d.CurrentEvaluation()), countsAfter);
        EXPECT_EQ(d.Current(), c.currentAfter);
        EXPECT_EQ(d.UndoCaption(), "&Undo " + c.name);
        EXPECT_TRUE(d.HasUnsavedChanges());

        d.Run(&TableauDocument::Undo);
        EXPECT_EQ(d.CurrentTableau(), before);
        EXPECT_EQ(Counts(d.CurrentEvaluation()), countsBefore);
        EXPECT_FALSE(d.HasUnsavedChanges()); // back at the file's tableau
        EXPECT_EQ(d.RedoCaption(), "&Redo " + c.name);
        EXPECT_EQ(d.UndoCaption(), "&Undo");

        d.Run(&TableauDocument::Redo);
        EXPECT_EQ(d.CurrentTableau(), expected);
        EXPECT_EQ(Counts(d.CurrentEvaluation()), countsAfter);
        EXPECT_TRUE(services.messages.empty()) << services.messages.front();
        services.messages.clear();
    }
}

// KatTak() with comments above Max, NoK, /kat/, [ka] (two lines), /tak/ and [ak], and at the end.
Tableau CommentedKatTak()
{
    Tableau t = KatTak();
    t.columnComments = {{"Max", {"# Max"}}, {"NoK", {"# NoK"}}};
    t.inputs[0].commentsAbove = {"# kat"};
    t.inputs[0].candidates[1].commentsAbove = {"# ka", "# ka again"};
    t.inputs[1].commentsAbove = {"# tak"};
    t.inputs[1].candidates[1].commentsAbove = {"# ak"};
    t.trailingComments = {"# end"};
    return t;
}

// Each comment line after the line it stands above, in the file's order: "Max # Max", "/kat/[ka] # ka", "end # end".
std::vector<std::string> CommentPlaces(const Tableau& t)
{
    std::vector<std::string> places;
    const auto add = [&](const std::string& place, const CommentLines& comments) {
        for (const std::string& line : comments)
            places.push_back(place + " " + line);
    };
    for (const std::string& name : t.constraints)
        if (const auto found = t.columnComments.find(name); found != t.columnComments.end())
            add(name, found->second);
    for (const TableauInput& input : t.inputs) {
        add("/" + input.row + "/", input.commentsAbove);
        for (const TableauCandidate& candidate : input.candidates)
            add("/" + input.row + "/[" + candidate.row + "]", candidate.commentsAbove);
    }
    add("end", t.trailingComments);
    return places;
}

// A file's comments go with the row or column below them: moved with it,
// removed with it, and back with it on Undo.
TEST_F(TableauCommands, CommentsGoWithTheirRowsAndColumns)
{
    const std::vector<std::string> max = {"Max # Max"}, noK = {"NoK # NoK"},
                                   kat = {"/kat/ # kat", "/kat/[ka] # ka", "/kat/[ka] # ka again"},
                                   tak = {"/tak/ # tak", "/tak/[ak] # ak"}, end = {"end # end"};
    const auto join = [](std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const struct {
        const char* name;
        TableauCell current;
        std::function<void(TableauDocument&)> run;
        std::vector<std::string> places;
    } cases[] = {
        {"a candidate moved", {0, 1, -1}, [](TableauDocument& d) { d.Run(FindTableauRow("Move Row Down")->run); },
         join({max, noK, kat, tak, end})},
        {"an input moved", {1, -1, -1}, [](TableauDocument& d) { d.Run(FindTableauRow("Move Row Up")->run); },
         join({max, noK, tak, kat, end})},
        {"a column moved", {0, 0, 3}, [](TableauDocument& d) { d.Run(FindTableauRow("Move Column Left")->run); },
         join({max, noK, kat, tak, end})},
        {"a header dragged", {}, [](TableauDocument& d) { d.Run([&] { d.MoveColumn(3, 0); }); },
         join({noK, max, kat, tak, end})},
        {"ranked", {}, [](TableauDocument& d) { d.Run(FindTableauRow("Rank")->run); },
         join({noK, max, kat, tak, end})},
        {"a candidate removed", {0, 1, -1}, [](TableauDocument& d) { d.Run(FindTableauRow("Remove Row")->run); },
         join({max, noK, {"/kat/ # kat"}, tak, end})},
        {"an input removed", {0, -1, -1}, [](TableauDocument& d) { d.Run(FindTableauRow("Remove Row")->run); },
         join({max, noK, tak, end})},
        {"a column removed", {0, 0, 0}, [](TableauDocument& d) { d.Run(FindTableauRow("Remove Column")->run); },
         join({noK, kat, tak, end})},
        // A new column of the name is another column: the comments went with the old one.
        {"a column removed and added again", {0, 0, 0},
         [](TableauDocument& d) {
             d.Run(FindTableauRow("Remove Column")->run);
             d.Run([&] { d.AddColumn("Max"); });
         },
         join({noK, kat, tak, end})},
    };
    const std::filesystem::path file = TableauxFile("commented.tableau");
    std::filesystem::create_directories(file.parent_path());
    ASSERT_FALSE(SaveTableauFile(file, CommentedKatTak()).has_value());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc.Run([&] { doc.OpenFile(file); });
        ASSERT_EQ(doc.CurrentTableau(), CommentedKatTak());
        doc.SetCurrent(c.current);
        c.run(doc);
        EXPECT_EQ(CommentPlaces(doc.CurrentTableau()), c.places);
        EXPECT_TRUE(doc.HasUnsavedChanges());
        while (doc.CanUndo())
            doc.Run(&TableauDocument::Undo);
        EXPECT_EQ(CommentPlaces(doc.CurrentTableau()), join({max, noK, kat, tak, end}));
        EXPECT_EQ(doc.CurrentTableau(), CommentedKatTak());
        EXPECT_FALSE(doc.HasUnsavedChanges());
    }
    EXPECT_TRUE(services.messages.empty()) << services.messages.front();
}

// Commands that find nothing to act on change nothing, say nothing and leave no undo entry.
TEST_F(TableauCommands, CommandsWithNothingToActOnDoNothing)
{
    Build(KatTak());
    const struct {
        const char* command;
        TableauCell current;
    } cases[] = {
        {"Remove Row", {}},           {"Remove Column", {0, 0, -1}}, {"Move Row Up", {0, 0, 1}},
        {"Move Row Up", {0, -1, -1}}, {"Move Row Down", {1, 1, 0}},  {"Move Row Down", {1, -1, 0}},
        {"Move Row Up", {}},          {"Move Column Left", {0, 0, 0}}, {"Move Column Right", {0, 0, 3}},
        {"Move Column Left", {0, 0, -1}},
        // A cell no longer in the tableau.
        {"Remove Row", {2, -1, -1}}, {"Remove Row", {0, 3, -1}}, {"Move Row Down", {1, 2, -1}},
        {"Remove Column", {0, 0, 4}},
    };
    const Tableau built = doc.CurrentTableau();
    while (doc.CanUndo())
        doc.Run(&TableauDocument::Undo);
    while (doc.CanRedo())
        doc.Run(&TableauDocument::Redo);
    const std::string lastEntry = doc.UndoCaption();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        doc.SetCurrent(c.current);
        doc.Run(FindTableauRow(c.command)->run);
        EXPECT_EQ(doc.CurrentTableau(), built);
        EXPECT_EQ(doc.UndoCaption(), lastEntry);
        EXPECT_FALSE(doc.CanRedo());
    }
    for (auto [from, to] : {std::pair{0, 0}, {-1, 2}, {0, 4}, {4, 0}}) {
        doc.Run([&] { doc.MoveColumn(from, to); });
        EXPECT_EQ(doc.CurrentTableau(), built);
    }
    EXPECT_TRUE(services.messages.empty());
}

// Refusals say why, and change nothing.
TEST_F(TableauCommands, RefusalsSayWhyAndChangeNothing)
{
    Build(KatTak());
    const struct {
        const char* what;
        std::function<void(TableauDocument&, std::optional<CurrentCandidate>&)> run;
        std::string message;
    } cases[] = {
        {"a column twice", [](TableauDocument& d, auto&) { d.Run([&] { d.AddColumn("NoT"); }); },
         "The constraint \"NoT\" is already a column."},
        {"a candidate twice",
         [](TableauDocument& d, std::optional<CurrentCandidate>& grids) {
             // The same shown rows and lines: the empty cells at the end do not count.
             grids = CurrentCandidate{"kat  ", "ka ", {{0, 0}, {1, 1}}};
             d.Run(&TableauDocument::AddCurrentCandidate);
         },
         "This candidate is already in the tableau."},
        {"an empty input grid",
         [](TableauDocument& d, std::optional<CurrentCandidate>& grids) {
             grids = CurrentCandidate{"   ", "ka", {}};
             d.Run(&TableauDocument::AddCurrentCandidate);
         },
         "The input grid is empty."},
    };
    const Tableau built = doc.CurrentTableau();
    const std::string lastEntry = doc.UndoCaption();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        services.messages.clear();
        c.run(doc, grids);
        EXPECT_EQ(services.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(doc.CurrentTableau(), built);
        EXPECT_EQ(doc.UndoCaption(), lastEntry);
    }
    // No candidate at all (the main window has none to give): nothing happens.
    services.messages.clear();
    grids.reset();
    doc.Run(&TableauDocument::AddCurrentCandidate);
    EXPECT_EQ(doc.CurrentTableau(), built);
    EXPECT_TRUE(services.messages.empty());
}

// A frequency typed is kept when it is a whole number from 0 up (blanks
// around it do not matter); anything else is refused with a message and the
// frequency stays. Only a kept one is an undo entry.
TEST_F(TableauCommands, ATypedFrequencyIsKeptOnlyWhenItIsAWholeNumber)
{
    Build(KatTak());
    const struct {
        const char* typed;
        int kept;
        bool refused;
    } cases[] = {{" 4 ", 4, false}, {"-2", 4, true},  {"many", 4, true}, {"0", 0, false}, {"2.5", 0, true},
                 {"3", 3, false},   {"", 3, true},    {"+5", 5, false},  {"4x", 5, true}, {"99999999999", 5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        services.messages.clear();
        const uint64_t revision = doc.Revision();
        const Tableau before = doc.CurrentTableau();
        doc.Run([&] { doc.SetFrequency(0, 1, c.typed); });
        EXPECT_EQ(doc.CurrentTableau().inputs[0].candidates[1].frequency, c.kept);
        EXPECT_EQ(services.messages, c.refused ? std::vector<std::string>{"A frequency is a whole number from 0 up."}
                                               : std::vector<std::string>{});
        // The cell is drawn again either way: a refused one shows the frequency kept.
        EXPECT_NE(doc.Revision(), revision);
        if (!c.refused && before != doc.CurrentTableau()) {
            EXPECT_EQ(doc.UndoCaption(), "&Undo Set Frequency");
            doc.Run(&TableauDocument::Undo);
            EXPECT_EQ(doc.CurrentTableau(), before);
            doc.Run(&TableauDocument::Redo);
        }
    }
}

// Rank puts the columns in the order found and reports the strata; a tableau
// without a ranking says so and keeps its order.
TEST_F(TableauCommands, RankReportsTheStrataOrSaysWhyThereIsNone)
{
    Build(KatTak());
    doc.Run(&TableauDocument::Rank);
    EXPECT_EQ(doc.RankingReport(), (std::vector<std::string>{"Stratum 1: Dep, NoT, NoK", "Stratum 2: Max"}));
    EXPECT_EQ(doc.CurrentExportOptions().strata, (std::vector<size_t>{0, 0, 0, 1}));
    // Once the columns leave the ranking's order, its strata no longer describe them.
    doc.Run([&] { doc.MoveColumn(3, 0); });
    EXPECT_TRUE(doc.CurrentExportOptions().strata.empty());
    doc.Run(&TableauDocument::Undo);
    EXPECT_EQ(doc.CurrentExportOptions().strata, (std::vector<size_t>{0, 0, 0, 1}));
    doc.Run(&TableauDocument::Undo); // the ranking itself
    EXPECT_TRUE(doc.RankingReport().empty());
    EXPECT_EQ(doc.CurrentTableau().constraints, KatTak().constraints);

    // [kat] attested too: no ranking makes both [ka] and [kat] optimal.
    doc.Run([&] { doc.SetFrequency(0, 0, "9"); });
    const Tableau attested = doc.CurrentTableau();
    services.messages.clear();
    doc.Run(&TableauDocument::Rank);
    ASSERT_EQ(services.messages.size(), size_t{1});
    EXPECT_NE(services.messages[0].find("kat"), std::string::npos) << services.messages[0];
    EXPECT_EQ(doc.CurrentTableau(), attested);
    EXPECT_EQ(doc.UndoCaption(), "&Undo Set Frequency");
}

// The marks as asterisks or as numbers is how the table shows them, not a
// change to the tableau: no undo entry, no unsaved change.
TEST_F(TableauCommands, MarksAsAsterisksIsAViewOption)
{
    Build(KatTak());
    ASSERT_TRUE(doc.MarksAsAsterisks());
    const std::string lastEntry = doc.UndoCaption();
    const TableauMenuRow* row = FindTableauRow("Marks as Asterisks");
    ASSERT_TRUE(row && row->checked);
    doc.Run(row->run);
    EXPECT_FALSE((doc.*row->checked)());
    EXPECT_EQ(doc.UndoCaption(), lastEntry);
    doc.Run(row->run);
    EXPECT_TRUE(doc.MarksAsAsterisks());
}

// A line may end in an empty cell after the last symbol typed; the rows
// taken from the grids then hold that cell, so that the tableau saves and
// opens again with the line.
TEST_F(TableauCommands, ALineToAnEmptyCellKeepsThatCellInTheRow)
{
    grids = CurrentCandidate{"pat", "pa", {{0, 0}, {1, 1}, {2, 4}}};
    doc.Run(&TableauDocument::AddCurrentCandidate);
    EXPECT_EQ(doc.CurrentTableau().inputs.at(0).row, "pat");
    EXPECT_EQ(doc.CurrentTableau().inputs.at(0).candidates.at(0).row, "pa   ");
    // A later candidate with a line to a cell past the input's end widens the input's row.
    grids = CurrentCandidate{"pat", "pata", {{0, 0}, {1, 1}, {4, 2}}};
    doc.Run(&TableauDocument::AddCurrentCandidate);
    EXPECT_EQ(doc.CurrentTableau().inputs.at(0).row, "pat  ");
    services.promptAnswers = {"lines"};
    doc.Run(&TableauDocument::SaveAs);
    EXPECT_TRUE(services.messages.empty());
    const TableauFileRead read = LoadTableauFile(TableauxFile("lines.tableau"));
    ASSERT_TRUE(read.tableau.has_value());
    EXPECT_EQ(*read.tableau, doc.CurrentTableau());
}

} // namespace
} // namespace qm
