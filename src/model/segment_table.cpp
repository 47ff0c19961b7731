#include "model/segment_table.h"

#include "model/read_file.h"
#include "model/text.h"

namespace qm {

SegmentTable SegmentTable::FromText(std::string_view text)
{
    SegmentTable table;
    for (std::string& line : SplitLines(text))
        if (!Trim(line).empty())
            table.lines_.push_back(std::move(line));
    return table;
}

std::vector<Feature> ReadFeatureItems(std::string_view list)
{
    // An item reads differently when no "|" is left anywhere in the rest of
    // the list. The last bar of the list answers that for every item, so a
    // long line is read in one pass instead of one search per item.
    const size_t lastBar = list.rfind('|');
    std::vector<Feature> items;
    size_t start = 0;
    size_t comma;
    while ((comma = list.find(',', start)) != std::string_view::npos) {
        const std::string_view item = list.substr(start, comma - start);
        Feature feature;
        if (lastBar == std::string_view::npos || lastBar < start) {
            feature.name = std::string(item);
        } else if (const size_t bar = item.find('|'); bar != std::string_view::npos) {
            feature.name = std::string(item.substr(bar + 1));
            feature.value = ReadInteger(item.substr(0, bar)).value_or(0);
        }
        // Otherwise the first bar lies past this item's comma: the name is
        // empty, and the value text would run over the comma, so it is 0.
        items.push_back(std::move(feature));
        start = comma + 1;
    }
    return items;
}

bool SegmentTable::HasSegmentLine() const
{
    for (const std::string& line : lines_)
        if (line.size() >= 2 && line[1] == ';')
            return true;
    return false;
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
    const FileBytes file = ReadWholeFile(programFolder / "segments.txt");
    if (!file.ok)
        return std::nullopt;
    return SegmentTable::FromText(file.bytes);
}

} // namespace qm
