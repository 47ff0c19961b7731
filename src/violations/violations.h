#pragma once
// Finding the violation loci of the constraint in the candidate: the matching
// steps of the violations command, without the display.

#include "model/representation.h"
#include "violations/working_rep.h"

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
};

// Empties vloci, then fills it: a constraint with G relations goes to the IDENT
// matcher, any other to the general path. Loci found before a failure stay.
// A constraint without nodes fails as soon as the output has a node to try.
MatchOutcome FindViolationLoci(const TRepresentation& constraint, const TCandidate& candidate,
                               std::vector<TtRep>& vloci);

} // namespace qm
