/*
 * These functions do every change to a DiagramState, and they also derive what the pane draws and
 * exports from it. ShowCandidate and ShowConstraint replace what is drawn and clear the
 * per-segment feature toggles of that side; ShowCandidate also drops the highlight, so ShowMark
 * must come after it. Callers can use ShowsCandidate and ShowsConstraint to skip a re-show that
 * would lose those toggles. The layout functions pass the state's options and highlight to the
 * layout code, and the figure helpers pick the export dialog's texts and start folder.
 */
#include "diagram/diagram_state.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace qm {

void ShowCandidate(DiagramState& state, const TCandidate& candidate, const FormColumns& input,
                   const FormColumns& output)
{
    state.candidate = candidate;
    state.input = input;
    state.output = output;
    state.highlight.reset();
    state.candidateOptions.featuresToggled.clear();
}

void ShowConstraint(DiagramState& state, const TRepresentation& constraint, const FormColumns& columns)
{
    state.constraint = constraint;
    state.constraintColumns = columns;
    // The highlight belongs to the candidate and is kept here.
    state.constraintOptions.featuresToggled.clear();
}

bool ShowsCandidate(const DiagramState& state, const TCandidate& candidate, const FormColumns& input,
                    const FormColumns& output)
{
    // The forms are compared as well, so the same candidate typed into a different grid counts as
    // new.
    return candidate == state.candidate && input == state.input && output == state.output;
}

bool ShowsConstraint(const DiagramState& state, const TRepresentation& constraint, const FormColumns& columns)
{
    return constraint == state.constraint && columns == state.constraintColumns;
}

void ShowMark(DiagramState& state, const TtRep* locus)
{
    if (locus)
        state.highlight = HighlightOfLocus(*locus);
    else
        state.highlight.reset();
}

void ShowAllFeatures(DiagramState& state, bool all)
{
    state.candidateOptions.allFeatures = all;
    state.constraintOptions.allFeatures = all;
}

bool ToggleFeaturesOf(DiagramState& state, const DiagramNode& node)
{
    // Only segments have features to toggle; other nodes leave the state unchanged.
    if (node.tier != DiagramTier::Segment)
        return false;
    DiagramOptions& options =
        node.side == DiagramSide::Constraint ? state.constraintOptions : state.candidateOptions;
    const std::pair<DiagramSide, int32_t> key{node.side, node.id};
    // erase returns 0 when the key was absent, so the key is inserted: each click flips
    // membership.
    if (!options.featuresToggled.erase(key))
        options.featuresToggled.insert(key);
    return true;
}

// A step past a limit is clamped to it: from 4.0, ZoomIn asks for 5.0 and stays at 4.0.
void ZoomTo(DiagramState& state, double zoom) { state.zoom = std::clamp(zoom, kMinDiagramZoom, kMaxDiagramZoom); }

void ZoomIn(DiagramState& state) { ZoomTo(state, state.zoom * kDiagramZoomStep); }

void ZoomOut(DiagramState& state) { ZoomTo(state, state.zoom / kDiagramZoomStep); }

// From 1.0, steps = -2 gives 1 / 1.5625 = 0.64; steps = 0 leaves the zoom as it is.
void ZoomBySteps(DiagramState& state, int steps) { ZoomTo(state, state.zoom * std::pow(kDiagramZoomStep, steps)); }

std::string DiagramTitle(int marks)
{
    if (marks == 0)
        return "Diagram: no marks";
    if (marks == 1)
        return "Diagram: 1 mark";
    return "Diagram: " + std::to_string(marks) + " marks";
}

DiagramLayout CandidateLayout(const DiagramState& state, const IpaSymbols* symbols, const MeasureText& measure)
{
    return LayoutCandidate(state.candidate, state.input, state.output, symbols, state.candidateOptions, measure,
                           state.highlight ? &*state.highlight : nullptr);
}

DiagramLayout ConstraintLayout(const DiagramState& state, const IpaSymbols* symbols, const MeasureText& measure)
{
    return LayoutConstraint(state.constraint, state.constraintColumns, symbols, state.constraintOptions, measure);
}

DiagramLayout FigureLayout(const DiagramState& state, const IpaSymbols* symbols, const MeasureText& measure)
{
    // The highlight is passed only when one is set and exports are set to carry it.
    const LocusHighlight* highlight = state.exportHighlight && state.highlight ? &*state.highlight : nullptr;
    return LayoutCandidate(state.candidate, state.input, state.output, symbols, state.candidateOptions, measure,
                           highlight);
}

const FigureKind& KindOfFigure(FigureFormat format)
{
    static const FigureKind svg{"Export as SVG", "SVG files|*.svg", ".svg"};
    static const FigureKind pdf{"Export as PDF", "PDF files|*.pdf", ".pdf"};
    // Any format other than Pdf gets the SVG texts.
    return format == FigureFormat::Pdf ? pdf : svg;
}

std::string FigureFailedMessage(const std::filesystem::path& file)
{
    return "The diagram could not be written to " + file.string() + ".";
}

namespace {

bool IsFolder(const std::filesystem::path& path)
{
    // The error_code overload reports a missing or unreadable path as false instead of throwing.
    std::error_code error;
    // An empty path is rejected first, which covers an exportFolder that was never set.
    return !path.empty() && std::filesystem::is_directory(path, error);
}

} // namespace

std::filesystem::path FigureStartFolder(const DiagramState& state, const std::filesystem::path& documents,
                                        const std::filesystem::path& home)
{
    if (IsFolder(state.exportFolder))
        return state.exportFolder;
    return IsFolder(documents) ? documents : home;
}

void RememberFigureFolder(DiagramState& state, const std::filesystem::path& chosen)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(chosen, error);
    // If absolute() fails, the chosen path is used as given. A bare file name then has an empty
    // parent, and FigureStartFolder rejects it next time.
    state.exportFolder = (error ? chosen : absolute).parent_path();
}

} // namespace qm
