/*
 * Builds the four library menus from folder listings: each menu is emptied, then every matching
 * file name, sorted by byte, becomes a leaf. A name with "@" puts its leaf under the sub-menu
 * named by the part before that "@". FindOrAddSubmenu finds or makes that sub-menu, so the leaves
 * of one sub-menu keep listing order.
 */
#include "library/library_menus.h"

#include "library/saved_names.h"

#include <algorithm>
#include <system_error>

namespace qm {

namespace {

bool EndsWith(const std::string& text, const std::string& ending)
{
    // The size check comes first, so the compare never starts before the text; an empty ending
    // always matches.
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

std::string UpToFirst(const std::string& text, char c) { return text.substr(0, text.find(c)); }

void FillMenu(LibraryMenu& menu, const std::filesystem::path& folder, const std::string& extension)
{
    for (const std::string& name : ListFilesWithExtension(folder, extension))
        AddListedFile(menu, name);
}

} // namespace

std::vector<std::string> ListFilesWithExtension(const std::filesystem::path& folder, const std::string& extension)
{
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error)
        return names;
    for (const std::filesystem::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        // The error-code form of is_regular_file gives false when the type cannot be read, so such
        // an entry is left out.
        if (EndsWith(name, extension) && entry.is_regular_file(error))
            names.push_back(name);
    }
    // std::string compares its bytes as unsigned char: byte order.
    std::sort(names.begin(), names.end());
    return names;
}

LibraryMenuItem& FindOrAddSubmenu(LibraryMenu& menu, const std::string& label)
{
    for (auto item = menu.items.rbegin(); item != menu.items.rend(); ++item) {
        if (item->label == label) {
            // A leaf of that label now holds the leaves filed under it.
            item->isSubmenu = true;
            item->savedName.clear();
            return *item;
        }
    }
    LibraryMenuItem submenu;
    submenu.label = label;
    submenu.isSubmenu = true;
    menu.items.push_back(std::move(submenu));
    return menu.items.back();
}

void AddListedFile(LibraryMenu& menu, const std::string& fileName)
{
    LibraryMenuItem leaf;
    leaf.label = UpToFirst(fileName, '.');
    const size_t at = fileName.find('@');
    if (at == std::string::npos) {
        leaf.savedName = leaf.label;
        menu.items.push_back(std::move(leaf));
        return;
    }
    const size_t labelAt = leaf.label.find('@');
    if (labelAt != std::string::npos)
        leaf.label = leaf.label.substr(labelAt + 1);
    LibraryMenuItem& submenu = FindOrAddSubmenu(menu, fileName.substr(0, at));
    leaf.savedName = submenu.label + "@" + leaf.label;
    submenu.items.push_back(std::move(leaf));
}

void BuildLibraryMenus(LibraryMenus& menus, const Folders& folders)
{
    // Every menu is cleared before any fill, so a rebuild keeps no entry for a file removed since.
    for (LibraryMenu* menu : {&menus.Constraints, &menus.Inputs, &menus.Outputs, &menus.Groups})
        menu->items.clear();
    FillMenu(menus.Constraints, folders.save, kExtConstraint);
    FillMenu(menus.Inputs, folders.save, kExtInput);
    FillMenu(menus.Outputs, folders.save, kExtOutput);
    FillMenu(menus.Groups, GroupsFolder(folders), kExtConstraint);
}

} // namespace qm
