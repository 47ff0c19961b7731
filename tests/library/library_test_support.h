#pragma once
// Helpers for the saved-form tests: whole-file reads and writes that bypass
// the code under test; the temporary folder comes from tests/support.

#include "support/temp_folder.h"
#include "trees/tree_model.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>

namespace qm::testing {

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every name in the folder and below it, relative to the folder.
inline std::set<std::string> AllNamesUnder(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        names.insert(std::filesystem::relative(entry.path(), folder).string());
    return names;
}

// Sizes of the hostile-file tests: far beyond any form typed by hand.
inline constexpr size_t kTenMegabytes = 10 * 1024 * 1024;
inline constexpr int kHundredThousand = 100000;

inline std::string Byte(int code) { return std::string(1, static_cast<char>(code)); }

// The tree's items as readable lines: TABs for depth, then the label, LF.
inline std::string Outline(const TreeModel& tree) { return TreeToText(tree, "\n"); }

} // namespace qm::testing
