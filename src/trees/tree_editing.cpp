/*
 * Makes the nodes and relations that the hand-editing menu items add. Node names and label tails
 * are derived from menu captions, nodes and relation elements are appended to the representation,
 * and items are placed under the Nodes item or a relation heading. AddRel, RelationLabel and
 * RelationHeading agree on the same tag and caption, so the representation and the tree change
 * together.
 */
#include "trees/tree_editing.h"

#include "model/node_kinds.h"
#include "model/node_store.h"
#include "model/text.h"
#include "trees/labels.h"

#include <cstdint>

namespace qm {

namespace {

// Captions are cut to this many characters after the point where they are read.
constexpr size_t kCaptionTextLimit = 100;

// Only the first '&' is removed, and the text after it is limited to kCaptionTextLimit characters.
// For example, "c&onsonantal" gives "consonantal".
std::string WithoutFirstAmpersand(const std::string& text)
{
    const size_t amp = text.find('&');
    if (amp == std::string::npos)
        return text;
    return text.substr(0, amp) + text.substr(amp + 1, kCaptionTextLimit);
}

// Upper case for the letters a to z only: names are single-byte text and
// other bytes are kept as they are.
std::string AsciiUpper(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

} // namespace

// The seven relation tags are contiguous, so a range test covers them all.
bool IsRelationTag(int tag) { return tag >= kRelPrecedence && tag <= kRelGOutput; }

// ---- Nodes -------------------------------------------------------------------

NewNode RootNodeFor() { return {TNode{std::string(kRootNode), 0, 0}, ": " + std::string(kRootNode)}; }

NewNode FeatureNodeFor(const std::string& caption)
{
    // In "+ anterior" the blank is at 1, which gives the name "anterior" and the value 1 from the
    // leading '+'. "- c&onsonantal" gives "consonantal" with value 0. A caption with no blank is
    // used whole.
    const size_t blank = caption.find(' ');
    const std::string afterBlank = blank == std::string::npos ? caption : caption.substr(blank + 1);
    TNode node{WithoutFirstAmpersand(afterBlank), caption.starts_with('+') ? 1 : 0, 0};
    return {node, ": " + PlusMinusText(node.Value) + " " + node.Name};
}

NewNode HeadNodeFor(const std::string& submenuCaption, int tag)
{
    // "&Mora" gives "MORA": the sub-menu caption from its second character.
    const std::string name = submenuCaption.size() > 1 ? submenuCaption.substr(1, kCaptionTextLimit) : "";
    // The tag (Head 1, Nonhead 0) becomes the node's Value, which HeadText renders in the label.
    TNode node{AsciiUpper(name), tag, 0};
    return {node, ": " + HeadText(node.Value) + " " + node.Name};
}

NewNode KNodeFor(const std::string& caption)
{
    // "&I" gives "I": the caption's second character.
    TNode node{caption.size() > 1 ? caption.substr(1, 1) : "", 0, 0};
    return {node, ": - " + node.Name};
}

TreeItem* FindNodesItem(const TreeModel& tree) { return tree.FindFirst(kHeadingNodes); }

// The caller supplies the id, and it is not checked for uniqueness here. The id 7 with the tail ":
// ROOT" gives the label "7: ROOT". With no Nodes item, the function returns before rep is touched.
TreeItem* AddNodeItem(TreeModel& tree, TRepresentation& rep, NewNode newNode, int32_t id)
{
    TreeItem* nodes = FindNodesItem(tree);
    if (!nodes)
        return nullptr;
    newNode.node.Id = id;
    AddNode(rep, newNode.node);
    return tree.AddChild(nodes, std::to_string(id) + newNode.labelTail);
}

// ---- Relations ---------------------------------------------------------------

void AddRel(TRepresentation& rep, int tag, int32_t first, int32_t second)
{
    const TPair pair{first, second};
    switch (tag) {
    case kRelPrecedence: rep.PrecRs.push_back(pair); break;
    case kRelImmediatePrecedence: rep.iPrecRs.push_back(pair); break;
    case kRelDominance: rep.DomRs.push_back(pair); break;
    case kRelImmediateDominance: rep.iDomRs.push_back(pair); break;
    case kRelK: rep.KRs.push_back(pair); break;
    case kRelGInput: rep.GRs.push_back(TGTriple{true, first, second}); break;
    case kRelGOutput: rep.GRs.push_back(TGTriple{false, first, second}); break;
    default: break;
    }
}

std::string RelationLabel(int tag, int32_t first, int32_t second)
{
    const TPair pair{first, second};
    switch (tag) {
    case kRelPrecedence:
    case kRelImmediatePrecedence: return PrecedenceLabel(pair);
    case kRelDominance:
    case kRelImmediateDominance: return DominanceLabel(pair);
    case kRelK: return KLabel(pair);
    case kRelGInput: return GLabel(TGTriple{true, first, second});
    case kRelGOutput: return GLabel(TGTriple{false, first, second});
    default: return "";
    }
}

std::string RelationHeading(const std::string& caption)
{
    // "&G - Input" becomes "G - Input", is cut to "G ", and is trimmed to "G".
    std::string heading = Trim(WithoutFirstAmpersand(caption));
    const size_t dash = heading.find('-');
    if (dash != std::string::npos)
        heading = Trim(std::string_view(heading).substr(0, dash));
    return heading;
}

TreeItem* FindOtherNodeItem(const TreeModel& tree)
{
    const TreeItem* nodes = FindNodesItem(tree);
    if (!nodes)
        return nullptr;
    TreeItem* other = nullptr;
    // The loop keeps overwriting `other`, so the last match in depth-first order wins.
    for (TreeItem* item : tree.Items())
        if (item->parent == nodes && item->selected && item != tree.Primary())
            other = item;
    return other;
}

std::optional<int32_t> ReadItemId(const TreeItem& item, std::string& badText)
{
    // "12: + voice" gives "12". On success, badText is left as it was.
    const size_t colon = item.label.find(':');
    if (colon == std::string::npos) {
        badText = Trim(item.label);
        return std::nullopt;
    }
    const std::string text = Trim(std::string_view(item.label).substr(0, colon));
    const std::optional<int32_t> id = ReadInteger(text);
    if (!id)
        badText = text;
    return id;
}

TreeItem* AddRelationItem(TreeModel& tree, const std::string& heading, const std::string& label)
{
    TreeItem* parent = tree.FindFirst(heading);
    if (!parent)
        return nullptr;
    return tree.AddChild(parent, label);
}

} // namespace qm
