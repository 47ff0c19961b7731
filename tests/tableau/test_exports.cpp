// Every export read back by a reader written here from the format's own
// description, never by the writer's code, on names with commas, quotes,
// semicolons, tabs and letters outside ASCII; and every export refusing a
// tableau with a cell that has no count.

#include "export_fixture.h"

#include "tableau/exports.h"

#include <gmock/gmock.h>

#include <cstring>
#include <regex>

namespace qm {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using testing::AwkwardTableau;
using testing::ExpectedLine;

// ---- Readers -------------------------------------------------------------------------

// Lines that must each end with CR LF.
std::vector<std::string> CrLfLines(const std::string& text)
{
    // Walks the text one CR LF at a time. An empty text gives no lines, and text after the last CR
    // LF is flagged and dropped rather than returned as a partial line.
    std::vector<std::string> lines;
    size_t begin = 0;
    while (begin < text.size()) {
        const size_t end = text.find("\r\n", begin);
        EXPECT_NE(end, std::string::npos) << "a line without CR LF";
        if (end == std::string::npos)
            break;
        lines.push_back(text.substr(begin, end - begin));
        // A lone CR or LF inside a kept line would mean mixed line ends, so each line must hold
        // neither.
        EXPECT_EQ(lines.back().find_first_of("\r\n"), std::string::npos);
        begin = end + 2;
    }
    return lines;
}

std::vector<std::string> SplitAt(const std::string& line, char separator)
{
    // Starting with one empty cell means every line yields at least one cell, one more than its
    // separators: "a\t\tb" gives {"a", "", "b"} and an empty line gives {""}.
    std::vector<std::string> cells(1);
    for (char c : line)
        if (c == separator)
            cells.emplace_back();
        else
            cells.back().push_back(c);
    return cells;
}

// Both plain-table readers return this shape, so tab-delimited text and CSV are checked against
// the same expected lines.
struct ReadTable {
    std::vector<std::string> constraints;
    std::vector<ExpectedLine> lines;
};

// The ranking-tool format: names on line 1 after three empty cells, short
// names on line 2, then input (blank: the one above), candidate, frequency, counts.
ReadTable ReadRankingTool(const std::string& text)
{
    ReadTable table;
    const std::vector<std::string> lines = CrLfLines(text);
    EXPECT_GE(lines.size(), 2u);
    const std::vector<std::string> names = SplitAt(lines.at(0), '\t');
    const std::vector<std::string> shortNames = SplitAt(lines.at(1), '\t');
    // The three heading cells over input, candidate and frequency must be empty, so constraint
    // names start at index 3.
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3), std::vector<std::string>(3, ""));
    // The second line carries the short names, which must repeat the full names exactly.
    EXPECT_EQ(shortNames, names);
    table.constraints.assign(names.begin() + 3, names.end());
    std::string input;
    for (size_t k = 2; k < lines.size(); ++k) {
        const std::vector<std::string> cells = SplitAt(lines[k], '\t');
        EXPECT_EQ(cells.size(), names.size()) << lines[k];
        // A blank input cell means the row belongs to the input above, so input keeps the last one
        // seen.
        if (!cells.at(0).empty())
            input = cells[0];
        // std::stoi throws on a frequency or count that is not a number, which fails the test.
        ExpectedLine line{input, cells.at(1), std::stoi(cells.at(2)), {}};
        for (size_t c = 3; c < cells.size(); ++c)
            line.counts.push_back(std::stoi(cells[c]));
        table.lines.push_back(line);
    }
    return table;
}

// RFC 4180: records end with CR LF; a field is plain (no quote, comma, CR or
// LF) or in double quotes, where a doubled quote stands for one.
std::vector<std::vector<std::string>> ReadCsvRecords(const std::string& text)
{
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    size_t k = 0;
    // fieldStarted records that the current field has begun. A quote opens a quoted field only at
    // a field's start; a quote met later is flagged as a quote inside a plain field.
    bool fieldStarted = false;
    // Used at both a comma and a CR LF, so "a,\r\n" closes with the record {"a", ""}.
    auto endField = [&] {
        record.push_back(field);
        field.clear();
        fieldStarted = false;
    };
    while (k < text.size()) {
        if (!fieldStarted && text[k] == '"') {
            fieldStarted = true;
            ++k;
            // Inside quotes every character is field text, commas and CR LF included. A doubled
            // quote adds one quote and skips its partner, so "say ""hi""" reads as say "hi".
            for (;; ++k) {
                EXPECT_LT(k, text.size()) << "an unterminated quoted field";
                // Running out inside quotes flags the text and returns the records finished so
                // far, without the unfinished one.
                if (k >= text.size())
                    return records;
                if (text[k] == '"') {
                    if (k + 1 < text.size() && text[k + 1] == '"') {
                        field += '"';
                        ++k;
                        continue;
                    }
                    ++k;
                    break;
                }
                field += text[k];
            }
            // After a closing quote only a comma, a CR or the end of the text may follow; the loop
            // then handles that character as usual.
            EXPECT_TRUE(k == text.size() || text[k] == ',' || text[k] == '\r') << "text after a closing quote";
            continue;
        }
        if (text[k] == ',') {
            endField();
            ++k;
        } else if (text.compare(k, 2, "\r\n") == 0) {
            endField();
            records.push_back(record);
            record.clear();
            k += 2;
        } else {
            EXPECT_NE(text[k], '"') << "a quote inside a plain field";
            EXPECT_NE(text[k], '\n') << "a bare LF";
            field += text[k++];
            fieldStarted = true;
        }
    }
    // A last record without its CR LF is left unfinished here, and it is flagged and dropped.
    EXPECT_TRUE(record.empty() && field.empty()) << "the last record has no CR LF";
    return records;
}

ReadTable ReadMaxentCsv(const std::string& text)
{
    ReadTable table;
    const auto records = ReadCsvRecords(text);
    EXPECT_FALSE(records.empty());
    // The first three header fields name the fixed columns; the rest are constraint names in
    // column order, and every later record must be exactly as wide as the header.
    const std::vector<std::string>& header = records.at(0);
    EXPECT_EQ(std::vector<std::string>(header.begin(), header.begin() + 3),
              (std::vector<std::string>{"Input", "Output", "Frequency"}));
    table.constraints.assign(header.begin() + 3, header.end());
    for (size_t r = 1; r < records.size(); ++r) {
        const auto& cells = records[r];
        EXPECT_EQ(cells.size(), header.size());
        ExpectedLine line{cells.at(0), cells.at(1), std::stoi(cells.at(2)), {}};
        for (size_t c = 3; c < cells.size(); ++c)
            line.counts.push_back(std::stoi(cells[c]));
        table.lines.push_back(line);
    }
    return table;
}

// Praat's text files: a sequence of numbers, "strings" (a doubled quote is one
// quote) and <enumerations>; "!" starts a comment to the end of the line; the
// labels around them ("constraint [1]:", "File type =") are for people.
struct PraatToken {
    // Labels, comments and bracketed indices never become tokens; only these three kinds do.
    enum Kind { Number, String, Enum } kind;
    std::string text;
};

std::vector<PraatToken> PraatTokens(const std::string& text)
{
    std::vector<PraatToken> tokens;
    size_t k = 0;
    while (k < text.size()) {
        const char c = text[k];
        // A comment runs to the end of its line. At the end of the text find returns npos, which
        // the check after the branches turns into a stop.
        if (c == '!') {
            k = text.find('\n', k);
        } else if (c == '"') {
            // A doubled quote stands for one quote. The loop stops on the closing quote, which the
            // increment below steps past.
            std::string value;
            for (++k; k < text.size(); ++k) {
                if (text[k] == '"') {
                    if (k + 1 < text.size() && text[k + 1] == '"') {
                        value += '"';
                        ++k;
                        continue;
                    }
                    break;
                }
                value += text[k];
            }
            ++k;
            tokens.push_back({PraatToken::String, value});
        } else if (c == '<') {
            const size_t end = text.find('>', k);
            // The text between the angle brackets, without them, is the enumeration's value.
            tokens.push_back({PraatToken::Enum, text.substr(k + 1, end - k - 1)});
            k = end + 1;
        } else if (c == '[') {
            // Skipping the bracket keeps the 1 of "constraint [1]:" from being read as a number.
            k = text.find(']', k) + 1; // an index label
        } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-') {
            size_t end = k + 1;
            while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.'))
                ++end;
            tokens.push_back({PraatToken::Number, text.substr(k, end - k)});
            k = end;
        } else {
            // Label text is skipped one character at a time until a token starts.
            ++k; // label text and white space
        }
        if (k == std::string::npos)
            break;
    }
    return tokens;
}

struct PraatGrammar {
    std::vector<std::string> constraints;
    std::vector<double> rankings;
    std::vector<ExpectedLine> lines; // frequency 0: the grammar holds none
};

PraatGrammar ReadPraatOTGrammar(const std::string& text)
{
    // Tokens are read in the fixed order of the grammar file: header, constraints, fixed rankings,
    // then tableaus.
    const std::vector<PraatToken> t = PraatTokens(text);
    size_t k = 0;
    // next checks the kind of each token before taking it. Past the end it flags and returns "0",
    // so stoi and stod still parse and count loops read zero and end.
    auto next = [&](PraatToken::Kind kind) -> std::string {
        EXPECT_LT(k, t.size());
        if (k >= t.size())
            return "0";
        EXPECT_EQ(t[k].kind, kind) << "token " << k << ": " << t[k].text;
        return t[k++].text;
    };
    EXPECT_EQ(next(PraatToken::String), "ooTextFile");
    EXPECT_EQ(next(PraatToken::String), "OTGrammar 2");
    EXPECT_EQ(next(PraatToken::Enum), "OptimalityTheory");
    EXPECT_EQ(next(PraatToken::Number), "0"); // leak
    PraatGrammar grammar;
    // Each constraint gives its name, its ranking value, a disharmony equal to that ranking, and a
    // plasticity of 1.
    const int constraints = std::stoi(next(PraatToken::Number));
    for (int c = 0; c < constraints; ++c) {
        grammar.constraints.push_back(next(PraatToken::String));
        grammar.rankings.push_back(std::stod(next(PraatToken::Number)));
        EXPECT_EQ(std::stod(next(PraatToken::Number)), grammar.rankings.back()); // disharmony
        EXPECT_EQ(next(PraatToken::Number), "1");                                // plasticity
    }
    EXPECT_EQ(next(PraatToken::Number), "0"); // fixed rankings
    // Each tableau gives its input, a candidate count, and per candidate its name and one count
    // per constraint in column order.
    const int tableaus = std::stoi(next(PraatToken::Number));
    for (int i = 0; i < tableaus; ++i) {
        const std::string input = next(PraatToken::String);
        const int candidates = std::stoi(next(PraatToken::Number));
        for (int k2 = 0; k2 < candidates; ++k2) {
            // The grammar holds no frequencies, so every line gets 0; tests zero their expected
            // frequencies before comparing.
            ExpectedLine line{input, next(PraatToken::String), 0, {}};
            for (int c = 0; c < constraints; ++c)
                line.counts.push_back(std::stoi(next(PraatToken::Number)));
            grammar.lines.push_back(line);
        }
    }
    // Comments are not tokens, so frequency comments after candidates do not count here; any other
    // token left over fails.
    EXPECT_EQ(k, t.size()) << "tokens after the last tableau";
    return grammar;
}

// A printed tableau cell: its text and whether it is shaded; the first two
// columns of a row are the hand and the candidate.
struct PrintedRow {
    // Cell 0 is the hand, cell 1 the candidate, then one cell per constraint; shaded runs
    // alongside cells.
    std::vector<std::string> cells;
    std::vector<bool> shaded;
};
struct PrintedTable {
    // The input as printed, slashes included.
    std::string input;
    std::vector<std::string> constraints;
    std::vector<PrintedRow> rows;
};

std::string LatexUnescaped(std::string text)
{
    // At each position every macro is tried before the character is taken as plain.
    // "\\textbackslash{}" becomes one backslash, and "\\kern0pt{}" vanishes.
    const std::pair<const char*, const char*> macros[] = {
        {"\\textbackslash{}", "\\"}, {"\\textasciitilde{}", "~"}, {"\\textasciicircum{}", "^"},
        {"\\textquotedbl{}", "\""},  {"\\textquotesingle{}", "'"}, {"\\textasciigrave{}", "`"},
        {"\\kern0pt{}", ""},         {"\\{", "{"},                 {"\\}", "}"},
        {"\\#", "#"},                {"\\$", "$"},                 {"\\%", "%"},
        {"\\&", "&"},                {"\\_", "_"},
    };
    std::string out;
    for (size_t k = 0; k < text.size();) {
        bool matched = false;
        for (const auto& [macro, plain] : macros)
            if (text.compare(k, std::strlen(macro), macro) == 0) {
                out += plain;
                k += std::strlen(macro);
                matched = true;
                break;
            }
        if (!matched) {
            // These characters may only come from the macros above, so a bare one means the writer
            // left it unescaped.
            EXPECT_TRUE(std::string("#$%&_{}~^\\\"'`").find(text[k]) == std::string::npos)
                << "an unescaped special character in " << text;
            out += text[k++];
        }
    }
    return out;
}

// Cells of a LaTeX row: split at "&" not preceded by a backslash.
std::vector<std::string> LatexCells(const std::string& row)
{
    std::vector<std::string> cells(1);
    for (size_t k = 0; k < row.size(); ++k) {
        // An escaped "\&" stays inside its cell for LatexUnescaped to turn back into "&".
        if (row[k] == '&' && (k == 0 || row[k - 1] != '\\'))
            cells.emplace_back();
        else
            cells.back() += row[k];
    }
    // Cells are trimmed of spaces, and an all-space cell becomes empty.
    for (std::string& cell : cells) {
        const size_t b = cell.find_first_not_of(' ');
        const size_t e = cell.find_last_not_of(' ');
        cell = b == std::string::npos ? "" : cell.substr(b, e - b + 1);
    }
    return cells;
}

// The one tabular: a heading row of three empty cells and the names, then
// blocks of rows whose first cell holds the input on the block's first row.
// The column layout's rules between constraints are returned as "|" or ":".
std::vector<PrintedTable> ReadLatex(const std::string& text, std::string* constraintRules = nullptr)
{
    std::vector<PrintedTable> tables;
    // The three fixed columns "|l|c|l|" come first, then constraint columns and their rules. The
    // body is taken lazily, up to the first \end{tabular}.
    const std::regex tabular(R"(\\begin\{tabular\}\{\|l\|c\|l\|([|:c]*)\}([\s\S]*?)\\end\{tabular\})");
    std::smatch whole;
    EXPECT_TRUE(std::regex_search(text, whole, tabular)) << text;
    // The document must hold exactly one tabular.
    EXPECT_EQ(std::distance(std::sregex_iterator(text.begin(), text.end(), tabular), std::sregex_iterator()), 1);
    if (constraintRules)
        *constraintRules = std::regex_replace(std::string(whole[1]), std::regex("c"), "");
    const std::string body = whole[2];
    std::vector<std::string> constraints;
    size_t begin = 0;
    bool header = true;
    while (true) {
        // Rows end at a LaTeX row break "\\". Text after the last break, such as a closing rule,
        // is never read as a row.
        const size_t end = body.find("\\\\", begin);
        if (end == std::string::npos)
            break;
        std::string row = body.substr(begin, end - begin);
        begin = end + 2;
        // Rules and newlines are dropped before splitting so that they do not stick to the first
        // cell.
        row = std::regex_replace(row, std::regex(R"(\\hline|\\cline\{[0-9-]*\}|\n)"), "");
        std::vector<std::string> cells = LatexCells(row);
        // The first row is the heading: three empty cells, then the constraint names.
        if (header) {
            EXPECT_EQ(std::vector<std::string>(cells.begin(), cells.begin() + 3), std::vector<std::string>(3, ""));
            for (size_t c = 3; c < cells.size(); ++c)
                constraints.push_back(LatexUnescaped(cells[c]));
            header = false;
            continue;
        }
        // A non-empty first cell opens the table of a new input; the block's later rows leave it
        // empty and join the last table.
        if (!cells.at(0).empty()) {
            tables.push_back({LatexUnescaped(cells[0]), constraints, {}});
        }
        EXPECT_FALSE(tables.empty()) << "a candidate before the first input";
        PrintedRow printed;
        for (size_t c = 1; c < cells.size(); ++c) {
            std::string cell = cells[c];
            const bool shaded = cell.rfind("\\cellcolor{lightgray}", 0) == 0;
            // The shading prefix is stripped so the cell's own text is compared.
            if (shaded)
                cell = cell.substr(std::strlen("\\cellcolor{lightgray}"));
            printed.shaded.push_back(shaded);
            // The hand macro becomes "HAND", the same token HtmlUnescaped gives for the hand
            // entity, so one check covers both formats.
            printed.cells.push_back(cell == "\\ding{43}" ? "HAND" : LatexUnescaped(cell));
        }
        if (!tables.empty())
            tables.back().rows.push_back(printed);
    }
    return tables;
}

std::string HtmlUnescaped(const std::string& text)
{
    std::string out = text;
    // "&amp;" is replaced last, so "&amp;lt;" yields "&lt;" and not "<". Each search resumes after
    // the inserted text, so a replacement is never rescanned.
    const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"},   {"&gt;", ">"}, {"&quot;", "\""},
                                                            {"&#39;", "'"},  {"&#x261E;", "HAND"}, {"&amp;", "&"}};
    for (const auto& [entity, plain] : entities)
        for (size_t at = out.find(entity); at != std::string::npos; at = out.find(entity, at + std::strlen(plain)))
            out.replace(at, std::strlen(entity), plain);
    // A raw '<' in cell text would be markup; literal ones must arrive as &lt;.
    EXPECT_EQ(text.find('<'), std::string::npos) << "markup inside a cell: " << text;
    return out;
}

std::vector<PrintedTable> ReadHtml(const std::string& text)
{
    std::vector<PrintedTable> tables;
    const std::regex tableRe(R"(<table[^>]*>([\s\S]*?)</table>)");
    const std::regex rowRe(R"(<tr>([\s\S]*?)</tr>)");
    // The cell pattern takes only content without '<', so a cell holding markup is not matched at
    // all, and its row comes out short.
    const std::regex cellRe(R"(<(td|th)([^>]*)>([^<]*)</(td|th)>)");
    for (auto t = std::sregex_iterator(text.begin(), text.end(), tableRe); t != std::sregex_iterator(); ++t) {
        PrintedTable table;
        const std::string body = (*t)[1];
        bool header = true;
        for (auto r = std::sregex_iterator(body.begin(), body.end(), rowRe); r != std::sregex_iterator(); ++r) {
            const std::string row = (*r)[1];
            PrintedRow printed;
            for (auto c = std::sregex_iterator(row.begin(), row.end(), cellRe); c != std::sregex_iterator(); ++c) {
                const std::string attributes = (*c)[2];
                printed.cells.push_back(HtmlUnescaped((*c)[3]));
                // A cell counts as shaded when its attributes mention a background.
                printed.shaded.push_back(attributes.find("background") != std::string::npos);
                // Heading cells must be th and all later cells td.
                EXPECT_EQ((*c)[1] == "th", header) << "heading cells only in the first row";
            }
            // The first row's first cell is the input and the rest are constraint names; every
            // later row is a candidate row.
            if (header) {
                table.input = printed.cells.at(0);
                table.constraints.assign(printed.cells.begin() + 1, printed.cells.end());
                header = false;
            } else {
                table.rows.push_back(printed);
            }
        }
        tables.push_back(table);
    }
    return tables;
}

// ---- Tests ---------------------------------------------------------------------------

class Exports : public ::testing::Test {
protected:
    // Each test builds its own fixture object, so changes to the tableau do not carry over between
    // tests.
    AwkwardTableau awkward;
};

TEST_F(Exports, TheTableauIsCompleteAndHoldsTheAwkwardNames)
{
    // If the fixture's evaluation is incomplete, the first failure line says why. Later tests
    // dereference Marks on every cell and rely on this.
    ASSERT_TRUE(awkward.evaluation.Complete()) << awkward.evaluation.FailureLines(awkward.tableau).front();
    const std::vector<ExpectedLine> lines = awkward.Lines();
    EXPECT_EQ(lines[4].input, "tak"); // "," is a mark of the notation
    EXPECT_EQ(lines[5].candidate, "ta [0:0,1:1]");
    EXPECT_EQ(lines[6].candidate, "ta []");
    EXPECT_EQ(lines[0].counts, (std::vector<int>{0, 0, 1, 1, 0}));
    const std::vector<std::string> prosodic = {lines[12].candidate, lines[13].candidate, lines[14].candidate,
                                               lines[15].candidate};
    EXPECT_EQ(lines[12].input, "pat\xCD\xA1\xCA\x83");
    EXPECT_EQ(prosodic, (std::vector<std::string>{"(\xCB\x88pa.t\xCD\xA1\xCA\x83\xC9\x99)",
                                                   "\xCB\x88pat\xCD\xA1\xCA\x83",
                                                   "pa\xCB\x88t\xCD\xA1\xCA\x83\xC9\x99",
                                                   "\xCB\x88pa\xE2\x9F\xA8t\xCD\xA1\xCA\x83\xE2\x9F\xA9"}));
}

TEST_F(Exports, RankingToolTextReadsBackWithEveryNameAndCount)
{
    // Each export is read back by the reader above and compared with the fixture's own expected
    // lines.
    const ExportResult result = ExportRankingToolText(awkward.tableau, awkward.evaluation, awkward.Options());
    ASSERT_TRUE(result.Written());
    const ReadTable read = ReadRankingTool(result.text);
    EXPECT_EQ(read.constraints, awkward.tableau.constraints);
    EXPECT_EQ(read.lines, awkward.Lines());
    // The input stands on the first candidate of its input only.
    EXPECT_EQ(result.text.find("\r\npat\t"), result.text.rfind("\r\npat\t"));
}

TEST_F(Exports, TabDelimitedAndCsvWriteTheTypedFormsWhenAskedTo)
{
    ExportOptions typed = awkward.Options();
    typed.forms.writing = FormWriting::Typed;
    const std::vector<ExpectedLine> lines = awkward.Lines(typed.forms);
    EXPECT_EQ(lines[12].input, "pa$");
    EXPECT_EQ(lines[12].candidate, "(.'pa;.$@;)");
    EXPECT_EQ(lines[4].input, "ta,k");
    const ExportResult tsv = ExportRankingToolText(awkward.tableau, awkward.evaluation, typed);
    const ExportResult csv = ExportMaxentCsv(awkward.tableau, awkward.evaluation, typed);
    ASSERT_TRUE(tsv.Written());
    ASSERT_TRUE(csv.Written());
    EXPECT_EQ(ReadRankingTool(tsv.text).lines, lines);
    EXPECT_EQ(ReadMaxentCsv(csv.text).lines, lines);
    // Praat and the printed tableaux are read by people: transcriptions still.
    std::vector<ExpectedLine> transcribed = awkward.Lines();
    // Praat grammars hold no frequencies, so the transcribed expectation gets zeros.
    for (ExpectedLine& line : transcribed)
        line.frequency = 0;
    EXPECT_EQ(ReadPraatOTGrammar(ExportPraatOTGrammar(awkward.tableau, awkward.evaluation, typed).text).lines,
              transcribed);
    // The printed tableau still shows the transcribed input between slashes, even with typed
    // writing asked for.
    EXPECT_EQ(ReadLatex(ExportLatex(awkward.tableau, awkward.evaluation, typed).text).back().input,
              "/pat\xCD\xA1\xCA\x83/");
}

TEST_F(Exports, MaxentCsvReadsBackAsRfc4180Says)
{
    const ExportResult result = ExportMaxentCsv(awkward.tableau, awkward.evaluation, awkward.Options());
    ASSERT_TRUE(result.Written());
    const ReadTable read = ReadMaxentCsv(result.text);
    EXPECT_EQ(read.constraints, awkward.tableau.constraints);
    EXPECT_EQ(read.lines, awkward.Lines());
    // A quote inside a name is doubled, and the whole field is quoted.
    EXPECT_NE(result.text.find("\"Dep \"\"IO\"\"\""), std::string::npos);
    EXPECT_NE(result.text.find("\"*Coda; \xCF\x83\""), std::string::npos); // a semicolon is quoted too
}

TEST_F(Exports, PraatOTGrammarReadsBackWithRankingValuesInColumnOrder)
{
    const ExportResult result = ExportPraatOTGrammar(awkward.tableau, awkward.evaluation, awkward.Options());
    ASSERT_TRUE(result.Written());
    const PraatGrammar grammar = ReadPraatOTGrammar(result.text);
    EXPECT_EQ(grammar.constraints, awkward.tableau.constraints);
    // Ranking values fall strictly from column to column, so an earlier column ranks higher.
    for (size_t c = 1; c < grammar.rankings.size(); ++c)
        EXPECT_GT(grammar.rankings[c - 1], grammar.rankings[c]);
    std::vector<ExpectedLine> expected = awkward.Lines();
    for (ExpectedLine& line : expected)
        line.frequency = 0;
    EXPECT_EQ(grammar.lines, expected);
    // The frequencies, which the grammar has no place for, follow their candidates as comments.
    EXPECT_THAT(result.text, HasSubstr("candidate [2]: \"pa\" 1 0 0 1 0 ! frequency 5\n"));
}

TEST_F(Exports, StrataGiveOneRankingValuePerStratumInTheirOrderAndDashedRulesInLatex)
{
    ExportOptions options = awkward.Options();
    // Three strata give ranking values of 30, 20 and 10, top first. Both columns of a stratum
    // share its value.
    options.strata = {0, 0, 1, 2, 2};
    const PraatGrammar grammar =
        ReadPraatOTGrammar(ExportPraatOTGrammar(awkward.tableau, awkward.evaluation, options).text);
    EXPECT_EQ(grammar.rankings, (std::vector<double>{30, 30, 20, 10, 10}));
    std::string rules;
    ReadLatex(ExportLatex(awkward.tableau, awkward.evaluation, options).text, &rules);
    // Within a stratum the rule is dashed (":"), and after a stratum's last column it is solid:
    // columns 0 and 1, then 2, then 3 and 4 give ":||:|".
    EXPECT_EQ(rules, ":||:|"); // after each constraint

    // Strata that do not fit the columns are not used: every column its own stratum.
    for (const std::vector<size_t>& unusable : std::vector<std::vector<size_t>>{{0, 0, 1}, {0, 2, 2, 3, 3}, {1, 1, 1, 1, 1}}) {
        // A list shorter than the columns, one that skips stratum 1, and one that starts at 1 all
        // give five one-column strata, 50 down to 10, with solid rules.
        options.strata = unusable;
        EXPECT_EQ(ReadPraatOTGrammar(ExportPraatOTGrammar(awkward.tableau, awkward.evaluation, options).text).rankings,
                  (std::vector<double>{50, 40, 30, 20, 10}));
        ReadLatex(ExportLatex(awkward.tableau, awkward.evaluation, options).text, &rules);
        EXPECT_EQ(rules, "|||||");
    }
}

TEST_F(Exports, LatexAndHtmlTablesReadBackWithMarksHandAndShading)
{
    // Ranking under column order is the reference for where the hand, the fatal "!" and the
    // shading go.
    const std::vector<InputRanking> rankings = RankUnderColumnOrder(awkward.tableau, awkward.evaluation);
    const ExportResult latex = ExportLatex(awkward.tableau, awkward.evaluation, awkward.Options());
    const ExportResult html = ExportHtml(awkward.tableau, awkward.evaluation, awkward.Options());
    ASSERT_TRUE(latex.Written());
    ASSERT_TRUE(html.Written());
    // Both readers return the same shape, so one loop checks both formats.
    for (const std::vector<PrintedTable>& tables : {ReadLatex(latex.text), ReadHtml(html.text)}) {
        ASSERT_EQ(tables.size(), awkward.tableau.inputs.size());
        for (size_t i = 0; i < tables.size(); ++i) {
            const TableauInput& input = awkward.tableau.inputs[i];
            EXPECT_EQ(tables[i].input, "/" + InputForm(input, awkward.Options().forms) + "/");
            EXPECT_EQ(tables[i].constraints, awkward.tableau.constraints);
            ASSERT_EQ(tables[i].rows.size(), input.candidates.size());
            for (size_t k = 0; k < input.candidates.size(); ++k) {
                const PrintedRow& row = tables[i].rows[k];
                ASSERT_EQ(row.cells.size(), 2 + awkward.tableau.constraints.size());
                // The hand stands only on candidates that are optimal under the column order.
                EXPECT_EQ(row.cells[0], rankings[i].optimal[k] ? "HAND" : "");
                EXPECT_EQ(row.cells[1], CandidateName(input, k, awkward.Options().forms));
                for (size_t c = 0; c < awkward.tableau.constraints.size(); ++c) {
                    const std::string& cell = row.cells[2 + c];
                    // Marks is dereferenced directly, which relies on the evaluation being
                    // complete.
                    const int count = *awkward.evaluation.rows[i][k].Marks(c);
                    EXPECT_EQ(std::count(cell.begin(), cell.end(), '*'), count) << cell;
                    // "!" appears only in the candidate's fatal column, and in no other cell of
                    // its row.
                    EXPECT_EQ(cell.find('!') != std::string::npos, rankings[i].fatalColumn[k] == c) << cell;
                    EXPECT_EQ(row.shaded[2 + c], rankings[i].shaded[k][c]) << i << " " << k << " " << c;
                }
            }
        }
    }
}

TEST_F(Exports, TheTextTableShowsTheMarksOfThePrintedTableau)
{
    // /pat/ under Max >> Dep >> *Coda >> Dépendance >> NoLong: [pa] loses a
    // segment, [pata] and [pa"t] insert one, so the faithful [pat] wins and
    // the observed [pa] and [pata] are flagged. Unsyllabified outputs carry
    // the head check's warning.
    const ExportResult text = ExportText(awkward.tableau, awkward.evaluation, awkward.Options());
    ASSERT_TRUE(text.Written());
    // Only the first input's block is compared, up to the first blank line.
    const std::string pat = text.text.substr(0, text.text.find("\n\n"));
    EXPECT_EQ(pat, "/pat/  freq | Max,IO | Dep \"IO\" | *Coda; \xCF\x83 | D\xC3\xA9pendance | NoLong \xCB\x90\n"
                   "------------------------------------------------------------------\n"
                   "\xE2\x98\x9E pat     0 |        |          | (*)      | (*)        | ()\n"
                   "  pa      5 | *!     | ()       | ()       | (*)        | ()\n"
                   "  pata    1 |        | *!       | (*)      | (**)       | ()\n"
                   "  pa\"t    0 |        | *!       | (*)      | (*)        | ()\n"
                   "warning: [pat], [pa], [pata], [pa\"t]: output: No head feet specified\n"
                   "attested but not optimal: [pa]\n"
                   "attested but not optimal: [pata]");
}

TEST_F(Exports, EveryExportRefusesATableauWithAFailedCell)
{
    Tableau tableau = awkward.tableau;
    // An unknown constraint fails a whole column, and the unbalanced candidate fails a row, so
    // each export meets both kinds of failure.
    tableau.constraints.push_back("Nowhere");
    tableau.inputs[1].candidates.push_back({"{ta", {}, 0});
    // The tableau is evaluated again so that the evaluation has the added column and row.
    const Evaluation evaluation = EvaluateTableau(tableau, awkward.folder.path(), testing::ShippedSegments());
    for (ExportFormat format : {ExportFormat::Text, ExportFormat::Tsv, ExportFormat::Csv, ExportFormat::Praat,
                                ExportFormat::Latex, ExportFormat::Html}) {
        const ExportResult result = ExportTableau(format, tableau, evaluation);
        EXPECT_FALSE(result.Written());
        // A refused export writes nothing at all, not even part of the table.
        EXPECT_EQ(result.text, "");
        EXPECT_THAT(result.failures, Contains("constraint Nowhere: Constraint not found!"));
        EXPECT_THAT(result.failures, Contains(HasSubstr("input /ta,k/, candidate [{ta]: output: Unbalanced MORA")));
    }
}

TEST_F(Exports, ATabInANameIsRefusedByTheTabDelimitedFormatOnlyAndQuotedInCsv)
{
    Tableau tableau = awkward.tableau;
    // Only the name changes; the old evaluation still fits because names do not enter the counts.
    tableau.constraints[0] = "Max\tIO";
    const ExportResult tsv = ExportRankingToolText(tableau, awkward.evaluation);
    EXPECT_FALSE(tsv.Written());
    EXPECT_THAT(tsv.failures, Contains(HasSubstr("holds a tab or a line break")));
    const ExportResult csv = ExportMaxentCsv(tableau, awkward.evaluation);
    // CSV reads the name back unchanged.
    ASSERT_TRUE(csv.Written());
    EXPECT_EQ(ReadMaxentCsv(csv.text).constraints, tableau.constraints);
    const ExportResult praat = ExportPraatOTGrammar(tableau, awkward.evaluation);
    // A Praat string holds the tab and reads back unchanged.
    ASSERT_TRUE(praat.Written());
    EXPECT_EQ(ReadPraatOTGrammar(praat.text).constraints, tableau.constraints);
}

TEST(CandidateNames, CandidatesWrittenAlikeAreToldApartByTheirTypedRowsOrLines)
{
    // Moras and gaps are not written, so ".{+pa};" and ".pa;" read the same.
    const TableauInput input{"pa",
                             {{".{+pa};", {{0, 3}}, 0},
                              {".pa;", {{0, 1}}, 0},
                              {".pa;", {{1, 2}}, 0},
                              {".'pa;", {}, 0},
                              {"p a", {}, 0}}};
    // Transcribed names that read alike gain their typed row in brackets, and where typed rows
    // also tie, their correspondence lines. A candidate whose transcription stands alone keeps its
    // bare name.
    const FormNaming transcribed{FormWriting::Transcription, &testing::ShippedIpaSymbols()};
    EXPECT_EQ(CandidateNames(input, transcribed),
              (std::vector<std::string>{"pa [.{+pa};]", "pa [.pa; 0:1]", "pa [.pa; 1:2]", "\xCB\x88pa", "pa [p a]"}));
    const FormNaming typed{FormWriting::Typed, nullptr};
    EXPECT_EQ(CandidateNames(input, typed),
              (std::vector<std::string>{".{+pa};", ".pa; [0:1]", ".pa; [1:2]", ".'pa;", "p a"}));
    for (size_t k = 0; k < input.candidates.size(); ++k) {
        // Naming one candidate gives the same as its entry in the whole list, and the default
        // naming is the typed one.
        EXPECT_EQ(CandidateName(input, k, transcribed), CandidateNames(input, transcribed)[k]);
        EXPECT_EQ(CandidateName(input, k), CandidateNames(input, typed)[k]);
    }
}

TEST(CsvField, QuotesWhatRfc4180NeedsAndSemicolonsAndEdgeBlanks)
{
    // Commas, quotes, semicolons, a leading blank and line breaks force quotes, with inner quotes
    // doubled. Empty text and letters outside ASCII stay plain.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},         {"", ""},
        {"a,b", "\"a,b\""},         {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"a;b", "\"a;b\""},         {" lead", "\" lead\""},
        {"line\r\nbreak", "\"line\r\nbreak\""}, {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
    };
    for (const auto& [text, field] : cases)
        EXPECT_EQ(CsvField(text), field) << text;
}

} // namespace
} // namespace qm
