// Constraints made from selected nodes of typed forms, matched as the
// Violations command matches them: they find the place they were taken from,
// and the general constraints of the user guide's recipes give the marks a
// phonologist reads off the forms.
//
// The forms write what a moraic analysis says: a nucleus in the syllable's
// head mora ("{+a}"), a coda in a mora of its own ("{t}", weight by
// position), an onset directly under the syllable (".p{+a};"). Syllables are
// not marked as heads and there are no feet, so every syllable is a non-head
// one, as the selected syllables are.

#include "trees/selection_constraint.h"

#include "model/node_store.h"
#include "support/typed_candidate.h"
#include "violations/violations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

namespace qm {
namespace {

using testing::TypedCandidate;

std::vector<TtRep> Marks(const TRepresentation& constraint, const TCandidate& candidate)
{
    std::vector<TtRep> loci;
    EXPECT_EQ(FindViolationLoci(constraint, candidate, loci), MatchOutcome::Done);
    return loci;
}

// The nodes of a representation found by what a user sees in its tree.
struct Finder {
    const TRepresentation& rep;

    // The n-th node (from 1) of that name and value, in node order.
    int32_t Nth(const std::string& name, int32_t value, int n) const
    {
        for (const TNode& node : rep.Nodes)
            if (node.Name == name && node.Value == value && --n == 0)
                return node.Id;
        throw std::runtime_error("no such node: " + name);
    }
    int32_t Root(int n) const { return Nth("ROOT", 0, n); }
    // The feature of that name immediately under the node.
    int32_t FeatureOf(int32_t owner, const std::string& name) const
    {
        for (const TPair& pair : rep.iDomRs)
            if (pair.first == owner && GetNodeById(rep, pair.second).Name == name)
                return pair.second;
        throw std::runtime_error("no feature " + name);
    }
    // The node of that name immediately above the node.
    int32_t Above(int32_t owned, const std::string& name) const
    {
        for (const TPair& pair : rep.iDomRs)
            if (pair.second == owned && GetNodeById(rep, pair.first).Name == name)
                return pair.first;
        throw std::runtime_error("nothing named " + name + " above");
    }
};

std::set<int32_t> BoundIds(const TtRep& locus)
{
    std::set<int32_t> ids;
    for (const TtNode& node : locus.Nodes)
        ids.insert(node.BoundId);
    return ids;
}

TRepresentation Made(const TRepresentation& rep, const std::vector<int32_t>& ids)
{
    const SelectionConstraint made = ConstraintFromSelection(rep, ids, SelectionTree::Output);
    if (!made.Ok())
        throw std::runtime_error(made.error);
    return made.constraint;
}

// ---- The place it came from ---------------------------------------------------------

TEST(SelectionConstraintMarks, AConstraintFromASelectionMarksThePlaceItWasTakenFrom)
{
    const TCandidate candidate = TypedCandidate("pata", "(.'{+pa};.{ta}{n};)");
    const Finder out{candidate.Output};
    const int32_t t = out.Root(3);
    const int32_t n = out.Root(5);
    const int32_t secondSyllable = out.Nth("SYLLABLE", 0, 1);
    struct Case {
        const char* what;
        std::vector<int32_t> ids;
    };
    const std::vector<Case> cases = {
        {"one segment with all its features", [&] {
             std::vector<int32_t> ids{t};
             for (const TPair& pair : candidate.Output.iDomRs)
                 if (pair.first == t)
                     ids.push_back(pair.second);
             return ids;
         }()},
        {"a voiceless segment before a nasal one", {t, out.FeatureOf(t, "voice"), out.Root(4), n, out.FeatureOf(n, "nasal")}},
        {"a syllable, its second mora and its segment", {secondSyllable, out.Above(n, "MORA"), n}},
        {"the head foot over the head syllable", {out.Nth("FOOT", 1, 1), out.Nth("SYLLABLE", 1, 1)}},
    };
    for (const Case& c : cases) {
        const std::vector<TtRep> marks = Marks(Made(candidate.Output, c.ids), candidate);
        const std::set<int32_t> place(c.ids.begin(), c.ids.end());
        EXPECT_TRUE(std::any_of(marks.begin(), marks.end(), [&](const TtRep& m) { return BoundIds(m) == place; }))
            << c.what << ": " << marks.size() << " marks, none at the selected nodes";
    }
}

// ---- No coda ---------------------------------------------------------------------------

// A coda is a consonant that closes its syllable, after the nucleus. With the
// coda in a mora of its own, that is: a syllable, a non-head mora of it, and a
// consonantal segment under that mora. So in [pat] the user selects the
// SYLLABLE, the second MORA (non-head), the ROOT of t and its "+ consonantal".
// The head mora holds the nucleus, so the vowel of a long [paa] (its second
// mora non-head but vocalic) is no coda, and an onset is under no mora at all.
TRepresentation NoCodaFromPat()
{
    const TCandidate pat = TypedCandidate("pat", ".p{+a}{t};");
    const Finder out{pat.Output};
    const int32_t t = out.Root(3);
    return Made(pat.Output, {out.Nth("SYLLABLE", 0, 1), out.Above(t, "MORA"), t, out.FeatureOf(t, "consonantal")});
}

struct FormMarks {
    const char* output;
    size_t marks;
};

void ExpectMarks(const TRepresentation& constraint, const char* input, const std::vector<FormMarks>& tableau)
{
    for (const FormMarks& row : tableau)
        EXPECT_EQ(Marks(constraint, TypedCandidate(input, row.output)).size(), row.marks) << input << " -> " << row.output;
}

TEST(SelectionConstraintMarks, NoCodaFromFourSelectedNodesMarksEveryClosedSyllable)
{
    const TRepresentation noCoda = NoCodaFromPat();
    // The constraint shown in the constraint tree: ROOT first, so every output segment is tried.
    EXPECT_EQ(noCoda.Nodes, (std::vector<TNode>{{"ROOT", 0, 1}, {"MORA", 0, 2}, {"SYLLABLE", 0, 3},
                                                {"consonantal", 1, 4}}));
    EXPECT_EQ(noCoda.iDomRs, (TPairs{{2, 1}, {3, 2}, {1, 4}}));
    ExpectMarks(noCoda, "pat",
                {
                    {".p{+a}{t};", 1},
                    {".p{+a};", 0},
                    {".p{+a};.t{+a};", 0},
                    {".p{+a}{a};", 0},              // a long vowel closes nothing
                    {".p{+a}{t};.t{+a}{n};", 2},    // two closed syllables
                    {".{+a}{t};", 1},               // no onset, still a coda
                    // Values are kept: a coda under no mora of its own, or in a
                    // head syllable, needs a constraint made from such a form.
                    {".p{+a}t;", 0},
                    {".'p{+a}{t};", 0},
                });
}

// ---- Onset-less hiatus -------------------------------------------------------------------

// V.V: a syllable whose nucleus is immediately followed by the nucleus of
// the next syllable, so that the second syllable has no onset. From [pa.a]
// the user selects both SYLLABLEs, both head MORAs and both vowel ROOTs; the
// relations among them say the rest (the syllables and their moras adjacent,
// the two segments adjacent, each under the head mora of its syllable).
TRepresentation HiatusFromPaA()
{
    const TCandidate paa = TypedCandidate("paa", ".p{+a};.{+a};");
    const Finder out{paa.Output};
    return Made(paa.Output, {out.Nth("SYLLABLE", 0, 1), out.Nth("SYLLABLE", 0, 2), out.Nth("MORA", 1, 1),
                             out.Nth("MORA", 1, 2), out.Root(2), out.Root(3)});
}

TEST(SelectionConstraintMarks, OnsetlessHiatusFromSixSelectedNodesMarksEveryVowelSyllableAfterAVowel)
{
    const TRepresentation hiatus = HiatusFromPaA();
    EXPECT_EQ(hiatus.iPrecRs, (TPairs{{1, 2}, {3, 4}, {5, 6}}));
    EXPECT_EQ(hiatus.iDomRs, (TPairs{{3, 1}, {4, 2}, {5, 3}, {6, 4}}));
    ExpectMarks(hiatus, "paa",
                {
                    {".p{+a};.{+a};", 1},
                    {".p{+a};.t{+a};", 0},       // the second syllable has an onset
                    {".p{+a}{a};", 0},           // one syllable with a long vowel
                    {".p{+a}{t};.{+a};", 0},     // onset-less, but after a coda: no V.V
                    {".{+a};.{+i};.{+a};", 2},   // two hiatuses
                });
}

// The hand-built example of the user guide, "a segment immediately followed
// by a voiced segment", is three clicks in the output tree of [ada]: the two
// ROOTs and the second one's "+ voice".
TEST(SelectionConstraintMarks, TheHandBuiltExampleFromThreeSelectedNodesMarksTheSame)
{
    TRepresentation handBuilt;
    handBuilt.Nodes = {{"ROOT", 0, 1}, {"ROOT", 0, 2}, {"voice", 1, 3}};
    handBuilt.iPrecRs = {{1, 2}};
    handBuilt.iDomRs = {{2, 3}};
    const TCandidate ada = TypedCandidate("ada", "ada");
    const Finder out{ada.Output};
    const TRepresentation fromSelection = Made(ada.Output, {out.Root(1), out.Root(2), out.FeatureOf(out.Root(2), "voice")});
    EXPECT_EQ(fromSelection.Nodes, handBuilt.Nodes);
    for (const char* output : {"ada", "ata", "tad", ".p{+a};.d{+a};", "adda"}) {
        const TCandidate candidate = TypedCandidate("ada", output);
        EXPECT_EQ(Marks(fromSelection, candidate), Marks(handBuilt, candidate)) << output;
    }
    EXPECT_EQ(Marks(fromSelection, ada).size(), 2u);
}

// ---- IDENT(voice) ------------------------------------------------------------------------

// The constraint of the user guide's example, built by hand in the
// constraint tree: ROOT 1, + voice 2, - voice 3, "1 ^ 2" and "I:1 G 3".
TRepresentation HandBuiltIdentVoice()
{
    TRepresentation constraint;
    constraint.Nodes = {{"ROOT", 0, 1}, {"voice", 1, 2}, {"voice", 0, 3}};
    constraint.iDomRs = {{1, 2}};
    constraint.GRs = {{true, 1, 3}};
    return constraint;
}

// From /ata/ -> [ada]: the d's ROOT and its "+ voice" in the output tree, the
// t's "- voice" in the input tree.
TRepresentation IdentVoiceFromAtaAda()
{
    const TCandidate ata = TypedCandidate("ata", "ada");
    const int32_t d = Finder{ata.Output}.Root(2);
    const SelectionConstraint made = IdentConstraintFromSelectedIds(
        ata, {Finder{ata.Output}.FeatureOf(d, "voice"), d}, {Finder{ata.Input}.FeatureOf(2, "voice")});
    if (!made.Ok())
        throw std::runtime_error(made.error);
    return made.constraint;
}

TEST(SelectionConstraintMarks, IdentVoiceFromASelectionMarksWhatTheHandBuiltOneMarks)
{
    const TRepresentation fromSelection = IdentVoiceFromAtaAda();
    const TRepresentation handBuilt = HandBuiltIdentVoice();
    EXPECT_EQ(fromSelection.Nodes, handBuilt.Nodes);
    EXPECT_EQ(fromSelection.GRs, handBuilt.GRs);
    struct Case {
        const char* input;
        const char* output;
        size_t marks;
    };
    const std::vector<Case> cases = {
        {"ata", "ada", 1}, {"ada", "ada", 0}, {"tata", "dada", 2}, {"ata", "ata", 0},
        {"pat", ".p{+a}{d};", 1}, {"ada", "ata", 0},
    };
    for (const Case& c : cases) {
        const TCandidate candidate = TypedCandidate(c.input, c.output);
        const std::vector<TtRep> expected = Marks(handBuilt, candidate);
        EXPECT_EQ(expected.size(), c.marks) << c.input << " -> " << c.output;
        EXPECT_EQ(Marks(fromSelection, candidate), expected) << c.input << " -> " << c.output;
    }
}

} // namespace
} // namespace qm
