#include "cli/cli_options.h"

#include "model/read_file.h"
#include "workbench/grid.h"

#include <tuple>

namespace qm::cli {

namespace {

// An optional "-" and one or more decimal digits, within the 32-bit range.
std::optional<int32_t> ReadStrictInteger(const std::string& text)
{
    size_t pos = text.size() > 0 && text[0] == '-' ? 1 : 0;
    if (pos == text.size())
        return std::nullopt;
    int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        if (text[pos] < '0' || text[pos] > '9')
            return std::nullopt;
        value = value * 10 + (text[pos] - '0');
        if (value > int64_t{INT32_MAX} + 1)
            return std::nullopt;
    }
    if (text[0] == '-')
        value = -value;
    if (value > INT32_MAX || value < INT32_MIN)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

// Reads a file named on the command line once: a regular file, or a pipe
// the shell opened for the run ("<(command)", /dev/stdin fed by a pipe).
std::variant<std::string, UsageError> ReadArgumentFile(const std::string& option, const std::string& file)
{
    FileBytes read = ReadWholeFile(file, AlsoAccept::OpenPipes);
    if (!read.ok)
        return UsageError{option + ": " + read.message};
    return std::move(read.bytes);
}

} // namespace

std::optional<TPairs> ParseCorrPairs(const std::string& list)
{
    TPairs lines;
    if (list.empty())
        return lines;
    size_t begin = 0;
    for (;;) {
        const size_t comma = list.find(',', begin);
        const std::string entry = list.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin);
        const size_t colon = entry.find(':');
        if (colon == std::string::npos)
            return std::nullopt;
        const std::optional<int32_t> in = ReadStrictInteger(entry.substr(0, colon));
        const std::optional<int32_t> out = ReadStrictInteger(entry.substr(colon + 1));
        if (!in || !out)
            return std::nullopt;
        lines.push_back({*in, *out});
        if (comma == std::string::npos)
            return lines;
        begin = comma + 1;
    }
}

std::variant<RunOptions, UsageError> ParseArguments(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return UsageError{"no subcommand given"};
    if (arguments[0] != "run")
        return UsageError{"unknown subcommand \"" + arguments[0] + "\""};

    RunOptions options;
    std::optional<std::string> segmentsFile, constraintTreeFile;
    for (size_t i = 1; i < arguments.size(); i += 2) {
        const std::string& option = arguments[i];
        if (i + 1 >= arguments.size())
            return UsageError{option.rfind("--", 0) == 0 ? option + " needs a value"
                                                         : "unexpected argument \"" + option + "\""};
        const std::string& value = arguments[i + 1];
        if (option == "--input" || option == "--output" || option == "--constraint") {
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
