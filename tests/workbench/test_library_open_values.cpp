// Constraints with open values, variables and an absent part, through the
// constraint tree, a saved constraint file and back: what is saved is what
// the tree shows, and loading it gives the same tree and representation.

#include "library_workbench_fixture.h"
#include "select_items.h"

#include "library/saved_names.h"
#include "model/node_values.h"
#include "trees/read_back.h"

namespace qm {
namespace {

using testing::Outline;
using testing::ReadBytes;

// Every open value form on a feature and on each prosodic name, and an
// absent part that uses every heading.
TRepresentation OpenConstraint()
{
    const int32_t alpha = ValueOfVariable({0, false});
    const int32_t notAlpha = ValueOfVariable({0, true});
    const int32_t omega = ValueOfVariable({24, false});
    const int32_t notOmega = ValueOfVariable({24, true});
    TRepresentation rep;
    rep.Nodes = {{"voice", kAnyValue, 1},      {"SYLLABLE", kAnyValue, 2}, {"MORA", kAnyValue, 3},
                 {"FOOT", kAnyValue, 4},       {"voice", alpha, 5},        {"voice", notAlpha, 6},
                 {"SYLLABLE", alpha, 7},       {"MORA", notAlpha, 8},      {"FOOT", omega, 9},
                 {"constricted glottis", notOmega, 10}, {"ROOT", 0, 11}};
    rep.DomRs = {{2, 11}};
    rep.iDomRs = {{11, 5}};
    rep.Absent.Nodes = {{"ROOT", 0, 20}, {"MORA", kAnyValue, 21}, {"voice", notAlpha, 22}, {"I", 0, 23}};
    rep.Absent.PrecRs = {{20, 11}};
    rep.Absent.iPrecRs = {{20, 11}};
    rep.Absent.DomRs = {{2, 20}};
    rep.Absent.iDomRs = {{20, 22}};
    rep.Absent.KRs = {{23, 20}};
    rep.Absent.GRs = {{false, 11, 22}, {true, 20, 5}};
    return rep;
}

class OpenValueFiles : public testing::LibraryWorkbenchTest {};

} // namespace

TEST_F(OpenValueFiles, EveryNewLabelAndTheAbsentHeadingRoundTripThroughTheTreeAndASavedFile)
{
    const TRepresentation rep = OpenConstraint();
    wb.ShowRepresentation(kTagConstraint, rep);
    const std::string outline = Outline(wb.ConstraintTree());
    // The labels as the tree shows them, a few spelled out.
    for (const char* line : {"\t1: * voice\n", "\t2: * SYLLABLE\n", "\t4: * FOOT\n", "\t6: -\xCE\xB1 voice\n",
                             "\t9: \xCF\x89 FOOT\n", "\t10: -\xCF\x89 constricted glottis\n", "\nAbsent\n",
                             "\n\tNodes\n\t\t20: ROOT\n\t\t21: * MORA\n", "\tK\n\t\t23 K 20\n",
                             "\tG\n\t\tO:11 G 22\n\t\tI:20 G 5\n"})
        EXPECT_NE(outline.find(line), std::string::npos) << line;
    TRepresentation readBack;
    ASSERT_TRUE(ReadRepresentationFromTree(wb.ConstraintTree(), readBack));
    EXPECT_EQ(readBack, rep);

    Answer("open");
    wb.Run(Command::SaveConstraint);
    EXPECT_EQ(ReadBytes(SaveFolder() / "open.constraint"), TreeToText(wb.ConstraintTree(), "\r\n"));

    for (const bool fromFileMenu : {false, true}) {
        SCOPED_TRACE(fromFileMenu ? "File > Load" : "Constraints menu");
        Forget(kTagConstraint, wb.ConstraintTree(), wb.ConstraintGrid());
        if (fromFileMenu) {
            services.fileChoice = SavedFilePath(SaveFolder(), "open", kExtConstraint);
            wb.Run(Command::LoadFromFile);
        } else {
            wb.LoadConstraintFromMenu(wb.Menus().Constraints.items.at(0).savedName);
        }
        EXPECT_EQ(Outline(wb.ConstraintTree()), outline);
        EXPECT_EQ(wb.Constraint(), rep);
    }
    EXPECT_EQ(services.messages, std::vector<std::string>{});
}

// Making a node absent and present again leaves the saved file byte for byte
// as it was: a constraint without absent part has no "Absent" heading.
TEST_F(OpenValueFiles, AbsentAndPresentAgainSavesTheSameBytes)
{
    TRepresentation rep;
    rep.Nodes = {{"SYLLABLE", kAnyValue, 1}, {"ROOT", 0, 2}, {"ROOT", 0, 6}};
    rep.iPrecRs = {{6, 2}};
    rep.DomRs = {{1, 2}, {1, 6}};
    wb.ShowRepresentation(kTagConstraint, rep);
    Answer("before");
    wb.Run(Command::SaveConstraint);
    const std::string before = ReadBytes(SaveFolder() / "before.constraint");
    EXPECT_EQ(before.find("Absent"), std::string::npos);

    wb.SetCurrentTree(wb.ConstraintTree());
    wb.Run([&] { testing::SelectItemsByLabel(wb, wb.ConstraintTree(), {"6: ROOT"}); });
    wb.Run(Command::MakeNodesAbsent);
    Answer("absent");
    wb.Run(Command::SaveConstraint);
    EXPECT_NE(ReadBytes(SaveFolder() / "absent.constraint").find("\r\nAbsent\r\n\tNodes\r\n\t\t6: ROOT\r\n"),
              std::string::npos);

    wb.Run(Command::MakeNodesPresent);
    Answer("after");
    wb.Run(Command::SaveConstraint);
    EXPECT_EQ(ReadBytes(SaveFolder() / "after.constraint"), before);
    EXPECT_EQ(wb.Constraint(), rep);
    EXPECT_EQ(services.messages, std::vector<std::string>{});
}

} // namespace qm
