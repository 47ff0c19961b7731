#pragma once
// The segment table: which features, with which values, each segment symbol
// carries. Kept as the file's lines; a line is read only when looked up.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qm {

struct Feature {
    std::string name;
    int32_t value = 0;
    bool operator==(const Feature&) const = default;
};

class SegmentTable {
public:
    SegmentTable() = default;
    // Splits the file's text into lines (CR, LF or CR LF).
    static SegmentTable FromText(std::string_view text);

    // Every line whose symbol equals the one-character symbol contributes its
    // items, in line order then item order. An unlisted symbol yields nothing.
    std::vector<Feature> Lookup(char symbol) const;

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Empty() const { return lines_.empty(); }
    // Whether any line gives a symbol its features: a symbol, then ";" (the lines Lookup reads).
    bool HasSegmentLine() const;

private:
    std::vector<std::string> lines_;
};

// The items of one line's feature list (the text after its first ";").
std::vector<Feature> ReadFeatureItems(std::string_view featureList);

// Reads programFolder/segments.txt; nullopt when it cannot be read (missing,
// not a regular file, unreadable or over the size limit of every file read).
std::optional<SegmentTable> LoadSegmentTable(const std::filesystem::path& programFolder);

// Sentence shown when segments.txt is missing at start, or cannot be read.
inline constexpr const char* kMissingSegmentsMessage =
    "The segment file segments.txt is missing from the program folder, so segments will have no "
    "features. Please reinstall the software.";

} // namespace qm
