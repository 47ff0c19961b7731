#include "model/ipa_symbols.h"

#include "model/read_file.h"
#include "model/text.h"

namespace qm {

IpaSymbols IpaSymbols::FromText(std::string_view text)
{
    IpaSymbols symbols;
    for (const std::string& line : SplitLines(text)) {
        if (line.size() < 3 || line[1] != ';')
            continue;
        const std::string glyphs = Trim(std::string_view(line).substr(2));
        if (!glyphs.empty())
            symbols.glyphs_[Slot(line[0])] = glyphs;
    }
    return symbols;
}

std::string IpaSymbols::Glyphs(char symbol) const
{
    const std::string& glyphs = glyphs_[Slot(symbol)];
    return glyphs.empty() ? std::string(1, symbol) : glyphs;
}

std::vector<std::pair<char, std::string>> IpaSymbols::Entries() const
{
    std::vector<std::pair<char, std::string>> entries;
    for (size_t slot = 0; slot < glyphs_.size(); ++slot)
        if (!glyphs_[slot].empty())
            entries.emplace_back(static_cast<char>(slot), glyphs_[slot]);
    return entries;
}

std::optional<IpaSymbols> LoadIpaSymbols(const std::filesystem::path& programFolder)
{
    // A FIFO or a device in its place must not hang the start-up: the one
    // reader refuses those, and the symbols are then shown as typed.
    const FileBytes file = ReadWholeFile(programFolder / "ipa-symbols.txt");
    if (!file.ok)
        return std::nullopt;
    return IpaSymbols::FromText(file.bytes);
}

} // namespace qm
