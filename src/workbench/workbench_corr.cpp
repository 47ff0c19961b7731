#include "workbench/workbench.h"

#include <string_view>

namespace qm {

void Workbench::stCorrespondenceClick()
{
    CorrMode = !CorrMode;
    CorrChanged();
}

void Workbench::Seelines1Click() { stCorrespondenceClick(); }

void Workbench::TurnCorrModeOn()
{
    // Hiding the cell lines first makes the toggle always end with the mode on.
    CorrMode = false;
    stCorrespondenceClick();
}

void Workbench::sgInputSelectCell(int column)
{
    if (CorrMode)
        PendingInCol = column;
}

void Workbench::sgOutputSelectCell(int column)
{
    if (CorrMode)
        PendingOutCol = column;
    DrawTempCorr();
}

void Workbench::DrawTempCorr()
{
    if (PendingInCol == -1 || PendingOutCol == -1)
        return;
    const TPair picked{PendingInCol, PendingOutCol};
    bool removed = false;
    for (TPair& entry : CorrCols) {
        if (entry == picked) {
            entry = TPair{-1, -1};
            removed = true;
            break;
        }
    }
    if (!removed)
        CorrCols.push_back(picked);
    PendingInCol = -1;
    PendingOutCol = -1;
    CorrChanged();
}

void Workbench::Clear1Click()
{
    CorrCols.clear();
    TurnCorrModeOn();
    DrawTempCorr();
    CorrChanged();
}

void Workbench::Correspondence2Click() { Clear1Click(); }

namespace {
bool IsNoSegmentCell(const std::string& cell)
{
    constexpr std::string_view punctuation = " ().;{}+,'";
    return cell.empty() || (cell.size() == 1 && punctuation.find(cell[0]) != std::string_view::npos);
}
} // namespace

void Workbench::Add111Click()
{
    CorrCols.clear();
    int i = 0;
    int j = 0;
    while (i < Grid::kColumns && j < Grid::kColumns) {
        if (IsNoSegmentCell(sgInput.Cell(i))) {
            ++i;
        } else if (IsNoSegmentCell(sgOutput.Cell(j))) {
            ++j;
        } else {
            CorrCols.push_back(TPair{i, j});
            ++i;
            ++j;
        }
    }
    TurnCorrModeOn();
    DrawTempCorr();
    CorrChanged();
}

TPairs Workbench::VisibleCorrLines() const
{
    TPairs lines;
    for (TPair entry : CorrCols)
        if (entry.first != -1)
            lines.push_back(entry);
    return lines;
}

} // namespace qm
