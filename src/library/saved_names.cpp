#include "library/saved_names.h"

#include "model/text.h"

namespace qm {

namespace {

// A byte 0 cannot be shown in a message; it is left out of the shown name.
std::string ShownName(const std::string& name)
{
    std::string shown;
    for (char c : name)
        if (c != '\0')
            shown.push_back(c);
    return shown;
}

} // namespace

std::optional<std::string> UnusableSavedNameMessage(const std::string& name)
{
    const bool unusable = name == "." || name == ".." || name.find('/') != std::string::npos ||
                          name.find('\0') != std::string::npos;
    if (!unusable)
        return std::nullopt;
    return FormatMessage(kUnusableNameFormat, {ShownName(name)});
}

std::filesystem::path SavedFilePath(const std::filesystem::path& folder, const std::string& name,
                                    const std::string& extension)
{
    return folder / (name + extension);
}

} // namespace qm
