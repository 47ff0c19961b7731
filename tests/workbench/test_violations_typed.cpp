// Typed forms with moras, syllables and feet, converted with the shipped
// segment table, matched by the violations command: the loci must be exactly
// those of the plain scans, on real converter output.

#include "workbench/fake_services.h"

#include "model/segment_table.h"
#include "support/literal_closure.h"
#include "workbench/workbench.h"

#include <gtest/gtest.h>

#include <random>

namespace qm {
namespace {

// Builds random typed forms from a seeded std::mt19937, so each seed gives the same output and
// constraint on every run.
class TypedForms {
public:
    explicit TypedForms(uint32_t seed) : rng_(seed) {}

    // Feet of syllables of moras of one or two segments, at most 50 characters.
    std::string Output()
    {
        std::string form;
        while (true) {
            const std::string foot = Foot();
            // The check comes before the append, so the form never exceeds 50 characters. It is
            // also never empty, because even the shortest foot, "(.'{+p};)", is 9 characters.
            if (form.size() + foot.size() > 50)
                return form;
            form += foot;
        }
    }

    // A stretch of the output: either its plain segments or whole syllables.
    std::string ConstraintFrom(const std::string& output)
    {
        std::vector<size_t> starts;
        for (size_t i = 0; i < output.size(); ++i)
            if (output[i] == '.')
                starts.push_back(i);
        // Each syllable begins with '.', and no segment letter is a '.', so this picks the start
        // of one random syllable.
        const size_t first = starts[Int(0, static_cast<int>(starts.size()) - 1)];
        // Every syllable ends with ';', so find never fails here, and end is one past the
        // syllable.
        const size_t end = output.find(';', first) + 1;
        const std::string syllable = output.substr(first, end - first);
        if (Int(0, 1) == 0)
            return syllable;
        std::string segments;
        // Drops the markup and keeps only the segment letters. For example, ".'{+pa}{k};" becomes
        // "pak".
        for (char c : syllable)
            if (std::string(".;{}+'(),").find(c) == std::string::npos)
                segments += c;
        return segments;
    }

private:
    // Both bounds are inclusive, so Int(0, 1) is a fair coin.
    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

    std::string Foot()
    {
        std::string foot = "(";
        const int syllables = Int(1, 2);
        for (int s = 0; s < syllables; ++s)
            foot += Syllable(s == 0);
        return foot + ")";
    }
    std::string Syllable(bool head)
    {
        // Only the first syllable of a foot gets the "'" mark.
        std::string syllable = head ? ".'" : ".";
        const int moras = Int(1, 2);
        for (int m = 0; m < moras; ++m) {
            // Only the first mora of each syllable is opened with "{+".
            syllable += m == 0 ? "{+" : "{";
            const int segments = Int(1, 2);
            for (int k = 0; k < segments; ++k)
                syllable += "ptkbaiu"[Int(0, 6)];
            syllable += "}";
        }
        return syllable + ";";
    }

    std::mt19937 rng_;
};

TEST(ViolationsOnTypedForms, LociAreThoseOfThePlainScans)
{
    const auto table = LoadSegmentTable(QM_SOURCE_DIR "/data");
    ASSERT_TRUE(table.has_value());
    int withLoci = 0;
    for (uint32_t seed = 0; seed < 150; ++seed) {
        testing::FakeServices services;
        Workbench wb{services, Folders{}};
        wb.UseSegmentTable(*table);
        TypedForms forms(seed);
        const std::string output = forms.Output();
        const std::string constraint = forms.ConstraintFrom(output);
        wb.FillGridFromLine(wb.InputGrid(), output);
        wb.FillGridFromLine(wb.OutputGrid(), output);
        wb.FillGridFromLine(wb.ConstraintGrid(), constraint);
        // Input and output are the same line, so they are paired segment by segment before
        // conversion.
        wb.Run(Command::PairOneToOne);
        wb.Run(Command::ConvertAll);
        ASSERT_TRUE(services.messages.empty()) << output << " / " << constraint;
        ASSERT_FALSE(wb.Constraint().Nodes.empty());

        wb.Run(Command::Violations);
        // After conversion, the command's loci must be exactly those computed by
        // literal::GeneralPathLoci from the same constraint and output.
        ASSERT_EQ(wb.VLoci(), literal::GeneralPathLoci(wb.Constraint(), wb.Candidate().Output))
            << output << " / " << constraint;
        EXPECT_EQ(wb.VLociTree().TopLevel().size(), wb.VLoci().size());
        withLoci += !wb.VLoci().empty();
    }
    // At least 76 of the 150 seeds must produce loci, so a result that is always empty cannot
    // pass.
    EXPECT_GT(withLoci, 75);
}

} // namespace
} // namespace qm
