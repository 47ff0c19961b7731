// The diagram as geometry: tiers, columns, lines and highlights of a 50-cell
// candidate with full prosody on both sides.

#include "diagram/diagram_fixture.h"
#include "diagram/segment_text.h"
#include "trees/tree_model.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace qm {
namespace {

using namespace qm::testing;

bool Overlap(const DiagramNode& a, const DiagramNode& b)
{
    return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}

DiagramOptions AllFeatures()
{
    DiagramOptions options;
    options.allFeatures = true;
    return options;
}

std::multiset<std::pair<int32_t, int32_t>> LinesOf(const DiagramLayout& layout, DiagramLineKind kind,
                                                   DiagramSide side)
{
    std::multiset<std::pair<int32_t, int32_t>> pairs;
    for (const DiagramLine& line : layout.lines)
        if (line.kind == kind && layout.nodes[line.from].side == side)
            pairs.insert({layout.nodes[line.from].id, layout.nodes[line.to].id});
    return pairs;
}

std::set<std::pair<int32_t, int32_t>> Distinct(const TPairs& pairs)
{
    std::set<std::pair<int32_t, int32_t>> set;
    for (TPair pair : pairs)
        set.insert({pair.first, pair.second});
    return set;
}

class DiagramLayoutTest : public ::testing::Test {
protected:
    DiagramFixture fx;
    void SetUp() override
    {
        ASSERT_TRUE(fx.converted);
        ASSERT_EQ(fx.input.form.size(), 50u);
        ASSERT_EQ(fx.output.form.size(), 50u);
    }
    DiagramLayout Layout(const DiagramOptions& options, const LocusHighlight* highlight = nullptr) const
    {
        return LayoutCandidate(fx.candidate, fx.input, fx.output, &fx.symbols, options, MeasureByCharacters,
                               highlight);
    }
};

TEST_F(DiagramLayoutTest, FiftyCellsWithEveryFeatureShownHaveNoOverlappingLabels)
{
    const DiagramLayout layout = Layout(AllFeatures());
    ASSERT_GT(layout.nodes.size(), 400u); // the features are there
    for (size_t i = 0; i < layout.nodes.size(); ++i)
        for (size_t j = i + 1; j < layout.nodes.size(); ++j)
            ASSERT_FALSE(Overlap(layout.nodes[i], layout.nodes[j]))
                << DescribeNode(layout.nodes[i]) << " / " << DescribeNode(layout.nodes[j]);
    for (const DiagramNode& node : layout.nodes) {
        EXPECT_GE(node.x, 0);
        EXPECT_LE(node.Right(), layout.width);
        EXPECT_LE(node.Bottom(), layout.height);
    }
}

TEST_F(DiagramLayoutTest, EverySegmentSitsOverItsGridColumn)
{
    for (const DiagramOptions& options : {DiagramOptions{}, AllFeatures()}) {
        const DiagramLayout layout = Layout(options);
        ASSERT_EQ(layout.columnCenters.size(), 50u);
        for (size_t c = 1; c < layout.columnCenters.size(); ++c)
            EXPECT_LT(layout.columnCenters[c - 1], layout.columnCenters[c]);
        int segments = 0;
        for (const DiagramNode& node : layout.nodes) {
            if (node.tier != DiagramTier::Segment)
                continue;
            ++segments;
            const FormColumns& form = node.side == DiagramSide::Input ? fx.input : fx.output;
            EXPECT_EQ(node.column, node.id - 1); // typed from column 0: position = column + 1
            EXPECT_EQ(node.symbol, form.form[node.id - 1]);
            EXPECT_DOUBLE_EQ(node.CenterX(), layout.columnCenters[node.column]);
        }
        EXPECT_EQ(segments, 14 + 14);
    }
}

TEST_F(DiagramLayoutTest, InputTiersRunDownToTheSegmentsAndTheOutputMirrorsThem)
{
    const DiagramLayout layout = Layout(AllFeatures());
    std::map<std::pair<DiagramSide, DiagramTier>, std::pair<double, double>> rows; // top, bottom
    for (const DiagramNode& node : layout.nodes) {
        auto [it, added] = rows.try_emplace({node.side, node.tier}, node.y, node.Bottom());
        it->second.first = std::min(it->second.first, node.y);
        it->second.second = std::max(it->second.second, node.Bottom());
    }
    auto below = [&](DiagramSide sa, DiagramTier a, DiagramSide sb, DiagramTier b) {
        return rows.at({sa, a}).second < rows.at({sb, b}).first;
    };
    using enum DiagramTier;
    const DiagramSide in = DiagramSide::Input, out = DiagramSide::Output;
    EXPECT_TRUE(below(in, Foot, in, Syllable));
    EXPECT_TRUE(below(in, Syllable, in, Mora));
    EXPECT_TRUE(below(in, Mora, in, Segment));
    EXPECT_TRUE(below(in, Segment, in, Feature));
    EXPECT_TRUE(below(in, Feature, out, Placeholder));
    EXPECT_TRUE(below(out, Placeholder, out, Feature));
    EXPECT_TRUE(below(out, Feature, out, Segment));
    EXPECT_TRUE(below(out, Segment, out, Mora));
    EXPECT_TRUE(below(out, Mora, out, Syllable));
    EXPECT_TRUE(below(out, Syllable, out, Foot));

    // Heads: the first syllable of each foot and the first mora of each syllable.
    int headFeet = 0, headSyllables = 0, headMoras = 0;
    for (const DiagramNode& node : layout.nodes) {
        if (node.side != out || !node.head)
            continue;
        headFeet += node.tier == Foot;
        headSyllables += node.tier == Syllable;
        headMoras += node.tier == Mora;
        EXPECT_EQ(node.style, LabelStyle::ProsodyHead);
    }
    EXPECT_EQ(headFeet, 3);
    EXPECT_EQ(headSyllables, 3);
    EXPECT_EQ(headMoras, 3);
}

TEST_F(DiagramLayoutTest, EveryImmediateDominancePairIsOneLineAndEveryCorrespondenceOne)
{
    const DiagramLayout layout = Layout(AllFeatures());
    for (DiagramSide side : {DiagramSide::Input, DiagramSide::Output}) {
        const TRepresentation& rep = side == DiagramSide::Input ? fx.candidate.Input : fx.candidate.Output;
        const auto lines = LinesOf(layout, DiagramLineKind::Association, side);
        const auto pairs = Distinct(rep.iDomRs);
        EXPECT_EQ(std::set(lines.begin(), lines.end()), pairs);
        EXPECT_EQ(lines.size(), pairs.size()); // none drawn twice
    }
    const auto corr = LinesOf(layout, DiagramLineKind::Correspondence, DiagramSide::Input);
    EXPECT_EQ(std::set(corr.begin(), corr.end()), Distinct(fx.candidate.CorrRs));
    EXPECT_EQ(corr.size(), 13u);

    // Each line starts and ends on the boxes of its own nodes.
    for (const DiagramLine& line : layout.lines) {
        const DiagramNode& a = layout.nodes[line.from];
        const DiagramNode& b = layout.nodes[line.to];
        EXPECT_TRUE(line.x1 >= a.x - 0.01 && line.x1 <= a.Right() + 0.01 && (line.y1 == a.y || line.y1 == a.Bottom()));
        EXPECT_TRUE(line.x2 >= b.x - 0.01 && line.x2 <= b.Right() + 0.01 && line.y2 >= b.y && line.y2 <= b.Bottom());
    }
}

TEST_F(DiagramLayoutTest, DeletedAndInsertedSegmentsGetPlaceholdersInTheirColumns)
{
    const DiagramLayout layout = Layout(DiagramOptions{});
    const int n = layout.FindNode(DiagramSide::Input, static_cast<int32_t>(fx.input.form.find('n') + 1));
    const int r = layout.FindNode(DiagramSide::Output, static_cast<int32_t>(fx.output.form.find('r') + 1));
    ASSERT_GE(n, 0);
    ASSERT_GE(r, 0);
    std::vector<std::string> placeholders;
    for (const DiagramLine& line : layout.lines) {
        if (line.kind != DiagramLineKind::Placeholder)
            continue;
        const DiagramNode& a = layout.nodes[line.from];
        const DiagramNode& b = layout.nodes[line.to];
        if (b.name == "O") {
            EXPECT_EQ(line.from, n);
            EXPECT_EQ(b.column, a.column);
            EXPECT_DOUBLE_EQ(b.CenterX(), a.CenterX());
        } else {
            EXPECT_EQ(a.name, "I");
            EXPECT_EQ(line.to, r);
            EXPECT_EQ(a.column, b.column);
        }
        placeholders.push_back(b.name == "O" ? "O" : a.name);
    }
    std::sort(placeholders.begin(), placeholders.end());
    EXPECT_EQ(placeholders, (std::vector<std::string>{"I", "O"}));
}

TEST_F(DiagramLayoutTest, FeaturesAreHiddenUntilShownForOneSegmentOrAll)
{
    auto featureCount = [](const DiagramLayout& layout, std::optional<int32_t> root = std::nullopt) {
        return std::count_if(layout.nodes.begin(), layout.nodes.end(), [&](const DiagramNode& node) {
            return node.tier == DiagramTier::Feature && (!root || node.root == *root);
        });
    };
    EXPECT_EQ(featureCount(Layout(DiagramOptions{})), 0);
    const int32_t d = static_cast<int32_t>(fx.output.form.find('d') + 1);
    DiagramOptions one;
    one.featuresShown.insert({DiagramSide::Output, d});
    const DiagramLayout shown = Layout(one);
    const auto expected = fx.table.Lookup('d').size();
    EXPECT_EQ(featureCount(shown), static_cast<long>(expected));
    EXPECT_EQ(featureCount(shown, d), static_cast<long>(expected));
    const int index = shown.FindNode(DiagramSide::Output, d);
    for (const DiagramNode& node : shown.nodes)
        if (node.tier == DiagramTier::Feature) {
            EXPECT_EQ(node.side, DiagramSide::Output);
            EXPECT_GT(node.x, shown.nodes[index].CenterX()); // hanging right of the segment
            EXPECT_LT(node.Bottom(), shown.nodes[index].y);  // above an output segment
        }
    // Showing one segment's features widens only that column.
    const DiagramLayout hidden = Layout(DiagramOptions{});
    const int column = shown.nodes[index].column;
    EXPECT_DOUBLE_EQ(shown.columnCenters[column], hidden.columnCenters[column]);
    EXPECT_GT(shown.columnCenters[column + 1] - shown.columnCenters[column],
              hidden.columnCenters[column + 1] - hidden.columnCenters[column]);
}

TEST_F(DiagramLayoutTest, SegmentsAreDrawnAsIpaAndHoverTextsNameIdColumnAndSymbol)
{
    const DiagramLayout layout = Layout(DiagramOptions{});
    const int32_t l = static_cast<int32_t>(fx.input.form.find('l') + 1);
    const DiagramNode& node = layout.nodes[layout.FindNode(DiagramSide::Input, l)];
    EXPECT_EQ(node.label, "l");
    EXPECT_EQ(DescribeNode(node), std::to_string(l) + ": ROOT\nl  (typed l)\ncolumn " + std::to_string(l));

    DiagramFixture schwa("(.'S{+@};)", "(.'S{+@};)");
    ASSERT_TRUE(schwa.converted);
    const DiagramLayout ipa = LayoutCandidate(schwa.candidate, schwa.input, schwa.output, &schwa.symbols,
                                              DiagramOptions{}, MeasureByCharacters);
    EXPECT_EQ(ipa.nodes[ipa.FindNode(DiagramSide::Output, 4)].label, "\xCA\x83"); // ʃ
    EXPECT_EQ(ipa.nodes[ipa.FindNode(DiagramSide::Output, 7)].label, "\xC9\x99"); // ə
    const DiagramLayout typed = LayoutCandidate(schwa.candidate, schwa.input, schwa.output, nullptr,
                                                DiagramOptions{}, MeasureByCharacters);
    EXPECT_EQ(typed.nodes[typed.FindNode(DiagramSide::Output, 7)].label, "@");
    const DiagramNode& foot = ipa.nodes[ipa.FindNode(DiagramSide::Output, 1)];
    EXPECT_EQ(DescribeNode(foot), "1: Head  FOOT"); // as the tree labels it
}

// A general mark: the nodes and relations the locus binds, features and all.
TEST_F(DiagramLayoutTest, AGeneralMarkHighlightsExactlyItsBoundNodesAndRelations)
{
    const std::vector<TtRep> loci = fx.Loci(fx.GeneralConstraint("ma"));
    ASSERT_EQ(loci.size(), 1u);
    const TtRep& locus = loci[0];
    const LocusHighlight highlight = HighlightOfLocus(locus);
    const DiagramLayout layout = Layout(DiagramOptions{}, &highlight);

    std::set<int32_t> expectedNodes;
    for (const TtNode& node : locus.Nodes)
        expectedNodes.insert(node.BoundId);
    std::set<std::pair<int32_t, int32_t>> expectedDom, expectedPrec;
    for (const TtRel& rel : locus.iDomRs)
        expectedDom.insert({rel.BoundFirst, rel.BoundSecond});
    for (const TtRel& rel : locus.iPrecRs)
        expectedPrec.insert({rel.BoundFirst, rel.BoundSecond});

    std::set<int32_t> nodes;
    for (const DiagramNode& node : layout.nodes)
        if (node.highlighted) {
            EXPECT_EQ(node.side, DiagramSide::Output);
            nodes.insert(node.id);
        }
    EXPECT_EQ(nodes, expectedNodes); // the bound features were shown to be highlighted
    std::set<std::pair<int32_t, int32_t>> dom, prec;
    for (const DiagramLine& line : layout.lines) {
        if (!line.highlighted)
            continue;
        auto& into = line.kind == DiagramLineKind::Association ? dom : prec;
        EXPECT_TRUE(line.kind == DiagramLineKind::Association || line.kind == DiagramLineKind::Precedence);
        into.insert({layout.nodes[line.from].id, layout.nodes[line.to].id});
    }
    EXPECT_EQ(dom, expectedDom);
    EXPECT_EQ(prec, expectedPrec);
    const int32_t m = static_cast<int32_t>(fx.output.form.find('m') + 1);
    EXPECT_EQ(layout.HighlightedColumns(DiagramSide::Output), (std::vector<int>{m - 1, m + 1}));
    EXPECT_TRUE(layout.HighlightedColumns(DiagramSide::Input).empty());
}

// An IDENT mark: the output ROOT, its bound daughter and the input node its G
// partner is bound to, which is the correspondent's feature.
TEST_F(DiagramLayoutTest, AnIdentMarkAlsoHighlightsTheInputCorrespondentsPartner)
{
    const std::vector<TtRep> loci = fx.Loci(DiagramFixture::IdentConstraint());
    const int32_t d = static_cast<int32_t>(fx.output.form.find('d') + 1);
    const auto atD = std::find_if(loci.begin(), loci.end(), [&](const TtRep& l) { return l.Nodes[0].BoundId == d; });
    ASSERT_NE(atD, loci.end());
    const TtRep& locus = *atD;
    const LocusHighlight highlight = HighlightOfLocus(locus);
    const DiagramLayout layout = Layout(DiagramOptions{}, &highlight);

    std::set<std::pair<DiagramSide, int32_t>> nodes;
    for (const DiagramNode& node : layout.nodes)
        if (node.highlighted)
            nodes.insert({node.side, node.id});
    const int32_t inputVoice = locus.GRs[0].BoundSecond;
    const TNode partner = GetNodeById(fx.candidate.Input, inputVoice);
    EXPECT_EQ(partner.Name, "voice");
    EXPECT_EQ(partner.Value, 0);
    EXPECT_EQ(nodes, (std::set<std::pair<DiagramSide, int32_t>>{{DiagramSide::Output, d},
                                                                 {DiagramSide::Output, locus.iDomRs[0].BoundSecond},
                                                                 {DiagramSide::Input, inputVoice}}));
    std::vector<std::pair<DiagramLineKind, std::pair<int32_t, int32_t>>> lines;
    for (const DiagramLine& line : layout.lines)
        if (line.highlighted)
            lines.push_back({line.kind, {layout.nodes[line.from].id, layout.nodes[line.to].id}});
    EXPECT_EQ(lines, (std::vector<std::pair<DiagramLineKind, std::pair<int32_t, int32_t>>>{
                         {DiagramLineKind::Association, {d, locus.iDomRs[0].BoundSecond}},
                         {DiagramLineKind::GPartner, {d, inputVoice}}}));
    // The input t's features were shown so that its voice can be seen.
    const int partnerIndex = layout.FindNode(DiagramSide::Input, inputVoice);
    ASSERT_GE(partnerIndex, 0);
    EXPECT_EQ(layout.nodes[partnerIndex].root, static_cast<int32_t>(fx.input.form.find('t') + 1));
    // The grids mark the output d and, through its partner feature, the input t.
    EXPECT_EQ(layout.HighlightedColumns(DiagramSide::Output), (std::vector<int>{d - 1}));
    EXPECT_EQ(layout.HighlightedColumns(DiagramSide::Input),
              (std::vector<int>{static_cast<int>(fx.input.form.find('t'))}));
}

TEST(SegmentText, ARootTellsItsGlyphsSymbolAndColumn)
{
    const FormColumns shifted = ColumnsOfCells(std::vector<std::string>{"", "", "{", "a", "}"}, true);
    // What a ROOT item of a tree tells on hover.
    const IpaSymbols symbols = IpaSymbols::FromText("a;\xC9\x91\n");
    EXPECT_EQ(DescribeSegment(2, shifted, &symbols), "\xC9\x91  (typed a)\ncolumn 4");
    EXPECT_EQ(DescribeSegment(2, shifted, nullptr), "a  (typed a)\ncolumn 4");
    EXPECT_EQ(DescribeSegment(9, shifted, &symbols), "");
}

// Only the item of a ROOT under the top-level "Nodes" tells its segment; the
// id is a position in the recorded form, not a grid column.
TEST(SegmentText, OnlyRootItemsUnderNodesGetASegmentTip)
{
    const FormColumns shifted = ColumnsOfCells(std::vector<std::string>{"", "(", "{", "S", "}", ")"}, true);
    const IpaSymbols symbols = IpaSymbols::FromText("S;\xCA\x83\n");
    TreeModel tree(2);
    TreeItem* nodes = tree.AddTopLevel("Nodes");
    TreeItem* root = tree.AddChild(nodes, "3: ROOT");
    TreeItem* feature = tree.AddChild(nodes, "4: + anterior");
    TreeItem* badLabel = tree.AddChild(nodes, "x: ROOT");
    TreeItem* dominance = tree.AddTopLevel("Immediate Dominance");
    TreeItem* pair = tree.AddChild(dominance, "3 ^ 4");
    TreeItem* deeper = tree.AddChild(root, "3: ROOT"); // not a direct child of "Nodes"
    TreeItem* otherHeading = tree.AddTopLevel("Dominance");
    TreeItem* rootElsewhere = tree.AddChild(otherHeading, "3: ROOT");

    EXPECT_EQ(SegmentTipOfTreeItem(*root, shifted, &symbols), "\xCA\x83  (typed S)\ncolumn 4");
    EXPECT_EQ(SegmentTipOfTreeItem(*root, shifted, nullptr), "S  (typed S)\ncolumn 4");
    for (const TreeItem* item : {nodes, feature, badLabel, dominance, pair, deeper, rootElsewhere})
        EXPECT_EQ(SegmentTipOfTreeItem(*item, shifted, &symbols), "") << item->label;
    // A ROOT whose id lies outside the recorded form (the form was cleared) tells nothing.
    EXPECT_EQ(SegmentTipOfTreeItem(*root, FormColumns{}, &symbols), "");

    // The column beside the label: the glyphs alone, for the same items only.
    EXPECT_EQ(SegmentGlyphsOfTreeItem(*root, shifted, &symbols), "\xCA\x83");
    EXPECT_EQ(SegmentGlyphsOfTreeItem(*root, shifted, nullptr), "S");
    for (const TreeItem* item : {nodes, feature, badLabel, dominance, pair, deeper, rootElsewhere})
        EXPECT_EQ(SegmentGlyphsOfTreeItem(*item, shifted, &symbols), "") << item->label;
    EXPECT_EQ(SegmentGlyphsOfTreeItem(*root, FormColumns{}, &symbols), "");
}

TEST(DiagramLayoutShapes, ConstraintAndTangledFormsStillKeepLabelsApart)
{
    DiagramFixture fx;
    // A constraint with I and O segments and a unit dominating nothing.
    const std::string form = "(.{I}{a};){}O";
    const TRepresentation constraint = fx.GeneralConstraint(form);
    DiagramOptions options;
    options.allFeatures = true;
    const DiagramLayout layout = LayoutConstraint(constraint, ColumnsOfForm(form), &fx.symbols, options,
                                                  MeasureByCharacters);
    std::vector<std::string> segments;
    for (const DiagramNode& node : layout.nodes)
        if (node.tier == DiagramTier::Segment)
            segments.push_back(node.label);
    EXPECT_EQ(segments, (std::vector<std::string>{"I", "a", "O"}));
    // Closings before openings pair the brackets across each other.
    DiagramFixture tangled(")(.{a}}{{e};.;(", "{a}.{e};");
    for (const DiagramLayout& l :
         {layout, LayoutCandidate(tangled.candidate, tangled.input, tangled.output, &tangled.symbols, options,
                                  MeasureByCharacters)})
        for (size_t i = 0; i < l.nodes.size(); ++i)
            for (size_t j = i + 1; j < l.nodes.size(); ++j)
                EXPECT_FALSE(Overlap(l.nodes[i], l.nodes[j]))
                    << DescribeNode(l.nodes[i]) << " / " << DescribeNode(l.nodes[j]);
}

} // namespace
} // namespace qm
