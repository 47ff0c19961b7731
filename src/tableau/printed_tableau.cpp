// The printed tableaux: one per input, under the column order read as a
// strict ranking, with the marks a reader of a paper expects.

#include "tableau/exports.h"
#include "tableau/ranking.h"

#include <algorithm>

namespace qm {

namespace {

constexpr const char* kHand = "\xE2\x98\x9E"; // ☞

// A cell as every writer prints it: the marks already rendered, plus whether the cell no longer
// decides the outcome.
struct PrintedCell {
    std::string marks; // asterisks, "!" after the fatal one
    bool shaded = false;
};

// A candidate row copied out of the ranking and evaluation, so the writers need neither of them.
struct PrintedCandidate {
    bool optimal = false;
    std::string name;
    int frequency = 0;
    std::vector<std::string> warnings;
    std::vector<PrintedCell> cells;
};

struct PrintedInput {
    std::string input; // "/row/"
    std::vector<PrintedCandidate> candidates;
    // These are names, in candidate order, of attested candidates that are not optimal.
    std::vector<std::string> attestedLosers;
};

} // namespace

// The "!" goes only into the candidate's fatal column, right after the first mark the optimal
// candidates lack. For example, 3 marks where the optimal candidate has 1 give "**!*" as asterisks
// and "3!" as numbers; a count of 0 gives an empty string as asterisks.
std::string CellMarksText(const InputRanking& ranking, const std::vector<RowOutcome>& rows, size_t candidate,
                          size_t column, MarksWriting writing)
{
    // The count is dereferenced without a check, so every cell of the rows must be counted.
    const int count = *rows[candidate].Marks(column);
    std::optional<int> optimalCount;
    if (ranking.fatalColumn[candidate] == column) {
        // Any optimal candidate would do: all of them survived every column with the fewest marks
        // there, so they share this count. One always exists once the input is ranked.
        const auto firstOptimal = std::find(ranking.optimal.begin(), ranking.optimal.end(), true) - ranking.optimal.begin();
        optimalCount = *rows[static_cast<size_t>(firstOptimal)].Marks(column);
    }
    if (writing == MarksWriting::Numbers)
        return optimalCount ? std::to_string(count) + "!" : std::to_string(count);
    std::string marks;
    for (int k = 1; k <= count; ++k) {
        marks += '*';
        if (optimalCount && k == *optimalCount + 1)
            marks += '!';
    }
    return marks;
}

namespace {

PrintedInput PrintInput(const TableauInput& input, const std::vector<RowOutcome>& rows, const FormNaming& forms)
{
    const InputRanking ranking = RankInput(rows, input);
    const std::vector<std::string> names = CandidateNames(input, forms);
    PrintedInput printed;
    printed.input = "/" + InputForm(input, forms) + "/";
    for (size_t k = 0; k < rows.size(); ++k) {
        PrintedCandidate candidate;
        candidate.optimal = ranking.optimal[k];
        candidate.name = names[k];
        candidate.frequency = input.candidates[k].frequency;
        candidate.warnings = rows[k].warnings;
        for (size_t c = 0; c < rows[k].cells.size(); ++c)
            candidate.cells.push_back({CellMarksText(ranking, rows, k, c, MarksWriting::Asterisks), ranking.shaded[k][c]});
        printed.candidates.push_back(std::move(candidate));
    }
    for (size_t k : ranking.attestedLosers)
        printed.attestedLosers.push_back(names[k]);
    return printed;
}

// Only called on a complete evaluation: every input is ranked. A printed
// tableau is read by people: its forms are always transcriptions.
std::vector<PrintedInput> PrintAll(const Tableau& tableau, const Evaluation& evaluation, const ExportOptions& options)
{
    // This is a copy, so forcing transcription leaves the caller's options as they are.
    FormNaming forms = options.forms;
    forms.writing = FormWriting::Transcription;
    std::vector<PrintedInput> printed;
    for (size_t i = 0; i < tableau.inputs.size(); ++i)
        printed.push_back(PrintInput(tableau.inputs[i], evaluation.rows.at(i), forms));
    return printed;
}

// ---- Text ----------------------------------------------------------------------------

// Characters, not bytes: a UTF-8 continuation byte starts no character.
size_t DisplayWidth(const std::string& text)
{
    // Bytes of the form 10xxxxxx continue a character, so a two-byte character counts as 1.
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string Padded(const std::string& text, size_t width, bool right = false)
{
    // min keeps the subtraction from wrapping when the text is wider than the column; such text
    // gets no padding.
    const std::string pad(width - std::min(width, DisplayWidth(text)), ' ');
    return right ? pad + text : text + pad;
}

// Each warning once, with the candidates that have it ("[ka], [kat]"), in
// the order first met: an unsyllabified tableau warns on every row alike.
std::vector<std::pair<std::string, std::string>> WarningsByText(const PrintedInput& input)
{
    std::vector<std::pair<std::string, std::string>> grouped;
    for (const PrintedCandidate& candidate : input.candidates)
        for (const std::string& warning : candidate.warnings) {
            // A linear search keeps the order in which warnings are first met, at the cost of one
            // scan per warning.
            auto same = std::find_if(grouped.begin(), grouped.end(), [&](const auto& g) { return g.first == warning; });
            const std::string name = "[" + candidate.name + "]";
            if (same == grouped.end())
                grouped.push_back({warning, name});
            else
                same->second += ", " + name;
        }
    return grouped;
}

std::string TextTable(const std::vector<std::string>& constraints, const PrintedInput& input)
{
    // Rows of cells: the candidate (with its hand), the frequency, the marks.
    std::vector<std::vector<std::string>> table;
    // The input form heads the candidate column, followed by "freq" and one column per constraint.
    std::vector<std::string> header{input.input, "freq"};
    header.insert(header.end(), constraints.begin(), constraints.end());
    table.push_back(header);
    for (const PrintedCandidate& candidate : input.candidates) {
        // Non-optimal names get two spaces so they line up with the hand and its space, as long as
        // the hand counts as one character.
        std::vector<std::string> row{(candidate.optimal ? std::string(kHand) + " " : "  ") + candidate.name,
                                     std::to_string(candidate.frequency)};
        for (const PrintedCell& cell : candidate.cells)
            row.push_back(cell.shaded ? "(" + cell.marks + ")" : cell.marks);
        table.push_back(row);
    }
    std::vector<size_t> widths(header.size(), 0);
    for (const auto& row : table)
        for (size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], DisplayWidth(row[c]));

    std::string text;
    for (size_t r = 0; r < table.size(); ++r) {
        std::string line;
        for (size_t c = 0; c < table[r].size(); ++c)
            line += (c == 0 ? "" : c >= 2 ? " | " : " ") + Padded(table[r][c], widths[c], c == 1);
        // Trailing padding is cut from each line, so an empty last cell leaves no spaces behind.
        text += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
        if (r == 0)
            text += std::string(DisplayWidth(line), '-') + "\n";
    }
    for (const auto& [warning, names] : WarningsByText(input))
        text += "warning: " + names + ": " + warning + "\n";
    for (const std::string& loser : input.attestedLosers)
        text += "attested but not optimal: [" + loser + "]\n";
    return text;
}

// ---- LaTeX ---------------------------------------------------------------------------

// What a document needs for the export, at the top of the file.
constexpr const char* kLatexPreambleNote =
    "% Tableaux from Quillmark, for XeLaTeX or LuaLaTeX. The preamble needs:\n"
    "%   \\usepackage{fontspec}\\setmainfont{Doulos SIL}  (or another font with IPA glyphs)\n"
    "%   \\usepackage[table]{xcolor}  (\\cellcolor for the shaded cells)\n"
    "%   \\usepackage{arydshln}       (dashed lines between the constraints of one stratum)\n"
    "%   \\usepackage{pifont}         (\\ding{43}, the hand of the optimal candidates)\n";

// A control character as its escape, \x1b, in grey to set it apart from typed text.
std::string LatexControlEscape(unsigned char c)
{
    // The high nibble and the low nibble pick the two hex digits; for example, byte 0x1b gives "1"
    // and "b".
    static constexpr const char* kHex = "0123456789abcdef";
    return std::string("{\\color{gray}\\textbackslash{}x") + kHex[c >> 4] + kHex[c & 0xF] + "}";
}

// Every character as itself under fontspec: the special characters by their
// text commands, and the pairs that the usual TeX ligatures would join
// (-- ,, << >>) kept apart by a zero kern; quotes and the grave accent by
// commands, as the ligatures would curl them.
std::string LatexEscaped(const std::string& text)
{
    std::string escaped;
    for (size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        const unsigned char byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\\': escaped += "\\textbackslash{}"; break;
        case '{': escaped += "\\{"; break;
        case '}': escaped += "\\}"; break;
        case '#': escaped += "\\#"; break;
        case '$': escaped += "\\$"; break;
        case '%': escaped += "\\%"; break;
        case '&': escaped += "\\&"; break;
        case '_': escaped += "\\_"; break;
        case '~': escaped += "\\textasciitilde{}"; break;
        case '^': escaped += "\\textasciicircum{}"; break;
        case '"': escaped += "\\textquotedbl{}"; break;
        case '\'': escaped += "\\textquotesingle{}"; break;
        case '`': escaped += "\\textasciigrave{}"; break;
        default:
            // Bytes of 0x80 and above pass through unchanged, so multi-byte UTF-8 characters stay
            // whole.
            if (byte < 0x20 || byte == 0x7F)
                escaped += LatexControlEscape(byte);
            else
                escaped += c;
            // The kern follows every character that has an identical one after it; for example,
            // "---" becomes hyphen, kern, hyphen, kern, hyphen.
            if ((c == '-' || c == ',' || c == '<' || c == '>') && k + 1 < text.size() && text[k + 1] == c)
                escaped += "\\kern0pt{}";
        }
    }
    return escaped;
}

// The column layout: input, hand, candidate, then the constraints, with a
// solid rule where the stratum changes and a dashed one inside a stratum.
std::string LatexColumns(const std::vector<size_t>& strata)
{
    std::string columns = "|l|c|l|";
    for (size_t c = 0; c < strata.size(); ++c)
        columns += std::string(c + 1 == strata.size() || strata[c + 1] != strata[c] ? "c|" : "c:");
    return columns;
}

std::string LatexRow(const std::vector<std::string>& cells)
{
    std::string row;
    for (size_t k = 0; k < cells.size(); ++k)
        row += (k == 0 ? "" : " & ") + cells[k];
    return row + " \\\\\n";
}

std::string LatexBlock(const PrintedInput& input, size_t lastColumn)
{
    std::string text;
    for (size_t k = 0; k < input.candidates.size(); ++k) {
        const PrintedCandidate& candidate = input.candidates[k];
        // The input form sits only on the first candidate's row, so it heads the rows of its
        // block.
        std::vector<std::string> cells{k == 0 ? LatexEscaped(input.input) : "", candidate.optimal ? "\\ding{43}" : "",
                                       LatexEscaped(candidate.name)};
        for (const PrintedCell& cell : candidate.cells)
            cells.push_back(std::string(cell.shaded ? "\\cellcolor{lightgray}" : "") + cell.marks);
        text += LatexRow(cells);
        // Candidates of one input are ruled apart beside the input, which spans them all.
        text += k + 1 < input.candidates.size() ? "\\cline{2-" + std::to_string(lastColumn) + "}\n" : "\\hline\n";
    }
    // An input without candidates still gets a row with its form, padded to one cell per column.
    if (input.candidates.empty()) {
        std::vector<std::string> cells{LatexEscaped(input.input), "", ""};
        cells.resize(lastColumn, "");
        text += LatexRow(cells) + "\\hline\n";
    }
    return text;
}

// One tabular for the whole file, so that every input shares the column
// widths; no blank line anywhere, so nothing starts a paragraph when pasted.
std::string LatexTabular(const std::vector<std::string>& constraints, const std::vector<PrintedInput>& inputs,
                         const std::vector<size_t>& strata)
{
    // \noindent keeps the tabular from being indented as the start of a paragraph.
    std::string text = "\\noindent\n\\begin{tabular}{" + LatexColumns(strata) + "}\n\\hline\n";
    std::vector<std::string> header{"", "", ""};
    for (const std::string& name : constraints)
        header.push_back(LatexEscaped(name));
    text += LatexRow(header) + "\\hline\n";
    for (const PrintedInput& input : inputs)
        text += LatexBlock(input, header.size());
    return text + "\\end{tabular}\n";
}

// ---- HTML ----------------------------------------------------------------------------

std::string HtmlEscaped(const std::string& text)
{
    std::string escaped;
    // Escaping works byte by byte; non-ASCII bytes are copied as they are, and the page declares
    // utf-8.
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&#39;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

std::string HtmlTable(const std::vector<std::string>& constraints, const PrintedInput& input)
{
    // colspan 2 spans the hand and candidate columns; the HTML table has no frequency column.
    std::string text = "<table border=\"1\" style=\"border-collapse:collapse\">\n<tr><th colspan=\"2\">" +
                       HtmlEscaped(input.input) + "</th>";
    for (const std::string& name : constraints)
        text += "<th>" + HtmlEscaped(name) + "</th>";
    text += "</tr>\n";
    for (const PrintedCandidate& candidate : input.candidates) {
        text += std::string("<tr><td>") + (candidate.optimal ? "&#x261E;" : "") + "</td><td>" +
                HtmlEscaped(candidate.name) + "</td>";
        for (const PrintedCell& cell : candidate.cells)
            text += std::string(cell.shaded ? "<td style=\"background-color:#c8c8c8\">" : "<td>") + cell.marks +
                    "</td>";
        text += "</tr>\n";
    }
    return text + "</table>\n";
}

// This is the shared frame for the text and HTML exports: it returns the failures if there are
// any, and otherwise writes before, each input's table separated by between, then after.
template <typename Write>
ExportResult PrintedExport(const Tableau& tableau, const Evaluation& evaluation, const ExportOptions& options,
                           const std::string& before, const std::string& between, const std::string& after,
                           Write writeTable)
{
    ExportResult result;
    // On failure the text is left empty and only the failures are returned.
    result.failures = ExportFailures(tableau, evaluation);
    if (!result.failures.empty())
        return result;
    result.text = before;
    const std::vector<PrintedInput> printed = PrintAll(tableau, evaluation, options);
    for (size_t i = 0; i < printed.size(); ++i)
        result.text += (i == 0 ? "" : between) + writeTable(tableau.constraints, printed[i]);
    result.text += after;
    return result;
}

} // namespace

ExportResult ExportText(const Tableau& tableau, const Evaluation& evaluation, const ExportOptions& options)
{
    // Inputs are separated by a blank line, and one legend line closes the export.
    return PrintedExport(tableau, evaluation, options, "", "\n",
                         std::string("\n") + kHand + " optimal   ! fatal mark   ( ) shaded: no longer decides\n",
                         TextTable);
}

// LaTeX does not go through PrintedExport because all inputs share one tabular, with column rules
// taken from the strata.
ExportResult ExportLatex(const Tableau& tableau, const Evaluation& evaluation, const ExportOptions& options)
{
    ExportResult result;
    result.failures = ExportFailures(tableau, evaluation);
    if (!result.failures.empty())
        return result;
    result.text = std::string(kLatexPreambleNote) +
                  LatexTabular(tableau.constraints, PrintAll(tableau, evaluation, options),
                               StrataOfColumns(options, tableau.constraints.size()));
    return result;
}

ExportResult ExportHtml(const Tableau& tableau, const Evaluation& evaluation, const ExportOptions& options)
{
    // The HTML export gives one table per input, with a line break between tables.
    return PrintedExport(tableau, evaluation, options, "<html><head><meta charset=\"utf-8\"></head><body>\n",
                         "<br>\n", "</body></html>\n", HtmlTable);
}

} // namespace qm
