#include "workbench/workbench.h"

namespace qm {

void Workbench::ToolButton1Click() { Violations(); }
void Workbench::Violations() {}
void Workbench::ClearViolations1Click() { tvVLoci.Clear(); }

} // namespace qm
