/*
 * Turns a written form into a representation in one Build. Each symbol becomes a ROOT node whose
 * id is its 1-based position, and each prosodic constituent becomes a node whose id is the
 * position of its opening mark. Feature nodes from the segment table get fresh ids above the rest.
 * Precedence is listed in full, and Immediate keeps only the covering pairs of precedence and
 * dominance. The three conversions reset their target, run CheckForm and stop on errors;
 * ConvertOutput then adds head findings, the correspondence and the K and G relations.
 */
#pragma once
// The three conversions exactly as their rules read: every lookup is a scan
// of the arrays, every relation is built pair by pair, the immediate
// relations by comparing every pair with the whole list. This is the one
// literal conversion, the definition the converters (notation/converters.h)
// must equal byte for byte on any form; the tests compare the two.
// Self-contained (the records and the segment table's lookup only), so that
// it does not share a mistake with the program's code.

#include "model/representation.h"
#include "model/segment_table.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm::literal {

// A finding of the balance or head checks: its text and whether it is a warning.
struct Finding {
    std::string text;
    bool warning = false;
    bool operator==(const Finding&) const = default;
};

inline bool IsNotation(char c) { return std::string_view(" +,;.(){}'").find(c) != std::string_view::npos; }

inline int CountOf(std::string_view form, char c)
{
    int count = 0;
    for (char x : form)
        if (x == c)
            ++count;
    return count;
}

// The balance check; true when the form may be built.
inline bool CheckForm(std::string_view form, std::vector<Finding>& findings)
{
    // Only the count of each pair of marks is compared, not their order. Findings come in mora,
    // syllable and foot order, then the space warning, then the stopping error when any level
    // failed; for example "{a" gives the mora error and the stopping error and returns false.
    int errors = 0;
    const char* const texts[] = {"Unbalanced MORA boundaries { }", "Unbalanced SYLLABLE boundaries . ;",
                                 "Unbalanced FOOT boundaries ( )"};
    const char pairs[3][2] = {{'{', '}'}, {'.', ';'}, {'(', ')'}};
    for (int level = 0; level < 3; ++level) {
        if (CountOf(form, pairs[level][0]) != CountOf(form, pairs[level][1])) {
            findings.push_back({texts[level], false});
            ++errors;
        }
    }
    if (form.find(' ') != std::string_view::npos)
        findings.push_back({"Remove spaces between symbols", true});
    if (errors > 0)
        findings.push_back({"Too many errors; input processing stopped", false});
    return errors == 0;
}

// The node with the id, the last if several; Name "" and Id -1 when none.
inline TNode NodeById(const TRepresentation& rep, int32_t id)
{
    TNode found{"", 0, -1};
    for (size_t i = 0; i < rep.Nodes.size(); ++i)
        if (rep.Nodes[i].Id == id)
            found = rep.Nodes[i];
    return found;
}

inline int32_t LargestId(const std::vector<TNode>& nodes)
{
    // The first node is taken whatever its id, so a list of only negative ids gives the largest of
    // them rather than 0; an empty list gives 0.
    int32_t largest = 0;
    for (size_t i = 0; i < nodes.size(); ++i)
        if (i == 0 || nodes[i].Id > largest)
            largest = nodes[i].Id;
    return largest;
}

// The largest id of the candidate's input and output nodes; 0 when both are empty.
inline int32_t LargestCandidateId(const TCandidate& candidate)
{
    std::vector<TNode> all = candidate.Input.Nodes;
    all.insert(all.end(), candidate.Output.Nodes.begin(), candidate.Output.Nodes.end());
    return LargestId(all);
}

// The id after id, counting past the largest 32-bit number into the smallest.
inline int32_t After(int32_t id) { return static_cast<int32_t>(static_cast<uint32_t>(id) + 1u); }

// One prosodic level, marking a private copy of the form.
inline void Prosody(TRepresentation& rep, std::string_view form, char opening, char closing, const std::string& level)
{
    std::string w(form);
    // Each round pairs the first remaining opening mark with the first remaining closing mark,
    // whichever comes first in the form. It then blanks that closing mark and overwrites the
    // opening with '|', so the next round finds the next pair.
    for (;;) {
        size_t o = std::string::npos;
        for (size_t i = 0; i < w.size(); ++i)
            if (w[i] == opening) {
                o = i;
                break;
            }
        if (o == std::string::npos)
            return;
        size_t c = std::string::npos;
        for (size_t i = 0; i < w.size(); ++i)
            if (w[i] == closing) {
                c = i;
                break;
            }
        // The value is read after the opening mark: a mora followed by '+' is 1, and a syllable
        // followed by an apostrophe or comma is 1. A foot is 1 when an apostrophe lies between its
        // opening and the first ')' of the working copy.
        const char next = o + 1 < w.size() ? w[o + 1] : '\0';
        int32_t value = 0;
        if (level == "MORA")
            value = next == '+' ? 1 : 0;
        else if (level == "SYLLABLE")
            value = next == '\'' || next == ',' ? 1 : 0;
        else if (level == "FOOT") {
            size_t close = std::string::npos;
            for (size_t i = 0; i < w.size(); ++i)
                if (w[i] == ')') {
                    close = i;
                    break;
                }
            if (close != std::string::npos)
                for (size_t i = o; i < close; ++i)
                    if (w[i] == '\'')
                        value = 1;
        }
        // Example: "{+a}" gives a MORA node with id 1 and value 1, and the single dominance pair
        // (1, 3) for the root at position 3.
        const int32_t id = static_cast<int32_t>(o + 1);
        rep.Nodes.push_back({level, value, id});
        if (c != std::string::npos)
            for (size_t i = o + 1; i < c; ++i)
                if (std::string_view(" +,});)'").find(w[i]) == std::string_view::npos)
                    rep.DomRs.push_back({id, static_cast<int32_t>(i + 1)});
        if (c != std::string::npos)
            w[c] = ' ';
        w[o] = '|';
    }
}

inline void Segment(TRepresentation& rep, char symbol, int32_t key, int32_t firstId, const SegmentTable& table)
{
    int32_t id = firstId;
    // Each feature is dominated by the root at key and by every node already dominating that root,
    // which needs prosody built first. n is taken before the scan, so it covers only the pairs
    // present before this feature.
    for (const Feature& feature : table.Lookup(symbol)) {
        rep.Nodes.push_back({feature.name, feature.value, id});
        rep.DomRs.push_back({key, id});
        const size_t n = rep.DomRs.size();
        for (size_t i = 0; i < n; ++i)
            if (rep.DomRs[i].second == key)
                rep.DomRs.push_back({rep.DomRs[i].first, id});
        id = After(id);
    }
}

inline void Order(TRepresentation& rep)
{
    for (const char* level : {"MORA", "SYLLABLE", "FOOT"}) {
        std::vector<TNode> named; // the level's nodes, in Nodes order
        for (size_t i = 0; i < rep.Nodes.size(); ++i)
            if (rep.Nodes[i].Name == level)
                named.push_back(rep.Nodes[i]);
        for (size_t a = 0; a < named.size(); ++a)
            for (size_t b = 0; b < named.size(); ++b)
                if (named[a].Id < named[b].Id)
                    rep.PrecRs.push_back({named[a].Id, named[b].Id});
    }
}

// Keeps a pair (a, b) unless some x has both (a, x) and (x, b) in the list. Example: from (1,2),
// (2,3) and (1,3), the pair (1,3) is dropped through 2 and the other two stay. Duplicate pairs are
// each kept.
inline TPairs Immediate(const TPairs& list)
{
    TPairs result;
    for (size_t k = 0; k < list.size(); ++k) {
        std::vector<int32_t> s, p;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].first == list[k].first)
                s.push_back(list[i].second);
            if (list[i].second == list[k].second)
                p.push_back(list[i].first);
        }
        bool between = false;
        for (int32_t x : s)
            for (int32_t y : p)
                if (x == y)
                    between = true;
        if (!between)
            result.push_back(list[k]);
    }
    return result;
}

// Where the new ids of a form's features start: above the whole candidate, or
// above the constraint's own nodes.
inline int32_t FirstFeatureId(const TCandidate* candidate, const TRepresentation& rep)
{
    // The largest id is read again for each symbol and includes the features already added, so
    // each symbol's features start above the previous symbol's. Example: "ab" with an empty other
    // side starts the first symbol's features at 3.
    return After(candidate ? LargestCandidateId(*candidate) : LargestId(rep.Nodes));
}

// Nodes, prosody, features, precedence and the immediate relations of one form.
inline void Build(TRepresentation& rep, std::string_view form, bool constraint, const TCandidate* candidate,
                  const SegmentTable& table)
{
    for (size_t i = 0; i < form.size(); ++i) {
        if (IsNotation(form[i]))
            continue;
        std::string name = "ROOT";
        if (constraint && form[i] == 'I')
            name = "I";
        if (constraint && form[i] == 'O')
            name = "O";
        rep.Nodes.push_back({name, 0, static_cast<int32_t>(i + 1)});
    }
    Prosody(rep, form, '{', '}', "MORA");
    Prosody(rep, form, '.', ';', "SYLLABLE");
    Prosody(rep, form, '(', ')', "FOOT");
    for (size_t i = 0; i < form.size(); ++i)
        if (!IsNotation(form[i]))
            Segment(rep, form[i], static_cast<int32_t>(i + 1), FirstFeatureId(candidate, rep), table);
    for (size_t p = 0; p < form.size(); ++p)
        for (size_t q = p + 1; q < form.size(); ++q)
            if (!IsNotation(form[p]) && !IsNotation(form[q]))
                rep.PrecRs.push_back({static_cast<int32_t>(p + 1), static_cast<int32_t>(q + 1)});
    Order(rep);
    rep.iPrecRs = Immediate(rep.PrecRs);
    rep.iDomRs = Immediate(rep.DomRs);
}

// Empties the input and builds it; the correspondence is left alone.
inline bool ConvertInput(TCandidate& candidate, std::string_view form, const SegmentTable& table,
                         std::vector<Finding>& findings)
{
    candidate.Input = TRepresentation{};
    if (!CheckForm(form, findings))
        return false;
    Build(candidate.Input, form, false, &candidate, table);
    return true;
}

inline void RebuildCorrespondence(TCandidate& candidate, const TPairs& corrCols)
{
    candidate.CorrRs.clear();
    for (size_t i = 0; i < corrCols.size(); ++i) {
        if (corrCols[i].first == -1)
            continue;
        // A column past every id names no node.
        if (corrCols[i].first == INT32_MAX || corrCols[i].second == INT32_MAX)
            continue;
        // Columns count from 0 and ids from 1. A pair is kept only when both ids name ROOT nodes,
        // so columns on notation or prosodic marks are dropped.
        const int32_t in = corrCols[i].first + 1;
        const int32_t out = corrCols[i].second + 1;
        if (NodeById(candidate.Input, in).Name == "ROOT" && NodeById(candidate.Output, out).Name == "ROOT")
            candidate.CorrRs.push_back({in, out});
    }
}

inline void HeadChecks(const TRepresentation& output, std::vector<Finding>& findings)
{
    // Head findings are added after the form is built and never stop conversion: ConvertOutput
    // returns true even with the errors found here.
    int feet = 0, headFeet = 0, syllables = 0;
    for (size_t i = 0; i < output.Nodes.size(); ++i) {
        if (output.Nodes[i].Name == "FOOT") {
            ++feet;
            if (output.Nodes[i].Value == 1)
                ++headFeet;
        }
        if (output.Nodes[i].Name == "SYLLABLE")
            ++syllables;
    }
    if (headFeet == 0)
        findings.push_back({"No head feet specified", true});
    if (headFeet > 1)
        findings.push_back({"More than one head foot specified", true});
    // Counts, over all nodes named parent, the immediately dominated nodes named daughter with
    // value 1; that total is compared with the number of parents.
    auto headDaughters = [&](const char* parent, const char* daughter) {
        int count = 0;
        for (size_t n = 0; n < output.Nodes.size(); ++n)
            if (output.Nodes[n].Name == parent)
                for (size_t i = 0; i < output.iDomRs.size(); ++i)
                    if (output.iDomRs[i].first == output.Nodes[n].Id) {
                        const TNode below = NodeById(output, output.iDomRs[i].second);
                        if (below.Name == daughter && below.Value == 1)
                            ++count;
                    }
        return count;
    };
    if (feet != headDaughters("FOOT", "SYLLABLE"))
        findings.push_back({"Every foot must have one and only one head syllable", false});
    if (syllables != headDaughters("SYLLABLE", "MORA"))
        findings.push_back({"Every syllable must have one and only one head mora", false});
}

inline void K(TCandidate& candidate)
{
    TRepresentation& output = candidate.Output;
    output.KRs.clear();
    for (size_t r = 0; r < candidate.Input.Nodes.size(); ++r) {
        const TNode root = candidate.Input.Nodes[r];
        if (root.Name != "ROOT")
            continue;
        bool found = false;
        for (size_t i = 0; i < candidate.CorrRs.size(); ++i)
            if (candidate.CorrRs[i].first == root.Id) {
                output.KRs.push_back({root.Id, candidate.CorrRs[i].second});
                found = true;
            }
        if (!found) {
            const int32_t id = After(LargestCandidateId(candidate));
            output.Nodes.push_back({"O", 0, id});
            output.KRs.push_back({root.Id, id});
        }
    }
    for (size_t r = 0; r < output.Nodes.size(); ++r) {
        const TNode root = output.Nodes[r];
        if (root.Name != "ROOT")
            continue;
        bool found = false;
        for (size_t i = 0; i < candidate.CorrRs.size(); ++i)
            if (candidate.CorrRs[i].second == root.Id)
                found = true;
        if (!found) {
            const int32_t id = After(LargestCandidateId(candidate));
            output.Nodes.push_back({"I", 0, id});
            output.KRs.push_back({id, root.Id});
        }
    }
}

// Through each correspondence pair, an input node is linked with every output node that its
// partner dominates (FromInput true). An output node is linked with every input node that its
// partner dominates (FromInput false). All triples are stored on the output.
inline void G(TCandidate& candidate)
{
    const TRepresentation& input = candidate.Input;
    TRepresentation& output = candidate.Output;
    output.GRs.clear();
    for (size_t n = 0; n < input.Nodes.size(); ++n)
        for (size_t c = 0; c < candidate.CorrRs.size(); ++c)
            if (candidate.CorrRs[c].first == input.Nodes[n].Id)
                for (size_t d = 0; d < output.DomRs.size(); ++d)
                    if (output.DomRs[d].first == candidate.CorrRs[c].second)
                        output.GRs.push_back({true, input.Nodes[n].Id, output.DomRs[d].second});
    for (size_t n = 0; n < output.Nodes.size(); ++n)
        for (size_t c = 0; c < candidate.CorrRs.size(); ++c)
            if (candidate.CorrRs[c].second == output.Nodes[n].Id)
                for (size_t d = 0; d < input.DomRs.size(); ++d)
                    if (input.DomRs[d].first == candidate.CorrRs[c].first)
                        output.GRs.push_back({false, output.Nodes[n].Id, input.DomRs[d].second});
}

// Empties the output and the candidate's relations, builds the output, checks
// its heads, then rebuilds the correspondence, K and G against the input.
inline bool ConvertOutput(TCandidate& candidate, std::string_view form, const TPairs& corrCols,
                          const SegmentTable& table, std::vector<Finding>& findings)
{
    // The order of steps matters: the head checks need the built immediate dominance, K adds nodes
    // to the built output, and K and G both read the rebuilt correspondence.
    candidate.Output = TRepresentation{};
    candidate.CorrRs.clear();
    candidate.CandKRs.clear();
    candidate.CandGRs.clear();
    if (!CheckForm(form, findings))
        return false;
    Build(candidate.Output, form, false, &candidate, table);
    HeadChecks(candidate.Output, findings);
    RebuildCorrespondence(candidate, corrCols);
    K(candidate);
    G(candidate);
    return true;
}

inline bool ConvertConstraint(TRepresentation& constraint, std::string_view form, const SegmentTable& table,
                              std::vector<Finding>& findings)
{
    constraint = TRepresentation{};
    if (!CheckForm(form, findings))
        return false;
    Build(constraint, form, true, nullptr, table);
    return true;
}

} // namespace qm::literal
