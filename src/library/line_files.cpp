/*
 * Writes and reads a group's correspondence lines. CorrespondenceFileText writes one "in:out" line
 * per pair, and ReadCorrespondenceText reads such lines back through ReadInteger. ParseCorrPairs
 * reads the comma-separated script form with its own strict integer reader. TextLineFileText only
 * appends CR LF to the grid's text.
 */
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
        // Only the first ":" splits, so "1:2:3" gives before "1" and after "2:3"; "5" gives an
        // empty before and after "5".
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

namespace {

// An optional "-" and one or more decimal digits, within the 32-bit range.
std::optional<int32_t> ReadStrictInteger(std::string_view text)
{
    // An empty text or a lone "-" has no digits and is refused here.
    size_t pos = text.size() > 0 && text[0] == '-' ? 1 : 0;
    if (pos == text.size())
        return std::nullopt;
    int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        if (text[pos] < '0' || text[pos] > '9')
            return std::nullopt;
        value = value * 10 + (text[pos] - '0');
        // The bound is INT32_MAX + 1 so that "-2147483648" passes; the check after each digit
        // keeps the int64 sum from overflowing.
        if (value > int64_t{INT32_MAX} + 1)
            return std::nullopt;
    }
    if (text[0] == '-')
        value = -value;
    if (value > INT32_MAX || value < INT32_MIN)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

} // namespace

std::optional<TPairs> ParseCorrPairs(std::string_view list)
{
    TPairs lines;
    // An empty list is no lines, but an empty entry is not: "0:0," leaves an empty last entry with
    // no ":", and the whole list is refused.
    if (list.empty())
        return lines;
    size_t begin = 0;
    for (;;) {
        const size_t comma = list.find(',', begin);
        const std::string_view entry = list.substr(begin, comma == std::string_view::npos ? std::string_view::npos : comma - begin);
        const size_t colon = entry.find(':');
        if (colon == std::string_view::npos)
            return std::nullopt;
        const std::optional<int32_t> in = ReadStrictInteger(entry.substr(0, colon));
        const std::optional<int32_t> out = ReadStrictInteger(entry.substr(colon + 1));
        if (!in || !out)
            return std::nullopt;
        lines.push_back({*in, *out});
        if (comma == std::string_view::npos)
            return lines;
        begin = comma + 1;
    }
}

} // namespace qm
