// Saved files that are huge, deep or full of unusual bytes: each is read, or
// refused with its message, and what was read is what the file says. Only the
// behaviour is checked here; nothing is timed.

#include "library/library_test_support.h"
#include "library/line_files.h"
#include "library/tree_file.h"
#include "model/text.h"
#include "trees/read_back.h"

#include <gtest/gtest.h>

#include <string>

using namespace qm;
using namespace qm::testing;

namespace {

const char* kIntegerMessageEnd = "' is not a valid integer value";

bool IsIntegerMessage(const std::string& message)
{
    const std::string end = kIntegerMessageEnd;
    return message.size() >= end.size() + 1 && message.front() == '\'' &&
           message.compare(message.size() - end.size(), end.size(), end) == 0;
}

} // namespace

TEST(HostileTreeFile, HundredThousandLinesUnderOneHeadingReadBack)
{
    TempFolder folder;
    std::string text = "Nodes\r\n";
    for (int id = 1; id < kHundredThousand; ++id)
        text += "\t" + std::to_string(id) + ": ROOT\r\n";
    const auto path = folder.path() / "big.input";
    WriteBytes(path, text);

    TreeModel tree(2);
    ASSERT_EQ(ReadTreeFile(path, tree), std::nullopt);
    ASSERT_EQ(tree.TopLevel().size(), 1u);
    EXPECT_EQ(tree.TopLevel()[0]->children.size(), static_cast<size_t>(kHundredThousand - 1));
    EXPECT_EQ(TreeFileText(tree), text);

    TRepresentation rep;
    ASSERT_TRUE(ReadRepresentationFromTree(tree, rep));
    ASSERT_EQ(rep.Nodes.size(), static_cast<size_t>(kHundredThousand - 1));
    EXPECT_EQ(rep.Nodes.back(), (TNode{"ROOT", 0, kHundredThousand - 1}));
}

TEST(HostileTreeFile, HundredThousandLinesGoingUpAndDownStayInPlace)
{
    // Runs of ten lines each one deeper, then back to the top: every run is one
    // chain under its own top-level item.
    std::string text;
    for (int line = 0; line < kHundredThousand; ++line)
        text += std::string(static_cast<size_t>(line % 10), '\t') + std::to_string(line) + "\n";
    TreeModel tree(1);
    ASSERT_EQ(ReadTreeText(text, tree), std::nullopt);
    ASSERT_EQ(tree.TopLevel().size(), static_cast<size_t>(kHundredThousand / 10));
    const TreeItem* item = tree.TopLevel().back().get();
    for (int depth = 1; depth < 10; ++depth) {
        ASSERT_EQ(item->children.size(), 1u);
        item = item->children[0].get();
    }
    EXPECT_EQ(item->label, std::to_string(kHundredThousand - 1));
}

// A chain: each line one deeper than the one before. Its file grows with the
// square of its depth (5,000 levels are 12.5 MB of TABs; 100,000 would be 5 GB).
TEST(HostileTreeFile, ThousandsOfLinesEachOneDeeper)
{
    constexpr int kLevels = 5000;
    std::string text;
    for (int depth = 0; depth < kLevels; ++depth)
        text += std::string(static_cast<size_t>(depth), '\t') + std::to_string(depth) + "\r\n";
    TreeModel tree(1);
    ASSERT_EQ(ReadTreeText(text, tree), std::nullopt);
    ASSERT_EQ(tree.TopLevel().size(), 1u);
    const TreeItem* item = tree.TopLevel()[0].get();
    for (int depth = 1; depth < kLevels; ++depth) {
        ASSERT_EQ(item->children.size(), 1u) << "depth " << depth;
        item = item->children[0].get();
        ASSERT_EQ(item->label, std::to_string(depth));
    }
    EXPECT_TRUE(item->children.empty());
    EXPECT_EQ(TreeFileText(tree), text);
}

TEST(HostileTreeFile, TenMegabyteLinesAreReadWhole)
{
    const std::string name(kTenMegabytes, 'n');
    TreeModel tree(1);
    ASSERT_EQ(ReadTreeText("Nodes\r\n\t1: + " + name + "\r\n", tree), std::nullopt);
    TRepresentation rep;
    ASSERT_TRUE(ReadRepresentationFromTree(tree, rep));
    ASSERT_EQ(rep.Nodes.size(), 1u);
    EXPECT_EQ(rep.Nodes[0], (TNode{name, 1, 1}));

    // Ten megabytes of TABs before a second line's label: far too deep.
    const std::string deep = std::string(kTenMegabytes, '\t') + "x";
    EXPECT_EQ(ReadTreeText("A\n" + deep + "\nB\n", tree),
              "Invalid level (" + std::to_string(kTenMegabytes) + ") for item \"x\"");
    ASSERT_EQ(tree.TopLevel().size(), 1u);
    EXPECT_EQ(tree.TopLevel()[0]->label, "A");

    // The same indentation on the first line only makes it a top-level item.
    ASSERT_EQ(ReadTreeText(deep + "\n\ty\n", tree), std::nullopt);
    ASSERT_EQ(tree.TopLevel().size(), 1u);
    EXPECT_EQ(tree.TopLevel()[0]->label, "x");
    EXPECT_EQ(tree.TopLevel()[0]->children.at(0)->label, "y");
}

TEST(HostileTreeFile, EveryByteValueInLabelsIsKeptAndReadBack)
{
    // Each byte inside a label, except the line breaks and byte 0, which ends
    // the text; the labels under "Nodes" all read as nodes.
    std::string text = "Nodes\r\n";
    int labels = 0;
    for (int code = 1; code < 256; ++code) {
        if (code == '\r' || code == '\n')
            continue;
        text += "\t" + std::to_string(code) + ":" + Byte(code) + "name" + Byte(code) + "\r\n";
        ++labels;
    }
    text += std::string("\0\tlost\r\n", 8);

    TreeModel tree(1);
    ASSERT_EQ(ReadTreeText(text, tree), std::nullopt);
    ASSERT_EQ(tree.TopLevel().size(), 1u);
    ASSERT_EQ(tree.TopLevel()[0]->children.size(), static_cast<size_t>(labels));
    EXPECT_EQ(TreeFileText(tree), text.substr(0, text.find('\0')));

    TRepresentation rep;
    ASSERT_TRUE(ReadRepresentationFromTree(tree, rep));
    ASSERT_EQ(rep.Nodes.size(), static_cast<size_t>(labels));
    for (const TNode& node : rep.Nodes) {
        const std::string expected = node.Id == '+' ? "name+" : node.Id == '-' ? "name-" : "";
        if (node.Id == 'R')
            EXPECT_EQ(node, (TNode{"ROOT", 0, 'R'}));
        else
            EXPECT_EQ(node.Name, expected) << "byte " << node.Id;
    }
}

TEST(HostileCorrespondenceFile, HundredThousandEntriesAreAppendedInOrder)
{
    std::string text;
    TPairs expected;
    for (int entry = 0; entry < kHundredThousand; ++entry) {
        const TPair pair = entry % 7 == 0 ? TPair{-1, -1} : TPair{entry % 50, (entry * 31) % 50};
        text += std::to_string(pair.first) + ":" + std::to_string(pair.second) + "\r\n";
        expected.push_back(pair);
    }
    TPairs corrCols;
    ASSERT_EQ(ReadCorrespondenceText(text, corrCols), std::nullopt);
    EXPECT_EQ(corrCols, expected);
    EXPECT_EQ(CorrespondenceFileText(corrCols), text);
}

TEST(HostileCorrespondenceFile, TenMegabyteLinesAreReadOrRefused)
{
    TPairs corrCols;
    const std::string digits(kTenMegabytes, '9');
    EXPECT_EQ(ReadCorrespondenceText("1:2\r\n3:" + digits + "\r\n5:6\r\n", corrCols),
              "'" + digits + kIntegerMessageEnd);
    EXPECT_EQ(corrCols, (TPairs{{1, 2}}));

    corrCols.clear();
    const std::string blanks(kTenMegabytes, ' ');
    ASSERT_EQ(ReadCorrespondenceText(blanks + "\r\n" + blanks + "3:" + blanks + "5\r\n", corrCols), std::nullopt);
    EXPECT_EQ(corrCols, (TPairs{{3, 5}}));
}

TEST(HostileCorrespondenceFile, EveryByteValueInALineIsReadOrRefusedWithTheMessage)
{
    for (int code = 0; code < 256; ++code) {
        const std::string text = "1:2\r\n3" + Byte(code) + ":5\r\n7:8\r\n";
        TPairs corrCols;
        const std::optional<std::string> failure = ReadCorrespondenceText(text, corrCols);
        ASSERT_FALSE(corrCols.empty()) << "byte " << code;
        EXPECT_EQ(corrCols[0], (TPair{1, 2})) << "byte " << code;
        if (code >= '0' && code <= '9') {
            EXPECT_EQ(failure, std::nullopt) << "byte " << code;
            EXPECT_EQ(corrCols, (TPairs{{1, 2}, {30 + code - '0', 5}, {7, 8}}));
        } else if (code == 0) {
            // The byte ends the text: "3" alone has no ":".
            EXPECT_EQ(failure, "'' is not a valid integer value");
        } else {
            ASSERT_TRUE(failure) << "byte " << code;
            EXPECT_TRUE(IsIntegerMessage(*failure)) << *failure;
            EXPECT_EQ(corrCols.size(), 1u) << "byte " << code;
        }
    }
}
