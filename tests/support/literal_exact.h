#pragma once
// The exact matcher and the mended general path exactly as their rules read,
// by brute force: every binding of the constraint's present nodes to candidate
// nodes is enumerated in order (constraint nodes in order, each taking every
// node of its side in Nodes order), every rule is checked on the whole
// binding, and an absent group is looked for by enumerating every binding of
// its own nodes. Only for small cases: the cost is the number of candidate
// nodes to the power of the number of constraint nodes. The program's search
// (violations/exact_matcher.h) must give the same marks.
// Self-contained but for the record types and the value encoding, so that it
// does not share a mistake with the program's code.

#include "literal_closure.h"

#include "model/node_values.h"
#include "model/representation.h"
#include "violations/working_rep.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace qm::literal {

enum class Kind { Prec, IPrec, Dom, IDom, K, GOut, GIn };

struct Relation {
    Kind kind;
    int32_t a, b;   // constraint ids
    bool absent;    // written under "Absent"
};

struct Shape {
    std::vector<TNode> nodes; // present, then absent
    size_t present = 0;
    std::vector<bool> input;  // per node: on the input side
    std::vector<Relation> relations;
    std::vector<int> group;   // per node: -1 present, else a group number
    std::vector<int> relationGroup; // per relation: -1 present
    std::vector<int> groups;        // the group numbers in use
    bool refused = false;
};

inline int LastWithId(const Shape& shape, int32_t id)
{
    int found = -1;
    for (size_t i = 0; i < shape.nodes.size(); ++i)
        if (shape.nodes[i].Id == id)
            found = static_cast<int>(i);
    return found;
}

inline bool JoinsOneSide(Kind kind) { return kind == Kind::Prec || kind == Kind::IPrec || kind == Kind::Dom || kind == Kind::IDom; }

template <typename Arrays>
void AddRelations(const Arrays& rep, bool absent, std::vector<Relation>& out)
{
    for (auto p : rep.PrecRs) out.push_back({Kind::Prec, p.first, p.second, absent});
    for (auto p : rep.iPrecRs) out.push_back({Kind::IPrec, p.first, p.second, absent});
    for (auto p : rep.DomRs) out.push_back({Kind::Dom, p.first, p.second, absent});
    for (auto p : rep.iDomRs) out.push_back({Kind::IDom, p.first, p.second, absent});
    for (auto p : rep.KRs) out.push_back({Kind::K, p.first, p.second, absent});
    for (auto t : rep.GRs) out.push_back({t.FromInput ? Kind::GIn : Kind::GOut, t.RootId, t.TargetId, absent});
}

// Sides and groups by repeating simple passes until nothing changes.
inline Shape ReadShape(const TRepresentation& constraint)
{
    Shape shape;
    shape.nodes = constraint.Nodes;
    shape.present = constraint.Nodes.size();
    shape.nodes.insert(shape.nodes.end(), constraint.Absent.Nodes.begin(), constraint.Absent.Nodes.end());
    AddRelations(constraint, false, shape.relations);
    AddRelations(constraint.Absent, true, shape.relations);
    const size_t n = shape.nodes.size();
    for (size_t i = shape.present; i < n; ++i)
        for (size_t j = 0; j < shape.present; ++j)
            if (shape.nodes[i].Id == shape.nodes[j].Id)
                shape.refused = true;
    for (const Relation& r : shape.relations)
        if (LastWithId(shape, r.a) < 0 || LastWithId(shape, r.b) < 0)
            shape.refused = true;
    if (shape.refused)
        return shape;

    // Sides: 0 unknown, 1 output, 2 input.
    std::vector<int> side(n, 0);
    auto force = [&](int node, int s) {
        if (side[static_cast<size_t>(node)] != 0 && side[static_cast<size_t>(node)] != s)
            shape.refused = true;
        side[static_cast<size_t>(node)] = s;
    };
    for (const Relation& r : shape.relations) {
        const int a = LastWithId(shape, r.a), b = LastWithId(shape, r.b);
        if (r.kind == Kind::K) {
            force(a, shape.nodes[static_cast<size_t>(a)].Name == "I" ? 1 : 2);
            force(b, 1);
        } else if (r.kind == Kind::GOut) {
            force(a, 1);
            force(b, 2);
        } else if (r.kind == Kind::GIn) {
            force(a, 2);
            force(b, 1);
        }
    }
    for (bool changed = true; changed && !shape.refused;) {
        changed = false;
        for (const Relation& r : shape.relations) {
            if (!JoinsOneSide(r.kind))
                continue;
            const size_t a = static_cast<size_t>(LastWithId(shape, r.a)), b = static_cast<size_t>(LastWithId(shape, r.b));
            if (side[a] != 0 && side[b] != 0 && side[a] != side[b])
                shape.refused = true;
            else if (side[a] != side[b]) {
                side[a] = side[b] = side[a] + side[b];
                changed = true;
            }
        }
    }
    if (shape.refused)
        return shape;
    for (int s : side)
        shape.input.push_back(s == 2);

    // Groups: absent nodes take the smallest number reachable through relations between absent nodes.
    shape.group.assign(n, -1);
    for (size_t i = shape.present; i < n; ++i)
        shape.group[i] = static_cast<int>(i);
    for (bool changed = true; changed;) {
        changed = false;
        for (const Relation& r : shape.relations) {
            const size_t a = static_cast<size_t>(LastWithId(shape, r.a)), b = static_cast<size_t>(LastWithId(shape, r.b));
            if (a >= shape.present && b >= shape.present && shape.group[a] != shape.group[b]) {
                shape.group[a] = shape.group[b] = std::min(shape.group[a], shape.group[b]);
                changed = true;
            }
        }
    }
    int own = static_cast<int>(n); // groups of their own get numbers no node group has
    for (const Relation& r : shape.relations) {
        const size_t a = static_cast<size_t>(LastWithId(shape, r.a)), b = static_cast<size_t>(LastWithId(shape, r.b));
        if (a >= shape.present)
            shape.relationGroup.push_back(shape.group[a]);
        else if (b >= shape.present)
            shape.relationGroup.push_back(shape.group[b]);
        else
            shape.relationGroup.push_back(r.absent ? own++ : -1);
    }
    for (int g = 0; g < own; ++g)
        if (std::count(shape.group.begin(), shape.group.end(), g) ||
            std::count(shape.relationGroup.begin(), shape.relationGroup.end(), g))
            shape.groups.push_back(g);

    // Every present node joined to the first by present relations.
    std::vector<bool> joined(shape.present, false);
    if (shape.present > 0)
        joined[0] = true;
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t r = 0; r < shape.relations.size(); ++r) {
            if (shape.relationGroup[r] != -1)
                continue;
            const size_t a = static_cast<size_t>(LastWithId(shape, shape.relations[r].a));
            const size_t b = static_cast<size_t>(LastWithId(shape, shape.relations[r].b));
            if (joined[a] != joined[b]) {
                joined[a] = joined[b] = true;
                changed = true;
            }
        }
    }
    for (bool j : joined)
        if (!j)
            shape.refused = true;
    return shape;
}

inline bool TripleIn(const TGTriples& triples, bool fromInput, int32_t a, int32_t b)
{
    for (const TGTriple& t : triples)
        if (t.FromInput == fromInput && t.RootId == a && t.TargetId == b)
            return true;
    return false;
}

inline bool RelationHolds(const TCandidate& c, bool inputSide, Kind kind, int32_t a, int32_t b)
{
    const TRepresentation& side = inputSide ? c.Input : c.Output;
    switch (kind) {
    case Kind::Prec: return PairIn(side.PrecRs, a, b);
    case Kind::IPrec: return PairIn(side.iPrecRs, a, b);
    case Kind::Dom: return PairIn(side.DomRs, a, b);
    case Kind::IDom: return PairIn(side.iDomRs, a, b);
    case Kind::K: return PairIn(c.Output.KRs, a, b);
    case Kind::GOut: return TripleIn(c.Output.GRs, false, a, b);
    case Kind::GIn: return TripleIn(c.Output.GRs, true, a, b);
    }
    return false;
}

// An assignment: per shape node, a position in its side's Nodes, or -1.
struct Assignment {
    const Shape& shape;
    const TCandidate& c;
    std::vector<int> at;

    const TNode& Bound(size_t node) const
    {
        const TRepresentation& side = shape.input[node] ? c.Input : c.Output;
        return side.Nodes[static_cast<size_t>(at[node])];
    }
    bool Has(size_t node) const { return at[node] >= 0; }
};

// Labels, distinct nodes per side, no id -1, and the variables, over the assigned nodes.
inline bool NodesFit(const Assignment& as)
{
    const size_t n = as.shape.nodes.size();
    for (size_t i = 0; i < n; ++i) {
        if (!as.Has(i))
            continue;
        const TNode& want = as.shape.nodes[i];
        const TNode& got = as.Bound(i);
        if (got.Id == -1 || got.Name != want.Name)
            return false;
        if (!IsOpenValue(want.Value) && got.Value != want.Value)
            return false;
        for (size_t j = 0; j < n; ++j) {
            if (j == i || !as.Has(j))
                continue;
            if (as.shape.input[i] == as.shape.input[j] && as.Bound(j).Id == got.Id)
                return false;
            const auto vi = VariableOfValue(want.Value), vj = VariableOfValue(as.shape.nodes[j].Value);
            if (vi && vj && vi->letter == vj->letter) {
                if (!vi->negated && !vj->negated && as.Bound(j).Value != got.Value)
                    return false;
                if (vi->negated != vj->negated && as.Bound(j).Value == got.Value)
                    return false;
            }
        }
    }
    return true;
}

inline bool RelationsOfGroupHold(const Assignment& as, int group)
{
    for (size_t r = 0; r < as.shape.relations.size(); ++r) {
        if (as.shape.relationGroup[r] != group)
            continue;
        const Relation& rel = as.shape.relations[r];
        const size_t a = static_cast<size_t>(LastWithId(as.shape, rel.a)), b = static_cast<size_t>(LastWithId(as.shape, rel.b));
        if (!RelationHolds(as.c, as.shape.input[a], rel.kind, as.Bound(a).Id, as.Bound(b).Id))
            return false;
    }
    return true;
}

// Calls visit on every assignment of the listed nodes, in order; stops when it returns true.
template <typename Visit>
bool EveryAssignment(Assignment& as, const std::vector<size_t>& nodes, size_t next, Visit visit)
{
    if (next == nodes.size())
        return visit();
    const size_t node = nodes[next];
    const size_t count = (as.shape.input[node] ? as.c.Input : as.c.Output).Nodes.size();
    for (size_t p = 0; p < count; ++p) {
        as.at[node] = static_cast<int>(p);
        if (EveryAssignment(as, nodes, next + 1, visit))
            return true;
    }
    as.at[node] = -1;
    return false;
}

inline bool GroupFound(Assignment& as, int group)
{
    std::vector<size_t> nodes;
    for (size_t i = as.shape.present; i < as.shape.nodes.size(); ++i)
        if (as.shape.group[i] == group)
            nodes.push_back(i);
    const bool found = EveryAssignment(as, nodes, 0, [&] { return NodesFit(as) && RelationsOfGroupHold(as, group); });
    for (size_t node : nodes)
        as.at[node] = -1;
    return found;
}

// The first unblocked binding with the seed at the position, or nullopt.
inline std::optional<std::vector<int>> FirstBinding(const Shape& shape, const TCandidate& c, int seedPosition)
{
    Assignment as{shape, c, std::vector<int>(shape.nodes.size(), -1)};
    as.at[0] = seedPosition;
    std::vector<size_t> rest;
    for (size_t i = 1; i < shape.present; ++i)
        rest.push_back(i);
    const bool found = EveryAssignment(as, rest, 0, [&] {
        if (!NodesFit(as) || !RelationsOfGroupHold(as, -1))
            return false;
        for (int g : shape.groups)
            if (GroupFound(as, g))
                return false;
        return true;
    });
    if (!found)
        return std::nullopt;
    return std::vector<int>(as.at.begin(), as.at.begin() + static_cast<long>(shape.present));
}

inline TtRep ListMark(const Shape& shape, const TCandidate& c, const std::vector<int>& at, bool extended)
{
    Assignment as{shape, c, at};
    as.at.resize(shape.nodes.size(), -1);
    TtRep mark;
    for (size_t i = 0; i < shape.present; ++i) {
        const TNode& want = shape.nodes[i];
        mark.Nodes.push_back(TtNode{as.Bound(i).Id, want.Id, extended ? as.Bound(i).Value : want.Value, want.Name,
                                    static_cast<bool>(shape.input[i])});
    }
    for (size_t r = 0; r < shape.relations.size(); ++r) {
        if (shape.relationGroup[r] != -1)
            continue;
        const Relation& rel = shape.relations[r];
        const int32_t a = as.Bound(static_cast<size_t>(LastWithId(shape, rel.a))).Id;
        const int32_t b = as.Bound(static_cast<size_t>(LastWithId(shape, rel.b))).Id;
        const TtRel bound{a, b, rel.a, rel.b};
        if (rel.kind == Kind::IPrec)
            mark.iPrecRs.push_back(bound);
        else if (rel.kind == Kind::IDom)
            mark.iDomRs.push_back(bound);
        else if (!extended)
            continue;
        else if (rel.kind == Kind::Prec)
            mark.PrecRs.push_back(bound);
        else if (rel.kind == Kind::Dom)
            mark.DomRs.push_back(bound);
        else if (rel.kind == Kind::K)
            mark.KRs.push_back(bound);
        else
            mark.GRs.push_back(TtGRel{rel.kind == Kind::GIn, a, b, rel.a, rel.b});
    }
    return mark;
}

// Marks of a constraint that uses open values or absence; nullopt when refused.
inline std::optional<std::vector<TtRep>> ExactMarks(const TRepresentation& constraint, const TCandidate& c)
{
    const Shape shape = ReadShape(constraint);
    if (shape.refused)
        return std::nullopt;
    std::vector<TtRep> marks;
    if (shape.present == 0)
        return marks;
    const TRepresentation& side = shape.input[0] ? c.Input : c.Output;
    for (size_t p = 0; p < side.Nodes.size(); ++p)
        if (auto at = FirstBinding(shape, c, static_cast<int>(p)))
            marks.push_back(ListMark(shape, c, *at, true));
    return marks;
}

// The closure's mark for one seed when it is right: complete, no output node
// bound twice, every node on the output, every relation holding between the
// bound nodes, and every immediate relation listed with the ends of its nodes.
inline bool ClosureMarkIsRight(const Shape& shape, const TCandidate& c, const TtRep& mark)
{
    for (size_t i = 0; i < mark.Nodes.size(); ++i) {
        if (shape.input[i] || mark.Nodes[i].BoundId == -1)
            return false;
        for (size_t j = 0; j < i; ++j)
            if (mark.Nodes[j].BoundId == mark.Nodes[i].BoundId)
                return false;
    }
    size_t iPrec = 0, iDom = 0;
    for (const Relation& rel : shape.relations) {
        const int32_t a = mark.Nodes[static_cast<size_t>(LastWithId(shape, rel.a))].BoundId;
        const int32_t b = mark.Nodes[static_cast<size_t>(LastWithId(shape, rel.b))].BoundId;
        if (!RelationHolds(c, false, rel.kind, a, b))
            return false;
        if (rel.kind == Kind::IPrec) {
            const TtRel& listed = mark.iPrecRs[iPrec++];
            if (listed.BoundFirst != a || listed.BoundSecond != b)
                return false;
        }
        if (rel.kind == Kind::IDom) {
            const TtRel& listed = mark.iDomRs[iDom++];
            if (listed.BoundFirst != a || listed.BoundSecond != b)
                return false;
        }
    }
    return true;
}

// The mended general path: per seed, the literal closure's mark where it is
// right, the first binding of the enumeration otherwise. nullopt when refused.
inline std::optional<std::vector<TtRep>> MendedGeneralMarks(const TRepresentation& constraint, const TCandidate& c)
{
    std::vector<TtRep> marks;
    if (c.Output.Nodes.empty())
        return marks;
    const Shape shape = ReadShape(constraint);
    if (shape.refused)
        return std::nullopt;
    const TRepresentation& side = shape.input[0] ? c.Input : c.Output;
    for (size_t p = 0; p < side.Nodes.size(); ++p) {
        const TNode& x = side.Nodes[p];
        if (x.Name != constraint.Nodes[0].Name || x.Value != constraint.Nodes[0].Value)
            continue;
        if (!shape.input[0]) {
            TtRep rep;
            Initialize(constraint, rep);
            rep.Nodes[0].BoundId = x.Id;
            Close(c.Output, rep);
            if (Complete(rep) && ClosureMarkIsRight(shape, c, rep)) {
                marks.push_back(rep);
                continue;
            }
        }
        if (auto at = FirstBinding(shape, c, static_cast<int>(p)))
            marks.push_back(ListMark(shape, c, *at, false));
    }
    return marks;
}

} // namespace qm::literal
