#include "workbench/workbench.h"

#include "model/text.h"
#include "trees/labels.h"

#include <cstdio>

namespace qm {

Workbench::Workbench(Services& services, Folders folders) : services_(services), folders_(std::move(folders)) {}

void Workbench::StartUp(std::optional<SegmentTable> givenTable)
{
    SetCorrMode(false);
    PendingInCol = -1;
    PendingOutCol = -1;
    GroupName.clear();
    InputName.clear();
    OutputName.clear();
    ConstraintName.clear();
    statusSources_ = StatusSources{};
    SetCorrCols({});

    if (givenTable)
        Segments = std::move(*givenTable);
    else if (auto table = LoadSegmentTable(folders_.program))
        Segments = std::move(*table);
    else
        services_.ShowMessage(kMissingSegmentsMessage);

    MakeFolder(folders_.save); // a folder that cannot be made is reported by the first save
    LoadMenus();

    for (auto [rep, tree] : {std::pair{&Candidate.Output, &tvOutput}, std::pair{&Candidate.Input, &tvInput},
                             std::pair{&Constraint, &tvConstraint}}) {
        tree->Clear();
        ShowInTree(*rep, *tree);
    }
}

void Workbench::ShowInTree(const TRepresentation& rep, TreeModel& tree)
{
    if (!AddRepToTV(rep, tree))
        services_.ShowMessage(kUpdateTreeFailedMessage);
}

// ---- Clear commands ----------------------------------------------------------

namespace {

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
    ConstraintReplaced();
    tvInput.Clear();
    tvOutput.Clear();
    tvConstraint.Clear();
    tvVLoci.Clear();
    NoteViolationListEmptied();
    Candidate.Output = TRepresentation{};
    Candidate.Input = TRepresentation{};
    Constraint = TRepresentation{};
    EmptyCandidateRelations(Candidate);
    for (int tag : {kTagInput, kTagOutput, kTagConstraint})
        ForgetFormColumns(tag);
    ShowInTree(Candidate.Input, tvInput);
    ShowInTree(Candidate.Output, tvOutput);
    ShowInTree(Constraint, tvConstraint);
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
    EmptyCandidateRelations(Candidate);
    ForgetFormColumns(kTagInput);
    ShowEmpty(Candidate.Input, tvInput);
}

void Workbench::ClearOutput()
{
    NameCommand("Clear Output");
    EmptyCandidateRelations(Candidate);
    ForgetFormColumns(kTagOutput);
    ShowEmpty(Candidate.Output, tvOutput);
}

void Workbench::ClearConstraint()
{
    NameCommand("Clear Constraint");
    ConstraintReplaced();
    EmptyCandidateRelations(Candidate);
    ForgetFormColumns(kTagConstraint);
    ShowEmpty(Constraint, tvConstraint);
}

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

void Workbench::TypeInGrid(Grid& grid, int code)
{
    NameCommand(kTypingCommand);
    typingNow_ = &grid;
    const int before = grid.CurrentColumn();
    grid.KeyPress(code);
    if (grid.CurrentColumn() != before)
        SelectGridCell(grid, grid.CurrentColumn());
}

void Workbench::DeleteInGrid(Grid& grid)
{
    NameCommand("Delete");
    grid.DeleteKey();
}

void Workbench::SelectGridCell(Grid& grid, int column)
{
    grid.SetCurrentColumn(column);
    if (&grid == &sgInput)
        PickInputColumn(column);
    else if (&grid == &sgOutput)
        PickOutputColumn(column);
}

// ---- Help ------------------------------------------------------------------------

void Workbench::OpenHelpContents() { services_.OpenHelp(HelpFilePath(folders_), ""); }

void Workbench::OpenHelpPage(int number)
{
    char page[32];
    std::snprintf(page, sizeof page, "H%5.5d.htm", number);
    services_.OpenHelp(HelpFilePath(folders_), page);
}

} // namespace qm
