/*
 * Routes a constraint to one of three matchers and turns what the matcher reports into an outcome
 * with its message. PathOf picks the path; the prepared overload reads the constraint's shape once
 * and shares a candidate index across calls, while the plain overload builds both on each call.
 * Both overloads empty vloci first and turn any std::exception into the Failed result. Loci that
 * were already appended stay in vloci.
 */
#include "violations/violations.h"

#include "violations/constraint_shape.h"
#include "violations/general_path.h"
#include "violations/ident.h"

#include <exception>

namespace qm {

namespace {

MatchPath PathOf(const TRepresentation& constraint)
{
    // The extended check runs first, so a constraint with open values and G relations goes to the
    // exact matcher, not to IDENT.
    if (IsExtendedConstraint(constraint))
        return MatchPath::Exact;
    return constraint.GRs.empty() ? MatchPath::General : MatchPath::Ident;
}

MatchResult Finished(bool withinBudget)
{
    // A search within budget ends Done with no message; otherwise TooOpen, and the loci found so
    // far stay.
    if (withinBudget)
        return {};
    return {MatchOutcome::TooOpen, kTooOpenMessage};
}

const MatchResult kFailed{MatchOutcome::Failed, kViolationsFailedMessage};

// A constraint of open values or absence: refusals first, whatever the candidate.
MatchResult MatchExactPath(const ShapeReading& reading, CandidateIndex& index, std::vector<TtRep>& vloci)
{
    // With no present nodes, an empty output gives Done with no loci and any output node gives
    // Failed, before refusals are considered.
    if (reading.shape.presentCount == 0)
        return index.Side(NodeSide::Output).Nodes.empty() ? MatchResult{} : kFailed;
    if (reading.refusal)
        return {MatchOutcome::Refused, *reading.refusal};
    SearchBudget budget;
    return Finished(MatchExactly(reading.shape, index, vloci, budget));
}

// An output with no nodes gives no marks whatever the constraint, as it always has.
MatchResult MatchGeneral(const TRepresentation& constraint, const ShapeReading& reading, CandidateIndex& index,
                         std::vector<TtRep>& vloci)
{
    if (index.Side(NodeSide::Output).Nodes.empty())
        return {};
    // Checked only after the empty-output return, so a nodeless constraint fails only when there
    // is an output node to try.
    if (constraint.Nodes.empty())
        return kFailed;
    if (reading.refusal)
        return {MatchOutcome::Refused, *reading.refusal};
    SearchBudget budget;
    return Finished(MatchGeneralPathMended(constraint, reading.shape, index, vloci, budget));
}

} // namespace

namespace {

MatchResult MatchIdent(const TRepresentation& constraint, const TCandidate& candidate, std::vector<TtRep>& vloci)
{
    if (!GetIdentViolations(constraint, candidate, vloci))
        return {MatchOutcome::IdentFailed, kIdentFailedMessage};
    return {};
}

} // namespace

PreparedConstraint PrepareConstraint(const TRepresentation& constraint)
{
    PreparedConstraint prepared{constraint, PathOf(constraint), {}};
    // IDENT constraints keep a default reading, which MatchIdent never uses.
    if (prepared.path != MatchPath::Ident)
        prepared.reading = ReadConstraintShape(constraint);
    return prepared;
}

MatchResult MatchConstraint(const PreparedConstraint& prepared, const TCandidate& candidate,
                            std::vector<TtRep>& vloci, CandidateIndex& index)
{
    try {
        vloci.clear();
        switch (prepared.path) {
        case MatchPath::Exact:
            return MatchExactPath(prepared.reading, index, vloci);
        case MatchPath::Ident:
            return MatchIdent(prepared.constraint, candidate, vloci);
        case MatchPath::General:
            return MatchGeneral(prepared.constraint, prepared.reading, index, vloci);
        }
        // Reached only for a path outside the three cases, which yields Done.
        return {};
    } catch (const std::exception&) {
        return kFailed;
    }
}

// The IDENT matcher reports its own failures, so nothing is prepared before it.
MatchResult MatchConstraint(const TRepresentation& constraint, const TCandidate& candidate, std::vector<TtRep>& vloci)
{
    try {
        vloci.clear();
        // Tested before the CandidateIndex is built, so IDENT constraints skip both the index and
        // the shape reading.
        if (PathOf(constraint) == MatchPath::Ident)
            return MatchIdent(constraint, candidate, vloci);
        CandidateIndex index(candidate);
        return MatchConstraint(PrepareConstraint(constraint), candidate, vloci, index);
    } catch (const std::exception&) {
        return kFailed;
    }
}

MatchOutcome FindViolationLoci(const TRepresentation& constraint, const TCandidate& candidate,
                               std::vector<TtRep>& vloci)
{
    return MatchConstraint(constraint, candidate, vloci).outcome;
}

std::optional<std::string> ConstraintRefusal(const TRepresentation& constraint)
{
    if (PathOf(constraint) == MatchPath::Ident)
        return std::nullopt;
    return ReadConstraintShape(constraint).refusal;
}

} // namespace qm
