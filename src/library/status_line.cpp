/*
 * Formats the status line from four saved names; StatusName turns only the first "@" into ">", so
 * "ab@cd@ef" shows as "ab>cd@ef".
 */
#include "library/status_line.h"

namespace qm {

std::string StatusName(const std::string& savedName)
{
    std::string name = savedName;
    const size_t at = name.find('@');
    if (at != std::string::npos)
        name[at] = '>';
    return name;
}

std::string StatusLineText(const std::string& groupName, const std::string& inputName,
                           const std::string& outputName, const std::string& constraintName)
{
    return "Group:" + groupName + "|  Input: " + inputName + "|   Output: " + outputName +
           "; Constraint: " + constraintName;
}

} // namespace qm
