// Textbook constraints written with open values, variables and absent parts,
// and the general path's mended cases, on typed forms converted with the
// shipped segment table. Each constraint is a saved tree file under
// tests/workbench/data/textbook; the marks were derived by hand from the
// textbook definitions.

#include "../support/typed_candidate.h"

#include "library/tree_file.h"
#include "trees/read_back.h"
#include "violations/matcher.h"
#include "violations/violations.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using testing::TypedCandidate;

TRepresentation TextbookConstraint(const std::string& name)
{
    TreeModel tree(1);
    const auto failure = ReadTreeFile(QM_SOURCE_DIR "/tests/workbench/data/textbook/" + name + ".constraint", tree);
    EXPECT_FALSE(failure.has_value()) << name;
    TRepresentation constraint;
    EXPECT_TRUE(ReadRepresentationFromTree(tree, constraint)) << name;
    return constraint;
}

struct TextbookCase {
    const char* constraint;
    const char* input;
    const char* output;
    size_t marks;
};

void PrintTo(const TextbookCase& c, std::ostream* out)
{
    *out << c.constraint << " on /" << c.input << "/ -> " << c.output;
}

class TextbookConstraints : public ::testing::TestWithParam<TextbookCase> {};

TEST_P(TextbookConstraints, GiveTheTextbookMarks)
{
    const TextbookCase& c = GetParam();
    const TRepresentation constraint = TextbookConstraint(c.constraint);
    const TCandidate candidate = TypedCandidate(c.input, c.output);
    std::vector<TtRep> marks;
    const MatchResult result = MatchConstraint(constraint, candidate, marks);
    EXPECT_EQ(result.outcome, MatchOutcome::Done) << result.message;
    EXPECT_EQ(marks.size(), c.marks);
}

// Lines pair the input's segments with the output's in order.
INSTANTIATE_TEST_SUITE_P(
    Table, TextbookConstraints,
    ::testing::Values(
        TextbookCase{"Onset", "apa", ".{+a};.p{+a};", 1}, TextbookCase{"Onset", "pata", ".p{+a};.t{+a};", 0},
        TextbookCase{"Onset", "ai", ".{+a};.{+i};", 2}, TextbookCase{"Onset", "pa", ".'p{+a};", 0},
        TextbookCase{"Onset", "a", "(.'{+a};)", 1},
        TextbookCase{"NoCoda", "pat", ".p{+a}t;", 1}, TextbookCase{"NoCoda", "pat", ".'p{+a}{t};", 1},
        TextbookCase{"NoCoda", "pat", "(.'p{+a}{t};)", 1}, TextbookCase{"NoCoda", "pata", ".p{+a};.t{+a};", 0},
        TextbookCase{"NoCoda", "patpat", ".p{+a}t;.p{+a}{t};", 2}, TextbookCase{"NoCoda", "pa", ".p{+a};", 0},
        TextbookCase{"FtBin", "pa", "(.'p{+a};)", 1}, TextbookCase{"FtBin", "pata", "(.'p{+a};.t{+a};)", 0},
        TextbookCase{"FtBin", "pat", "(.'p{+a}{t};)", 0},
        TextbookCase{"FtBin", "papa", "(.'p{+a};)(.,p{+a};)", 2},
        TextbookCase{"AgreeVoice", "abta", ".{+a}b;.t{+a};", 1},
        TextbookCase{"AgreeVoice", "apta", ".{+a}p;.t{+a};", 0},
        TextbookCase{"AgreeVoice", "adba", ".{+a}d;.b{+a};", 0},
        TextbookCase{"AgreeVoice", "atba", ".{+a}t;.b{+a};", 1},
        TextbookCase{"IdentVoice", "bad", ".b{+a}t;", 1}, TextbookCase{"IdentVoice", "pat", ".p{+a}d;", 1},
        TextbookCase{"IdentVoice", "bad", ".b{+a}d;", 0}, TextbookCase{"IdentVoice", "bad", ".p{+a}t;", 2},
        TextbookCase{"DepV", "pat", ".p{+a};.t{+@};", 1}, TextbookCase{"DepV", "pat", ".p{+a}t;", 0},
        TextbookCase{"TwoRootsSecondVoiced", "pba", ".pb{+a};", 1},
        TextbookCase{"TwoRootsSecondVoiced", "bpa", ".bp{+a};", 1},
        TextbookCase{"TwoRootsSecondVoiced", "pta", ".pt{+a};", 0},
        TextbookCase{"VoicedOnsetRoot", "bpa", ".bp{+a};", 1}, TextbookCase{"VoicedOnsetRoot", "pba", ".pb{+a};", 1},
        TextbookCase{"VoicedOnsetRoot", "pta", ".pt{+a};", 0}));

// The general path's rows as the closure alone counted them: the cases the
// mend changes, each a wrong count of before.
TEST(TextbookConstraints, TheMendedRowsWereWrongByTheClosureAlone)
{
    struct Before {
        const char* constraint;
        const char* input;
        const char* output;
        size_t closureMarks; // what the closure alone gave
        size_t marks;        // what a phonologist counts
        const char* why;
    };
    const Before cases[] = {
        {"DepV", "pat", ".p{+a};.t{+@};", 0, 1, "the K relation was ignored, so the ROOT was never bound"},
        {"TwoRootsSecondVoiced", "pba", ".pb{+a};", 2, 1, "one mark bound b to both constraint ROOTs"},
        {"TwoRootsSecondVoiced", "bpa", ".bp{+a};", 0, 1, "the closure took p first, a dead end"},
        {"VoicedOnsetRoot", "bpa", ".bp{+a};", 0, 1, "the closure took the last ROOT, p, a dead end"},
    };
    for (const Before& c : cases) {
        const TRepresentation constraint = TextbookConstraint(c.constraint);
        const TCandidate candidate = TypedCandidate(c.input, c.output);
        std::vector<TtRep> closure, mended;
        MatchGeneralPath(constraint, candidate.Output, closure);
        EXPECT_EQ(closure.size(), c.closureMarks) << c.constraint << " " << c.output;
        EXPECT_EQ(MatchConstraint(constraint, candidate, mended).outcome, MatchOutcome::Done);
        EXPECT_EQ(mended.size(), c.marks) << c.constraint << " " << c.output << ": " << c.why;
    }
}

// The one mark the constraint gives on the typed forms (an empty mark when
// there is not exactly one, after the failure is recorded).
TtRep OnlyMark(const std::string& constraint, const std::string& input, const std::string& output)
{
    std::vector<TtRep> marks;
    EXPECT_EQ(MatchConstraint(TextbookConstraint(constraint), TypedCandidate(input, output), marks).outcome,
              MatchOutcome::Done);
    EXPECT_EQ(marks.size(), 1u) << constraint << " on " << output;
    return marks.size() == 1 ? marks[0] : TtRep{};
}

// ONSET's one mark on [a.pa] binds the onsetless syllable, lists its value as
// found, and lists the present relations only.
TEST(TextbookConstraints, AnOnsetMarkListsTheBindingWithTheValuesFound)
{
    const TtRep mark = OnlyMark("Onset", "apa", ".{+a};.p{+a};");
    ASSERT_EQ(mark.Nodes.size(), 3u);
    EXPECT_EQ(mark.Nodes[0].BoundId, 1);   // the first syllable, at position 1
    EXPECT_EQ(mark.Nodes[0].Value, 0);     // a non-head syllable, as found
    EXPECT_EQ(mark.Nodes[1].BoundId, 4);   // a, at position 4
    ASSERT_EQ(mark.DomRs.size(), 1u);
    EXPECT_EQ(mark.DomRs[0], (TtRel{1, 4, 1, 2}));
    ASSERT_EQ(mark.iDomRs.size(), 1u);
    EXPECT_EQ(mark.iDomRs[0].BoundFirst, 4);
    EXPECT_TRUE(mark.iPrecRs.empty()); // the absent part is never listed
}

// IDENT(voice) in one constraint for both directions: the G partner is an
// input node, listed with its input id and its own value.
TEST(TextbookConstraints, AnIdentMarkBindsTheInputPartner)
{
    const TtRep mark = OnlyMark("IdentVoice", "bad", ".b{+a}t;");
    ASSERT_EQ(mark.Nodes.size(), 3u);
    EXPECT_EQ(mark.Nodes[0].BoundId, 7); // output t, at position 7
    EXPECT_FALSE(mark.Nodes[0].InInput);
    EXPECT_EQ(mark.Nodes[1].Value, 0);   // t's voice
    EXPECT_TRUE(mark.Nodes[2].InInput);  // d's voice, in the input
    EXPECT_EQ(mark.Nodes[2].Value, 1);
    ASSERT_EQ(mark.GRs.size(), 1u);
    EXPECT_EQ(mark.GRs[0].BoundFirst, 7);
    EXPECT_EQ(mark.GRs[0].Second, 3);
}

} // namespace
} // namespace qm
