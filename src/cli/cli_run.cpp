/*
 * Runs one headless workbench pass and returns its trees and messages as text. Run fills the three
 * grids and the correspondence and converts all of them. It then optionally replaces the
 * constraint tree with the given file's tree before running violations, so a given tree takes the
 * place of the one converted from the --constraint row.
 */
#include "cli/cli_run.h"

#include "trees/tree_model.h"
#include "workbench/recording_services.h"
#include "workbench/workbench.h"

namespace qm::cli {

namespace {

// The header line, then the tree's text with "\n" between its lines.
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
    // On Linux this gives the real executable even through a symlink; if it fails, argv0 is made
    // absolute against the current folder.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return self.parent_path();
    return std::filesystem::absolute(argv0, error).parent_path();
}

std::string Run(const RunOptions& options, const std::filesystem::path& programFolder,
                const std::filesystem::path& scratchFolder)
{
    RecordingServices services;
    // The save folder sits under the scratch folder.
    Workbench wb(services, Folders{programFolder, scratchFolder / "save"});
    std::optional<SegmentTable> givenTable;
    if (options.segmentsText)
        givenTable = SegmentTable::FromText(*options.segmentsText);
    wb.StartUp(std::move(givenTable));
    wb.FillGrid(wb.InputGrid(), options.input);
    wb.FillGrid(wb.OutputGrid(), options.output);
    wb.FillGrid(wb.ConstraintGrid(), options.constraint);
    wb.SetCorrCols(options.corrCols);

    // The conversion must come first: the constraint tree loaded next would otherwise be
    // overwritten by the conversion.
    wb.Run(Command::ConvertAll);
    if (options.constraintTreeText)
        wb.LoadTreeAndRebuild(wb.ConstraintTree(), *options.constraintTreeText);
    wb.Run(Command::Violations);

    std::string report;
    AppendSection(report, "[input]", wb.InputTree());
    AppendSection(report, "[output]", wb.OutputTree());
    AppendSection(report, "[constraint]", wb.ConstraintTree());
    AppendSection(report, "[violations]", wb.VLociTree());
    report += "[messages]\n";
    for (const std::string& message : services.messages)
        report += message + "\n";
    return report;
}

} // namespace qm::cli
