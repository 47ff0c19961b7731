// The tableau file: the layout read line by line, faults with their line
// numbers and no half-load, CR LF written, atomic saves.

#include "tableau_fixture.h"

#include "tableau/tableau_file.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <functional>

namespace qm {
namespace {

using ::testing::ElementsAre;
using testing::TempFolder;

// Tests the tableau file format end to end. ReadTableauText turns text into either a Tableau or
// faults tied to line numbers, and never both. TableauFileText writes a tableau back with CR LF
// line ends. UnwritableTableauMessage and OversizeMessage refuse tableaux that could not be
// written or read back. SaveTableauFile and LoadTableauFile do the same through the disk, and the
// save is atomic. kExample is the shared starting tableau: it has a candidate with no pairs, a
// -1:-1 pair, and an input row with surrounding blanks, which the text form keeps.
const Tableau kExample{
    {"Max", "*Coda", "Ident (voice)"},
    {
        {"pat", {{"pat", {{0, 0}, {1, 1}, {2, 2}}, 3}, {"pa", {{0, 0}, {1, 1}}, 0}, {"(.'{+pa};)", {}, 0}}},
        {" tab ", {{"ta", {{-1, -1}, {1, 0}}, 12}}},
    }};

TEST(TableauFile, ReadsTheLayoutWithCommentsBlankLinesAndEitherLineEnd)
{
    // The text mixes a comment, an empty line and a line of three blanks. Only the comment
    // survives, attached to the constraint below it; both kinds of blank line are dropped.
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
    // Built by replacing every LF with CR LF, so that both line-end forms are checked against the
    // same expected tableau.
    std::string crlf;
    for (char c : lf)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    Tableau expected = kExample;
    // The comment above "constraint\tMax" is kept under that column's name, not as a line of its
    // own.
    expected.columnComments["Max"] = {"# columns, highest first"};
    for (const std::string& text : {lf, crlf}) {
        const TableauFileRead read = ReadTableauText(text);
        // gtest evaluates the streamed message only when the check fails, so front() is never
        // called on an empty fault list.
        EXPECT_TRUE(read.faults.empty()) << FaultLines(read).front();
        ASSERT_TRUE(read.tableau.has_value());
        EXPECT_EQ(*read.tableau, expected);
    }
}

// Comments belong to the line below them, those after the last line to the
// end; a file the program wrote reads and writes back byte for byte, and a
// file edited by hand keeps every comment in its place (blank lines go, line
// ends become CR LF).
TEST(TableauFile, CommentsAreKeptWithTheLineBelowThemAndWrittenBackInPlace)
{
    // Exactly what TableauFileText would write. A comment's tab, its trailing blank and its
    // non-ASCII bytes are all kept. The commented-out candidate after the last line is only a
    // trailing comment.
    const std::string written = "Quillmark tableau 1\r\n"
                                "# columns, highest first\r\n"
                                "#\r\n"
                                "constraint\tMax\r\n"
                                "constraint\t*Coda\r\n"
                                "##\tIdent: voice only \r\n"
                                "constraint\tIdent (voice)\r\n"
                                "# /pat/ \xC3\xA9tait\r\n"
                                "input\tpat\r\n"
                                "candidate\tpat\t0:0,1:1,2:2\t3\r\n"
                                "# quillmark-cli generate --input pat\r\n"
                                "candidate\tpa\t0:0,1:1\t0\r\n"
                                "candidate\t(.'{+pa};)\t\t0\r\n"
                                "input\t tab \r\n"
                                "candidate\tta\t-1:-1,1:0\t12\r\n"
                                "# end\r\n"
                                "#candidate\tpo\t\t0\r\n";
    // Each comment is stored with the line that follows it. The two lines after the last candidate
    // go to trailingComments.
    Tableau expected = kExample;
    expected.columnComments = {{"Max", {"# columns, highest first", "#"}},
                               {"Ident (voice)", {"##\tIdent: voice only "}}};
    expected.inputs[0].commentsAbove = {"# /pat/ \xC3\xA9tait"};
    expected.inputs[0].candidates[1].commentsAbove = {"# quillmark-cli generate --input pat"};
    expected.trailingComments = {"# end", "#candidate\tpo\t\t0"};

    const TableauFileRead read = ReadTableauText(written);
    ASSERT_TRUE(read.tableau.has_value()) << FaultLines(read).front();
    EXPECT_EQ(*read.tableau, expected);
    // Writing the read tableau must give back the input byte for byte, CR LF included.
    EXPECT_EQ(TableauFileText(*read.tableau), written);

    // Each CR LF becomes two LFs, so every line is followed by an empty one. The read must still
    // match, which shows that blank lines do not detach comments.
    std::string edited = written;
    for (size_t at = 0; (at = edited.find("\r\n", at)) != std::string::npos;)
        edited.replace(at, 2, "\n\n");
    EXPECT_EQ(ReadTableauText(edited).tableau, expected);
}

// A comment line that is not one would read back as a tableau line, a fault
// or more comments than there were: refused before anything is written,
// wherever it stands.
TEST(TableauFile, ACommentThatAFileCannotHoldIsRefused)
{
    // The four places a comment can be stored: above a column, an input, a candidate, or at the
    // end.
    const std::vector<std::function<void(Tableau&, const std::string&)>> places = {
        [](Tableau& t, const std::string& line) { t.columnComments["*Coda"] = {"# fine", line}; },
        [](Tableau& t, const std::string& line) { t.inputs[1].commentsAbove = {line}; },
        [](Tableau& t, const std::string& line) { t.inputs[0].candidates[2].commentsAbove = {line}; },
        [](Tableau& t, const std::string& line) { t.trailingComments = {line}; },
    };
    // Each of these would not read back as the same comment. The empty string and the leading
    // blank do not start with "#", a bare tableau line would be parsed, and an embedded LF, CR LF
    // or lone CR would split the comment.
    for (const std::string& line : {std::string(""), std::string(" # after a blank"),
                                    std::string("constraint\tDep"), std::string("# one\r\nconstraint\tDep"),
                                    std::string("# one\n# two"), std::string("# one\r")})
        for (size_t place = 0; place < places.size(); ++place) {
            Tableau tableau = kExample;
            places[place](tableau, line);
            const std::optional<std::string> refusal = UnwritableTableauMessage(tableau);
            ASSERT_TRUE(refusal.has_value()) << place << ": " << line;
            EXPECT_THAT(*refusal, ::testing::HasSubstr("does not start with \"#\" or holds a line break")) << line;
        }
    // A tab right after "#" is still a valid comment in every place.
    Tableau fine = kExample;
    for (const auto& place : places)
        place(fine, "#\tstill a comment");
    EXPECT_EQ(UnwritableTableauMessage(fine), std::nullopt);
}

// Constraints come first, then each input followed by its candidates. An empty pair list leaves
// two tabs side by side.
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
        // Control bytes of a quoted line are shown escaped, tabs too: they are what tells the fields apart.
        {"Candidate\tpa\t\t0", "not a tableau line: \"Candidate\\x09pa\\x09\\x090\""},
        {" # not a comment", "not a tableau line"},
    };
    const std::string good = TableauFileText(kExample);
    for (const Case& c : cases) {
        // The faulty line after line 10, then a good line; the line numbers count every line.
        const std::string text = good + "\n# comment\n" + c.line + "\r\ncandidate\tpi\t\t0\n";
        // The faulty line follows the input " tab ", so the "ta  " case collides with its
        // candidate "ta". The duplicate checks also treat trailing blanks on a name as absent.
        const TableauFileRead read = ReadTableauText(text);
        EXPECT_FALSE(read.tableau.has_value()) << c.line;
        // Exactly one fault shows that the good candidate after the faulty line is still read and
        // accepted.
        ASSERT_EQ(read.faults.size(), 1u) << c.line;
        EXPECT_EQ(read.faults[0].line, 13) << c.line;
        EXPECT_THAT(read.faults[0].text, ::testing::HasSubstr(c.fault)) << c.line;
    }

    // Several faults, all reported in line order.
    const TableauFileRead several =
        ReadTableauText("Quillmark tableau 1\ncandidate\ta\t\t0\nconstraint\nfoo\ninput\tpa\ncandidate\tpa\t\t1\n");
    EXPECT_THAT(FaultLines(several), ElementsAre("line 2: a candidate before any input",
                                                        "line 3: expected constraint<TAB>NAME",
                                                        "line 4: not a tableau line: \"foo\""));
}

TEST(TableauFile, TheFirstLineMustBeExact)
{
    // An empty text, a wrong version, a wrong case, a trailing blank and a leading empty line all
    // give the same single line-1 fault.
    for (const std::string& text : {std::string(""), std::string("Quillmark tableau 2\n"),
                                    std::string("quillmark tableau 1\n"), std::string("Quillmark tableau 1 \n"),
                                    std::string("\nQuillmark tableau 1\n")}) {
        const TableauFileRead read = ReadTableauText(text);
        EXPECT_FALSE(read.tableau.has_value());
        EXPECT_THAT(FaultLines(read), ElementsAre("line 1: the first line must be \"Quillmark tableau 1\""));
    }
    // A leading byte order mark gets its own message rather than the generic first-line one.
    const TableauFileRead marked = ReadTableauText("\xEF\xBB\xBFQuillmark tableau 1\r\n");
    EXPECT_THAT(FaultLines(marked), ElementsAre(::testing::HasSubstr("byte order mark")));
    // An empty tableau is a tableau.
    EXPECT_EQ(ReadTableauText("Quillmark tableau 1").tableau, Tableau{});
}

TEST(TableauFile, SavesAtomicallyAndRefusesWhatCouldNotBeReadBack)
{
    TempFolder folder;
    // TableauxFolder puts the "tableaux" folder under the second path of Folders, as the next
    // check confirms.
    const std::filesystem::path path = TableauxFolder(Folders{folder.path(), folder.path() / "save"}) / "coda.tableau";
    EXPECT_EQ(path, folder.path() / "save" / "tableaux" / "coda.tableau");
    std::filesystem::create_directories(path.parent_path());
    ASSERT_FALSE(SaveTableauFile(path, kExample).has_value());
    EXPECT_EQ(LoadTableauFile(path).tableau, kExample);

    // A write that fails halfway leaves the saved file as it was.
    Tableau changed = kExample;
    changed.constraints.push_back("Dep");
    // The hook fails only the Write step, with ENOSPC, and returns 0 for every other step, as a
    // full disk would.
    SetAtomicWriteFaultHook([](AtomicWriteStep step, const std::filesystem::path&) {
        return step == AtomicWriteStep::Write ? ENOSPC : 0;
    });
    const std::optional<std::string> failure = SaveTableauFile(path, changed);
    // The hook is cleared before the fatal assertion below, so a failure there cannot leave it
    // active for later tests.
    SetAtomicWriteFaultHook({});
    ASSERT_TRUE(failure.has_value());
    EXPECT_THAT(*failure, ::testing::HasSubstr("Cannot create file"));
    // The file still holds kExample without "Dep", because the half-done write replaced nothing.
    EXPECT_EQ(LoadTableauFile(path).tableau, kExample);

    // What the reader would refuse is refused before anything is written.
    for (const std::string& name : {std::string("A\tB"), std::string("A\nB"), std::string("Max")}) {
        // A tab, a line break and a duplicate of "Max" in a constraint name are each refused.
        Tableau bad = kExample;
        bad.constraints.push_back(name);
        EXPECT_TRUE(SaveTableauFile(path, bad).has_value()) << name;
    }
    // A negative frequency cannot be written either. After every refusal the saved file is still
    // kExample.
    Tableau negative = kExample;
    negative.inputs[0].candidates[0].frequency = -2;
    EXPECT_TRUE(SaveTableauFile(path, negative).has_value());
    EXPECT_EQ(LoadTableauFile(path).tableau, kExample);

    // A missing file gives one fault rather than an empty tableau.
    const TableauFileRead missing = LoadTableauFile(folder.path() / "none.tableau");
    ASSERT_EQ(missing.faults.size(), 1u);
    EXPECT_THAT(missing.faults[0].text, ::testing::HasSubstr("Cannot open file"));
}

// A pair must join a cell of the input row to a cell of the candidate row;
// one that does not would be dropped by the conversion and change the counts
// without a word.
TEST(TableauFile, CorrespondenceLinesOutsideEitherRowAreFaultsNamingTheLine)
{
    // The input "pat" has 3 cells, so both sides of a pair must be 0, 1 or 2.
    const std::string head = "Quillmark tableau 1\nconstraint\tMax\ninput\tpat\n";
    struct Case {
        std::string pairs;
        bool accepted;
    };
    // Only the whole pair -1:-1 stands for a removed line. A -1 on just one side is a fault, as is
    // any index at or past the row's cell count, however large.
    const Case cases[] = {
        {"0:0,1:1,2:2", true},
        {"-1:-1,2:2", true}, // a removed line, as the window keeps one
        {"", true},
        {"3:3", false},
        {"3:0", false},
        {"0:3", false},
        {"999999:0", false},
        {"2147483647:0", false},
        {"0:2147483647", false},
        {"-1:0", false},
        {"0:-1", false},
        {"-2147483648:0", false},
    };
    for (const Case& c : cases) {
        const TableauFileRead read = ReadTableauText(head + "candidate\tpat\t" + c.pairs + "\t1\n");
        EXPECT_EQ(read.tableau.has_value(), c.accepted) << c.pairs;
        if (c.accepted)
            continue;
        ASSERT_EQ(read.faults.size(), 1u) << c.pairs;
        EXPECT_EQ(read.faults[0].line, 4) << c.pairs;
        EXPECT_THAT(read.faults[0].text, ::testing::HasSubstr("does not join a cell of the input (3 cells) to one "
                                                              "of the candidate (3 cells)"))
            << c.pairs;
    }
    // The candidate's own row counts its cells: a shorter candidate, a longer input.
    EXPECT_FALSE(ReadTableauText(head + "candidate\tpa\t2:2\t1\n").tableau.has_value());
    EXPECT_TRUE(ReadTableauText(head + "candidate\tpa\t2:1\t1\n").tableau.has_value());
}

TEST(TableauFile, NamesThatAreNotUtf8AreFaults)
{
    const std::string head = "Quillmark tableau 1\n";
    // Each name is a byte sequence that is not valid UTF-8. Each gives exactly one fault.
    for (const std::string& name : {std::string("Ident\xFF"), std::string("caf\xE9"), std::string("\xC3"),
                                    std::string("\xC0\xAF"), std::string("\xED\xA0\x80"), std::string("\xF4\x90\x80\x80"),
                                    std::string("\x80x")}) {
        const TableauFileRead read = ReadTableauText(head + "constraint\t" + name + "\n");
        EXPECT_FALSE(read.tableau.has_value()) << name;
        ASSERT_EQ(read.faults.size(), 1u) << name;
        EXPECT_THAT(read.faults[0].text, ::testing::HasSubstr("is not valid UTF-8")) << name;
    }
    // Plain ASCII and valid multi-byte UTF-8 names are accepted.
    for (const std::string& name : {std::string("Ident (voice)"), std::string("caf\xC3\xA9"),
                                    std::string("\xCA\x94\xE2\x82\xAC\xF0\x9F\x98\x80")})
        EXPECT_TRUE(ReadTableauText(head + "constraint\t" + name + "\n").tableau.has_value()) << name;
}

// Names and lines quoted in a fault are shown with their control bytes
// escaped: an escape sequence would colour a terminal, a byte 0 end a message.
TEST(TableauFile, ControlBytesInFaultsAreShownEscaped)
{
    std::string text = "Quillmark tableau 1\nconstraint\tRed\x1b[31m\nconstraint\tRed\x1b[31m\nnul";
    // The zero byte is appended on its own because a string literal would end at it.
    text += '\0';
    text += "here\n";
    const TableauFileRead read = ReadTableauText(text);
    EXPECT_THAT(FaultLines(read), ElementsAre("line 3: the constraint \"Red\\x1b[31m\" is already a column",
                                              "line 4: not a tableau line: \"nul\\x00here\""));
    // The writer's refusal escapes the tab and the escape byte as \x09 and \x1b.
    Tableau tableau = kExample;
    tableau.constraints.push_back("A\tB\x1b");
    EXPECT_EQ(UnwritableTableauMessage(tableau),
              "The constraint name \"A\\x09B\\x1b\" holds a tab or a line break, which a tableau file cannot hold.");
}

TEST(TableauFile, AFileOfManyBadLinesListsTwentyFaultsAndHowManyMore)
{
    std::string text = "Quillmark tableau 1\n";
    for (int i = 0; i < 100000; ++i)
        text += "bad line\n";
    const TableauFileRead read = ReadTableauText(text);
    EXPECT_FALSE(read.tableau.has_value());
    EXPECT_EQ(read.faults.size(), 20u);
    // Only 20 faults are kept; moreFaults counts the rest: 100000 - 20 = 99980.
    EXPECT_EQ(read.moreFaults, 99980u);
    const std::vector<std::string> lines = FaultLines(read);
    // FaultLines adds one summary line after the 20 faults.
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines.front(), "line 2: not a tableau line: \"bad line\"");
    EXPECT_EQ(lines[19], "line 21: not a tableau line: \"bad line\"");
    EXPECT_EQ(lines.back(), "and 99980 more");
    // Twenty faults are listed whole, without "and 0 more".
    std::string twenty = "Quillmark tableau 1\n";
    // With exactly twenty faults, FaultLines adds no summary line.
    for (int i = 0; i < 20; ++i)
        twenty += "bad line\n";
    EXPECT_EQ(FaultLines(ReadTableauText(twenty)).size(), 20u);
}

TEST(TableauFile, TheLargestTableauIsStatedAndALargerOneRefusedBeforeAnyWork)
{
    // The limits admit a generated analysis and a 5,000 x 5,000 grid alike.
    EXPECT_EQ(OversizeMessage(200, 100000), std::nullopt);
    // The cell limit is 25,000,000. 250 x 100000 meets it exactly and is accepted; the pairs below
    // exceed one limit or another. SIZE_MAX x SIZE_MAX is refused even though its plain product
    // would wrap.
    EXPECT_EQ(OversizeMessage(250, 100000), std::nullopt);
    EXPECT_EQ(OversizeMessage(5000, 5000), std::nullopt);
    // A zero count on either side is within every limit.
    EXPECT_EQ(OversizeMessage(0, 100000), std::nullopt);
    EXPECT_EQ(OversizeMessage(5000, 0), std::nullopt);
    for (const auto& [constraints, candidates] : {std::pair<size_t, size_t>{5001, 1}, {1, 100001}, {5000, 5001},
                                                  {251, 100000}, {SIZE_MAX, SIZE_MAX}})
        EXPECT_TRUE(OversizeMessage(constraints, candidates).has_value()) << constraints << " x " << candidates;
    EXPECT_EQ(OversizeMessage(5001, 7),
              "The tableau is too large: it has 5001 constraints and 7 candidates. A tableau may have at most 5000 "
              "constraints, 100000 candidates and 25000000 cells (constraints times candidates).");

    // A file one candidate over is refused with that sentence alone: the faulty
    // line further down is never read.
    std::string text = "Quillmark tableau 1\nconstraint\tA\nconstraint\tB\ninput\tpat\n";
    // Only ten names repeat under one input, so most of these lines would be duplicate faults. The
    // single fault expected shows the size refusal comes before any line is checked.
    for (int i = 0; i < 100001; ++i)
        text += "candidate\tp" + std::to_string(i % 10) + "\t\t0\n";
    text += "not a tableau line\n";
    const TableauFileRead over = ReadTableauText(text);
    EXPECT_FALSE(over.tableau.has_value());
    ASSERT_EQ(over.faults.size(), 1u);
    EXPECT_EQ(over.faults[0].line, 0);
    // For a line-0 fault, FaultLines gives the message alone, with no "line N: " prefix.
    EXPECT_EQ(FaultLines(over), std::vector<std::string>{*OversizeMessage(2, 100001)});
}

} // namespace
} // namespace qm
