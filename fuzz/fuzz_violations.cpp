// The violations command with a hand-made constraint: the constraint tree is
// fuzz bytes read as a saved tree file and rebuilt by the read-back, so it can
// hold G relations (the IDENT path), duplicate ids, dangling ids and any names
// and values. The candidate is either converted from two grid rows with any
// correspondence entries, or itself read from fuzz bytes as two tree files.
//
// Input: sections separated by a line "%%". One section: the constraint tree,
// against an empty candidate. Two: the input row, the output row and the
// correspondence entries ("0:0 1:1") on three lines, converted with the shipped
// segment table; then the constraint tree. Three or more: the input tree, the
// output tree, the constraint tree.
//
// Property checked besides "no crash": the loci are those that the matching
// rules give when applied literally, scan by scan: the plain working
// representation operations for the general path, and the IDENT rules for a
// constraint with G relations (a constraint without a ROOT gives no loci).
// The literal scans are slow, so large inputs are only run, not compared.

#include "fuzz_support.h"
#include "support/literal_closure.h"
#include "support/literal_ident.h"

#include "library/tree_file.h"
#include "model/node_store.h"
#include "trees/read_back.h"
#include "violations/ident.h"
#include "violations/matcher.h"
#include "violations/violations.h"
#include "workbench/workbench.h"

#include <algorithm>
#include <cstdint>

namespace {

using qm::TtRep;

// Rough cost of the literal scans; beyond it an input is only run.
bool SmallEnoughToCompare(const qm::TRepresentation& constraint, const qm::TRepresentation& output)
{
    const size_t constraintSize = constraint.Nodes.size() + constraint.iPrecRs.size() + constraint.iDomRs.size();
    const size_t outputSize = output.Nodes.size() + output.iPrecRs.size() + output.iDomRs.size() + output.GRs.size();
    return constraintSize <= 40 && constraintSize * constraintSize * outputSize <= 400000;
}

void CheckAgainstLiteralRules(const qm::Workbench& bench, const qm::fuzz::NullServices& services)
{
    using qm::fuzz::Require;
    const qm::TRepresentation& output = bench.Candidate.Output;
    if (!SmallEnoughToCompare(bench.Constraint, output))
        return;
    if (!bench.Constraint.GRs.empty()) {
        Require(!services.Showed(qm::kIdentFailedMessage), "the IDENT scan does not fail");
        Require(bench.VLoci == qm::literal::LiteralIdentPath(bench.Constraint, bench.Candidate),
                "the IDENT loci are those of the literal rules");
        return;
    }
    if (bench.Constraint.Nodes.empty() && !output.Nodes.empty()) {
        Require(services.Showed(qm::kViolationsFailedMessage), "a constraint without nodes fails the command");
        return;
    }
    Require(!services.Showed(qm::kViolationsFailedMessage), "the general path does not fail");
    Require(bench.VLoci == qm::literal::GeneralPathLoci(bench.Constraint, output),
            "the general loci are those of the literal closure");
}

void ReadRepresentation(const std::string& text, qm::TreeModel& tree, qm::TRepresentation& rep)
{
    qm::ReadTreeText(text, tree);
    qm::ProcessTV(tree, rep);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const std::vector<std::string> sections =
        qm::fuzz::InputSections(std::string_view(reinterpret_cast<const char*>(bytes), size));
    qm::fuzz::NullServices services;
    qm::Workbench bench(services, qm::FoldersBesideProgram("/nonexistent/quillmark-fuzz"));
    bench.Segments = qm::fuzz::ShippedSegmentTable();

    if (sections.size() == 2) {
        std::vector<std::string> lines = qm::fuzz::InputLines(sections[0]);
        lines.resize(std::max<size_t>(lines.size(), 3));
        bench.sgInput.FillFromLine(qm::fuzz::RowOf(lines[0]));
        bench.sgOutput.FillFromLine(qm::fuzz::RowOf(lines[1]));
        bench.SetCorrCols(qm::fuzz::CorrColsOf(lines[2]));
        bench.Bothinputandoutput1Click();
    } else if (sections.size() >= 3) {
        ReadRepresentation(sections[0], bench.tvInput, bench.Candidate.Input);
        ReadRepresentation(sections[1], bench.tvOutput, bench.Candidate.Output);
    }
    std::string constraintTree;
    for (size_t i = sections.size() >= 3 ? 2 : sections.size() - 1; i < sections.size(); ++i)
        constraintTree += sections[i];
    ReadRepresentation(constraintTree, bench.tvConstraint, bench.Constraint);

    services.messages.clear();
    bench.Violations();
    CheckAgainstLiteralRules(bench, services);
    return 0;
}
