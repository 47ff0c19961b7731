#pragma once
// Finding the violation loci of the constraint in the candidate: the matching
// steps of the violations command, without the display.

#include "model/representation.h"
#include "violations/constraint_shape.h"
#include "violations/exact_matcher.h"
#include "violations/working_rep.h"

#include <optional>
#include <string>
#include <vector>

namespace qm {

inline constexpr const char* kViolationsFailedMessage = "Unable to process the violations";
// The violation list's heading, and the heading once the forms changed after it was filled.
inline constexpr const char* kViolationListHeading = "Violation Marks";
inline constexpr const char* kViolationListOutOfDateHeading = "Violation Marks (out of date)";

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

// Which matcher takes a constraint: the exact one for open values, variables
// or an absent part; the IDENT matcher for any other constraint with G
// relations; the general path for the rest.
enum class MatchPath { Exact, Ident, General };

// A constraint read once for matching against many candidates.
struct PreparedConstraint {
    TRepresentation constraint;
    MatchPath path = MatchPath::General;
    ShapeReading reading; // read for the exact and general paths
};

PreparedConstraint PrepareConstraint(const TRepresentation& constraint);

// Empties vloci, then fills it. A constraint that uses open values, variables
// or an absent part goes to the exact matcher; any other constraint with G
// relations to the IDENT matcher; the rest to the general path. Loci found
// before a failure stay. A constraint without nodes fails as soon as the
// output has a node to try.
MatchResult MatchConstraint(const TRepresentation& constraint, const TCandidate& candidate, std::vector<TtRep>& vloci);
// The same for a constraint read before, with an index of this candidate that
// several constraints share.
MatchResult MatchConstraint(const PreparedConstraint& prepared, const TCandidate& candidate,
                            std::vector<TtRep>& vloci, CandidateIndex& index);

// The same, the outcome alone.
MatchOutcome FindViolationLoci(const TRepresentation& constraint, const TCandidate& candidate,
                               std::vector<TtRep>& vloci);

// Why the constraint cannot be matched as written, or nullopt. Constraints of
// the IDENT matcher are never refused.
std::optional<std::string> ConstraintRefusal(const TRepresentation& constraint);

} // namespace qm
