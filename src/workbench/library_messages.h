#pragma once
// The prompts and sentences of the save and load commands
// (workbench_library.cpp), named so that each has one home. The sentences
// for a saved file that is not there sit with the saved names.

#include "library/saved_names.h"

namespace qm {

// Saving: the name prompts (title, prompt text) and the sentence for no name.
inline constexpr const char* kConstraintNameTitle = "Constraint name?";
inline constexpr const char* kConstraintNamePrompt = ">";
inline constexpr const char* kNoConstraintNameMessage = "You must give a constraint name";
inline constexpr const char* kInputNameTitle = "Input name?";
inline constexpr const char* kNoInputNameMessage = "You must give a name for this input";
inline constexpr const char* kOutputNameTitle = "Output name?";
inline constexpr const char* kNoOutputNameMessage = "You must give a name for this output";
inline constexpr const char* kGroupNameTitle = "Group Name?";
inline constexpr const char* kNoGroupNameMessage =
    "You must give a name for this group of input+correspondence+output+constraint.";

// File > Load: the kinds of file offered, as name|pattern pairs.
inline constexpr const char* kLoadFileFilter = "Constraints|*.constraint|Inputs|*.input|Outputs|*.output";

} // namespace qm
