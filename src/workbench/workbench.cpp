/*
 * Start-up, the clear commands, grid keys, the forms handed in whole, and help for the Workbench.
 * Commands that take arguments wrap their work in Run, so a Run nested inside joins the command
 * already running. Clears call NameCommand, so Run can keep the state from before them as an undo
 * entry. A representation is shown by emptying its tree and refilling it through ShowInTree, which
 * reports a fill that could not finish. OwnGrid turns a grid reference held by a view into the
 * workbench's own grid.
 */
#include "workbench/workbench.h"

#include "model/text.h"
#include "trees/labels.h"

#include <cstdio>
#include <stdexcept>

namespace qm {

Workbench::Workbench(Services& services, Folders folders) : services_(services), folders_(std::move(folders)) {}

void Workbench::StartUp(std::optional<SegmentTable> givenTable)
{
    Run([&] {
        // The run state is reset before the table and menus are read.
        SetCorrMode(false);
        pendingInCol_ = -1;
        pendingOutCol_ = -1;
        groupName_.clear();
        inputName_.clear();
        outputName_.clear();
        constraintName_.clear();
        statusSources_ = StatusSources{};
        SetCorrCols({});

        // A given table wins over the program folder's file; when neither exists, only a message
        // is shown and segments_ keeps what it held.
        if (givenTable)
            segments_ = std::move(*givenTable);
        else if (auto table = LoadSegmentTable(folders_.program))
            segments_ = std::move(*table);
        else
            services_.ShowMessage(kMissingSegmentsMessage);

        MakeFolder(folders_.save); // a folder that cannot be made is reported by the first save
        LoadMenus();

        // Each tree is emptied before its representation is added, so no items from an earlier
        // start-up stay.
        for (auto [rep, tree] : {std::pair{&candidate_.Output, &tvOutput}, std::pair{&candidate_.Input, &tvInput},
                                 std::pair{&constraint_, &tvConstraint}}) {
            tree->Clear();
            ShowInTree(*rep, *tree);
        }
    });
}

void Workbench::ShowInTree(const TRepresentation& rep, TreeModel& tree)
{
    if (!AddRepToTV(rep, tree))
        services_.ShowMessage(kUpdateTreeFailedMessage);
}

void Workbench::ShowRepresentation(int tag, TRepresentation rep)
{
    Run([&] {
        // A tag with no representation, such as the violation list, returns here and the rep
        // passed in is dropped.
        TRepresentation* shown = OwnRepresentation(tag);
        if (!shown)
            return;
        *shown = std::move(rep);
        // Any tag other than input or output selects the constraint tree.
        TreeModel& tree = tag == kTagInput ? tvInput : tag == kTagOutput ? tvOutput : tvConstraint;
        tree.Clear();
        ShowInTree(*shown, tree);
    });
}

void Workbench::UseSegmentTable(SegmentTable table)
{
    Run([&] { segments_ = std::move(table); });
}

// ---- Clear commands ----------------------------------------------------------

namespace {

// Every clear of the input, output or constraint empties all three of the candidate's relation
// lists.
void EmptyCandidateRelations(TCandidate& candidate)
{
    candidate.CorrRs.clear();
    candidate.CandKRs.clear();
    candidate.CandGRs.clear();
}
} // namespace

void Workbench::ClearAll()
{
    NameCommand("Clear All");
    // Called before anything is emptied, so a constraint edited by hand and replaced here is
    // announced in the status line.
    ConstraintReplaced();
    tvInput.Clear();
    tvOutput.Clear();
    tvConstraint.Clear();
    tvVLoci.Clear();
    // The violation list is emptied with the forms, so it does not count as out of date
    // afterwards.
    NoteViolationListEmptied();
    candidate_.Output = TRepresentation{};
    candidate_.Input = TRepresentation{};
    constraint_ = TRepresentation{};
    EmptyCandidateRelations(candidate_);
    // The recorded grid columns of all three forms go with them, while the grids keep their text.
    for (int tag : {kTagInput, kTagOutput, kTagConstraint})
        ForgetFormColumns(tag);
    ShowInTree(candidate_.Input, tvInput);
    ShowInTree(candidate_.Output, tvOutput);
    ShowInTree(constraint_, tvConstraint);
}

void Workbench::ShowEmpty(TRepresentation& rep, TreeModel& tree)
{
    rep = TRepresentation{};
    tree.Clear();
    ShowInTree(rep, tree);
}

void Workbench::ClearInput()
{
    NameCommand("Clear Input");
    EmptyCandidateRelations(candidate_);
    ForgetFormColumns(kTagInput);
    ShowEmpty(candidate_.Input, tvInput);
}

void Workbench::ClearOutput()
{
    NameCommand("Clear Output");
    EmptyCandidateRelations(candidate_);
    ForgetFormColumns(kTagOutput);
    ShowEmpty(candidate_.Output, tvOutput);
}

void Workbench::ClearConstraint()
{
    NameCommand("Clear Constraint");
    ConstraintReplaced();
    EmptyCandidateRelations(candidate_);
    ForgetFormColumns(kTagConstraint);
    ShowEmpty(constraint_, tvConstraint);
}

// Only the grid's cells are emptied; the representation and its recorded columns stay.
void Workbench::ClearInputGrid()
{
    NameCommand("Clear Input Grid");
    sgInput.Clear();
}

void Workbench::ClearOutputGrid()
{
    NameCommand("Clear Output Grid");
    sgOutput.Clear();
}

void Workbench::ClearConstraintGrid()
{
    NameCommand("Clear Constraint Grid");
    sgConstraint.Clear();
}

// ---- Grids ----------------------------------------------------------------------

void Workbench::TypeInGrid(const Grid& shown, int code)
{
    Run([&] {
        Grid& grid = OwnGrid(shown);
        NameCommand(kTypingCommand);
        // typingNow_ tells the history which grid this keystroke went to, so keystrokes in one
        // grid can share one "Typing" entry.
        typingNow_ = &grid;
        const int before = grid.CurrentColumn();
        grid.KeyPress(code);
        // When the key moved the column, the pick runs as a nested Run inside this same command.
        if (grid.CurrentColumn() != before)
            SelectGridCell(grid, grid.CurrentColumn());
    });
}

void Workbench::DeleteInGrid(const Grid& shown)
{
    Run([&] {
        NameCommand("Delete");
        OwnGrid(shown).DeleteKey();
    });
}

void Workbench::SelectGridCell(const Grid& shown, int column)
{
    Run([&] {
        Grid& grid = OwnGrid(shown);
        grid.SetCurrentColumn(column);
        // The constraint grid only moves its column; it has no pick.
        if (&grid == &sgInput)
            PickInputColumn(column);
        else if (&grid == &sgOutput)
            PickOutputColumn(column);
    });
}

// Neither fill calls NameCommand, so neither leaves an undo entry.
void Workbench::FillGrid(const Grid& grid, std::string_view row)
{
    Run([&] { OwnGrid(grid).FillFromRow(row); });
}

void Workbench::FillGridFromLine(const Grid& grid, std::string_view line)
{
    Run([&] { OwnGrid(grid).FillFromLine(line); });
}

Grid& Workbench::OwnGrid(const Grid& grid)
{
    for (Grid* own : {&sgInput, &sgOutput, &sgConstraint})
        if (own == &grid)
            return *own;
    // The exception escapes into Run, which ends the command and reports it through Services.
    throw std::logic_error("a grid that is not one of the window's");
}

// ---- Help ------------------------------------------------------------------------

void Workbench::OpenHelpContents() { services_.OpenHelp(HelpFilePath(folders_), ""); }

void Workbench::OpenHelpPage(int number)
{
    Run([&] {
        char page[32];
        // The precision pads to five digits, so page 42 becomes "H00042.htm".
        std::snprintf(page, sizeof page, "H%5.5d.htm", number);
        services_.OpenHelp(HelpFilePath(folders_), page);
    });
}

} // namespace qm
