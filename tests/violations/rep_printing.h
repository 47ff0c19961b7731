#pragma once
// Readable working representations in test failure messages.

#include "violations/working_rep.h"

#include <ostream>

namespace qm {

inline void PrintTo(const TtRep& rep, std::ostream* out)
{
    *out << "{Nodes:";
    for (const TtNode& n : rep.Nodes)
        *out << " " << n.BoundId << "|" << n.Id << "|" << n.Value << "|" << n.Name;
    *out << "; iPrecRs:";
    for (const TtRel& r : rep.iPrecRs)
        *out << " " << r.BoundFirst << "<" << r.BoundSecond << "(" << r.First << "," << r.Second << ")";
    *out << "; iDomRs:";
    for (const TtRel& r : rep.iDomRs)
        *out << " " << r.BoundFirst << "^" << r.BoundSecond << "(" << r.First << "," << r.Second << ")";
    *out << "; GRs:";
    for (const TtGRel& g : rep.GRs)
        *out << " " << (g.FromInput ? "I" : "O") << g.BoundFirst << "G" << g.BoundSecond << "(" << g.First << ","
             << g.Second << ")";
    *out << "}";
}

} // namespace qm
