#include "violations/violations.h"

#include "violations/constraint_shape.h"
#include "violations/general_path.h"
#include "violations/ident.h"

#include <exception>

namespace qm {

namespace {

enum class MatchPath { Exact, Ident, General };

MatchPath PathOf(const TRepresentation& constraint)
{
    if (IsExtendedConstraint(constraint))
        return MatchPath::Exact;
    return constraint.GRs.empty() ? MatchPath::General : MatchPath::Ident;
}

MatchResult Finished(bool withinBudget)
{
    if (withinBudget)
        return {};
    return {MatchOutcome::TooOpen, kTooOpenMessage};
}

const MatchResult kFailed{MatchOutcome::Failed, kViolationsFailedMessage};

// A constraint of open values or absence: refusals first, whatever the candidate.
MatchResult MatchExactPath(const TRepresentation& constraint, CandidateIndex& index, std::vector<TtRep>& vloci)
{
    ShapeReading reading = ReadConstraintShape(constraint);
    if (reading.shape.presentCount == 0)
        return index.Side(NodeSide::Output).Nodes.empty() ? MatchResult{} : kFailed;
    if (reading.refusal)
        return {MatchOutcome::Refused, *reading.refusal};
    SearchBudget budget;
    return Finished(MatchExactly(reading.shape, index, vloci, budget));
}

// An output with no nodes gives no marks whatever the constraint, as it always has.
MatchResult MatchGeneral(const TRepresentation& constraint, CandidateIndex& index, std::vector<TtRep>& vloci)
{
    if (index.Side(NodeSide::Output).Nodes.empty())
        return {};
    if (constraint.Nodes.empty())
        return kFailed;
    ShapeReading reading = ReadConstraintShape(constraint);
    if (reading.refusal)
        return {MatchOutcome::Refused, *reading.refusal};
    SearchBudget budget;
    return Finished(MatchGeneralPathMended(constraint, reading.shape, index, vloci, budget));
}

} // namespace

MatchResult MatchConstraint(const TRepresentation& constraint, const TCandidate& candidate, std::vector<TtRep>& vloci,
                            CandidateIndex* index)
{
    try {
        vloci.clear();
        std::optional<CandidateIndex> own;
        if (!index)
            index = &own.emplace(candidate);
        switch (PathOf(constraint)) {
        case MatchPath::Exact:
            return MatchExactPath(constraint, *index, vloci);
        case MatchPath::Ident:
            if (!GetIdentViolations(constraint, candidate, vloci))
                return {MatchOutcome::IdentFailed, kIdentFailedMessage};
            return {};
        case MatchPath::General:
            return MatchGeneral(constraint, *index, vloci);
        }
        return {};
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
