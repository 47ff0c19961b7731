#pragma once
// How each typed segment symbol is shown: its IPA glyphs, read from
// ipa-symbols.txt beside segments.txt. Only the display changes; the grids,
// the files and every text keep the typed byte.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qm {

class IpaSymbols {
public:
    IpaSymbols() = default;
    // One "symbol;glyphs" line per symbol (CR, LF or CR LF); the glyphs are
    // UTF-8. Blank lines and lines that are not of that shape are passed over.
    static IpaSymbols FromText(std::string_view text);

    // The symbol's glyphs; a symbol the file does not list is shown as typed.
    std::string Glyphs(char symbol) const;
    bool Lists(char symbol) const { return !glyphs_[Slot(symbol)].empty(); }
    // Every listed symbol and its glyphs, in byte order.
    std::vector<std::pair<char, std::string>> Entries() const;

private:
    static size_t Slot(char symbol) { return static_cast<unsigned char>(symbol); }
    std::array<std::string, 256> glyphs_{};
};

// Reads programFolder/ipa-symbols.txt; nullopt when the file cannot be read.
std::optional<IpaSymbols> LoadIpaSymbols(const std::filesystem::path& programFolder);

} // namespace qm
