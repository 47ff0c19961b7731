#include "model/segment_table.h"

#include "model/text.h"

#include <fstream>
#include <sstream>

namespace qm {

SegmentTable SegmentTable::FromText(std::string_view text)
{
    SegmentTable table;
    for (std::string& line : SplitLines(text))
        if (!Trim(line).empty())
            table.lines_.push_back(std::move(line));
    return table;
}

std::vector<Feature> ReadFeatureItems(std::string_view rest)
{
    std::vector<Feature> items;
    size_t comma;
    while ((comma = rest.find(',')) != std::string_view::npos) {
        const size_t bar = rest.find('|');
        Feature item;
        if (bar == std::string_view::npos) {
            item.name = std::string(rest.substr(0, comma));
        } else {
            if (bar < comma)
                item.name = std::string(rest.substr(bar + 1, comma - bar - 1));
            item.value = ReadInteger(rest.substr(0, bar)).value_or(0);
        }
        items.push_back(std::move(item));
        rest = rest.substr(comma + 1);
    }
    return items;
}

std::vector<Feature> SegmentTable::Lookup(char symbol) const
{
    std::vector<Feature> features;
    for (const std::string& line : lines_) {
        const size_t semicolon = line.find(';');
        if (semicolon != 1 || line[0] != symbol)
            continue;
        std::vector<Feature> items = ReadFeatureItems(std::string_view(line).substr(semicolon + 1));
        features.insert(features.end(), items.begin(), items.end());
    }
    return features;
}

std::optional<SegmentTable> LoadSegmentTable(const std::filesystem::path& programFolder)
{
    std::ifstream file(programFolder / "segments.txt", std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return SegmentTable::FromText(text.str());
}

} // namespace qm
