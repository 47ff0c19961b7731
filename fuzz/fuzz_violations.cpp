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
// rules give when applied literally: the brute-force enumeration of bindings
// for a constraint with open values, variables or an absent part and for the
// general path (the plain closure's mark kept where it is right), and the
// IDENT rules for any other constraint with G relations (a constraint without
// a ROOT gives no loci). The literal rules are slow, so large inputs are only
// run, not compared; on a general path too large to enumerate, every right
// mark of the plain closure must still be the program's mark for its seed.

#include "fuzz_support.h"
#include "support/literal_closure.h"
#include "support/literal_exact.h"
#include "support/literal_ident.h"

#include "library/tree_file.h"
#include "model/node_store.h"
#include "trees/read_back.h"
#include "violations/ident.h"
#include "violations/matcher.h"
#include "violations/constraint_shape.h"
#include "violations/exact_matcher.h"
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

// The enumeration tries every candidate node for every constraint node.
bool SmallEnoughToEnumerate(const qm::TRepresentation& constraint, const qm::TCandidate& candidate)
{
    const size_t nodes = constraint.Nodes.size() + constraint.Absent.Nodes.size();
    const size_t side = std::max(candidate.Input.Nodes.size(), candidate.Output.Nodes.size());
    double cost = 1;
    for (size_t i = 0; i < nodes; ++i)
        cost *= static_cast<double>(side + 1);
    return cost <= 2e5;
}

// Each seed whose plain closure mark is right keeps exactly that mark.
void CheckRightClosureMarksAreKept(const qm::Workbench& bench)
{
    const qm::literal::Shape shape = qm::literal::ReadShape(bench.Constraint());
    if (shape.refused || shape.input.empty() || shape.input[0])
        return;
    for (const qm::TNode& x : bench.Candidate().Output.Nodes) {
        if (x.Name != bench.Constraint().Nodes[0].Name || x.Value != bench.Constraint().Nodes[0].Value)
            continue;
        qm::TtRep rep;
        qm::literal::Initialize(bench.Constraint(), rep);
        rep.Nodes[0].BoundId = x.Id;
        qm::literal::Close(bench.Candidate().Output, rep);
        if (!qm::literal::Complete(rep) || !qm::literal::ClosureMarkIsRight(shape, bench.Candidate(), rep))
            continue;
        qm::fuzz::Require(std::find(bench.VLoci().begin(), bench.VLoci().end(), rep) != bench.VLoci().end(),
                          "a right mark of the plain closure is kept");
    }
}

void CheckAgainstLiteralRules(const qm::Workbench& bench, const qm::fuzz::NullServices& services)
{
    using qm::fuzz::Require;
    const qm::TRepresentation& output = bench.Candidate().Output;
    if (!SmallEnoughToCompare(bench.Constraint(), output))
        return;
    if (services.Showed(qm::kTooOpenMessage))
        return;
    const bool enumerable = SmallEnoughToEnumerate(bench.Constraint(), bench.Candidate());
    if (qm::IsExtendedConstraint(bench.Constraint())) {
        if (bench.Constraint().Nodes.empty() || !enumerable)
            return;
        const auto marks = qm::literal::ExactMarks(bench.Constraint(), bench.Candidate());
        Require(marks.has_value() == !qm::ConstraintRefusal(bench.Constraint()).has_value(),
                "a constraint is refused exactly when the literal rules refuse it");
        Require(!marks || bench.VLoci() == *marks, "the exact loci are those of the enumeration");
        return;
    }
    if (!bench.Constraint().GRs.empty()) {
        Require(!services.Showed(qm::kIdentFailedMessage), "the IDENT scan does not fail");
        Require(bench.VLoci() == qm::literal::LiteralIdentPath(bench.Constraint(), bench.Candidate()),
                "the IDENT loci are those of the literal rules");
        return;
    }
    if (bench.Constraint().Nodes.empty() && !output.Nodes.empty()) {
        Require(services.Showed(qm::kViolationsFailedMessage), "a constraint without nodes fails the command");
        return;
    }
    Require(!services.Showed(qm::kViolationsFailedMessage), "the general path does not fail");
    if (!enumerable) {
        CheckRightClosureMarksAreKept(bench);
        return;
    }
    const auto marks = qm::literal::MendedGeneralMarks(bench.Constraint(), bench.Candidate());
    Require(!marks || bench.VLoci() == *marks, "the general loci are those of the literal rules");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const std::vector<std::string> sections =
        qm::fuzz::InputSections(std::string_view(reinterpret_cast<const char*>(bytes), size));
    qm::fuzz::NullServices services;
    qm::Workbench bench(services, qm::FoldersBesideProgram("/nonexistent/quillmark-fuzz"));
    bench.UseSegmentTable(qm::fuzz::ShippedSegmentTable());

    if (sections.size() == 2) {
        std::vector<std::string> lines = qm::fuzz::InputLines(sections[0]);
        lines.resize(std::max<size_t>(lines.size(), 3));
        bench.FillGridFromLine(bench.InputGrid(), qm::fuzz::RowOf(lines[0]));
        bench.FillGridFromLine(bench.OutputGrid(), qm::fuzz::RowOf(lines[1]));
        bench.SetCorrCols(qm::fuzz::CorrColsOf(lines[2]));
        bench.Run(qm::Command::ConvertInputAndOutput);
    } else if (sections.size() >= 3) {
        bench.LoadTreeAndRebuild(bench.InputTree(), sections[0]);
        bench.LoadTreeAndRebuild(bench.OutputTree(), sections[1]);
    }
    std::string constraintTree;
    for (size_t i = sections.size() >= 3 ? 2 : sections.size() - 1; i < sections.size(); ++i)
        constraintTree += sections[i];
    bench.LoadTreeAndRebuild(bench.ConstraintTree(), constraintTree);

    services.messages.clear();
    bench.Run(qm::Command::Violations);
    CheckAgainstLiteralRules(bench, services);
    return 0;
}
