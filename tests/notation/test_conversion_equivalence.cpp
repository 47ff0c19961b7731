// The converters against the literal conversion, on thousands of random
// forms: every array of the input, the output and the constraint (nodes,
// precedence, dominance, the immediate relations, K, G), the correspondence,
// the findings and the answer must be identical, element for element.

#include "notation_fixture.h"

#include "support/literal_conversion.h"

#include <random>

using namespace qm;
using namespace qm::notation_testing;

namespace {

class RandomForms {
public:
    explicit RandomForms(uint32_t seed) : rng_(seed) {}

    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    char Symbol() { return "ptkbaiuIO|"[Int(0, 9)]; }

    // Feet of one or two syllables of one or two moras of one or two segments,
    // head marks where a phonologist puts them or anywhere, up to `cells` cells.
    std::string Prosodic(size_t cells)
    {
        std::string row;
        for (;;) {
            std::string foot = Chance(0.85) ? "(" : "";
            for (int s = 0, syllables = Int(1, 2); s < syllables; ++s) {
                foot += s == 0 && Chance(0.8) ? ".'" : (Chance(0.2) ? ".," : ".");
                for (int m = 0, moras = Int(1, 2); m < moras; ++m) {
                    foot += m == 0 && Chance(0.8) ? "{+" : "{";
                    for (int k = 0, segments = Int(1, 2); k < segments; ++k)
                        foot += Symbol();
                    foot += "}";
                }
                foot += ";";
            }
            if (foot[0] == '(')
                foot += ")";
            if (row.size() + foot.size() > cells)
                return row.empty() ? std::string(1, Symbol()) : row;
            row += foot;
        }
    }

    // Plain segments with an occasional blank.
    std::string Plain(size_t cells)
    {
        std::string row;
        for (size_t i = 0, n = static_cast<size_t>(Int(0, static_cast<int>(cells))); i < n; ++i)
            row += Chance(0.1) && !row.empty() ? ' ' : Symbol();
        while (!row.empty() && row.back() == ' ')
            row.pop_back();
        return row;
    }

    // A prosodic row with characters swapped, so that brackets stand out of
    // order, overlap or close before they open while the counts stay equal;
    // sometimes a bracket dropped, which the balance check stops.
    std::string Shuffled(size_t cells)
    {
        std::string row = Prosodic(cells);
        for (int swaps = Int(1, 5); swaps > 0; --swaps)
            std::swap(row[static_cast<size_t>(Int(0, static_cast<int>(row.size()) - 1))],
                      row[static_cast<size_t>(Int(0, static_cast<int>(row.size()) - 1))]);
        if (Chance(0.1))
            row.erase(static_cast<size_t>(Int(0, static_cast<int>(row.size()) - 1)), 1);
        return row;
    }

    std::string Form(size_t cells)
    {
        switch (Int(0, 5)) {
        case 0: return Plain(cells);
        case 1: return Shuffled(cells);
        default: return Prosodic(cells);
        }
    }

    // One-to-one lines, or lines anywhere (brackets, past the row, removed,
    // repeated, at the ends of the 32-bit range).
    TPairs Lines(const std::string& input, const std::string& output)
    {
        TPairs lines;
        if (Chance(0.6)) {
            size_t i = 0, o = 0;
            while (i < input.size() && o < output.size()) {
                if (literal::IsNotation(input[i]))
                    ++i;
                else if (literal::IsNotation(output[o]))
                    ++o;
                else if (Chance(0.85))
                    lines.push_back({static_cast<int32_t>(i++), static_cast<int32_t>(o++)});
                else
                    Chance(0.5) ? ++i : ++o;
            }
        }
        for (int extra = Int(0, 6); extra > 0; --extra)
            lines.push_back({Int(-1, 51), Int(-1, 51)});
        if (Chance(0.1))
            lines.push_back({INT32_MAX, INT32_MIN});
        if (Chance(0.1))
            lines.push_back({INT32_MIN, INT32_MAX});
        if (!lines.empty() && Chance(0.2))
            lines.push_back(lines[static_cast<size_t>(Int(0, static_cast<int>(lines.size()) - 1))]);
        std::shuffle(lines.begin(), lines.end(), rng_);
        return lines;
    }

    // A table over the symbols with a few features each, from a pool of names
    // that includes the prosodic levels and the placeholders (a table may name
    // its features anything), values beyond 0 and 1, and symbols listed twice.
    SegmentTable Table()
    {
        static const char* const names[] = {"voice", "high", "labial", "consonantal", "constricted glottis",
                                            "MORA", "SYLLABLE", "FOOT", "ROOT", "I", "O"};
        std::string text;
        for (char symbol : std::string("ptkbaiuIO|")) {
            for (int line = Chance(0.15) ? 2 : 1; line > 0; --line) {
                text += std::string(1, symbol) + ";";
                for (int f = Int(0, 4); f > 0; --f)
                    text += std::to_string(Chance(0.9) ? Int(0, 1) : Int(-2, 3)) + "|" +
                            names[Int(0, Chance(0.9) ? 4 : 10)] + ",";
                text += "\n";
            }
        }
        return SegmentTable::FromText(text);
    }

    // A representation as a tree edit may leave it: nodes with the given ids.
    TRepresentation Edited(std::initializer_list<int32_t> ids)
    {
        TRepresentation rep;
        for (int32_t id : ids)
            rep.Nodes.push_back({Chance(0.5) ? "ROOT" : "voice", 1, id});
        return rep;
    }

private:
    std::mt19937 rng_;
};

std::vector<literal::Finding> Findings(const ErrorList& errors)
{
    std::vector<literal::Finding> findings;
    for (const FormError& error : errors)
        findings.push_back({error.text, error.warning});
    return findings;
}

// What the candidate holds before a row's conversion.
enum class Before {
    Empty,          // a fresh candidate: input first, then the output
    OutputFirst,    // the output converted before the input, whose features then count above it
    LargeIds,       // an input edited by hand with ids at the top of the 32-bit range
    NegativeIds,    // an input edited by hand with only negative ids
};

struct Family {
    const char* name;
    Before before;
    bool shippedTable;
    int rounds;
};

void ExpectSameCandidate(const TCandidate& found, const TCandidate& expected, const std::string& what)
{
    EXPECT_EQ(found.Input.Nodes, expected.Input.Nodes) << what;
    EXPECT_EQ(found.Input.PrecRs, expected.Input.PrecRs) << what;
    EXPECT_EQ(found.Input.iPrecRs, expected.Input.iPrecRs) << what;
    EXPECT_EQ(found.Input.DomRs, expected.Input.DomRs) << what;
    EXPECT_EQ(found.Input.iDomRs, expected.Input.iDomRs) << what;
    EXPECT_EQ(found.Output.Nodes, expected.Output.Nodes) << what;
    EXPECT_EQ(found.Output.PrecRs, expected.Output.PrecRs) << what;
    EXPECT_EQ(found.Output.iPrecRs, expected.Output.iPrecRs) << what;
    EXPECT_EQ(found.Output.DomRs, expected.Output.DomRs) << what;
    EXPECT_EQ(found.Output.iDomRs, expected.Output.iDomRs) << what;
    EXPECT_EQ(found.Output.KRs, expected.Output.KRs) << what;
    EXPECT_EQ(found.Output.GRs, expected.Output.GRs) << what;
    EXPECT_EQ(found.CorrRs, expected.CorrRs) << what;
    // Whatever else a record holds must agree too.
    EXPECT_TRUE(found == expected) << what;
}

TEST(ConversionEquivalence, InputsAndOutputsWithLinesEqualTheLiteralConversion)
{
    const Family families[] = {
        {"fresh candidates, random tables", Before::Empty, false, 3000},
        {"fresh candidates, the shipped table", Before::Empty, true, 300},
        {"output converted before the input", Before::OutputFirst, false, 1000},
        {"hand-edited input at the top of the id range", Before::LargeIds, false, 500},
        {"hand-edited input with negative ids", Before::NegativeIds, false, 500},
    };
    int converted = 0, withPlaceholders = 0, withG = 0;
    for (const Family& family : families) {
        for (int round = 0; round < family.rounds; ++round) {
            const uint32_t seed = static_cast<uint32_t>(round) * 7919u + static_cast<uint32_t>(family.before);
            RandomForms random(seed);
            const SegmentTable table = family.shippedTable
                                           ? LoadSegmentTable(QM_SOURCE_DIR "/data").value_or(SegmentTable{})
                                           : random.Table();
            const std::string input = random.Form(50);
            const std::string output = random.Form(50);
            const TPairs lines = random.Lines(input, output);
            const std::string what = std::string(family.name) + ", seed " + std::to_string(seed) + ": /" + input +
                                     "/ -> [" + output + "]";

            TCandidate found, expected;
            if (family.before == Before::LargeIds)
                found.Input = random.Edited({INT32_MAX - 2, 4, INT32_MAX});
            if (family.before == Before::NegativeIds)
                found.Input = random.Edited({-40, -7, -3});
            expected = found;

            FeatureLookup features(table);
            ConversionLog log;
            std::vector<literal::Finding> findings;
            bool done, literalDone;
            if (family.before == Before::OutputFirst) {
                done = ConvertOutputForm(found, output, lines, features, log) &&
                       ConvertInputForm(found, input, features, log) && RebuildCorrRs(found, lines, log);
                literalDone = literal::ConvertOutput(expected, output, lines, table, findings) &&
                              literal::ConvertInput(expected, input, table, findings);
                if (literalDone)
                    literal::RebuildCorrespondence(expected, lines);
            } else if (family.before == Before::Empty) {
                done = ConvertInputForm(found, input, features, log) && RebuildCorrRs(found, lines, log) &&
                       ConvertOutputForm(found, output, lines, features, log);
                literalDone = literal::ConvertInput(expected, input, table, findings);
                if (literalDone)
                    literal::RebuildCorrespondence(expected, lines);
                literalDone = literalDone && literal::ConvertOutput(expected, output, lines, table, findings);
            } else {
                // The output alone, against the edited input: its ids decide the new ones.
                done = ConvertOutputForm(found, output, lines, features, log);
                literalDone = literal::ConvertOutput(expected, output, lines, table, findings);
            }
            EXPECT_EQ(done, literalDone) << what;
            EXPECT_TRUE(log.messages.empty()) << what;
            EXPECT_EQ(Findings(log.errors), findings) << what;
            ExpectSameCandidate(found, expected, what);
            if (HasFailure())
                return;
            if (done) {
                ++converted;
                withG += expected.Output.GRs.empty() ? 0 : 1;
                withPlaceholders += expected.Output.KRs.size() > expected.CorrRs.size() ? 1 : 0;
            }
        }
    }
    // The comparison is worth something only if most rows convert, with lines.
    EXPECT_GT(converted, 3000);
    EXPECT_GT(withG, 2000);
    EXPECT_GT(withPlaceholders, 2000);
}

TEST(ConversionEquivalence, ConstraintsEqualTheLiteralConversion)
{
    int converted = 0;
    for (uint32_t seed = 0; seed < 3000; ++seed) {
        RandomForms random(seed);
        const SegmentTable table = random.Table();
        // Constraints are typed short, and sometimes over a whole row.
        const std::string form = random.Form(random.Chance(0.8) ? 12 : 50);
        TRepresentation found, expected;
        FeatureLookup features(table);
        ConversionLog log;
        std::vector<literal::Finding> findings;
        const bool done = ConvertConstraintForm(found, form, features, log);
        EXPECT_EQ(done, literal::ConvertConstraint(expected, form, table, findings)) << form;
        EXPECT_TRUE(log.messages.empty()) << form;
        EXPECT_EQ(Findings(log.errors), findings) << form;
        EXPECT_EQ(found, expected) << "seed " << seed << ": " << form;
        if (HasFailure())
            return;
        converted += done ? 1 : 0;
    }
    EXPECT_GT(converted, 2000);
}

} // namespace
