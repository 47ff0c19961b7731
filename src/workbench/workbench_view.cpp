// The view options of the window: only how things are shown changes.

#include "workbench/workbench.h"

namespace qm {

void Workbench::SetShowIpa(bool on)
{
    Run([&] { showIpa_ = on; });
}

void Workbench::SetDiagramShown(bool shown)
{
    Run([&] { diagramShown_ = shown; });
}

void Workbench::ToggleShowIpa() { SetShowIpa(!showIpa_); }

void Workbench::ToggleDiagram() { SetDiagramShown(!diagramShown_); }

} // namespace qm
