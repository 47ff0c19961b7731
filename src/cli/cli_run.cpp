#include "cli/cli_run.h"

#include "trees/tree_model.h"
#include "workbench/recording_services.h"
#include "workbench/workbench.h"

namespace qm::cli {

namespace {

// A grid row from the command line: a blank leaves its cell empty.
void FillGrid(Grid& grid, const std::string& row)
{
    grid.Clear();
    for (size_t column = 0; column < row.size() && column < static_cast<size_t>(Grid::kColumns); ++column)
        if (row[column] != ' ')
            grid.SetCell(static_cast<int>(column), std::string(1, row[column]));
}

void AppendSection(std::string& report, const char* header, const TreeModel& tree)
{
    report += header;
    report += '\n';
    report += TreeToText(tree, "\n");
}

} // namespace

std::filesystem::path ProgramFolder(const char* argv0)
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return self.parent_path();
    return std::filesystem::absolute(argv0, error).parent_path();
}

std::string Run(const RunOptions& options, const std::filesystem::path& programFolder,
                const std::filesystem::path& scratchFolder)
{
    RecordingServices services;
    Workbench wb(services, Folders{programFolder, scratchFolder / "save"});
    std::optional<SegmentTable> givenTable;
    if (options.segmentsText)
        givenTable = SegmentTable::FromText(*options.segmentsText);
    wb.Run([&] { wb.StartUp(std::move(givenTable)); });
    FillGrid(wb.sgInput, options.input);
    FillGrid(wb.sgOutput, options.output);
    FillGrid(wb.sgConstraint, options.constraint);
    wb.SetCorrCols(options.corrCols);

    wb.Run(&Workbench::ConvertAll);
    if (options.constraintTreeText)
        wb.Run([&] { wb.LoadTreeAndRebuild(wb.tvConstraint, *options.constraintTreeText); });
    wb.Run(&Workbench::Violations);

    std::string report;
    AppendSection(report, "[input]", wb.tvInput);
    AppendSection(report, "[output]", wb.tvOutput);
    AppendSection(report, "[constraint]", wb.tvConstraint);
    AppendSection(report, "[violations]", wb.tvVLoci);
    report += "[messages]\n";
    for (const std::string& message : services.messages)
        report += message + "\n";
    return report;
}

} // namespace qm::cli
