#include "workbench/workbench.h"

namespace qm {

void Workbench::ShowTableauCell(const std::string& inputRow, const std::string& outputRow, const TPairs& lines,
                                const std::string& constraintName)
{
    Run([&] {
        NameCommand("Show Tableau Cell");
        sgInput.FillFromRow(inputRow);
        sgOutput.FillFromRow(outputRow);
        SetCorrCols(lines);
        // A pick waiting from the forms shown before names their columns, not these.
        pendingInCol_ = -1;
        pendingOutCol_ = -1;
        // The forms are the tableau's now, not those of a saved group, input or output.
        groupName_.clear();
        inputName_.clear();
        outputName_.clear();
        statusSources_.Group.clear();
        statusSources_.Input.clear();
        statusSources_.Output.clear();
        UpdateStatusBar();
        // The list of the candidate shown before would read as this cell's marks.
        vloci_.clear();
        tvVLoci.Clear();
        NoteViolationListEmptied();

        const bool loaded = LoadConstraint(constraintName);
        // As "&Input and output": the output is converted even when the input's conversion failed.
        const bool inputConverted = ConvertInputStage();
        const bool outputConverted = ConvertOutputStage();
        if (loaded && inputConverted && outputConverted)
            Violations();
    });
}

} // namespace qm
