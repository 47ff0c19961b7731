#include "workbench/workbench.h"

namespace qm {

void Workbench::ShowTableauCell(const std::string& inputRow, const std::string& outputRow, const TPairs& lines,
                                const std::string& constraintName)
{
    sgInput.FillFromRow(inputRow);
    sgOutput.FillFromRow(outputRow);
    SetCorrCols(lines);
    // The list of the candidate shown before would read as this cell's marks.
    VLoci.clear();
    tvVLoci.Clear();

    const bool loaded = LoadConstraint(constraintName);
    // As "&Input and output": the output is converted even when the input's conversion failed.
    const bool inputConverted = ConvertInputStage();
    const bool outputConverted = ConvertOutputStage();
    if (loaded && inputConverted && outputConverted)
        Violations();
}

} // namespace qm
