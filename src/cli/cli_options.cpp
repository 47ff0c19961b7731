/*
 * Parses the "run" command line into RunOptions and reads the files it names. ParseArguments takes
 * the arguments as option and value pairs, checking grid rows and correspondence pairs as it goes.
 * Only after the loop does it read the --segments and --constraint-tree files through
 * ReadArgumentFile, so a repeated option reads only its last file and a failed read becomes a
 * usage error.
 */
#include "cli/cli_options.h"

#include "model/read_file.h"
#include "workbench/grid.h"

#include <tuple>

namespace qm::cli {

std::variant<std::string, UsageError> ReadArgumentFile(const std::string& option, const std::string& file)
{
    // Regular files and open pipes are accepted; on failure the reader's message is prefixed with
    // the option name.
    FileBytes read = ReadWholeFile(file, AlsoAccept::OpenPipes);
    if (!read.ok)
        return UsageError{option + ": " + read.message};
    return std::move(read.bytes);
}

std::variant<RunOptions, UsageError> ParseArguments(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return UsageError{"no subcommand given"};
    if (arguments[0] != "run")
        return UsageError{"unknown subcommand \"" + arguments[0] + "\""};

    RunOptions options;
    std::optional<std::string> segmentsFile, constraintTreeFile;
    // arguments[0] is "run", so pairs start at 1. For ["run","--input"], i=1 and i+1=2 reaches the
    // size, giving "--input needs a value"; a lone trailing "abc" gives "unexpected argument".
    for (size_t i = 1; i < arguments.size(); i += 2) {
        const std::string& option = arguments[i];
        if (i + 1 >= arguments.size())
            return UsageError{option.rfind("--", 0) == 0 ? option + " needs a value"
                                                         : "unexpected argument \"" + option + "\""};
        const std::string& value = arguments[i + 1];
        if (option == "--input" || option == "--output" || option == "--constraint") {
            // The length limit comes from Grid::kColumns, while the message states 50.
            if (value.size() > static_cast<size_t>(Grid::kColumns))
                return UsageError{option + " is longer than 50 characters"};
            (option == "--input" ? options.input : option == "--output" ? options.output : options.constraint) = value;
        } else if (option == "--corr") {
            std::optional<TPairs> lines = ParseCorrPairs(value);
            if (!lines)
                return UsageError{"--corr expects i:o pairs of integers separated by commas"};
            options.corrCols = std::move(*lines);
        } else if (option == "--segments") {
            segmentsFile = value;
        } else if (option == "--constraint-tree") {
            constraintTreeFile = value;
        } else {
            return UsageError{"unknown option \"" + option + "\""};
        }
    }
    // Only the files that won are read, each once.
    const std::tuple<std::optional<std::string>*, std::optional<std::string>*, const char*> files[] = {
        {&segmentsFile, &options.segmentsText, "--segments"},
        {&constraintTreeFile, &options.constraintTreeText, "--constraint-tree"},
    };
    // Each entry names the chosen file, the text it fills and the option used in messages; a file
    // that was never given is skipped.
    for (auto [file, text, option] : files) {
        if (!*file)
            continue;
        auto read = ReadArgumentFile(option, **file);
        if (auto* usage = std::get_if<UsageError>(&read))
            return *usage;
        *text = std::move(std::get<std::string>(read));
    }
    return options;
}

} // namespace qm::cli
