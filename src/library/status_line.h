#pragma once
// The status line: the saved names last loaded from the library menus.

#include <string>

namespace qm {

// A status name shows its first "@" as ">" (a sub-menu name, then the leaf).
std::string StatusName(const std::string& savedName);

// "Group:" <group> "|  Input: " <input> "|   Output: " <output> "; Constraint: " <constraint>
std::string StatusLineText(const std::string& groupName, const std::string& inputName,
                           const std::string& outputName, const std::string& constraintName);

} // namespace qm
