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
    void (Workbench::*save)();
    void (Workbench::*load)(const std::string&);
    TreeModel Workbench::*tree;
    Grid Workbench::*grid;
    TRepresentation& (*rep)(Workbench&);
    std::string Workbench::*statusName;
    const char* treeExtension;
    const char* textExtension;
    FakeServices::Prompt prompt;
    const char* emptyNameMessage;
    const char* notFoundMessage;
    LibraryMenu LibraryMenus::*menu;
};

const SingleKind kKinds[] = {
    {"constraint", &Workbench::SaveConstraint, &Workbench::LoadConstraintFromMenu, &Workbench::tvConstraint,
     &Workbench::sgConstraint, [](Workbench& wb) -> TRepresentation& { return wb.Constraint; },
     &Workbench::ConstraintName, ".constraint", ".constraintTxt", {"Constraint name?", ">", ""},
     "You must give a constraint name", "Constraint not found!", &LibraryMenus::Constraints},
    {"input", &Workbench::SaveInput, &Workbench::LoadInputFromMenu, &Workbench::tvInput, &Workbench::sgInput,
     [](Workbench& wb) -> TRepresentation& { return wb.Candidate.Input; }, &Workbench::InputName, ".input",
     ".inputTxt", {"Input name?", "", ""}, "You must give a name for this input", "Input not found!",
     &LibraryMenus::Inputs},
    {"output", &Workbench::SaveOutput, &Workbench::LoadOutputFromMenu, &Workbench::tvOutput, &Workbench::sgOutput,
     [](Workbench& wb) -> TRepresentation& { return wb.Candidate.Output; }, &Workbench::OutputName, ".output",
     ".outputTxt", {"Output name?", "", ""}, "You must give a name for this output", "Output not found!",
     &LibraryMenus::Outputs},
};

class SavedFiles : public LibraryWorkbenchTest {
protected:
    TreeModel& TreeOf(const SingleKind& kind) { return wb.*kind.tree; }
    Grid& GridOf(const SingleKind& kind) { return wb.*kind.grid; }
    TRepresentation& RepOf(const SingleKind& kind) { return kind.rep(wb); }
    void Save(const SingleKind& kind) { (wb.*kind.save)(); }
    void Load(const SingleKind& kind, const std::string& savedName) { (wb.*kind.load)(savedName); }
    void Forget(const SingleKind& kind) { LibraryWorkbenchTest::Forget(RepOf(kind), TreeOf(kind), GridOf(kind)); }
};

} // namespace

TEST_F(SavedFiles, SingleFormsRoundTripThroughTheirFilesAndMenus)
{
    for (const SingleKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        services.prompts.clear();
        const TRepresentation rep = SampleRep();
        ShowRep(rep, RepOf(kind), TreeOf(kind));
        Type(GridOf(kind), "(p.a{t}a)");
        const std::string outline = Outline(TreeOf(kind));
        const uint64_t revision = wb.MenusRevision();

        Answer("form 1");
        Save(kind);

        EXPECT_EQ(services.prompts, std::vector<FakeServices::Prompt>{kind.prompt});
        EXPECT_EQ(ReadBytes(SaveFolder() / (std::string("form 1") + kind.treeExtension)),
                  TreeToText(TreeOf(kind), "\r\n"));
        EXPECT_EQ(ReadBytes(SaveFolder() / (std::string("form 1") + kind.textExtension)), "(p.a{t}a)\r\n");
        EXPECT_EQ(wb.MenusRevision(), revision + 1);
        const LibraryMenu& menu = wb.Menus().*kind.menu;
        ASSERT_EQ(menu.items.size(), 1u);
        EXPECT_EQ(menu.items[0].label, "form 1");

        Forget(kind);
        Load(kind, menu.items[0].savedName);

        EXPECT_EQ(Outline(TreeOf(kind)), outline);
        EXPECT_EQ(GridOf(kind).GridText(), "(p.a{t}a)");
        EXPECT_EQ(RepOf(kind), rep);
        EXPECT_EQ(wb.*kind.statusName, "form 1");
        EXPECT_TRUE(services.messages.empty());
    }
    EXPECT_EQ(wb.StatusText(), "Group:|  Input: form 1|   Output: form 1; Constraint: form 1");
}

TEST_F(SavedFiles, SavingAgainReplacesBothFilesAndListsTheNameOnce)
{
    const SingleKind& kind = kKinds[1];
    ShowRep(SampleRep(), RepOf(kind), TreeOf(kind));
    Type(GridOf(kind), "pata");
    Answer("x");
    Save(kind);

    ShowRep(TRepresentation{}, RepOf(kind), TreeOf(kind));
    Type(GridOf(kind), "ba");
    Answer("x");
    Save(kind);

    EXPECT_EQ(ReadBytes(SaveFolder() / "x.input"), TreeToText(TreeOf(kind), "\r\n"));
    EXPECT_EQ(ReadBytes(SaveFolder() / "x.inputTxt"), "ba\r\n");
    EXPECT_EQ(wb.Menus().Inputs.items.size(), 1u);
}

TEST_F(SavedFiles, AnEmptyOrCancelledNameWritesNothing)
{
    struct Case {
        void (Workbench::*save)();
        FakeServices::Prompt prompt;
        const char* message;
    };
    const Case cases[] = {
        {&Workbench::SaveConstraint, {"Constraint name?", ">", ""}, "You must give a constraint name"},
        {&Workbench::SaveInput, {"Input name?", "", ""}, "You must give a name for this input"},
        {&Workbench::SaveOutput, {"Output name?", "", ""}, "You must give a name for this output"},
        {&Workbench::SaveGroup,
         {"Group Name?", "", ""},
         "You must give a name for this group of input+correspondence+output+constraint."},
    };
    const std::set<std::string> before = AllNamesUnder(root.path());
    const uint64_t revision = wb.MenusRevision();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        services.prompts.clear();
        services.messages.clear();
        (wb.*c.save)();
        EXPECT_EQ(services.prompts, std::vector<FakeServices::Prompt>{c.prompt});
        EXPECT_EQ(services.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(AllNamesUnder(root.path()), before);
    }
    EXPECT_EQ(wb.MenusRevision(), revision);
}

TEST_F(SavedFiles, ANameThatWouldLeaveTheSaveFolderIsRefused)
{
    for (void (Workbench::*save)() :
         {&Workbench::SaveConstraint, &Workbench::SaveInput, &Workbench::SaveOutput, &Workbench::SaveGroup}) {
        for (const std::string name : {"../x", "a/b", "..", "../../../x"}) {
            SCOPED_TRACE(name);
            std::filesystem::create_directories(SaveFolder() / "a");
            std::filesystem::create_directories(GroupFolder() / "a");
            const std::set<std::string> before = AllNamesUnder(root.path());
            services.messages.clear();
            Answer(name);
            (wb.*save)();
            ASSERT_EQ(services.messages.size(), 1u);
            EXPECT_EQ(services.messages[0], *UnusableSavedNameMessage(name));
            EXPECT_EQ(AllNamesUnder(root.path()), before);
            EXPECT_FALSE(std::filesystem::exists(root.path().parent_path() / "x.constraint"));
        }
    }
}

TEST_F(SavedFiles, TheTextLineFileDropsEmptyCells)
{
    Type(wb.sgInput, "pa ta", 3);
    Answer("gappy");
    wb.SaveInput();
    EXPECT_EQ(ReadBytes(SaveFolder() / "gappy.inputTxt"), "pata\r\n");

    Type(wb.sgInput, "zzz");
    wb.LoadInputFromMenu("gappy");
    EXPECT_EQ(wb.sgInput.Cell(0), "p");
    EXPECT_EQ(wb.sgInput.Cell(3), "a");
    EXPECT_EQ(wb.sgInput.Cell(4), "");
    EXPECT_EQ(wb.sgInput.GridText(), "pata");
}

TEST_F(SavedFiles, AnEmptyTreeIsAnEmptyFileAndLoadsBackAsNoItems)
{
    wb.tvOutput.Clear();
    wb.Candidate.Output = SampleRep();
    Answer("nothing");
    wb.SaveOutput();
    EXPECT_EQ(std::filesystem::file_size(SaveFolder() / "nothing.output"), 0u);
    EXPECT_EQ(ReadBytes(SaveFolder() / "nothing.outputTxt"), "\r\n");

    ShowRep(SampleRep(), wb.Candidate.Output, wb.tvOutput);
    Type(wb.sgOutput, "kept");
    wb.LoadOutputFromMenu("nothing");
    EXPECT_TRUE(wb.tvOutput.Empty());
    EXPECT_EQ(wb.Candidate.Output, TRepresentation{});
    EXPECT_EQ(wb.sgOutput.GridText(), "") << "a line file holding only CR LF fills the grid with nothing";
}

TEST_F(SavedFiles, HandWrittenTreeFilesLoadWhateverTheirLineEndsAndIndentation)
{
    struct Case {
        const char* name;
        std::string text;
    };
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
        wb.Constraint = TRepresentation{};
        wb.LoadConstraintFromMenu("hand");
        EXPECT_EQ(wb.Constraint, expected);
        EXPECT_TRUE(services.messages.empty());
    }
}

TEST_F(SavedFiles, ATreeFileLineTooDeepStopsTheLoad)
{
    WriteBytes(SaveFolder() / "deep.input", "Nodes\r\n\t1: ROOT\r\n\t\t\t2: ROOT\r\n\t3: ROOT\r\n");
    WriteBytes(SaveFolder() / "deep.inputTxt", "pa\r\n");
    ShowRep(SampleRep(), wb.Candidate.Input, wb.tvInput);
    Type(wb.sgInput, "kept");

    wb.LoadInputFromMenu("deep");

    EXPECT_EQ(services.messages, std::vector<std::string>{"Invalid level (3) for item \"2: ROOT\""});
    EXPECT_EQ(Outline(wb.tvInput), "Nodes\n\t1: ROOT\n");
    EXPECT_EQ(wb.sgInput.GridText(), "kept");
    EXPECT_EQ(wb.Candidate.Input, SampleRep()) << "the representation is not rebuilt";
    EXPECT_EQ(wb.InputName, "");
    EXPECT_EQ(wb.StatusText(), "");
}

TEST_F(SavedFiles, ALongTextLineFillsTheFirstFiftyCells)
{
    const std::string line = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ01234567";
    ASSERT_EQ(line.size(), 60u);
    WriteBytes(SaveFolder() / "long.output", "");
    WriteBytes(SaveFolder() / "long.outputTxt", line + "\r\nsecond line\r\n");
    wb.LoadOutputFromMenu("long");
    EXPECT_EQ(wb.sgOutput.GridText(), line.substr(0, 50));
    EXPECT_EQ(wb.sgOutput.Cell(49), "X");
}

TEST_F(SavedFiles, AMissingOrEmptyTextLineFileLeavesTheGrid)
{
    WriteBytes(SaveFolder() / "bare.constraint", "Nodes\r\n\t1: ROOT\r\n");
    Type(wb.sgConstraint, "kept");
    wb.LoadConstraintFromMenu("bare");
    EXPECT_EQ(wb.sgConstraint.GridText(), "kept");
    WriteBytes(SaveFolder() / "bare.constraintTxt", "");
    wb.LoadConstraintFromMenu("bare");
    EXPECT_EQ(wb.sgConstraint.GridText(), "kept");
    EXPECT_EQ(wb.Constraint.Nodes, (std::vector<TNode>{{"ROOT", 0, 1}}));
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(SavedFiles, ALeafWithoutItsTreeFileReportsNotFoundAndChangesNothing)
{
    for (const SingleKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        services.messages.clear();
        WriteBytes(SaveFolder() / (std::string("a.b") + kind.treeExtension), "Nodes\r\n");
        ShowRep(SampleRep(), RepOf(kind), TreeOf(kind));
        const std::string outline = Outline(TreeOf(kind));
        Load(kind, "a");
        EXPECT_EQ(services.messages, std::vector<std::string>{kind.notFoundMessage});
        EXPECT_EQ(Outline(TreeOf(kind)), outline);
        EXPECT_EQ(RepOf(kind), SampleRep());
        EXPECT_EQ(wb.*kind.statusName, "");
    }
    EXPECT_EQ(wb.StatusText(), "");
}

TEST_F(SavedFiles, ATreeThatDoesNotReadBackShowsTheReadBackMessage)
{
    WriteBytes(SaveFolder() / "odd.constraint", "Nodes\r\n\t1: ROOT\r\n\t12 : ROOT\r\n");
    wb.LoadConstraintFromMenu("odd");
    EXPECT_EQ(services.messages, std::vector<std::string>{kReadBackFailedMessage});
    ASSERT_EQ(wb.Constraint.Nodes.size(), 2u);
    EXPECT_EQ(wb.Constraint.Nodes[0], (TNode{"ROOT", 0, 1}));
    EXPECT_EQ(wb.ConstraintName, "odd") << "the tree was loaded; only its read-back stopped";
}

// ---- Failing saves ----------------------------------------------------------------

namespace {
struct FaultHookGuard {
    explicit FaultHookGuard(AtomicWriteFaultHook hook) { SetAtomicWriteFaultHook(std::move(hook)); }
    ~FaultHookGuard() { SetAtomicWriteFaultHook({}); }
};
} // namespace

TEST_F(SavedFiles, ASaveThatCannotWriteReportsTheFileAndKeepsEarlierFiles)
{
    // The groups folder's place is taken by a regular file: no group file can be made.
    WriteBytes(GroupFolder(), "not a folder");
    Answer("g");
    wb.SaveGroup();
    const auto first = GroupFolder() / "g.constraint";
    EXPECT_EQ(services.messages,
              std::vector<std::string>{"Cannot create file \"" + first.string() + "\". " + std::strerror(ENOTDIR)});
    EXPECT_EQ(ReadBytes(GroupFolder()), "not a folder");
}

TEST_F(SavedFiles, AGroupSaveStopsAtItsFirstFailingFile)
{
    ShowRep(SampleRep(), wb.Constraint, wb.tvConstraint);
    ShowRep(SampleRep(), wb.Candidate.Input, wb.tvInput);
    ShowRep(SampleRep(), wb.Candidate.Output, wb.tvOutput);
    Type(wb.sgInput, "old");
    wb.SetCorrCols({{0, 0}});
    Answer("g");
    wb.SaveGroup();
    std::map<std::string, std::string> earlier;
    for (const std::string& name : AllNamesUnder(GroupFolder()))
        earlier[name] = ReadBytes(GroupFolder() / name);
    ASSERT_EQ(earlier.size(), 7u);

    ShowRep(TRepresentation{}, wb.Constraint, wb.tvConstraint);
    ShowRep(TRepresentation{}, wb.Candidate.Input, wb.tvInput);
    ShowRep(TRepresentation{}, wb.Candidate.Output, wb.tvOutput);
    Type(wb.sgInput, "new");
    wb.SetCorrCols({{1, 1}, {-1, -1}});
    const uint64_t revision = wb.MenusRevision();
    FaultHookGuard guard([](AtomicWriteStep step, const std::filesystem::path& target) {
        return step == AtomicWriteStep::Write && target.filename() == "g.output" ? ENOSPC : 0;
    });
    services.messages.clear();
    Answer("g");
    wb.SaveGroup();

    EXPECT_EQ(services.messages, std::vector<std::string>{"Cannot create file \"" +
                                                           (GroupFolder() / "g.output").string() + "\". " +
                                                           std::strerror(ENOSPC)});
    EXPECT_EQ(ReadBytes(GroupFolder() / "g.constraint"), TreeToText(wb.tvConstraint, "\r\n"));
    EXPECT_EQ(ReadBytes(GroupFolder() / "g.input"), TreeToText(wb.tvInput, "\r\n"));
    for (const char* kept : {"g.output", "g.constraintTxt", "g.inputTxt", "g.outputTxt", "g.correspondence"})
        EXPECT_EQ(ReadBytes(GroupFolder() / kept), earlier[kept]) << kept;
    EXPECT_EQ(AllNamesUnder(GroupFolder()).size(), 7u) << "no temporary file stays behind";
    EXPECT_EQ(wb.MenusRevision(), revision);
}

// ---- File > Load ------------------------------------------------------------------

TEST_F(SavedFiles, FileLoadOffersTheThreeKindsFromTheSaveFolder)
{
    wb.LoadFromFile();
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
        ShowRep(rep, RepOf(kind), TreeOf(kind));
        Type(GridOf(kind), "tap");
        Answer("f");
        Save(kind);
        const std::string outline = Outline(TreeOf(kind));
        Forget(kind);

        services.fileChoice = SaveFolder() / (std::string("f") + kind.treeExtension);
        wb.LoadFromFile();

        EXPECT_EQ(Outline(TreeOf(kind)), outline);
        EXPECT_EQ(GridOf(kind).GridText(), "tap");
        EXPECT_EQ(RepOf(kind), rep);
        EXPECT_EQ(wb.*kind.statusName, "") << "File > Load leaves the status names";
    }
    EXPECT_EQ(wb.StatusText(), "");
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(SavedFiles, FileLoadIgnoresOtherExtensionsAndCancel)
{
    WriteBytes(SaveFolder() / "f.Constraint", "Nodes\r\n\t1: ROOT\r\n");
    WriteBytes(SaveFolder() / "f.constraintTxt", "Nodes\r\n\t1: ROOT\r\n");
    WriteBytes(SaveFolder() / "constraint", "Nodes\r\n\t1: ROOT\r\n");
    const std::string before = Outline(wb.tvConstraint);
    for (const char* name : {"f.Constraint", "f.constraintTxt", "constraint"}) {
        services.fileChoice = SaveFolder() / name;
        wb.LoadFromFile();
    }
    services.fileChoice.reset();
    wb.LoadFromFile();
    EXPECT_EQ(Outline(wb.tvConstraint), before);
    EXPECT_EQ(wb.Constraint, TRepresentation{});
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(SavedFiles, FileLoadReportsAFileThatCannotBeOpened)
{
    const auto missing = SaveFolder() / "gone.input";
    services.fileChoice = missing;
    const std::string before = Outline(wb.tvInput);
    wb.LoadFromFile();
    EXPECT_EQ(services.messages, std::vector<std::string>{"Cannot open file \"" + missing.string() + "\". " +
                                                           std::strerror(ENOENT)});
    EXPECT_EQ(Outline(wb.tvInput), before);
}

TEST_F(SavedFiles, LoadTreeAndRebuildFillsTheTreeAndItsRepresentation)
{
    EXPECT_TRUE(wb.LoadTreeAndRebuild(wb.tvConstraint, "Nodes\r\n\t3: - voice\r\nK\r\n\t3 K 4\r\n"));
    TRepresentation expected;
    expected.Nodes = {{"voice", 0, 3}};
    expected.KRs = {{3, 4}};
    EXPECT_EQ(wb.Constraint, expected);

    EXPECT_FALSE(wb.LoadTreeAndRebuild(wb.tvConstraint, "A\r\n\t\tB\r\n"));
    EXPECT_EQ(services.messages, std::vector<std::string>{"Invalid level (2) for item \"B\""});
    EXPECT_EQ(wb.Constraint, expected);
}
