/*
 * Tests IpaSymbols, the map from one-byte segment symbols to display glyphs. It is checked against
 * the shipped data file, the segment key document and the segment table, along with its line
 * format. A local helper parses the key's markdown table, so the shipped file and the document
 * must list the same symbols with the same glyphs. A symbol that is not listed is shown as the
 * symbol itself.
 */
#include "model/ipa_symbols.h"
#include "model/segment_table.h"
#include "model/text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

using namespace qm;

namespace {

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The key's symbol table: rows "| `s` | glyphs | name | deviation |".
std::map<char, std::string> SymbolsOfKey(const std::string& key)
{
    std::map<char, std::string> symbols;
    for (const std::string& line : SplitLines(key)) {
        // A line is kept only if it starts with "| `", is at least 8 bytes long and has a backtick
        // at index 4. Header and divider rows are skipped, and so are rows whose symbol is longer
        // than one byte.
        if (line.rfind("| `", 0) != 0 || line.size() < 8 || line[4] != '`')
            continue;
        // The glyphs are the second cell. For "| `S` | x | n | d |", the search for "| " from
        // index 5 finds index 6, so the cell starts at 8 and ends before " |" at 9, giving "x". A
        // later row with the same symbol overwrites an earlier one.
        const size_t glyphsStart = line.find("| ", 5) + 2;
        const size_t glyphsEnd = line.find(" |", glyphsStart);
        symbols[line[3]] = line.substr(glyphsStart, glyphsEnd - glyphsStart);
    }
    return symbols;
}

} // namespace

TEST(IpaSymbols, ShippedFileAgreesWithTheSegmentKey)
{
    const auto shipped = LoadIpaSymbols(QM_SOURCE_DIR "/data");
    ASSERT_TRUE(shipped);
    const std::map<char, std::string> key = SymbolsOfKey(ReadFile(QM_SOURCE_DIR "/docs/segments-key.md"));
    ASSERT_EQ(key.size(), 72u); // the key's table was read at all
    const auto entries = shipped->Entries();
    // Turning the entries into a map makes the comparison ignore their order.
    const std::map<char, std::string> file(entries.begin(), entries.end());
    EXPECT_EQ(file, key);
}

TEST(IpaSymbols, EverySegmentOfTheTableHasGlyphsAndTheBuildFolderHasTheFile)
{
    const auto table = LoadSegmentTable(QM_SOURCE_DIR "/data");
    // QM_BINARY_DIR points at the copy beside the built programs, not at the source data.
    const auto beside = LoadIpaSymbols(QM_BINARY_DIR);
    ASSERT_TRUE(table);
    ASSERT_TRUE(beside) << "ipa-symbols.txt is not copied beside the programs";
    // The first byte of each table line is its symbol, and every such symbol must have glyphs.
    for (const std::string& line : table->Lines())
        EXPECT_TRUE(beside->Lists(line[0])) << line[0];
    EXPECT_EQ(beside->Glyphs('S'), "\xCA\x83");  // ʃ
    EXPECT_EQ(beside->Glyphs('$'), "t\xCA\x83"); // tʃ, two glyphs
}

TEST(IpaSymbols, ReadingRulesAndUnlistedSymbolsShownAsTyped)
{
    // The text mixes CRLF, CR and LF endings. It also holds a line with no ";" after its first
    // byte, an empty line and a line whose glyphs are only a blank.
    const IpaSymbols symbols = IpaSymbols::FromText("S;\xCA\x83\r\nN;\xC5\x8B\rbad line\n;;x\n\nE; \nx;  \xC3\xA6 \n");
    EXPECT_EQ(symbols.Glyphs('S'), "\xCA\x83");
    EXPECT_EQ(symbols.Glyphs('N'), "\xC5\x8B");
    EXPECT_EQ(symbols.Glyphs(';'), "x");          // the first byte is the symbol, whatever it is
    EXPECT_EQ(symbols.Glyphs('x'), "\xC3\xA6");    // blanks around the glyphs go
    EXPECT_FALSE(symbols.Lists('E'));              // no glyphs: not listed
    EXPECT_EQ(symbols.Glyphs('E'), "E");
    EXPECT_EQ(symbols.Glyphs('@'), "@");           // unlisted: as typed
    EXPECT_FALSE(symbols.Lists('b'));
    EXPECT_FALSE(LoadIpaSymbols("/nonexistent-folder"));
}
