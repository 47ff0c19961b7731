#include "workbench/workbench.h"

namespace qm {

TRepresentation* Workbench::RepresentationOfTag(int tag)
{
    switch (tag) {
    case kTagConstraint: return &Constraint;
    case kTagInput: return &Candidate.Input;
    case kTagOutput: return &Candidate.Output;
    default: return nullptr;
    }
}

void Workbench::TreeDeleteKey(TreeModel&) {}
void Workbench::TreeEnter(TreeModel& tree) { CurrentTree = &tree; }
void Workbench::Root1Click() {}
void Workbench::consonantal1Click(const std::string&) {}
void Workbench::Head1Click(const std::string&, int) {}
void Workbench::I1Click(const std::string&) {}
void Workbench::ImmediatePrecedence1Click(int, const std::string&) {}
void Workbench::tbExpandClick() {}
void Workbench::ToolButton4Click() {}
void Workbench::All2Click() {}
void Workbench::op1Click() {}
void Workbench::Nodes2Click() {}
void Workbench::Precedence2Click() {}
void Workbench::Dominance2Click() {}
void Workbench::All1Click() {}
void Workbench::opNodes1Click() {}
void Workbench::Nodes1Click() {}
void Workbench::Precedence1Click() {}
void Workbench::Dominance1Click() {}

} // namespace qm
