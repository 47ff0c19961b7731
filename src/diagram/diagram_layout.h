#pragma once
// The autosegmental diagram of a candidate (or of the constraint) as plain
// geometry: labelled node boxes on tiers and the lines between them, with the
// nodes and relations of one violation mark flagged. The front end only paints
// this and writes it out, so every placement rule is tested without a display.
//
// The candidate's input is drawn above its output. The input's tiers run from
// the feet down to the segments; the output mirrors them, segments on top, so
// that correspondence lines stay in the band between the two segment tiers.
// Features hang from their segment into that band, and the O and I
// placeholders of segments without a partner sit in it too. Each segment sits
// over the grid column it was typed in.

#include "diagram/segment_text.h"
#include "diagram/locus_highlight.h"
#include "model/ipa_symbols.h"
#include "model/representation.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qm {

enum class DiagramSide { Input, Output, Constraint };
enum class DiagramTier { Foot, Syllable, Mora, Segment, Feature, Placeholder, Other };

// How a label is set; the front end picks a font for each.
enum class LabelStyle { Segment, Prosody, ProsodyHead, Feature, Placeholder };

struct TextSize {
    double width = 0;
    double height = 0;
};
// The size of a UTF-8 text in a style (the front end measures with its fonts).
using MeasureText = std::function<TextSize(std::string_view text, LabelStyle style)>;

struct DiagramNode {
    DiagramSide side = DiagramSide::Output;
    DiagramTier tier = DiagramTier::Other;
    int32_t id = 0;
    std::string name;
    int32_t value = 0;
    std::string label; // drawn text, UTF-8
    LabelStyle style = LabelStyle::Prosody;
    bool head = false;
    int column = -1;   // grid column of a segment or placeholder, else -1
    char symbol = 0;   // typed symbol of a segment
    int32_t root = kNoNode; // the ROOT a feature hangs from
    double x = 0, y = 0, width = 0, height = 0; // label box, top left corner
    bool highlighted = false;

    double CenterX() const { return x + width / 2; }
    double CenterY() const { return y + height / 2; }
    double Right() const { return x + width; }
    double Bottom() const { return y + height; }
};

enum class DiagramLineKind {
    Association,    // an immediate-dominance pair
    Correspondence, // a CorrRs pair, input ROOT to output ROOT
    Placeholder,    // a K pair to an O or I node
    Precedence,     // drawn only for a highlighted iPrecRs pair
    GPartner,       // drawn only for a highlighted G partner of an IDENT mark
};

struct DiagramLine {
    DiagramLineKind kind = DiagramLineKind::Association;
    int from = 0; // index into nodes: the dominating node, input end, or first member
    int to = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool head = false; // an association line down to a head
    bool highlighted = false;
};

struct DiagramLayout {
    std::vector<DiagramNode> nodes;
    std::vector<DiagramLine> lines;
    std::vector<double> columnCenters; // x of each grid column's centre, left to right
    double width = 0;
    double height = 0;

    // Index of the node of that side and id, -1 when it is not drawn.
    int FindNode(DiagramSide side, int32_t id) const;
    // Index of the topmost node whose label box holds the point, -1 for none.
    int NodeAt(double x, double y) const;
    // The grid columns of one side's cells the highlight touches, ascending:
    // those of highlighted segments and of the segments highlighted features
    // hang from.
    std::vector<int> HighlightedColumns(DiagramSide side) const;
    int HighlightCount() const;
};

struct DiagramOptions {
    bool allFeatures = false;
    // Segments whose features are shown: (side, ROOT id).
    std::set<std::pair<DiagramSide, int32_t>> featuresShown;
    double margin = 8;
    double columnGap = 6;   // least room between neighbouring columns
    double minColumn = 4;   // width of a column that holds no segment
    double tierGap = 22;    // vertical room for the lines between two tiers
    double corridor = 48;   // between input and output when nothing sits there
    double featureIndent = 12;
    double featureSpacing = 2;
};

// The candidate's diagram. The forms give each segment's typed symbol and grid
// column; the symbols its glyphs (nullptr: as typed). With a highlight, the
// features of a segment whose highlighted node is a feature are shown.
DiagramLayout LayoutCandidate(const TCandidate& candidate, const FormColumns& input, const FormColumns& output,
                              const IpaSymbols* symbols, const DiagramOptions& options, const MeasureText& measure,
                              const LocusHighlight* highlight = nullptr);

// The constraint, drawn as an input is (feet on top), on its own grid's columns.
DiagramLayout LayoutConstraint(const TRepresentation& constraint, const FormColumns& columns,
                               const IpaSymbols* symbols, const DiagramOptions& options, const MeasureText& measure);

// Lines of the hover text: id, name and value, and for a segment its glyphs,
// typed symbol and 1-based grid column.
std::string DescribeNode(const DiagramNode& node);

} // namespace qm
