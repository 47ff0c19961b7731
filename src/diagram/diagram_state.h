#pragma once
// What the diagram pane shows and how, without a widget: the candidate and the
// constraint it draws (with the forms they were made from), the mark it
// highlights, the segments whose features are shown, the zoom, the number of
// marks its title counts, and what the exports remember between two figures.
// The pane changes it only through the functions below and draws the layouts
// they give, so every rule of the pane's state is tested headless.

#include "diagram/diagram_layout.h"
#include "diagram/locus_highlight.h"
#include "model/ipa_symbols.h"
#include "model/representation.h"
#include "notation/form_columns.h"
#include "violations/working_rep.h"

#include <filesystem>
#include <optional>
#include <string>

namespace qm {

inline constexpr double kMinDiagramZoom = 0.25;
inline constexpr double kMaxDiagramZoom = 4.0;
inline constexpr double kDiagramZoomStep = 1.25;

struct DiagramState {
    TCandidate candidate;
    FormColumns input, output;
    TRepresentation constraint;
    FormColumns constraintColumns;
    std::optional<LocusHighlight> highlight;
    DiagramOptions candidateOptions, constraintOptions;
    double zoom = 1.0;
    int marks = 0;
    bool exportHighlight = true;          // whether figures carry the highlight
    std::filesystem::path exportFolder;   // where the last figure of the session went
};

// A new candidate drops the highlight and the candidate's toggled segments:
// both name ids of the candidate drawn before.
void ShowCandidate(DiagramState& state, const TCandidate& candidate, const FormColumns& input,
                   const FormColumns& output);
void ShowConstraint(DiagramState& state, const TRepresentation& constraint, const FormColumns& columns);
bool ShowsCandidate(const DiagramState& state, const TCandidate& candidate, const FormColumns& input,
                    const FormColumns& output);
bool ShowsConstraint(const DiagramState& state, const TRepresentation& constraint, const FormColumns& columns);

// The mark to highlight; nullptr clears the highlight.
void ShowMark(DiagramState& state, const TtRep* locus);

// Every segment's features on both sides, or only those of the toggled segments.
void ShowAllFeatures(DiagramState& state, bool all);
// A click on a drawn node: a segment's features are shown or hidden, on the
// side the node was drawn on. False (nothing changed) for any other node.
bool ToggleFeaturesOf(DiagramState& state, const DiagramNode& node);

// The zoom stays between kMinDiagramZoom and kMaxDiagramZoom.
void ZoomTo(DiagramState& state, double zoom);
void ZoomIn(DiagramState& state);
void ZoomOut(DiagramState& state);
// Ctrl + wheel: one step per notch, negative steps zoom out.
void ZoomBySteps(DiagramState& state, int steps);

// The title line: "Diagram: no marks", "Diagram: 1 mark", "Diagram: 12 marks".
std::string DiagramTitle(int marks);

// The layouts the pane draws: the candidate with the highlight, the constraint,
// and the candidate as the figures draw it (with the highlight only when the
// exports carry it).
DiagramLayout CandidateLayout(const DiagramState& state, const IpaSymbols* symbols, const MeasureText& measure);
DiagramLayout ConstraintLayout(const DiagramState& state, const IpaSymbols* symbols, const MeasureText& measure);
DiagramLayout FigureLayout(const DiagramState& state, const IpaSymbols* symbols, const MeasureText& measure);

// ---- Figures -----------------------------------------------------------------------

enum class FigureFormat { Svg, Pdf };

// What the export dialog of a format says and proposes.
struct FigureKind {
    const char* dialogTitle; // "Export as SVG"
    const char* filter;      // name|pattern, as Services takes it
    const char* extension;   // ".svg"
};
const FigureKind& KindOfFigure(FigureFormat format);

inline constexpr const char* kFigureBaseName = "diagram";
inline constexpr const char* kFigureFailedTitle = "Export";

// "The diagram could not be written to PATH."
std::string FigureFailedMessage(const std::filesystem::path& file);

// Where the export dialog opens: where the last figure went while that folder
// is there, else the documents folder when there is one, else home; never the
// folder the program was started in.
std::filesystem::path FigureStartFolder(const DiagramState& state, const std::filesystem::path& documents,
                                        const std::filesystem::path& home);
// Remembers the folder of the file the user chose.
void RememberFigureFolder(DiagramState& state, const std::filesystem::path& chosen);

} // namespace qm
