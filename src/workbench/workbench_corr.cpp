/*
 * Keeps the correspondence lines that join input grid columns to output grid columns. Every change
 * goes through SetCorrCols or SetCorrMode inside Run, which bumps corrRevision_. In line mode an
 * input click stores a pending column and an output click pairs it with that column, drawing a new
 * line or removing an equal one. Removed lines stay in corrCols_ as {-1,-1} entries, which
 * VisibleCorrLines drops.
 */
#include "workbench/workbench.h"

#include "notation/segment_alignment.h"

#include <string_view>

namespace qm {

// Run makes a call from outside a command its own command; inside another command it only runs the
// body.
void Workbench::SetCorrCols(TPairs lines)
{
    Run([&] {
        corrCols_ = std::move(lines);
        ++corrRevision_;
    });
}

void Workbench::SetCorrMode(bool on)
{
    Run([&] {
        corrMode_ = on;
        ++corrRevision_;
    });
}

void Workbench::ToggleCorrMode() { SetCorrMode(!corrMode_); }

void Workbench::TurnCorrModeOn()
{
    // Hiding the cell lines first makes the toggle always end with the mode on.
    SetCorrMode(false);
    ToggleCorrMode();
}

void Workbench::PickInputColumn(int column)
{
    Run([&] {
        if (corrMode_)
            pendingInCol_ = column;
    });
}

void Workbench::PickOutputColumn(int column)
{
    Run([&] {
        if (corrMode_)
            pendingOutCol_ = column;
        PairPickedColumns();
    });
}

void Workbench::PairPickedColumns()
{
    // -1 means that side has not been picked yet, so a lone pick waits for the other side.
    if (pendingInCol_ == -1 || pendingOutCol_ == -1)
        return;
    const TPair picked{pendingInCol_, pendingOutCol_};
    TPairs lines = corrCols_;
    bool removed = false;
    for (TPair& entry : lines) {
        if (entry == picked) {
            // The line is blanked, not erased, so the other entries keep their places.
            entry = TPair{-1, -1};
            removed = true;
            break;
        }
    }
    if (!removed)
        lines.push_back(picked);
    pendingInCol_ = -1;
    pendingOutCol_ = -1;
    NameCommand(removed ? "Remove Line" : "Draw Line");
    SetCorrCols(std::move(lines));
}

void Workbench::ClearLines()
{
    NameCommand("Clear Lines");
    SetCorrCols({});
    TurnCorrModeOn();
    PairPickedColumns();
}

namespace {
bool IsNoSegmentCell(const std::string& cell)
{
    constexpr std::string_view punctuation = " ().;{}+,'";
    return cell.empty() || (cell.size() == 1 && punctuation.find(cell[0]) != std::string_view::npos);
}
} // namespace

void Workbench::PairOneToOne()
{
    NameCommand("Add 1:1");
    TPairs lines;
    int i = 0;
    int j = 0;
    // Skips cells that hold no segment on either side and pairs the rest in order: input
    // "a","(","b" with output "x","y" gives (0,0) and (2,1).
    while (i < Grid::kColumns && j < Grid::kColumns) {
        if (IsNoSegmentCell(sgInput.Cell(i))) {
            ++i;
        } else if (IsNoSegmentCell(sgOutput.Cell(j))) {
            ++j;
        } else {
            lines.push_back(TPair{i, j});
            ++i;
            ++j;
        }
    }
    SetCorrCols(std::move(lines));
    TurnCorrModeOn();
    PairPickedColumns();
}

void Workbench::PairAlignedSegments()
{
    // Replaces the lines as "Add 1:1" does, so that the two commands differ
    // only in which segments they join.
    NameCommand("Align Segments");
    SetCorrCols(AlignSegments(sgInput.Row(), sgOutput.Row(), segments_));
    TurnCorrModeOn();
    PairPickedColumns();
}

TPairs Workbench::VisibleCorrLines() const
{
    TPairs lines;
    // Leaves out the {-1,-1} entries left by removed lines.
    for (TPair entry : corrCols_)
        if (entry.first != -1)
            lines.push_back(entry);
    return lines;
}

} // namespace qm
