// The view options of the window: only how things are shown changes.

#include "workbench/workbench.h"

namespace qm {

void Workbench::ShowIpa1Click() { SetShowIpa(!showIpa_); }

void Workbench::Diagram1Click() { SetDiagramShown(!diagramShown_); }

} // namespace qm
