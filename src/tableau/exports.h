#pragma once
// The evaluated tableau written out: for ranking and weighting tools (the
// tab-delimited ranking-tool format, CSV for maxent.ot, Praat's OTGrammar
// text file), for papers (LaTeX), for pasting (HTML) and for reading on a
// terminal (text). Forms are written as transcriptions, inputs between
// slashes where a printed tableau shows them; the tab-delimited and CSV
// formats may write the typed notation instead.
//
// A count that is not there is never written as a number, and a reader of
// these formats takes an empty cell for 0: so a tableau with a failed column,
// row or cell, or an evaluation that was cancelled, is not written at all.
// The result then holds no text and names every failure.

#include "tableau/evaluation.h"
#include "tableau/ranking.h"
#include "tableau/tableau.h"
#include "tableau/typology.h"

#include <string>
#include <vector>

namespace qm {

struct ExportResult {
    std::string text;                  // the whole export; empty when refused
    std::vector<std::string> failures; // why it was refused; empty when written
    bool Written() const { return failures.empty(); }
};

enum class ExportFormat { Text, Tsv, Csv, Praat, Latex, Html };

struct ExportOptions {
    FormNaming forms; // transcriptions unless asked for typed forms
    // The stratum of each column, in column order, after a ranking found
    // strata (non-decreasing, from 0). Empty, or not one per column: every
    // column is a stratum of its own, as the column order is read.
    std::vector<size_t> strata;
};

// Line 1: three empty cells and the constraint names; line 2: three empty
// cells and the short names (here the same names); then per candidate the
// input (on the first candidate of its input only), the candidate, the
// frequency and the counts. TAB separated, CR LF line ends, UTF-8. A name
// holding a tab or a line break cannot be written and refuses the export.
ExportResult ExportRankingToolText(const Tableau& tableau, const Evaluation& evaluation, const ExportOptions& options = {});

// "Input,Output,Frequency,<constraint names>", then one line per candidate
// with its input repeated. Fields quoted as RFC 4180 says, and also those
// with a semicolon or blanks at either end; CR LF line ends.
ExportResult ExportMaxentCsv(const Tableau& tableau, const Evaluation& evaluation, const ExportOptions& options = {});

// An OTGrammar 2 text file: leak 0, the constraints in column order with
// ranking values (and disharmonies) 10 apart per stratum that keep the
// strata's order (one value for the constraints of one stratum), 0 fixed
// rankings, then one tableau per input that has candidates. The grammar has
// no place for frequencies: they stand in comments ("! frequency 5") after
// their candidates. Names and forms are written as they are, quotes doubled:
// Praat's text codes (% ^ _ # \) act only where Praat draws a string, and
// its queries give back the stored text, which is the name or transcription.
ExportResult ExportPraatOTGrammar(const Tableau& tableau, const Evaluation& evaluation, const ExportOptions& options = {});

// Printed tableaux, one per input, under the column order: ☞ at the optimal
// candidates, marks as asterisks with "!" after the fatal one, shaded cells.
// Text: a table per input, shaded cells in parentheses, then the notes
// (warnings of rows, attested candidates that are not optimal).
ExportResult ExportText(const Tableau& tableau, const Evaluation& evaluation, const ExportOptions& options = {});
// LaTeX for XeLaTeX or LuaLaTeX (fontspec and a font with IPA glyphs): one
// tabular for the whole file, each input a block of rows with the input in
// its first row; solid lines between strata, dashed ones between the
// constraints of one stratum (the arydshln package), shading by \cellcolor
// (xcolor with its table option), the hand by \ding{43} (pifont). Every
// character of a name or form prints as itself; a control character prints
// as its escape in grey, \x1b.
ExportResult ExportLatex(const Tableau& tableau, const Evaluation& evaluation, const ExportOptions& options = {});
// HTML: a table per input, shading as a grey cell background.
ExportResult ExportHtml(const Tableau& tableau, const Evaluation& evaluation, const ExportOptions& options = {});

// How a cell's marks are written: asterisks with "!" after the fatal one, as
// a printed tableau writes them, or the count with "!" after it when it holds
// the fatal mark.
enum class MarksWriting { Asterisks, Numbers };

// The marks of a candidate's cell under its input's ranking. The fatal mark
// is the first that the optimal candidates do not have. The cell must hold a
// count and the ranking must be that of the input whose rows are given.
std::string CellMarksText(const InputRanking& ranking, const std::vector<RowOutcome>& rows, size_t candidate,
                          size_t column, MarksWriting writing);

ExportResult ExportTableau(ExportFormat format, const Tableau& tableau, const Evaluation& evaluation,
                           const ExportOptions& options = {});

// The factorial typology, one line per language: "Language", then one
// column per input headed by the input's form, then "Ranking". A language's
// line holds its number (from 1), in each input's column the names of its
// optimal candidates joined by " ~ " (empty for an input without
// candidates), and the strata that yield it ("Max, Dep >> NoT"). Forms as
// the options say; CR LF line ends. The TSV refuses a name holding a tab or
// a line break; the CSV quotes fields as ExportMaxentCsv does.
// The cells of those lines, before any quoting: the header, then a line per language.
std::vector<std::vector<std::string>> TypologyCells(const Tableau& tableau, const Typology& typology,
                                                   const FormNaming& forms);

ExportResult ExportTypologyTsv(const Tableau& tableau, const Typology& typology, const ExportOptions& options = {});
ExportResult ExportTypologyCsv(const Tableau& tableau, const Typology& typology, const ExportOptions& options = {});

// What refuses every export: the failed columns, rows and cells, and a cancelled evaluation.
std::vector<std::string> ExportFailures(const Tableau& tableau, const Evaluation& evaluation);

// The stratum of each column under the options (see ExportOptions::strata).
std::vector<size_t> StrataOfColumns(const ExportOptions& options, size_t columns);

// A CSV field as RFC 4180 quotes it (see ExportMaxentCsv).
std::string CsvField(const std::string& text);

} // namespace qm
