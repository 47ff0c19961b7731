// Candidates generated from short inputs, compared with the sets a
// phonologist writes by hand: every row with its lines (input column:output
// column), nothing more and nothing twice.

#include "generate_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace qm {
namespace {

using testing::ShippedSegments;
using testing::Written;
using testing::WrittenSet;

struct HandCase {
    const char* name;
    const char* input;
    std::function<void(GenerationOptions&)> set;
    std::set<std::string> expected;
};

void PrintTo(const HandCase& c, std::ostream* out) { *out << c.name; }

GenerationOptions OptionsOf(const HandCase& c)
{
    GenerationOptions options;
    if (c.set)
        c.set(options);
    return options;
}

class HandWrittenSets : public ::testing::TestWithParam<HandCase> {};

TEST_P(HandWrittenSets, GiveExactlyTheCandidatesWrittenByHand)
{
    const HandCase& c = GetParam();
    const Generation generation = GenerateCandidates(c.input, OptionsOf(c), ShippedSegments());
    ASSERT_TRUE(generation.problems.empty()) << generation.problems.front();
    EXPECT_EQ(WrittenSet(generation), c.expected);
    // Nothing twice, nothing counted that was not built.
    EXPECT_EQ(generation.candidates.size(), c.expected.size());
    EXPECT_EQ(generation.fitting, c.expected.size());
    EXPECT_EQ(generation.tooLong, 0u);
    EXPECT_FALSE(generation.LimitReached());
}

const HandCase kHandCases[] = {
    {"pa", "pa", nullptr, {".p{+a}; 0:1,1:4"}},
    {"pa_footed", "pa", [](GenerationOptions& o) { o.feet = true; }, {"(.'p{+a};) 0:3,1:6"}},
    // A coda without a mora, and with one.
    {"pat", "pat", nullptr, {".p{+a}t; 0:1,1:4,2:6", ".p{+a}{t}; 0:1,1:4,2:7"}},
    {"pat_moraic", "pat", [](GenerationOptions& o) { o.codaMoras = CodaMoras::Moraic; }, {".p{+a}{t}; 0:1,1:4,2:7"}},
    {"pat_nonmoraic",
     "pat",
     [](GenerationOptions& o) { o.codaMoras = CodaMoras::NonMoraic; },
     {".p{+a}t; 0:1,1:4,2:6"}},
    // Without a, pt has no nucleus and gives nothing.
    {"pat_one_deletion",
     "pat",
     [](GenerationOptions& o) { o.deletions = 1; },
     {".p{+a}t; 0:1,1:4,2:6", ".p{+a}{t}; 0:1,1:4,2:7", ".{+a}t; 1:3,2:5", ".{+a}{t}; 1:3,2:6", ".p{+a}; 0:1,1:4"}},
    // The glottal stop before, inside or after /apa/; each cluster split every way an onset and a coda of two allow.
    {"apa_one_insertion",
     "apa",
     [](GenerationOptions& o) {
         o.insertions = 1;
         o.insertSymbols = {'?'};
     },
     {// apa
      ".{+a};.p{+a}; 0:3,1:7,2:10", ".{+a}p;.{+a}; 0:3,1:5,2:10", ".{+a}{p};.{+a}; 0:3,1:6,2:12",
      // ?apa
      ".?{+a};.p{+a}; 0:4,1:8,2:11", ".?{+a}p;.{+a}; 0:4,1:6,2:11", ".?{+a}{p};.{+a}; 0:4,1:7,2:13",
      // a?pa
      ".{+a};.?p{+a}; 0:3,1:8,2:11", ".{+a}?;.p{+a}; 0:3,1:8,2:11", ".{+a}{?};.p{+a}; 0:3,1:10,2:13",
      ".{+a}?p;.{+a}; 0:3,1:6,2:11", ".{+a}{?}p;.{+a}; 0:3,1:8,2:13", ".{+a}{?}{p};.{+a}; 0:3,1:9,2:15",
      // ap?a
      ".{+a};.p?{+a}; 0:3,1:7,2:11", ".{+a}p;.?{+a}; 0:3,1:5,2:11", ".{+a}{p};.?{+a}; 0:3,1:6,2:13",
      ".{+a}p?;.{+a}; 0:3,1:5,2:11", ".{+a}{p}?;.{+a}; 0:3,1:6,2:13", ".{+a}{p}{?};.{+a}; 0:3,1:6,2:15",
      // apa?
      ".{+a};.p{+a}?; 0:3,1:7,2:10", ".{+a};.p{+a}{?}; 0:3,1:7,2:10", ".{+a}p;.{+a}?; 0:3,1:5,2:10",
      ".{+a}p;.{+a}{?}; 0:3,1:5,2:10", ".{+a}{p};.{+a}?; 0:3,1:6,2:12", ".{+a}{p};.{+a}{?}; 0:3,1:6,2:12"}},
    // The changed segment answers to the one it was.
    {"bad_d_to_t",
     "bad",
     [](GenerationOptions& o) {
         o.changes = 1;
         o.changePairs = {{'d', 't'}};
     },
     {".b{+a}d; 0:1,1:4,2:6", ".b{+a}{d}; 0:1,1:4,2:7", ".b{+a}t; 0:1,1:4,2:6", ".b{+a}{t}; 0:1,1:4,2:7"}},
    // Three syllables without codas, trochees: one head foot, the others marked ",".
    {"pataka_trochees",
     "pataka",
     [](GenerationOptions& o) {
         o.maxCoda = 0;
         o.feet = true;
         o.heads = FootHeads::Left;
     },
     {"(.'p{+a};.t{+a};)(.,k{+a};) 0:3,1:6,2:10,3:13,4:20,5:23",
      "(.,p{+a};.t{+a};)(.'k{+a};) 0:3,1:6,2:10,3:13,4:20,5:23",
      "(.'p{+a};)(.,t{+a};.k{+a};) 0:3,1:6,2:13,3:16,4:20,5:23",
      "(.,p{+a};)(.'t{+a};.k{+a};) 0:3,1:6,2:13,3:16,4:20,5:23",
      "(.'p{+a};)(.,t{+a};)(.,k{+a};) 0:3,1:6,2:13,3:16,4:23,5:26",
      "(.,p{+a};)(.'t{+a};)(.,k{+a};) 0:3,1:6,2:13,3:16,4:23,5:26",
      "(.,p{+a};)(.,t{+a};)(.'k{+a};) 0:3,1:6,2:13,3:16,4:23,5:26"}},
    // An input typed with its syllables: its lines start from the columns of its segments.
    {"pata_iambs_unparsed",
     ".p{+a};.t{+a};",
     [](GenerationOptions& o) {
         o.maxCoda = 0;
         o.feet = true;
         o.unparsedSyllables = true;
         o.heads = FootHeads::Right;
     },
     {"(.p{+a};.'t{+a};) 1:2,4:5,8:10,11:13", "(.'p{+a};)(.,t{+a};) 1:3,4:6,8:13,11:16",
      "(.,p{+a};)(.'t{+a};) 1:3,4:6,8:13,11:16", "(.'p{+a};).t{+a}; 1:3,4:6,8:11,11:14",
      ".p{+a};(.'t{+a};) 1:1,4:4,8:10,11:13"}},
    // Onsets of at most one: the cluster of /aspa/ must be split.
    {"aspa_onset_one",
     "aspa",
     [](GenerationOptions& o) {
         o.maxOnset = 1;
         o.codaMoras = CodaMoras::NonMoraic;
     },
     {".{+a}s;.p{+a}; 0:3,1:5,2:8,3:11", ".{+a}sp;.{+a}; 0:3,1:5,2:6,3:11"}},
};

INSTANTIATE_TEST_SUITE_P(Table, HandWrittenSets, ::testing::ValuesIn(kHandCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The faithful candidates first, then those of one operation, and so on.
TEST(CandidateGenerator, GivesTheMostFaithfulCandidatesFirst)
{
    GenerationOptions options;
    options.deletions = 1;
    options.insertions = 1;
    options.insertSymbols = {'?', '@'};
    options.changes = 1;
    options.changePairs = {{'t', 'd'}};
    const Generation generation = GenerateCandidates("pat", options, ShippedSegments());
    ASSERT_FALSE(generation.candidates.empty());
    EXPECT_EQ(generation.candidates.front().row, ".p{+a}t;");
    int before = 0;
    for (const GeneratedCandidate& candidate : generation.candidates) {
        const int operations = candidate.deletions + candidate.insertions + candidate.changes;
        EXPECT_GE(operations, before) << Written(candidate);
        before = operations;
    }
    EXPECT_EQ(before, 3); // a deletion, an insertion and a change together, as in [?ad]
}

// Six syllables of /pat/ with onsets and codas of one: each t is a coda, with
// a mora or without. Of the 2^6 candidates only those with at most one
// moraic coda fit 50 cells (8 cells a syllable, 2 more for a coda's mora).
TEST(CandidateGenerator, CountsTheCandidatesTooLongForARow)
{
    GenerationOptions options;
    options.maxOnset = 1;
    options.maxCoda = 1;
    const Generation generation = GenerateCandidates("patpatpatpatpatpat", options, ShippedSegments());
    ASSERT_TRUE(generation.problems.empty());
    EXPECT_EQ(generation.candidates.size(), 7u);
    EXPECT_EQ(generation.fitting, 7u);
    EXPECT_EQ(generation.tooLong, 57u);
    EXPECT_EQ(generation.candidates.front().row, ".p{+a}t;.p{+a}t;.p{+a}t;.p{+a}t;.p{+a}t;.p{+a}t;");
    for (const GeneratedCandidate& candidate : generation.candidates)
        EXPECT_LE(candidate.row.size(), 50u) << candidate.row;
    EXPECT_EQ(GenerationNotes(generation, options),
              std::vector<std::string>{"57 candidates would not fit the 50 cells of a row: left out."});
}

// With feet the same syllables need 3 cells a foot more: nothing fits, and nothing is built.
TEST(CandidateGenerator, CountsEveryCandidateWhenNoneFits)
{
    GenerationOptions options;
    options.maxOnset = 1;
    options.maxCoda = 1;
    options.codaMoras = CodaMoras::NonMoraic;
    options.feet = true;
    options.heads = FootHeads::Left;
    const Generation generation = GenerateCandidates("patpatpatpatpatpat", options, ShippedSegments());
    EXPECT_TRUE(generation.candidates.empty());
    EXPECT_EQ(generation.fitting, 0u);
    // Six syllables, every one footed, cut into feet of one or two in 13
    // ways, each with as many choices of the head foot as it has feet: 1 with
    // three feet of two (3 feet), 6 with two of two (4 feet), 5 with one of
    // two (5 feet), 1 with none (6 feet).
    EXPECT_EQ(generation.tooLong, 1u * 3 + 6u * 4 + 5u * 5 + 1u * 6);
}

// The limit keeps the first candidates and names the count it reached.
TEST(CandidateGenerator, StopsAtTheLimitAndSaysSo)
{
    GenerationOptions options;
    options.insertions = 1;
    options.insertSymbols = {'?'};
    const Generation all = GenerateCandidates("apa", options, ShippedSegments());
    options.limit = 10;
    const Generation limited = GenerateCandidates("apa", options, ShippedSegments());
    ASSERT_EQ(limited.candidates.size(), 10u);
    EXPECT_TRUE(limited.LimitReached());
    EXPECT_EQ(limited.fitting, 24u);
    EXPECT_TRUE(std::equal(limited.candidates.begin(), limited.candidates.end(), all.candidates.begin()));
    EXPECT_EQ(GenerationNotes(limited, options),
              std::vector<std::string>{"Generation stopped at the limit of 10 candidates; 24 fit in a row."});
    // Exactly as many candidates as the limit is not past it.
    options.limit = 24;
    const Generation exact = GenerateCandidates("apa", options, ShippedSegments());
    EXPECT_EQ(exact.candidates.size(), 24u);
    EXPECT_FALSE(exact.LimitReached());
    EXPECT_TRUE(GenerationNotes(exact, options).empty());
}

// A string without a nucleus is counted and gives nothing.
TEST(CandidateGenerator, CountsTheStringsWithoutASyllabification)
{
    GenerationOptions options;
    options.deletions = 1;
    const Generation generation = GenerateCandidates("pa", options, ShippedSegments());
    EXPECT_EQ(WrittenSet(generation), (std::set<std::string>{".p{+a}; 0:1,1:4", ".{+a}; 1:3"}));
    EXPECT_EQ(generation.segmentStrings, 3u); // pa, p, a
    EXPECT_EQ(generation.unsyllabifiable, 1u);
    EXPECT_EQ(GenerationNotes(generation, options),
              std::vector<std::string>{"1 of 3 segment strings without a syllabification (no nucleus, or more segments "
                                       "next to a nucleus than an onset and a coda hold) gave no candidate."});
}

// Another nucleus feature makes other segments nuclei: with sonorant, /lp/ is a syllable of its own.
TEST(CandidateGenerator, TakesTheNucleusFeatureGiven)
{
    GenerationOptions options;
    options.nucleusFeature = "sonorant";
    options.codaMoras = CodaMoras::NonMoraic;
    EXPECT_EQ(WrittenSet(GenerateCandidates("lp", options, ShippedSegments())),
              (std::set<std::string>{".{+l}p; 0:3,1:5"}));
}

struct ProblemCase {
    const char* input;
    std::function<void(GenerationOptions&)> set;
    std::vector<std::string> problems;
};

TEST(CandidateGenerator, RefusesUnusableInputsAndOptions)
{
    const ProblemCase cases[] = {
        {"", nullptr, {"The input row has no segment."}},
        {".{+};", nullptr, {"The input row has no segment."}},
        {"pa\tt", nullptr, {"The input row holds a byte other than the characters ! to ~ and blanks."}},
        {" pa",
         nullptr,
         {"The input row begins with an empty cell: start it in the first cell, so that the lines join its "
          "segments."}},
        {"ppppppppppppppppppppppppppppppppppppppppppppppppppa", nullptr, {"The input row has more than 50 cells."}},
        {"pa", [](GenerationOptions& o) { o.insertions = 1; }, {"Insertions need the symbols to insert."}},
        {"pa", [](GenerationOptions& o) { o.changes = 2; }, {"Changes need the pairs a>b to change by."}},
        {"pa", [](GenerationOptions& o) { o.deletions = -1; }, {"The number of deletions must be from 0 to 50."}},
        {"pa",
         [](GenerationOptions& o) {
             o.insertions = 1;
             o.insertSymbols = {'x', 'I'};
         },
         {"The symbol \"I\" to insert is not in the segment table."}},
        {"pa",
         [](GenerationOptions& o) {
             o.changes = 1;
             o.changePairs = {{'I', 'O'}};
         },
         {"The symbol \"I\" of the change I>O is not in the segment table.",
          "The symbol \"O\" of the change I>O is not in the segment table."}},
        {"pa",
         [](GenerationOptions& o) { o.nucleusFeature = "vowel"; },
         {"No segment of the segment table has + for the nucleus feature \"vowel\"."}},
        {"pa",
         [](GenerationOptions& o) { o.maxCoda = 51; },
         {"The longest onset and coda must be from 0 to 50 segments."}},
        {"pa", [](GenerationOptions& o) { o.limit = 0; }, {"The limit must be from 1 to 100000 candidates."}},
        // 12 segments, up to 4 insertions of 10 symbols: over a million strings.
        {"papapapapapa",
         [](GenerationOptions& o) {
             o.insertions = 4;
             o.insertSymbols = {'p', 't', 'k', 'b', 'd', 'g', 'a', 'i', 'u', 'e'};
         },
         {"These operations make 18664231 segment strings of the input; at most 1000000 are examined. Ask for "
          "fewer deletions, insertions or changes."}},
    };
    for (const ProblemCase& c : cases) {
        GenerationOptions options;
        if (c.set)
            c.set(options);
        const Generation generation = GenerateCandidates(c.input, options, ShippedSegments());
        EXPECT_EQ(generation.problems, c.problems) << c.input;
        EXPECT_TRUE(generation.candidates.empty()) << c.input;
    }
}

} // namespace
} // namespace qm
