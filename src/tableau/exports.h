#pragma once
// The evaluated tableau written out: for ranking and weighting tools (the
// tab-delimited ranking-tool format, CSV for maxent.ot, Praat's OTGrammar
// text file), for papers (LaTeX), for pasting (HTML) and for reading on a
// terminal (text).
//
// A count that is not there is never written as a number, and a reader of
// these formats takes an empty cell for 0: so a tableau with a failed column,
// row or cell, or an evaluation that was cancelled, is not written at all.
// The result then holds no text and names every failure.

#include "tableau/evaluation.h"
#include "tableau/tableau.h"

#include <string>
#include <vector>

namespace qm {

struct ExportResult {
    std::string text;                  // the whole export; empty when refused
    std::vector<std::string> failures; // why it was refused; empty when written
    bool Written() const { return failures.empty(); }
};

enum class ExportFormat { Text, Tsv, Csv, Praat, Latex, Html };

// Line 1: three empty cells and the constraint names; line 2: three empty
// cells and the short names (here the same names); then per candidate the
// input (on the first candidate of its input only), the candidate, the
// frequency and the counts. TAB separated, CR LF line ends, UTF-8. A name
// holding a tab or a line break cannot be written and refuses the export.
ExportResult ExportRankingToolText(const Tableau& tableau, const Evaluation& evaluation);

// "Input,Output,Frequency,<constraint names>", then one line per candidate
// with its input repeated. Fields quoted as RFC 4180 says, and also those
// with a semicolon or blanks at either end; CR LF line ends.
ExportResult ExportMaxentCsv(const Tableau& tableau, const Evaluation& evaluation);

// An OTGrammar 2 text file: leak 0, the constraints in column order with
// ranking values (and disharmonies) 10 apart that keep that order, 0 fixed
// rankings, then one tableau per input that has candidates.
ExportResult ExportPraatOTGrammar(const Tableau& tableau, const Evaluation& evaluation);

// Printed tableaux, one per input, under the column order: ☞ at the optimal
// candidates, marks as asterisks with "!" after the fatal one, shaded cells.
// Text: a table per input, shaded cells in parentheses, then the notes
// (warnings of rows, attested candidates that are not optimal).
ExportResult ExportText(const Tableau& tableau, const Evaluation& evaluation);
// LaTeX: a tabular per input; shading by \cellcolor (the xcolor package with
// its table option), the hand by \ding{43} (the pifont package).
ExportResult ExportLatex(const Tableau& tableau, const Evaluation& evaluation);
// HTML: a table per input, shading as a grey cell background.
ExportResult ExportHtml(const Tableau& tableau, const Evaluation& evaluation);

ExportResult ExportTableau(ExportFormat format, const Tableau& tableau, const Evaluation& evaluation);

// What refuses every export: the failed columns, rows and cells, and a cancelled evaluation.
std::vector<std::string> ExportFailures(const Tableau& tableau, const Evaluation& evaluation);

// A CSV field as RFC 4180 quotes it (see ExportMaxentCsv).
std::string CsvField(const std::string& text);

} // namespace qm
