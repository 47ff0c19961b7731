#include "violations/violations.h"

#include "violations/ident.h"
#include "violations/matcher.h"

#include <exception>

namespace qm {

MatchOutcome FindViolationLoci(const TRepresentation& constraint, const TCandidate& candidate,
                               std::vector<TtRep>& vloci)
{
    try {
        vloci.clear();
        if (!constraint.GRs.empty())
            return GetIdentViolations(constraint, candidate, vloci) ? MatchOutcome::Done : MatchOutcome::IdentFailed;
        MatchGeneralPath(constraint, candidate.Output, vloci);
        return MatchOutcome::Done;
    } catch (const std::exception&) {
        return MatchOutcome::Failed;
    }
}

} // namespace qm
