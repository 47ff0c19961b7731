#pragma once
// The diagram pane: the candidate's diagram with the chosen mark highlighted
// and, beside it, the constraint drawn the same way. Both scroll and zoom;
// hovering a node tells its id, label, and for a segment its glyphs and grid
// column; clicking a segment shows or hides its features. The pane exports the
// candidate's diagram as SVG or PDF and copies it as an image.

#include "diagram/diagram_layout.h"
#include "diagram/diagram_state.h"
#include "model/ipa_symbols.h"
#include "violations/working_rep.h"
#include "workbench/services.h"

#include <QWidget>

#include <vector>

class QLabel;
class QScrollArea;
class QToolButton;
class QAction;

namespace qm_ui {

// One drawn layout, scaled by the zoom it is given. Emits the index of a clicked node.
class DiagramView : public QWidget {
    Q_OBJECT
public:
    explicit DiagramView(QWidget* parent = nullptr);
    void SetDiagram(qm::DiagramLayout layout);
    const qm::DiagramLayout& Diagram() const { return layout_; }
    void SetZoom(double zoom);
    double Zoom() const { return zoom_; }
    QSize sizeHint() const override;

signals:
    void nodeClicked(int index);
    void zoomStepped(int steps); // Ctrl + wheel

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int NodeAtWidgetPoint(const QPointF& point) const;
    qm::DiagramLayout layout_;
    double zoom_ = 1.0;
};

class DiagramPane : public QWidget {
    Q_OBJECT
public:
    explicit DiagramPane(QWidget* parent = nullptr);

    // The glyphs of the typed symbols; nullptr (or none given) draws them as typed.
    void SetSymbols(const qm::IpaSymbols* symbols);
    // The candidate as converted, with the forms it was converted from.
    void SetCandidate(const qm::TCandidate& candidate, const qm::FormColumns& input, const qm::FormColumns& output);
    void SetConstraint(const qm::TRepresentation& constraint, const qm::FormColumns& columns);
    // How many marks the violation list holds; the title says it.
    void SetMarkCount(int marks);
    // The mark to highlight; nullptr clears the highlight.
    void ShowMark(const qm::TtRep* locus);

    QString Title() const;
    // The title line above the diagrams; a dock whose title bar says the same hides it.
    void SetTitleLineShown(bool shown);
    // The grid columns of the highlighted segments, for the grids to mark.
    std::vector<int> HighlightedColumns(qm::DiagramSide side) const;

    bool AllFeatures() const { return state_.candidateOptions.allFeatures; }
    void SetAllFeatures(bool all);
    void SetZoom(double zoom);
    double Zoom() const;
    // What the exports ask: the file to write and whether to replace one that
    // is there, and where a failure is told. Without services nothing is exported.
    void SetServices(qm::Services* services) { services_ = services; }
    // Whether exports carry the highlight (on unless the user turns it off).
    void SetExportHighlight(bool on);

    // What the exports draw: the candidate, with the highlight when chosen.
    qm::DiagramLayout ExportLayout() const;
    bool ExportSvg(const QString& path) const;
    bool ExportPdf(const QString& path) const;
    void CopyImage() const;

    DiagramView* CandidateView() const { return candidateView_; }
    DiagramView* ConstraintView() const { return constraintView_; }

signals:
    void titleChanged(const QString& title);
    void highlightChanged();

private:
    void BuildToolBar(QWidget* bar);
    void Relayout();
    void RelayoutCandidate();
    void ScrollToHighlight();
    void ShowZoom();
    void ToggleFeatures(const qm::DiagramLayout& layout, int index);
    void ChooseAndExport(qm::FigureFormat format);

    qm::DiagramState state_;
    const qm::IpaSymbols* symbols_ = nullptr;
    qm::Services* services_ = nullptr;
    qm::MeasureText measure_;

    QLabel* title_ = nullptr;
    QToolButton* allFeatures_ = nullptr;
    DiagramView* candidateView_ = nullptr;
    DiagramView* constraintView_ = nullptr;
    QScrollArea* candidateScroll_ = nullptr;
};

} // namespace qm_ui
