/*
 * Byte-level text helpers: trimming, strict integer and digit parsing, line splitting, %s/%d
 * substitution, escaping of control bytes and a UTF-8 check. They use no locale and cast to
 * unsigned char wherever a byte's value is compared, and the parsers refuse text rather than
 * truncate it.
 */
#include "model/text.h"

#include <charconv>
#include <climits>

namespace qm {

namespace {
// The cast makes bytes 128 and above compare as large values, so a signed char cannot turn UTF-8
// bytes into blanks.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 32; }
} // namespace

std::string Trim(std::string_view text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlankOrControl(text[begin]))
        ++begin;
    while (end > begin && IsBlankOrControl(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}

std::optional<int32_t> ReadInteger(std::string_view text)
{
    size_t pos = 0;
    // Only leading spaces are skipped; any trailing byte, even a blank, fails the end check, so
    // "12 " gives nullopt.
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const size_t digitsBegin = pos;
    int64_t value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        // Stopping just past 2147483648 lets "-2147483648" through and keeps a long run of digits
        // from overflowing the 64-bit sum; "2147483648" is refused below.
        if (value > 2147483648LL)
            return std::nullopt;
        ++pos;
    }
    if (pos == digitsBegin || pos != text.size())
        return std::nullopt;
    if (negative)
        value = -value;
    if (value > INT32_MAX || value < INT32_MIN)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

std::vector<std::string> SplitLines(std::string_view text, bool stopAtNul)
{
    if (stopAtNul) {
        const size_t nul = text.find('\0');
        if (nul != std::string_view::npos)
            text = text.substr(0, nul);
    }
    std::vector<std::string> lines;
    std::string current;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(current);
            current.clear();
            // A CR directly followed by LF counts as one break, so "a", CR, LF, "b" gives two
            // lines, not three.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            current.push_back(c);
        }
        ++i;
    }
    if (!current.empty())
        lines.push_back(current);
    return lines;
}

std::string FormatMessage(std::string_view format, const std::vector<std::string>& args)
{
    std::string result;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && (format[i + 1] == 's' || format[i + 1] == 'd')) {
            // A placeholder with no text left is dropped, and texts beyond the placeholders are
            // ignored; a % before any other byte is copied as it stands.
            if (next < args.size())
                result += args[next++];
            ++i;
        } else {
            result.push_back(format[i]);
        }
    }
    return result;
}

std::optional<int> ReadDigits(std::string_view text)
{
    // At most ten digits keeps the sum within long long (9999999999 at most); the INT_MAX check
    // then refuses the rest.
    if (text.empty() || text.size() > 10)
        return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

std::string EscapedControls(std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes 128 and above pass unchanged, so UTF-8 text stays readable; a tab becomes \x09.
        if (byte >= 32 && byte != 127) {
            escaped += c;
            continue;
        }
        escaped += "\\x";
        escaped += kHex[byte >> 4];
        escaped += kHex[byte & 15];
    }
    return escaped;
}

std::string EscapedControlsKeepingLineFeeds(std::string_view text)
{
    std::string escaped;
    size_t begin = 0;
    for (;;) {
        const size_t end = text.find('\n', begin);
        // Each piece between line feeds is escaped alone; a text ending in a line feed ends with
        // an empty piece.
        escaped += EscapedControls(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
        if (end == std::string_view::npos)
            return escaped;
        escaped += '\n';
        begin = end + 1;
    }
}

bool IsValidUtf8(std::string_view text)
{
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        uint32_t code = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false; // a continuation byte, or a lead that only overlong or too large sequences have
        }
        // Checked before the continuation bytes are read, so a sequence cut off by the end of the
        // text is refused without reading past it.
        if (text.size() - i < length)
            return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong three- and four-byte forms decode below their smallest value: E0 80 80 gives 0,
        // which is under 0x800.
        const uint32_t smallest = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0x80;
        if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

} // namespace qm
