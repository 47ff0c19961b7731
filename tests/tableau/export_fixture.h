/*
 * AwkwardTableau's constructor saves five typed constraints under awkward names into its own
 * temporary folder, fills a tableau of four inputs, and evaluates it against the shipped segment
 * table. Lines then walks every input and candidate in order, pairing the names given by a form
 * naming with the candidate's frequency and each column's count. ExpectedLine is that flattened
 * row, and its stream operator makes a mismatch readable in a failure message.
 */
#pragma once
// An evaluated tableau whose names hold commas, quotes, semicolons, blanks and
// letters outside ASCII, and whose last input has syllables, stress, feet and
// an affricate, built from constraints saved in a temporary folder.

#include "tableau_fixture.h"

#include "tableau/evaluation.h"
#include "tableau/exports.h"
#include "tableau/ranking.h"

namespace qm::testing {

// One candidate line as every export must give it back.
struct ExpectedLine {
    std::string input;
    std::string candidate;
    int frequency = 0;
    std::vector<int> counts;
    bool operator==(const ExpectedLine&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ExpectedLine& line)
{
    out << "{" << line.input << " | " << line.candidate << " | " << line.frequency << " |";
    for (int count : line.counts)
        out << " " << count;
    return out << "}";
}

class AwkwardTableau {
public:
    AwkwardTableau()
    {
        SaveTypedConstraint(folder.path(), "Max,IO", "O");
        SaveTypedConstraint(folder.path(), "Dep \"IO\"", "I");
        SaveTypedConstraint(folder.path(), "*Coda; \xCF\x83", "t"); // σ
        SaveTypedConstraint(folder.path(), "D\xC3\xA9pendance", "a"); // é
        SaveTypedConstraint(folder.path(), "NoLong \xCB\x90", "k");   // ː
        tableau.constraints = {"Max,IO", "Dep \"IO\"", "*Coda; \xCF\x83", "D\xC3\xA9pendance", "NoLong \xCB\x90"};
        // Pair numbers are character positions in the typed strings, notation included: in "pa\"t"
        // the t sits at 3, past the quote. The second input holds "ta" twice, once with lines and
        // once without.
        tableau.inputs = {
            {"pat", {{"pat", {{0, 0}, {1, 1}, {2, 2}}, 0}, {"pa", {{0, 0}, {1, 1}}, 5}, {"pata", {{0, 0}, {1, 1}, {2, 2}}, 1},
                     {"pa\"t", {{0, 0}, {1, 1}, {2, 3}}, 0}}},
            {"ta,k", {{"ta,k", {{0, 0}, {1, 1}, {3, 3}}, 2}, {"ta", {{0, 0}, {1, 1}}, 0}, {"ta", {}, 0},
                      {"taka", {{0, 0}, {1, 1}, {3, 2}}, 0}}},
            {"kat", {{"kat", {{0, 0}, {1, 1}, {2, 2}}, 0}, {"ka", {{0, 0}, {1, 1}}, 0}, {"at", {{1, 0}, {2, 1}}, 4},
                     {"kata", {{0, 0}, {1, 1}, {2, 2}}, 0}}},
            {"pa$", {{"(.'pa;.$@;)", {{0, 3}, {1, 4}, {2, 7}}, 2}, {".'pa$;", {{0, 2}, {1, 3}, {2, 4}}, 0},
                     {".pa;.'$@;", {{0, 1}, {1, 2}, {2, 6}}, 0}, {".'p{+a};$", {{0, 2}, {1, 5}, {2, 8}}, 0}}},
        };
        // Evaluated last, because every constraint file named in the tableau must already be saved
        // in the folder.
        evaluation = EvaluateTableau(tableau, folder.path(), ShippedSegments());
    }

    // Transcriptions with the shipped IPA table.
    ExportOptions Options() const
    {
        ExportOptions options;
        // The symbols are a static object, so the returned options stay valid after the fixture is
        // gone.
        options.forms.symbols = &ShippedIpaSymbols();
        return options;
    }

    std::vector<ExpectedLine> Lines(const FormNaming& forms) const
    {
        std::vector<ExpectedLine> lines;
        for (size_t i = 0; i < tableau.inputs.size(); ++i)
            for (size_t k = 0; k < tableau.inputs[i].candidates.size(); ++k) {
                ExpectedLine line{InputForm(tableau.inputs[i], forms), CandidateName(tableau.inputs[i], k, forms),
                                  tableau.inputs[i].candidates[k].frequency, {}};
                // A cell without a count gives -1, as Counts does.
                for (size_t c = 0; c < evaluation.rows[i][k].Columns(); ++c)
                    line.counts.push_back(evaluation.rows[i][k].Marks(c).value_or(-1));
                lines.push_back(line);
            }
        return lines;
    }
    std::vector<ExpectedLine> Lines() const { return Lines(Options().forms); }

    // Declared before tableau and evaluation, so the folder exists before the constructor body
    // writes into it.
    TempFolder folder;
    Tableau tableau;
    Evaluation evaluation;
};

} // namespace qm::testing
