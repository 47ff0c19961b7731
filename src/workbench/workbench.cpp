#include "workbench/workbench.h"

#include "model/text.h"
#include "trees/labels.h"

#include <cstdio>

namespace qm {

Workbench::Workbench(Services& services, Folders folders) : services_(services), folders_(std::move(folders)) {}

void Workbench::FormCreate(std::optional<SegmentTable> givenTable)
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

void Workbench::ClearAll1Click()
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

void Workbench::ClearInput1Click()
{
    NameCommand("Clear Input");
    EmptyCandidateRelations(Candidate);
    ForgetFormColumns(kTagInput);
    ShowEmpty(Candidate.Input, tvInput);
}

void Workbench::ClearOutput1Click()
{
    NameCommand("Clear Output");
    EmptyCandidateRelations(Candidate);
    ForgetFormColumns(kTagOutput);
    ShowEmpty(Candidate.Output, tvOutput);
}

void Workbench::ClearCandidate1Click()
{
    NameCommand("Clear Constraint");
    ConstraintReplaced();
    EmptyCandidateRelations(Candidate);
    ForgetFormColumns(kTagConstraint);
    ShowEmpty(Constraint, tvConstraint);
}

void Workbench::Input1Click()
{
    NameCommand("Clear Input Grid");
    sgInput.Clear();
}

void Workbench::Output1Click()
{
    NameCommand("Clear Output Grid");
    sgOutput.Clear();
}

void Workbench::Constraint3Click()
{
    NameCommand("Clear Constraint Grid");
    sgConstraint.Clear();
}

// ---- Grids ----------------------------------------------------------------------

void Workbench::sgKeyPress(Grid& grid, int code)
{
    NameCommand(kTypingCommand);
    typingNow_ = &grid;
    const int before = grid.CurrentColumn();
    grid.KeyPress(code);
    if (grid.CurrentColumn() != before)
        sgSelectCell(grid, grid.CurrentColumn());
}

void Workbench::sgDeleteKey(Grid& grid)
{
    NameCommand("Delete");
    grid.DeleteKey();
}

void Workbench::sgSelectCell(Grid& grid, int column)
{
    grid.SetCurrentColumn(column);
    if (&grid == &sgInput)
        sgInputSelectCell(column);
    else if (&grid == &sgOutput)
        sgOutputSelectCell(column);
}

// ---- Help ------------------------------------------------------------------------

void Workbench::Help1Click() { HH(0, 0); }

void Workbench::HH(int command, int data)
{
    const std::filesystem::path helpFile = HelpFilePath(folders_);
    if (command == 0 && data == 0) {
        services_.OpenHelp(helpFile, "");
    } else if (command == 1) {
        char page[32];
        std::snprintf(page, sizeof page, "H%5.5d.htm", data);
        services_.OpenHelp(helpFile, page);
    }
}

} // namespace qm
