#pragma once
// The four library menus as data: what the save folder holds, listed by saved
// name. The front end draws them; a leaf click loads the leaf's saved name.

#include "model/folders.h"

#include <cstdint>
#include <filesystem>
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
};

// The names of the regular files in the folder that end exactly with the
// extension (letter case included), sorted in byte order so that the menus do
// not depend on the order the file system lists them in. A missing folder
// gives no names.
std::vector<std::string> ListFilesWithExtension(const std::filesystem::path& folder, const std::string& extension);

// The last item of the menu labelled exactly so; a new sub-menu at the end of
// the menu when there is none. An item found this way holds leaves from then on.
LibraryMenuItem& FindOrAddSubmenu(LibraryMenu& menu, const std::string& label);

// Adds the leaf for one listed file name M: labelled M up to its first ".";
// when M holds "@", the label keeps only its part after its first "@" and the
// leaf goes into the sub-menu named by M's part before its first "@".
void AddListedFile(LibraryMenu& menu, const std::string& fileName);

// Empties the four menus and fills them from the save folder's constraints,
// inputs and outputs and the groups folder's constraints.
void BuildLibraryMenus(LibraryMenus& menus, const Folders& folders);

} // namespace qm
