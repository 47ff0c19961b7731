/*
 * Reads and writes the tableau file. ReadTableauText checks the first line and refuses an
 * oversized text by counting keyword lines. It then hands each line that is neither the first nor
 * blank to a Reader, which holds comments until the next constraint, input or candidate line takes
 * them and collects faults. TableauFileText writes a tableau back in column order, then each input
 * with its candidates, each comment block above its line. SaveTableauFile writes only after
 * UnwritableTableauMessage has passed, which reads the written text back through the same reader.
 * LoadTableauFile hands a file's bytes to ReadTableauText.
 */
#include "tableau/tableau_file.h"

#include "library/atomic_file.h"
#include "library/line_files.h"
#include "library/saved_names.h"
#include "model/read_file.h"
#include "model/text.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace qm {

namespace {

// Used only to give a clearer fault when the first line does not match.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Every tab starts a new field and empty fields are kept, so "a\t\tb" gives "a", "", "b" and a
// line with no tab gives one field. The result is never empty, which ReadLine relies on when it
// takes fields.front().
std::vector<std::string> SplitFields(const std::string& line)
{
    std::vector<std::string> fields;
    size_t begin = 0;
    for (;;) {
        const size_t tab = line.find('\t', begin);
        fields.push_back(line.substr(begin, tab == std::string::npos ? std::string::npos : tab - begin));
        if (tab == std::string::npos)
            return fields;
        begin = tab + 1;
    }
}

// Why the text cannot be a grid row, or nothing.
std::optional<std::string> RowProblem(const std::string& row)
{
    // The size counts bytes, so a character of several UTF-8 bytes counts as several cells, though
    // the next check refuses it anyway.
    if (row.size() > kMaxRowCells)
        return "a grid row has at most 50 cells";
    // Whether char is signed or not, every byte outside 32 to 126 is refused: as a negative value
    // it fails c < 32, and as an unsigned one it fails c > 126.
    for (char c : row)
        if (c < 32 || c > 126)
            return "a grid row holds only the characters ! to ~ and blanks";
    return std::nullopt;
}

// Calls the function with each line of the text, split as SplitLines splits,
// without holding every line at once.
template <typename Function>
void ForEachLine(std::string_view text, Function function)
{
    // A CR, an LF or a CR LF each end one line. A break at the very end gives no empty last line,
    // so "a\r\n\nb" gives "a", "", "b".
    size_t begin = 0;
    while (begin < text.size()) {
        const size_t end = text.find_first_of("\r\n", begin);
        if (end == std::string_view::npos) {
            function(text.substr(begin));
            return;
        }
        function(text.substr(begin, end - begin));
        begin = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

// The columns and candidates the text would make, counted by their keywords
// alone, so that a tableau too large is refused before it is built.
std::optional<std::string> OversizeOfText(std::string_view text)
{
    // Only lines that start with the keyword and a tab are counted, whether or not they would be
    // refused later. Comments and other lines add nothing.
    size_t constraints = 0, candidates = 0;
    ForEachLine(text, [&](std::string_view line) {
        constraints += line.starts_with("constraint\t");
        candidates += line.starts_with("candidate\t");
    });
    return OversizeMessage(constraints, candidates);
}

class Reader {
public:
    // Kept for the next line that the reader takes.
    void ReadComment(std::string_view line) { comments_.emplace_back(line); }

    void ReadLine(int number, const std::string& line)
    {
        // Kept so that Fault, called from anywhere below, reports the line being read.
        number_ = number;
        const std::vector<std::string> fields = SplitFields(line);
        const std::string& keyword = fields.front();
        if (keyword == "constraint")
            ReadConstraint(fields);
        else if (keyword == "input")
            ReadInput(fields);
        else if (keyword == "candidate")
            ReadCandidate(fields);
        else
            Fault("not a tableau line: \"" + line + "\"");
    }

    // Only the first faults are kept: a file of a million bad lines is told in a few lines.
    void Fault(const std::string& text)
    {
        if (faults_.size() < kFaultsListed)
            faults_.push_back({number_, EscapedControls(text)});
        else
            ++moreFaults_;
    }

    // Comments left after the last taken line become the trailing comments. When there is any
    // fault, the tableau is dropped and only the faults are returned.
    TableauFileRead Result()
    {
        TableauFileRead read;
        read.faults = std::move(faults_);
        read.moreFaults = moreFaults_;
        if (read.faults.empty()) {
            tableau_.trailingComments = std::move(comments_);
            read.tableau = std::move(tableau_);
        }
        return read;
    }

private:
    // A column must index a byte of the row as typed, trailing blanks included: a 3-byte row
    // allows 0, 1 and 2.
    static bool InCells(int column, const std::string& row)
    {
        return column >= 0 && static_cast<size_t>(column) < row.size();
    }

    // The count must match exactly, so a stray extra tab is a fault just as a missing field is.
    bool HasFields(const std::vector<std::string>& fields, size_t count, const char* layout)
    {
        if (fields.size() == count)
            return true;
        Fault(std::string("expected ") + layout);
        return false;
    }

    // A refused line does not take the comments held above it; they stay for the next line, which
    // does not matter since any fault means no tableau is returned.
    void ReadConstraint(const std::vector<std::string>& fields)
    {
        if (!HasFields(fields, 2, "constraint<TAB>NAME"))
            return;
        const std::string& name = fields[1];
        if (name.empty())
            return Fault("the constraint name is empty");
        if (auto refusal = UnusableSavedNameMessage(name))
            return Fault(*refusal);
        // Exports declare UTF-8; one stray byte would make a reader take the whole file for another encoding.
        if (!IsValidUtf8(name))
            return Fault("the constraint name \"" + name + "\" is not valid UTF-8");
        const auto& names = tableau_.constraints;
        // Names are compared byte for byte, so names that differ only in case are distinct
        // columns.
        if (std::find(names.begin(), names.end(), name) != names.end())
            return Fault("the constraint \"" + name + "\" is already a column");
        tableau_.constraints.push_back(name);
        // An entry is made only when there are comments, which keeps columnComments holding just
        // the columns that have some.
        if (!comments_.empty())
            tableau_.columnComments[name] = TakeComments();
    }

    void ReadInput(const std::vector<std::string>& fields)
    {
        if (!HasFields(fields, 2, "input<TAB>ROW"))
            return;
        const std::string& row = fields[1];
        // Later candidates belong to this input even when it is refused, so
        // that they are not reported against the input before it.
        tableau_.inputs.push_back({row, {}, TakeComments()});
        if (auto problem = RowProblem(row))
            return Fault("input: " + *problem);
        if (ShownRow(row).empty())
            return Fault("the input row is empty");
        // The input just pushed is last, so the loop stops before it. Rows are compared as shown,
        // so "pa" and "pa " followed by blanks are the same input.
        for (size_t i = 0; i + 1 < tableau_.inputs.size(); ++i)
            if (ShownRow(tableau_.inputs[i].row) == ShownRow(row))
                return Fault("the input \"" + ShownRow(row) + "\" is already in the tableau");
    }

    void ReadCandidate(const std::vector<std::string>& fields)
    {
        if (!HasFields(fields, 4, "candidate<TAB>ROW<TAB>PAIRS<TAB>FREQUENCY"))
            return;
        // A candidate after a refused input still attaches to that input, since ReadInput pushes
        // before checking.
        if (tableau_.inputs.empty())
            return Fault("a candidate before any input");
        TableauCandidate candidate;
        candidate.row = fields[1];
        if (auto problem = RowProblem(candidate.row))
            return Fault("candidate: " + *problem);
        TableauInput& input = tableau_.inputs.back();
        // With "auto" the pairs stay empty and no cell check is made; the lines are drawn later.
        if (fields[2] == kAlignedPairs) {
            candidate.alignPairs = true;
        } else {
            std::optional<TPairs> pairs = ParseCorrPairs(fields[2]);
            if (!pairs)
                return Fault("the correspondence lines \"" + fields[2] +
                             "\" are not input:output pairs of integers separated by commas");
            // A removed line (-1:-1) joins nothing; any other line joins two cells.
            for (const TPair& pair : *pairs)
                if (pair != TPair{-1, -1} &&
                    (!InCells(pair.first, input.row) || !InCells(pair.second, candidate.row)))
                    return Fault("the correspondence line \"" + std::to_string(pair.first) + ":" +
                                 std::to_string(pair.second) + "\" does not join a cell of the input (" +
                                 std::to_string(input.row.size()) + " cells) to one of the candidate (" +
                                 std::to_string(candidate.row.size()) + " cells)");
            candidate.pairs = std::move(*pairs);
        }
        std::optional<int> frequency = ReadDigits(fields[3]);
        if (!frequency)
            return Fault("the frequency \"" + fields[3] + "\" is not a whole number from 0 up");
        candidate.frequency = *frequency;
        candidate.commentsAbove = TakeComments();
        // Two candidates clash only when their shown rows, pairs and auto marks all match, so the
        // same row with other lines is a separate candidate.
        for (const TableauCandidate& other : input.candidates)
            if (ShownRow(other.row) == ShownRow(candidate.row) && other.pairs == candidate.pairs &&
                other.alignPairs == candidate.alignPairs)
                return Fault("the candidate \"" + ShownRow(candidate.row) + "\" is already under this input");
        input.candidates.push_back(std::move(candidate));
    }

    // Leaves comments_ empty for the lines after the one that takes them.
    CommentLines TakeComments() { return std::exchange(comments_, {}); }

    int number_ = 0;
    Tableau tableau_;
    CommentLines comments_; // above the line to come
    std::vector<TableauFileFault> faults_;
    size_t moreFaults_ = 0;
};

// A tab would split the name into another field when it is read back, and a line break would split
// the line.
bool HoldsTabOrLineBreak(const std::string& text) { return text.find_first_of("\t\r\n") != std::string::npos; }

// A tab is allowed, since the reader keeps a line starting with "#" whole.
bool IsCommentLine(const std::string& line) { return line.starts_with('#') && line.find_first_of("\r\n") == std::string::npos; }

// Calls the function with every comment line of the tableau.
template <typename Function>
void ForEachComment(const Tableau& tableau, Function function)
{
    // Column comments are visited in name order, not column order, which decides which bad comment
    // is reported first.
    for (const auto& [name, comments] : tableau.columnComments)
        for (const std::string& line : comments)
            function(line);
    for (const TableauInput& input : tableau.inputs) {
        for (const std::string& line : input.commentsAbove)
            function(line);
        for (const TableauCandidate& candidate : input.candidates)
            for (const std::string& line : candidate.commentsAbove)
                function(line);
    }
    for (const std::string& line : tableau.trailingComments)
        function(line);
}

void AppendComments(std::string& text, const CommentLines& comments)
{
    for (const std::string& line : comments)
        text += line + "\r\n";
}

} // namespace

TableauFileRead ReadTableauText(std::string_view text)
{
    // The first line may end with LF or CR LF, but it must match exactly, so an empty text or
    // trailing spaces fail here.
    std::string_view first = text.substr(0, text.find_first_of("\r\n"));
    if (first != kTableauFirstLine) {
        TableauFileRead read;
        read.faults.push_back({1, first.starts_with(kByteOrderMark)
                                      ? "the file starts with a byte order mark; save it as UTF-8 without one"
                                      : std::string("the first line must be \"") + kTableauFirstLine + "\""});
        return read;
    }
    if (std::optional<std::string> oversize = OversizeOfText(text)) {
        TableauFileRead read;
        read.faults.push_back({0, *oversize});
        return read;
    }
    Reader reader;
    int number = 0;
    ForEachLine(text, [&](std::string_view line) {
        // Every line is counted, blank and comment lines too, so fault numbers are 1-based and
        // match the lines of the file.
        ++number;
        if (number == 1 || Trim(line).empty())
            return;
        // Only a "#" in the first byte makes a comment; a line with blanks before "#" goes to
        // ReadLine and faults as not a tableau line.
        if (line.front() == '#')
            reader.ReadComment(line);
        else
            reader.ReadLine(number, std::string(line));
    });
    return reader.Result();
}

std::vector<std::string> FaultLines(const TableauFileRead& read)
{
    std::vector<std::string> lines;
    for (const TableauFileFault& fault : read.faults)
        lines.push_back(fault.line > 0 ? "line " + std::to_string(fault.line) + ": " + fault.text : fault.text);
    if (read.moreFaults > 0)
        lines.push_back(MoreFaultsLine(read.moreFaults));
    return lines;
}

std::string TableauFileText(const Tableau& tableau)
{
    // Written with CR LF throughout; the reader also takes LF alone.
    std::string text = std::string(kTableauFirstLine) + "\r\n";
    for (const std::string& name : tableau.constraints) {
        if (auto comments = tableau.columnComments.find(name); comments != tableau.columnComments.end())
            AppendComments(text, comments->second);
        text += "constraint\t" + name + "\r\n";
    }
    for (const TableauInput& input : tableau.inputs) {
        AppendComments(text, input.commentsAbove);
        text += "input\t" + input.row + "\r\n";
        for (const TableauCandidate& candidate : input.candidates) {
            AppendComments(text, candidate.commentsAbove);
            // A candidate marked alignPairs is written as "auto", never with its pairs.
            text += "candidate\t" + candidate.row + "\t" +
                    (candidate.alignPairs ? std::string(kAlignedPairs) : PairsText(candidate.pairs)) + "\t" +
                    std::to_string(candidate.frequency) + "\r\n";
        }
    }
    AppendComments(text, tableau.trailingComments);
    return text;
}

std::optional<std::string> UnwritableTableauMessage(const Tableau& tableau)
{
    // Checked before the read-back, so that the message shows the name with its control bytes
    // escaped rather than the fault the split line would cause.
    for (const std::string& name : tableau.constraints)
        if (HoldsTabOrLineBreak(name))
            return "The constraint name \"" + EscapedControls(name) +
                   "\" holds a tab or a line break, which a tableau file cannot hold.";
    // A comment line that is not one would be read back as a line of the
    // tableau, or as a fault, or as more comments than there were.
    std::optional<std::string> notComment;
    ForEachComment(tableau, [&](const std::string& line) {
        if (!notComment && !IsCommentLine(line))
            notComment = line;
    });
    if (notComment)
        return "The comment \"" + EscapedControls(*notComment) +
               "\" does not start with \"#\" or holds a line break, which a tableau file cannot hold.";
    // Everything else the reader refuses is refused before writing, so that a
    // saved tableau always opens again as it was.
    const TableauFileRead read = ReadTableauText(TableauFileText(tableau));
    if (!read.faults.empty())
        return "The tableau cannot be saved: " + read.faults.front().text + ".";
    return std::nullopt;
}

std::optional<std::string> SaveTableauFile(const std::filesystem::path& path, const Tableau& tableau)
{
    if (auto refusal = UnwritableTableauMessage(tableau))
        return refusal;
    // The text is built a second time here, after the check has built it once for the read-back.
    return WriteFileAtomically(path, TableauFileText(tableau));
}

TableauFileRead LoadTableauFile(const std::filesystem::path& path)
{
    const FileBytes file = ReadWholeFile(path);
    if (!file.ok) {
        TableauFileRead read;
        read.faults.push_back({0, file.message});
        return read;
    }
    return ReadTableauText(file.bytes);
}

} // namespace qm
