#include "notation_fixture.h"

using namespace qm;
using namespace qm::notation_testing;

namespace {

// Converts the input form, then the output form with the given lines.
struct Candidate {
    TCandidate candidate;
    ConversionLog inputLog;
    ConversionLog outputLog;
    bool outputDone = false;

    // The input's result and log are kept but not checked; the table and lookup live only while
    // the constructor runs, and only the output's flag is stored.
    Candidate(const std::string& input, const std::string& output, const TPairs& lines)
    {
        const SegmentTable table = SmallTable();
        FeatureLookup features(table);
        ConvertInputForm(candidate, input, features, inputLog);
        outputDone = ConvertOutputForm(candidate, output, lines, features, outputLog);
    }
    const TRepresentation& Output() const { return candidate.Output; }
};

} // namespace

TEST(HeadChecks, FindingsForFeetSyllablesAndMoras)
{
    struct Case {
        const char* output;
        ErrorList expected;
    };
    // One head foot is required: none or two each log an error, while the foot and syllable checks
    // compare the number of head syllables or head moras with the number of feet or syllables.
    const Case cases[] = {
        {"(.'{+ta};)", {}},
        {"(.{ta};)", {{"No head feet specified", true},
                      {"Every foot must have one and only one head syllable", false},
                      {"Every syllable must have one and only one head mora", false}}},
        {"(.'{+ta};)(.'{+ta};)", {{"More than one head foot specified", true}}},
        {"ta", {{kNoHeadFeet, true}}},
        // Only the totals count: two head syllables in one foot make up for none in the other.
        {"(.'{+t};.'{+a};)(.{+k};)", {}},
        // A head syllable whose head mora is missing, beside one with two.
        {"(.'{t};.{+a}{+k};)", {}},
        {"(.'{t};)", {{kSyllableHeadError, false}}},
    };
    for (const Case& c : cases) {
        // The input is empty and no lines are drawn, so only the output's own checks can log
        // anything.
        const Candidate result("", c.output, {});
        EXPECT_TRUE(result.outputDone) << c.output;
        EXPECT_EQ(result.outputLog.errors, c.expected) << c.output;
    }
}

TEST(OutputConversion, FullCorrespondenceGivesKPairsAndGTriplesWithoutPlaceholders)
{
    // Lines pair column 0 with column 0 and 1 with 1, so ROOT 1 corresponds to ROOT 1 and 2 to 2.
    const Candidate result("ta", "ta", {{0, 0}, {1, 1}});
    ASSERT_TRUE(result.outputDone);
    EXPECT_EQ(result.candidate.CorrRs, Pairs({{1, 1}, {2, 2}}));
    const TRepresentation& out = result.Output();
    EXPECT_EQ(out.KRs, Pairs({{1, 1}, {2, 2}}));
    // The output's features come after the input's 3 to 6.
    EXPECT_EQ(out.Nodes, (std::vector<TNode>{{"ROOT", 0, 1},
                                             {"ROOT", 0, 2},
                                             {"consonantal", 1, 7},
                                             {"voice", 0, 8},
                                             {"consonantal", 0, 9},
                                             {"voice", 1, 10}}));
    // Each true triple holds a corresponding input ROOT with its partner's output features, all
    // listed before the false ones, which hold the output ROOT with the input's features 3 to 6.
    EXPECT_EQ(out.GRs, (TGTriples{{true, 1, 7}, {true, 1, 8}, {true, 2, 9}, {true, 2, 10},
                                  {false, 1, 3}, {false, 1, 4}, {false, 2, 5}, {false, 2, 6}}));
    // The candidate's own K list stays empty; the pairs land in the output representation.
    EXPECT_TRUE(result.candidate.CandKRs.empty());
}

TEST(OutputConversion, PlaceholderNodesForSegmentsWithoutCorrespondent)
{
    struct Case {
        const char* input;
        const char* output;
        TPairs lines;
        TPairs kPairs;
        std::vector<TNode> placeholders; // the nodes after the output's features
    };
    const Case cases[] = {
        // Input ids 1-3 and features 4-8; output features 9-12; O node 13.
        {"tak", "ta", {{0, 0}, {1, 1}}, {{1, 1}, {2, 2}, {3, 13}}, {{"O", 0, 13}}},
        // n has no features: input features 3-6, output features 7-10, I node 11.
        {"ta", "tan", {{0, 0}, {1, 1}}, {{1, 1}, {2, 2}, {11, 3}}, {{"I", 0, 11}}},
        // With the input empty every output ROOT gets an I node.
        {"", "ta", {{0, 0}}, {{7, 1}, {8, 2}}, {{"I", 0, 7}, {"I", 0, 8}}},
        // O nodes first, I nodes after them, each one id higher.
        {"tk", "ta", {{0, 0}}, {{1, 1}, {2, 10}, {11, 2}}, {{"O", 0, 10}, {"I", 0, 11}}},
        // Lines to notation characters or removed lines tie nothing.
        {"t", "{t}", {{0, 0}, {-1, -1}}, {{1, 6}, {7, 2}}, {{"O", 0, 6}, {"I", 0, 7}}},
    };
    for (const Case& c : cases) {
        const Candidate result(c.input, c.output, c.lines);
        ASSERT_TRUE(result.outputDone) << c.input << " / " << c.output;
        const TRepresentation& out = result.Output();
        EXPECT_EQ(out.KRs, c.kPairs) << c.input << " / " << c.output;
        // Guards the tail slice below, which would otherwise start before the list's beginning.
        ASSERT_GE(out.Nodes.size(), c.placeholders.size());
        const std::vector<TNode> tail(out.Nodes.end() - static_cast<std::ptrdiff_t>(c.placeholders.size()),
                                      out.Nodes.end());
        EXPECT_EQ(tail, c.placeholders) << c.input << " / " << c.output;
        // Placeholders enter no precedence or dominance pair.
        for (const TNode& node : c.placeholders) {
            // Checks all four relation lists of the output, plain and immediate.
            for (const TPairs* list : {&out.PrecRs, &out.iPrecRs, &out.DomRs, &out.iDomRs})
                for (TPair pair : *list)
                    EXPECT_TRUE(pair.first != node.Id && pair.second != node.Id) << c.output;
        }
    }
}

TEST(OutputConversion, DuplicateLinesDuplicateCorrespondenceKAndG)
{
    const Candidate result("t", "t", {{0, 0}, {0, 0}});
    ASSERT_TRUE(result.outputDone);
    EXPECT_EQ(result.candidate.CorrRs, Pairs({{1, 1}, {1, 1}}));
    EXPECT_EQ(result.Output().KRs, Pairs({{1, 1}, {1, 1}}));
    // Each line adds its pair again, and each pair repeats its two output triples in the true
    // block and its two input triples in the false block.
    EXPECT_EQ(result.Output().GRs, (TGTriples{{true, 1, 4}, {true, 1, 5}, {true, 1, 4}, {true, 1, 5},
                                              {false, 1, 2}, {false, 1, 3}, {false, 1, 2}, {false, 1, 3}}));
}

TEST(OutputConversion, GTiesEachCorrespondingRootToItsPartnersFeaturesOnly)
{
    // The syllable above the input's t (id 1, like the output's ROOT) ties
    // nothing: only ROOTs correspond, and a ROOT dominates only its features.
    const Candidate result(".'t;", "k", {{2, 0}});
    ASSERT_TRUE(result.outputDone);
    EXPECT_EQ(result.candidate.CorrRs, Pairs({{3, 1}}));
    EXPECT_EQ(result.Output().GRs, (TGTriples{{true, 3, 6}, {false, 1, 4}, {false, 1, 5}}));
}

TEST(OutputConversion, UnbalancedOutputStillEmptiesTheCandidateRelations)
{
    TCandidate candidate;
    // The relations and the output are filled beforehand to show that a failed conversion clears
    // them as well.
    candidate.CorrRs = {{1, 1}};
    candidate.CandKRs = {{1, 1}};
    candidate.CandGRs = {{true, 1, 1}};
    AddNode(candidate.Output, {"ROOT", 0, 1});
    const SegmentTable table = SmallTable();
    FeatureLookup features(table);
    ConversionLog log;
    EXPECT_FALSE(ConvertOutputForm(candidate, "(ta", {{0, 0}}, features, log));
    EXPECT_EQ(candidate.Output, TRepresentation{});
    EXPECT_TRUE(candidate.CorrRs.empty());
    EXPECT_TRUE(candidate.CandKRs.empty());
    EXPECT_TRUE(candidate.CandGRs.empty());
    EXPECT_EQ(ErrorTexts(log.errors), (std::vector<std::string>{kUnbalancedFoot, kTooManyErrors}));
    EXPECT_TRUE(log.messages.empty());
}

TEST(OutputConversion, PlusSignAfterMoraOpeningIsAHeadAndNoNode)
{
    // The mora opens at 1, "+" sits at 2 and t at 3.
    const Candidate result("", "{+t}", {});
    const TRepresentation& out = result.Output();
    EXPECT_EQ(Prefix(out.Nodes, 2), (std::vector<TNode>{{"ROOT", 0, 3}, {"MORA", 1, 1}}));
    // No node has id 2, since "+" made none, and the lookup answers with a node whose id is -1.
    EXPECT_EQ(GetNodeById(out, 2).Id, -1);
}

TEST(ConstraintConversion, CapitalIAndOArePlaceholderNodes)
{
    const SegmentTable table = SmallTable();
    FeatureLookup features(table);
    TRepresentation constraint;
    ConversionLog log;
    ASSERT_TRUE(ConvertConstraintForm(constraint, "IO", features, log));
    EXPECT_EQ(constraint.Nodes, (std::vector<TNode>{{"I", 0, 1}, {"O", 0, 2}}));
    EXPECT_EQ(constraint.PrecRs, Pairs({{1, 2}}));
    EXPECT_EQ(constraint.iPrecRs, Pairs({{1, 2}}));
    EXPECT_TRUE(constraint.DomRs.empty());
}

TEST(ConstraintConversion, PlaceholdersTakeFeaturesAndAreDominatedByBrackets)
{
    const SegmentTable table = SegmentTable::FromText("I;1|x,\n");
    FeatureLookup features(table);
    TRepresentation constraint;
    ConversionLog log;
    ASSERT_TRUE(ConvertConstraintForm(constraint, "{I}", features, log));
    // With x listed for I, the placeholder at 2 takes feature x as id 3; its pair with the
    // placeholder comes before the one with mora 1 above it.
    EXPECT_EQ(constraint.Nodes, (std::vector<TNode>{{"I", 0, 2}, {"MORA", 0, 1}, {"x", 1, 3}}));
    EXPECT_EQ(constraint.DomRs, Pairs({{1, 2}, {2, 3}, {1, 3}}));
}

TEST(ConstraintConversion, NumbersFeaturesAboveItsOwnIdsOnly)
{
    const SegmentTable table = SmallTable();
    FeatureLookup features(table);
    TRepresentation constraint;
    ConversionLog log;
    // There is no output here: ROOTs at 3 and 4, mora 1, and features start at 5, above the
    // constraint's largest id 4.
    ASSERT_TRUE(ConvertConstraintForm(constraint, "{+ta}", features, log));
    EXPECT_EQ(constraint.Nodes, (std::vector<TNode>{{"ROOT", 0, 3},
                                                    {"ROOT", 0, 4},
                                                    {"MORA", 1, 1},
                                                    {"consonantal", 1, 5},
                                                    {"voice", 0, 6},
                                                    {"consonantal", 0, 7},
                                                    {"voice", 1, 8}}));
    EXPECT_EQ(Prefix(constraint.DomRs, 2), Pairs({{1, 3}, {1, 4}}));
    EXPECT_EQ(constraint.PrecRs, Pairs({{3, 4}}));
    EXPECT_TRUE(constraint.KRs.empty());
    EXPECT_TRUE(constraint.GRs.empty());

    // Converting again starts from an emptied constraint: the same ids.
    TRepresentation again = constraint;
    // The constraint converted again already holds features up to 8; equal results show that
    // numbering depends on the new form alone.
    ASSERT_TRUE(ConvertConstraintForm(again, "{+ta}", features, log));
    EXPECT_EQ(again, constraint);
}

TEST(ConstraintConversion, UnbalancedConstraintIsEmptied)
{
    const SegmentTable table = SmallTable();
    FeatureLookup features(table);
    TRepresentation constraint;
    AddNode(constraint, {"ROOT", 0, 1});
    ConversionLog log;
    // "t;" closes a syllable never opened, and the constraint, though it held a ROOT, ends empty.
    EXPECT_FALSE(ConvertConstraintForm(constraint, "t;", features, log));
    EXPECT_EQ(constraint, TRepresentation{});
    EXPECT_EQ(ErrorTexts(log.errors), (std::vector<std::string>{kUnbalancedSyllable, kTooManyErrors}));
}
