#pragma once
// The pieces the diagram layout is built from, shared by its source files and
// used nowhere else: label texts, a representation as the layout reads it, and
// the builder that places nodes and draws lines (diagram_nodes.cpp,
// diagram_places.cpp, diagram_lines.cpp).

#include "diagram/diagram_layout.h"
#include "model/node_kinds.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qm::layout {

inline const std::string kRoot{kRootNode};
inline const std::string kFoot{kFootNode};
inline const std::string kSyllable{kSyllableNode};
inline const std::string kMora{kMoraNode};
inline const std::string kInsertion = "I";
inline const std::string kDeletion = "O";
inline const std::string kWord = "WORD";
inline const std::string kMinus = "\xE2\x88\x92"; // minus sign

// Each distinct text is measured once per layout: a 50-cell candidate with its
// features shown has over a thousand labels but only a few dozen texts.
class Measurer {
public:
    explicit Measurer(const MeasureText& measure) : measure_(measure) {}
    TextSize Of(const std::string& text, LabelStyle style);

private:
    const MeasureText& measure_;
    std::unordered_map<std::string, TextSize> known_;
};

// "*", "α", "−α": an open value as written, with a true minus sign.
std::string OpenText(int32_t value);
std::string ProsodyLabel(const TNode& node);
std::string FeatureLabel(const TNode& node);
DiagramTier ProsodyTier(const std::string& name);
bool IsPlaceholderName(const std::string& name);
inline bool InSegmentRow(DiagramTier tier) { return tier == DiagramTier::Segment || tier == DiagramTier::Other; }

inline int64_t Key(DiagramSide side, int32_t id)
{
    return (static_cast<int64_t>(side) << 32) | static_cast<uint32_t>(id);
}

struct Relation {
    TPair pair;
    bool absent = false;
};
struct GRelation {
    TGTriple triple;
    bool absent = false;
};

// One representation as the layout reads it: its nodes (the last of each id,
// which a node lookup finds) and its relations, the absent part's included.
struct Source {
    DiagramSide side = DiagramSide::Output;
    const TRepresentation* rep = nullptr;
    const FormColumns* columns = nullptr;
    std::vector<std::pair<TNode, bool>> nodes; // node, absent
    std::vector<Relation> iDom, dom, prec, k;
    std::vector<GRelation> g;
};

Source ReadSource(DiagramSide side, const TRepresentation& rep, const FormColumns& columns);

// A place across the segment rows: at most one label of the output's row
// above at most one of the input's row.
struct Slot {
    int out = -1;
    int in = -1;
    double center = 0;
};

class Builder {
public:
    Builder(const IpaSymbols* symbols, const DiagramOptions& options, const MeasureText& measure,
            const LocusHighlight* highlight)
        : symbols_(symbols), options_(options), measure_(measure), highlight_(highlight)
    {
    }

    // Nodes of one source. inputSide: the ids drawn in the input's part (all
    // of them for a candidate's input).
    void AddNodes(const Source& source, const std::function<bool(int32_t)>& inputSide, bool constraint);
    // Placeholders stand opposite their partner, which the K pairs name.
    void AnchorPlaceholders(const Source& source, DiagramSide partnerSide, bool partnerFirst);
    void AddWord();
    void PlaceSegmentRows(const std::vector<TPair>& links, const std::vector<const Source*>& sources);
    void PlaceProsody(const std::vector<const Source*>& sources);
    void PlaceRows();
    void AddAssociationLines(const Source& source);
    void AddWordLines();
    void AddDominanceLines(const Source& source);
    // Which ends a pair must have to be drawn.
    enum class Ends { Segments, PlaceholderFirst, PlaceholderSecond, Any };
    void AddCrossLines(const std::vector<std::pair<TPair, bool>>& pairs, DiagramSide firstSide,
                       DiagramSide secondSide, Ends ends);
    void AddGLines(const Source& source);
    void AddHighlightLines(const Source& input, const Source& output);
    void AddRowCaptions();
    DiagramLayout Finish();

    int Find(DiagramSide side, int32_t id) const
    {
        const auto found = index_.find(Key(side, id));
        return found == index_.end() ? -1 : found->second;
    }
    // The node's index, or its ROOT's for a feature: what stands in a segment row.
    int ItemOf(DiagramSide side, int32_t id) const
    {
        const int index = Find(side, id);
        if (index >= 0 && layout_.nodes[index].tier == DiagramTier::Feature)
            return Find(side, layout_.nodes[index].root);
        return index;
    }

private:
    struct FeatureList {
        int root = -1;
        std::vector<int> features;
    };

    bool Highlighted(DiagramSide side, int32_t id) const;
    int Add(DiagramNode node);
    std::vector<int> OrderedRow(bool inputRow, const std::vector<const Source*>& sources) const;
    std::vector<Slot> Align(const std::vector<int>& out, const std::vector<int>& in,
                            const std::vector<TPair>& links) const;
    void PlaceAnchoredPlaceholders(std::vector<Slot>& slots);
    double FeatureWidth(int item) const;
    int SyllableOf(int item) const;
    // What each id dominates, immediately or not.
    using Below = std::unordered_map<int32_t, std::vector<int32_t>>;
    void PlaceUnits(const Source& source, const Below& below, DiagramTier tier, bool inputPart);
    void SpreadWithoutOverlap(std::vector<int>& row);
    void PlaceFeatureList(const FeatureList& list, double top, bool downward);
    double ListHeight(const FeatureList& list) const;
    void AddLine(DiagramLineKind kind, int from, int to, bool highlighted, bool absent);
    void AddArc(int from, int to);
    std::vector<std::pair<int, int>> ChainLines(const Source& source, TPair far) const;

    const IpaSymbols* symbols_;
    const DiagramOptions& options_;
    Measurer measure_;
    const LocusHighlight* highlight_;
    DiagramLayout layout_;
    std::unordered_map<int64_t, int> index_;
    std::unordered_map<int, FeatureList> featuresOf_; // by the ROOT's node index
    // Placeholders waiting for their partner's place: (placeholder, partner) node indices.
    std::vector<std::pair<int, int>> anchored_;
    std::vector<Slot> slots_;
    int word_ = -1;
    std::unordered_map<int, int> parent_; // node -> the first node immediately above it
    double rightEdge_ = 0; // the right end of what is placed so far
};

} // namespace qm::layout
