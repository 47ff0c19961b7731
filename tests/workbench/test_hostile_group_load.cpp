// A group whose files are all huge or full of unusual bytes, loaded through
// the workbench: each is read whole. Only the behaviour is checked; nothing is
// timed. (The readers' own hostile-file tests are in tests/library.)

#include "workbench/library_workbench_fixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace qm;
using namespace qm::testing;

// A group whose files are all large, loaded from the Groups menu as a user
// would: everything is read, and the grid takes the first 50 bytes of a 10 MB
// typed-form line holding every byte value a line can hold.
class HostileGroupLoad : public LibraryWorkbenchTest {};

TEST_F(HostileGroupLoad, LargeGroupFilesAreLoadedWhole)
{
    std::string bytes;
    for (int code = 1; code < 256; ++code)
        if (code != '\r' && code != '\n')
            bytes += Byte(code);
    std::string typed;
    while (typed.size() < kTenMegabytes)
        typed += bytes;

    std::string outputTree = "Nodes\r\n";
    for (int id = 1; id < kHundredThousand; ++id)
        outputTree += "\t" + std::to_string(id) + ": ROOT\r\n";
    std::string corr;
    for (int entry = 0; entry < kHundredThousand; ++entry)
        corr += std::to_string(entry % 50) + ":" + std::to_string(entry % 49) + "\r\n";

    std::filesystem::create_directories(GroupFolder());
    const auto file = [&](const char* extension) { return GroupFolder() / (std::string("big") + extension); };
    WriteBytes(file(".output"), outputTree);
    WriteBytes(file(".outputTxt"), typed + "\r\n");
    WriteBytes(file(".input"), "Nodes\r\n\t1: ROOT\r\n");
    WriteBytes(file(".inputTxt"), typed);
    WriteBytes(file(".constraint"), "");
    WriteBytes(file(".constraintTxt"), "\r\n");
    WriteBytes(file(".correspondence"), corr);

    wb.LoadGroupFromMenu("big");
    EXPECT_EQ(services.messages, std::vector<std::string>{});
    EXPECT_EQ(wb.GroupName(), "big");
    ASSERT_EQ(wb.CorrCols().size(), static_cast<size_t>(kHundredThousand));
    EXPECT_EQ(wb.CorrCols().back(), (TPair{(kHundredThousand - 1) % 50, (kHundredThousand - 1) % 49}));
    EXPECT_TRUE(wb.CorrMode());
    ASSERT_EQ(wb.Candidate().Output.Nodes.size(), static_cast<size_t>(kHundredThousand - 1));
    EXPECT_EQ(wb.Candidate().Input.Nodes, (std::vector<TNode>{{"ROOT", 0, 1}}));
    EXPECT_EQ(wb.Constraint(), TRepresentation{});
    EXPECT_EQ(wb.OutputGrid().GridText(), bytes.substr(0, 50));
    EXPECT_EQ(wb.InputGrid().GridText(), bytes.substr(0, 50));
    EXPECT_EQ(wb.ConstraintGrid().GridText(), "");
}
