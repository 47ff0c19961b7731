#pragma once
// Finding the violation loci of the constraint in the candidate: the matching
// steps of the violations command, without the display.

#include "model/representation.h"
#include "violations/exact_matcher.h"
#include "violations/working_rep.h"

#include <optional>
#include <string>
#include <vector>

namespace qm {

inline constexpr const char* kViolationsFailedMessage = "Unable to process the violations";

enum class MatchOutcome {
    Done,
    Failed,      // the matching stopped: show kViolationsFailedMessage and leave the list alone
    IdentFailed, // the IDENT scan stopped: show kIdentFailedMessage, then show the loci found
    Refused,     // the constraint cannot be matched as written: show the reason, and no marks
    TooOpen,     // the search ran out of steps: show kTooOpenMessage, then the loci found
};

struct MatchResult {
    MatchOutcome outcome = MatchOutcome::Done;
    std::string message; // the sentence to show; empty when Done
};

// Empties vloci, then fills it. A constraint that uses open values, variables
// or an absent part goes to the exact matcher; any other constraint with G
// relations to the IDENT matcher; the rest to the general path. Loci found
// before a failure stay. A constraint without nodes fails as soon as the
// output has a node to try. The index, when given, must be of this candidate;
// it lets several constraints share one.
MatchResult MatchConstraint(const TRepresentation& constraint, const TCandidate& candidate, std::vector<TtRep>& vloci,
                            CandidateIndex* index = nullptr);

// The same, the outcome alone.
MatchOutcome FindViolationLoci(const TRepresentation& constraint, const TCandidate& candidate,
                               std::vector<TtRep>& vloci);

// Why the constraint cannot be matched as written, or nullopt. Constraints of
// the IDENT matcher are never refused.
std::optional<std::string> ConstraintRefusal(const TRepresentation& constraint);

} // namespace qm
