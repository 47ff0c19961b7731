// The segment table and the text helpers fed what a damaged or hostile
// segments.txt can hold: every byte value, very many lines, very long lines.
// Only the behaviour is checked here; nothing is timed.

#include "model/segment_table.h"
#include "model/text.h"

#include <gtest/gtest.h>

#include <string>

using namespace qm;
using Features = std::vector<Feature>;

namespace {

constexpr size_t kTenMegabytes = 10 * 1024 * 1024;

std::string Byte(int code) { return std::string(1, static_cast<char>(code)); }

} // namespace

TEST(HostileSegmentTable, EveryByteCanBeASymbolExceptTheLineBreaksAndTheSemicolon)
{
    // One line per byte value: the byte, ";", then one item whose name also
    // holds the byte. Blanks and control bytes in front keep a line (it is not
    // blank after trimming) and stay part of its symbol.
    std::string text;
    for (int code = 0; code < 256; ++code)
        text += Byte(code) + ";1|f" + Byte(code) + ",\n";
    const SegmentTable table = SegmentTable::FromText(text);
    for (int code = 0; code < 256; ++code) {
        const char symbol = static_cast<char>(code);
        const Features features = table.Lookup(symbol);
        if (symbol == '\r' || symbol == '\n' || symbol == ';')
            EXPECT_EQ(features, Features{}) << "byte " << code;
        else if (symbol == ',') // the name's comma ends the item and leaves an empty one
            EXPECT_EQ(features, (Features{{"f", 1}, {"", 0}}));
        else
            EXPECT_EQ(features, (Features{{"f" + Byte(code), 1}})) << "byte " << code;
    }
}

TEST(HostileSegmentTable, EveryByteInsideTheFeatureListIsReadByTheItemRules)
{
    // A byte put before the bar spoils the value (0 unless it is a digit); a
    // byte after the bar is part of the name. "|" and "," themselves cut items.
    for (int code = 0; code < 256; ++code) {
        const char c = static_cast<char>(code);
        if (c == '\r' || c == '\n' || c == '|' || c == ',')
            continue;
        const SegmentTable table = SegmentTable::FromText("t;1" + Byte(code) + "|na" + Byte(code) + "me,");
        const int32_t value = c >= '0' && c <= '9' ? 10 + (c - '0') : 0;
        EXPECT_EQ(table.Lookup('t'), (Features{{"na" + Byte(code) + "me", value}})) << "byte " << code;
    }
}

TEST(HostileSegmentTable, TenThousandLinesAreAllKeptAndJoinedInLineOrder)
{
    const std::string symbols = "ptkbdgmnaeiou";
    std::string text;
    for (int line = 0; line < 10000; ++line)
        text += Byte(symbols[static_cast<size_t>(line) % symbols.size()]) + ";" + std::to_string(line) + "|f,\r\n";
    const SegmentTable table = SegmentTable::FromText(text);
    ASSERT_EQ(table.Lines().size(), 10000u);
    for (size_t s = 0; s < symbols.size(); ++s) {
        const Features features = table.Lookup(symbols[s]);
        ASSERT_EQ(features.size(), (10000 - s + symbols.size() - 1) / symbols.size()) << symbols[s];
        for (size_t i = 0; i < features.size(); ++i)
            ASSERT_EQ(features[i], (Feature{"f", static_cast<int32_t>(s + i * symbols.size())}));
    }
}

TEST(HostileSegmentTable, TenMegabyteLinesAreReadWhole)
{
    // Items without a bar of their own, first with a bar left at the very end
    // of the line (each such item then has an empty name and value 0), then
    // with no bar at all (each item is a name with value 0).
    const std::string item(63, 'x');
    std::string items;
    while (items.size() < kTenMegabytes)
        items += item + ",";
    const size_t count = items.size() / 64;

    const Features barAtEnd = SegmentTable::FromText("t;" + items + "1|voice,").Lookup('t');
    ASSERT_EQ(barAtEnd.size(), count + 1);
    EXPECT_EQ(barAtEnd.front(), (Feature{"", 0}));
    EXPECT_EQ(barAtEnd[count - 1], (Feature{"", 0}));
    EXPECT_EQ(barAtEnd.back(), (Feature{"voice", 1}));

    const Features noBar = SegmentTable::FromText("t;" + items).Lookup('t');
    ASSERT_EQ(noBar.size(), count);
    EXPECT_EQ(noBar.front(), (Feature{item, 0}));
    EXPECT_EQ(noBar.back(), (Feature{item, 0}));

    // One item whose name fills the line, and one whose value text does.
    const std::string longName(kTenMegabytes, 'n');
    EXPECT_EQ(SegmentTable::FromText("t;1|" + longName + ",").Lookup('t'), (Features{{longName, 1}}));
    EXPECT_EQ(SegmentTable::FromText("t;" + std::string(kTenMegabytes, '7') + "|v,").Lookup('t'),
              (Features{{"v", 0}}));
}

TEST(HostileText, LongRunsAreReadWithoutLimits)
{
    EXPECT_EQ(ReadInteger(std::string(kTenMegabytes, '9')), std::nullopt);
    EXPECT_EQ(ReadInteger(std::string(kTenMegabytes, '0') + "42"), 42);
    EXPECT_EQ(ReadInteger(std::string(kTenMegabytes, ' ') + "-5"), -5);
    EXPECT_EQ(Trim(std::string(kTenMegabytes, '\t') + "x" + std::string(kTenMegabytes, '\x01')), "x");

    const std::string longLine(kTenMegabytes, 'a');
    const std::vector<std::string> lines = SplitLines(longLine + "\r\n" + longLine);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], longLine);
    EXPECT_EQ(lines[1], longLine);
}
