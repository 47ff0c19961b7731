#include "library/line_files.h"

#include "model/text.h"

namespace qm {

std::string TextLineFileText(const std::string& gridText) { return gridText + "\r\n"; }

std::string CorrespondenceFileText(const TPairs& corrCols)
{
    std::string text;
    for (const TPair& entry : corrCols)
        text += std::to_string(entry.first) + ":" + std::to_string(entry.second) + "\r\n";
    return text;
}

std::optional<std::string> ReadCorrespondenceText(std::string_view text, TPairs& corrCols)
{
    for (const std::string& line : SplitLines(text, /*stopAtNul=*/true)) {
        if (Trim(line).empty())
            continue;
        // The untrimmed line is read: a line without ":" has an empty first side.
        const size_t colon = line.find(':');
        const std::string before = colon == std::string::npos ? std::string() : line.substr(0, colon);
        const std::string after = colon == std::string::npos ? line : line.substr(colon + 1);
        const std::optional<int32_t> input = ReadInteger(before);
        if (!input)
            return FormatMessage(kInvalidIntegerFormat, {before});
        const std::optional<int32_t> output = ReadInteger(after);
        if (!output)
            return FormatMessage(kInvalidIntegerFormat, {after});
        corrCols.push_back(TPair{*input, *output});
    }
    return std::nullopt;
}

} // namespace qm
