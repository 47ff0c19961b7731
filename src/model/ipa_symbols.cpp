#include "model/ipa_symbols.h"

#include "model/text.h"

#include <fstream>
#include <sstream>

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
    std::ifstream file(programFolder / "ipa-symbols.txt", std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return IpaSymbols::FromText(text.str());
}

} // namespace qm
