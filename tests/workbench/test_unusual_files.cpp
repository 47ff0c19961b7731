// Files that are not what they seem: a folder, a FIFO, a device or a huge file
// where a saved form or the segment table should be. Every load refuses them
// with its Cannot open message, at once, and changes nothing.

#include "workbench/library_workbench_fixture.h"
#include "model/segment_table.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <functional>

using namespace qm;
using namespace qm::testing;
namespace fs = std::filesystem;

namespace {

constexpr uintmax_t kOverTheLimit = uintmax_t{64} * 1024 * 1024 + 1;

std::string CannotOpen(const fs::path& path, const std::string& reason)
{
    return "Cannot open file \"" + path.string() + "\". " + reason;
}

// One way a file can be other than a regular file of a sensible size.
struct Oddity {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::string reason;
};

const Oddity kOddities[] = {
    {"folder", [](const fs::path& p) { fs::create_directory(p); }, std::strerror(EISDIR)},
    {"fifo", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }, "Not a regular file"},
    {"device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "Not a regular file"},
    {"huge",
     [](const fs::path& p) {
         WriteBytes(p, "Nodes\r\n");
         fs::resize_file(p, kOverTheLimit);
     },
     "File too large (over 64 MiB)"},
};

// Puts the oddity where the file was.
void Replace(const fs::path& path, const Oddity& oddity)
{
    fs::remove_all(path);
    oddity.make(path);
}

class UnusualFiles : public LibraryWorkbenchTest {
protected:
    // The state a load could change, as text, to see that it did not.
    std::string Snapshot()
    {
        std::string all;
        for (const TreeModel* tree : {&wb.InputTree(), &wb.OutputTree(), &wb.ConstraintTree()})
            all += Outline(*tree) + "|";
        for (const Grid* grid : {&wb.InputGrid(), &wb.OutputGrid(), &wb.ConstraintGrid()})
            all += grid->GridText() + "|";
        for (const TRepresentation* rep : {&wb.Candidate().Input, &wb.Candidate().Output, &wb.Constraint()})
            all += std::to_string(rep->Nodes.size()) + ":" + std::to_string(rep->GRs.size()) + "|";
        for (const TPair& line : wb.CorrCols())
            all += std::to_string(line.first) + ":" + std::to_string(line.second) + ",";
        return all + (wb.CorrMode() ? "mode" : "") + "|" + wb.StatusText();
    }

    // Saves the three forms as the constraint "c" and as the group "g", then
    // shows other forms, so that a load that changed anything would show.
    void SaveThenChangeTheForms()
    {
        wb.ShowRepresentation(kTagInput, SampleRep(0));
        wb.ShowRepresentation(kTagOutput, SampleRep(20));
        wb.ShowRepresentation(kTagConstraint, SampleRep(40));
        Type(wb.ConstraintGrid(), "saved");
        wb.SetCorrCols({{0, 0}});
        Answer("c");
        wb.Run(Command::SaveConstraint);
        Answer("g");
        wb.Run(Command::SaveGroup);
        ASSERT_TRUE(services.messages.empty());
        wb.ShowRepresentation(kTagConstraint, SampleRep(7));
        wb.ShowRepresentation(kTagInput, TRepresentation{});
        Type(wb.ConstraintGrid(), "shown");
        Type(wb.InputGrid(), "in");
        wb.SetCorrCols({{3, 3}});
    }
};

} // namespace

TEST_F(UnusualFiles, ASegmentTableThatIsNoRegularFileIsReportedAsMissing)
{
    for (const Oddity& oddity : kOddities) {
        SCOPED_TRACE(oddity.name);
        Replace(program / "segments.txt", oddity);
        FakeServices fresh;
        Workbench other(fresh, FoldersBesideProgram(program));
        other.StartUp();
        EXPECT_EQ(fresh.messages, std::vector<std::string>{kMissingSegmentsMessage});
        EXPECT_TRUE(other.Segments().Empty());
    }
}

TEST_F(UnusualFiles, EveryLoadRefusesTheFileAndChangesNothing)
{
    SaveThenChangeTheForms();
    struct Load {
        const char* name;
        fs::path file; // the file made odd
        std::function<void()> run;
    };
    const Load loads[] = {
        {"File > Load, tree file", SaveFolder() / "c.constraint",
         [&] {
             services.fileChoice = SaveFolder() / "c.constraint";
             wb.Run(Command::LoadFromFile);
         }},
        {"File > Load, text-line file", SaveFolder() / "c.constraintTxt",
         [&] {
             services.fileChoice = SaveFolder() / "c.constraint";
             wb.Run(Command::LoadFromFile);
         }},
        {"menu, tree file", SaveFolder() / "c.constraint", [&] { wb.LoadConstraintFromMenu("c"); }},
        {"menu, text-line file", SaveFolder() / "c.constraintTxt", [&] { wb.LoadConstraintFromMenu("c"); }},
        {"group, correspondence file", GroupFolder() / "g.correspondence", [&] { wb.LoadGroupFromMenu("g"); }},
        {"group, output tree file", GroupFolder() / "g.output", [&] { wb.LoadGroupFromMenu("g"); }},
        {"group, input tree file", GroupFolder() / "g.input", [&] { wb.LoadGroupFromMenu("g"); }},
        {"group, constraint text-line file", GroupFolder() / "g.constraintTxt", [&] { wb.LoadGroupFromMenu("g"); }},
    };
    for (const Load& load : loads) {
        for (const Oddity& oddity : kOddities) {
            SCOPED_TRACE(std::string(load.name) + ", " + oddity.name);
            const std::string saved = ReadBytes(load.file);
            Replace(load.file, oddity);
            services.messages.clear();
            const std::string before = Snapshot();

            load.run();

            EXPECT_EQ(services.messages, std::vector<std::string>{CannotOpen(load.file, oddity.reason)});
            EXPECT_EQ(Snapshot(), before);
            fs::remove_all(load.file);
            WriteBytes(load.file, saved);
        }
    }
}

TEST_F(UnusualFiles, AnUnreadableTextLineFileLeavesTheTreeAndTheRepresentationAsTheyWere)
{
    // The tree shown and the representation that violations are computed
    // from must agree after a failed load: both keep the earlier form.
    SaveThenChangeTheForms();
    Replace(SaveFolder() / "c.constraintTxt", kOddities[0]);
    const std::string outline = Outline(wb.ConstraintTree());
    wb.LoadConstraintFromMenu("c");
    EXPECT_EQ(Outline(wb.ConstraintTree()), outline);
    EXPECT_EQ(wb.Constraint(), SampleRep(7));
    EXPECT_EQ(wb.ConstraintGrid().GridText(), "shown");
    EXPECT_EQ(wb.ConstraintName(), "");
}
