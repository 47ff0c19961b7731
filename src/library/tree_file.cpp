#include "library/tree_file.h"

#include "model/read_file.h"
#include "model/text.h"

#include <vector>

namespace qm {

namespace {

struct TreeLine {
    size_t depth = 0;
    std::string label;
};

TreeLine SplitDepth(const std::string& line)
{
    size_t indent = 0;
    while (indent < line.size() && (line[indent] == '\t' || line[indent] == ' '))
        ++indent;
    return TreeLine{indent, line.substr(indent)};
}

// The items from the top level down to the item added last, one per depth,
// so that placing a line costs no walk up the tree however deep it is.
using OpenPath = std::vector<TreeItem*>;

// Adds the line's item placed by its depth relative to the item before (an
// empty path for the first line); null when the line is too deep.
TreeItem* AddLine(TreeModel& tree, OpenPath& path, const TreeLine& line)
{
    if (path.empty()) {
        path.push_back(tree.AddTopLevel(line.label));
        return path.back();
    }
    const size_t previousDepth = path.size() - 1;
    if (line.depth > previousDepth + 1)
        return nullptr;
    // A line one deeper goes under the item before; otherwise after that
    // item's ancestor of the line's depth, under the same parent.
    path.resize(line.depth);
    TreeItem* parent = path.empty() ? nullptr : path.back();
    path.push_back(parent ? tree.AddChild(parent, line.label) : tree.AddTopLevel(line.label));
    return path.back();
}

} // namespace

std::string TreeFileText(const TreeModel& tree) { return TreeToText(tree, "\r\n"); }

std::optional<std::string> ReadTreeText(std::string_view text, TreeModel& tree)
{
    tree.BeginBatch();
    tree.Clear();
    std::optional<std::string> failure;
    OpenPath path;
    for (const std::string& line : SplitLines(text, /*stopAtNul=*/true)) {
        const TreeLine parsed = SplitDepth(line);
        if (AddLine(tree, path, parsed) == nullptr) {
            failure = FormatMessage(kInvalidLevelFormat, {std::to_string(parsed.depth), parsed.label});
            break;
        }
    }
    tree.EndBatch();
    return failure;
}

std::optional<std::string> ReadTreeFile(const std::filesystem::path& path, TreeModel& tree)
{
    const FileBytes file = ReadWholeFile(path);
    if (!file.ok)
        return file.message;
    return ReadTreeText(file.bytes, tree);
}

} // namespace qm
