#pragma once
// A workbench over a temporary program folder (never the real one), with
// helpers to put forms into its trees and grids and to look at saved files.

#include "library/library_test_support.h"
#include "workbench/fake_services.h"
#include "trees/labels.h"
#include "workbench/workbench.h"

#include <gtest/gtest.h>

#include <string>

namespace qm::testing {

// A small representation that uses every heading and every label form.
inline TRepresentation SampleRep(int32_t shift = 0)
{
    TRepresentation rep;
    rep.Nodes = {{"ROOT", 0, 1 + shift},           {"SYLLABLE", 0, 3 + shift}, {"MORA", 1, 2 + shift},
                 {"voice", 1, 7 + shift},          {"constricted glottis", 0, 8 + shift},
                 {"I", 0, 9 + shift},              {"ROOT", 0, 4 + shift}};
    rep.PrecRs = {{1 + shift, 4 + shift}};
    rep.iPrecRs = {{1 + shift, 4 + shift}};
    rep.DomRs = {{3 + shift, 2 + shift}, {2 + shift, 1 + shift}, {3 + shift, 1 + shift}};
    rep.iDomRs = {{3 + shift, 2 + shift}, {2 + shift, 1 + shift}};
    rep.KRs = {{1 + shift, 9 + shift}};
    rep.GRs = {{true, 1 + shift, 7 + shift}, {false, 4 + shift, 8 + shift}};
    return rep;
}

class LibraryWorkbenchTest : public ::testing::Test {
protected:
    TempFolder root; // holds the program folder, so that a write beside it is seen too
    std::filesystem::path program = root.path() / "program";
    FakeServices services;
    Workbench wb{services, FoldersBesideProgram(program)};

    void SetUp() override
    {
        std::filesystem::create_directories(program);
        WriteBytes(program / "segments.txt", "p;0|sonorant,1|consonantal,\r\n");
        wb.StartUp();
        ASSERT_TRUE(services.messages.empty());
    }

    const std::filesystem::path& SaveFolder() const { return wb.GetFolders().save; }
    std::filesystem::path GroupFolder() const { return GroupsFolder(wb.GetFolders()); }

    // Types the text into the grid from the column; a blank leaves a cell empty.
    void Type(const Grid& grid, const std::string& text, int startColumn = 0)
    {
        wb.FillGrid(grid, std::string(static_cast<size_t>(startColumn), ' ') + text);
    }

    // Forgets a form entirely: an empty representation, its tree emptied, its grid too.
    void Forget(int tag, const TreeModel& tree, const Grid& grid)
    {
        wb.ShowRepresentation(tag, TRepresentation{});
        wb.SetCurrentTree(tree);
        wb.Run(Command::ClearCurrentTree);
        wb.FillGrid(grid, "");
    }

    // Answers the next name prompt.
    void Answer(const std::string& name) { services.promptAnswers.push_back(name); }
};

} // namespace qm::testing
