// The factorial typology: equal to the languages that listing every total
// ranking gives, with strata that give each language, on random tableaux;
// hand cases of ties, inputs with one or no candidate, and no constraints;
// the limit; the report and the TSV and CSV exports.

#include "tableau/typology.h"

#include "../support/brute_force_typology.h"
#include "counted_tableau.h"
#include "random_profiles.h"
#include "tableau/exports.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace qm {
namespace {

using ::testing::ElementsAre;
using Strata = std::vector<std::vector<size_t>>;

std::vector<size_t> Flattened(const Strata& strata)
{
    std::vector<size_t> order;
    for (const std::vector<size_t>& stratum : strata)
        order.insert(order.end(), stratum.begin(), stratum.end());
    return order;
}

// A total ranking that keeps the strata in order, each stratum shuffled.
std::vector<size_t> ShuffledRefinement(Strata strata, std::mt19937& rng)
{
    for (std::vector<size_t>& stratum : strata)
        std::shuffle(stratum.begin(), stratum.end(), rng);
    return Flattened(strata);
}

TEST(FactorialTypology, EqualsTheLanguagesOfEveryRankingOnRandomTableaux)
{
    std::mt19937 rng(testing::kRandomTableauxSeed);
    std::mt19937 shuffler(7); // apart, so that the tableaux are those of the bounding test
    size_t languagesSeen = 0, largest = 0;
    for (int round = 0; round < testing::kRandomTableaux; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const testing::RandomProfiles made = testing::MakeRandomProfiles(rng, 7);
        const Typology typology = FactorialTypology(made.inputs, made.columns);
        ASSERT_TRUE(typology.complete);

        std::set<testing::Optima> found;
        for (const Language& language : typology.languages) {
            EXPECT_TRUE(found.insert(language.optima).second) << "a language found twice";
            // The strata place every column once and give exactly this language.
            std::vector<size_t> columns = Flattened(language.strata);
            std::sort(columns.begin(), columns.end());
            std::vector<size_t> all(made.columns);
            std::iota(all.begin(), all.end(), size_t{0});
            EXPECT_EQ(columns, all);
            EXPECT_EQ(testing::LanguageUnder(made.inputs, Flattened(language.strata)), language.optima);
            EXPECT_EQ(testing::LanguageUnder(made.inputs, ShuffledRefinement(language.strata, shuffler)), language.optima);
        }
        EXPECT_EQ(found, testing::BruteForceTypology(made.inputs, made.columns));
        languagesSeen += typology.languages.size();
        largest = std::max(largest, typology.languages.size());
    }
    EXPECT_GT(languagesSeen, 800u);
    EXPECT_GT(largest, 10u);
}

// Final t kept, deleted, or followed by an inserted vowel, in two inputs.
testing::CountedTableau FinalT()
{
    return testing::Build({"Max", "Dep", "NoT"}, {"kat", "tak"}, {{"kat", "ka", "kata"}, {"tak", "ak", "taka"}},
                          {{{0, 0, 1}, {1, 0, 0}, {0, 1, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 1}}});
}

// Ties, an input without candidates and one with a single candidate.
testing::CountedTableau TiesAndSingles()
{
    return testing::Build({"A", "B"}, {"x", "y", "z"}, {{"a", "b", "c"}, {}, {"o"}},
                          {{{0, 1}, {0, 1}, {1, 0}}, {}, {{2, 2}}});
}

Typology TypologyOf(const testing::CountedTableau& built, size_t limit = kMaxTypologyLanguages)
{
    return FactorialTypology(*ViolationProfiles(built.evaluation), built.tableau.constraints.size(), limit);
}

TEST(FactorialTypology, HandCases)
{
    const Typology finalT = TypologyOf(FinalT());
    ASSERT_EQ(finalT.languages.size(), 2u);
    EXPECT_EQ(finalT.languages[0].optima, (testing::Optima{{0}, {0}}));
    EXPECT_EQ(finalT.languages[0].strata, (Strata{{0, 1}, {2}}));
    EXPECT_EQ(finalT.languages[1].optima, (testing::Optima{{1}, {1}}));
    EXPECT_EQ(finalT.languages[1].strata, (Strata{{1, 2}, {0}}));

    // Identical candidates are one outcome; an input without candidates has none.
    const Typology ties = TypologyOf(TiesAndSingles());
    ASSERT_EQ(ties.languages.size(), 2u);
    EXPECT_EQ(ties.languages[0].optima, (testing::Optima{{0, 1}, {}, {0}}));
    EXPECT_EQ(ties.languages[1].optima, (testing::Optima{{2}, {}, {0}}));

    // No constraints: every candidate ties, one language.
    const Typology none = FactorialTypology({{{}, {}}, {{}}}, 0);
    ASSERT_EQ(none.languages.size(), 1u);
    EXPECT_EQ(none.languages[0].optima, (testing::Optima{{0, 1}, {0}}));
    EXPECT_TRUE(none.languages[0].strata.empty());
}

TEST(FactorialTypology, StopsAtTheLimitOnlyWhenThereAreMore)
{
    const Typology stopped = TypologyOf(FinalT(), 1);
    EXPECT_FALSE(stopped.complete);
    ASSERT_EQ(stopped.languages.size(), 1u);
    EXPECT_EQ(stopped.languages[0].optima, (testing::Optima{{0}, {0}}));
    const Typology exact = TypologyOf(FinalT(), 2);
    EXPECT_TRUE(exact.complete);
    EXPECT_EQ(exact.languages.size(), 2u);
}

TEST(FactorialTypology, ReportListsEachLanguageWithItsStrataAndTheCount)
{
    const testing::CountedTableau finalT = FinalT();
    EXPECT_THAT(TypologyReport(finalT.tableau, TypologyOf(finalT)),
                ElementsAre("Language 1: /kat/ [kat], /tak/ [tak]", "  Stratum 1: Max, Dep", "  Stratum 2: NoT", "",
                            "Language 2: /kat/ [ka], /tak/ [ak]", "  Stratum 1: Dep, NoT", "  Stratum 2: Max", "",
                            "2 languages"));
    const testing::CountedTableau ties = TiesAndSingles();
    EXPECT_THAT(TypologyReport(ties.tableau, TypologyOf(ties)),
                ElementsAre("Language 1: /x/ [a ~ b], /y/ (no candidates), /z/ [o]", "  Stratum 1: A", "  Stratum 2: B",
                            "", "Language 2: /x/ [c], /y/ (no candidates), /z/ [o]", "  Stratum 1: B", "  Stratum 2: A",
                            "", "2 languages"));
    EXPECT_THAT(TypologyReport(finalT.tableau, TypologyOf(finalT, 1)),
                ElementsAre("Language 1: /kat/ [kat], /tak/ [tak]", "  Stratum 1: Max, Dep", "  Stratum 2: NoT", "",
                            "The typology stopped at 1 languages; there are more."));
}

TEST(FactorialTypology, ExportsOneLinePerLanguageAndOneColumnPerInput)
{
    const testing::CountedTableau ties = TiesAndSingles();
    const ExportResult tsv = ExportTypologyTsv(ties.tableau, TypologyOf(ties));
    ASSERT_TRUE(tsv.Written());
    EXPECT_EQ(tsv.text, "Language\tx\ty\tz\tRanking\r\n"
                        "1\ta ~ b\t\to\tA >> B\r\n"
                        "2\tc\t\to\tB >> A\r\n");

    // Commas and quotes in names are quoted in the CSV.
    testing::CountedTableau awkward = FinalT();
    awkward.tableau.constraints = {"Max,IO", "Dep \"IO\"", "NoT"};
    awkward.tableau.inputs[1].row = "ta,k";
    const ExportResult csv = ExportTypologyCsv(awkward.tableau, TypologyOf(awkward), {{FormWriting::Typed, nullptr}, {}});
    ASSERT_TRUE(csv.Written());
    EXPECT_EQ(csv.text, "Language,kat,\"ta,k\",Ranking\r\n"
                        "1,kat,tak,\"Max,IO, Dep \"\"IO\"\" >> NoT\"\r\n"
                        "2,ka,ak,\"Dep \"\"IO\"\", NoT >> Max,IO\"\r\n");

    // A tab in a constraint name cannot be written in the TSV.
    awkward.tableau.constraints[2] = "No\tT";
    const ExportResult refused = ExportTypologyTsv(awkward.tableau, TypologyOf(awkward));
    EXPECT_FALSE(refused.Written());
    EXPECT_EQ(refused.text, "");
}

} // namespace
} // namespace qm
