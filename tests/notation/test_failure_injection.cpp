// Every stage of a conversion runs under its own guard. These tests make one
// allocation fail, in turn each allocation a conversion makes, and check that
// no exception leaves the stage and that the sentence shown names the stage
// that failed (or, for a segment or the immediate relations, that the
// conversion went on).

#include "notation/relations.h"
#include "notation_fixture.h"

#include <new>
#include <set>

#include "support/failing_allocator.h"

using failing_allocator::allocationFailed;
using failing_allocator::allocationsBeforeFailure;

using namespace qm;
using namespace qm::notation_testing;

namespace {

struct Outcome {
    bool escaped = false; // an exception left the stage
    bool failed = false;  // the planned allocation was reached
    bool done = false;
};

// Runs the stage with its n-th allocation failing.
template <typename Stage>
Outcome RunWithFailingAllocation(long n, Stage stage)
{
    Outcome outcome;
    allocationFailed = false;
    allocationsBeforeFailure = n;
    try {
        outcome.done = stage();
    } catch (...) {
        outcome.escaped = true;
    }
    allocationsBeforeFailure = -1;
    outcome.failed = allocationFailed;
    return outcome;
}

bool Contains(const std::set<std::string>& set, const std::string& text) { return set.count(text) > 0; }

// Messages after which the conversion goes on.
const std::set<std::string> kGoesOn = {kFailedToAddSegmentMessage, kPrecedenceFailedMessage};

// Fails each allocation of the stage in turn (the state it works on is made
// before); returns the sentences that ended the stage, and adds every
// sentence shown to `shown` when given.
template <typename Prepare, typename Stage>
std::set<std::string> SweepFailures(Prepare prepare, Stage stage, const std::set<std::string>& stageSentences,
                                    std::set<std::string>* shown = nullptr)
{
    std::set<std::string> endings;
    for (long n = 0;; ++n) {
        auto state = prepare();
        ConversionLog log;
        const Outcome outcome = RunWithFailingAllocation(n, [&] { return stage(state, log); });
        EXPECT_FALSE(outcome.escaped) << "allocation " << n;
        if (!outcome.failed)
            break; // the stage made fewer than n + 1 allocations: every one has been tried
        if (log.messages.empty()) {
            ADD_FAILURE() << "allocation " << n << " failed without a message";
            continue;
        }
        if (shown)
            shown->insert(log.messages.begin(), log.messages.end());
        for (const std::string& message : log.messages)
            EXPECT_TRUE(Contains(kGoesOn, message) || Contains(stageSentences, message)) << message;
        if (outcome.done) {
            EXPECT_TRUE(Contains(kGoesOn, log.messages.back())) << log.messages.back();
        } else {
            EXPECT_TRUE(Contains(stageSentences, log.messages.back())) << log.messages.back();
            endings.insert(log.messages.back());
        }
    }
    return endings;
}

} // namespace

TEST(FailureInjection, InputAndConstraintStagesReportTheirSentence)
{
    const SegmentTable table = SmallTable();
    std::set<std::string> shown;
    const std::set<std::string> inputEndings = SweepFailures(
        [] { return TCandidate{}; },
        [&](TCandidate& candidate, ConversionLog& log) {
            FeatureLookup features(table);
            return ConvertInputForm(candidate, ".{+t};.{a};", features, log);
        },
        {kInputFailedMessage}, &shown);
    EXPECT_EQ(inputEndings, std::set<std::string>{kInputFailedMessage});
    // A failed segment or immediate relation does not end the conversion.
    EXPECT_EQ(shown, (std::set<std::string>{kInputFailedMessage, kFailedToAddSegmentMessage, kPrecedenceFailedMessage}));

    const std::set<std::string> constraintEndings = SweepFailures(
        [] { return TRepresentation{}; },
        [&](TRepresentation& constraint, ConversionLog& log) {
            FeatureLookup features(table);
            return ConvertConstraintForm(constraint, "(.'{+tI};)", features, log);
        },
        {kConstraintFailedMessage});
    EXPECT_EQ(constraintEndings, std::set<std::string>{kConstraintFailedMessage});
}

TEST(FailureInjection, EachOutputStageReportsItsOwnSentence)
{
    const SegmentTable table = SmallTable();
    TCandidate converted;
    {
        FeatureLookup features(table);
        ConversionLog log;
        ASSERT_TRUE(ConvertInputForm(converted, "tak", features, log));
    }
    const TPairs lines{{0, 5}, {1, 6}};
    const std::set<std::string> endings = SweepFailures(
        [&] { return converted; },
        [&](TCandidate& candidate, ConversionLog& log) {
            FeatureLookup features(table);
            return ConvertOutputForm(candidate, "(.'{+ta};)", lines, features, log);
        },
        {kOutputFailedMessage, kCorrespondenceFailedMessage, kKFailedMessage, kGFailedMessage});
    EXPECT_EQ(endings, (std::set<std::string>{kOutputFailedMessage, kCorrespondenceFailedMessage, kKFailedMessage,
                                              kGFailedMessage}));
}

TEST(FailureInjection, AFailedRelationStageKeepsWhatWasBuilt)
{
    const SegmentTable table = SmallTable();
    // Find the first allocation of the G stage: the first n whose failure ends with its sentence.
    for (long n = 0;; ++n) {
        TCandidate candidate;
        FeatureLookup features(table);
        ConversionLog log;
        ASSERT_TRUE(ConvertInputForm(candidate, "ta", features, log));
        const TPairs lines{{0, 0}, {1, 1}};
        const Outcome outcome =
            RunWithFailingAllocation(n, [&] { return ConvertOutputForm(candidate, "ta", lines, features, log); });
        ASSERT_TRUE(outcome.failed) << "no allocation of the G stage was reached";
        if (log.messages.empty() || log.messages.back() != kGFailedMessage)
            continue;
        EXPECT_EQ(candidate.Output.KRs, Pairs({{1, 1}, {2, 2}}));
        EXPECT_EQ(candidate.CorrRs, Pairs({{1, 1}, {2, 2}}));
        EXPECT_EQ(candidate.Output.Nodes.size(), 6u);
        EXPECT_TRUE(candidate.Output.GRs.empty());
        break;
    }
}
