// The convert commands: each runs the notation stages against the window's
// state, puts every stage's findings into its form's tree as the "Errors" item
// and shows its message boxes, and refills the trees as the command's rules say.

#include "workbench/workbench.h"

#include "notation/converters.h"
#include "trees/labels.h"

#include <exception>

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

// Shows a representation below whatever the tree holds (its error list).
void FillTree(const TRepresentation& rep, TreeModel& tree, Services& services)
{
    if (!AddRepToTV(rep, tree))
        services.ShowMessage(kUpdateTreeFailedMessage);
}

// Keeps a failure outside the guarded stages (a tree item that cannot be
// made) from leaving the command: it ends with the failure's own message.
template <typename Command>
void RunCommand(Services& services, Command command)
{
    try {
        command();
    } catch (const std::exception& failure) {
        services.ShowMessage(failure.what());
    }
}

} // namespace

void Workbench::ConvertInput()
{
    RunCommand(services_, [&] {
        FeatureLookup features(Segments);
        ConversionLog log;
        tvInput.Clear();
        const bool done = ConvertInputForm(Candidate, sgInput.FormString(true), features, log) &&
                          RebuildCorrRs(Candidate, CorrCols, log);
        Report(log, tvInput, services_);
        if (done)
            FillTree(Candidate.Input, tvInput, services_);
    });
}

void Workbench::ConvertOutput()
{
    RunCommand(services_, [&] {
        FeatureLookup features(Segments);
        ConversionLog log;
        tvOutput.Clear();
        const bool done = ConvertOutputForm(Candidate, sgOutput.FormString(true), CorrCols, features, log);
        Report(log, tvOutput, services_);
        if (done)
            FillTree(Candidate.Output, tvOutput, services_);
    });
}

void Workbench::ConvertConstraint()
{
    RunCommand(services_, [&] {
        FeatureLookup features(Segments);
        ConversionLog log;
        tvConstraint.Clear();
        const bool done = ConvertConstraintForm(Constraint, sgConstraint.FormString(false), features, log);
        Report(log, tvConstraint, services_);
        if (done) {
            // Cleared once more: a converted constraint shows no warnings.
            tvConstraint.Clear();
            FillTree(Constraint, tvConstraint, services_);
        }
    });
}

void Workbench::btConvertToDetailedRepClick()
{
    RunCommand(services_, [&] {
        Candidate.Input = TRepresentation{};
        Candidate.Output = TRepresentation{};
        Constraint = TRepresentation{};
        Candidate.CorrRs.clear();
        Candidate.CandKRs.clear();
        Candidate.CandGRs.clear();

        // The first stage that cannot convert ends the command: later trees keep
        // what they showed, earlier ones show only their error lists.
        FeatureLookup features(Segments);
        ConversionLog log;
        tvInput.Clear();
        const bool inputDone = ConvertInputForm(Candidate, sgInput.FormString(true), features, log);
        Report(log, tvInput, services_);
        if (!inputDone)
            return;
        tvOutput.Clear();
        const bool outputDone = ConvertOutputForm(Candidate, sgOutput.FormString(true), CorrCols, features, log);
        Report(log, tvOutput, services_);
        if (!outputDone)
            return;
        tvConstraint.Clear();
        const bool constraintDone = ConvertConstraintForm(Constraint, sgConstraint.FormString(false), features, log);
        Report(log, tvConstraint, services_);
        if (!constraintDone)
            return;

        // The constraint tree is not cleared again, so its warnings stay.
        FillTree(Candidate.Input, tvInput, services_);
        FillTree(Candidate.Output, tvOutput, services_);
        FillTree(Constraint, tvConstraint, services_);
    });
}

void Workbench::Constraint1Click() { ConvertConstraint(); }

void Workbench::Bothinputandoutput1Click()
{
    // The output is converted even when the input's check failed.
    ConvertInput();
    ConvertOutput();
}

// "&All (input+output+constraint)" does what the tool button does.
void Workbench::AllConvertClick() { btConvertToDetailedRepClick(); }

} // namespace qm
