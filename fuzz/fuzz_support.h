#pragma once
// What every fuzz target shares: a platform stand-in that only keeps the
// sentences shown, the program's own segment table, the byte helpers that cut
// a fuzz input into grid rows and correspondence lines, and Require, which
// turns a broken property into a crash that libFuzzer records.

#include "model/representation.h"
#include "model/segment_table.h"
#include "model/text.h"
#include "workbench/recording_services.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace qm::fuzz {

inline void Require(bool holds, const char* property)
{
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

// A headless run that can tell whether a message box was raised.
class NullServices : public RecordingServices {
public:
    bool Showed(const std::string& sentence) const
    {
        return std::find(messages.begin(), messages.end(), sentence) != messages.end();
    }
};

// The segment table the program ships, read once.
inline const SegmentTable& ShippedSegmentTable()
{
    static const SegmentTable table = [] {
        std::ifstream file(std::string(QM_SOURCE_DIR) + "/data/segments.txt", std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return SegmentTable::FromText(text.str());
    }();
    return table;
}

// The fuzz inputs of the command targets are text, so that their seeds can
// be read and written by hand: lines, and sections of lines separated by a
// line "%%". A line ends at LF; a CR before it is dropped.
inline std::vector<std::string> InputLines(std::string_view text)
{
    std::vector<std::string> lines;
    size_t begin = 0;
    while (begin <= text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string_view::npos)
            end = text.size();
        std::string line(text.substr(begin, end - begin));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        begin = end + 1;
    }
    return lines;
}

inline std::vector<std::string> InputSections(std::string_view text)
{
    std::vector<std::string> sections(1);
    for (const std::string& line : InputLines(text)) {
        if (line == "%%") {
            sections.emplace_back();
            continue;
        }
        sections.back() += line;
        sections.back() += "\r\n";
    }
    return sections;
}

// A grid row as a saved text line can hold it: any byte but the line breaks
// (the grid keeps the first 50).
inline std::string RowOf(std::string line)
{
    line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
    return line;
}

// Correspondence entries written "input:output", separated by blanks; any
// int, -1 included. A side that is no integer counts as 0.
inline TPairs CorrColsOf(const std::string& line)
{
    TPairs corrCols;
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
        const size_t colon = word.find(':');
        const std::string first = word.substr(0, colon);
        const std::string second = colon == std::string::npos ? std::string() : word.substr(colon + 1);
        corrCols.push_back({ReadInteger(first).value_or(0), ReadInteger(second).value_or(0)});
    }
    return corrCols;
}

} // namespace qm::fuzz
