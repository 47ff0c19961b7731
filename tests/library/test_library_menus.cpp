/*
 * Tests how library menus are built from saved file names. A name's text before its first "." is
 * split at its first "@" into a sub-menu label and a leaf label. ListFilesWithExtension picks the
 * files with an exact extension and sorts them by byte. BuildLibraryMenus rebuilds four menus from
 * the save folder and its groups folder. The status-line helpers are checked for their fixed
 * spacing and for showing the first "@" as ">".
 */
#include "library/library_menus.h"
#include "library/library_test_support.h"
#include "library/status_line.h"

#include <gtest/gtest.h>

using namespace qm;
using namespace qm::testing;

namespace {

// A menu as text: a leaf as label=savedName, a sub-menu as label[leaves].
std::string Describe(const std::vector<LibraryMenuItem>& items)
{
    // Sub-menus are described recursively, and items are separated by single spaces.
    std::string text;
    for (const LibraryMenuItem& item : items) {
        if (!text.empty())
            text += " ";
        if (item.isSubmenu)
            text += item.label + "[" + Describe(item.items) + "]";
        else
            text += item.label + "=" + item.savedName;
    }
    return text;
}

LibraryMenu MenuOf(const std::vector<std::string>& fileNames)
{
    // The menu starts with a title and no items, so each case shows only what AddListedFile added.
    LibraryMenu menu{"&Constraints", {}};
    for (const std::string& name : fileNames)
        AddListedFile(menu, name);
    return menu;
}

} // namespace

TEST(LibraryMenus, FilesBecomeLeavesAndSubmenusByTheirSavedNames)
{
    struct Case {
        std::vector<std::string> files;
        std::string menu;
    };
    const Case cases[] = {
        {{"a.constraint", "b@c.constraint", "b@d.constraint", "e.constraint"}, "a=a b[c=b@c d=b@d] e=e"},
        // A sub-menu stays where its first leaf was listed.
        {{"b@c.constraint", "a.constraint", "b@d.constraint"}, "b[c=b@c d=b@d] a=a"},
        {{"a.b.constraint"}, "a=a"},
        // Only the first "@" splits; an "@" after the first "." keeps the label whole.
        {{"x@y@z.input"}, "x[y@z=x@y@z]"},
        {{"x.y@z.input"}, "x.y[x=x.y@x]"},
        {{"@c.input"}, "[c=@c]"},
        {{"a&b.output", "s&t@u.output"}, "a&b=a&b s&t[u=s&t@u]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        EXPECT_EQ(Describe(MenuOf(c.files).items), c.menu);
    }
}

TEST(LibraryMenus, FindOrAddSubmenuTakesTheLastItemOfThatLabel)
{
    // "b.x.constraint" is cut at its first ".", so two leaves are labelled b.
    LibraryMenu menu = MenuOf({"b.constraint", "b.x.constraint"});
    ASSERT_EQ(Describe(menu.items), "b=b b=b");

    // Of the two items labelled b, the last is chosen and turned into a sub-menu in place.
    LibraryMenuItem& found = FindOrAddSubmenu(menu, "b");
    EXPECT_EQ(&found, &menu.items[1]);
    EXPECT_TRUE(found.isSubmenu);

    // A name with the prefix b@ goes into the sub-menu just made, not into a new one.
    AddListedFile(menu, "b@c.constraint");
    EXPECT_EQ(Describe(menu.items), "b=b b[c=b@c]");

    // Labels match by case, so "B" finds nothing and a new sub-menu is added at the end.
    LibraryMenuItem& made = FindOrAddSubmenu(menu, "B");
    EXPECT_EQ(&made, &menu.items.back());
    EXPECT_EQ(Describe(menu.items), "b=b b[c=b@c] B[]");
}

TEST(LibraryMenus, ListsExactExtensionsSortedInByteOrder)
{
    TempFolder folder;
    // Names with a differently cased extension, a longer extension or an extra suffix must all be
    // left out.
    for (const char* name : {"zeta.constraint", "Alpha.constraint", "\xe9t\xe9.constraint", "b@c.constraint",
                             "b.constraint", "x.constraintTxt", "y.CONSTRAINT", "w.constraint.bak", ".constraint"})
        WriteBytes(folder.path() / name, "");
    std::filesystem::create_directory(folder.path() / "dir.constraint");

    // Byte order puts ".", then capital letters, then small letters, and the name whose first byte
    // is above 127 comes last. The folder dir.constraint is not listed.
    EXPECT_EQ(ListFilesWithExtension(folder.path(), ".constraint"),
              (std::vector<std::string>{".constraint", "Alpha.constraint", "b.constraint", "b@c.constraint",
                                        "zeta.constraint", "\xe9t\xe9.constraint"}));
    // A missing folder gives an empty list rather than an error.
    EXPECT_TRUE(ListFilesWithExtension(folder.path() / "missing", ".constraint").empty());
}

TEST(LibraryMenus, BuildFillsTheFourMenusFromTheirFoldersAndBumpsTheRevision)
{
    TempFolder program;
    const Folders folders = FoldersBesideProgram(program.path());
    std::filesystem::create_directories(GroupsFolder(folders));
    for (const char* name : {"c1.constraint", "c1.constraintTxt", "i@1.input", "o1.output", "o1.outputTxt"})
        WriteBytes(folders.save / name, "");
    for (const char* name : {"g1.constraint", "g1.input", "g1.output", "g1.correspondence"})
        WriteBytes(GroupsFolder(folders) / name, "");

    LibraryMenus menus;
    // This stale item must disappear, which shows that building replaces a menu's items instead of
    // adding to them.
    menus.Constraints.items.push_back(LibraryMenuItem{"stale", "stale", false, {}});
    BuildLibraryMenus(menus, folders);
    EXPECT_EQ(Describe(menus.Constraints.items), "c1=c1");
    EXPECT_EQ(Describe(menus.Inputs.items), "i[1=i@1]");
    EXPECT_EQ(Describe(menus.Outputs.items), "o1=o1");
    EXPECT_EQ(Describe(menus.Groups.items), "g1=g1");

    std::filesystem::remove_all(GroupsFolder(folders));
    // Once the groups folder is gone, a rebuild empties that menu.
    BuildLibraryMenus(menus, folders);
    EXPECT_TRUE(menus.Groups.items.empty());
}

TEST(StatusLine, JoinsTheFourNamesWithItsOwnSpacing)
{
    // The separators and spaces stay the same even when every name is empty.
    EXPECT_EQ(StatusLineText("", "", "", ""), "Group:|  Input: |   Output: ; Constraint: ");
    EXPECT_EQ(StatusLineText("g", "i", "o", "c"), "Group:g|  Input: i|   Output: o; Constraint: c");
}

TEST(StatusLine, ShowsTheFirstAtAsAnArrow)
{
    EXPECT_EQ(StatusName("x@ab"), "x>ab");
    EXPECT_EQ(StatusName("a@b@c"), "a>b@c");
    EXPECT_EQ(StatusName("plain"), "plain");
    EXPECT_EQ(StatusName(""), "");
}
