// What a mark highlights, from marks written by hand: marks of the general
// path (output only), of the IDENT path (the G partner an input node reached
// through the output ROOT), and of constraints that reach the input, whose
// nodes say their side and whose relations take the side of the nodes they name.

#include "diagram/diagram_fixture.h"
#include "diagram/locus_highlight.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace qm {
namespace {

using namespace qm::testing;

TtNode Bound(int32_t bound, int32_t id, const char* name, bool inInput = false)
{
    return TtNode{bound, id, 0, name, inInput};
}

struct HighlightCase {
    const char* what;
    TtRep locus;
    std::vector<int32_t> output, input;
    TPairs outputDominance, inputDominance, outputFar, inputFar, outputPrecedence, inputPrecedence;
    std::vector<CrossLink> correspondence, gPartners;
};

std::vector<HighlightCase> Cases()
{
    std::vector<HighlightCase> cases;
    {
        HighlightCase c{"general path: every bound end is an output node"};
        c.locus.Nodes = {Bound(7, 1, "ROOT"), Bound(30, 2, "voice"), Bound(9, 3, "ROOT")};
        c.locus.iDomRs = {{7, 30, 1, 2}, {7, 30, 1, 2}};
        c.locus.iPrecRs = {{7, 9, 1, 3}, {7, kNoNode, 1, 3}}; // an unbound end binds nothing
        c.output = {7, 9, 30};
        c.outputDominance = {{7, 30}};
        c.outputPrecedence = {{7, 9}};
        cases.push_back(c);
    }
    {
        HighlightCase c{"IDENT path: the partner is an input node"};
        c.locus.Nodes = {Bound(12, 1, "ROOT")};
        c.locus.iDomRs = {{12, 40, 1, 2}};
        c.locus.GRs = {{false, 12, 77, 1, 3}};
        c.output = {12, 40};
        c.input = {77};
        c.outputDominance = {{12, 40}};
        c.gPartners = {{12, false, 77, true}};
        cases.push_back(c);
    }
    {
        HighlightCase c{"IDENT path: a partner that is also a daughter is the output daughter"};
        c.locus.Nodes = {Bound(12, 1, "ROOT")};
        c.locus.iDomRs = {{12, 40, 1, 2}};
        c.locus.GRs = {{false, 12, 40, 1, 2}};
        c.output = {12, 40};
        c.outputDominance = {{12, 40}};
        c.gPartners = {{12, false, 40, false}};
        cases.push_back(c);
    }
    {
        // 1: ROOT, 2: α voice, 3: -α voice; iD 1 ^ 2; O:1 G 3. Ids 5 and 31
        // exist on both sides: the side comes from the mark, not the id.
        HighlightCase c{"exact: an output-rooted G partner is an input node"};
        c.locus.Nodes = {Bound(5, 1, "ROOT"), Bound(31, 2, "voice"), Bound(31, 3, "voice", true)};
        c.locus.iDomRs = {{5, 31, 1, 2}};
        c.locus.GRs = {{false, 5, 31, 1, 3}};
        c.output = {5, 31};
        c.input = {31};
        c.outputDominance = {{5, 31}};
        c.gPartners = {{5, false, 31, true}};
        cases.push_back(c);
    }
    {
        HighlightCase c{"exact: an input-rooted G triple runs from the input to the output"};
        c.locus.Nodes = {Bound(4, 1, "ROOT", true), Bound(60, 2, "voice", true), Bound(61, 3, "voice")};
        c.locus.iDomRs = {{4, 60, 1, 2}};
        c.locus.GRs = {{true, 4, 61, 1, 3}};
        c.output = {61};
        c.input = {4, 60};
        c.inputDominance = {{4, 60}};
        c.gPartners = {{4, true, 61, false}};
        cases.push_back(c);
    }
    {
        // MAX-like: 1: ROOT (input), 2: O; K 1 K 2; and input relations.
        HighlightCase c{"exact: K pairs cross, input relations stay in the input"};
        c.locus.Nodes = {Bound(3, 1, "ROOT", true), Bound(90, 2, "O"), Bound(1, 3, "SYLLABLE", true),
                         Bound(2, 4, "ROOT", true)};
        c.locus.KRs = {{3, 90, 1, 2}};
        c.locus.DomRs = {{1, 3, 3, 1}};
        c.locus.PrecRs = {{2, 3, 4, 1}};
        c.locus.iPrecRs = {{2, 3, 4, 1}};
        c.output = {90};
        c.input = {1, 2, 3};
        c.inputFar = {{1, 3}};
        c.inputPrecedence = {{2, 3}};
        c.correspondence = {{3, true, 90, false}};
        cases.push_back(c);
    }
    {
        HighlightCase c{"exact: output dominance and precedence that need not be immediate"};
        c.locus.Nodes = {Bound(1, 1, "SYLLABLE"), Bound(3, 2, "ROOT"), Bound(5, 6, "ROOT")};
        c.locus.DomRs = {{1, 3, 1, 2}};
        c.locus.PrecRs = {{3, 5, 2, 6}};
        c.output = {1, 3, 5};
        c.outputFar = {{1, 3}};
        c.outputPrecedence = {{3, 5}};
        cases.push_back(c);
    }
    return cases;
}

TEST(LocusHighlight, EachBoundNodeAndRelationOnItsOwnSide)
{
    for (const HighlightCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        const LocusHighlight h = HighlightOfLocus(c.locus);
        EXPECT_EQ(h.output.nodes, c.output);
        EXPECT_EQ(h.input.nodes, c.input);
        EXPECT_EQ(h.output.dominance, c.outputDominance);
        EXPECT_EQ(h.input.dominance, c.inputDominance);
        EXPECT_EQ(h.output.farDominance, c.outputFar);
        EXPECT_EQ(h.input.farDominance, c.inputFar);
        EXPECT_EQ(h.output.precedence, c.outputPrecedence);
        EXPECT_EQ(h.input.precedence, c.inputPrecedence);
        EXPECT_EQ(h.correspondence, c.correspondence);
        EXPECT_EQ(h.gPartners, c.gPartners);
    }
}

// A hand-made mark of a constraint that reaches the input, laid over the
// fixture's candidate: /t/ and the input /i/ after it, K to the output [d].
TEST(LocusHighlight, InputNodesOfAMarkAreHighlightedInTheInputRow)
{
    DiagramFixture fx;
    ASSERT_TRUE(fx.converted);
    const int32_t t = static_cast<int32_t>(fx.input.form.find('t') + 1);
    const int32_t i = static_cast<int32_t>(fx.input.form.find('i') + 1);
    const int32_t d = static_cast<int32_t>(fx.output.form.find('d') + 1);
    const int32_t syllable = t - 1; // the input's ".t{i};" opens just before t
    ASSERT_EQ(GetNodeById(fx.candidate.Input, syllable).Name, "SYLLABLE");

    TtRep locus;
    locus.Nodes = {Bound(t, 1, "ROOT", true), Bound(i, 2, "ROOT", true), Bound(syllable, 3, "SYLLABLE", true),
                   Bound(d, 4, "ROOT")};
    locus.iPrecRs = {{t, i, 1, 2}};
    locus.DomRs = {{syllable, i, 3, 2}};
    locus.KRs = {{t, d, 1, 4}};
    const LocusHighlight highlight = HighlightOfLocus(locus);
    const DiagramLayout layout = LayoutCandidate(fx.candidate, fx.input, fx.output, &fx.symbols, DiagramOptions{},
                                                 MeasureByCharacters, &highlight);

    std::set<std::pair<DiagramSide, int32_t>> nodes;
    for (const DiagramNode& node : layout.nodes)
        if (node.highlighted) {
            nodes.insert({node.side, node.id});
            EXPECT_EQ(node.inputRow, node.side == DiagramSide::Input) << DescribeNode(node);
        }
    EXPECT_EQ(nodes, (std::set<std::pair<DiagramSide, int32_t>>{{DiagramSide::Input, t},
                                                                 {DiagramSide::Input, i},
                                                                 {DiagramSide::Input, syllable},
                                                                 {DiagramSide::Output, d}}));
    std::multiset<std::tuple<DiagramLineKind, DiagramSide, int32_t, DiagramSide, int32_t>> lines;
    for (const DiagramLine& line : layout.lines)
        if (line.highlighted)
            lines.insert({line.kind, layout.nodes[line.from].side, layout.nodes[line.from].id,
                          layout.nodes[line.to].side, layout.nodes[line.to].id});
    const int32_t mora = i - 1; // "{i}"
    using K = DiagramLineKind;
    const DiagramSide in = DiagramSide::Input, out = DiagramSide::Output;
    EXPECT_EQ(lines, (std::multiset<std::tuple<K, DiagramSide, int32_t, DiagramSide, int32_t>>{
                         {K::Precedence, in, t, in, i},
                         {K::Correspondence, in, t, out, d},
                         // the syllable reaches i through its mora: both lines of the chain
                         {K::Association, in, syllable, in, mora},
                         {K::Association, in, mora, in, i}}));
    // The precedence arc of the input sinks below the input row, away from the correspondence lines.
    for (const DiagramLine& line : layout.lines)
        if (line.kind == K::Precedence)
            EXPECT_GT(line.bow, 0);
    EXPECT_EQ(layout.HighlightedColumns(DiagramSide::Input), (std::vector<int>{t - 1, i - 1}));
    EXPECT_EQ(layout.HighlightedColumns(DiagramSide::Output), (std::vector<int>{d - 1}));
}

} // namespace
} // namespace qm
