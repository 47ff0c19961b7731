#pragma once
// The general path: the greedy closure of each seed, kept as the mark exactly
// as it is when it is right, and the exact search where it is not. The
// closure's mark is right when it is complete, binds no candidate node twice,
// and every relation of the constraint (the precedence, dominance and K
// relations that need not be immediate included) holds between the nodes it
// binds. Where the closure reaches a dead end or binds wrongly, the exact
// search decides whether the seed is a mark and which binding it lists.

#include "model/representation.h"
#include "violations/constraint_shape.h"
#include "violations/exact_matcher.h"
#include "violations/working_rep.h"

#include <vector>

namespace qm {

// Whether the closure's complete working representation is a right mark.
bool ClosureMarkHolds(const ConstraintShape& shape, CandidateIndex& index, const TtRep& mark);

// Every seed in its side's Nodes order (the output's, unless the constraint's
// first node stands on the input). False when the search's budget ran out
// (the marks found before stay).
bool MatchGeneralPathMended(const TRepresentation& constraint, const ConstraintShape& shape, CandidateIndex& index,
                            std::vector<TtRep>& vloci, SearchBudget& budget);

} // namespace qm
