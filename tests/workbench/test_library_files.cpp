// Saving and loading single forms and groups through the workbench commands.

#include "library/atomic_file.h"
#include "workbench/library_workbench_fixture.h"
#include "library/saved_names.h"
#include "trees/read_back.h"

#include <cerrno>
#include <cstring>
#include <map>

using namespace qm;
using namespace qm::testing;

namespace {

// What tells the three single-form commands apart.
struct SingleKind {
    const char* name;
    // Key for RepresentationOfTag, ShowRepresentation and the fixture's Forget, so it must match
    // the tree, grid and menu members of the same row.
    int tag;
    // Run through wb.Run, the same path the menu commands take.
    void (Workbench::*save)();
    void (Workbench::*load)(const std::string&);
    const TreeModel& (Workbench::*tree)() const;
    const Grid& (Workbench::*grid)() const;
    const std::string& (Workbench::*statusName)() const;
    // Appended to the saved name to give the two files a single form is stored in, for example
    // "form 1" plus ".input" and "form 1" plus ".inputTxt".
    const char* treeExtension;
    const char* textExtension;
    // The one prompt the save command must raise; only the constraint's differs in its second
    // string.
    FakeServices::Prompt prompt;
    const char* emptyNameMessage;
    const char* notFoundMessage;
    // Picks this kind's list out of wb.Menus(), so each kind's check sees only its own saved
    // names.
    LibraryMenu LibraryMenus::*menu;
};

// Rows are in the order constraint, input, output; tests that need a single kind take kKinds[1],
// the input.
const SingleKind kKinds[] = {
    {"constraint", kTagConstraint, Command::SaveConstraint, &Workbench::LoadConstraintFromMenu,
     &Workbench::ConstraintTree, &Workbench::ConstraintGrid, &Workbench::ConstraintName, ".constraint", ".constraintTxt", {"Constraint name?", ">", ""},
     "You must give a constraint name", "Constraint not found!", &LibraryMenus::Constraints},
    {"input", kTagInput, Command::SaveInput, &Workbench::LoadInputFromMenu, &Workbench::InputTree,
     &Workbench::InputGrid, &Workbench::InputName, ".input",
     ".inputTxt", {"Input name?", "", ""}, "You must give a name for this input", "Input not found!",
     &LibraryMenus::Inputs},
    {"output", kTagOutput, Command::SaveOutput, &Workbench::LoadOutputFromMenu, &Workbench::OutputTree,
     &Workbench::OutputGrid, &Workbench::OutputName, ".output",
     ".outputTxt", {"Output name?", "", ""}, "You must give a name for this output", "Output not found!",
     &LibraryMenus::Outputs},
};

class SavedFiles : public LibraryWorkbenchTest {
protected:
    // Each helper calls through one member pointer of the SingleKind row, so a test body written
    // once runs unchanged for the constraint, input and output forms.
    const TreeModel& TreeOf(const SingleKind& kind) { return (wb.*kind.tree)(); }
    const Grid& GridOf(const SingleKind& kind) { return (wb.*kind.grid)(); }
    // The pointer from RepresentationOfTag is dereferenced without a check, so every tag in kKinds
    // must have a representation.
    const TRepresentation& RepOf(const SingleKind& kind) { return *wb.RepresentationOfTag(kind.tag); }
    const std::string& StatusNameOf(const SingleKind& kind) { return (wb.*kind.statusName)(); }
    void Show(const SingleKind& kind, const TRepresentation& rep) { wb.ShowRepresentation(kind.tag, rep); }
    void Save(const SingleKind& kind) { wb.Run(kind.save); }
    void Load(const SingleKind& kind, const std::string& savedName) { (wb.*kind.load)(savedName); }
    // Sits between a save and its load, so the checks after the load compare against what the
    // files hold, not what was still shown.
    void Forget(const SingleKind& kind) { LibraryWorkbenchTest::Forget(kind.tag, TreeOf(kind), GridOf(kind)); }
};

} // namespace

TEST_F(SavedFiles, SingleFormsRoundTripThroughTheirFilesAndMenus)
{
    for (const SingleKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        // Prompts are cleared for each kind so the check after the save sees only this kind's
        // prompt.
        services.prompts.clear();
        const TRepresentation rep = SampleRep();
        Show(kind, rep);
        Type(GridOf(kind), "(p.a{t}a)");
        const std::string outline = Outline(TreeOf(kind));
        // Taken before the save so the check after it proves that one save raises the menus
        // revision by exactly one.
        const uint64_t revision = wb.MenusRevision();

        // Queues the name the save prompt will answer with; the files are then named "form 1" plus
        // each extension.
        Answer("form 1");
        Save(kind);

        EXPECT_EQ(services.prompts, std::vector<FakeServices::Prompt>{kind.prompt});
        EXPECT_EQ(ReadBytes(SaveFolder() / (std::string("form 1") + kind.treeExtension)),
                  TreeToText(TreeOf(kind), "\r\n"));
        EXPECT_EQ(ReadBytes(SaveFolder() / (std::string("form 1") + kind.textExtension)), "(p.a{t}a)\r\n");
        EXPECT_EQ(wb.MenusRevision(), revision + 1);
        const LibraryMenu& menu = wb.Menus().*kind.menu;
        // Each kind has its own menu, so earlier iterations never add to this one and it holds
        // exactly one item.
        ASSERT_EQ(menu.items.size(), 1u);
        EXPECT_EQ(menu.items[0].label, "form 1");

        Forget(kind);
        // Loads by the item's saved name rather than its label, as choosing the menu item would.
        Load(kind, menu.items[0].savedName);

        EXPECT_EQ(Outline(TreeOf(kind)), outline);
        EXPECT_EQ(GridOf(kind).GridText(), "(p.a{t}a)");
        EXPECT_EQ(RepOf(kind), rep);
        EXPECT_EQ(StatusNameOf(kind), "form 1");
        EXPECT_TRUE(services.messages.empty());
    }
    // After all three loads the status line carries the three names, while the group part stays
    // empty.
    EXPECT_EQ(wb.StatusText(), "Group:|  Input: form 1|   Output: form 1; Constraint: form 1");
}

TEST_F(SavedFiles, SavingAgainReplacesBothFilesAndListsTheNameOnce)
{
    // The input row; a second save under the same name "x" must overwrite both files.
    const SingleKind& kind = kKinds[1];
    Show(kind, SampleRep());
    Type(GridOf(kind), "pata");
    Answer("x");
    Save(kind);

    Show(kind, TRepresentation{});
    Type(GridOf(kind), "ba");
    Answer("x");
    Save(kind);

    EXPECT_EQ(ReadBytes(SaveFolder() / "x.input"), TreeToText(TreeOf(kind), "\r\n"));
    EXPECT_EQ(ReadBytes(SaveFolder() / "x.inputTxt"), "ba\r\n");
    // Saving an existing name again must not add a second menu item.
    EXPECT_EQ(wb.Menus().Inputs.items.size(), 1u);
}

// Nothing is queued with Answer, so every prompt gets no name; each save must only report and
// create nothing.
TEST_F(SavedFiles, AnEmptyOrCancelledNameWritesNothing)
{
    struct Case {
        void (Workbench::*save)();
        FakeServices::Prompt prompt;
        const char* message;
    };
    const Case cases[] = {
        {Command::SaveConstraint, {"Constraint name?", ">", ""}, "You must give a constraint name"},
        {Command::SaveInput, {"Input name?", "", ""}, "You must give a name for this input"},
        {Command::SaveOutput, {"Output name?", "", ""}, "You must give a name for this output"},
        {Command::SaveGroup,
         {"Group Name?", "", ""},
         "You must give a name for this group of input+correspondence+output+constraint."},
    };
    // A snapshot of every name under the test root, so a file or folder created anywhere by a
    // refused save shows up.
    const std::set<std::string> before = AllNamesUnder(root.path());
    const uint64_t revision = wb.MenusRevision();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        services.prompts.clear();
        services.messages.clear();
        wb.Run(c.save);
        EXPECT_EQ(services.prompts, std::vector<FakeServices::Prompt>{c.prompt});
        EXPECT_EQ(services.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(AllNamesUnder(root.path()), before);
    }
    // Checked once after all four cases: no refused save may rebuild the menus.
    EXPECT_EQ(wb.MenusRevision(), revision);
}

TEST_F(SavedFiles, ANameThatWouldLeaveTheSaveFolderIsRefused)
{
    for (void (Workbench::*save)() :
         {Command::SaveConstraint, Command::SaveInput, Command::SaveOutput, Command::SaveGroup}) {
        // Each name holds a separator or a parent step, so it would place the file outside the
        // save or group folder.
        for (const std::string name : {"../x", "a/b", "..", "../../../x"}) {
            SCOPED_TRACE(name);
            // Folders "a" exist in both places, so "a/b" is refused because of its name and not
            // because a folder is missing.
            std::filesystem::create_directories(SaveFolder() / "a");
            std::filesystem::create_directories(GroupFolder() / "a");
            const std::set<std::string> before = AllNamesUnder(root.path());
            services.messages.clear();
            Answer(name);
            wb.Run(save);
            ASSERT_EQ(services.messages.size(), 1u);
            EXPECT_EQ(services.messages[0], *UnusableSavedNameMessage(name));
            EXPECT_EQ(AllNamesUnder(root.path()), before);
            // Checks that nothing landed just above the test root, where a name with parent steps
            // could reach.
            EXPECT_FALSE(std::filesystem::exists(root.path().parent_path() / "x.constraint"));
        }
    }
}

// Cells left empty in the grid are left out of the saved line, so "pa ta" is stored as "pata".
TEST_F(SavedFiles, TheTextLineFileDropsEmptyCells)
{
    Type(wb.InputGrid(), "pa ta", 3);
    Answer("gappy");
    wb.Run(Command::SaveInput);
    EXPECT_EQ(ReadBytes(SaveFolder() / "gappy.inputTxt"), "pata\r\n");

    // Other text is typed first so the load has to replace it: the line refills cells 0 to 3 with
    // p, a, t, a and cell 4 stays empty.
    Type(wb.InputGrid(), "zzz");
    wb.LoadInputFromMenu("gappy");
    EXPECT_EQ(wb.InputGrid().Cell(0), "p");
    EXPECT_EQ(wb.InputGrid().Cell(3), "a");
    EXPECT_EQ(wb.InputGrid().Cell(4), "");
    EXPECT_EQ(wb.InputGrid().GridText(), "pata");
}

// Clearing the tree before saving gives a zero-byte tree file; the empty grid gives a line file
// holding only CR LF.
TEST_F(SavedFiles, AnEmptyTreeIsAnEmptyFileAndLoadsBackAsNoItems)
{
    wb.ShowRepresentation(kTagOutput, SampleRep());
    wb.SetCurrentTree(wb.OutputTree());
    wb.Run(Command::ClearCurrentTree);
    Answer("nothing");
    wb.Run(Command::SaveOutput);
    EXPECT_EQ(std::filesystem::file_size(SaveFolder() / "nothing.output"), 0u);
    EXPECT_EQ(ReadBytes(SaveFolder() / "nothing.outputTxt"), "\r\n");

    // The tree and grid are filled again, so the load must empty both; a line file with only CR LF
    // clears the grid, unlike the zero-byte file on the later test, which leaves it.
    wb.ShowRepresentation(kTagOutput, SampleRep());
    Type(wb.OutputGrid(), "kept");
    wb.LoadOutputFromMenu("nothing");
    EXPECT_TRUE(wb.OutputTree().Empty());
    EXPECT_EQ(wb.Candidate().Output, TRepresentation{});
    EXPECT_EQ(wb.OutputGrid().GridText(), "") << "a line file holding only CR LF fills the grid with nothing";
}

// The tree reader accepts CR, LF or CR LF line ends, space or tab indents and blank lines; each
// case must give the same representation.
TEST_F(SavedFiles, HandWrittenTreeFilesLoadWhateverTheirLineEndsAndIndentation)
{
    struct Case {
        const char* name;
        std::string text;
    };
    // The last case also has a deeper line under Precedence, which must add nothing to the
    // representation.
    const Case cases[] = {
        {"cr only", "Nodes\r\t5: ROOT\r\t6: + voice\rPrecedence\r\t5 < 6\r"},
        {"lf only", "Nodes\n\t5: ROOT\n\t6: + voice\nPrecedence\n\t5 < 6"},
        {"spaces", "Nodes\n 5: ROOT\n 6: + voice\nPrecedence\n 5 < 6\n"},
        {"tabs and spaces mixed",
         "Nodes\r\n 5: ROOT\r\n\t6: + voice\r\n\r\nPrecedence\r\n\t5 < 6\r\n \tunder a relation\r\n"},
    };
    TRepresentation expected;
    expected.Nodes = {{"ROOT", 0, 5}, {"voice", 1, 6}};
    expected.PrecRs = {{5, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.messages.clear();
        WriteBytes(SaveFolder() / "hand.constraint", c.text);
        // The constraint is emptied before each load, so each case has to produce the expected
        // representation by itself.
        wb.ShowRepresentation(kTagConstraint, TRepresentation{});
        wb.LoadConstraintFromMenu("hand");
        EXPECT_EQ(wb.Constraint(), expected);
        EXPECT_TRUE(services.messages.empty());
    }
}

// After a level-1 line, a line with three tabs jumps to level 3; loading stops there and the items
// before it stay in the tree.
TEST_F(SavedFiles, ATreeFileLineTooDeepStopsTheLoad)
{
    WriteBytes(SaveFolder() / "deep.input", "Nodes\r\n\t1: ROOT\r\n\t\t\t2: ROOT\r\n\t3: ROOT\r\n");
    WriteBytes(SaveFolder() / "deep.inputTxt", "pa\r\n");
    wb.ShowRepresentation(kTagInput, SampleRep());
    Type(wb.InputGrid(), "kept");

    wb.LoadInputFromMenu("deep");

    EXPECT_EQ(services.messages, std::vector<std::string>{"Invalid level (3) for item \"2: ROOT\""});
    // Only the items before the bad line stay; "3: ROOT" after it is not read.
    EXPECT_EQ(Outline(wb.InputTree()), "Nodes\n\t1: ROOT\n");
    // The line file is not applied, and neither the representation nor the names change, so the
    // status line stays empty.
    EXPECT_EQ(wb.InputGrid().GridText(), "kept");
    EXPECT_EQ(wb.Candidate().Input, SampleRep()) << "the representation is not rebuilt";
    EXPECT_EQ(wb.InputName(), "");
    EXPECT_EQ(wb.StatusText(), "");
}

// Only the first line of the file is used, and only its first 50 characters: the 60-character line
// puts "X" in cell 49, since a to z fill cells 0 to 25 and A to X fill 26 to 49.
TEST_F(SavedFiles, ALongTextLineFillsTheFirstFiftyCells)
{
    const std::string line = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ01234567";
    ASSERT_EQ(line.size(), 60u);
    WriteBytes(SaveFolder() / "long.output", "");
    WriteBytes(SaveFolder() / "long.outputTxt", line + "\r\nsecond line\r\n");
    wb.LoadOutputFromMenu("long");
    EXPECT_EQ(wb.OutputGrid().GridText(), line.substr(0, 50));
    EXPECT_EQ(wb.OutputGrid().Cell(49), "X");
}

// With no line file, and then with a zero-byte one, the grid keeps what was typed while the tree
// still loads and no message appears.
TEST_F(SavedFiles, AMissingOrEmptyTextLineFileLeavesTheGrid)
{
    WriteBytes(SaveFolder() / "bare.constraint", "Nodes\r\n\t1: ROOT\r\n");
    Type(wb.ConstraintGrid(), "kept");
    wb.LoadConstraintFromMenu("bare");
    EXPECT_EQ(wb.ConstraintGrid().GridText(), "kept");
    WriteBytes(SaveFolder() / "bare.constraintTxt", "");
    wb.LoadConstraintFromMenu("bare");
    EXPECT_EQ(wb.ConstraintGrid().GridText(), "kept");
    EXPECT_EQ(wb.Constraint().Nodes, (std::vector<TNode>{{"ROOT", 0, 1}}));
    EXPECT_TRUE(services.messages.empty());
}

// Only "a.b" plus the extension exists, so loading "a" finds no tree file: the kind's not-found
// message appears and the tree, representation and status name stay as they were.
TEST_F(SavedFiles, ALeafWithoutItsTreeFileReportsNotFoundAndChangesNothing)
{
    for (const SingleKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        services.messages.clear();
        WriteBytes(SaveFolder() / (std::string("a.b") + kind.treeExtension), "Nodes\r\n");
        Show(kind, SampleRep());
        const std::string outline = Outline(TreeOf(kind));
        Load(kind, "a");
        EXPECT_EQ(services.messages, std::vector<std::string>{kind.notFoundMessage});
        EXPECT_EQ(Outline(TreeOf(kind)), outline);
        EXPECT_EQ(RepOf(kind), SampleRep());
        EXPECT_EQ(StatusNameOf(kind), "");
    }
    EXPECT_EQ(wb.StatusText(), "");
}

// The space before the colon does not stop the tree loading; it gives two nodes, but the read-back
// reports kReadBackFailedMessage.
TEST_F(SavedFiles, ATreeThatDoesNotReadBackShowsTheReadBackMessage)
{
    WriteBytes(SaveFolder() / "odd.constraint", "Nodes\r\n\t1: ROOT\r\n\t12 : ROOT\r\n");
    wb.LoadConstraintFromMenu("odd");
    EXPECT_EQ(services.messages, std::vector<std::string>{kReadBackFailedMessage});
    ASSERT_EQ(wb.Constraint().Nodes.size(), 2u);
    EXPECT_EQ(wb.Constraint().Nodes[0], (TNode{"ROOT", 0, 1}));
    EXPECT_EQ(wb.ConstraintName(), "odd") << "the tree was loaded; only its read-back stopped";
}

// ---- Failing saves ----------------------------------------------------------------

namespace {
// Installs the fault hook for the lifetime of the guard and puts back an empty hook on
// destruction, so writes in later tests are not affected even when an assertion ends this test
// early.
struct FaultHookGuard {
    explicit FaultHookGuard(AtomicWriteFaultHook hook) { SetAtomicWriteFaultHook(std::move(hook)); }
    ~FaultHookGuard() { SetAtomicWriteFaultHook({}); }
};
} // namespace

// A regular file takes the group folder's path, so the first group file cannot be created; the
// message names g.constraint, the first file a group save writes.
TEST_F(SavedFiles, ASaveThatCannotWriteReportsTheFileAndKeepsEarlierFiles)
{
    // The groups folder's place is taken by a regular file: no group file can be made.
    WriteBytes(GroupFolder(), "not a folder");
    Answer("g");
    wb.Run(Command::SaveGroup);
    const auto first = GroupFolder() / "g.constraint";
    EXPECT_EQ(services.messages,
              std::vector<std::string>{"Cannot create file \"" + first.string() + "\". " + std::strerror(ENOTDIR)});
    // The file in the folder's place keeps its bytes.
    EXPECT_EQ(ReadBytes(GroupFolder()), "not a folder");
}

// A first save writes all seven files; the second changes every form and the lines, and the hook
// makes only the write of g.output fail with ENOSPC.
TEST_F(SavedFiles, AGroupSaveStopsAtItsFirstFailingFile)
{
    wb.ShowRepresentation(kTagConstraint, SampleRep());
    wb.ShowRepresentation(kTagInput, SampleRep());
    wb.ShowRepresentation(kTagOutput, SampleRep());
    Type(wb.InputGrid(), "old");
    wb.SetCorrCols({{0, 0}});
    Answer("g");
    wb.Run(Command::SaveGroup);
    std::map<std::string, std::string> earlier;
    for (const std::string& name : AllNamesUnder(GroupFolder()))
        earlier[name] = ReadBytes(GroupFolder() / name);
    ASSERT_EQ(earlier.size(), 7u);

    wb.ShowRepresentation(kTagConstraint, TRepresentation{});
    wb.ShowRepresentation(kTagInput, TRepresentation{});
    wb.ShowRepresentation(kTagOutput, TRepresentation{});
    Type(wb.InputGrid(), "new");
    wb.SetCorrCols({{1, 1}, {-1, -1}});
    const uint64_t revision = wb.MenusRevision();
    FaultHookGuard guard([](AtomicWriteStep step, const std::filesystem::path& target) {
        // A nonzero result fails that step for that file; every other write gets zero and goes
        // ahead.
        return step == AtomicWriteStep::Write && target.filename() == "g.output" ? ENOSPC : 0;
    });
    services.messages.clear();
    Answer("g");
    wb.Run(Command::SaveGroup);

    EXPECT_EQ(services.messages, std::vector<std::string>{"Cannot create file \"" +
                                                           (GroupFolder() / "g.output").string() + "\". " +
                                                           std::strerror(ENOSPC)});
    // The constraint and input trees come before the output and hold the new trees; the output and
    // every file after it keep their earlier bytes.
    EXPECT_EQ(ReadBytes(GroupFolder() / "g.constraint"), TreeToText(wb.ConstraintTree(), "\r\n"));
    EXPECT_EQ(ReadBytes(GroupFolder() / "g.input"), TreeToText(wb.InputTree(), "\r\n"));
    for (const char* kept : {"g.output", "g.constraintTxt", "g.inputTxt", "g.outputTxt", "g.correspondence"})
        EXPECT_EQ(ReadBytes(GroupFolder() / kept), earlier[kept]) << kept;
    // Seven names, as after the first save: a failed write leaves no temporary file behind.
    EXPECT_EQ(AllNamesUnder(GroupFolder()).size(), 7u) << "no temporary file stays behind";
    // The menus are not rebuilt when a group save fails.
    EXPECT_EQ(wb.MenusRevision(), revision);
}

// ---- File > Load ------------------------------------------------------------------

TEST_F(SavedFiles, FileLoadOffersTheThreeKindsFromTheSaveFolder)
{
    // File > Load asks the services for one file, filtered to the three tree extensions and
    // starting in the save folder.
    wb.Run(Command::LoadFromFile);
    ASSERT_EQ(services.fileRequests.size(), 1u);
    EXPECT_EQ(services.fileRequests[0].filter, "Constraints|*.constraint|Inputs|*.input|Outputs|*.output");
    EXPECT_EQ(services.fileRequests[0].startFolder, SaveFolder());
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(SavedFiles, FileLoadChoosesTheFormByTheExactExtension)
{
    for (const SingleKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const TRepresentation rep = SampleRep(10);
        Show(kind, rep);
        Type(GridOf(kind), "tap");
        Answer("f");
        Save(kind);
        const std::string outline = Outline(TreeOf(kind));
        Forget(kind);

        // The fake services return this path as the chosen file; the ".input", ".output" or
        // ".constraint" extension decides which form receives it.
        services.fileChoice = SaveFolder() / (std::string("f") + kind.treeExtension);
        wb.Run(Command::LoadFromFile);

        EXPECT_EQ(Outline(TreeOf(kind)), outline);
        EXPECT_EQ(GridOf(kind).GridText(), "tap");
        EXPECT_EQ(RepOf(kind), rep);
        // Unlike a menu load, File > Load fills the tree, grid and representation but sets no
        // status name.
        EXPECT_EQ(StatusNameOf(kind), "") << "File > Load leaves the status names";
    }
    EXPECT_EQ(wb.StatusText(), "");
    EXPECT_TRUE(services.messages.empty());
}

// A case-different extension, a line file and a name with no dot are each ignored without a
// message, and so is a cancelled choice.
TEST_F(SavedFiles, FileLoadIgnoresOtherExtensionsAndCancel)
{
    WriteBytes(SaveFolder() / "f.Constraint", "Nodes\r\n\t1: ROOT\r\n");
    WriteBytes(SaveFolder() / "f.constraintTxt", "Nodes\r\n\t1: ROOT\r\n");
    WriteBytes(SaveFolder() / "constraint", "Nodes\r\n\t1: ROOT\r\n");
    const std::string before = Outline(wb.ConstraintTree());
    for (const char* name : {"f.Constraint", "f.constraintTxt", "constraint"}) {
        services.fileChoice = SaveFolder() / name;
        wb.Run(Command::LoadFromFile);
    }
    // With no choice set, the request counts as cancelled.
    services.fileChoice.reset();
    wb.Run(Command::LoadFromFile);
    EXPECT_EQ(Outline(wb.ConstraintTree()), before);
    EXPECT_EQ(wb.Constraint(), TRepresentation{});
    EXPECT_TRUE(services.messages.empty());
}

// A missing file is reported with the path and the system's ENOENT text, and the input tree is
// kept.
TEST_F(SavedFiles, FileLoadReportsAFileThatCannotBeOpened)
{
    const auto missing = SaveFolder() / "gone.input";
    services.fileChoice = missing;
    const std::string before = Outline(wb.InputTree());
    wb.Run(Command::LoadFromFile);
    EXPECT_EQ(services.messages, std::vector<std::string>{"Cannot open file \"" + missing.string() + "\". " +
                                                           std::strerror(ENOENT)});
    EXPECT_EQ(Outline(wb.InputTree()), before);
}

TEST_F(SavedFiles, LoadTreeAndRebuildFillsTheTreeAndItsRepresentation)
{
    // Loads the text and rebuilds the constraint; "3 K 4" becomes the pair {3, 4} even though no
    // node 4 is listed.
    EXPECT_TRUE(wb.LoadTreeAndRebuild(wb.ConstraintTree(), "Nodes\r\n\t3: - voice\r\nK\r\n\t3 K 4\r\n"));
    TRepresentation expected;
    expected.Nodes = {{"voice", 0, 3}};
    expected.KRs = {{3, 4}};
    EXPECT_EQ(wb.Constraint(), expected);

    // "B" at level 2 under a level-0 item fails, so the call returns false, reports it and leaves
    // the representation built by the first call.
    EXPECT_FALSE(wb.LoadTreeAndRebuild(wb.ConstraintTree(), "A\r\n\t\tB\r\n"));
    EXPECT_EQ(services.messages, std::vector<std::string>{"Invalid level (2) for item \"B\""});
    EXPECT_EQ(wb.Constraint(), expected);
}
