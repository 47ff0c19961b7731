#include "workbench/workbench.h"

#include "violations/violations.h"
#include "violations/vloci_list.h"

namespace qm {

// Matching first; a failure there leaves the list on screen as it was. The
// IDENT matcher's own failure is reported, and what it found is still shown.
// A refused constraint empties the list: its marks would be silently wrong.
// A search that ran out of steps shows the marks it found, with the reason.
void Workbench::Violations()
{
    const MatchResult result = MatchConstraint(constraint_, candidate_, vloci_);
    switch (result.outcome) {
    case MatchOutcome::Failed:
        services_.ShowMessage(result.message);
        return;
    case MatchOutcome::IdentFailed:
    case MatchOutcome::Refused:
    case MatchOutcome::TooOpen:
        services_.ShowMessage(result.message);
        break;
    case MatchOutcome::Done:
        break;
    }
    NoteViolationListFilled();
    if (!RefillViolationList(vloci_, tvVLoci))
        services_.ShowMessage(kViolationsFailedMessage);
}

// Only the display: VLoci keeps the loci of the last run.
void Workbench::ClearViolations()
{
    tvVLoci.Clear();
    NoteViolationListEmptied();
}

void Workbench::NoteViolationListFilled() { violationsBasis_ = ViolationsBasis{candidate_, constraint_}; }

void Workbench::NoteViolationListEmptied() { violationsBasis_.reset(); }

bool Workbench::ViolationListOutOfDate() const
{
    return violationsBasis_ &&
           (violationsBasis_->candidate != candidate_ || violationsBasis_->constraint != constraint_);
}

std::string Workbench::ViolationListHeading() const
{
    return ViolationListOutOfDate() ? kViolationListOutOfDateHeading : kViolationListHeading;
}

} // namespace qm
