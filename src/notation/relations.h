#pragma once
// The immediate pairs of a precedence or dominance list. A pair (a, b) is
// immediate unless some node c has both (a, c) and (c, b) in the list. The
// result keeps the list's order, and an immediate pair listed twice is kept
// twice.

#include "model/representation.h"

#include <string>
#include <vector>

namespace qm {

inline constexpr const char* kPrecedenceFailedMessage = "Unable to process the precedence relations.";

// Indexed by node, so that the lists the converters build (full precedence,
// closed dominance) take time in proportion to their length instead of a scan
// of the whole list per pair. On a failure the sentence above is added to the
// messages and the pairs found so far are returned.
TPairs GetiPrec(const TPairs& pairs, std::vector<std::string>& messages);
TPairs GetiDom(const TPairs& pairs, std::vector<std::string>& messages);

// The same rule by scanning the whole list for every pair: the reference the
// indexed version is checked against.
TPairs GetiPrecByScan(const TPairs& pairs);

} // namespace qm
