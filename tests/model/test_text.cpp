/*
 * Tests the byte-level text helpers the readers share: trimming, strict integer reading, line
 * splitting, message formatting, control-byte escaping and UTF-8 checking. Each works on raw
 * bytes, so the cases include zero bytes, bytes above 127 and every form of line end.
 */
#include "model/text.h"

#include <gtest/gtest.h>

using namespace qm;

TEST(Text, TrimRemovesBytesUpTo32AtBothEndsOnly)
{
    // Every byte from 0 to 32 counts as blank, including byte 1 and the final space. Blanks
    // between words are kept.
    EXPECT_EQ(Trim(std::string("\x01 \t a b \r\n\x20", 11)), "a b");
    // Byte 127 and bytes 128 and up are not blank, so they stay.
    EXPECT_EQ(Trim("\x7f" "a\xff"), "\x7f" "a\xff");
    EXPECT_EQ(Trim(std::string("\0x\0", 3)), "x");
    EXPECT_EQ(Trim("   "), "");
}

TEST(Text, ReadIntegerAcceptsOnlyTheStrictForm)
{
    struct Case { const char* text; std::optional<int32_t> value; };
    // A number is leading spaces, an optional sign and digits, and nothing more. A tab in front,
    // trailing blanks, a hex prefix or a value outside int32 gives nullopt.
    const Case cases[] = {
        {"12", 12}, {"  12", 12}, {"+7", 7}, {"-7", -7}, {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN}, {"2147483648", std::nullopt}, {"-2147483649", std::nullopt},
        {"", std::nullopt}, {"  ", std::nullopt}, {"12 ", std::nullopt}, {"1 2", std::nullopt},
        {"+", std::nullopt}, {"--1", std::nullopt}, {"0x10", std::nullopt}, {"\t5", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadInteger(c.text), c.value) << '"' << c.text << '"';
}

TEST(Text, SplitLinesHandlesEveryLineEnd)
{
    using Lines = std::vector<std::string>;
    // A lone CR, a lone LF and CRLF each end one line. A final line end adds no empty line, but
    // "\r\n" on its own is one empty line.
    EXPECT_EQ(SplitLines("a\r\nb\rc\nd"), (Lines{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines("a\r\n"), (Lines{"a"}));
    EXPECT_EQ(SplitLines("a\n\nb\n"), (Lines{"a", "", "b"}));
    EXPECT_EQ(SplitLines(""), Lines{});
    EXPECT_EQ(SplitLines("\r\n"), (Lines{""}));
    // With true, a zero byte ends the text, so "c" and "d" after it are lost. With false, the zero
    // byte stays inside its line.
    EXPECT_EQ(SplitLines(std::string("a\nb\0c\nd", 7), true), (Lines{"a", "b"}));
    EXPECT_EQ(SplitLines(std::string("a\0b", 3), false), (Lines{std::string("a\0b", 3)}));
}

TEST(Text, FormatMessageFillsPlaceholdersInOrder)
{
    // Placeholders are filled from the list in order, as plain text, so %d takes the string "3" as
    // given.
    EXPECT_EQ(FormatMessage("Invalid level (%d) for item \"%s\"", {"3", "x"}), "Invalid level (3) for item \"x\"");
    EXPECT_EQ(FormatMessage("'%s' is not a valid integer value", {"a b"}), "'a b' is not a valid integer value");
}

TEST(Text, EscapedControlsWritesEveryControlByteAsHex)
{
    struct Case {
        std::string text, shown;
    };
    // Bytes 0 to 31 and byte 127 become a lowercase \xNN escape. Text that already looks like an
    // escape passes through unchanged.
    const Case cases[] = {
        {"plain", "plain"},
        {"\x1b[31mred", "\\x1b[31mred"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"tab\tcr\rlf\n", "tab\\x09cr\\x0dlf\\x0a"},
        {"\x7f\x1f ~", "\\x7f\\x1f ~"},
        {"caf\xC3\xA9 \xFF", "caf\xC3\xA9 \xFF"}, // bytes 128 and up are text, or the reader's to judge
        {"a\\x1b", "a\\x1b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EscapedControls(c.text), c.shown) << c.shown;
    // This variant leaves LF as a real line break but still escapes tabs and the other control
    // bytes.
    EXPECT_EQ(EscapedControlsKeepingLineFeeds("one\x1b\ntwo\t\n\nthree"), "one\\x1b\ntwo\\x09\n\nthree");
}

TEST(Text, IsValidUtf8AcceptsOnlyWellFormedSequences)
{
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"ascii", true},
        {"\xC3\xA9", true},
        {"\xE2\x82\xAC", true},
        {"\xF0\x9F\x98\x80", true},
        {"\xF4\x8F\xBF\xBF", true}, // U+10FFFF
        {"\xEF\xBF\xBF", true},
        {"\xC3", false},            // cut short
        {"\xE2\x82", false},
        {"\x80", false},            // a continuation byte alone
        {"\xC0\xAF", false},        // overlong
        {"\xE0\x80\xAF", false},
        {"\xF0\x80\x80\xAF", false},
        {"\xED\xA0\x80", false},    // a surrogate
        {"\xF4\x90\x80\x80", false}, // above U+10FFFF
        {"\xF5\x80\x80\x80", false},
        {"\xFF", false},
        {"\xC3\x28", false},
        {"caf\xE9", false},         // Latin-1
    };
    // A failing case is printed through EscapedControls, so control bytes in it cannot disturb the
    // test output.
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(IsValidUtf8(text), valid) << EscapedControls(text);
}
