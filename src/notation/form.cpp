/*
 * Classifies the characters of a form, lists where its segments stand and runs the balance check.
 * The positions SegmentPositions returns become segment node ids, and CheckRepForErrors counts
 * only the unbalanced levels it finds.
 */
#include "notation/form.h"

#include <algorithm>

namespace qm {

int countx(std::string_view text, char c)
{
    return static_cast<int>(std::count(text.begin(), text.end(), c));
}

bool IsNotationCharacter(char c)
{
    switch (c) {
    case ' ': case '+': case ',': case ';': case '.':
    case '(': case ')': case '{': case '}': case '\'':
        return true;
    default:
        return false;
    }
}

std::vector<int32_t> SegmentPositions(std::string_view form)
{
    std::vector<int32_t> positions;
    // Positions count brackets too: "{ta}" gives 2 and 3.
    for (size_t i = 0; i < form.size(); ++i)
        if (!IsNotationCharacter(form[i]))
            positions.push_back(static_cast<int32_t>(i + 1));
    return positions;
}

int CheckRepForErrors(std::string_view form, ErrorList& errors)
{
    // Only the counts are compared: a closing before its opening passes.
    struct Level { char opening; char closing; const char* message; };
    const Level levels[] = {
        {'{', '}', kUnbalancedMora},
        {'.', ';', kUnbalancedSyllable},
        {'(', ')', kUnbalancedFoot},
    };
    int raised = 0;
    for (const Level& level : levels) {
        // Each level is judged by counts alone: "{ta" has one opening and no closing, so it raises
        // one mora error.
        if (countx(form, level.opening) != countx(form, level.closing)) {
            errors.push_back({level.message, false});
            ++raised;
        }
    }
    // This is a warning and is left out of the returned count.
    if (form.find(' ') != std::string_view::npos)
        errors.push_back({kRemoveSpaces, true});
    return raised;
}

} // namespace qm
