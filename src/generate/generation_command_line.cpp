/*
 * Writes the command line that would repeat a generation from the shell, and the comment lines
 * that record it with its notes. Each enumerated option is written and read through one table of
 * names, so parsing and writing use the same words. Every free-form value passes through
 * ShellQuoted. GenerationComments puts "# " before the command and before each note.
 */
#include "generate/generation_command_line.h"

namespace qm {

namespace {

// The names of an option's values on the command line, one row each, read
// and written from the same rows.
template <typename Value>
struct ValueName {
    Value value;
    const char* name;
};

constexpr ValueName<CodaMoras> kCodaMorasNames[] = {
    {CodaMoras::Moraic, "moraic"}, {CodaMoras::NonMoraic, "nonmoraic"}, {CodaMoras::Both, "both"}};
constexpr ValueName<FootHeads> kFootHeadsNames[] = {
    {FootHeads::Left, "left"}, {FootHeads::Right, "right"}, {FootHeads::Both, "both"}};

// A linear search over the rows; a name no row holds gives nullopt.
template <typename Value, size_t N>
std::optional<Value> ValueNamed(const ValueName<Value> (&names)[N], std::string_view name)
{
    for (const ValueName<Value>& row : names)
        if (name == row.name)
            return row.value;
    return std::nullopt;
}

template <typename Value, size_t N>
const char* NameOf(const ValueName<Value> (&names)[N], Value value)
{
    for (const ValueName<Value>& row : names)
        if (row.value == value)
            return row.name;
    // A value missing from the table gives an empty name.
    return "";
}

} // namespace

std::optional<CodaMoras> CodaMorasNamed(std::string_view name) { return ValueNamed(kCodaMorasNames, name); }

std::optional<FootHeads> FootHeadsNamed(std::string_view name) { return ValueNamed(kFootHeadsNames, name); }

std::string ShellQuoted(std::string_view value)
{
    // A value of only these characters needs no quotes; an empty value is always quoted, so it
    // still stays one argument.
    const bool plain = !value.empty() && value.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                                 "0123456789_-.,:/@%+=") == std::string_view::npos;
    if (plain)
        return std::string(value);
    std::string quoted = "'";
    for (char c : value)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string GenerateCommandLine(std::string_view inputRow, const GenerationOptions& options,
                                const std::optional<std::string>& segmentsFile)
{
    std::string line = "quillmark-cli generate --input " + ShellQuoted(inputRow);
    if (segmentsFile)
        line += " --segments " + ShellQuoted(*segmentsFile);
    line += " --deletions " + std::to_string(options.deletions);
    // The symbol and change lists appear only when not empty, while the counts are always written.
    if (!options.insertSymbols.empty())
        line += " --insert " + ShellQuoted(SymbolListText(options.insertSymbols));
    line += " --insertions " + std::to_string(options.insertions);
    if (!options.changePairs.empty())
        line += " --change " + ShellQuoted(ChangeListText(options.changePairs));
    line += " --changes " + std::to_string(options.changes);
    line += " --nucleus " + ShellQuoted(options.nucleusFeature);
    line += " --onset " + std::to_string(options.maxOnset) + " --coda " + std::to_string(options.maxCoda);
    line += std::string(" --coda-moras ") + NameOf(kCodaMorasNames, options.codaMoras);
    // The unparsed and heads flags appear only with feet on, since Footings and
    // CountFootingsByFeet read them only then.
    if (options.feet) {
        line += " --feet";
        if (options.unparsedSyllables)
            line += " --unparsed";
        line += std::string(" --heads ") + NameOf(kFootHeadsNames, options.heads);
    }
    line += " --limit " + std::to_string(options.limit);
    return line;
}

std::vector<std::string> GenerationComments(std::string_view inputRow, const GenerationOptions& options,
                                            const std::vector<std::string>& notes,
                                            const std::optional<std::string>& segmentsFile)
{
    std::vector<std::string> lines{"# " + GenerateCommandLine(inputRow, options, segmentsFile)};
    for (const std::string& note : notes)
        lines.push_back("# " + note);
    return lines;
}

} // namespace qm
