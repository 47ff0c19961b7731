#include "model/text.h"

#include <gtest/gtest.h>

using namespace qm;

TEST(Text, TrimRemovesBytesUpTo32AtBothEndsOnly)
{
    EXPECT_EQ(Trim(std::string("\x01 \t a b \r\n\x20", 11)), "a b");
    EXPECT_EQ(Trim("\x7f" "a\xff"), "\x7f" "a\xff");
    EXPECT_EQ(Trim(std::string("\0x\0", 3)), "x");
    EXPECT_EQ(Trim("   "), "");
}

TEST(Text, ReadIntegerAcceptsOnlyTheStrictForm)
{
    struct Case { const char* text; std::optional<int32_t> value; };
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
    EXPECT_EQ(SplitLines("a\r\nb\rc\nd"), (Lines{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines("a\r\n"), (Lines{"a"}));
    EXPECT_EQ(SplitLines("a\n\nb\n"), (Lines{"a", "", "b"}));
    EXPECT_EQ(SplitLines(""), Lines{});
    EXPECT_EQ(SplitLines("\r\n"), (Lines{""}));
    EXPECT_EQ(SplitLines(std::string("a\nb\0c\nd", 7), true), (Lines{"a", "b"}));
    EXPECT_EQ(SplitLines(std::string("a\0b", 3), false), (Lines{std::string("a\0b", 3)}));
}

TEST(Text, FormatMessageFillsPlaceholdersInOrder)
{
    EXPECT_EQ(FormatMessage("Invalid level (%d) for item \"%s\"", {"3", "x"}), "Invalid level (3) for item \"x\"");
    EXPECT_EQ(FormatMessage("'%s' is not a valid integer value", {"a b"}), "'a b' is not a valid integer value");
}
