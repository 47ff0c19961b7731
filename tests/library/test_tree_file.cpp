/*
 * Tests the tab-indented text form of a TreeModel. TreeFileText writes each item on its own line,
 * with one tab per level of depth and CRLF endings. ReadTreeText rebuilds a tree from such text,
 * and ReadTreeFile does the same from a file on disk. A read replaces what the tree held and
 * accepts any line ending and any mix of tabs and spaces. It stops at the first line that is more
 * than one level deeper than the line before, returns a formatted message and keeps the items read
 * up to that point.
 */
#include "library/library_test_support.h"
#include "library/tree_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using namespace qm;
using namespace qm::testing;

TEST(TreeFile, WritesOneLinePerItemWithTabsForDepthAndCrLf)
{
    TreeModel tree(1);
    TreeItem* a = tree.AddTopLevel("A");
    tree.AddChild(tree.AddChild(a, "B"), "C");
    tree.AddTopLevel("5: Head  MORA");
    // Inner double spaces in a label are written unchanged; only leading tabs carry depth.
    EXPECT_EQ(TreeFileText(tree), "A\r\n\tB\r\n\t\tC\r\n5: Head  MORA\r\n");

    TreeModel empty(1);
    // An empty tree writes nothing, not even a line break.
    EXPECT_EQ(TreeFileText(empty), "");
}

TEST(TreeFile, ReadsDepthFromTabsAndSpacesAgainstTheItemBefore)
{
    struct Case {
        const char* name;
        std::string text;
        std::string outline;
    };
    // Each expected outline uses LF and tabs, whatever line endings and blanks the input used.
    // Each leading space or tab counts as one level.
    const Case cases[] = {
        {"crlf", "A\r\n\tB\r\n\t\tC\r\nD\r\n", "A\n\tB\n\t\tC\nD\n"},
        {"cr only", "A\r\tB\r\t\tC\rD\r", "A\n\tB\n\t\tC\nD\n"},
        {"lf only", "A\n\tB\n\t\tC\nD", "A\n\tB\n\t\tC\nD\n"},
        {"spaces and tabs mixed", "A\n B\n \tC\n\t D\n\tE\n", "A\n\tB\n\t\tC\n\t\tD\n\tE\n"},
        {"up several levels at once", "A\n\tB\n\t\tC\n\t\t\tD\nE\n\tF\n", "A\n\tB\n\t\tC\n\t\t\tD\nE\n\tF\n"},
        {"first line top level whatever its depth", "\t\t\tA\n\tB\n", "A\n\tB\n"},
        {"empty line inside is an item", "A\n\nB\n", "A\n\nB\n"},
        {"byte 0 ends the text", std::string("A\n\tB\n\0\tC\n", 10), "A\n\tB\n"},
        {"no line break at the end", "A\n\tB", "A\n\tB\n"},
        {"a top-level label written with a leading blank goes deeper", "A\n B\n", "A\n\tB\n"},
        {"empty text", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TreeModel tree(2);
        // The tree holds an item before each read, so every case also shows that a successful read
        // discards the earlier content.
        tree.AddTopLevel("old item");
        EXPECT_EQ(ReadTreeText(c.text, tree), std::nullopt);
        EXPECT_EQ(Outline(tree), c.outline);
    }
}

TEST(TreeFile, ALineTooDeepStopsTheReadKeepingTheItemsBeforeIt)
{
    TreeModel tree(3);
    // The third line jumps from depth 1 to depth 3. The level is reported as its three leading
    // tabs, the label appears without them, and the fourth line is never read.
    EXPECT_EQ(ReadTreeText("Nodes\r\n\t1: ROOT\r\n\t\t\t2: ROOT\r\n\t3: ROOT\r\n", tree),
              "Invalid level (3) for item \"2: ROOT\"");
    EXPECT_EQ(Outline(tree), "Nodes\n\t1: ROOT\n");

    TreeModel spaces(3);
    // A space, a tab and a space count as three levels, so B at depth 3 under A at depth 0 is
    // refused.
    EXPECT_EQ(ReadTreeText("A\n \t B\n", spaces), "Invalid level (3) for item \"B\"");
    EXPECT_EQ(Outline(spaces), "A\n");
}

TEST(TreeFile, WritingAndReadingBackGivesTheSameItems)
{
    TreeModel tree(1);
    TreeItem* nodes = tree.AddTopLevel("Nodes");
    tree.AddChild(nodes, "1: ROOT");
    tree.AddChild(nodes, "7: - constricted glottis");
    TreeItem* prec = tree.AddTopLevel("Precedence");
    TreeItem* deep = tree.AddChild(prec, "1 < 3");
    tree.AddChild(tree.AddChild(deep, "under a relation"), "deeper still");
    // The empty top-level label writes an empty line, and that line must read back as an item.
    tree.AddTopLevel("");
    tree.AddTopLevel("G");

    TreeModel copy(1);
    EXPECT_EQ(ReadTreeText(TreeFileText(tree), copy), std::nullopt);
    EXPECT_EQ(Outline(copy), Outline(tree));
}

TEST(TreeFile, AFileThatCannotBeOpenedLeavesTheTreeAsItWas)
{
    TempFolder folder;
    const auto missing = folder.path() / "gone.constraint";
    TreeModel tree(1);
    tree.AddTopLevel("kept");
    // For a missing file, the system error text for ENOENT follows the quoted path.
    EXPECT_EQ(ReadTreeFile(missing, tree),
              "Cannot open file \"" + missing.string() + "\". " + std::strerror(ENOENT));
    EXPECT_EQ(Outline(tree), "kept\n");

    WriteBytes(folder.path() / "ok.constraint", "Nodes\r\n\t1: ROOT\r\n");
    // The same tree, read from a file that exists, has its old item replaced.
    EXPECT_EQ(ReadTreeFile(folder.path() / "ok.constraint", tree), std::nullopt);
    EXPECT_EQ(Outline(tree), "Nodes\n\t1: ROOT\n");
}
