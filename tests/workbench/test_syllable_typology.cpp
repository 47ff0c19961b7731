// The basic syllable typology: ONSET, NOCODA, MAX and DEP over /pa/, /pat/,
// /apa/ and /at/, each input's candidates generated, predict the four
// classic languages CV, CV(C), (C)V and (C)V(C), each with a ranking that
// puts ONSET above DEP exactly when onsets are required and NOCODA above DEP
// exactly when codas are banned.
//
// The candidates are those of epenthesis: up to two insertions of the glottal
// stop or the schwa, so that an onsetless syllable can take [ʔ], a coda can
// take a following [ə], and /at/ can take both ([ʔa.tə]). With deletions
// allowed as well, the order of MAX and DEP would choose the repair, and each
// repaired inventory would appear once per repair: more patterns of winners,
// still of the four syllable inventories. Codas are generated non-moraic only:
// none of the four constraints sees moras, so a moraic twin of each coda
// would only tie with it.

#include "tableau/tableau_fixture.h"

#include "generate/candidate_generator.h"
#include "tableau/bounding.h"
#include "tableau/evaluation.h"
#include "tableau/typology.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace qm {
namespace {

using testing::ShippedIpaSymbols;
using testing::ShippedSegments;

enum Column : size_t { kOnset, kNoCoda, kMax, kDep };

const char* const kInputs[] = {"pa", "pat", "apa", "at"};

GenerationOptions Epenthesis()
{
    GenerationOptions options;
    options.insertions = 2;
    options.insertSymbols = {'?', '@'};
    options.codaMoras = CodaMoras::NonMoraic;
    return options;
}

class SyllableTypology : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"Onset", "NoCoda"})
            std::filesystem::copy_file(QM_SOURCE_DIR "/tests/workbench/data/textbook/" + std::string(name) +
                                           ".constraint",
                                       folder.path() / (std::string(name) + ".constraint"));
        testing::SaveTypedConstraint(folder.path(), "Max", "O");
        testing::SaveTypedConstraint(folder.path(), "Dep", "I");
    }

    Tableau GeneratedTableau(const GenerationOptions& options)
    {
        Tableau tableau;
        tableau.constraints = {"Onset", "NoCoda", "Max", "Dep"};
        for (const char* input : kInputs) {
            const Generation generation = GenerateCandidates(input, options, ShippedSegments());
            EXPECT_TRUE(generation.problems.empty()) << input;
            EXPECT_FALSE(generation.LimitReached()) << input;
            EXPECT_EQ(generation.tooLong, 0u) << input;
            tableau.inputs.push_back({input, {}});
            for (const GeneratedCandidate& candidate : generation.candidates)
                tableau.inputs.back().candidates.push_back({candidate.row, candidate.pairs, 0});
        }
        return tableau;
    }

    testing::TempFolder folder;
};

// The place of a column among the strata, 0 the highest.
size_t StratumOf(const std::vector<std::vector<size_t>>& strata, size_t column)
{
    for (size_t s = 0; s < strata.size(); ++s)
        if (std::find(strata[s].begin(), strata[s].end(), column) != strata[s].end())
            return s;
    ADD_FAILURE() << "column " << column << " is in no stratum";
    return strata.size();
}

TEST_F(SyllableTypology, PredictsTheFourClassicLanguages)
{
    const Tableau tableau = GeneratedTableau(Epenthesis());
    const Evaluation evaluation = EvaluateTableau(tableau, folder.path(), ShippedSegments());
    ASSERT_TRUE(evaluation.Complete()) << evaluation.FailureLines(tableau).front();
    const auto profiles = ViolationProfiles(evaluation);
    ASSERT_TRUE(profiles.has_value());
    const Typology typology = FactorialTypology(*profiles, tableau.constraints.size());
    ASSERT_TRUE(typology.complete);

    struct Expected {
        bool onsetsRequired;
        bool codasBanned;
        std::vector<std::string> winners; // /pa/, /pat/, /apa/, /at/
    };
    const std::map<std::string, Expected> classic = {
        {"CV", {true, true, {"pa", "pa.tə", "ʔa.pa", "ʔa.tə"}}},
        {"CV(C)", {true, false, {"pa", "pat", "ʔa.pa", "ʔat"}}},
        {"(C)V", {false, true, {"pa", "pa.tə", "a.pa", "a.tə"}}},
        {"(C)V(C)", {false, false, {"pa", "pat", "a.pa", "at"}}},
    };

    const FormNaming naming{FormWriting::Transcription, &ShippedIpaSymbols()};
    std::set<std::string> found;
    for (const Language& language : typology.languages) {
        std::vector<std::string> winners;
        for (size_t i = 0; i < tableau.inputs.size(); ++i)
            winners.push_back(OptimaName(CandidateNames(tableau.inputs[i], naming), language.optima[i]));
        const auto match = std::find_if(classic.begin(), classic.end(),
                                        [&](const auto& entry) { return entry.second.winners == winners; });
        ASSERT_TRUE(match != classic.end()) << "a language outside the four: " << ::testing::PrintToString(winners);
        EXPECT_TRUE(found.insert(match->first).second) << match->first << " found twice";

        // The ranking that yields it is the textbook's: a markedness constraint
        // is active exactly when it dominates the faithfulness it makes violated.
        const Expected& expected = match->second;
        const size_t dep = StratumOf(language.strata, kDep);
        EXPECT_EQ(StratumOf(language.strata, kOnset) < dep, expected.onsetsRequired) << match->first;
        EXPECT_EQ(StratumOf(language.strata, kNoCoda) < dep, expected.codasBanned) << match->first;
    }
    EXPECT_EQ(found, (std::set<std::string>{"CV", "CV(C)", "(C)V", "(C)V(C)"}));
}

} // namespace
} // namespace qm
