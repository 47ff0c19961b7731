// The diagram pane's state without a widget: what a new candidate or
// constraint resets, which clicks show a segment's features and on which side,
// the zoom's bounds, the title, what the figures carry, and where the export
// dialog opens.

#include "diagram/diagram_fixture.h"
#include "diagram/diagram_state.h"

#include "library/library_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace qm {
namespace {

using namespace qm::testing;

// Builds diagram states, turns them into layouts with CandidateLayout, ConstraintLayout or
// FigureLayout, and checks the layouts by counting feature nodes or highlights. Most checks start
// from ShownState: a candidate, then a constraint, then the first mark of that constraint. The
// zoom, title and export-folder tests instead run case tables against fresh default states. Every
// layout here uses kMeasure, so one test's text widths match another's.
const MeasureText kMeasure = MeasureByCharacters;

// Counts the feature-tier nodes drawn on one side; the click tests use this count to tell which
// segments currently show their features.
int FeatureNodes(const DiagramLayout& layout, DiagramSide side)
{
    return static_cast<int>(std::count_if(layout.nodes.begin(), layout.nodes.end(), [&](const DiagramNode& node) {
        return node.tier == DiagramTier::Feature && node.side == side;
    }));
}

// If the id is not found, the failure is recorded with the id and the first node is returned. The
// index is clamped to 0 rather than used as -1, so the test goes on.
const DiagramNode& NodeOf(const DiagramLayout& layout, DiagramSide side, int32_t id)
{
    const int index = layout.FindNode(side, id);
    EXPECT_GE(index, 0) << id;
    return layout.nodes[static_cast<size_t>(std::max(index, 0))];
}

// The fixture's candidate with the constraint "ma" and its first mark shown.
struct ShownState {
    DiagramFixture fx;
    DiagramState state;
    std::vector<TtRep> loci;

    // The candidate is shown before the constraint, and a mark is shown only when the constraint
    // has loci. The tests assert that loci is non-empty before relying on the highlight.
    ShownState()
    {
        const TRepresentation constraint = fx.GeneralConstraint("ma");
        ShowCandidate(state, fx.candidate, fx.input, fx.output);
        ShowConstraint(state, constraint, ColumnsOfForm("ma"));
        loci = fx.Loci(constraint);
        if (!loci.empty())
            ShowMark(state, &loci.front());
    }
    // Segment ids are 1-based positions in the output form; for example, 'd' in the form "ad"
    // gives 2. A symbol that is absent makes find return npos, and npos + 1 wraps to 0.
    int32_t OutputSegment(char symbol) const { return static_cast<int32_t>(fx.output.form.find(symbol) + 1); }
};

TEST(DiagramState, ANewCandidateDropsItsMarkAndToggledSegmentsAndANewConstraintOnlyItsOwn)
{
    ShownState s;
    ASSERT_TRUE(s.fx.converted);
    ASSERT_FALSE(s.loci.empty());
    // The mark must already highlight something in the candidate, or the later zero count would
    // not show that the highlight was dropped.
    ASSERT_GT(CandidateLayout(s.state, &s.fx.symbols, kMeasure).HighlightCount(), 0);
    const DiagramLayout constraint = ConstraintLayout(s.state, &s.fx.symbols, kMeasure);
    // One segment is toggled on each side and the zoom is changed, so the checks below can tell
    // which of these settings survives a new candidate.
    ASSERT_TRUE(ToggleFeaturesOf(s.state, NodeOf(CandidateLayout(s.state, &s.fx.symbols, kMeasure),
                                                 DiagramSide::Output, s.OutputSegment('d'))));
    ASSERT_TRUE(ToggleFeaturesOf(s.state, NodeOf(constraint, DiagramSide::Constraint, 1)));
    ZoomTo(s.state, 2.0);

    // The same candidate from other forms is another candidate to draw.
    FormColumns otherInput = s.fx.input;
    // Appending a space changes only the input form, which is enough for ShowsCandidate to treat
    // this as a different candidate.
    otherInput.form += " ";
    EXPECT_TRUE(ShowsCandidate(s.state, s.fx.candidate, s.fx.input, s.fx.output));
    EXPECT_FALSE(ShowsCandidate(s.state, s.fx.candidate, otherInput, s.fx.output));

    ShowCandidate(s.state, s.fx.candidate, otherInput, s.fx.output);
    const DiagramLayout candidate = CandidateLayout(s.state, &s.fx.symbols, kMeasure);
    // The mark's highlight and the output toggles are gone, while the constraint's single toggle
    // and the zoom of 2 are kept.
    EXPECT_EQ(candidate.HighlightCount(), 0);
    EXPECT_EQ(FeatureNodes(candidate, DiagramSide::Output), 0);
    EXPECT_EQ(s.state.constraintOptions.featuresToggled.size(), 1u); // the constraint is still drawn as it was
    EXPECT_EQ(s.state.zoom, 2.0);

    // The constraint compares equal to the one already shown, yet showing it again still clears
    // its toggled segments.
    ShowConstraint(s.state, s.fx.GeneralConstraint("ma"), ColumnsOfForm("ma"));
    EXPECT_TRUE(s.state.constraintOptions.featuresToggled.empty());
    EXPECT_TRUE(ShowsConstraint(s.state, s.fx.GeneralConstraint("ma"), ColumnsOfForm("ma")));
    EXPECT_FALSE(ShowsConstraint(s.state, s.fx.GeneralConstraint("ma"), ColumnsOfForm("m a")));
}

// A click shows a segment's features on the side it was drawn on, a second
// click hides them again; a click on anything but a segment changes nothing.
TEST(DiagramState, AClickOnASegmentTogglesItsFeaturesOnItsOwnSideOnly)
{
    ShownState s;
    ASSERT_TRUE(s.fx.converted);
    // With the mark cleared, no output segment shows features until it is clicked, which the
    // assertion below relies on.
    ShowMark(s.state, nullptr); // a mark on features shows its segments' features
    const int32_t d = s.OutputSegment('d');
    const DiagramLayout candidate = CandidateLayout(s.state, &s.fx.symbols, kMeasure);
    const DiagramLayout constraint = ConstraintLayout(s.state, &s.fx.symbols, kMeasure);
    const int constraintFeatures = FeatureNodes(constraint, DiagramSide::Constraint);
    ASSERT_EQ(FeatureNodes(candidate, DiagramSide::Output), 0);
    // One feature node is expected for each entry in the segment's table lookup.
    const int dFeatures = static_cast<int>(s.fx.table.Lookup('d').size());

    // The first syllable node serves as a click on something that is not a segment.
    const DiagramNode* syllable = nullptr;
    for (const DiagramNode& node : candidate.nodes)
        if (node.tier == DiagramTier::Syllable && !syllable)
            syllable = &node;
    ASSERT_NE(syllable, nullptr);

    struct Case {
        const char* what;
        DiagramNode node;
        bool changes;
        int outputFeatures, constraintFeatures; // drawn after the click
    };
    const Case cases[] = {
        {"an output segment", NodeOf(candidate, DiagramSide::Output, d), true, dFeatures, constraintFeatures},
        {"a syllable", *syllable, false, 0, constraintFeatures},
        {"the constraint's segment m", NodeOf(constraint, DiagramSide::Constraint, 1), true, 0, -1},
    };
    for (const Case& c : cases) {
        // Each case works on a copy, so every click starts from the same shown state.
        DiagramState state = s.state;
        EXPECT_EQ(ToggleFeaturesOf(state, c.node), c.changes) << c.what;
        EXPECT_EQ(FeatureNodes(CandidateLayout(state, &s.fx.symbols, kMeasure), DiagramSide::Output), c.outputFeatures)
            << c.what;
        const int afterClick = FeatureNodes(ConstraintLayout(state, &s.fx.symbols, kMeasure), DiagramSide::Constraint);
        if (c.constraintFeatures >= 0)
            EXPECT_EQ(afterClick, c.constraintFeatures) << c.what;
        else
            EXPECT_NE(afterClick, constraintFeatures) << c.what;
        // A second click on the same node must restore both toggled sets exactly.
        ToggleFeaturesOf(state, c.node);
        EXPECT_EQ(state.candidateOptions.featuresToggled, s.state.candidateOptions.featuresToggled) << c.what;
        EXPECT_EQ(state.constraintOptions.featuresToggled, s.state.constraintOptions.featuresToggled) << c.what;
    }

    // All features: every segment of both sides, whatever was toggled.
    DiagramState all = s.state;
    // ShowAllFeatures sets allFeatures on the constraint options as well as on the candidate.
    ShowAllFeatures(all, true);
    EXPECT_GT(FeatureNodes(CandidateLayout(all, &s.fx.symbols, kMeasure), DiagramSide::Output), 14 * 10);
    EXPECT_TRUE(all.constraintOptions.allFeatures);
}

TEST(DiagramState, TheZoomStepsAndStaysWithinItsBounds)
{
    using Step = std::function<void(DiagramState&)>;
    // ZoomIn and ZoomOut are wrapped as steps, so a case can mix them with lambdas that call
    // ZoomTo or ZoomBySteps.
    const Step in = ZoomIn, out = ZoomOut;
    struct Case {
        const char* what;
        std::vector<Step> steps;
        double zoom;
    };
    // Each step multiplies or divides by 1.25, within [0.25, 4]: two notches give 1.5625, and one
    // step out gives 0.8. ZoomTo(9) clamps to 4 at once, so one step out then gives 3.2 rather
    // than 7.2.
    const Case cases[] = {
        {"in", {in}, 1.25},
        {"in and out again", {in, out}, 1.0},
        {"out", {out}, 0.8},
        {"far in stops at four", std::vector<Step>(20, in), 4.0},
        {"far out stops at a quarter", std::vector<Step>(20, out), 0.25},
        {"out from the top", {[](DiagramState& s) { ZoomTo(s, 9.0); }, out}, 3.2},
        {"two wheel notches in", {[](DiagramState& s) { ZoomBySteps(s, 2); }}, 1.5625},
        {"one wheel notch out", {[](DiagramState& s) { ZoomBySteps(s, -1); }}, 0.8},
        {"a wheel flung out", {[](DiagramState& s) { ZoomBySteps(s, -30); }}, 0.25},
        {"nothing asked", {[](DiagramState& s) { ZoomTo(s, 0.0); }}, 0.25},
    };
    for (const Case& c : cases) {
        DiagramState state;
        for (const Step& step : c.steps)
            step(state);
        // EXPECT_DOUBLE_EQ allows for rounding after repeated multiplication.
        EXPECT_DOUBLE_EQ(state.zoom, c.zoom) << c.what;
    }
}

TEST(DiagramState, TheTitleCountsTheMarks)
{
    // Zero reads "no marks" and only 1 takes the singular.
    const std::pair<int, const char*> cases[] = {
        {0, "Diagram: no marks"}, {1, "Diagram: 1 mark"}, {2, "Diagram: 2 marks"}, {12, "Diagram: 12 marks"}};
    for (const auto& [marks, title] : cases)
        EXPECT_EQ(DiagramTitle(marks), title);
}

// The pane keeps showing the mark; only the figure leaves it out when asked.
TEST(DiagramState, FiguresCarryTheHighlightUnlessTurnedOff)
{
    ShownState s;
    ASSERT_FALSE(s.loci.empty());
    const int highlighted = CandidateLayout(s.state, &s.fx.symbols, kMeasure).HighlightCount();
    ASSERT_GT(highlighted, 0);
    // By default the figure carries exactly the pane's highlight.
    EXPECT_EQ(FigureLayout(s.state, &s.fx.symbols, kMeasure).HighlightCount(), highlighted);
    s.state.exportHighlight = false;
    EXPECT_EQ(FigureLayout(s.state, &s.fx.symbols, kMeasure).HighlightCount(), 0);
    // Turning exportHighlight off affects only the figure; the pane still highlights the mark.
    EXPECT_EQ(CandidateLayout(s.state, &s.fx.symbols, kMeasure).HighlightCount(), highlighted);
    ShowMark(s.state, nullptr);
    s.state.exportHighlight = true;
    // With no mark shown there is nothing to highlight, even with exportHighlight on.
    EXPECT_EQ(FigureLayout(s.state, &s.fx.symbols, kMeasure).HighlightCount(), 0);
}

TEST(DiagramState, TheExportDialogOpensWhereTheLastFigureWentThenInDocumentsThenHome)
{
    TempFolder root;
    const std::filesystem::path documents = root.path() / "Documents";
    const std::filesystem::path figures = root.path() / "figures";
    const std::filesystem::path home = root.path() / "home";
    // Only these three folders exist; "gone" and "no-documents" are never created, so their cases
    // test folders that are missing.
    for (const auto& folder : {documents, figures, home})
        std::filesystem::create_directory(folder);

    struct Case {
        const char* what;
        std::filesystem::path remembered, documents, expected;
    };
    // The remembered folder wins if it exists, then the documents folder if it is given and
    // exists, and otherwise home.
    const Case cases[] = {
        {"the first figure of a session", {}, documents, documents},
        {"after a figure", figures, documents, figures},
        {"the last figure's folder is gone", root.path() / "gone", documents, documents},
        {"no documents folder", {}, root.path() / "no-documents", home},
        {"the platform knows no documents folder", {}, {}, home},
    };
    for (const Case& c : cases) {
        DiagramState state;
        state.exportFolder = c.remembered;
        EXPECT_EQ(FigureStartFolder(state, c.documents, home), c.expected) << c.what;
    }

    DiagramState state;
    // The folder remembered is the parent of the chosen file's path.
    RememberFigureFolder(state, figures / "fig");
    EXPECT_EQ(state.exportFolder, figures);
    // A name without a folder is in the folder the program runs in.
    RememberFigureFolder(state, "fig");
    EXPECT_EQ(state.exportFolder, std::filesystem::current_path());
}

} // namespace
} // namespace qm
