// The segment table reader: any bytes as segments.txt, then a lookup of every
// byte as a symbol, compared with the table's reading rules applied literally
// (one scan of the line per item, 1-based positions, as a reader of the file
// format would do it by hand).

#include "fuzz_support.h"

#include <cstdint>
#include <string_view>

namespace {

using qm::Feature;

// The lines of the file: a line ends at CR, LF or CR LF; lines that are empty
// after trimming blanks and control bytes are skipped.
std::vector<std::string> LiteralLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::string line;
    bool open = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(line);
            line.clear();
            open = false;
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line.push_back(text[i]);
            open = true;
        }
    }
    if (open)
        lines.push_back(line);
    std::vector<std::string> kept;
    for (const std::string& each : lines)
        if (!qm::Trim(each).empty())
            kept.push_back(each);
    return kept;
}

// The items of a feature list, position by position: c the first ",", b the
// first "|" (0 when none), the name between them, the value before b.
std::vector<Feature> LiteralItems(std::string r)
{
    std::vector<Feature> items;
    while (r.find(',') != std::string::npos) {
        const size_t c = r.find(',') + 1;
        const size_t bar = r.find('|');
        const size_t b = bar == std::string::npos ? 0 : bar + 1;
        Feature item;
        if (b == 0)
            item.name = r.substr(0, c - 1);
        else if (b < c)
            item.name = r.substr(b, c - b - 1);
        item.value = qm::ReadInteger(r.substr(0, b == 0 ? 0 : b - 1)).value_or(0);
        items.push_back(item);
        r = r.substr(c);
    }
    return items;
}

std::vector<Feature> LiteralLookup(const std::vector<std::string>& lines, char symbol)
{
    std::vector<Feature> features;
    for (const std::string& line : lines) {
        const size_t semicolon = line.find(';');
        if (semicolon == std::string::npos || line.substr(0, semicolon) != std::string(1, symbol))
            continue;
        const std::vector<Feature> items = LiteralItems(line.substr(semicolon + 1));
        features.insert(features.end(), items.begin(), items.end());
    }
    return features;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const qm::SegmentTable table = qm::SegmentTable::FromText(text);
    const std::vector<std::string> lines = LiteralLines(text);
    qm::fuzz::Require(table.Lines() == lines, "the table keeps exactly the non-blank lines");
    for (int code = 0; code < 256; ++code) {
        const char symbol = static_cast<char>(code);
        qm::fuzz::Require(table.Lookup(symbol) == LiteralLookup(lines, symbol),
                          "a lookup yields the items the reading rules give");
    }
    return 0;
}
