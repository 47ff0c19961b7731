/*
 * gtest printer for working representations: each node as bound id|id|value|name, then each
 * non-empty relation list, then the G relations.
 */
#pragma once
// Readable working representations in test failure messages.

#include "violations/working_rep.h"

#include <ostream>

namespace qm {

inline void PrintTo(const TtRep& rep, std::ostream* out)
{
    *out << "{Nodes:";
    // "in:" comes before the bound id of a node whose InInput flag is set.
    for (const TtNode& n : rep.Nodes)
        *out << " " << (n.InInput ? "in:" : "") << n.BoundId << "|" << n.Id << "|" << n.Value << "|" << n.Name;
    auto relations = [&](const char* heading, const std::vector<TtRel>& list, const char* sign) {
        // An empty list prints nothing, not even its heading.
        if (list.empty())
            return;
        *out << "; " << heading << ":";
        for (const TtRel& r : list)
            *out << " " << r.BoundFirst << sign << r.BoundSecond << "(" << r.First << "," << r.Second << ")";
    };
    relations("PrecRs", rep.PrecRs, "<");
    relations("iPrecRs", rep.iPrecRs, "<");
    relations("DomRs", rep.DomRs, "^");
    relations("iDomRs", rep.iDomRs, "^");
    relations("KRs", rep.KRs, "K");
    *out << "; GRs:";
    // The G heading prints even when the list is empty; "I" or "O" shows whether FromInput is set.
    for (const TtGRel& g : rep.GRs)
        *out << " " << (g.FromInput ? "I" : "O") << g.BoundFirst << "G" << g.BoundSecond << "(" << g.First << ","
             << g.Second << ")";
    *out << "}";
}

} // namespace qm
