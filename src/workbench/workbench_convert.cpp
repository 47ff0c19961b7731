// The convert commands: each runs the notation stages against the window's
// state, puts every stage's findings into its form's tree as the "Errors" item
// and shows its message boxes, and refills the trees as the command's rules say.

#include "workbench/workbench.h"

#include "notation/converters.h"
#include "trees/labels.h"

namespace qm {

namespace {

// Sends a finished stage's report to the window: findings into the tree, in
// the order raised, then the message boxes.
void Report(ConversionLog& log, TreeModel& tree, Services& services)
{
    for (const FormError& error : log.errors)
        AddError(tree, error.text, error.warning);
    for (const std::string& message : log.messages)
        services.ShowMessage(message);
    log = ConversionLog{};
}

} // namespace

// ---- The forms the representations were made from -------------------------------

const FormColumns& Workbench::ColumnsOfTag(int tag) const
{
    static const FormColumns none;
    switch (tag) {
    case kTagInput: return inputColumns_;
    case kTagOutput: return outputColumns_;
    case kTagConstraint: return constraintColumns_;
    default: return none;
    }
}

// The form is made from the cells exactly as the conversion makes it: the
// constraint's empty cells give nothing, the candidate's give a blank.
void Workbench::RecordFormColumns(int tag)
{
    switch (tag) {
    case kTagInput: inputColumns_ = ColumnsOfCells(sgInput.Cells(), true); return;
    case kTagOutput: outputColumns_ = ColumnsOfCells(sgOutput.Cells(), true); return;
    case kTagConstraint: constraintColumns_ = ColumnsOfCells(sgConstraint.Cells(), false); return;
    default: return;
    }
}

void Workbench::ForgetFormColumns(int tag)
{
    switch (tag) {
    case kTagInput: inputColumns_ = FormColumns{}; return;
    case kTagOutput: outputColumns_ = FormColumns{}; return;
    case kTagConstraint: constraintColumns_ = FormColumns{}; return;
    default: return;
    }
}

// ---- Conversions ----------------------------------------------------------------

void Workbench::ConvertInput() { ConvertInputStage(); }

void Workbench::ConvertOutput() { ConvertOutputStage(); }

bool Workbench::ConvertInputStage()
{
    FeatureLookup features(segments_);
    ConversionLog log;
    RecordFormColumns(kTagInput);
    tvInput.Clear();
    const bool done = ConvertInputForm(candidate_, sgInput.FormString(true), features, log) &&
                      RebuildCorrRs(candidate_, corrCols_, log);
    Report(log, tvInput, services_);
    if (done)
        ShowInTree(candidate_.Input, tvInput);
    return done;
}

bool Workbench::ConvertOutputStage()
{
    FeatureLookup features(segments_);
    ConversionLog log;
    RecordFormColumns(kTagOutput);
    tvOutput.Clear();
    const bool done = ConvertOutputForm(candidate_, sgOutput.FormString(true), corrCols_, features, log);
    Report(log, tvOutput, services_);
    if (done)
        ShowInTree(candidate_.Output, tvOutput);
    return done;
}

void Workbench::ConvertConstraintStage()
{
    ConstraintReplaced();
    FeatureLookup features(segments_);
    ConversionLog log;
    RecordFormColumns(kTagConstraint);
    tvConstraint.Clear();
    const bool done = ConvertConstraintForm(constraint_, sgConstraint.FormString(false), features, log);
    Report(log, tvConstraint, services_);
    if (done) {
        // Cleared once more: a converted constraint shows no warnings.
        tvConstraint.Clear();
        ShowInTree(constraint_, tvConstraint);
    }
}

void Workbench::ConvertAll()
{
    NameCommand("Convert");
    ConstraintReplaced();
    candidate_.Input = TRepresentation{};
    candidate_.Output = TRepresentation{};
    constraint_ = TRepresentation{};
    candidate_.CorrRs.clear();
    candidate_.CandKRs.clear();
    candidate_.CandGRs.clear();
    for (int tag : {kTagInput, kTagOutput, kTagConstraint})
        RecordFormColumns(tag);

    // The first stage that cannot convert ends the command: later trees keep
    // what they showed, earlier ones show only their error lists.
    FeatureLookup features(segments_);
    ConversionLog log;
    tvInput.Clear();
    const bool inputDone = ConvertInputForm(candidate_, sgInput.FormString(true), features, log);
    Report(log, tvInput, services_);
    if (!inputDone)
        return;
    tvOutput.Clear();
    const bool outputDone = ConvertOutputForm(candidate_, sgOutput.FormString(true), corrCols_, features, log);
    Report(log, tvOutput, services_);
    if (!outputDone)
        return;
    tvConstraint.Clear();
    const bool constraintDone = ConvertConstraintForm(constraint_, sgConstraint.FormString(false), features, log);
    Report(log, tvConstraint, services_);
    if (!constraintDone)
        return;

    // The constraint tree is not cleared again, so its warnings stay.
    ShowInTree(candidate_.Input, tvInput);
    ShowInTree(candidate_.Output, tvOutput);
    ShowInTree(constraint_, tvConstraint);
}

void Workbench::ConvertConstraint()
{
    NameCommand("Convert Constraint");
    ConvertConstraintStage();
}

void Workbench::ConvertInputAndOutput()
{
    NameCommand("Convert Input and Output");
    // The output is converted even when the input's conversion failed.
    Run(&Workbench::ConvertInput);
    Run(&Workbench::ConvertOutput);
}

} // namespace qm
