/*
 * Builds the violation list's tree from a vector of loci. RefillViolationList clears the tree
 * inside one TreeBatch and calls AddLocus for each locus with its number counted from 1. AddLocus
 * adds a numbered top-level item, a Nodes heading that is always added, and one heading for each
 * relation vector that has entries, each leaf's text made by one of the Locus*Text formatters.
 * LocusIndexOfItem climbs from any item to its top-level ancestor and returns that ancestor's
 * position among the top-level items.
 */
#include "violations/vloci_list.h"

#include <exception>

namespace qm {

namespace {

// A null parent makes a top-level item. Every item gets kImageNone, so the list draws no pictures.
TreeItem* AddItem(TreeModel& tree, TreeItem* parent, std::string text)
{
    TreeItem* item = parent ? tree.AddChild(parent, std::move(text)) : tree.AddTopLevel(std::move(text));
    tree.SetImage(item, kImageNone);
    return item;
}

template <typename Element, typename TextOf>
void AddHeading(TreeModel& tree, TreeItem* locus, const char* heading, const std::vector<Element>& elements,
                TextOf textOf)
{
    // An empty relation vector adds no heading at all, so a locus shows only the headings that
    // have entries.
    if (elements.empty())
        return;
    TreeItem* headingItem = AddItem(tree, locus, heading);
    for (const Element& element : elements)
        AddItem(tree, headingItem, textOf(element));
}

void AddLocus(TreeModel& tree, const TtRep& locus, size_t number)
{
    TreeItem* locusItem = AddItem(tree, nullptr, std::to_string(number));
    // Unlike the relation headings, Nodes is added even when locus.Nodes is empty.
    TreeItem* nodesItem = AddItem(tree, locusItem, kLocusHeadingNodes);
    for (const TtNode& node : locus.Nodes)
        AddItem(tree, nodesItem, LocusNodeText(node));
    AddHeading(tree, locusItem, kLocusHeadingAnyPrec, locus.PrecRs, LocusPrecText);
    AddHeading(tree, locusItem, kLocusHeadingPrec, locus.iPrecRs, LocusPrecText);
    AddHeading(tree, locusItem, kLocusHeadingAnyDom, locus.DomRs, LocusDomText);
    AddHeading(tree, locusItem, kLocusHeadingDom, locus.iDomRs, LocusDomText);
    AddHeading(tree, locusItem, kLocusHeadingK, locus.KRs, LocusKText);
    AddHeading(tree, locusItem, kLocusHeadingG, locus.GRs, LocusGText);
    // Expands the locus item together with everything below it.
    tree.SetExpanded(locusItem, true, true);
}

} // namespace

std::string LocusNodeText(const TtNode& node)
{
    return std::to_string(node.BoundId) + "|" + std::to_string(node.Value) + "|" + node.Name;
}

std::string LocusPrecText(const TtRel& rel)
{
    return std::to_string(rel.BoundFirst) + " < " + std::to_string(rel.BoundSecond);
}

std::string LocusDomText(const TtRel& rel)
{
    return std::to_string(rel.BoundFirst) + " ^ " + std::to_string(rel.BoundSecond);
}

std::string LocusKText(const TtRel& rel)
{
    return std::to_string(rel.BoundFirst) + " K " + std::to_string(rel.BoundSecond);
}

// The second number is the constraint id of the G partner, not the node it is bound to.
std::string LocusGText(const TtGRel& rel)
{
    return std::to_string(rel.BoundFirst) + " G " + std::to_string(rel.Second);
}

bool RefillViolationList(const std::vector<TtRep>& vloci, TreeModel& tree)
{
    TreeBatch batch(tree); // ends however the refill ends, so that the list is redrawn
    try {
        tree.Clear();
        for (size_t i = 0; i < vloci.size(); ++i)
            AddLocus(tree, vloci[i], i + 1);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

int LocusIndexOfItem(const TreeModel& tree, const TreeItem* item)
{
    if (!item)
        return -1;
    // Climbing to the numbered item lets a heading or a leaf at any depth map to its locus.
    while (item->parent)
        item = item->parent;
    const auto& numbered = tree.TopLevel();
    // This is a linear search by pointer. After a refill, position i holds the item for vloci[i],
    // because loci were added in vector order.
    for (size_t i = 0; i < numbered.size(); ++i)
        if (numbered[i].get() == item)
            return static_cast<int>(i);
    return -1;
}

} // namespace qm
