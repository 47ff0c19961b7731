#include "diagram/diagram_layout.h"

#include "trees/labels.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace qm {

namespace {

const std::string kRoot = "ROOT";
const std::string kFoot = "FOOT";
const std::string kSyllable = "SYLLABLE";
const std::string kMora = "MORA";
const std::string kInsertion = "I";
const std::string kDeletion = "O";

// Each distinct text is measured once per layout: a 50-cell candidate with its
// features shown has over a thousand labels but only a few dozen texts.
class Measurer {
public:
    explicit Measurer(const MeasureText& measure) : measure_(measure) {}
    TextSize Of(const std::string& text, LabelStyle style)
    {
        std::string key = text;
        key.push_back(static_cast<char>('0' + static_cast<int>(style)));
        auto found = known_.find(key);
        if (found == known_.end())
            found = known_.emplace(std::move(key), measure_(text, style)).first;
        return found->second;
    }

private:
    const MeasureText& measure_;
    std::unordered_map<std::string, TextSize> known_;
};

std::string ProsodyLabel(const std::string& name)
{
    if (name == kFoot)
        return "Ft";
    if (name == kSyllable)
        return "\xCF\x83"; // σ
    return "\xCE\xBC";     // μ
}

std::string FeatureLabel(const TNode& node)
{
    if (node.Value == 1)
        return "+" + node.Name;
    if (node.Value == 0)
        return "\xE2\x88\x92" + node.Name; // minus sign
    return std::to_string(node.Value) + " " + node.Name;
}

DiagramTier ProsodyTier(const std::string& name)
{
    if (name == kFoot)
        return DiagramTier::Foot;
    if (name == kSyllable)
        return DiagramTier::Syllable;
    return DiagramTier::Mora;
}

bool IsProsody(const std::string& name) { return name == kFoot || name == kSyllable || name == kMora; }

bool IsPlaceholderName(const std::string& name) { return name == kInsertion || name == kDeletion; }

// The position of the last node with each id: a node lookup finds that one,
// so earlier nodes with the same id are not drawn.
std::unordered_map<int32_t, size_t> LastNodeOfId(const TRepresentation& rep)
{
    std::unordered_map<int32_t, size_t> last;
    for (size_t i = 0; i < rep.Nodes.size(); ++i)
        last[rep.Nodes[i].Id] = i;
    return last;
}

// One side being laid out: its source and the layout indices of its nodes.
struct Side {
    DiagramSide side;
    const TRepresentation& rep;
    const FormColumns& columns;
    bool prosodyUp = true;
    std::unordered_map<int32_t, int> indexOfId{};
};

class Builder {
public:
    Builder(const IpaSymbols* symbols, const DiagramOptions& options, const MeasureText& measure,
            const LocusHighlight* highlight)
        : symbols_(symbols), options_(options), measure_(measure), highlight_(highlight)
    {
    }

    // Nodes of one side, without places yet. The placeholder columns come from
    // the K pairs, which tie an O to an input ROOT and an I to an output ROOT.
    void AddNodes(Side& side, const FormColumns* inputColumns);
    void PlaceColumns(const std::vector<const FormColumns*>& forms);
    void PlaceRows(std::vector<Side*> order);
    void AddAssociationLines(const Side& side);
    void AddCorrespondenceLines(const TCandidate& candidate, const Side& input, const Side& output);
    void AddHighlightLines(const Side& input, const Side& output);
    DiagramLayout Finish();

private:
    bool Highlighted(DiagramSide side, int32_t id) const;
    bool FeaturesShown(DiagramSide side, int32_t root, const std::vector<int32_t>& features) const;
    int Add(Side& side, DiagramNode node);
    void PlaceFeatures(const Side& side, double top, double step, double bandHeight, bool downward);
    double RowHeight(const Side& side, DiagramTier tier) const;
    double FeatureBand(const Side& side, double& step) const;
    void PlaceRow(Side& side, DiagramTier tier, double top, double height);
    double PlaceholderRowHeight(const Side& side, const std::string& name) const;
    void PlacePlaceholderRow(Side& side, const std::string& name, double top, double height);
    void PlaceProsodyRow(Side& side, DiagramTier tier, double top, double height);
    void SpreadWithoutOverlap(std::vector<int>& row);
    void AddLine(DiagramLineKind kind, int from, int to, bool highlighted);

    const IpaSymbols* symbols_;
    const DiagramOptions& options_;
    Measurer measure_;
    const LocusHighlight* highlight_;
    DiagramLayout layout_;
};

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

bool Builder::FeaturesShown(DiagramSide side, int32_t root, const std::vector<int32_t>& features) const
{
    if (options_.allFeatures || options_.featuresShown.count({side, root}))
        return true;
    // A mark that binds a feature shows it: a highlight nobody can see helps no one.
    return std::any_of(features.begin(), features.end(), [&](int32_t id) { return Highlighted(side, id); });
}

int Builder::Add(Side& side, DiagramNode node)
{
    node.side = side.side;
    node.highlighted = Highlighted(side.side, node.id);
    const TextSize size = measure_.Of(node.label, node.style);
    node.width = size.width;
    node.height = size.height;
    const int index = static_cast<int>(layout_.nodes.size());
    side.indexOfId[node.id] = index;
    layout_.nodes.push_back(std::move(node));
    return index;
}

void Builder::AddNodes(Side& side, const FormColumns* inputColumns)
{
    const TRepresentation& rep = side.rep;
    const std::unordered_map<int32_t, size_t> last = LastNodeOfId(rep);
    auto isLast = [&](size_t i) { return last.at(rep.Nodes[i].Id) == i; };
    std::unordered_set<int32_t> roots;
    for (size_t i = 0; i < rep.Nodes.size(); ++i)
        if (isLast(i) && rep.Nodes[i].Name == kRoot)
            roots.insert(rep.Nodes[i].Id);

    // Features: what a ROOT immediately dominates, listed per ROOT in pair order.
    std::map<int32_t, std::vector<int32_t>> featuresOf;
    std::unordered_map<int32_t, int32_t> rootOf;
    for (const TPair& pair : rep.iDomRs) {
        if (!roots.count(pair.first) || roots.count(pair.second) || rootOf.count(pair.second))
            continue;
        const auto node = last.find(pair.second);
        if (node == last.end() || IsProsody(rep.Nodes[node->second].Name) ||
            IsPlaceholderName(rep.Nodes[node->second].Name))
            continue;
        rootOf[pair.second] = pair.first;
        featuresOf[pair.first].push_back(pair.second);
    }

    for (size_t i = 0; i < rep.Nodes.size(); ++i) {
        if (!isLast(i))
            continue;
        const TNode& source = rep.Nodes[i];
        DiagramNode node;
        node.id = source.Id;
        node.name = source.Name;
        node.value = source.Value;
        node.label = source.Name;
        if (IsProsody(source.Name)) {
            node.tier = ProsodyTier(source.Name);
            node.head = source.Value == 1;
            node.style = node.head ? LabelStyle::ProsodyHead : LabelStyle::Prosody;
            node.label = ProsodyLabel(source.Name);
        } else if (source.Name == kRoot && side.columns.ColumnOf(source.Id) >= 0) {
            node.tier = DiagramTier::Segment;
            node.style = LabelStyle::Segment;
            node.symbol = side.columns.SymbolAt(source.Id);
            node.column = side.columns.ColumnOf(source.Id);
            node.label = symbols_ ? symbols_->Glyphs(node.symbol) : std::string(1, node.symbol);
        } else if (IsPlaceholderName(source.Name) && side.side == DiagramSide::Constraint &&
                   side.columns.ColumnOf(source.Id) >= 0) {
            node.tier = DiagramTier::Segment;
            node.style = LabelStyle::Placeholder;
            node.column = side.columns.ColumnOf(source.Id);
        } else if (IsPlaceholderName(source.Name) && side.side == DiagramSide::Output) {
            for (const TPair& k : rep.KRs) {
                if (source.Name == kDeletion && k.second == source.Id && inputColumns)
                    node.column = inputColumns->ColumnOf(k.first);
                if (source.Name == kInsertion && k.first == source.Id)
                    node.column = side.columns.ColumnOf(k.second);
            }
            node.tier = node.column >= 0 ? DiagramTier::Placeholder : DiagramTier::Other;
            node.style = LabelStyle::Placeholder;
        } else if (const auto root = rootOf.find(source.Id); root != rootOf.end()) {
            if (!FeaturesShown(side.side, root->second, featuresOf[root->second]))
                continue;
            node.tier = DiagramTier::Feature;
            node.style = LabelStyle::Feature;
            node.root = root->second;
            node.label = FeatureLabel(source);
        }
        Add(side, std::move(node));
    }
}

void Builder::PlaceColumns(const std::vector<const FormColumns*>& forms)
{
    size_t count = 0;
    for (const FormColumns* form : forms)
        for (int column : form->columnOfPosition)
            count = std::max(count, static_cast<size_t>(column) + 1);
    for (const DiagramNode& node : layout_.nodes)
        if (node.column >= 0)
            count = std::max(count, static_cast<size_t>(node.column) + 1);

    // Room left and right of each column's centre; features hang to the right.
    std::vector<double> left(count, options_.minColumn / 2), right(count, options_.minColumn / 2);
    const double pad = options_.columnGap / 2;
    auto widen = [&](int column, double l, double r) {
        left[column] = std::max(left[column], l + pad);
        right[column] = std::max(right[column], r + pad);
    };
    std::unordered_map<int64_t, int> rootColumn;
    auto key = [](DiagramSide side, int32_t id) { return (static_cast<int64_t>(side) << 32) | static_cast<uint32_t>(id); };
    for (const DiagramNode& node : layout_.nodes) {
        if (node.column < 0)
            continue;
        widen(node.column, node.width / 2, node.width / 2);
        if (node.tier == DiagramTier::Segment)
            rootColumn[key(node.side, node.id)] = node.column;
    }
    for (DiagramNode& node : layout_.nodes) {
        if (node.tier != DiagramTier::Feature)
            continue;
        const auto column = rootColumn.find(key(node.side, node.root));
        node.column = column == rootColumn.end() ? -1 : column->second;
        if (node.column >= 0)
            widen(node.column, 0, options_.featureIndent + node.width);
    }
    layout_.columnCenters.assign(count, 0);
    double x = options_.margin;
    for (size_t c = 0; c < count; ++c) {
        layout_.columnCenters[c] = x + left[c];
        x += left[c] + right[c];
    }
}

double Builder::RowHeight(const Side& side, DiagramTier tier) const
{
    double height = 0;
    for (const auto& [id, index] : side.indexOfId) {
        const DiagramNode& node = layout_.nodes[index];
        if (node.tier == tier)
            height = std::max(height, node.height);
    }
    return height;
}

// The height of the band of hanging features, and the step from one to the next.
double Builder::FeatureBand(const Side& side, double& step) const
{
    std::unordered_map<int32_t, int> count;
    int most = 0;
    step = 0;
    for (const auto& [id, index] : side.indexOfId) {
        const DiagramNode& node = layout_.nodes[index];
        if (node.tier != DiagramTier::Feature || node.column < 0)
            continue;
        most = std::max(most, ++count[node.root]);
        step = std::max(step, node.height + options_.featureSpacing);
    }
    return most == 0 ? 0 : most * step - options_.featureSpacing;
}

void Builder::PlaceFeatures(const Side& side, double top, double step, double bandHeight, bool downward)
{
    // Features keep the order of the ROOT's pairs; a band above its ROOT is
    // filled from the bottom, so each list starts as near its ROOT as it can.
    std::unordered_map<int32_t, std::vector<int>> listOf;
    for (const TPair& pair : side.rep.iDomRs) {
        const auto feature = side.indexOfId.find(pair.second);
        if (feature == side.indexOfId.end())
            continue;
        DiagramNode& node = layout_.nodes[feature->second];
        if (node.tier == DiagramTier::Feature && node.root == pair.first && node.column >= 0 &&
            std::find(listOf[pair.first].begin(), listOf[pair.first].end(), feature->second) ==
                listOf[pair.first].end())
            listOf[pair.first].push_back(feature->second);
    }
    for (auto& [root, list] : listOf) {
        const double first = downward ? top : top + bandHeight - (static_cast<double>(list.size()) * step - options_.featureSpacing);
        for (size_t k = 0; k < list.size(); ++k) {
            DiagramNode& node = layout_.nodes[list[k]];
            node.x = layout_.columnCenters[node.column] + options_.featureIndent;
            node.y = first + static_cast<double>(k) * step;
        }
    }
}

void Builder::SpreadWithoutOverlap(std::vector<int>& row)
{
    std::sort(row.begin(), row.end(), [&](int a, int b) { return layout_.nodes[a].x < layout_.nodes[b].x; });
    double free = -1e300;
    for (int index : row) {
        DiagramNode& node = layout_.nodes[index];
        node.x = std::max(node.x, free);
        free = node.Right() + options_.columnGap;
    }
}

void Builder::PlaceProsodyRow(Side& side, DiagramTier tier, double top, double height)
{
    // A unit stands over the middle of the segments it dominates; a unit with
    // none stands over its own opening bracket.
    std::unordered_map<int32_t, std::pair<double, double>> span;
    for (const TPair& pair : side.rep.DomRs) {
        const auto below = side.indexOfId.find(pair.second);
        if (below == side.indexOfId.end() || layout_.nodes[below->second].tier != DiagramTier::Segment)
            continue;
        const double x = layout_.columnCenters[layout_.nodes[below->second].column];
        auto [it, added] = span.try_emplace(pair.first, x, x);
        it->second.first = std::min(it->second.first, x);
        it->second.second = std::max(it->second.second, x);
    }
    std::vector<int> row;
    for (const auto& [id, index] : side.indexOfId) {
        DiagramNode& node = layout_.nodes[index];
        if (node.tier != tier)
            continue;
        double center = options_.margin + node.width / 2;
        if (const auto found = span.find(id); found != span.end())
            center = (found->second.first + found->second.second) / 2;
        else if (const int column = side.columns.ColumnOf(id); column >= 0)
            center = layout_.columnCenters[column];
        node.x = center - node.width / 2;
        node.y = top + (height - node.height) / 2;
        row.push_back(index);
    }
    SpreadWithoutOverlap(row);
}

void Builder::PlaceRow(Side& side, DiagramTier tier, double top, double height)
{
    std::vector<int> row;
    for (const auto& [id, index] : side.indexOfId) {
        DiagramNode& node = layout_.nodes[index];
        if (node.tier != tier)
            continue;
        node.x = node.column >= 0 ? layout_.columnCenters[node.column] - node.width / 2 : options_.margin;
        node.y = top + (height - node.height) / 2;
        row.push_back(index);
    }
    if (tier == DiagramTier::Other) {
        // No column to stand on: one after another, in node order.
        std::sort(row.begin(), row.end());
        double x = options_.margin;
        for (int index : row) {
            layout_.nodes[index].x = x;
            x = layout_.nodes[index].Right() + options_.columnGap;
        }
    }
}

double Builder::PlaceholderRowHeight(const Side& side, const std::string& name) const
{
    double height = 0;
    for (const auto& [id, index] : side.indexOfId) {
        const DiagramNode& node = layout_.nodes[index];
        if (node.tier == DiagramTier::Placeholder && node.name == name)
            height = std::max(height, node.height);
    }
    return height;
}

void Builder::PlacePlaceholderRow(Side& side, const std::string& name, double top, double height)
{
    for (const auto& [id, index] : side.indexOfId) {
        DiagramNode& node = layout_.nodes[index];
        if (node.tier != DiagramTier::Placeholder || node.name != name)
            continue;
        node.x = layout_.columnCenters[node.column] - node.width / 2;
        node.y = top + (height - node.height) / 2;
    }
}

// Stacks rows from the top down; where one side ends and the next begins the
// gap is the corridor that the correspondence lines cross.
struct RowStack {
    double y = 0;
    bool first = true;
    DiagramSide previous = DiagramSide::Input;

    double Next(DiagramSide side, double height, const DiagramOptions& options)
    {
        if (!first)
            y += previous != side ? options.corridor : options.tierGap;
        const double top = y;
        y += height;
        first = false;
        previous = side;
        return top;
    }
};


void Builder::PlaceRows(std::vector<Side*> order)
{
    // order: the sides from top to bottom. A side drawn with its prosody up
    // reads Other, Foot, Syllable, Mora, Segment, features; the other one the
    // reverse, after its placeholders.
    RowStack rows{options_.margin};
    for (Side* side : order) {
        std::vector<DiagramTier> tiers = {DiagramTier::Other, DiagramTier::Foot, DiagramTier::Syllable,
                                          DiagramTier::Mora, DiagramTier::Segment, DiagramTier::Feature};
        if (!side->prosodyUp) {
            std::reverse(tiers.begin(), tiers.end());
            // The O row over the I row: a line down to an O and a line down
            // from an I in the same column then never cross a label.
            for (const std::string& name : {kDeletion, kInsertion})
                if (const double height = PlaceholderRowHeight(*side, name); height > 0)
                    PlacePlaceholderRow(*side, name, rows.Next(side->side, height, options_), height);
        }
        for (DiagramTier tier : tiers) {
            double step = 0;
            const double height = tier == DiagramTier::Feature ? FeatureBand(*side, step) : RowHeight(*side, tier);
            if (height <= 0)
                continue;
            const double top = rows.Next(side->side, height, options_);
            if (tier == DiagramTier::Feature)
                PlaceFeatures(*side, top, step, height, side->prosodyUp);
            else if (tier == DiagramTier::Segment || tier == DiagramTier::Other)
                PlaceRow(*side, tier, top, height);
            else
                PlaceProsodyRow(*side, tier, top, height);
        }
    }
}

void Builder::AddLine(DiagramLineKind kind, int from, int to, bool highlighted)
{
    const DiagramNode& a = layout_.nodes[from];
    const DiagramNode& b = layout_.nodes[to];
    DiagramLine line{kind, from, to, 0, 0, 0, 0, b.head, highlighted};
    if (kind == DiagramLineKind::Precedence) {
        line.x1 = a.Right(), line.y1 = a.CenterY(), line.x2 = b.x, line.y2 = b.CenterY();
    } else if (b.tier == DiagramTier::Feature) {
        // Into the feature's left edge: the lines to lower features of the
        // same list pass left of the labels above them.
        line.x1 = a.CenterX();
        line.y1 = a.CenterY() < b.CenterY() ? a.Bottom() : a.y;
        line.x2 = b.x;
        line.y2 = b.CenterY();
    } else if (a.CenterY() < b.CenterY()) {
        line.x1 = a.CenterX(), line.y1 = a.Bottom(), line.x2 = b.CenterX(), line.y2 = b.y;
    } else {
        line.x1 = a.CenterX(), line.y1 = a.y, line.x2 = b.CenterX(), line.y2 = b.Bottom();
    }
    layout_.lines.push_back(line);
}

void Builder::AddAssociationLines(const Side& side)
{
    std::set<std::pair<int32_t, int32_t>> drawn;
    for (const TPair& pair : side.rep.iDomRs) {
        const auto above = side.indexOfId.find(pair.first);
        const auto below = side.indexOfId.find(pair.second);
        if (above == side.indexOfId.end() || below == side.indexOfId.end() || pair.first == pair.second ||
            !drawn.insert({pair.first, pair.second}).second)
            continue;
        const bool highlighted = highlight_ && side.side == DiagramSide::Output &&
                                 std::find(highlight_->dominance.begin(), highlight_->dominance.end(), pair) !=
                                     highlight_->dominance.end();
        AddLine(DiagramLineKind::Association, above->second, below->second, highlighted);
    }
}

void Builder::AddCorrespondenceLines(const TCandidate& candidate, const Side& input, const Side& output)
{
    std::set<std::pair<int32_t, int32_t>> drawn;
    for (const TPair& pair : candidate.CorrRs) {
        const auto in = input.indexOfId.find(pair.first);
        const auto out = output.indexOfId.find(pair.second);
        if (in != input.indexOfId.end() && out != output.indexOfId.end() && drawn.insert({pair.first, pair.second}).second)
            AddLine(DiagramLineKind::Correspondence, in->second, out->second, false);
    }
    for (const TPair& pair : candidate.Output.KRs) {
        const auto second = output.indexOfId.find(pair.second);
        const auto first = output.indexOfId.find(pair.first);
        if (second != output.indexOfId.end() && layout_.nodes[second->second].tier == DiagramTier::Placeholder) {
            if (const auto in = input.indexOfId.find(pair.first); in != input.indexOfId.end())
                AddLine(DiagramLineKind::Placeholder, in->second, second->second, false);
        } else if (first != output.indexOfId.end() && layout_.nodes[first->second].tier == DiagramTier::Placeholder &&
                   second != output.indexOfId.end()) {
            AddLine(DiagramLineKind::Placeholder, first->second, second->second, false);
        }
    }
}

void Builder::AddHighlightLines(const Side& input, const Side& output)
{
    if (!highlight_)
        return;
    for (const TPair& pair : highlight_->precedence) {
        const auto a = output.indexOfId.find(pair.first);
        const auto b = output.indexOfId.find(pair.second);
        if (a != output.indexOfId.end() && b != output.indexOfId.end())
            AddLine(DiagramLineKind::Precedence, a->second, b->second, true);
    }
    for (size_t i = 0; i < highlight_->gPartners.size(); ++i) {
        const TPair pair = highlight_->gPartners[i];
        const Side& partnerSide = highlight_->gPartnerInInput[i] ? input : output;
        const auto root = output.indexOfId.find(pair.first);
        const auto partner = partnerSide.indexOfId.find(pair.second);
        if (root != output.indexOfId.end() && partner != partnerSide.indexOfId.end())
            AddLine(DiagramLineKind::GPartner, root->second, partner->second, true);
    }
}

DiagramLayout Builder::Finish()
{
    for (const DiagramNode& node : layout_.nodes) {
        layout_.width = std::max(layout_.width, node.Right() + options_.margin);
        layout_.height = std::max(layout_.height, node.Bottom() + options_.margin);
    }
    if (!layout_.columnCenters.empty())
        layout_.width = std::max(layout_.width, layout_.columnCenters.back() + options_.margin);
    return std::move(layout_);
}

} // namespace

int DiagramLayout::FindNode(DiagramSide side, int32_t id) const
{
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].side == side && nodes[i].id == id)
            return static_cast<int>(i);
    return -1;
}

int DiagramLayout::NodeAt(double x, double y) const
{
    for (size_t i = nodes.size(); i-- > 0;) {
        const DiagramNode& node = nodes[i];
        if (x >= node.x && x <= node.Right() && y >= node.y && y <= node.Bottom())
            return static_cast<int>(i);
    }
    return -1;
}

std::vector<int> DiagramLayout::HighlightedColumns(DiagramSide side) const
{
    std::vector<int> columns;
    for (const DiagramNode& node : nodes) {
        if (node.side != side || !node.highlighted)
            continue;
        int column = -1;
        if (node.tier == DiagramTier::Segment) {
            column = node.column;
        } else if (node.tier == DiagramTier::Feature) {
            // A feature alone (an IDENT mark's input partner) still points at its segment's cell.
            const int root = FindNode(side, node.root);
            column = root >= 0 ? nodes[static_cast<size_t>(root)].column : -1;
        }
        if (column >= 0)
            columns.push_back(column);
    }
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    return columns;
}

int DiagramLayout::HighlightCount() const
{
    int count = 0;
    for (const DiagramNode& node : nodes)
        count += node.highlighted ? 1 : 0;
    for (const DiagramLine& line : lines)
        count += line.highlighted ? 1 : 0;
    return count;
}

DiagramLayout LayoutCandidate(const TCandidate& candidate, const FormColumns& input, const FormColumns& output,
                              const IpaSymbols* symbols, const DiagramOptions& options, const MeasureText& measure,
                              const LocusHighlight* highlight)
{
    Builder builder(symbols, options, measure, highlight);
    Side in{DiagramSide::Input, candidate.Input, input, true};
    Side out{DiagramSide::Output, candidate.Output, output, false};
    builder.AddNodes(in, nullptr);
    builder.AddNodes(out, &input);
    builder.PlaceColumns({&input, &output});
    builder.PlaceRows({&in, &out});
    builder.AddAssociationLines(in);
    builder.AddAssociationLines(out);
    builder.AddCorrespondenceLines(candidate, in, out);
    builder.AddHighlightLines(in, out);
    return builder.Finish();
}

DiagramLayout LayoutConstraint(const TRepresentation& constraint, const FormColumns& columns,
                               const IpaSymbols* symbols, const DiagramOptions& options, const MeasureText& measure)
{
    Builder builder(symbols, options, measure, nullptr);
    Side side{DiagramSide::Constraint, constraint, columns, true};
    builder.AddNodes(side, nullptr);
    builder.PlaceColumns({&columns});
    builder.PlaceRows({&side});
    builder.AddAssociationLines(side);
    return builder.Finish();
}

std::string DescribeNode(const DiagramNode& node)
{
    std::string text = NodeLabel(TNode{node.name, node.value, node.id});
    if (node.tier == DiagramTier::Segment && node.symbol != 0)
        text += "\n" + SegmentText(node.label, node.symbol, node.column);
    else if (node.tier == DiagramTier::Segment && node.column >= 0)
        text += "\ncolumn " + std::to_string(node.column + 1);
    return text;
}

} // namespace qm
