/*
 * Turns the arguments after "generate" into GenerateOptions, then runs the candidate generator and
 * turns its result into standard output, standard error and an exit code. ParseGenerateArguments
 * checks each option as it is met and reads and checks the --segments file before anything runs,
 * so RunGenerateCommand only chooses between that text and the program folder's table.
 * RunGenerateCommand gives exit 2 with the usage text when the generator reports problems, and
 * exit 1 with the notes when there is no candidate. Otherwise it writes the comment lines followed
 * by one candidate line per candidate. GenerateMain joins the two, printing a usage error instead
 * of running when parsing fails.
 */
#include "cli/cli_generate.h"

#include "cli/cli_segments.h"

#include "generate/candidate_generator.h"
#include "generate/generation_command_line.h"
#include "model/text.h"
#include "tableau/tableau.h"

#include <climits>
#include <cstdio>
#include <exception>

namespace qm::cli {

namespace {

// The options that take a number, and where each goes.
struct CountOption {
    // Compared exactly against the whole argument.
    const char* name;
    // Points at a local optional of ParseGenerateArguments, so a match writes straight into it.
    std::optional<int>* value;
};

// Tab-separated fields: the word "candidate", the row, the pairs as PairsText writes them, and a
// literal 0, ending with a newline.
std::string CandidateLine(const GeneratedCandidate& candidate)
{
    return "candidate\t" + candidate.row + "\t" + PairsText(candidate.pairs) + "\t0\n";
}

} // namespace

std::variant<GenerateOptions, UsageError> ParseGenerateArguments(const std::vector<std::string>& arguments)
{
    GenerateOptions options;
    GenerationOptions& generation = options.generation;
    std::optional<std::string> input, segmentsFile;
    std::optional<int> deletions, insertions, changes, onset, coda, limit;
    bool heads = false;
    // A repeated count option overwrites the same local, so the last one counts.
    const CountOption counts[] = {{"--deletions", &deletions}, {"--insertions", &insertions},
                                  {"--changes", &changes},     {"--onset", &onset},
                                  {"--coda", &coda},           {"--limit", &limit}};
    // Only --feet and --unparsed stand alone; every other argument must be an option followed by
    // its value. For example, for "--input abc --feet", i=0 reads "abc" and moves i to 1, the loop
    // then moves i to 2, and --feet sets the flag.
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--feet" || argument == "--unparsed") {
            (argument == "--feet" ? generation.feet : generation.unparsedSyllables) = true;
            continue;
        }
        // rfind with position 0 only tests whether the argument starts with "--".
        if (argument.rfind("--", 0) != 0)
            return UsageError{"unexpected argument \"" + argument + "\""};
        // An option in last place has no value after it.
        if (i + 1 >= arguments.size())
            return UsageError{argument + " needs a value"};
        // The value is taken as it is, even when it starts with "--": "--input --feet" makes the
        // input "--feet".
        const std::string& value = arguments[++i];
        std::string problem;
        if (argument == "--input") {
            input = value;
        } else if (argument == "--segments") {
            segmentsFile = value;
        } else if (argument == "--insert") {
            std::optional<std::vector<char>> symbols = ParseSymbolList(value, &problem);
            if (!symbols)
                return UsageError{"--insert: " + problem};
            generation.insertSymbols = std::move(*symbols);
        } else if (argument == "--change") {
            std::optional<std::vector<SymbolChange>> pairs = ParseChangeList(value, &problem);
            if (!pairs)
                return UsageError{"--change: " + problem};
            generation.changePairs = std::move(*pairs);
        } else if (argument == "--nucleus") {
            generation.nucleusFeature = value;
        } else if (argument == "--coda-moras") {
            std::optional<CodaMoras> moras = CodaMorasNamed(value);
            if (!moras)
                return UsageError{"--coda-moras expects moraic, nonmoraic or both, not \"" + value + "\""};
            generation.codaMoras = *moras;
        } else if (argument == "--heads") {
            std::optional<FootHeads> named = FootHeadsNamed(value);
            if (!named)
                return UsageError{"--heads expects left, right or both, not \"" + value + "\""};
            generation.heads = *named;
            heads = true;
        } else {
            // A linear search of the six count options; an argument that matches none of them is
            // an unknown option.
            const CountOption* count = nullptr;
            for (const CountOption& candidate : counts)
                if (argument == candidate.name)
                    count = &candidate;
            if (!count)
                return UsageError{"unknown option \"" + argument + "\""};
            *count->value = ReadDigits(value);
            // An empty result from ReadDigits means the value is not a whole number.
            if (!*count->value)
                return UsageError{argument + " expects a whole number, not \"" + value + "\""};
        }
    }
    if (!input)
        return UsageError{"no --input ROW given"};
    // This is checked after the loop, so --feet may come before or after --unparsed and --heads.
    if ((generation.unparsedSyllables || heads) && !generation.feet)
        return UsageError{"--unparsed and --heads are options of feet: add --feet"};
    options.input = *input;
    // A list of symbols or pairs alone asks for one operation of its kind.
    generation.deletions = deletions.value_or(0);
    // For example, "--insert ?,@" alone gives 1 insertion, while adding "--insertions 0" keeps it
    // at 0.
    generation.insertions = insertions.value_or(generation.insertSymbols.empty() ? 0 : 1);
    generation.changes = changes.value_or(generation.changePairs.empty() ? 0 : 1);
    // Without --onset or --coda, the values already in GenerationOptions are kept.
    generation.maxOnset = onset.value_or(generation.maxOnset);
    generation.maxCoda = coda.value_or(generation.maxCoda);
    // The limit is held as an int while parsing and stored as size_t; without --limit the existing
    // limit passes through unchanged.
    generation.limit = static_cast<size_t>(limit.value_or(static_cast<int>(generation.limit)));
    // The file is read and checked here, so an unusable table is a usage error before any
    // generation starts.
    if (segmentsFile) {
        std::variant<std::string, UsageError> segments = ReadSegmentsArgument(*segmentsFile);
        if (auto* failure = std::get_if<UsageError>(&segments))
            return *failure;
        options.segmentsText = std::move(std::get<std::string>(segments));
        options.segmentsFile = *segmentsFile;
    }
    return options;
}

CommandResult RunGenerateCommand(const GenerateOptions& options, const std::filesystem::path& programFolder)
{
    CommandResult result;
    // Holds either the table or the sentence that explains why there is none.
    std::variant<SegmentTable, std::string> segments = SegmentTableFor(options.segmentsText, programFolder);
    if (const auto* missing = std::get_if<std::string>(&segments)) {
        result.err = *missing + "\n";
        result.exitCode = 2;
        return result;
    }
    const Generation generation =
        GenerateCandidates(options.input, options.generation, std::get<SegmentTable>(segments));
    // Each problem gets the program prefix, and the usage text follows all of them.
    if (!generation.problems.empty()) {
        for (const std::string& problem : generation.problems)
            result.err += "quillmark-cli: " + problem + "\n";
        result.err += kGenerateUsage;
        result.exitCode = 2;
        return result;
    }
    const std::vector<std::string> notes = GenerationNotes(generation, options.generation);
    // An empty result is exit 1 and not a usage error; the notes explain what the options left
    // out.
    if (generation.candidates.empty()) {
        result.err =
            "quillmark-cli: the input /" + ShownRow(options.input) + "/ gives no candidate with these options.\n";
        for (const std::string& note : notes)
            result.err += note + "\n";
        result.exitCode = 1;
        return result;
    }
    // The notes stay with the lines, so that a file holding them still tells what was left out.
    for (const std::string& comment : GenerationComments(options.input, options.generation, notes, options.segmentsFile))
        result.out += comment + "\n";
    // When candidates exist the notes also go to standard error, and the exit code is left as
    // CommandResult sets it.
    for (const std::string& note : notes)
        result.err += note + "\n";
    for (const GeneratedCandidate& candidate : generation.candidates)
        result.out += CandidateLine(candidate);
    return result;
}

int GenerateMain(const std::vector<std::string>& arguments, const std::filesystem::path& programFolder)
{
    const auto parsed = ParseGenerateArguments(arguments);
    if (const auto* usage = std::get_if<UsageError>(&parsed))
        return PrintUsageError(*usage, kGenerateUsage);
    // Reached only when parsing succeeded, so the variant holds GenerateOptions here.
    return RunAndPrint([&] { return RunGenerateCommand(std::get<GenerateOptions>(parsed), programFolder); });
}

} // namespace qm::cli
