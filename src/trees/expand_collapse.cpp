/*
 * Sets the expanded state of every tree item that a test accepts, and builds those tests from
 * simple checks and their combination.
 */
#include "trees/expand_collapse.h"

namespace qm {

void SetExpandedWhere(TreeModel& tree, const ItemTest& test, bool expanded, bool withDescendants)
{
    // The batch is held until every item has been visited.
    TreeBatch batch(tree);
    for (TreeItem* item : tree.Items())
        if (test(*item))
            tree.SetExpanded(item, expanded, withDescendants);
}

ItemTest IsTopLevelItem()
{
    return [](const TreeItem& item) { return item.parent == nullptr; };
}

ItemTest LabelEquals(std::string text)
{
    // The text is moved into the test, so the test keeps its own copy after the argument is gone.
    return [text = std::move(text)](const TreeItem& item) { return item.label == text; };
}

ItemTest LabelContains(std::string text)
{
    return [text = std::move(text)](const TreeItem& item) { return item.label.find(text) != std::string::npos; };
}

ItemTest EitherOf(ItemTest first, ItemTest second)
{
    return [first = std::move(first), second = std::move(second)](const TreeItem& item) {
        // The second test is not called when the first accepts the item.
        return first(item) || second(item);
    };
}

} // namespace qm
