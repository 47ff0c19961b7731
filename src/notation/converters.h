#pragma once
// The three converters from form string to representation, cut into the
// stages that the window's convert commands run one after another. A stage
// reports into a ConversionLog: findings for the form's error list and
// sentences for message boxes. No exception leaves a stage: a failure inside
// one adds the stage's sentence, ends the stage and keeps what it had built.

#include "model/representation.h"
#include "model/segment_table.h"
#include "notation/form.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

inline constexpr const char* kInputFailedMessage =
    "Unable to process the input form.  Does it have a valid structure?";
inline constexpr const char* kOutputFailedMessage =
    "Unable to process the output form.  Does it have a valid structure?";
inline constexpr const char* kConstraintFailedMessage =
    "Unable to process the candidate.  Does it have a valid structure?";
inline constexpr const char* kCorrespondenceFailedMessage =
    "Unable to process the correspondence relations.  Are they valid?";
inline constexpr const char* kKFailedMessage = "Unable to process the K relations.  Are they valid?";
inline constexpr const char* kGFailedMessage = "Unable to process the G relations.  Are they valid?";
inline constexpr const char* kFailedToAddSegmentMessage = "Failed to add segment.";

// Findings of the output's head checks.
inline constexpr const char* kNoHeadFeet = "No head feet specified";
inline constexpr const char* kMoreThanOneHeadFoot = "More than one head foot specified";
inline constexpr const char* kFootHeadError = "Every foot must have one and only one head syllable";
inline constexpr const char* kSyllableHeadError = "Every syllable must have one and only one head mora";

struct ConversionLog {
    ErrorList errors;                  // the converted form's error list
    std::vector<std::string> messages; // message boxes, in the order shown
};

// The features the segment table gives each symbol. The table is scanned once
// per symbol and the answer kept, so one lookup object serves one command.
class FeatureLookup {
public:
    explicit FeatureLookup(const SegmentTable& table) : table_(table) {}
    explicit FeatureLookup(SegmentTable&&) = delete; // it keeps a reference to the table
    virtual ~FeatureLookup() = default;
    virtual const std::vector<Feature>& Features(char symbol);

private:
    const SegmentTable& table_;
    std::array<std::optional<std::vector<Feature>>, 256> known_{};
};

// ---- Building blocks -----------------------------------------------------------

// One prosodic level: a node per opening (Id its position, Value its head
// mark) and a dominance pair from it to every position of its span that holds
// a segment or a smaller unit's opening. The n-th opening pairs with the n-th
// closing; the form itself is not changed.
void GetProsody(TRepresentation& rep, std::string_view form, char opening, char closing, const std::string& level);

// The first members of a form's dominance pairs, grouped by their second
// member where that is a position of the form: what dominates each ROOT. It
// catches up with the pairs appended since it was last asked, so one pass
// over the list serves every segment of the form.
class DominatorsByPosition {
public:
    explicit DominatorsByPosition(size_t formLength) : byPosition_(formLength + 1) {}

    // The x of every pair (x, position) in the list, in list order.
    const std::vector<int32_t>& Of(const TPairs& domRs, int32_t position);

private:
    std::vector<std::vector<int32_t>> byPosition_; // index 0 unused: positions count from 1
    size_t seen_ = 0;
    const std::vector<int32_t> none_; // for a position outside the form
};

// The symbol's features as nodes under the ROOT `key`, ids counting up from
// firstId. Every node that dominates the ROOT also dominates each feature.
// A failure adds "Failed to add segment."; the features added so far stay.
void AddSegment(TRepresentation& rep, char symbol, int32_t key, int32_t firstId, FeatureLookup& features,
                DominatorsByPosition& dominators, std::vector<std::string>& messages);

// Precedence among the moras, then the syllables, then the feet, by id.
void OrderProsody(TRepresentation& rep);

// The output's head checks; findings only, the conversion goes on.
void CheckHeads(const TRepresentation& output, ErrorList& errors);

// Rebuilds the candidate's CorrRs from the drawn lines: (column + 1, column + 1)
// for each line whose two ends are ROOTs of the input and of the output.
void BuildCorrRs(TCandidate& candidate, const TPairs& corrCols);
// The output's K pairs, with an O node per input ROOT without correspondent and
// an I node per output ROOT without correspondent.
void BuildK(TCandidate& candidate);
// The output's G triples: each corresponding ROOT tied to what its partner dominates.
void BuildG(TCandidate& candidate);

// ---- Stages ----------------------------------------------------------------------
// Each returns false when the form's check failed (the error list then ends
// with "Too many errors; input processing stopped") or the stage failed.

// Input: empties Input, checks the form and builds it. CorrRs is left alone.
bool ConvertInputForm(TCandidate& candidate, std::string_view form, FeatureLookup& features, ConversionLog& log);

// The correspondence step of the input conversion, guarded.
bool RebuildCorrRs(TCandidate& candidate, const TPairs& corrCols, ConversionLog& log);

// Output: empties Output, CorrRs, CandKRs and CandGRs; checks, builds, checks
// the heads, then rebuilds CorrRs, K and G against the current Input.
bool ConvertOutputForm(TCandidate& candidate, std::string_view form, const TPairs& corrCols,
                       FeatureLookup& features, ConversionLog& log);

// Constraint: empties it, checks and builds it. The capital letters I and O
// become nodes of those names; features are numbered above the constraint's own ids.
bool ConvertConstraintForm(TRepresentation& constraint, std::string_view form, FeatureLookup& features,
                           ConversionLog& log);

} // namespace qm
