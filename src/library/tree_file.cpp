#include "library/tree_file.h"

#include "library/atomic_file.h"
#include "model/text.h"

namespace qm {

namespace {

struct TreeLine {
    int depth = 0;
    std::string label;
};

TreeLine SplitDepth(const std::string& line)
{
    size_t indent = 0;
    while (indent < line.size() && (line[indent] == '\t' || line[indent] == ' '))
        ++indent;
    return TreeLine{static_cast<int>(indent), line.substr(indent)};
}

// Adds the line's item placed by its depth relative to the item before (null
// for the first line); null when the line is too deep.
TreeItem* AddLine(TreeModel& tree, TreeItem* previous, const TreeLine& line)
{
    if (previous == nullptr)
        return tree.AddTopLevel(line.label);
    const int previousDepth = previous->Depth();
    if (line.depth == previousDepth + 1)
        return tree.AddChild(previous, line.label);
    if (line.depth > previousDepth + 1)
        return nullptr;
    TreeItem* sibling = previous;
    while (sibling->Depth() > line.depth)
        sibling = sibling->parent;
    return sibling->parent ? tree.AddChild(sibling->parent, line.label) : tree.AddTopLevel(line.label);
}

} // namespace

std::string TreeFileText(const TreeModel& tree) { return TreeToText(tree, "\r\n"); }

std::optional<std::string> ReadTreeText(std::string_view text, TreeModel& tree)
{
    tree.BeginBatch();
    tree.Clear();
    std::optional<std::string> failure;
    TreeItem* previous = nullptr;
    for (const std::string& line : SplitLines(text, /*stopAtNul=*/true)) {
        const TreeLine parsed = SplitDepth(line);
        TreeItem* added = AddLine(tree, previous, parsed);
        if (added == nullptr) {
            failure = FormatMessage(kInvalidLevelFormat, {std::to_string(parsed.depth), parsed.label});
            break;
        }
        previous = added;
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
