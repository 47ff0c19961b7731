// Random grid rows of any byte a saved line or the command line can put into
// a cell: every row either converts to a well-formed representation or stops
// at the balance check with its findings listed, and nothing fails.

#include "model/text.h"
#include "notation/relations.h"
#include "notation_fixture.h"

#include <random>
#include <set>

using namespace qm;
using namespace qm::notation_testing;

namespace {

char RandomByte(std::mt19937& random)
{
    const char c = static_cast<char>(1 + random() % 255); // any byte but NUL
    return c == '\n' || c == '\r' ? '\x0b' : c;
}

// Cells of random characters, weighted towards notation and known symbols.
std::string RandomCells(std::mt19937& random)
{
    static const std::string notation = "{}.;()+,' ";
    static const std::string segments = "takIO|\t";
    std::string cells;
    const int filled = static_cast<int>(random() % 51);
    for (int column = 0; column < filled; ++column) {
        switch (random() % 3) {
        case 0: cells.push_back(notation[random() % notation.size()]); break;
        case 1: cells.push_back(segments[random() % segments.size()]); break;
        default: cells.push_back(RandomByte(random)); break;
        }
    }
    return cells;
}

// Feet of syllables of moras with random head marks, then shuffled a little:
// swaps keep the counts balanced but put brackets out of order.
std::string RandomProsody(std::mt19937& random)
{
    std::string cells;
    for (;;) {
        std::string foot = "(";
        for (int s = 0, syllables = 1 + static_cast<int>(random() % 2); s < syllables; ++s) {
            foot += random() % 2 ? ".'" : (random() % 2 ? ".," : ".");
            for (int m = 0, moras = 1 + static_cast<int>(random() % 2); m < moras; ++m)
                foot += std::string(random() % 2 ? "{+" : "{") + "takIO"[random() % 5] + "}";
            foot += ";";
        }
        foot += ")";
        if (cells.size() + foot.size() > 44)
            break;
        cells += foot;
    }
    for (int swaps = static_cast<int>(random() % 4); swaps > 0; --swaps)
        std::swap(cells[random() % cells.size()], cells[random() % cells.size()]);
    if (random() % 3 == 0)
        cells[random() % cells.size()] = RandomByte(random);
    return cells;
}

// A 50-cell row joined as the converters read it; a blank cell stands for an empty one.
std::string RandomForm(std::mt19937& random, bool emptyCellIsBlank)
{
    const std::string cells = random() % 2 ? RandomCells(random) : RandomProsody(random);
    std::string joined;
    size_t spare = 50 - cells.size(); // columns left for gaps
    for (char c : cells) {
        if (spare > 0 && random() % 10 == 0) { // a gap: an empty cell
            --spare;
            if (emptyCellIsBlank)
                joined.push_back(' ');
        }
        if (c != ' ' || emptyCellIsBlank)
            joined.push_back(c);
    }
    return Trim(joined);
}

TPairs RandomLines(std::mt19937& random)
{
    TPairs lines(random() % 8);
    for (TPair& line : lines) {
        line.first = static_cast<int32_t>(random() % 52) - 1;
        line.second = static_cast<int32_t>(random() % 52) - 1;
    }
    if (random() % 4 == 0)
        lines.push_back({INT32_MAX, INT32_MIN});
    return lines;
}

bool HasNode(const TRepresentation& rep, int32_t id) { return GetNodeById(rep, id).Id == id && id != -1; }

void ExpectWellFormed(const TRepresentation& rep, const std::string& form, bool constraint)
{
    std::set<int32_t> ids;
    for (const TNode& node : rep.Nodes)
        EXPECT_TRUE(ids.insert(node.Id).second) << "duplicate id " << node.Id << " in " << form;
    size_t segmentNodes = 0;
    for (const TNode& node : rep.Nodes)
        if (node.Name == "ROOT" || (constraint && (node.Name == "I" || node.Name == "O")))
            ++segmentNodes;
    EXPECT_EQ(segmentNodes, SegmentPositions(form).size()) << form;
    for (const TPairs* list : {&rep.PrecRs, &rep.DomRs})
        for (TPair pair : *list)
            EXPECT_TRUE(HasNode(rep, pair.first) && HasNode(rep, pair.second)) << form;
    EXPECT_EQ(rep.iPrecRs, GetiPrecByScan(rep.PrecRs)) << form;
    EXPECT_EQ(rep.iDomRs, GetiPrecByScan(rep.DomRs)) << form;
}

bool AppearsInK(const TPairs& kPairs, int32_t id, bool first)
{
    return std::any_of(kPairs.begin(), kPairs.end(), [&](TPair k) { return (first ? k.first : k.second) == id; });
}

// Every input ROOT stands first in some K pair and every output ROOT second.
void ExpectEveryRootInK(const TCandidate& candidate)
{
    for (const TNode& node : candidate.Input.Nodes) {
        if (node.Name == "ROOT") {
            EXPECT_TRUE(AppearsInK(candidate.Output.KRs, node.Id, true)) << node.Id;
        }
    }
    for (const TNode& node : candidate.Output.Nodes) {
        if (node.Name == "ROOT") {
            EXPECT_TRUE(AppearsInK(candidate.Output.KRs, node.Id, false)) << node.Id;
        }
    }
}

// A form stopped by its check lists the findings and builds nothing.
void ExpectStopped(const TRepresentation& rep, const ConversionLog& log, const std::string& form)
{
    EXPECT_EQ(rep, TRepresentation{}) << form;
    ASSERT_FALSE(log.errors.empty()) << form;
    EXPECT_EQ(log.errors.back(), (FormError{kTooManyErrors, false})) << form;
    ErrorList check;
    EXPECT_GT(CheckRepForErrors(form, check), 0) << form;
}

} // namespace

TEST(BadInputSweep, EveryRowConvertsOrReportsThroughTheErrorList)
{
    const SegmentTable table = SmallTable();
    std::mt19937 random(7);
    int converted = 0;
    for (int round = 0; round < 1500; ++round) {
        FeatureLookup features(table);
        TCandidate candidate;
        TRepresentation constraint;
        const std::string input = RandomForm(random, true);
        const std::string output = RandomForm(random, true);
        const std::string constraintForm = RandomForm(random, false);
        const TPairs lines = RandomLines(random);

        ConversionLog inputLog, outputLog, constraintLog;
        const bool inputDone = ConvertInputForm(candidate, input, features, inputLog);
        const bool outputDone = ConvertOutputForm(candidate, output, lines, features, outputLog);
        const bool constraintDone = ConvertConstraintForm(constraint, constraintForm, features, constraintLog);

        for (const ConversionLog* log : {&inputLog, &outputLog, &constraintLog})
            EXPECT_TRUE(log->messages.empty());
        if (inputDone)
            ExpectWellFormed(candidate.Input, input, false);
        else
            ExpectStopped(candidate.Input, inputLog, input);
        if (outputDone) {
            ExpectWellFormed(candidate.Output, output, false);
            ExpectEveryRootInK(candidate);
            ++converted;
        } else {
            ExpectStopped(candidate.Output, outputLog, output);
        }
        if (constraintDone)
            ExpectWellFormed(constraint, constraintForm, true);
        else
            ExpectStopped(constraint, constraintLog, constraintForm);
    }
    // The sweep is worth something only if many rows get past the check.
    EXPECT_GT(converted, 100);
}
