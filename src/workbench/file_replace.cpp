/*
 * Decides a save's final name and whether it may be written. FinalFileToWrite adds the extension
 * when it is missing, then MayWriteFile asks Services about replacing only when something of that
 * name already exists.
 */
#include "workbench/file_replace.h"

#include "model/text.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace qm {

namespace {

bool EndsWithIgnoringCase(const std::string& text, const std::string& tail)
{
    if (text.size() < tail.size())
        return false;
    // Compares from the end, lowercasing each byte as an unsigned char so that tolower never
    // receives a negative value. For example, "fig.SVG" ends with ".svg".
    return std::equal(tail.begin(), tail.end(), text.end() - static_cast<std::ptrdiff_t>(tail.size()),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                  std::tolower(static_cast<unsigned char>(b)); });
}

} // namespace

std::string ReplaceFileQuestion(const std::filesystem::path& file)
{
    // Only the file's own name goes into the question, with its control bytes escaped.
    return FormatMessage(kReplaceFileFormat, {EscapedControls(file.filename().string())});
}

bool MayWriteFile(Services& services, const std::filesystem::path& file)
{
    std::error_code error;
    // A link that leads nowhere is a name in use too: writing would replace it.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, error)))
        return true;
    return services.AskToReplaceFile(ReplaceFileQuestion(file));
}

std::optional<std::filesystem::path> FinalFileToWrite(Services& services, const std::filesystem::path& chosen,
                                                      const std::string& extension)
{
    if (chosen.empty())
        return std::nullopt;
    std::filesystem::path file = chosen;
    // For example, "fig" with ".pdf" becomes "fig.pdf", while "fig.PDF" stays as it is.
    if (!EndsWithIgnoringCase(file.filename().string(), extension))
        file += extension;
    // The question is asked of the final name, because that is the file the write would replace.
    if (!MayWriteFile(services, file))
        return std::nullopt;
    return file;
}

} // namespace qm
