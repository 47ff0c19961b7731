// Every generated candidate of a set of inputs and options converts as the
// "&Input and output" command converts it: no failure, no error of the head
// checks, every line joining two segments, and as many O and I nodes as the
// candidate has deletions and insertions.

#include "generate_fixture.h"

#include "notation/converters.h"

#include <gtest/gtest.h>

#include <functional>

namespace qm {
namespace {

using testing::ShippedSegments;
using testing::Written;

// Counts the nodes whose Name is exactly the given name; each match adds the bool's 1 to the
// count. The test compares these counts of "O" and "I" nodes in the output with the deletions and
// insertions the generator reports.
size_t NodesNamed(const TRepresentation& rep, const std::string& name)
{
    size_t count = 0;
    for (const TNode& node : rep.Nodes)
        count += node.Name == name;
    return count;
}

// A null set leaves the default options, as for "pat".
struct ConversionCase {
    const char* input;
    std::function<void(GenerationOptions&)> set;
};

TEST(GeneratedCandidates, ConvertWithoutErrorsAndWithTheirOperationsInK)
{
    const ConversionCase cases[] = {
        {"pat", nullptr},
        {"bad",
         [](GenerationOptions& o) {
             o.deletions = 1;
             o.insertions = 1;
             o.insertSymbols = {'?', '@'};
             o.changes = 1;
             o.changePairs = {{'d', 't'}, {'b', 'p'}};
         }},
        {"strakta",
         [](GenerationOptions& o) {
             o.deletions = 2;
             o.maxOnset = 3;
         }},
        {"patami",
         [](GenerationOptions& o) {
             o.feet = true;
             o.unparsedSyllables = true;
             o.deletions = 1;
         }},
        {"bantiku",
         [](GenerationOptions& o) {
             o.feet = true;
             o.heads = FootHeads::Left;
             o.insertions = 1;
             o.insertSymbols = {'@'};
         }},
        {".'{+a};.{+i};",
         [](GenerationOptions& o) {
             o.feet = true;
             o.insertions = 1;
             o.insertSymbols = {'?'};
         }},
    };
    // The options are rebuilt for each case, so the settings of one case never carry into the
    // next.
    for (const ConversionCase& c : cases) {
        GenerationOptions options;
        if (c.set)
            c.set(options);
        const Generation generation = GenerateCandidates(c.input, options, ShippedSegments());
        ASSERT_TRUE(generation.problems.empty()) << c.input;
        ASSERT_FALSE(generation.candidates.empty()) << c.input;
        // If the limit were reached, only the first candidates would be checked; this keeps the
        // check over the whole set.
        ASSERT_FALSE(generation.LimitReached()) << c.input;
        FeatureLookup features(ShippedSegments());
        for (const GeneratedCandidate& generated : generation.candidates) {
            SCOPED_TRACE(std::string(c.input) + " -> " + Written(generated));
            // A fresh candidate and log for each generated row, so no relation or message from an
            // earlier row is counted again.
            TCandidate candidate;
            ConversionLog log;
            ASSERT_LE(generated.row.size(), 50u);
            // The input goes in first, then the row and its pairs (input column:output column) are
            // converted into the same candidate.
            ASSERT_TRUE(ConvertInputForm(candidate, c.input, features, log));
            ASSERT_TRUE(ConvertOutputForm(candidate, generated.row, generated.pairs, features, log));
            EXPECT_TRUE(log.messages.empty());
            // Without feet the one finding is the missing head foot, a warning.
            const ErrorList expected =
                options.feet ? ErrorList{} : ErrorList{FormError{kNoHeadFeet, true}};
            EXPECT_EQ(log.errors, expected);
            // Each written line becomes one correspondence relation, so a dropped or doubled pair
            // shows here.
            EXPECT_EQ(candidate.CorrRs.size(), generated.pairs.size());
            EXPECT_EQ(NodesNamed(candidate.Output, "O"), static_cast<size_t>(generated.deletions));
            EXPECT_EQ(NodesNamed(candidate.Output, "I"), static_cast<size_t>(generated.insertions));
            // No candidate may use more operations of a kind than the options allow.
            EXPECT_LE(generated.deletions, options.deletions);
            EXPECT_LE(generated.insertions, options.insertions);
            EXPECT_LE(generated.changes, options.changes);
        }
    }
}

// Rows and lines are the whole candidate: no two are alike.
TEST(GeneratedCandidates, ComeOnceEach)
{
    GenerationOptions options;
    options.deletions = 2;
    options.insertions = 1;
    options.insertSymbols = {'?', 'a'};
    options.changes = 1;
    options.changePairs = {{'a', '@'}, {'t', 'd'}};
    options.feet = true;
    options.unparsedSyllables = true;
    // The largest limit keeps the set from being cut, so the duplicate check sees every candidate.
    options.limit = kMaxGenerationLimit;
    const Generation generation = GenerateCandidates("tata", options, ShippedSegments());
    ASSERT_FALSE(generation.LimitReached());
    std::set<std::string> seen;
    for (const GeneratedCandidate& candidate : generation.candidates)
        EXPECT_TRUE(seen.insert(Written(candidate)).second) << Written(candidate);
    // fitting counts what fit a row; equal to the built count, nothing was counted twice or left
    // unbuilt.
    EXPECT_EQ(generation.fitting, generation.candidates.size());
}

} // namespace
} // namespace qm
