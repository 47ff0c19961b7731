// Undo and redo: the guarded command entry keeps the state from before every
// named command that changed something, and Undo and Redo write such states
// back. Also the notice that a constraint edited by hand was replaced.

#include "workbench/workbench.h"

#include "library/status_line.h"
#include "violations/violations.h"
#include "violations/vloci_list.h"

#include <exception>
#include <utility>

namespace qm {

namespace {

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The status text without the notice of replaced hand work.
std::string WithoutNotice(std::string text)
{
    const std::string notice = kHandWorkReplacedNotice;
    if (!EndsWith(text, notice))
        return text;
    text.erase(text.size() - notice.size());
    const std::string gap = kStatusNoticeGap;
    if (EndsWith(text, gap))
        text.erase(text.size() - gap.size());
    return text;
}

std::string WithNotice(const std::string& text)
{
    const std::string plain = WithoutNotice(text);
    return plain.empty() ? std::string(kHandWorkReplacedNotice) : plain + kStatusNoticeGap + kHandWorkReplacedNotice;
}

} // namespace

void Workbench::RunGuarded(const std::function<void()>& command)
{
    // Every stage reports its own failures; this only keeps an unexpected one
    // (no memory for a tree item, say) from leaving the command.
    try {
        command();
    } catch (const std::exception& failure) {
        services_.ShowMessage(failure.what());
    }
}

void Workbench::Run(const std::function<void()>& command)
{
    if (running_) {
        RunGuarded(command);
        return;
    }
    running_ = true;
    commandName_.clear();
    constraintReplaced_ = false;
    typingNow_ = nullptr;
    StateSnapshot before = TakeStateSnapshot();
    RunGuarded(command);
    running_ = false;
    if (candidate_ != before.Candidate || inputColumns_ != before.InputColumns || outputColumns_ != before.OutputColumns)
        ++candidateRevision_;
    if (constraint_ != before.Constraint || constraintColumns_ != before.ConstraintColumns)
        ++constraintRevision_;
    AfterNamedCommand(std::move(before));
}

// The first name wins: a command that runs another (a conversion running
// each form's, a keystroke that draws a line) keeps its own.
void Workbench::NameCommand(std::string name)
{
    if (commandName_.empty())
        commandName_ = std::move(name);
}

void Workbench::AfterNamedCommand(StateSnapshot before)
{
    // Consecutive keystrokes in one grid are one entry, as in a text editor;
    // any other command in between (a click, a move) starts a new one.
    const Grid* typedIn = std::exchange(typingNow_, nullptr);
    const bool continuesTyping = typedIn && typedIn == typingGrid_ && history_.UndoName() == kTypingCommand;
    if (commandName_.empty()) {
        typingGrid_ = nullptr;
        return;
    }
    const StateSnapshot after = TakeStateSnapshot();
    if (after == before) {
        // A keystroke that changed nothing (a space, which no cell holds) keeps the run going.
        if (!continuesTyping)
            typingGrid_ = nullptr;
        return;
    }

    bool handWorkLost = false;
    if (after.Constraint != before.Constraint || after.tvConstraint != before.tvConstraint) {
        if (constraintReplaced_) {
            handWorkLost = constraintEditedByHand_;
            constraintEditedByHand_ = false;
        } else {
            constraintEditedByHand_ = true;
        }
    }
    // The notice stays until the next change, and tells only of the last one.
    if (handWorkLost)
        ShowStatus(WithNotice(statusText_));
    else if (EndsWith(statusText_, kHandWorkReplacedNotice))
        ShowStatus(WithoutNotice(statusText_));

    typingGrid_ = typedIn;
    if (!continuesTyping)
        history_.Record(commandName_, std::move(before));
}

StateSnapshot Workbench::TakeStateSnapshot() const
{
    StateSnapshot s;
    s.Candidate = candidate_;
    s.Constraint = constraint_;
    s.CorrCols = corrCols_;
    s.sgInput = TakeGridSnapshot(sgInput);
    s.sgOutput = TakeGridSnapshot(sgOutput);
    s.sgConstraint = TakeGridSnapshot(sgConstraint);
    s.tvInput = TakeTreeSnapshot(tvInput);
    s.tvOutput = TakeTreeSnapshot(tvOutput);
    s.tvConstraint = TakeTreeSnapshot(tvConstraint);
    s.tvVLoci = TakeTreeSnapshot(tvVLoci);
    s.VLoci = vloci_;
    s.GroupName = groupName_;
    s.InputName = inputName_;
    s.OutputName = outputName_;
    s.ConstraintName = constraintName_;
    s.StatusText = statusText_;
    s.Sources = statusSources_;
    s.ConstraintEditedByHand = constraintEditedByHand_;
    s.InputColumns = inputColumns_;
    s.OutputColumns = outputColumns_;
    s.ConstraintColumns = constraintColumns_;
    return s;
}

void Workbench::RestoreStateSnapshot(const StateSnapshot& s)
{
    candidate_ = s.Candidate;
    constraint_ = s.Constraint;
    SetCorrCols(s.CorrCols);
    RestoreGridSnapshot(sgInput, s.sgInput);
    RestoreGridSnapshot(sgOutput, s.sgOutput);
    RestoreGridSnapshot(sgConstraint, s.sgConstraint);
    RestoreTreeSnapshot(tvInput, s.tvInput);
    RestoreTreeSnapshot(tvOutput, s.tvOutput);
    RestoreTreeSnapshot(tvConstraint, s.tvConstraint);
    RestoreTreeSnapshot(tvVLoci, s.tvVLoci);
    vloci_ = s.VLoci;
    groupName_ = s.GroupName;
    inputName_ = s.InputName;
    outputName_ = s.OutputName;
    constraintName_ = s.ConstraintName;
    ShowStatus(s.StatusText); // exactly as it read, names and notice alike
    statusSources_ = s.Sources;
    constraintEditedByHand_ = s.ConstraintEditedByHand;
    inputColumns_ = s.InputColumns;
    outputColumns_ = s.OutputColumns;
    constraintColumns_ = s.ConstraintColumns;
    // A pick half made before the undo would pair with a column of another state.
    pendingInCol_ = -1;
    pendingOutCol_ = -1;
    RefreshViolationListAfterRestore();
}

// The list kept with a state shows the marks found when it was last filled,
// possibly before later edits of that state. A shown list is matched again:
// the same marks keep the list as it was (its open and selected items too),
// other marks refill it, and a matching that stops empties it.
void Workbench::RefreshViolationListAfterRestore()
{
    if (tvVLoci.Empty()) {
        NoteViolationListEmptied();
        return;
    }
    std::vector<TtRep> fresh;
    const MatchOutcome outcome = FindViolationLoci(constraint_, candidate_, fresh);
    if (outcome == MatchOutcome::Done && fresh == vloci_) {
        NoteViolationListFilled(); // the marks shown are those of the forms restored
        return;
    }
    tvVLoci.Clear();
    if (outcome != MatchOutcome::Done) {
        vloci_.clear();
        NoteViolationListEmptied();
        return;
    }
    NoteViolationListFilled();
    vloci_ = std::move(fresh);
    if (!RefillViolationList(vloci_, tvVLoci))
        services_.ShowMessage(kViolationsFailedMessage);
}

void Workbench::Undo()
{
    if (std::optional<StateSnapshot> earlier = history_.Undo(TakeStateSnapshot())) {
        RestoreStateSnapshot(*earlier);
        MarkChangedSavedNames();
    }
}

void Workbench::Redo()
{
    if (std::optional<StateSnapshot> later = history_.Redo(TakeStateSnapshot())) {
        RestoreStateSnapshot(*later);
        MarkChangedSavedNames();
    }
}

void Workbench::MarkChangedSavedNames()
{
    // Before the first load the status line is blank, and stays so.
    if (statusSources_ == StatusSources{})
        return;
    const ChangedSavedForms changed = FindChangedSavedForms(statusSources_);
    if (!changed.group && !changed.input && !changed.output && !changed.constraint)
        return; // the text as it was
    auto shown = [](const std::string& name, bool differs) {
        return differs ? name + kChangedSavedNameMark : name;
    };
    std::string text = StatusLineText(shown(groupName_, changed.group), shown(inputName_, changed.input),
                                      shown(outputName_, changed.output), shown(constraintName_, changed.constraint));
    if (EndsWith(statusText_, kHandWorkReplacedNotice))
        text = WithNotice(text);
    markedStatusText_ = std::move(text);
    ++statusRevision_;
}

void Workbench::ShowStatus(std::string text)
{
    statusText_ = std::move(text);
    markedStatusText_.clear();
    ++statusRevision_;
}

} // namespace qm
