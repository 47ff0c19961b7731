/*
 * Runs the tableau subcommand. ParseTableauArguments turns the arguments into TableauOptions and
 * reads the --segments file at once. RunTableauCommand then reads the tableau file, loads a
 * segment table, draws aligned pairs and evaluates every cell against the save folder's
 * constraints. After that it either writes the factorial typology, or ranks, drops bounded
 * candidates when asked and exports the tableau. Everything is gathered into a CommandResult, with
 * out and err kept apart, and TableauMain hands it to RunAndPrint to print once the run has ended.
 * Early failures return status 1 or 2 with nothing on out; the ranking and typology statuses are
 * set on a result that still carries its output.
 */
#include "cli/cli_tableau.h"

#include "cli/cli_segments.h"

#include "library/atomic_file.h"
#include "model/folders.h"
#include "model/ipa_symbols.h"
#include "model/read_file.h"
#include "model/text.h"
#include "model/segment_table.h"
#include "tableau/bounding.h"
#include "tableau/evaluation.h"
#include "tableau/ranking.h"
#include "tableau/tableau_file.h"
#include "tableau/typology.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <system_error>

namespace qm::cli {

namespace {

namespace fs = std::filesystem;

// The match is exact and case-sensitive, so "TSV" or "Text" give nullopt, which the parser turns
// into an unknown-format usage error.
std::optional<ExportFormat> FormatNamed(const std::string& name)
{
    if (name == "text")
        return ExportFormat::Text;
    if (name == "tsv")
        return ExportFormat::Tsv;
    if (name == "csv")
        return ExportFormat::Csv;
    if (name == "praat")
        return ExportFormat::Praat;
    if (name == "latex")
        return ExportFormat::Latex;
    if (name == "html")
        return ExportFormat::Html;
    return std::nullopt;
}

// Where the desktop program saves when it cannot write beside itself.
fs::path PerUserDataFolder()
{
    // The variable is used only when it is set and not empty; an empty XDG_DATA_HOME falls through
    // to the HOME-based folder.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return fs::path(data) / "Quillmark";
    const char* home = std::getenv("HOME");
    // With HOME unset the path starts from an empty path, so it comes out relative
    // (.local/share/Quillmark) and is resolved against the working directory.
    return fs::path(home ? home : "") / ".local" / "share" / "Quillmark";
}

// Each line gets the prefix in front and its own line feed, so an empty list adds nothing and
// every added text ends in a line feed.
void AppendLines(std::string& text, const std::string& prefix, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        text += prefix + line + "\n";
}

// The warnings of the rows (gaps, head feet), which do not stop a count, for
// standard error: scripts reading any format see them.
std::vector<std::string> WarningLines(const Tableau& tableau, const Evaluation& evaluation)
{
    std::vector<std::string> lines;
    // Counts every warning, listed or not, so the closing line can say how many were left out:
    // with, say, a limit of 20 and 23 warnings, 20 lines are listed and MoreFaultsLine gets 3.
    size_t count = 0;
    for (size_t i = 0; i < evaluation.rows.size(); ++i) {
        // Rows of the evaluation follow the tableau's inputs in order; at() throws if there are
        // more rows than inputs, and RunAndPrint reports that as a failure.
        const TableauInput& input = tableau.inputs.at(i);
        // k is the candidate's index within its input, which CandidateName turns into the name
        // shown in brackets.
        for (size_t k = 0; k < evaluation.rows[i].size(); ++k)
            for (const std::string& warning : evaluation.rows[i][k].warnings)
                if (count++ < kFaultsListed)
                    lines.push_back("warning: input /" + ShownRow(input.row) + "/, candidate [" +
                                    CandidateName(input, k) + "]: " + warning);
    }
    if (count > kFaultsListed)
        lines.push_back(MoreFaultsLine(count - kFaultsListed));
    return lines;
}

// The factorial typology of the evaluated tableau in the format asked for,
// after what the result holds already (the warnings).
CommandResult TypologyResult(const Tableau& tableau, const Evaluation& evaluation, ExportFormat format,
                             const ExportOptions& exportOptions, CommandResult result)
{
    // Reached only after RunTableauCommand has found the evaluation complete, so every cell has
    // the violations the profiles are built from.
    const Typology typology = FactorialTypology(*ViolationProfiles(evaluation), tableau.constraints.size());
    // The text report is appended after the warnings already on the result; the tsv and csv
    // exports instead replace result.out with the exported text.
    if (format == ExportFormat::Text) {
        AppendLines(result.out, "", TypologyReport(tableau, typology, exportOptions.forms));
    } else {
        // The parser allows only text, tsv or csv with --typology, so any format other than tsv
        // that reaches this line is csv.
        const ExportResult exported = format == ExportFormat::Tsv ? ExportTypologyTsv(tableau, typology, exportOptions)
                                                                  : ExportTypologyCsv(tableau, typology, exportOptions);
        // A failed export drops the typology entirely, keeps the warnings already on err and
        // returns status 1.
        if (!exported.Written()) {
            AppendLines(result.err, "", exported.failures);
            result.exitCode = 1;
            return result;
        }
        result.out = exported.text;
    }
    // A cut-off typology still prints the languages found; the exit status 4 is how a script tells
    // that the list is incomplete.
    if (!typology.complete) {
        result.err += TypologyStoppedMessage(typology.languages.size()) + "\n";
        result.exitCode = kTypologyStoppedExit;
    }
    return result;
}

} // namespace

// Flags take no value, a bare argument not starting with "--" is the tableau file, and every other
// "--" option takes the next argument as its value.
std::variant<TableauOptions, UsageError> ParseTableauArguments(const std::vector<std::string>& arguments)
{
    TableauOptions options;
    std::optional<fs::path> file;
    std::optional<std::string> segmentsFile;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--rank") {
            options.rank = true;
            continue;
        }
        if (argument == "--contenders" || argument == "--typology") {
            (argument == "--contenders" ? options.contenders : options.typology) = true;
            continue;
        }
        // rfind at position 0 tests for the "--" prefix; "-" or "-x" count as a file name, and a
        // second file name is refused.
        if (argument.rfind("--", 0) != 0) {
            if (file)
                return UsageError{"unexpected argument \"" + argument + "\""};
            file = argument;
            continue;
        }
        // An option given last without its value is refused here, before ++i could read past the
        // end of the arguments.
        if (i + 1 >= arguments.size())
            return UsageError{argument + " needs a value"};
        // The value is taken whatever it looks like: "--format --rank" consumes "--rank" and fails
        // as an unknown format rather than setting the flag.
        const std::string& value = arguments[++i];
        if (argument == "--save-folder") {
            options.saveFolder = value;
        } else if (argument == "--segments") {
            segmentsFile = value;
        } else if (argument == "--format") {
            std::optional<ExportFormat> format = FormatNamed(value);
            if (!format)
                return UsageError{"unknown format \"" + value + "\""};
            options.format = *format;
        } else if (argument == "--forms") {
            // Only these two exact spellings are accepted; anything else is a usage error.
            if (value != "transcription" && value != "typed")
                return UsageError{"unknown forms \"" + value + "\""};
            options.forms = value == "typed" ? FormWriting::Typed : FormWriting::Transcription;
        } else {
            return UsageError{"unknown option \"" + argument + "\""};
        }
    }
    if (!file)
        return UsageError{"no tableau file given"};
    // These combined checks run after the loop, so option order does not matter: "--forms typed
    // --format csv" passes just as the reverse does.
    if (options.forms == FormWriting::Typed && options.format != ExportFormat::Tsv &&
        options.format != ExportFormat::Csv)
        return UsageError{"--forms typed is for the tsv and csv formats; printed tableaux show transcriptions"};
    // --typology replaces the printed tableau, so options that change that tableau are refused
    // with it.
    if (options.typology && (options.rank || options.contenders))
        return UsageError{"--typology prints the languages, not the tableau: it takes neither --rank nor --contenders"};
    if (options.typology && options.format != ExportFormat::Text && options.format != ExportFormat::Tsv &&
        options.format != ExportFormat::Csv)
        return UsageError{"--typology is written as text, tsv or csv"};
    options.file = *file;
    // The error_code overload reports false instead of throwing when the folder cannot be
    // examined, so that case gets the same usage error.
    std::error_code error;
    if (options.saveFolder && !fs::is_directory(*options.saveFolder, error))
        return UsageError{"the save folder \"" + options.saveFolder->string() + "\" is not a folder"};
    // The segments file is read only once every other argument has been accepted, and its text is
    // kept so that it is never read a second time.
    if (segmentsFile) {
        std::variant<std::string, UsageError> segments = ReadSegmentsArgument(*segmentsFile);
        if (auto* failure = std::get_if<UsageError>(&segments))
            return *failure;
        options.segmentsText = std::move(std::get<std::string>(segments));
    }
    return options;
}

// Reads, evaluates and exports in a fixed order; each stage that fails returns at once, so later
// stages may assume the earlier ones succeeded.
CommandResult RunTableauCommand(const TableauOptions& options, const fs::path& programFolder)
{
    CommandResult result;
    // Read once, as --segments is, so that "<(command)" and /dev/stdin fed by a pipe work here too.
    const FileBytes file = ReadWholeFile(options.file, AlsoAccept::OpenPipes);
    const std::string shownFile = options.file.string();
    if (!file.ok) {
        result.err = shownFile + ": " + file.message + "\n";
        // An unreadable tableau file gets status 2, the same as unusable arguments.
        result.exitCode = 2;
        return result;
    }
    const TableauFileRead read = ReadTableauText(file.bytes);
    if (!read.tableau) {
        // Each fault line is prefixed with the file name as it was given on the command line.
        AppendLines(result.err, shownFile + ": ", FaultLines(read));
        result.exitCode = 2;
        return result;
    }
    // A copy, because DrawAlignedPairs, ReorderColumns and KeepContenders change the tableau; only
    // this copy is changed, never the file.
    Tableau tableau = *read.tableau;
    // Without a segment table the run stops with status 2 before evaluating, rather than printing
    // counts of 0 as if they were a result.
    std::variant<SegmentTable, std::string> segments = SegmentTableFor(options.segmentsText, programFolder);
    if (const auto* missing = std::get_if<std::string>(&segments)) {
        result.err = *missing + "\n";
        result.exitCode = 2;
        return result;
    }
    // Runs before evaluation, with the same segment table the evaluation is then given.
    DrawAlignedPairs(tableau, std::get<SegmentTable>(segments));
    // --save-folder wins; otherwise ChooseFolders picks between the program folder and the
    // per-user data folder.
    const fs::path saveFolder =
        options.saveFolder ? *options.saveFolder : ChooseFolders(programFolder, PerUserDataFolder()).save;
    Evaluation evaluation = EvaluateTableau(tableau, saveFolder, std::get<SegmentTable>(segments));
    // An incomplete evaluation prints only its failures and returns 1; the warnings are not added,
    // since they are gathered only after this check.
    if (!evaluation.Complete()) {
        AppendLines(result.err, "", evaluation.FailureLines(tableau));
        result.exitCode = 1;
        return result;
    }
    // With the counts, whatever the format: the text format also lists them under its tables.
    AppendLines(result.err, "", WarningLines(tableau, evaluation));

    // Without the table the transcriptions keep the typed symbols.
    const std::optional<IpaSymbols> symbols = LoadIpaSymbols(programFolder);
    ExportOptions exportOptions;
    exportOptions.forms = {options.forms, symbols ? &*symbols : nullptr};
    // The typology path returns here; the parser has already refused --rank and --contenders
    // together with --typology.
    if (options.typology)
        return TypologyResult(tableau, evaluation, options.format, exportOptions, std::move(result));
    std::string rankingNote;
    if (options.rank) {
        // The demotion report is always built: with the text format it is printed above the
        // tableau, and when no ranking exists it also goes to standard error.
        const ConstraintDemotion demotion = RecursiveConstraintDemotion(tableau, evaluation);
        const FormNaming transcribed{FormWriting::Transcription, exportOptions.forms.symbols};
        AppendLines(rankingNote, "", DemotionReport(tableau, demotion, transcribed));
        // A ranking reorders the columns to its order and passes its strata to the export;
        // otherwise the tableau keeps its own column order and status 3 is set, but the tableau is
        // still printed.
        if (demotion.result == ConstraintDemotion::Result::Ranked) {
            ReorderColumns(tableau, evaluation, demotion.ColumnOrder());
            exportOptions.strata = demotion.StrataInColumnOrder();
        } else {
            result.err += rankingNote; // scripts reading other formats see it too
            result.exitCode = kNoRankingExit;
        }
    }
    std::string boundingNote;
    if (options.contenders) {
        // After the ranking, which needs every loser of an attested winner.
        const std::vector<std::vector<CandidateBound>> bounds = BoundInputs(*ViolationProfiles(evaluation));
        const FormNaming transcribed{FormWriting::Transcription, exportOptions.forms.symbols};
        // Printed with the text; on standard error beside the other formats, so that a script sees what is left out.
        AppendLines(options.format == ExportFormat::Text ? boundingNote : result.err, "",
                    BoundingReport(tableau, bounds, transcribed));
        // Removes the bounded candidates from the in-memory tableau and evaluation, so only the
        // export leaves them out.
        KeepContenders(tableau, evaluation, bounds);
    }
    const ExportResult exported = ExportTableau(options.format, tableau, evaluation, exportOptions);
    // On a failed export the notes are dropped and status 1 is returned; result.out is still empty
    // at this point.
    if (!exported.Written()) {
        AppendLines(result.err, "", exported.failures);
        result.exitCode = 1;
        return result;
    }
    // Notes are printed only with the text format: the ranking note, a blank line when both notes
    // are present, the bounding note, then a blank line before the tableau. Both notes end in a
    // line feed, so "R\n" and "B\n" give "R\n\nB\n\n".
    if (options.format == ExportFormat::Text && !(rankingNote + boundingNote).empty())
        result.out = rankingNote + (rankingNote.empty() || boundingNote.empty() ? "" : "\n") + boundingNote + "\n";
    // Appended with += so that any notes already placed in out stay above the tableau.
    result.out += exported.text;
    return result;
}

// Usage problems are printed with the tableau usage and return 2; otherwise RunAndPrint runs the
// command, which also catches exceptions thrown during the run.
int TableauMain(const std::vector<std::string>& arguments, const fs::path& programFolder)
{
    const auto parsed = ParseTableauArguments(arguments);
    if (const auto* usage = std::get_if<UsageError>(&parsed))
        return PrintUsageError(*usage, kTableauUsage);
    // The lambda captures parsed by reference, which is safe here because RunAndPrint calls it
    // before returning.
    return RunAndPrint([&] { return RunTableauCommand(std::get<TableauOptions>(parsed), programFolder); });
}

} // namespace qm::cli
