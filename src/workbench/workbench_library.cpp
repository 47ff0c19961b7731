#include "workbench/workbench.h"

namespace qm {

void Workbench::Fromfile1Click() {}
void Workbench::All4Click() {}
void Workbench::Constraint2Click() {}
void Workbench::Input2Click() {}
void Workbench::Ouptut1Click() {}
void Workbench::LoadMenus() {}
void Workbench::p1Click(const std::string&) {}
void Workbench::InputsClick(const std::string&) {}
void Workbench::OutputsClick(const std::string&) {}
void Workbench::GroupsClick(const std::string&) {}
void Workbench::UpdateStatusBar() {}
bool Workbench::LoadTreeAndRebuild(TreeModel&, const std::filesystem::path&) { return false; }

} // namespace qm
