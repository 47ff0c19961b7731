#pragma once
// The generate command of quillmark-cli written out: the command line that
// gives a set of generated candidates again, and the "#" lines kept above
// those candidates wherever they go (the command's output, a tableau file
// the window saves), so that a file tells how its candidates were made. The
// command and the window write them from here alike.

#include "generate/generation_options.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// The values of --coda-moras and --heads by their names on the command line
// ("moraic", "nonmoraic", "both"; "left", "right", "both"); nothing for any other name.
std::optional<CodaMoras> CodaMorasNamed(std::string_view name);
std::optional<FootHeads> FootHeadsNamed(std::string_view name);

// A value as a shell reads it back: in single quotes when it holds anything
// but letters, digits and a few marks the shell leaves alone.
std::string ShellQuoted(std::string_view value);

// "quillmark-cli generate --input ROW ...": every option written, defaults
// included, so that the line gives the same candidates when run; --segments
// only when a segment file was named.
std::string GenerateCommandLine(std::string_view inputRow, const GenerationOptions& options,
                                const std::optional<std::string>& segmentsFile = std::nullopt);

// The comment lines above generated candidates, without line breaks: the
// command line, then each note of what the generation left out
// (GenerationNotes), each after "# ".
std::vector<std::string> GenerationComments(std::string_view inputRow, const GenerationOptions& options,
                                            const std::vector<std::string>& notes,
                                            const std::optional<std::string>& segmentsFile = std::nullopt);

} // namespace qm
