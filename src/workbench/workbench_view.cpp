// The view options of the window: only how things are shown changes.

#include "workbench/workbench.h"

namespace qm {

void Workbench::ToggleShowIpa() { SetShowIpa(!showIpa_); }

void Workbench::ToggleDiagram() { SetDiagramShown(!diagramShown_); }

} // namespace qm
