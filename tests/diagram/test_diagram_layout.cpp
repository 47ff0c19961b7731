// The diagram as geometry: tiers, places, lines and highlights of a 50-cell
// candidate with full prosody on both sides, and the constraint panel's
// drawing of textbook constraints.

#include "diagram/diagram_fixture.h"
#include "diagram/segment_text.h"
#include "trees/tree_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <set>

namespace qm {
namespace {

using namespace qm::testing;

bool Overlap(const DiagramNode& a, const DiagramNode& b)
{
    return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}

// Whether the segment from (x1, y1) to (x2, y2) enters the inside of the box
// (its edges shrunk by a hair, so that touching does not count).
bool SegmentEntersBox(double x1, double y1, double x2, double y2, const DiagramNode& box)
{
    const double left = box.x + 0.5, right = box.Right() - 0.5, top = box.y + 0.5, bottom = box.Bottom() - 0.5;
    if (left >= right || top >= bottom)
        return false;
    // Clip the segment to the box (Liang-Barsky).
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - left, right - x1, y1 - top, bottom - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

// Every pair of labels apart, every label inside the figure, and no straight
// line through a label other than its own two ends'.
void ExpectReadable(const DiagramLayout& layout, const std::string& what)
{
    SCOPED_TRACE(what);
    for (size_t i = 0; i < layout.nodes.size(); ++i)
        for (size_t j = i + 1; j < layout.nodes.size(); ++j)
            ASSERT_FALSE(Overlap(layout.nodes[i], layout.nodes[j]))
                << DescribeNode(layout.nodes[i]) << " / " << DescribeNode(layout.nodes[j]);
    for (const DiagramNode& node : layout.nodes) {
        EXPECT_GE(node.x, 0) << DescribeNode(node);
        EXPECT_GE(node.y, 0) << DescribeNode(node);
        EXPECT_LE(node.Right(), layout.width) << DescribeNode(node);
        EXPECT_LE(node.Bottom(), layout.height) << DescribeNode(node);
    }
    for (const DiagramCaption& caption : layout.captions) {
        const DiagramNode box{.x = caption.x, .y = caption.y, .width = caption.width, .height = caption.height};
        EXPECT_GE(caption.x, 0);
        EXPECT_LE(caption.x + caption.width, layout.width);
        for (const DiagramNode& node : layout.nodes)
            EXPECT_FALSE(Overlap(box, node)) << caption.text << " / " << DescribeNode(node);
        for (const DiagramLine& line : layout.lines)
            EXPECT_FALSE(SegmentEntersBox(line.x1, line.y1, line.x2, line.y2, box)) << caption.text;
    }
    for (const DiagramLine& line : layout.lines) {
        if (line.kind == DiagramLineKind::Precedence)
            continue; // an arc, drawn over the room above or below its row
        for (size_t n = 0; n < layout.nodes.size(); ++n)
            if (static_cast<int>(n) != line.from && static_cast<int>(n) != line.to)
                ASSERT_FALSE(SegmentEntersBox(line.x1, line.y1, line.x2, line.y2, layout.nodes[n]))
                    << DescribeNode(layout.nodes[line.from]) << " -> " << DescribeNode(layout.nodes[line.to])
                    << " crosses " << DescribeNode(layout.nodes[n]);
    }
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
        if (line.kind == kind && layout.nodes[line.from].side == side && layout.nodes[line.from].tier != DiagramTier::Word)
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

TEST_F(DiagramLayoutTest, FiftyCellsAreReadableWithAndWithoutTheirFeatures)
{
    const DiagramLayout all = Layout(AllFeatures());
    ASSERT_GT(all.nodes.size(), 400u); // the features are there
    ExpectReadable(all, "every feature");
    ExpectReadable(Layout(DiagramOptions{}), "no feature");
    DiagramOptions some;
    for (int32_t id : {4, 7, 14}) // p and a of the input, and its t
        some.featuresToggled.insert({DiagramSide::Input, id});
    some.featuresToggled.insert({DiagramSide::Output, 7}); // the output's a
    some.featuresToggled.insert({DiagramSide::Output, 11}); // d
    ExpectReadable(Layout(some), "a few segments' features");
}

// Segments keep their order; partners stand one above the other, joined by
// short upright lines; spacing follows the labels, not the grid.
TEST_F(DiagramLayoutTest, SegmentsKeepTheirOrderAndPartnersStandAboveEachOther)
{
    for (const DiagramOptions& options : {DiagramOptions{}, AllFeatures()}) {
        const DiagramLayout layout = Layout(options);
        std::map<DiagramSide, std::vector<const DiagramNode*>> rows;
        for (const DiagramNode& node : layout.nodes) {
            if (node.tier != DiagramTier::Segment)
                continue;
            const FormColumns& form = node.side == DiagramSide::Input ? fx.input : fx.output;
            EXPECT_EQ(node.column, node.id - 1); // typed from column 0: position = column + 1
            EXPECT_EQ(node.symbol, form.form[node.id - 1]);
            EXPECT_EQ(node.inputRow, node.side == DiagramSide::Input);
            rows[node.side].push_back(&node);
        }
        for (auto& [side, row] : rows) {
            ASSERT_EQ(row.size(), 14u);
            std::sort(row.begin(), row.end(), [](auto* a, auto* b) { return a->id < b->id; });
            for (size_t k = 1; k < row.size(); ++k) {
                EXPECT_LT(row[k - 1]->Right(), row[k]->x);
                EXPECT_DOUBLE_EQ(row[k - 1]->y, row[k]->y); // one row
            }
        }
        const double inputRow = rows[DiagramSide::Input].front()->y;
        const double outputRowBottom = rows[DiagramSide::Output].front()->Bottom();
        EXPECT_GT(inputRow, outputRowBottom);
        int correspondences = 0;
        for (const DiagramLine& line : layout.lines) {
            if (line.kind != DiagramLineKind::Correspondence)
                continue;
            ++correspondences;
            EXPECT_DOUBLE_EQ(line.x1, line.x2); // upright
            EXPECT_DOUBLE_EQ(std::min(line.y1, line.y2), outputRowBottom);
            EXPECT_DOUBLE_EQ(std::max(line.y1, line.y2), inputRow);
        }
        EXPECT_EQ(correspondences, 13);
        if (!options.allFeatures)
            EXPECT_LE(inputRow - outputRowBottom, options.corridor); // short
    }
    // Brackets and head marks take no room: 15 places (14 segments and the
    // deleted n) of 12 units, their gaps, six syllables' wider ones and the margins.
    const DiagramLayout plain = Layout(DiagramOptions{});
    EXPECT_LE(plain.width, 15 * 12 + 14 * 10 + 6 * 8 + 2 * 8);
}

TEST_F(DiagramLayoutTest, OutputProsodyStandsAboveItsSegmentsAndTheInputsHangsBelow)
{
    DiagramOptions some;
    some.featuresToggled.insert({DiagramSide::Output, 7});
    some.featuresToggled.insert({DiagramSide::Input, 7});
    const DiagramLayout layout = Layout(some);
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
    EXPECT_TRUE(below(out, Word, out, Foot));
    EXPECT_TRUE(below(out, Foot, out, Syllable));
    EXPECT_TRUE(below(out, Syllable, out, Mora));
    EXPECT_TRUE(below(out, Mora, out, Segment));
    EXPECT_TRUE(below(out, Segment, out, Feature));
    // The input's features share the band above its row, below the output's.
    EXPECT_TRUE(below(out, Feature, in, Feature));
    EXPECT_TRUE(below(in, Feature, in, Segment));
    EXPECT_TRUE(below(in, Segment, in, Mora));
    EXPECT_TRUE(below(in, Mora, in, Syllable));
    EXPECT_TRUE(below(in, Syllable, in, Foot));

    // Either side's features read from the top in the order of their ROOT's pairs.
    for (DiagramSide side : {in, out}) {
        const TRepresentation& rep = side == in ? fx.candidate.Input : fx.candidate.Output;
        std::vector<double> tops;
        for (const TPair& pair : rep.iDomRs)
            if (pair.first == 7)
                if (const int feature = layout.FindNode(side, pair.second); feature >= 0)
                    tops.push_back(layout.nodes[feature].y);
        EXPECT_GT(tops.size(), 10u);
        EXPECT_TRUE(std::is_sorted(tops.begin(), tops.end()));
    }

    // One prosodic word over the three feet.
    const auto word = std::find_if(layout.nodes.begin(), layout.nodes.end(),
                                   [](const DiagramNode& n) { return n.tier == Word; });
    ASSERT_NE(word, layout.nodes.end());
    EXPECT_EQ(word->label, "\xCF\x89");
    EXPECT_EQ(std::count_if(layout.nodes.begin(), layout.nodes.end(), [](const DiagramNode& n) { return n.tier == Word; }), 1);
    const int wordIndex = static_cast<int>(word - layout.nodes.begin());
    std::vector<int32_t> feet;
    for (const DiagramLine& line : layout.lines)
        if (line.from == wordIndex)
            feet.push_back(layout.nodes[line.to].id);
    EXPECT_EQ(feet, (std::vector<int32_t>{1, 17, 34}));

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

    // A unit stands over the middle of its segments.
    const DiagramNode& firstSyllable = layout.nodes[layout.FindNode(out, 2)];
    const DiagramNode& p = layout.nodes[layout.FindNode(out, 4)];
    const DiagramNode& a = layout.nodes[layout.FindNode(out, 7)];
    EXPECT_DOUBLE_EQ(firstSyllable.CenterX(), (p.CenterX() + a.CenterX()) / 2);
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

    // Each line starts and ends on the edges of its own nodes' boxes.
    auto onEdge = [](double x, double y, const DiagramNode& n) {
        const bool inside = x >= n.x - 0.01 && x <= n.Right() + 0.01 && y >= n.y - 0.01 && y <= n.Bottom() + 0.01;
        const bool edge = std::abs(x - n.x) < 0.01 || std::abs(x - n.Right()) < 0.01 || std::abs(y - n.y) < 0.01 ||
                          std::abs(y - n.Bottom()) < 0.01;
        return inside && edge;
    };
    for (const DiagramLine& line : layout.lines) {
        EXPECT_TRUE(onEdge(line.x1, line.y1, layout.nodes[line.from]));
        EXPECT_TRUE(onEdge(line.x2, line.y2, layout.nodes[line.to]));
    }
}

// An O stands in the output's row over the deleted input segment, an I in the
// input's row under the inserted output segment, each joined to it by a line.
TEST_F(DiagramLayoutTest, DeletedAndInsertedSegmentsFaceAPlaceholderInTheOtherRow)
{
    const DiagramLayout layout = Layout(DiagramOptions{});
    const int n = layout.FindNode(DiagramSide::Input, static_cast<int32_t>(fx.input.form.find('n') + 1));
    const int r = layout.FindNode(DiagramSide::Output, static_cast<int32_t>(fx.output.form.find('r') + 1));
    ASSERT_GE(n, 0);
    ASSERT_GE(r, 0);
    const double outputRow = layout.nodes[r].CenterY();
    const double inputRow = layout.nodes[n].CenterY();
    std::vector<std::string> placeholders;
    for (const DiagramLine& line : layout.lines) {
        if (line.kind != DiagramLineKind::Placeholder)
            continue;
        const DiagramNode& a = layout.nodes[line.from];
        const DiagramNode& b = layout.nodes[line.to];
        if (b.name == "O") {
            EXPECT_EQ(line.from, n);
            EXPECT_EQ(b.tier, DiagramTier::Placeholder);
            EXPECT_DOUBLE_EQ(b.CenterX(), a.CenterX());
            EXPECT_DOUBLE_EQ(b.CenterY(), outputRow);
            EXPECT_FALSE(b.inputRow);
        } else {
            EXPECT_EQ(a.name, "I");
            EXPECT_EQ(line.to, r);
            EXPECT_DOUBLE_EQ(a.CenterX(), b.CenterX());
            EXPECT_DOUBLE_EQ(a.CenterY(), inputRow);
            EXPECT_TRUE(a.inputRow);
            EXPECT_EQ(a.side, DiagramSide::Output); // a node of the output, drawn where it stands in
        }
        placeholders.push_back(b.name == "O" ? "O" : a.name);
    }
    std::sort(placeholders.begin(), placeholders.end());
    EXPECT_EQ(placeholders, (std::vector<std::string>{"I", "O"}));
}

// Each kind of candidate places its segments by its lines: an insertion at
// either end, a deletion inside, a changed segment, and lines that cross.
TEST(DiagramLayoutShapes, PartnersShareAPlaceAndTheRestGetPlacesOfTheirOwn)
{
    struct Case {
        const char* input;
        const char* output;
        std::vector<std::pair<int, int>> lines; // grid columns
        std::vector<std::string> places;        // output over input, "-" for nothing
    };
    const Case cases[] = {
        {"pa", "pa", {{0, 0}, {1, 1}}, {"p/p", "a/a"}},
        {"pa", "apa", {{0, 1}, {1, 2}}, {"a/I", "p/p", "a/a"}},
        {"pa", "pat", {{0, 0}, {1, 1}}, {"p/p", "a/a", "t/I"}},
        {"pat", "pt", {{0, 0}, {2, 1}}, {"p/p", "O/a", "t/t"}},
        {"pat", "pad", {{0, 0}, {1, 1}, {2, 2}}, {"p/p", "a/a", "d/t"}},
        {"pat", "pas", {{0, 0}, {1, 1}}, {"p/p", "a/a", "O/t", "s/I"}},
        {"ta", "at", {{0, 1}, {1, 0}}, {"-/t", "a/a", "t/-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.input) + " -> " + c.output);
        DiagramFixture fx(c.input, c.output);
        TCandidate candidate;
        SegmentTable table = fx.table;
        FeatureLookup features(table);
        ConversionLog log;
        TPairs corrCols;
        for (auto [in, out] : c.lines)
            corrCols.push_back({in, out});
        ASSERT_TRUE(ConvertInputForm(candidate, c.input, features, log));
        ASSERT_TRUE(ConvertOutputForm(candidate, c.output, corrCols, features, log));
        // Trees read back from a saved group have the K pairs but no drawn lines: the same places.
        TCandidate readBack = candidate;
        readBack.CorrRs.clear();
        for (const TCandidate* shown : {&candidate, &readBack}) {
            const DiagramLayout layout = LayoutCandidate(*shown, fx.input, fx.output, nullptr, DiagramOptions{},
                                                         MeasureByCharacters);
            ExpectReadable(layout, "");
            std::map<double, std::pair<std::string, std::string>> byPlace;
            for (const DiagramNode& node : layout.nodes) {
                if (node.tier != DiagramTier::Segment && node.tier != DiagramTier::Placeholder)
                    continue;
                auto& place = byPlace.try_emplace(node.CenterX(), "-", "-").first->second;
                (node.inputRow ? place.second : place.first) = node.label;
            }
            std::vector<std::string> places;
            for (const auto& [x, place] : byPlace)
                places.push_back(place.first + "/" + place.second);
            EXPECT_EQ(places, c.places);
            const auto lines = std::count_if(layout.lines.begin(), layout.lines.end(), [](const DiagramLine& line) {
                return line.kind == DiagramLineKind::Correspondence;
            });
            EXPECT_EQ(lines, static_cast<long>(candidate.CorrRs.size()));
        }
    }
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
    std::vector<std::pair<double, std::string>> segments;
    for (const DiagramNode& node : layout.nodes)
        if (node.tier == DiagramTier::Segment)
            segments.push_back({node.x, node.label});
    std::sort(segments.begin(), segments.end());
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[0].second + segments[1].second + segments[2].second, "IaO");
    ExpectReadable(layout, form);
    // Closings before openings pair the brackets across each other.
    DiagramFixture tangled(")(.{a}}{{e};.;(", "{a}.{e};");
    for (const DiagramOptions& o : {options, DiagramOptions{}})
        ExpectReadable(LayoutCandidate(tangled.candidate, tangled.input, tangled.output, &tangled.symbols, o,
                                       MeasureByCharacters),
                       "tangled");
}

class TextbookConstraintTest : public ::testing::Test {
protected:
    static DiagramLayout Layout(const TRepresentation& constraint)
    {
        return LayoutConstraint(constraint, FormColumns{}, nullptr, DiagramOptions{}, MeasureByCharacters);
    }
    static const DiagramNode& Node(const DiagramLayout& layout, int32_t id)
    {
        const int index = layout.FindNode(DiagramSide::Constraint, id);
        EXPECT_GE(index, 0) << id;
        return layout.nodes[static_cast<size_t>(std::max(index, 0))];
    }
    static std::vector<std::tuple<DiagramLineKind, int32_t, int32_t, bool>> Lines(const DiagramLayout& layout)
    {
        std::vector<std::tuple<DiagramLineKind, int32_t, int32_t, bool>> lines;
        for (const DiagramLine& line : layout.lines)
            lines.push_back({line.kind, layout.nodes[line.from].id, layout.nodes[line.to].id, line.absent});
        std::sort(lines.begin(), lines.end());
        return lines;
    }
};

// Every textbook constraint is readable, and every dominating node of its
// output side stands above what it dominates, tier by tier.
TEST_F(TextbookConstraintTest, EveryTierInItsOrderAndNothingUnreadable)
{
    for (const NamedConstraint& c : TextbookConstraints()) {
        const DiagramLayout layout = Layout(c.rep);
        ExpectReadable(layout, c.name);
        EXPECT_EQ(layout.nodes.size(), c.rep.Nodes.size() + c.rep.Absent.Nodes.size()) << c.name;
        for (const DiagramLine& line : layout.lines) {
            const DiagramNode& a = layout.nodes[line.from];
            const DiagramNode& b = layout.nodes[line.to];
            if (line.kind == DiagramLineKind::Association || line.kind == DiagramLineKind::Dominance) {
                EXPECT_LT(a.Bottom(), b.y) << c.name << ": " << a.label << " over " << b.label;
                EXPECT_LT(static_cast<int>(a.tier), static_cast<int>(b.tier)) << c.name;
            }
        }
    }
}

// NoCoda: a syllable of any kind over a consonant and, absent, a ROOT right
// after it. Not a ROOT over a syllable over a mora.
TEST_F(TextbookConstraintTest, NoCodaIsASyllableOverItsConsonantWithTheAbsentRootDashed)
{
    const DiagramLayout layout = Layout(TextbookConstraints()[0].rep);
    const DiagramNode& syllable = Node(layout, 1);
    const DiagramNode& root = Node(layout, 2);
    const DiagramNode& consonantal = Node(layout, 3);
    const DiagramNode& absentRoot = Node(layout, 6);
    EXPECT_EQ(syllable.label, "*\xCF\x83"); // *σ, the open value as written
    EXPECT_EQ(syllable.tier, DiagramTier::Syllable);
    EXPECT_EQ(root.label, "ROOT");
    EXPECT_EQ(consonantal.label, "+consonantal"); // shown: nothing else says what the ROOT is
    EXPECT_EQ(consonantal.tier, DiagramTier::Feature);
    EXPECT_TRUE(absentRoot.absent);
    EXPECT_FALSE(root.absent);
    EXPECT_LT(syllable.Bottom(), root.y);
    EXPECT_DOUBLE_EQ(root.y, absentRoot.y);           // one row
    EXPECT_LT(root.Right(), absentRoot.x);            // 2 < 6
    EXPECT_GT(consonantal.y, root.Bottom());          // below its ROOT
    EXPECT_DOUBLE_EQ(syllable.CenterX(), (root.CenterX() + absentRoot.CenterX()) / 2);
    EXPECT_TRUE(layout.captions.empty()); // nothing of the input: no rows to tell apart
    using K = DiagramLineKind;
    EXPECT_EQ(Lines(layout), (std::vector<std::tuple<K, int32_t, int32_t, bool>>{
                                 {K::Association, 2, 3, false}, {K::Dominance, 1, 2, false}, {K::Dominance, 1, 6, true}}));
}

// IDENT(voice) both ways: the ROOT with α voice, and its G partner -α voice
// on the input's row beneath, with its value, joined by a dashed link.
TEST_F(TextbookConstraintTest, IdentDrawsItsGPartnerOnTheInputRowWithItsValue)
{
    const DiagramLayout layout = Layout(TextbookConstraints()[4].rep);
    const DiagramNode& root = Node(layout, 1);
    const DiagramNode& alpha = Node(layout, 2);
    const DiagramNode& partner = Node(layout, 3);
    EXPECT_EQ(alpha.label, "\xCE\xB1\xE2\x80\xAFvoice");                  // α voice
    EXPECT_EQ(partner.label, "\xE2\x88\x92\xCE\xB1\xE2\x80\xAFvoice"); // −α voice
    EXPECT_FALSE(root.inputRow);
    EXPECT_FALSE(alpha.inputRow);
    EXPECT_TRUE(partner.inputRow);
    EXPECT_GT(partner.y, alpha.Bottom());
    EXPECT_DOUBLE_EQ(partner.CenterX(), root.CenterX()); // partners share a place
    // The two rows are named, left of them.
    ASSERT_EQ(layout.captions.size(), 2u);
    EXPECT_EQ(layout.captions[0].text, "output");
    EXPECT_DOUBLE_EQ(layout.captions[0].y + layout.captions[0].height / 2, root.CenterY());
    EXPECT_EQ(layout.captions[1].text, "input");
    EXPECT_DOUBLE_EQ(layout.captions[1].y + layout.captions[1].height / 2, partner.CenterY());
    EXPECT_LT(layout.captions[1].x + layout.captions[1].width, partner.x);
    using K = DiagramLineKind;
    EXPECT_EQ(Lines(layout), (std::vector<std::tuple<K, int32_t, int32_t, bool>>{{K::Association, 1, 2, false},
                                                                                 {K::GPartner, 1, 3, false}}));
}

// K pairs: an I of DEP-V stands in the input's row under its ROOT; the input
// ROOT of MAX-C has its O in the output's row above it.
TEST_F(TextbookConstraintTest, KPairsPutPlaceholdersAndInputRootsOppositeTheirPartners)
{
    const std::vector<NamedConstraint> all = TextbookConstraints();
    const DiagramLayout depV = Layout(all[5].rep);
    EXPECT_TRUE(Node(depV, 1).inputRow);
    EXPECT_EQ(Node(depV, 1).tier, DiagramTier::Placeholder);
    EXPECT_FALSE(Node(depV, 2).inputRow);
    EXPECT_DOUBLE_EQ(Node(depV, 1).CenterX(), Node(depV, 2).CenterX());
    const DiagramLayout maxC = Layout(all[6].rep);
    EXPECT_TRUE(Node(maxC, 1).inputRow);  // the first member of a K pair is the input's
    EXPECT_TRUE(Node(maxC, 2).inputRow);  // its feature with it
    EXPECT_FALSE(Node(maxC, 3).inputRow); // the O stands in for its output partner
    EXPECT_DOUBLE_EQ(Node(maxC, 1).CenterX(), Node(maxC, 3).CenterX());
    EXPECT_GT(Node(maxC, 2).y, Node(maxC, 1).Bottom()); // no input prosody: features below
    using K = DiagramLineKind;
    EXPECT_EQ(Lines(maxC), (std::vector<std::tuple<K, int32_t, int32_t, bool>>{{K::Association, 1, 2, false},
                                                                               {K::Placeholder, 1, 3, false}}));
}

// FtBin has no segment at all: its moras still get places, the foot over them.
TEST_F(TextbookConstraintTest, UnitsWithNothingBelowStillStandInOrderUnderTheirFoot)
{
    const DiagramLayout layout = Layout(TextbookConstraints()[2].rep);
    const DiagramNode& foot = Node(layout, 1);
    EXPECT_EQ(foot.label, "*Ft");
    EXPECT_LT(Node(layout, 2).Right(), Node(layout, 6).x);
    EXPECT_DOUBLE_EQ(foot.CenterX(), (Node(layout, 2).CenterX() + Node(layout, 6).CenterX()) / 2);
    EXPECT_TRUE(Node(layout, 6).absent);
}

// A constraint typed from a form shows its segments' glyphs and hides their
// features until asked, unless a feature's value was opened by hand.
TEST(DiagramLayoutShapes, TypedConstraintSegmentsHideTheirPlainFeatures)
{
    DiagramFixture fx;
    TRepresentation constraint = fx.GeneralConstraint("ta");
    const FormColumns columns = ColumnsOfForm("ta");
    auto features = [&](const DiagramOptions& options) {
        const DiagramLayout layout = LayoutConstraint(constraint, columns, &fx.symbols, options, MeasureByCharacters);
        std::set<int32_t> roots;
        for (const DiagramNode& node : layout.nodes)
            if (node.tier == DiagramTier::Feature)
                roots.insert(node.root);
        return roots;
    };
    EXPECT_TRUE(features(DiagramOptions{}).empty());
    DiagramOptions toggled;
    toggled.featuresToggled.insert({DiagramSide::Constraint, 2});
    EXPECT_EQ(features(toggled), (std::set<int32_t>{2}));
    for (TNode& node : constraint.Nodes)
        if (node.Name == "voice" && node.Id > 2 && node.Id < 3 + static_cast<int32_t>(fx.table.Lookup('t').size()))
            node.Value = kAnyValue; // t's voice opened
    EXPECT_EQ(features(DiagramOptions{}), (std::set<int32_t>{1}));
    EXPECT_TRUE(features(toggled).count(2));
}

// Constraints as a user can leave them after editing by hand: any names,
// open values, relations in cycles, naming no node, or joining the sides in
// every way, present and absent. Every one is laid out with its labels apart
// and inside the figure.
TEST(DiagramLayoutShapes, HandEditedConstraintsOfAnyShapeKeepTheirLabelsApart)
{
    std::mt19937 random(20);
    const char* names[] = {"ROOT", "ROOT", "ROOT", "MORA", "SYLLABLE", "FOOT", "voice", "consonantal", "I", "O", "X"};
    const int32_t values[] = {0, 1, kAnyValue, ValueOfVariable({1, false}), ValueOfVariable({1, true}), 7};
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 300; ++round) {
        TRepresentation rep;
        const int count = 1 + pick(9);
        auto id = [&] { return static_cast<int32_t>(1 + pick(count + 2)); }; // now and then no node has it
        for (int n = 1; n <= count; ++n) {
            TNode node{names[pick(11)], values[pick(6)], n};
            (pick(4) == 0 ? rep.Absent.Nodes : rep.Nodes).push_back(node);
        }
        for (int r = pick(14); r > 0; --r) {
            const bool absent = pick(3) == 0;
            const TPair pair{id(), id()};
            switch (pick(7)) {
            case 0: (absent ? rep.Absent.PrecRs : rep.PrecRs).push_back(pair); break;
            case 1: (absent ? rep.Absent.iPrecRs : rep.iPrecRs).push_back(pair); break;
            case 2: (absent ? rep.Absent.DomRs : rep.DomRs).push_back(pair); break;
            case 3:
            case 4: (absent ? rep.Absent.iDomRs : rep.iDomRs).push_back(pair); break;
            case 5: (absent ? rep.Absent.KRs : rep.KRs).push_back(pair); break;
            default: (absent ? rep.Absent.GRs : rep.GRs).push_back({pick(2) == 0, pair.first, pair.second});
            }
        }
        const DiagramLayout layout = LayoutConstraint(rep, FormColumns{}, nullptr, DiagramOptions{}, MeasureByCharacters);
        std::set<int32_t> ids;
        for (const TNode& node : rep.Nodes)
            ids.insert(node.Id);
        for (const TNode& node : rep.Absent.Nodes)
            ids.insert(node.Id);
        ASSERT_EQ(layout.nodes.size(), ids.size()) << "round " << round;
        for (size_t i = 0; i < layout.nodes.size(); ++i) {
            const DiagramNode& a = layout.nodes[i];
            ASSERT_TRUE(a.x >= 0 && a.y >= 0 && a.Right() <= layout.width && a.Bottom() <= layout.height)
                << "round " << round << ": " << DescribeNode(a);
            for (size_t j = i + 1; j < layout.nodes.size(); ++j)
                ASSERT_FALSE(Overlap(a, layout.nodes[j]))
                    << "round " << round << ": " << DescribeNode(a) << " / " << DescribeNode(layout.nodes[j]);
        }
    }
}

} // namespace
} // namespace qm
