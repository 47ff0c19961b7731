/*
 * Checks how an input form in the bracket notation becomes a representation. Each segment's ROOT
 * takes its 1-based position as id, and each bracket takes the position of its opening character.
 * Feature nodes are numbered after the largest id already used by the input and by the candidate's
 * output. Most tests call the local helper, which converts with a fresh lookup and keeps the
 * result flag and log together. Later tests call ConvertInputForm directly, to put nodes into the
 * output first or to make one lookup throw, and the last test rebuilds correspondence from drawn
 * lines.
 */
#include "notation_fixture.h"

using namespace qm;
using namespace qm::notation_testing;

namespace {

// Everything one conversion yields: the candidate whose Input is filled, the errors and messages
// logged, and whether ConvertInputForm reported success.
struct Converted {
    TCandidate candidate;
    ConversionLog log;
    bool done = false;
};

// Builds the FeatureLookup over the given table for this one call, so no lookup state carries from
// one test to the next; the table defaults to SmallTable.
Converted ConvertInputText(const std::string& form, const SegmentTable& table = SmallTable())
{
    Converted result;
    FeatureLookup features(table);
    result.done = ConvertInputForm(result.candidate, form, features, result.log);
    return result;
}

} // namespace

TEST(InputConversion, TwoSegmentsWithoutBrackets)
{
    const Converted ta = ConvertInputText("ta");
    ASSERT_TRUE(ta.done);
    const TRepresentation& rep = ta.candidate.Input;
    // Ids 1 and 2 are the positions of t and a; features follow from 3, t's two then a's two, with
    // the feature's value in the middle field.
    EXPECT_EQ(rep.Nodes, (std::vector<TNode>{{"ROOT", 0, 1},
                                             {"ROOT", 0, 2},
                                             {"consonantal", 1, 3},
                                             {"voice", 0, 4},
                                             {"consonantal", 0, 5},
                                             {"voice", 1, 6}}));
    EXPECT_EQ(rep.PrecRs, Pairs({{1, 2}}));
    EXPECT_EQ(rep.iPrecRs, Pairs({{1, 2}}));
    EXPECT_EQ(rep.DomRs, Pairs({{1, 3}, {1, 4}, {2, 5}, {2, 6}}));
    EXPECT_EQ(rep.iDomRs, rep.DomRs);
    EXPECT_TRUE(rep.KRs.empty());
    EXPECT_TRUE(rep.GRs.empty());
    EXPECT_TRUE(ta.log.errors.empty());
    EXPECT_TRUE(ta.log.messages.empty());
}

TEST(InputConversion, MorasAndSyllablesDominateTheirSpansAndSpreadToFeatures)
{
    // Characters sit at positions 1 to 11: syllables open at 1 and 7, moras at 2 and 8, t is at 4
    // and a at 9, so features start at 10, one above the largest node id 9 rather than above the
    // form's length.
    const Converted form = ConvertInputText(".{+t};.{a};");
    ASSERT_TRUE(form.done);
    const TRepresentation& rep = form.candidate.Input;
    EXPECT_EQ(rep.Nodes, (std::vector<TNode>{{"ROOT", 0, 4},
                                             {"ROOT", 0, 9},
                                             {"MORA", 1, 2},
                                             {"MORA", 0, 8},
                                             {"SYLLABLE", 0, 1},
                                             {"SYLLABLE", 0, 7},
                                             {"consonantal", 1, 10},
                                             {"voice", 0, 11},
                                             {"consonantal", 0, 12},
                                             {"voice", 1, 13}}));
    // Span pairs mora by mora, then syllable by syllable; then each feature
    // under its ROOT and under every node above that ROOT, in DomRs order.
    EXPECT_EQ(rep.DomRs, Pairs({{2, 4}, {8, 9}, {1, 2}, {1, 4}, {7, 8}, {7, 9},
                                {4, 10}, {2, 10}, {1, 10}, {4, 11}, {2, 11}, {1, 11},
                                {9, 12}, {8, 12}, {7, 12}, {9, 13}, {8, 13}, {7, 13}}));
    // Only pairs with no node between them survive: syllable 1 reaches ROOT 4 through mora 2, so
    // {1, 4} is dropped, and each feature keeps just its ROOT.
    EXPECT_EQ(rep.iDomRs, Pairs({{2, 4}, {8, 9}, {1, 2}, {7, 8}, {4, 10}, {4, 11}, {9, 12}, {9, 13}}));
    EXPECT_FALSE(Contains(rep.iDomRs, {1, 4}));
    // Precedence links neighbouring nodes of one level: ROOTs 4 and 9, moras 2 and 8, syllables 1
    // and 7.
    EXPECT_EQ(rep.PrecRs, Pairs({{4, 9}, {2, 8}, {1, 7}}));
    EXPECT_EQ(rep.iPrecRs, rep.PrecRs);
}

TEST(InputConversion, BracketShapesFromTheNotation)
{
    struct Case {
        const char* form;
        std::vector<TNode> prosodicNodes; // the nodes after the ROOTs, before the features
        TPairs spans;                     // the DomRs pairs before the feature pairs
    };
    const Case cases[] = {
        {".'ta;", {{"SYLLABLE", 1, 1}}, {{1, 3}, {1, 4}}},
        {".,ta;", {{"SYLLABLE", 1, 1}}, {{1, 3}, {1, 4}}},
        {"(.'{+ta};)",
         {{"MORA", 1, 4}, {"SYLLABLE", 1, 2}, {"FOOT", 1, 1}},
         {{4, 6}, {4, 7}, {2, 4}, {2, 6}, {2, 7}, {1, 2}, {1, 4}, {1, 6}, {1, 7}}},
        // "," heads the syllable but not the foot.
        {"(.,ta;)", {{"SYLLABLE", 1, 2}, {"FOOT", 0, 1}}, {{2, 4}, {2, 5}, {1, 2}, {1, 4}, {1, 5}}},
        // A closing before its opening: the mora spans nothing.
        {"}ta{", {{"MORA", 0, 4}}, {}},
        // Brackets of one level do not nest: the n-th opening takes the n-th closing.
        {"{{t}a}", {{"MORA", 0, 1}, {"MORA", 0, 2}}, {{1, 2}, {1, 3}, {2, 3}, {2, 5}}},
        // The foot's head test stops at the first unpaired ")".
        {"(t)(a')", {{"FOOT", 0, 1}, {"FOOT", 1, 4}}, {{1, 2}, {4, 5}}},
    };
    for (const Case& c : cases) {
        const Converted result = ConvertInputText(c.form);
        ASSERT_TRUE(result.done) << c.form;
        const TRepresentation& rep = result.candidate.Input;
        // Each segment yields one ROOT listed first, so the bracket nodes start right after as
        // many nodes as the form has segments.
        const size_t roots = SegmentPositions(c.form).size();
        const std::vector<TNode> prosodic(rep.Nodes.begin() + static_cast<std::ptrdiff_t>(roots),
                                          rep.Nodes.begin() + static_cast<std::ptrdiff_t>(roots + c.prosodicNodes.size()));
        EXPECT_EQ(prosodic, c.prosodicNodes) << c.form;
        EXPECT_EQ(Prefix(rep.DomRs, c.spans.size()), c.spans) << c.form;
        // Where feature pairs follow the spans, the first of them must come from a ROOT, which
        // shows the span pairs end exactly where the case says.
        if (rep.DomRs.size() > c.spans.size()) {
            EXPECT_EQ(GetNodeById(rep, rep.DomRs[c.spans.size()].first).Name, "ROOT") << c.form;
        }
    }
}

TEST(InputConversion, HeadMarksAndPlusSignsAreNoNodesAndTakeNoPartInPrecedence)
{
    const Converted result = ConvertInputText("(.'{+ta};)");
    ASSERT_TRUE(result.done);
    const TRepresentation& rep = result.candidate.Input;
    // Here t and a sit at 6 and 7; brackets opening at 1, 2 and 4 give the foot, syllable and
    // mora, and the marks at 3 and 5 make no node.
    EXPECT_EQ(rep.PrecRs, Pairs({{6, 7}}));   // segments, then one mora, syllable and foot each: no pairs
    // Features take 8 to 11, one above ROOT 7, the largest node id, even though the closing
    // bracket sits at position 10.
    EXPECT_EQ(rep.iDomRs, Pairs({{4, 6}, {4, 7}, {2, 4}, {1, 2}, {6, 8}, {6, 9}, {7, 10}, {7, 11}}));
}

TEST(InputConversion, ABlankKeepsItsPositionButTakesNoPart)
{
    // The blank at position 2 makes no node, so a gets id 3 and precedence joins 1 to 3 directly;
    // the conversion still succeeds and only logs kRemoveSpaces.
    const Converted result = ConvertInputText("t a");
    ASSERT_TRUE(result.done);
    const TRepresentation& rep = result.candidate.Input;
    EXPECT_EQ(rep.Nodes[0], (TNode{"ROOT", 0, 1}));
    EXPECT_EQ(rep.Nodes[1], (TNode{"ROOT", 0, 3}));
    EXPECT_EQ(rep.iPrecRs, Pairs({{1, 3}}));
    EXPECT_EQ(result.log.errors, (ErrorList{{kRemoveSpaces, true}}));
}

TEST(InputConversion, UnbalancedFormBuildsNothing)
{
    // The mora never closes, so nothing is built, and kTooManyErrors follows the unbalanced-mora
    // error.
    const Converted result = ConvertInputText("{ta");
    EXPECT_FALSE(result.done);
    EXPECT_EQ(result.candidate.Input, TRepresentation{});
    EXPECT_EQ(result.log.errors, (ErrorList{{kUnbalancedMora, false}, {kTooManyErrors, false}}));
    EXPECT_TRUE(result.log.messages.empty());
}

TEST(InputConversion, EmptyFormConvertsToAnEmptyRepresentation)
{
    const Converted result = ConvertInputText("");
    EXPECT_TRUE(result.done);
    EXPECT_EQ(result.candidate.Input, TRepresentation{});
    EXPECT_TRUE(result.log.errors.empty());
}

TEST(InputConversion, SymbolsListedTwiceGetBothLinesAndUnlistedOnesNone)
{
    // The table lists t twice, one feature per line, so t gets both as ids 3 and 4, while x,
    // absent from the table, keeps its ROOT and gets no feature.
    const SegmentTable table = SegmentTable::FromText("t;1|consonantal,\nt;0|voice,\n");
    const Converted result = ConvertInputText("tx", table);
    ASSERT_TRUE(result.done);
    EXPECT_EQ(result.candidate.Input.Nodes,
              (std::vector<TNode>{{"ROOT", 0, 1}, {"ROOT", 0, 2}, {"consonantal", 1, 3}, {"voice", 0, 4}}));
}

TEST(InputConversion, FeatureIdsStartAboveTheOutputsIds)
{
    Converted result;
    // The output's largest id is 40, so the input's features run from 41 to 44 while its ROOT ids
    // still come from positions.
    AddNode(result.candidate.Output, {"ROOT", 0, 1});
    AddNode(result.candidate.Output, {"voice", 1, 40});
    const SegmentTable table = SmallTable();
    FeatureLookup features(table);
    ASSERT_TRUE(ConvertInputForm(result.candidate, "ta", features, result.log));
    const auto& nodes = result.candidate.Input.Nodes;
    EXPECT_EQ(nodes[0], (TNode{"ROOT", 0, 1})); // position ids overlap with the output's
    EXPECT_EQ(nodes[2].Id, 41);
    EXPECT_EQ(nodes[5].Id, 44);
}

TEST(InputConversion, FeatureCountingWrapsInsteadOfOverflowing)
{
    // Only a hand-edited output can hold the largest id; the count goes on
    // from the smallest one rather than being undefined.
    Converted result;
    // With INT32_MAX already taken, the next feature id wraps to INT32_MIN and the one after is
    // INT32_MIN + 1.
    AddNode(result.candidate.Output, {"ROOT", 0, INT32_MAX});
    const SegmentTable table = SmallTable();
    FeatureLookup features(table);
    ASSERT_TRUE(ConvertInputForm(result.candidate, "t", features, result.log));
    EXPECT_EQ(result.candidate.Input.Nodes[1].Id, INT32_MIN);
    EXPECT_EQ(result.candidate.Input.Nodes[2].Id, INT32_MIN + 1);
}

namespace {
// A segment table whose lookup of one symbol fails, as an exhausted memory would.
class FailingLookup : public FeatureLookup {
public:
    // Throws std::bad_alloc for its one chosen symbol and otherwise answers as the base lookup
    // does.
    FailingLookup(const SegmentTable& table, char failing) : FeatureLookup(table), failing_(failing) {}
    const std::vector<Feature>& Features(char symbol) override
    {
        if (symbol == failing_)
            throw std::bad_alloc();
        return FeatureLookup::Features(symbol);
    }

private:
    char failing_;
};
} // namespace

TEST(InputConversion, AFailedSegmentIsReportedAndTheConversionGoesOn)
{
    const SegmentTable table = SmallTable();
    FailingLookup features(table, 'k');
    TCandidate candidate;
    ConversionLog log;
    // The lookup fails for k, yet the conversion returns true and logs kFailedToAddSegmentMessage
    // exactly once.
    ASSERT_TRUE(ConvertInputForm(candidate, "tka", features, log));
    EXPECT_EQ(log.messages, std::vector<std::string>{kFailedToAddSegmentMessage});
    EXPECT_EQ(log.messages[0], "Failed to add segment.");
    const TRepresentation& rep = candidate.Input;
    ASSERT_EQ(rep.Nodes.size(), 7u); // three ROOTs, t's and a's features
    // k keeps ROOT 2 but draws no feature ids: t's features are 4 and 5, so a's first is 6, and
    // precedence still runs 1, 2, 3.
    EXPECT_EQ(rep.Nodes[5], (TNode{"consonantal", 0, 6}));
    EXPECT_EQ(rep.iPrecRs, Pairs({{1, 2}, {2, 3}}));
}

TEST(Correspondence, PairsOnlyLinesBetweenTwoRoots)
{
    TCandidate candidate;
    ConversionLog log;
    const SegmentTable table = SmallTable();
    FeatureLookup features(table);
    // "{t}a" puts t at id 2 and a at id 4; column c of a drawn line names the node with id c + 1.
    ASSERT_TRUE(ConvertInputForm(candidate, "{t}a", features, log));
    AddNode(candidate.Output, {"ROOT", 0, 1});
    AddNode(candidate.Output, {"ROOT", 0, 2});
    AddNode(candidate.Output, {"voice", 0, 3});
    // Column 0 holds a bracket; (-1, -1) is a removed line; columns at the ends
    // of the 32-bit range name no node.
    const TPairs lines{{0, 0}, {1, 1}, {-1, -1}, {3, 0}, {3, 2}, {1, 1}, {INT32_MAX, 0}, {1, INT32_MAX}, {-2, 0}};
    // Traced: {0, 0} hits the bracket, {3, 2} reaches output node 3, a feature, and out-of-range
    // columns match nothing, so only {1, 1}, {3, 0} and the repeated {1, 1} give pairs, the
    // duplicate kept.
    ASSERT_TRUE(RebuildCorrRs(candidate, lines, log));
    EXPECT_EQ(candidate.CorrRs, Pairs({{2, 2}, {4, 1}, {2, 2}}));
}
