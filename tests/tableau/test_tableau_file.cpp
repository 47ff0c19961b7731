// The tableau file: the layout read line by line, faults with their line
// numbers and no half-load, CR LF written, atomic saves.

#include "tableau_fixture.h"

#include "tableau/tableau_file.h"

#include <gmock/gmock.h>

#include <cerrno>

namespace qm {
namespace {

using ::testing::ElementsAre;
using testing::TempFolder;

const Tableau kExample{
    {"Max", "*Coda", "Ident (voice)"},
    {
        {"pat", {{"pat", {{0, 0}, {1, 1}, {2, 2}}, 3}, {"pa", {{0, 0}, {1, 1}}, 0}, {"(.'{+pa};)", {}, 0}}},
        {" tab ", {{"ta", {{-1, -1}, {1, 0}}, 12}}},
    }};

TEST(TableauFile, ReadsTheLayoutWithCommentsBlankLinesAndEitherLineEnd)
{
    const std::string lf = "Quillmark tableau 1\n"
                           "# columns, highest first\n"
                           "constraint\tMax\n"
                           "constraint\t*Coda\n"
                           "\n"
                           "constraint\tIdent (voice)\n"
                           "input\tpat\n"
                           "candidate\tpat\t0:0,1:1,2:2\t3\n"
                           "candidate\tpa\t0:0,1:1\t0\n"
                           "   \n"
                           "candidate\t(.'{+pa};)\t\t0\n"
                           "input\t tab \n"
                           "candidate\tta\t-1:-1,1:0\t12\n";
    std::string crlf;
    for (char c : lf)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    for (const std::string& text : {lf, crlf}) {
        const TableauFileRead read = ReadTableauText(text);
        EXPECT_TRUE(read.faults.empty()) << FaultLines(read.faults).front();
        ASSERT_TRUE(read.tableau.has_value());
        EXPECT_EQ(*read.tableau, kExample);
    }
}

TEST(TableauFile, WritesCrLfAndReadsBackWhatItWrote)
{
    const std::string text = TableauFileText(kExample);
    EXPECT_EQ(text, "Quillmark tableau 1\r\n"
                    "constraint\tMax\r\nconstraint\t*Coda\r\nconstraint\tIdent (voice)\r\n"
                    "input\tpat\r\n"
                    "candidate\tpat\t0:0,1:1,2:2\t3\r\ncandidate\tpa\t0:0,1:1\t0\r\ncandidate\t(.'{+pa};)\t\t0\r\n"
                    "input\t tab \r\ncandidate\tta\t-1:-1,1:0\t12\r\n");
    EXPECT_EQ(ReadTableauText(text).tableau, kExample);
}

TEST(TableauFile, EveryFaultIsReportedWithItsLineAndNothingIsLoaded)
{
    struct Case {
        std::string line;
        std::string fault;
    };
    const Case cases[] = {
        {"constraint", "expected constraint<TAB>NAME"},
        {"constraint\t", "the constraint name is empty"},
        {"constraint\tMax", "the constraint \"Max\" is already a column"},
        {"constraint\ta/b", "The name \"a/b\" cannot be used"},
        {"constraint\tA\tB", "expected constraint<TAB>NAME"},
        {"input\t", "the input row is empty"},
        {"input\t   ", "the input row is empty"},
        {"input\tpat", "the input \"pat\" is already in the tableau"},
        {"input\tpat  ", "the input \"pat\" is already in the tableau"},
        {"input\t" + std::string(51, 'a'), "input: a grid row has at most 50 cells"},
        {"input\tp\xC3\xA1t", "input: a grid row holds only the characters ! to ~ and blanks"},
        {"candidate\tpa\t0:0\t1\textra", "expected candidate<TAB>ROW<TAB>PAIRS<TAB>FREQUENCY"},
        {"candidate\tpa\t0:0\t", "the frequency \"\" is not a whole number from 0 up"},
        {"candidate\tpa\t0:0\t-1", "the frequency \"-1\" is not a whole number from 0 up"},
        {"candidate\tpa\t0:0\t+1", "the frequency \"+1\" is not a whole number from 0 up"},
        {"candidate\tpa\t0:0\t99999999999", "the frequency \"99999999999\" is not a whole number from 0 up"},
        {"candidate\tpa\t0:0,\t1", "the correspondence lines \"0:0,\" are not"},
        {"candidate\tpa\t0;0\t1", "the correspondence lines \"0;0\" are not"},
        {"candidate\tpa\t 0:0\t1", "the correspondence lines \" 0:0\" are not"},
        {"candidate\tpa\t2147483648:0\t1", "the correspondence lines \"2147483648:0\" are not"},
        {"candidate\tta  \t-1:-1,1:0\t1", "the candidate \"ta\" is already under this input"},
        {"candidate\t" + std::string(51, 'a') + "\t\t0", "candidate: a grid row has at most 50 cells"},
        {"Candidate\tpa\t\t0", "not a tableau line: \"Candidate\tpa\t\t0\""},
        {" # not a comment", "not a tableau line"},
    };
    const std::string good = TableauFileText(kExample);
    for (const Case& c : cases) {
        // The faulty line after line 10, then a good line; the line numbers count every line.
        const std::string text = good + "\n# comment\n" + c.line + "\r\ncandidate\tpi\t\t0\n";
        const TableauFileRead read = ReadTableauText(text);
        EXPECT_FALSE(read.tableau.has_value()) << c.line;
        ASSERT_EQ(read.faults.size(), 1u) << c.line;
        EXPECT_EQ(read.faults[0].line, 13) << c.line;
        EXPECT_THAT(read.faults[0].text, ::testing::HasSubstr(c.fault)) << c.line;
    }

    // Several faults, all reported in line order.
    const TableauFileRead several =
        ReadTableauText("Quillmark tableau 1\ncandidate\ta\t\t0\nconstraint\nfoo\ninput\tpa\ncandidate\tpa\t\t1\n");
    EXPECT_THAT(FaultLines(several.faults), ElementsAre("line 2: a candidate before any input",
                                                        "line 3: expected constraint<TAB>NAME",
                                                        "line 4: not a tableau line: \"foo\""));
}

TEST(TableauFile, TheFirstLineMustBeExact)
{
    for (const std::string& text : {std::string(""), std::string("Quillmark tableau 2\n"),
                                    std::string("quillmark tableau 1\n"), std::string("Quillmark tableau 1 \n"),
                                    std::string("\nQuillmark tableau 1\n")}) {
        const TableauFileRead read = ReadTableauText(text);
        EXPECT_FALSE(read.tableau.has_value());
        EXPECT_THAT(FaultLines(read.faults), ElementsAre("line 1: the first line must be \"Quillmark tableau 1\""));
    }
    const TableauFileRead marked = ReadTableauText("\xEF\xBB\xBFQuillmark tableau 1\r\n");
    EXPECT_THAT(FaultLines(marked.faults), ElementsAre(::testing::HasSubstr("byte order mark")));
    // An empty tableau is a tableau.
    EXPECT_EQ(ReadTableauText("Quillmark tableau 1").tableau, Tableau{});
}

TEST(TableauFile, SavesAtomicallyAndRefusesWhatCouldNotBeReadBack)
{
    TempFolder folder;
    const std::filesystem::path path = TableauxFolder(Folders{folder.path, folder.path / "save"}) / "coda.tableau";
    EXPECT_EQ(path, folder.path / "save" / "tableaux" / "coda.tableau");
    std::filesystem::create_directories(path.parent_path());
    ASSERT_FALSE(SaveTableauFile(path, kExample).has_value());
    EXPECT_EQ(LoadTableauFile(path).tableau, kExample);

    // A write that fails halfway leaves the saved file as it was.
    Tableau changed = kExample;
    changed.constraints.push_back("Dep");
    SetAtomicWriteFaultHook([](AtomicWriteStep step, const std::filesystem::path&) {
        return step == AtomicWriteStep::Write ? ENOSPC : 0;
    });
    const std::optional<std::string> failure = SaveTableauFile(path, changed);
    SetAtomicWriteFaultHook({});
    ASSERT_TRUE(failure.has_value());
    EXPECT_THAT(*failure, ::testing::HasSubstr("Cannot create file"));
    EXPECT_EQ(LoadTableauFile(path).tableau, kExample);

    // What the reader would refuse is refused before anything is written.
    for (const std::string& name : {std::string("A\tB"), std::string("A\nB"), std::string("Max")}) {
        Tableau bad = kExample;
        bad.constraints.push_back(name);
        EXPECT_TRUE(SaveTableauFile(path, bad).has_value()) << name;
    }
    Tableau negative = kExample;
    negative.inputs[0].candidates[0].frequency = -2;
    EXPECT_TRUE(SaveTableauFile(path, negative).has_value());
    EXPECT_EQ(LoadTableauFile(path).tableau, kExample);

    const TableauFileRead missing = LoadTableauFile(folder.path / "none.tableau");
    ASSERT_EQ(missing.faults.size(), 1u);
    EXPECT_THAT(missing.faults[0].text, ::testing::HasSubstr("Cannot open file"));
}

} // namespace
} // namespace qm
