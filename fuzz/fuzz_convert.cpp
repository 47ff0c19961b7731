// The three converters driven the way the window drives them: three grid rows
// of any bytes a saved line can hold, any correspondence entries (-1 and far
// columns included), the shipped segment table or one made of fuzz bytes, and
// a short run of convert commands (the button, the menu items, the single
// converters, the violations command, pairing one to one) on one workbench,
// so that later commands see what earlier ones left.
//
// Input, line by line: the commands (one byte each, at most four; none gives
// the button), the input row, the output row, the constraint row, the
// correspondence entries ("3:5 -1:-1"), then, when present, the lines of the
// segment table to use instead of the shipped one.
//
// Property checked besides "no crash": with the shipped table (whose values
// are 0 and 1 and whose names have no blanks at their ends) a tree that a
// command has just filled with a representation reads back to exactly that
// representation.

#include "fuzz_support.h"

#include "trees/read_back.h"
#include "workbench/workbench.h"

#include <algorithm>
#include <cstdint>

namespace {

bool HasNodesHeading(const qm::TreeModel& tree)
{
    for (const auto& item : tree.TopLevel())
        if (item->label == "Nodes")
            return true;
    return false;
}

struct ShownTree {
    const qm::TreeModel* tree;
    const qm::TRepresentation* rep;
    uint64_t revisionBefore;
};

void RunCommand(qm::Workbench& bench, int command)
{
    switch (command) {
    case 0: bench.Run(qm::Command::ConvertAll); break;
    case 1: bench.Run(qm::Command::ConvertConstraint); break;
    case 2: bench.Run(qm::Command::ConvertInputAndOutput); break;
    case 3: bench.Run(qm::Command::ConvertAll); break;
    case 4: bench.Run(qm::Command::ConvertInput); break;
    case 5: bench.Run(qm::Command::ConvertOutput); break;
    case 6: bench.Run(qm::Command::Violations); break;
    default: bench.Run(qm::Command::PairOneToOne); break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    std::vector<std::string> lines =
        qm::fuzz::InputLines(std::string_view(reinterpret_cast<const char*>(bytes), size));
    lines.resize(std::max<size_t>(lines.size(), 5));
    qm::fuzz::NullServices services;
    qm::Workbench bench(services, qm::FoldersBesideProgram("/nonexistent/quillmark-fuzz"));

    const bool shippedTable = lines.size() == 5;
    if (shippedTable) {
        bench.UseSegmentTable(qm::fuzz::ShippedSegmentTable());
    } else {
        std::string table;
        for (size_t i = 5; i < lines.size(); ++i)
            table += lines[i] + "\n";
        bench.UseSegmentTable(qm::SegmentTable::FromText(table));
    }
    bench.FillGridFromLine(bench.InputGrid(), qm::fuzz::RowOf(lines[1]));
    bench.FillGridFromLine(bench.OutputGrid(), qm::fuzz::RowOf(lines[2]));
    bench.FillGridFromLine(bench.ConstraintGrid(), qm::fuzz::RowOf(lines[3]));
    bench.SetCorrCols(qm::fuzz::CorrColsOf(lines[4]));

    std::string commands = lines[0].substr(0, 4);
    if (commands.empty())
        commands = "0";
    for (const char command : commands) {
        const ShownTree shown[] = {
            {&bench.InputTree(), &bench.Candidate().Input, bench.InputTree().StructureRevision()},
            {&bench.OutputTree(), &bench.Candidate().Output, bench.OutputTree().StructureRevision()},
            {&bench.ConstraintTree(), &bench.Constraint(), bench.ConstraintTree().StructureRevision()},
        };
        RunCommand(bench, static_cast<unsigned char>(command) % 8);
        if (!shippedTable)
            continue;
        for (const ShownTree& each : shown) {
            if (each.tree->StructureRevision() == each.revisionBefore || !HasNodesHeading(*each.tree))
                continue;
            qm::TRepresentation back;
            qm::fuzz::Require(qm::ReadRepresentationFromTree(*each.tree, back), "a filled tree reads back without failure");
            qm::fuzz::Require(back == *each.rep, "a filled tree reads back to the representation it shows");
        }
    }
    return 0;
}
