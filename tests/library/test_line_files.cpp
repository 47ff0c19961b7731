/*
 * Tests the text helpers for one-line files and correspondence files. A correspondence entry is
 * written as first:second followed by CR LF, and removed entries stay as -1:-1. Reading appends
 * entries, skips blank lines, and at the first bad line stops with a message quoting the offending
 * text.
 */
#include "library/line_files.h"

#include <gtest/gtest.h>

using namespace qm;

TEST(TextLineFile, IsTheGridTextThenCrLf)
{
    EXPECT_EQ(TextLineFileText("p.a.ta"), "p.a.ta\r\n");
    EXPECT_EQ(TextLineFileText(""), "\r\n");
}

TEST(CorrespondenceFile, WritesOneLinePerEntryRemovedOnesIncluded)
{
    EXPECT_EQ(CorrespondenceFileText({{3, 5}, {-1, -1}, {0, 12}}), "3:5\r\n-1:-1\r\n0:12\r\n");
    EXPECT_EQ(CorrespondenceFileText({}), "");
}

TEST(CorrespondenceFile, ReadsEntriesAndSkipsBlankLines)
{
    struct Case {
        const char* text;
        TPairs entries;
    };
    const Case cases[] = {
        {"3:5\r\n-1:-1\r\n0:12\r\n", {{3, 5}, {-1, -1}, {0, 12}}},
        {"3:5\r-1:-1\r", {{3, 5}, {-1, -1}}},
        {"  3: 5\n+4:-0\n", {{3, 5}, {4, 0}}},
        {"\r\n   \r\n\t\r\n3:5\r\n\r\n", {{3, 5}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The {9, 9} entry placed beforehand shows that reading appends rather than replacing.
        TPairs corrCols{{9, 9}};
        EXPECT_EQ(ReadCorrespondenceText(c.text, corrCols), std::nullopt);
        TPairs expected{{9, 9}};
        expected.insert(expected.end(), c.entries.begin(), c.entries.end());
        EXPECT_EQ(corrCols, expected) << "entries are appended";
    }
}

TEST(CorrespondenceFile, ABadLineStopsTheReadKeepingTheEntriesBeforeIt)
{
    struct Case {
        const char* badLine;
        const char* message;
    };
    // With no ":" the quoted text is empty. A trailing space, a leading TAB, a second ":" and a
    // number too large for the type are each quoted as they stand.
    const Case cases[] = {
        {"3;5", "'' is not a valid integer value"},
        {"3:", "'' is not a valid integer value"},
        {":5", "'' is not a valid integer value"},
        {"a:5", "'a' is not a valid integer value"},
        {"3:5 ", "'5 ' is not a valid integer value"},
        {"\t3:5", "'\t3' is not a valid integer value"},
        {"3:5:6", "'5:6' is not a valid integer value"},
        {"3:99999999999", "'99999999999' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.badLine);
        TPairs corrCols;
        // The bad line comes second, so 1:2 is kept and 7:8 is never read.
        EXPECT_EQ(ReadCorrespondenceText(std::string("1:2\r\n") + c.badLine + "\r\n7:8\r\n", corrCols),
                  c.message);
        EXPECT_EQ(corrCols, (TPairs{{1, 2}}));
    }
}
