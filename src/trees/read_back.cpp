#include "trees/read_back.h"

namespace qm {

bool ProcessTV(const TreeModel&, TRepresentation& rep)
{
    rep = TRepresentation{};
    return true;
}

} // namespace qm
