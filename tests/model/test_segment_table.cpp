/*
 * Tests SegmentTable parsing and lookup, and the folder helpers that find the table and the save
 * folder. A table line is a symbol byte, then ";", then comma-ended "value|name" items. Lookup
 * joins the items of every line whose first byte matches, in line order. The folder tests check
 * that the save folder is made along with its parents. They also check that ChooseFolders falls
 * back to the user folder when the program folder cannot hold one, and that nothing is written
 * through a planted link.
 */
#include "model/folders.h"
#include "model/segment_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace qm;
using Features = std::vector<Feature>;

TEST(SegmentTable, ItemsAreReadByTheItemRules)
{
    struct Case { const char* line; Features expected; };
    // Only comma-ended items are read, so a trailing item without a comma is dropped. A value that
    // is not a strict integer reads as 0, and a line with nothing after ";" gives no features.
    const Case cases[] = {
        {"t;0|sonorant,1|consonantal,", {{"sonorant", 0}, {"consonantal", 1}}},
        {"t;0|sonorant,1|consonantal", {{"sonorant", 0}}},                 // no final comma
        {"t;1|constricted glottis,", {{"constricted glottis", 1}}},        // blanks in names
        {"t;+|voice,", {{"voice", 0}}},                                   // "+" is no integer
        {"t;x|voice,", {{"voice", 0}}},
        {"t;nasal,", {{"nasal", 0}}},                                     // no bar anywhere
        {"t;nasal,1|voice,", {{"", 0}, {"voice", 1}}},                    // bar only later
        {"t;2|voice,", {{"voice", 2}}},
        {"t;1|,", {{"", 1}}},
        {"t;", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SegmentTable::FromText(c.line).Lookup('t'), c.expected) << c.line;
}

TEST(SegmentTable, LookupJoinsEveryMatchingLineAndSkipsBlankLines)
{
    // Of the eight lines, the empty one and the all-blank one are skipped, leaving six. " a" has a
    // blank as its symbol. "ta;1|e," and the bare "t" add nothing to 't', and Lookup tells 'T'
    // apart from 't'.
    const SegmentTable table =
        SegmentTable::FromText("t;1|a,\r\n\r\n   \r\n a;1|b,\rT;1|c,\nt;0|d,\nta;1|e,\nt\n");
    EXPECT_EQ(table.Lookup('t'), (Features{{"a", 1}, {"d", 0}}));
    EXPECT_EQ(table.Lookup('a'), Features{}); // " a" is not "a"
    EXPECT_EQ(table.Lookup('T'), (Features{{"c", 1}}));
    EXPECT_EQ(table.Lookup('x'), Features{});
    EXPECT_EQ(table.Lines().size(), 6u);
}

TEST(SegmentTable, ShippedTableGivesTheFeaturesOfT)
{
    // The count of 16 and the positions checked depend on the shipped segments.txt, so a change to
    // its t line means changing these numbers.
    auto table = LoadSegmentTable(QM_SOURCE_DIR "/data");
    ASSERT_TRUE(table);
    const Features t = table->Lookup('t');
    ASSERT_EQ(t.size(), 16u);
    EXPECT_EQ(t.front(), (Feature{"consonantal", 1}));
    EXPECT_EQ(t[9], (Feature{"spread glottis", 0}));
}

TEST(Folders, MissingTableIsReportedAndSaveFolderIsCreatedWithParents)
{
    // The fixed temporary name is cleared first so that leftovers from an earlier run cannot
    // change the results.
    const auto root = std::filesystem::temp_directory_path() / "qm_folders_test";
    std::filesystem::remove_all(root);
    EXPECT_FALSE(LoadSegmentTable(root));
    const Folders folders = FoldersBesideProgram(root / "a" / "b");
    // MakeFolder returns an error value that is empty on success, and it must also create the
    // missing parents a and b.
    EXPECT_FALSE(MakeFolder(folders.save)) << "no error";
    EXPECT_TRUE(std::filesystem::is_directory(root / "a" / "b" / "save"));
    EXPECT_EQ(GroupsFolder(folders), root / "a" / "b" / "save" / "groups");
    std::filesystem::remove_all(root);
}

TEST(Folders, TheSaveFolderStaysBesideTheProgramWhenItCanBeMadeAndWritten)
{
    const auto root = std::filesystem::temp_directory_path() / "qm_choose_folders_test";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "program");
    // A link named like a file a probe might write: nothing may be written through it.
    std::ofstream(root / "outside").write("kept", 4);
    std::filesystem::create_symlink(root / "outside", root / "program" / ".quillmark-write-probe");

    // The program folder can be made and written, so save is placed beside it. The planted link's
    // target must still read "kept" afterwards.
    const Folders beside = ChooseFolders(root / "program", root / "user");
    EXPECT_EQ(beside.save, root / "program" / "save");
    EXPECT_TRUE(std::filesystem::is_directory(root / "program" / "save")) << "made when missing";
    std::ifstream outside(root / "outside");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(outside), {}), "kept");
    std::vector<std::filesystem::path> inProgram(std::filesystem::directory_iterator(root / "program"), {});
    EXPECT_EQ(inProgram.size(), 2u) << "only the link and the save folder";

    // A save folder that cannot be made, whoever runs the test: its place is
    // taken by a file, or the program folder is a file.
    std::filesystem::create_directories(root / "taken");
    std::ofstream(root / "taken" / "save").put('x');
    std::ofstream(root / "file").put('x');
    for (const char* program : {"taken", "file"}) {
        const Folders elsewhere = ChooseFolders(root / program, root / "user");
        // The unusable program folder is still reported as given; only save moves to the user
        // folder.
        EXPECT_EQ(elsewhere.program, root / program);
        EXPECT_EQ(elsewhere.save, root / "user" / "save");
    }
    std::filesystem::remove_all(root);
}
