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
        Type(wb.sgInput, "  p p", 0);
        Type(wb.sgOutput, " pp", 0);
        Type(wb.sgConstraint, " p  p", 0);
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
        {"input", &Workbench::ConvertInput, {kTagInput}},
        {"output", &Workbench::ConvertOutput, {kTagOutput}},
        {"constraint", &Workbench::ConvertConstraint, {kTagConstraint}},
        {"both", &Workbench::ConvertInputAndOutput, {kTagInput, kTagOutput}},
        {"all", &Workbench::ConvertAll, {kTagInput, kTagOutput, kTagConstraint}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wb.Run(&Workbench::ClearAll);
        TypeAll();
        const FormColumns converted[] = {{}, ConstraintColumns(wb.sgConstraint), CandidateColumns(wb.sgInput),
                                         CandidateColumns(wb.sgOutput)};
        wb.Run(c.convert);
        for (int tag : {kTagInput, kTagOutput, kTagConstraint}) {
            const bool recorded = std::ranges::find(c.recorded, tag) != c.recorded.end();
            EXPECT_EQ(wb.ColumnsOfTag(tag), recorded ? converted[tag] : FormColumns{}) << "tag " << tag;
        }
        // Typing afterwards changes the grids, not what was converted.
        Type(wb.sgInput, "ppppp");
        Type(wb.sgOutput, "ppppp");
        Type(wb.sgConstraint, "ppppp");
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
    wb.Run(&Workbench::ConvertAll);
    const FormColumns input = wb.ColumnsOfTag(kTagInput);
    ASSERT_FALSE(input.form.empty());

    // A Delete in the output tree reads the tree back: the ids left still count in the same form.
    wb.tvOutput.ClickSelect(wb.tvOutput.FindFirst("Immediate Dominance"));
    wb.Run([&] { wb.TreeDeleteKey(wb.tvOutput); });
    EXPECT_EQ(wb.ColumnsOfTag(kTagOutput), CandidateColumns(wb.sgOutput));

    wb.Run(&Workbench::ClearOutput);
    EXPECT_EQ(wb.ColumnsOfTag(kTagOutput), FormColumns{});
    EXPECT_EQ(wb.ColumnsOfTag(kTagInput), input);
    wb.Run(&Workbench::ClearConstraint); // "Clear &Constraint"
    EXPECT_EQ(wb.ColumnsOfTag(kTagConstraint), FormColumns{});
    EXPECT_EQ(wb.ColumnsOfTag(kTagInput), input);
    wb.Run(&Workbench::ClearInput);
    EXPECT_EQ(wb.ColumnsOfTag(kTagInput), FormColumns{});

    wb.Run(&Workbench::ConvertAll);
    wb.Run(&Workbench::ClearAll);
    for (int tag : {kTagInput, kTagOutput, kTagConstraint})
        EXPECT_EQ(wb.ColumnsOfTag(tag), FormColumns{}) << "tag " << tag;
    // Emptying a grid is no clear of its representation.
    wb.Run(&Workbench::ConvertAll);
    wb.Run(&Workbench::ClearInputGrid);
    EXPECT_EQ(wb.ColumnsOfTag(kTagInput), input);
}

// A load records the grid as the load filled it (the text-line file keeps no
// empty cells); a load that stops records nothing.
TEST_F(RecordedForms, LoadsRecordTheGridTheyFilled)
{
    TypeAll();
    wb.Run(&Workbench::ConvertAll);
    Answer("single");
    wb.Run(&Workbench::SaveInput);
    Answer("grp");
    wb.Run(&Workbench::SaveGroup);
    ASSERT_TRUE(services.messages.empty());

    wb.Run(&Workbench::ClearAll);
    Type(wb.sgInput, "p");
    wb.Run([&] { wb.LoadInputFromMenu("single"); });
    EXPECT_EQ(wb.sgInput.GridText(), "pp");
    EXPECT_EQ(wb.ColumnsOfTag(kTagInput), CandidateColumns(wb.sgInput));
    EXPECT_EQ(wb.ColumnsOfTag(kTagInput).columnOfPosition, (std::vector<int>{0, 1}));

    wb.Run(&Workbench::ClearAll);
    wb.Run([&] { wb.LoadGroupFromMenu("grp"); });
    EXPECT_EQ(wb.ColumnsOfTag(kTagInput), CandidateColumns(wb.sgInput));
    EXPECT_EQ(wb.ColumnsOfTag(kTagOutput), CandidateColumns(wb.sgOutput));
    EXPECT_EQ(wb.ColumnsOfTag(kTagConstraint), ConstraintColumns(wb.sgConstraint));
    EXPECT_EQ(wb.ColumnsOfTag(kTagOutput).form, "pp");

    const FormColumns before = wb.ColumnsOfTag(kTagInput);
    Type(wb.sgInput, "ppp");
    wb.Run([&] { wb.LoadInputFromMenu("missing"); });
    EXPECT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(wb.ColumnsOfTag(kTagInput), before);
}

} // namespace
