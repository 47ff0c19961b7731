// The forms the representations were made from: recorded by conversions and
// loads, kept through typing and tree edits, emptied by the clears. The
// diagram and the ROOT tooltips read these, so a grid typed after a
// conversion must not move what they tell.

#include "workbench/library_workbench_fixture.h"

#include "notation/form_columns.h"

#include <algorithm>

using namespace qm;
using namespace qm::testing;

namespace {

class RecordedForms : public LibraryWorkbenchTest {
protected:
    static FormColumns CandidateColumns(const Grid& grid) { return ColumnsOfCells(grid.Cells(), true); }
    static FormColumns ConstraintColumns(const Grid& grid) { return ColumnsOfCells(grid.Cells(), false); }

    void TypeAll()
    {
        // Leading and inner empty cells: ids count positions in the form, not columns.
        Type(wb.InputGrid(), "  p p", 0);
        Type(wb.OutputGrid(), " pp", 0);
        Type(wb.ConstraintGrid(), " p  p", 0);
    }
};

TEST_F(RecordedForms, EachConversionRecordsTheGridsItConvertedAndTypingLaterChangesNothing)
{
    struct Case {
        const char* name;
        void (Workbench::*convert)();
        std::vector<int> recorded; // tags whose columns the command records
    };
    const Case cases[] = {
        {"input", Command::ConvertInput, {kTagInput}},
        {"output", Command::ConvertOutput, {kTagOutput}},
        {"constraint", Command::ConvertConstraint, {kTagConstraint}},
        {"both", Command::ConvertInputAndOutput, {kTagInput, kTagOutput}},
        {"all", Command::ConvertAll, {kTagInput, kTagOutput, kTagConstraint}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wb.Run(Command::ClearAll);
        TypeAll();
        const FormColumns converted[] = {{}, ConstraintColumns(wb.ConstraintGrid()), CandidateColumns(wb.InputGrid()),
                                         CandidateColumns(wb.OutputGrid())};
        wb.Run(c.convert);
        for (int tag : {kTagInput, kTagOutput, kTagConstraint}) {
            const bool recorded = std::ranges::find(c.recorded, tag) != c.recorded.end();
            EXPECT_EQ(wb.ColumnsOfTag(tag), recorded ? converted[tag] : FormColumns{}) << "tag " << tag;
        }
        // Typing afterwards changes the grids, not what was converted.
        Type(wb.InputGrid(), "ppppp");
        Type(wb.OutputGrid(), "ppppp");
        Type(wb.ConstraintGrid(), "ppppp");
        for (int tag : c.recorded)
            EXPECT_EQ(wb.ColumnsOfTag(tag), converted[tag]) << "tag " << tag;
    }
    EXPECT_EQ(wb.ColumnsOfTag(kTagInput).form, "p p");
    EXPECT_EQ(wb.ColumnsOfTag(kTagInput).columnOfPosition, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(wb.ColumnsOfTag(kTagConstraint).form, "pp"); // empty cells give nothing
    EXPECT_EQ(wb.ColumnsOfTag(kTagConstraint).columnOfPosition, (std::vector<int>{1, 4}));
    EXPECT_TRUE(wb.ColumnsOfTag(kTagVLoci).form.empty());
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(RecordedForms, ClearsForgetTheirFormAndTreeEditsKeepIt)
{
    TypeAll();
    wb.Run(Command::ConvertAll);
    const FormColumns input = wb.ColumnsOfTag(kTagInput);
    ASSERT_FALSE(input.form.empty());

    // A Delete in the output tree reads the tree back: the ids left still count in the same form.
    wb.ClickTreeItem(wb.OutputTree(), wb.OutputTree().FindFirst("Immediate Dominance"), false);
    wb.TreeDeleteKey(wb.OutputTree());
    EXPECT_EQ(wb.ColumnsOfTag(kTagOutput), CandidateColumns(wb.OutputGrid()));

    wb.Run(Command::ClearOutput);
    EXPECT_EQ(wb.ColumnsOfTag(kTagOutput), FormColumns{});
    EXPECT_EQ(wb.ColumnsOfTag(kTagInput), input);
    wb.Run(Command::ClearConstraint); // "Clear &Constraint"
    EXPECT_EQ(wb.ColumnsOfTag(kTagConstraint), FormColumns{});
    EXPECT_EQ(wb.ColumnsOfTag(kTagInput), input);
    wb.Run(Command::ClearInput);
    EXPECT_EQ(wb.ColumnsOfTag(kTagInput), FormColumns{});

    wb.Run(Command::ConvertAll);
    wb.Run(Command::ClearAll);
    for (int tag : {kTagInput, kTagOutput, kTagConstraint})
        EXPECT_EQ(wb.ColumnsOfTag(tag), FormColumns{}) << "tag " << tag;
    // Emptying a grid is no clear of its representation.
    wb.Run(Command::ConvertAll);
    wb.Run(Command::ClearInputGrid);
    EXPECT_EQ(wb.ColumnsOfTag(kTagInput), input);
}

// A load records the grid as the load filled it (the text-line file keeps no
// empty cells); a load that stops records nothing.
TEST_F(RecordedForms, LoadsRecordTheGridTheyFilled)
{
    TypeAll();
    wb.Run(Command::ConvertAll);
    Answer("single");
    wb.Run(Command::SaveInput);
    Answer("grp");
    wb.Run(Command::SaveGroup);
    ASSERT_TRUE(services.messages.empty());

    wb.Run(Command::ClearAll);
    Type(wb.InputGrid(), "p");
    wb.LoadInputFromMenu("single");
    EXPECT_EQ(wb.InputGrid().GridText(), "pp");
    EXPECT_EQ(wb.ColumnsOfTag(kTagInput), CandidateColumns(wb.InputGrid()));
    EXPECT_EQ(wb.ColumnsOfTag(kTagInput).columnOfPosition, (std::vector<int>{0, 1}));

    wb.Run(Command::ClearAll);
    wb.LoadGroupFromMenu("grp");
    EXPECT_EQ(wb.ColumnsOfTag(kTagInput), CandidateColumns(wb.InputGrid()));
    EXPECT_EQ(wb.ColumnsOfTag(kTagOutput), CandidateColumns(wb.OutputGrid()));
    EXPECT_EQ(wb.ColumnsOfTag(kTagConstraint), ConstraintColumns(wb.ConstraintGrid()));
    EXPECT_EQ(wb.ColumnsOfTag(kTagOutput).form, "pp");

    const FormColumns before = wb.ColumnsOfTag(kTagInput);
    Type(wb.InputGrid(), "ppp");
    wb.LoadInputFromMenu("missing");
    EXPECT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(wb.ColumnsOfTag(kTagInput), before);
}

} // namespace
