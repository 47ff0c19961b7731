// The counts the generator takes without listing (segment strings,
// syllabifications by moraic codas, footings by feet) equal the lists it
// walks, over varied inputs and options.

#include "generate_fixture.h"

#include "generate/footings.h"
#include "generate/segment_strings.h"
#include "generate/syllabification.h"

#include <gtest/gtest.h>

#include <random>
#include <tuple>

namespace qm {
namespace {

// Two hundred random words of one to six letters are drawn, each with random option limits.
// Listing every segment string must give distinct strings in nondecreasing order of Operations(),
// and as many of them as CountSegmentStrings reports.
TEST(GenerationCounts, SegmentStringsCountedEqualThoseListed)
{
    // A fixed seed draws the same cases on every run, so a failure repeats.
    std::mt19937 rng(11);
    const std::string alphabet = "ptdab";
    for (int trial = 0; trial < 200; ++trial) {
        std::string input;
        for (int n = std::uniform_int_distribution<int>(1, 6)(rng); n > 0; --n)
            input += alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(rng)];
        GenerationOptions options;
        options.deletions = std::uniform_int_distribution<int>(0, 3)(rng);
        options.insertions = std::uniform_int_distribution<int>(0, 2)(rng);
        options.insertSymbols = {'?', 'a'};
        // Truncating to 0, 1 or 2 symbols also tests insertions allowed with no symbol to insert.
        options.insertSymbols.resize(std::uniform_int_distribution<size_t>(0, 2)(rng));
        options.changes = std::uniform_int_distribution<int>(0, 2)(rng);
        options.changePairs = {{'d', 't'}, {'a', '@'}, {'d', 'n'}};
        // As with the symbols, the resize may leave no change pair at all, even when changes is
        // above zero.
        options.changePairs.resize(std::uniform_int_distribution<size_t>(0, 3)(rng));
        const std::vector<InputSegment> segments = InputSegments(input);
        uint64_t listed = 0;
        // Strings are told apart by symbol and input column, so equal letters from different
        // columns count as different. The set size equals listed only if no string is listed
        // twice.
        std::set<std::vector<std::pair<char, int32_t>>> distinct;
        int before = 0;
        ForEachSegmentString(segments, options, [&](const SegmentString& string) {
            ++listed;
            std::vector<std::pair<char, int32_t>> written;
            for (const OutputSegment& segment : string.segments)
                written.emplace_back(segment.symbol, segment.inputColumn);
            distinct.insert(written);
            // before starts at 0, so the first string may have any number of operations; after
            // that the count must never drop.
            EXPECT_GE(string.Operations(), before);
            before = string.Operations();
            return true;
        });
        // The input is streamed into the failure message so a failing random case can be seen.
        EXPECT_EQ(CountSegmentStrings(segments, options), listed) << input;
        EXPECT_EQ(distinct.size(), listed) << input;
    }
}

// Every head choice, with and without unparsed syllables, is tried for one to seven syllables.
// Each footing is tallied by its number of feet and compared with CountFootingsByFeet.
TEST(GenerationCounts, FootingsCountedEqualThoseListed)
{
    for (FootHeads heads : {FootHeads::Left, FootHeads::Right, FootHeads::Both})
        for (bool unparsed : {false, true})
            for (int syllables = 1; syllables <= 7; ++syllables) {
                GenerationOptions options;
                options.feet = true;
                options.heads = heads;
                options.unparsedSyllables = unparsed;
                // The vector is indexed by number of feet, up to the number of syllables. Index 0
                // must stay 0, since an empty footing fails the assertion below.
                std::vector<uint64_t> listed(static_cast<size_t>(syllables) + 1, 0);
                std::set<std::vector<std::tuple<int, int, int>>> shapes;
                for (const Footing& footing : Footings(syllables, options)) {
                    ASSERT_FALSE(footing.feet.empty());
                    ASSERT_GE(footing.headFoot, 0);
                    // headFoot must index one of the footing's own feet.
                    ASSERT_LT(footing.headFoot, static_cast<int>(footing.feet.size()));
                    ++listed[footing.feet.size()];
                    std::vector<std::tuple<int, int, int>> feet;
                    for (const Foot& foot : footing.feet)
                        feet.emplace_back(foot.first, foot.last, foot.head);
                    shapes.insert(feet);
                }
                EXPECT_EQ(CountFootingsByFeet(syllables, options), listed) << syllables;
                // Shapes are checked only in this one case, where the list is small enough to
                // write out by hand.
                if (syllables == 3 && !unparsed && heads == FootHeads::Both) {
                    EXPECT_EQ(shapes.size(), 5u); // (σσ)(σ) and (σ)(σσ) with either head, (σ)(σ)(σ)
                }
            }
}

// Three hundred random rows of segments are drawn, each segment a nucleus with chance one in
// three. Every listed syllabification is checked for shape, and the listed counts per number of
// moraic codas must match the frame's counts.
TEST(GenerationCounts, SyllabificationsCountedEqualThoseListed)
{
    std::mt19937 rng(5);
    for (int trial = 0; trial < 300; ++trial) {
        std::vector<bool> nucleus;
        for (int n = std::uniform_int_distribution<int>(1, 12)(rng); n > 0; --n)
            nucleus.push_back(std::uniform_int_distribution<int>(0, 2)(rng) == 0);
        GenerationOptions options;
        options.maxOnset = std::uniform_int_distribution<int>(0, 3)(rng);
        options.maxCoda = std::uniform_int_distribution<int>(0, 3)(rng);
        // The draws 0 to 2 are cast straight to CodaMoras, one per value.
        options.codaMoras = static_cast<CodaMoras>(std::uniform_int_distribution<int>(0, 2)(rng));
        const SyllableFrame frame(nucleus, options);
        std::vector<uint64_t> listed;
        frame.ForEachSyllabification(1000, [&](const std::vector<Syllable>& syllables, int moraic) {
            // listed grows on demand, because the highest moraic count is not known until it is
            // seen.
            if (listed.size() <= static_cast<size_t>(moraic))
                listed.resize(static_cast<size_t>(moraic) + 1, 0);
            ++listed[static_cast<size_t>(moraic)];
            int segments = 0, moraicSum = 0;
            for (const Syllable& syllable : syllables) {
                EXPECT_TRUE(nucleus[static_cast<size_t>(syllable.nucleus)]);
                EXPECT_LE(syllable.onset, options.maxOnset);
                EXPECT_LE(syllable.coda, options.maxCoda);
                EXPECT_LE(syllable.moraicCoda, syllable.coda);
                // Each syllable covers its onset, one nucleus and its coda. For example, onset 1
                // plus nucleus plus coda 2 is 4 segments.
                segments += syllable.onset + 1 + syllable.coda;
                moraicSum += syllable.moraicCoda;
            }
            EXPECT_EQ(segments, static_cast<int>(nucleus.size())); // every segment in a syllable
            EXPECT_EQ(moraicSum, moraic);
            return true;
        });
        std::vector<uint64_t> counted = frame.CountByMoraicCodas();
        // listed only reaches the highest count seen, so trailing zeros are trimmed first. For
        // example, counted {2, 1, 0} becomes {2, 1}.
        while (!counted.empty() && counted.back() == 0)
            counted.pop_back();
        EXPECT_EQ(counted, listed);
        uint64_t all = 0;
        for (uint64_t count : listed)
            all += count;
        EXPECT_EQ(frame.CountSyllabifications(), all);
        // A row with no nucleus lists nothing, and then it must not be syllabifiable.
        EXPECT_EQ(frame.Syllabifiable(), !listed.empty());
    }
}

} // namespace
} // namespace qm
