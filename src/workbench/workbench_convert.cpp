#include "workbench/workbench.h"

namespace qm {

void Workbench::ConvertInput() {}
void Workbench::ConvertOutput() {}
void Workbench::ConvertConstraint() {}
void Workbench::btConvertToDetailedRepClick() {}
void Workbench::Constraint1Click() { ConvertConstraint(); }
void Workbench::Bothinputandoutput1Click()
{
    ConvertInput();
    ConvertOutput();
}
void Workbench::AllConvertClick() { btConvertToDetailedRepClick(); }

} // namespace qm
