#pragma once
// The four library menus as data: what the save folder holds, listed by saved
// name. The front end draws them; a leaf click loads the leaf's saved name.

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

struct LibraryMenuItem {
    std::string label;     // shown literally
    std::string savedName; // leaf only: the name its load command uses
    bool isSubmenu = false;
    std::vector<LibraryMenuItem> items; // sub-menu only: its leaves
};

struct LibraryMenu {
    std::string caption; // "&Constraints", "&Inputs", "&Outputs", "&Groups"
    std::vector<LibraryMenuItem> items;
};

struct LibraryMenus {
    LibraryMenu Constraints{"&Constraints", {}};
    LibraryMenu Inputs{"&Inputs", {}};
    LibraryMenu Outputs{"&Outputs", {}};
    LibraryMenu Groups{"&Groups", {}};
    uint64_t revision = 0; // bumped at every rebuild
};

} // namespace qm
