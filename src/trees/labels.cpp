#include "trees/labels.h"

#include <exception>

namespace qm {

std::string PM(int32_t value)
{
    if (value == 0)
        return "-";
    if (value == 1)
        return "+";
    return std::to_string(value);
}

std::string HN(int32_t value)
{
    if (value == 0)
        return "Non-head";
    if (value == 1)
        return "Head ";
    return std::to_string(value);
}

std::string NodeLabel(const TNode& node)
{
    const std::string id = std::to_string(node.Id) + ": ";
    if (node.Name == "ROOT")
        return id + node.Name;
    if (node.Name == "MORA" || node.Name == "SYLLABLE" || node.Name == "FOOT")
        return id + HN(node.Value) + " " + node.Name;
    return id + PM(node.Value) + " " + node.Name;
}

static std::string PairLabel(TPair pair, const char* separator)
{
    return std::to_string(pair.first) + separator + std::to_string(pair.second);
}

std::string PrecedenceLabel(TPair pair) { return PairLabel(pair, " < "); }
std::string DominanceLabel(TPair pair) { return PairLabel(pair, " ^ "); }
std::string KLabel(TPair pair) { return PairLabel(pair, " K "); }

std::string GLabel(const TGTriple& triple)
{
    return std::string(triple.FromInput ? "I:" : "O:") + std::to_string(triple.RootId) + " G " +
           std::to_string(triple.TargetId);
}

namespace {

void AddPairItems(TreeModel& tree, const char* heading, const TPairs& pairs, std::string (*label)(TPair))
{
    TreeItem* item = tree.AddTopLevel(heading);
    for (TPair pair : pairs)
        tree.AddChild(item, label(pair));
}

void AppendRepresentation(const TRepresentation& rep, TreeModel& tree)
{
    TreeItem* nodes = tree.AddTopLevel(kHeadingNodes);
    for (const TNode& node : rep.Nodes)
        tree.AddChild(nodes, NodeLabel(node));
    AddPairItems(tree, kHeadingPrecedence, rep.PrecRs, PrecedenceLabel);
    AddPairItems(tree, kHeadingImmediatePrecedence, rep.iPrecRs, PrecedenceLabel);
    AddPairItems(tree, kHeadingDominance, rep.DomRs, DominanceLabel);
    AddPairItems(tree, kHeadingImmediateDominance, rep.iDomRs, DominanceLabel);
    AddPairItems(tree, kHeadingK, rep.KRs, KLabel);
    TreeItem* g = tree.AddTopLevel(kHeadingG);
    for (const TGTriple& triple : rep.GRs)
        tree.AddChild(g, GLabel(triple));
}

} // namespace

bool AddRepToTV(const TRepresentation& rep, TreeModel& tree)
{
    TreeBatch batch(tree);
    try {
        AppendRepresentation(rep, tree);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void AddError(TreeModel& tree, const std::string& message, bool warning)
{
    TreeItem* errors = tree.FindFirst("Errors");
    if (!errors)
        errors = tree.AddTopLevel("Errors");
    TreeItem* item = tree.AddChild(errors, message);
    tree.SetImage(item, warning ? kImageWarning : kImageError);
}

} // namespace qm
