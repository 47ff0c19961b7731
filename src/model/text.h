#pragma once
// Byte-text helpers shared by every layer: one trim, one integer reader, one
// line splitter, so that "blank", "integer" and "line" mean the same everywhere.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// Removes every byte 0 to 32 from both ends; bytes 127 and above stay.
std::string Trim(std::string_view text);

// Optional blanks (byte 32) in front, an optional "+" or "-", one or more
// decimal digits, nothing after, within the 32-bit range. Anything else: nullopt.
std::optional<int32_t> ReadInteger(std::string_view text);

// Splits at CR LF, CR or LF. A line break at the very end adds no empty line;
// an empty line inside the text is an empty string. With stopAtNul, a byte 0
// ends the text.
std::vector<std::string> SplitLines(std::string_view text, bool stopAtNul = false);

// A whole number written with decimal digits only (no sign, no blank), within
// the range of int; nothing for any other text.
std::optional<int> ReadDigits(std::string_view text);

// The sentence shown when a text that must be an integer is not one.
inline constexpr const char* kInvalidIntegerFormat = "'%s' is not a valid integer value";

// The text with every control byte (0 to 31 and 127) written as \xNN, two
// lowercase hex digits, so that a name quoted in a message can neither move
// the terminal's cursor, colour it nor end the message early.
std::string EscapedControls(std::string_view text);

// The same for a text of several lines: the line feeds that end its lines stay.
std::string EscapedControlsKeepingLineFeeds(std::string_view text);

// Whether the bytes are UTF-8: no stray continuation byte, no truncated or
// overlong sequence, no surrogate, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

// Replaces every %s and %d in order by the given texts (the message formats
// of the program use only these two placeholders).
std::string FormatMessage(std::string_view format, const std::vector<std::string>& args);

} // namespace qm
