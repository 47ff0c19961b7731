/*
 * Writes an evaluated tableau, or a factorial typology, as text in the formats the header lists.
 * Every tableau export first asks ExportFailures for the failed columns, rows and cells and for a
 * cancellation. Any failure refuses the export: the result then holds only those failures and no
 * text. When there are none, each candidate's line is built as a list of cells and then joined by
 * TsvLine or CsvLine, or written out as OTGrammar text. The typology exports build their cells
 * once in TypologyCells and differ only in how they join them.
 */
#include "tableau/exports.h"

namespace qm {

namespace {

// Ends every TSV and CSV line; the OTGrammar text uses a plain "\n" instead.
constexpr const char* kLineEnd = "\r\n";

ExportResult Refused(std::vector<std::string> failures)
{
    ExportResult result;
    result.failures = std::move(failures);
    return result;
}

// Dereferences the marks without a check, so the cell must hold a count; the callers reach this
// only after ExportFailures returned nothing, which lists every failed column, row and cell.
int Count(const Evaluation& evaluation, size_t input, size_t candidate, size_t column)
{
    return *evaluation.rows.at(input).at(candidate).Marks(column);
}

// Cells are joined as they are, with no quoting, so a tab or line break inside a cell would split
// it; AddTabDelimitedNameFailures checks the constraint names for that.
std::string TsvLine(const std::vector<std::string>& cells)
{
    std::string line;
    for (size_t k = 0; k < cells.size(); ++k)
        line += (k == 0 ? "" : "\t") + cells[k];
    return line + kLineEnd;
}

// Each cell goes through CsvField, so {"a", "b,c"} gives a,"b,c" followed by CR LF.
std::string CsvLine(const std::vector<std::string>& cells)
{
    std::string line;
    for (size_t k = 0; k < cells.size(); ++k)
        line += (k == 0 ? "" : ",") + CsvField(cells[k]);
    return line + kLineEnd;
}

// A Praat string: in double quotes, an inner double quote doubled.
std::string PraatString(const std::string& text)
{
    // For example, a"b becomes "a""b", quotes included; no other character is changed.
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// Cells for one candidate line: the leading cells, then the counts.
std::vector<std::string> CandidateCells(std::vector<std::string> leading, const Evaluation& evaluation, size_t input,
                                        size_t candidate, size_t columns)
{
    // The counts follow the leading cells in column order, from 0 up to columns - 1.
    for (size_t c = 0; c < columns; ++c)
        leading.push_back(std::to_string(Count(evaluation, input, candidate, c)));
    return leading;
}

// The constraint names that a tab-delimited line cannot hold.
void AddTabDelimitedNameFailures(const Tableau& tableau, std::vector<std::string>& failures)
{
    // Checks every name for a tab, CR or LF and adds one failure for each name that holds any of
    // them.
    for (const std::string& name : tableau.constraints)
        if (name.find_first_of("\t\r\n") != std::string::npos)
            failures.push_back("The constraint name \"" + name +
                               "\" holds a tab or a line break, which the tab-delimited format cannot hold.");
}

} // namespace

std::vector<std::vector<std::string>> TypologyCells(const Tableau& tableau, const Typology& typology,
                                                   const FormNaming& forms)
{
    std::vector<std::vector<std::string>> lines;
    // The header has one column per input, in tableau order, between "Language" and "Ranking"; the
    // candidate names are found once per input here and reused for every language.
    std::vector<std::string> header{"Language"};
    std::vector<std::vector<std::string>> names;
    for (const TableauInput& input : tableau.inputs) {
        header.push_back(InputForm(input, forms));
        names.push_back(CandidateNames(input, forms));
    }
    header.push_back("Ranking");
    lines.push_back(std::move(header));
    for (size_t l = 0; l < typology.languages.size(); ++l) {
        const Language& language = typology.languages[l];
        // Languages are numbered from 1, so typology.languages[0] is written as "1".
        std::vector<std::string> cells{std::to_string(l + 1)};
        // Reads optima[i] as belonging to input i, so names.at(i) throws when a language has more
        // optima than the tableau has inputs.
        for (size_t i = 0; i < language.optima.size(); ++i)
            cells.push_back(OptimaName(names.at(i), language.optima[i]));
        cells.push_back(StrataLine(tableau, language.strata));
        lines.push_back(std::move(cells));
    }
    return lines;
}

ExportResult ExportTypologyTsv(const Tableau& tableau, const Typology& typology, const ExportOptions& options)
{
    const std::vector<std::vector<std::string>> lines = TypologyCells(tableau, typology, options.forms);
    std::vector<std::string> failures;
    // Only the constraint names can refuse the TSV; the CSV has no such check because CsvField
    // quotes any tab or line break.
    AddTabDelimitedNameFailures(tableau, failures);
    if (!failures.empty())
        return Refused(std::move(failures));
    ExportResult result;
    for (const std::vector<std::string>& cells : lines)
        result.text += TsvLine(cells);
    return result;
}

ExportResult ExportTypologyCsv(const Tableau& tableau, const Typology& typology, const ExportOptions& options)
{
    ExportResult result;
    for (const std::vector<std::string>& cells : TypologyCells(tableau, typology, options.forms))
        result.text += CsvLine(cells);
    return result;
}

std::vector<size_t> StrataOfColumns(const ExportOptions& options, size_t columns)
{
    // The strata are usable only when there is one per column, the first is 0, and each next one
    // stays the same or rises by one. For example, {0, 0, 1, 2} is kept as it is, while {0, 2} is
    // replaced by {0, 1}.
    bool usable = options.strata.size() == columns && (columns == 0 || options.strata.front() == 0);
    for (size_t c = 1; usable && c < columns; ++c)
        usable = options.strata[c] == options.strata[c - 1] || options.strata[c] == options.strata[c - 1] + 1;
    if (usable)
        return options.strata;
    // Otherwise each column becomes its own stratum in column order: stratum c for column c.
    std::vector<size_t> own(columns);
    for (size_t c = 0; c < columns; ++c)
        own[c] = c;
    return own;
}

std::vector<std::string> ExportFailures(const Tableau& tableau, const Evaluation& evaluation)
{
    std::vector<std::string> failures = evaluation.FailureLines(tableau);
    // A cancellation is listed first, ahead of the fault lines.
    if (evaluation.cancelled)
        failures.insert(failures.begin(), kEvaluationCancelledMessage);
    return failures;
}

std::string CsvField(const std::string& text)
{
    // Quotes a field holding a comma, a double quote, a semicolon, CR, LF or a tab, or one that
    // begins or ends with a space. An empty field is left unquoted.
    const bool quote = text.find_first_of(",\";\r\n\t") != std::string::npos ||
                       (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote)
        return text;
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

ExportResult ExportRankingToolText(const Tableau& tableau, const Evaluation& evaluation, const ExportOptions& options)
{
    std::vector<std::string> failures = ExportFailures(tableau, evaluation);
    AddTabDelimitedNameFailures(tableau, failures);
    if (!failures.empty())
        return Refused(std::move(failures));

    ExportResult result;
    // The three empty cells stand above the input, candidate and frequency columns of the lines
    // that follow.
    std::vector<std::string> names{"", "", ""};
    names.insert(names.end(), tableau.constraints.begin(), tableau.constraints.end());
    result.text += TsvLine(names); // the constraint names
    result.text += TsvLine(names); // the short names: no abbreviations are kept
    for (size_t i = 0; i < tableau.inputs.size(); ++i) {
        const TableauInput& input = tableau.inputs[i];
        const std::vector<std::string> names = CandidateNames(input, options.forms);
        for (size_t k = 0; k < input.candidates.size(); ++k) {
            // The input's form is written on its first candidate's line only; the later lines of
            // that input leave the cell empty.
            const std::string inputCell = k == 0 ? InputForm(input, options.forms) : "";
            result.text += TsvLine(CandidateCells({inputCell, names[k], std::to_string(input.candidates[k].frequency)},
                                                  evaluation, i, k, tableau.constraints.size()));
        }
    }
    return result;
}

ExportResult ExportMaxentCsv(const Tableau& tableau, const Evaluation& evaluation, const ExportOptions& options)
{
    std::vector<std::string> failures = ExportFailures(tableau, evaluation);
    if (!failures.empty())
        return Refused(std::move(failures));

    ExportResult result;
    std::vector<std::string> header{"Input", "Output", "Frequency"};
    header.insert(header.end(), tableau.constraints.begin(), tableau.constraints.end());
    result.text += CsvLine(header);
    for (size_t i = 0; i < tableau.inputs.size(); ++i) {
        const TableauInput& input = tableau.inputs[i];
        // Unlike the tab-delimited format, CSV repeats the input's form on every candidate's line.
        const std::string inputCell = InputForm(input, options.forms);
        const std::vector<std::string> names = CandidateNames(input, options.forms);
        for (size_t k = 0; k < input.candidates.size(); ++k)
            result.text += CsvLine(CandidateCells({inputCell, names[k], std::to_string(input.candidates[k].frequency)},
                                                  evaluation, i, k, tableau.constraints.size()));
    }
    return result;
}

ExportResult ExportPraatOTGrammar(const Tableau& tableau, const Evaluation& evaluation, const ExportOptions& options)
{
    std::vector<std::string> failures = ExportFailures(tableau, evaluation);
    if (!failures.empty())
        return Refused(std::move(failures));

    // Praat reads transcriptions; the typed notation is for the tab-delimited and CSV formats.
    FormNaming forms = options.forms;
    forms.writing = FormWriting::Transcription;
    const size_t columns = tableau.constraints.size();
    const std::vector<size_t> strata = StrataOfColumns(options, columns);
    // The strata start at 0 and never fall, so the last one plus 1 counts them; with no columns
    // there are no strata.
    const size_t strataCount = columns == 0 ? 0 : strata.back() + 1;
    std::string text = "File type = \"ooTextFile\"\nObject class = \"OTGrammar 2\"\n"
                       "! From Quillmark. The frequencies of the candidates, which the grammar has no place for,\n"
                       "! stand in comments after their candidates.\n\n<OptimalityTheory>\n0 ! leak\n";
    text += std::to_string(columns) + " constraints\n";
    for (size_t c = 0; c < columns; ++c) {
        // The highest stratum highest: the values fall by 10 from stratum to stratum.
        const std::string ranking = std::to_string(10 * (strataCount - strata[c]));
        // With strata {0, 0, 1}, strataCount is 2 and the columns get 20, 20 and 10; the same
        // value is written twice.
        text += "constraint [" + std::to_string(c + 1) + "]: " + PraatString(tableau.constraints[c]) + " " + ranking +
                " " + ranking + " 1\n";
    }
    text += "\n0 fixed rankings\n\n";
    // Inputs without candidates are skipped, so the tableaus are counted apart from the inputs.
    // The body is kept separate because its count has to be written before it.
    size_t tableaus = 0;
    std::string body;
    for (size_t i = 0; i < tableau.inputs.size(); ++i) {
        const TableauInput& input = tableau.inputs[i];
        if (input.candidates.empty())
            continue; // a tableau without candidates has no winner to ask for
        ++tableaus;
        body += "input [" + std::to_string(tableaus) + "]: " + PraatString(InputForm(input, forms)) + " " +
                std::to_string(input.candidates.size()) + "\n";
        const std::vector<std::string> names = CandidateNames(input, forms);
        for (size_t k = 0; k < input.candidates.size(); ++k) {
            body += "   candidate [" + std::to_string(k + 1) + "]: " + PraatString(names[k]);
            for (size_t c = 0; c < columns; ++c)
                body += " " + std::to_string(Count(evaluation, i, k, c));
            body += " ! frequency " + std::to_string(input.candidates[k].frequency) + "\n";
        }
    }
    text += std::to_string(tableaus) + " tableaus\n" + body;
    ExportResult result;
    result.text = std::move(text);
    return result;
}

ExportResult ExportTableau(ExportFormat format, const Tableau& tableau, const Evaluation& evaluation,
                           const ExportOptions& options)
{
    // Text leaves the switch and reaches the ExportText call below, as does any value outside the
    // listed formats.
    switch (format) {
    case ExportFormat::Tsv:
        return ExportRankingToolText(tableau, evaluation, options);
    case ExportFormat::Csv:
        return ExportMaxentCsv(tableau, evaluation, options);
    case ExportFormat::Praat:
        return ExportPraatOTGrammar(tableau, evaluation, options);
    case ExportFormat::Latex:
        return ExportLatex(tableau, evaluation, options);
    case ExportFormat::Html:
        return ExportHtml(tableau, evaluation, options);
    case ExportFormat::Text:
        break;
    }
    return ExportText(tableau, evaluation, options);
}

} // namespace qm
