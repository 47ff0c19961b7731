// Every byte value that the converter fuzz target puts into a grid row (all
// but the line breaks, which a saved line cannot hold), each placed between
// two segments: a bracket fails the balance check, a blank or a head mark
// keeps its position but makes no node, and every other byte, control bytes,
// byte 0 and bytes above 127 included, is a segment with its own features.

#include "notation_fixture.h"

using namespace qm;
using namespace qm::notation_testing;

namespace {

std::string Byte(int code) { return std::string(1, static_cast<char>(code)); }

// Every byte gets one feature, "g" with value 1.
SegmentTable EveryByteTable()
{
    std::string text;
    for (int code = 0; code < 256; ++code)
        if (code != '\r' && code != '\n')
            text += Byte(code) + ";1|g,\n";
    return SegmentTable::FromText(text);
}

} // namespace

TEST(EveryByteInAForm, IsABracketAMarkOrASegment)
{
    const SegmentTable table = EveryByteTable();
    const std::string brackets = "{}.;()";
    const std::string marks = " +,'";
    for (int code = 0; code < 256; ++code) {
        const char c = static_cast<char>(code);
        if (c == '\r' || c == '\n')
            continue;
        SCOPED_TRACE("byte " + std::to_string(code));
        TCandidate candidate;
        FeatureLookup features(table);
        ConversionLog log;
        const bool done = ConvertInputForm(candidate, "t" + Byte(code) + "a", features, log);
        EXPECT_TRUE(log.messages.empty());
        const TRepresentation& rep = candidate.Input;

        if (brackets.find(c) != std::string::npos) {
            EXPECT_FALSE(done);
            ASSERT_FALSE(log.errors.empty());
            EXPECT_EQ(log.errors.back().text, kTooManyErrors);
            EXPECT_EQ(rep, TRepresentation{});
        } else if (marks.find(c) != std::string::npos) {
            EXPECT_TRUE(done);
            EXPECT_EQ(rep.Nodes, (std::vector<TNode>{{"ROOT", 0, 1}, {"ROOT", 0, 3}, {"g", 1, 4}, {"g", 1, 5}}));
            EXPECT_EQ(rep.PrecRs, Pairs({{1, 3}}));
            EXPECT_EQ(rep.DomRs, Pairs({{1, 4}, {3, 5}}));
        } else {
            EXPECT_TRUE(done);
            EXPECT_TRUE(log.errors.empty());
            EXPECT_EQ(rep.Nodes, (std::vector<TNode>{{"ROOT", 0, 1},
                                                     {"ROOT", 0, 2},
                                                     {"ROOT", 0, 3},
                                                     {"g", 1, 4},
                                                     {"g", 1, 5},
                                                     {"g", 1, 6}}));
            EXPECT_EQ(rep.PrecRs, Pairs({{1, 2}, {1, 3}, {2, 3}}));
            EXPECT_EQ(rep.iPrecRs, Pairs({{1, 2}, {2, 3}}));
            EXPECT_EQ(rep.DomRs, Pairs({{1, 4}, {2, 5}, {3, 6}}));
        }
    }
}
