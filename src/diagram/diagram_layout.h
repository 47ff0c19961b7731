#pragma once
// The autosegmental diagram of a candidate (or of the constraint) as plain
// geometry: labelled node boxes on tiers and the lines between them, with the
// nodes and relations of one violation mark flagged. The front end only paints
// this and writes it out, so every placement rule is tested without a display.
//
// The output is drawn as prosody is drawn in print: the prosodic word on top,
// then feet, syllables, moras and the segments, with features hanging below
// the segments when shown. The input is a row of segments beneath the
// output's, joined to them by short correspondence lines; an O stands in the
// output row where an input segment has no partner, an I in the input row
// where an output segment has none. Whatever prosody the input has hangs
// below its row. Segments are spaced by what they need (their labels, their
// features, the prosody above them), not by the grid's columns.
//
// The constraint is drawn by the same rules from its own relations: its
// output-side nodes on top, its input-side nodes (those reached through K and
// G) in the input row, its absent part flagged so that it is drawn dashed.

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
// Word: the prosodic word drawn over the output's feet and syllables (not a
// node of the representation). Other: a node no other tier takes, drawn in its
// side's segment row.
enum class DiagramTier { Word, Foot, Syllable, Mora, Segment, Feature, Placeholder, Other };

// How a label is set; the front end picks a font for each.
enum class LabelStyle { Segment, Prosody, ProsodyHead, Feature, Placeholder, Caption };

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
    bool inputRow = false; // drawn in the input's part (below the output's segments)
    bool absent = false;   // a node of the constraint's absent part
    int column = -1;       // grid column of a typed segment, else -1
    char symbol = 0;       // typed symbol of a segment
    int32_t root = kNoNode; // the ROOT a feature hangs from
    double x = 0, y = 0, width = 0, height = 0; // label box, top left corner
    bool highlighted = false;

    double CenterX() const { return x + width / 2; }
    double CenterY() const { return y + height / 2; }
    double Right() const { return x + width; }
    double Bottom() const { return y + height; }
};

enum class DiagramLineKind {
    Association,    // an immediate-dominance pair (or the prosodic word over a unit)
    Dominance,      // a constraint's dominance pair that no chain of immediate ones draws
    Correspondence, // input ROOT to output ROOT (a CorrRs pair, a constraint's K pair)
    Placeholder,    // a K pair to an O or I node
    Precedence,     // drawn only for a highlighted precedence pair: an arc
    GPartner,       // a constraint's G triple, or the highlighted G partner of a mark
};

struct DiagramLine {
    DiagramLineKind kind = DiagramLineKind::Association;
    int from = 0; // index into nodes: the dominating node, input end, or first member
    int to = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool head = false; // an association line down to a head
    bool highlighted = false;
    bool absent = false; // a relation of the constraint's absent part, or one touching an absent node
    double bow = 0;      // a precedence arc: how far its middle rises (negative) or sinks below its ends
};

// A word naming a row, drawn left of it; not a node.
struct DiagramCaption {
    std::string text;
    double x = 0, y = 0, width = 0, height = 0;
};

struct DiagramLayout {
    std::vector<DiagramNode> nodes;
    std::vector<DiagramLine> lines;
    // The constraint panel names its two segment rows ("output", "input")
    // when the constraint has an input side.
    std::vector<DiagramCaption> captions;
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
    // Segments whose features are shown the other way round from the default,
    // (side, ROOT id): clicking a segment toggles it. A candidate's features
    // are hidden by default; so are those of a typed constraint segment whose
    // features all hold plain values. Any other constraint ROOT shows them,
    // since they are all that says what it stands for.
    std::set<std::pair<DiagramSide, int32_t>> featuresToggled;
    double margin = 8;
    double segmentGap = 10;  // least room between neighbouring segment-row labels
    double syllableGap = 8;  // more between segments of different syllables
    double emptySlot = 12;   // width of a place that holds no label
    double tierGap = 22;     // vertical room for the lines between two tiers
    double corridor = 26;    // between the output's and the input's segment rows
    double featureIndent = 12;
    double featureSpacing = 2;
    double featureGap = 8;   // between a segment row and a band of features
    double arcRise = 9;      // how far a precedence arc rises above its ends
};

// The candidate's diagram. The forms give each segment's typed symbol and grid
// column; the symbols its glyphs (nullptr: as typed). With a highlight, the
// features of a segment whose highlighted node is a feature are shown.
DiagramLayout LayoutCandidate(const TCandidate& candidate, const FormColumns& input, const FormColumns& output,
                              const IpaSymbols* symbols, const DiagramOptions& options, const MeasureText& measure,
                              const LocusHighlight* highlight = nullptr);

// The constraint with its absent part; its typed form gives its segments'
// glyphs.
DiagramLayout LayoutConstraint(const TRepresentation& constraint, const FormColumns& columns,
                               const IpaSymbols* symbols, const DiagramOptions& options, const MeasureText& measure);

// Lines of the hover text: id, name and value, and for a segment its glyphs,
// typed symbol and 1-based grid column.
std::string DescribeNode(const DiagramNode& node);

} // namespace qm
