#pragma once
// The tree file: one line per item in tree order, as many TABs as the item's
// depth, the label, CR LF. The one reader of these files, used by every load.

#include "trees/tree_model.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

inline constexpr const char* kInvalidLevelFormat = "Invalid level (%d) for item \"%s\"";

// The bytes of the tree file of the tree; a tree without items gives no bytes.
std::string TreeFileText(const TreeModel& tree);

// Replaces the tree's items by those the text describes. A line ends at CR LF,
// CR or LF, and a byte 0 ends the text. A line's depth is its count of leading
// TABs and spaces in any mix; it may be at most one more than the depth of the
// item before. A deeper line stops the read with the Invalid level message;
// the items read before it stay.
std::optional<std::string> ReadTreeText(std::string_view text, TreeModel& tree);

// Reads the file into the tree. A file that cannot be read gives the Cannot
// open file message and leaves the tree as it was.
std::optional<std::string> ReadTreeFile(const std::filesystem::path& path, TreeModel& tree);

} // namespace qm
