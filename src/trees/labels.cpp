/*
 * Writes the labels of a representation tree and fills a tree from a representation. Node labels
 * are the id, a value text and the name; relation labels are two ids around a separator; G labels
 * add an input or output prefix. The fill adds the seven headings and their children, then repeats
 * them under "Absent" for the absent part. One template serves both parts, whatever type holds the
 * seven arrays. Conversion findings gather under a single "Errors" item.
 */
#include "trees/labels.h"

#include "model/node_kinds.h"
#include "model/node_values.h"

#include <exception>

namespace qm {

std::string PlusMinusText(int32_t value)
{
    // An open value is tried first. Only a value that gives no open text falls through to the sign
    // or the number, so 2 writes "2".
    if (auto open = OpenValueText(value))
        return *open;
    if (value == 0)
        return "-";
    if (value == 1)
        return "+";
    return std::to_string(value);
}

std::string HeadText(int32_t value)
{
    if (auto open = OpenValueText(value))
        return *open;
    if (value == 0)
        return "Non-head";
    // The trailing blank plus the blank NodeLabel adds gives two blanks before the name. The
    // read-back trims the name after "Head", so value and name come back unchanged.
    if (value == 1)
        return "Head ";
    return std::to_string(value);
}

std::string NodeLabel(const TNode& node)
{
    const std::string id = std::to_string(node.Id) + ": ";
    // A root label shows no value. The read-back gives a root the value 0 from its leading "R".
    if (node.Name == kRootNode)
        return id + node.Name;
    if (IsProsodicNode(node.Name))
        return id + HeadText(node.Value) + " " + node.Name;
    return id + PlusMinusText(node.Value) + " " + node.Name;
}

static std::string PairLabel(TPair pair, const char* separator)
{
    // For {2, 5} with " < " this gives "2 < 5".
    return std::to_string(pair.first) + separator + std::to_string(pair.second);
}

std::string PrecedenceLabel(TPair pair) { return PairLabel(pair, " < "); }
std::string DominanceLabel(TPair pair) { return PairLabel(pair, " ^ "); }
std::string KLabel(TPair pair) { return PairLabel(pair, " K "); }

std::string GLabel(const TGTriple& triple)
{
    // An input triple with root 1 and target 4 gives "I:1 G 4".
    return std::string(triple.FromInput ? "I:" : "O:") + std::to_string(triple.RootId) + " G " +
           std::to_string(triple.TargetId);
}

namespace {

// The seven headings with their children, at the top of the tree (parent
// null) or under the "Absent" heading.
template <typename Arrays>
void AppendHeadings(const Arrays& rep, TreeModel& tree, TreeItem* parent)
{
    // With no parent the headings go at the top level; otherwise each becomes a child of the
    // parent.
    auto heading = [&](const char* label) { return parent ? tree.AddChild(parent, label) : tree.AddTopLevel(label); };
    auto pairs = [&](const char* label, const TPairs& list, std::string (*text)(TPair)) {
        TreeItem* item = heading(label);
        for (TPair pair : list)
            tree.AddChild(item, text(pair));
    };
    TreeItem* nodes = heading(kHeadingNodes);
    for (const TNode& node : rep.Nodes)
        tree.AddChild(nodes, NodeLabel(node));
    pairs(kHeadingPrecedence, rep.PrecRs, PrecedenceLabel);
    pairs(kHeadingImmediatePrecedence, rep.iPrecRs, PrecedenceLabel);
    pairs(kHeadingDominance, rep.DomRs, DominanceLabel);
    pairs(kHeadingImmediateDominance, rep.iDomRs, DominanceLabel);
    pairs(kHeadingK, rep.KRs, KLabel);
    TreeItem* g = heading(kHeadingG);
    for (const TGTriple& triple : rep.GRs)
        tree.AddChild(g, GLabel(triple));
}

// The "Absent" heading appears only when the constraint has an absent part,
// so every other tree (and every saved file) keeps its seven headings.
void AppendRepresentation(const TRepresentation& rep, TreeModel& tree)
{
    // The present part is appended first, so "Absent" comes after "G".
    AppendHeadings(rep, tree, nullptr);
    if (!rep.Absent.Empty())
        AppendHeadings(rep.Absent, tree, tree.AddTopLevel(kHeadingAbsent));
}

} // namespace

bool AddRepToTV(const TRepresentation& rep, TreeModel& tree)
{
    TreeBatch batch(tree);
    // An exception ends the fill at the failing append. Items added before it stay, and false is
    // returned.
    try {
        AppendRepresentation(rep, tree);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void AddError(TreeModel& tree, const std::string& message, bool warning)
{
    // An existing "Errors" item is reused, so repeated findings gather under one item.
    TreeItem* errors = tree.FindFirst("Errors");
    if (!errors)
        errors = tree.AddTopLevel("Errors");
    TreeItem* item = tree.AddChild(errors, message);
    tree.SetImage(item, warning ? kImageWarning : kImageError);
}

} // namespace qm
