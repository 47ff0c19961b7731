#pragma once
// The IDENT matcher: a constraint with G relations compares an output segment
// with what its input correspondent has. It is read as one ROOT (the last
// constraint node named "ROOT") with two kinds of partners: its immediate
// daughters, looked for among the daughters of an output ROOT, and its G
// partners, looked for among the input nodes that the output's G triples
// starting at that output ROOT (FromInput false) point to. Triples that start
// at an input ROOT are never consulted: input and output ids overlap, so such
// a triple may carry the tried output ROOT's number while belonging to another
// segment.
//
// What the matcher does is defined by the literal IDENT path of the tests,
// tests/support/literal_ident.h (the rules applied scan by scan); this one
// must give the same loci on every candidate, which the tests and the
// violations fuzz target check.

#include "model/representation.h"
#include "violations/working_rep.h"

#include <vector>

namespace qm {

inline constexpr const char* kIdentFailedMessage = "Unable to process the IDENT constraint.";

// Rebuilds the working representation from the constraint: Nodes gets length
// 1 (an element already there keeps its contents) and takes the last ROOT's
// Name, Value and Id; iDomRs and GRs get the ROOT's own pairs and triples,
// unbound. iPrecRs and KRs are not touched.
void BuildIdentRep(const TRepresentation& constraint, TtRep& rep);

// Appends one locus to vloci for every output ROOT around which all the
// constraint ROOT's partners are found, in output order. A constraint without
// a ROOT yields no loci (otherwise every output ROOT would count as a
// violation). False when the scan failed: the loci appended before stay, and
// the caller shows kIdentFailedMessage.
bool GetIdentViolations(const TRepresentation& constraint, const TCandidate& candidate, std::vector<TtRep>& vloci);

} // namespace qm
