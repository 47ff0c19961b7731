// The builder's nodes: what each node of a representation is drawn as, the
// placeholders put opposite their partners, and the prosodic word.

#include "diagram/diagram_builder.h"

#include "model/node_values.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <unordered_set>

namespace qm::layout {

bool Builder::Highlighted(DiagramSide side, int32_t id) const
{
    if (!highlight_)
        return false;
    if (side == DiagramSide::Output)
        return highlight_->OutputNode(id);
    if (side == DiagramSide::Input)
        return highlight_->InputNode(id);
    return false;
}

int Builder::Add(DiagramNode node)
{
    node.highlighted = node.tier != DiagramTier::Word && Highlighted(node.side, node.id);
    const TextSize size = measure_.Of(node.label, node.style);
    node.width = size.width;
    node.height = size.height;
    const int index = static_cast<int>(layout_.nodes.size());
    if (node.tier != DiagramTier::Word)
        index_[Key(node.side, node.id)] = index;
    layout_.nodes.push_back(std::move(node));
    return index;
}

void Builder::AddNodes(const Source& source, const std::function<bool(int32_t)>& inputSide, bool constraint)
{
    const FormColumns& columns = *source.columns;
    std::unordered_map<int32_t, const TNode*> byId;
    std::unordered_set<int32_t> roots, absentIds;
    for (const auto& [node, absent] : source.nodes) {
        byId[node.Id] = &node;
        if (node.Name == kRoot)
            roots.insert(node.Id);
        if (absent)
            absentIds.insert(node.Id);
    }

    // Features: what a ROOT immediately dominates, listed per ROOT in pair order.
    std::map<int32_t, std::vector<int32_t>> featuresOf;
    std::unordered_map<int32_t, int32_t> rootOf;
    for (const Relation& rel : source.iDom) {
        const TPair pair = rel.pair;
        if (!roots.count(pair.first) || roots.count(pair.second) || rootOf.count(pair.second))
            continue;
        const auto node = byId.find(pair.second);
        if (node == byId.end() || IsProsodicNode(node->second->Name) || IsPlaceholderName(node->second->Name))
            continue;
        rootOf[pair.second] = pair.first;
        featuresOf[pair.first].push_back(pair.second);
    }
    auto shown = [&](int32_t root) {
        const std::vector<int32_t>& features = featuresOf[root];
        bool byDefault = false;
        if (constraint) {
            // A typed segment says what it is by its glyph; anything else only by its features.
            byDefault = columns.ColumnOf(root) < 0 || absentIds.count(root) ||
                        std::any_of(features.begin(), features.end(), [&](int32_t id) {
                            return absentIds.count(id) || IsOpenValue(byId.at(id)->Value);
                        });
        }
        if (options_.featuresToggled.count({source.side, root}))
            byDefault = !byDefault;
        if (options_.allFeatures || byDefault)
            return true;
        // A mark that binds a feature shows it: a highlight nobody can see helps no one.
        return std::any_of(features.begin(), features.end(),
                           [&](int32_t id) { return Highlighted(source.side, id); });
    };

    for (const auto& [source_node, absent] : source.nodes) {
        const TNode& from = source_node;
        DiagramNode node;
        node.side = source.side;
        node.id = from.Id;
        node.name = from.Name;
        node.value = from.Value;
        node.absent = absent;
        node.inputRow = inputSide(from.Id);
        node.label = FeatureLabel(from);
        node.style = LabelStyle::Feature;
        const bool typed = columns.ColumnOf(from.Id) >= 0;
        if (IsProsodicNode(from.Name)) {
            node.tier = ProsodyTier(from.Name);
            node.head = from.Value == 1;
            node.style = node.head ? LabelStyle::ProsodyHead : LabelStyle::Prosody;
            node.label = ProsodyLabel(from);
        } else if (from.Name == kRoot) {
            node.tier = DiagramTier::Segment;
            if (typed) {
                node.style = LabelStyle::Segment;
                node.symbol = columns.SymbolAt(from.Id);
                node.column = columns.ColumnOf(from.Id);
                node.label = symbols_ ? symbols_->Glyphs(node.symbol) : std::string(1, node.symbol);
            } else {
                node.style = LabelStyle::Prosody;
                node.label = IsOpenValue(from.Value) ? OpenText(from.Value) + kRoot : kRoot;
            }
        } else if (IsPlaceholderName(from.Name)) {
            node.style = LabelStyle::Placeholder;
            node.label = from.Name;
            // A constraint's typed I or O stands in its row like a segment;
            // any other waits for the partner a K pair gives it.
            node.tier = constraint && typed ? DiagramTier::Segment : DiagramTier::Other;
            if (constraint && typed)
                node.column = columns.ColumnOf(from.Id);
        } else if (const auto root = rootOf.find(from.Id); root != rootOf.end()) {
            if (!shown(root->second))
                continue;
            node.tier = DiagramTier::Feature;
            node.root = root->second;
        } else {
            node.tier = DiagramTier::Other;
        }
        Add(std::move(node));
    }
    // Feature lists in the order of the ROOT's pairs.
    for (const auto& [root, features] : featuresOf) {
        const int rootIndex = Find(source.side, root);
        if (rootIndex < 0)
            continue;
        FeatureList list{rootIndex, {}};
        for (int32_t id : features)
            if (const int feature = Find(source.side, id); feature >= 0)
                list.features.push_back(feature);
        if (!list.features.empty()) {
            // A feature takes its ROOT's part of the drawing.
            for (int feature : list.features)
                layout_.nodes[feature].inputRow = layout_.nodes[rootIndex].inputRow;
            featuresOf_[rootIndex] = std::move(list);
        }
    }
}

void Builder::AnchorPlaceholders(const Source& source, DiagramSide partnerSide, bool partnerFirst)
{
    // An O is the second member of a K pair from an input ROOT; an I the first
    // member of one to an output ROOT.
    for (const Relation& rel : source.k) {
        const int32_t placeholderId = partnerFirst ? rel.pair.second : rel.pair.first;
        const int32_t partnerId = partnerFirst ? rel.pair.first : rel.pair.second;
        const int placeholder = Find(source.side, placeholderId);
        const int partner = Find(partnerSide, partnerId);
        if (placeholder < 0 || partner < 0)
            continue;
        DiagramNode& node = layout_.nodes[placeholder];
        const std::string wanted = partnerFirst ? kDeletion : kInsertion;
        if (node.name != wanted || node.tier != DiagramTier::Other || !InSegmentRow(layout_.nodes[partner].tier) ||
            IsPlaceholderName(layout_.nodes[partner].name))
            continue;
        node.tier = DiagramTier::Placeholder;
        node.inputRow = !layout_.nodes[partner].inputRow;
        anchored_.push_back({placeholder, partner});
    }
}

void Builder::AddWord()
{
    bool prosody = false;
    for (const DiagramNode& node : layout_.nodes)
        prosody |= node.side == DiagramSide::Output && !node.inputRow &&
                   (node.tier == DiagramTier::Foot || node.tier == DiagramTier::Syllable);
    if (!prosody)
        return;
    DiagramNode word;
    word.side = DiagramSide::Output;
    word.tier = DiagramTier::Word;
    word.id = kNoNode;
    word.name = kWord;
    word.label = "\xCF\x89"; // ω
    word.style = LabelStyle::Prosody;
    word_ = Add(std::move(word));
}

} // namespace qm::layout
