// Correspondence lines drawn with the mouse and the menu: the mode, picks in
// the two grids, the one-to-one command and what the strip draws.

#include "ui_harness.h"

#include "ui/corr_strip.h"
#include "ui/grid_widget.h"

#include <QLabel>

using namespace qm_test;

namespace {

using Pairs = std::vector<qm::TPair>;

struct Window {
    Harness h;
    qm_ui::GridWidget* input = h.Find<qm_ui::GridWidget>("sgInput");
    qm_ui::GridWidget* output = h.Find<qm_ui::GridWidget>("sgOutput");
    qm_ui::CorrStrip* strip = h.Find<qm_ui::CorrStrip>("pbCorrespondence");

    void ClickModeLabel() { QTest::mouseClick(h.Find<QLabel>("stCorrespondence"), Qt::LeftButton); }
    void ClickCell(qm_ui::GridWidget* grid, int column)
    {
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->CellRect(column).center());
    }
    // The width of a cell: wide enough for every glyph the grids show.
    int Cell() const { return input->CellWidth(); }
    // Where a line meets the middle of a column, cells Pitch apart.
    int Middle(int column, int pitch) const { return column * pitch + Cell() - Cell() / 2; }
    static bool Black(const QImage& image, int x, int y) { return image.pixelColor(x, y) == QColor(Qt::black); }
    // The bottom end of a line may fall one pixel short of its end point.
    static bool BlackNear(const QImage& image, int x, int y) { return Black(image, x - 1, y) || Black(image, x, y); }
};

} // namespace

class TestCorrespondence : public QObject {
    Q_OBJECT
private slots:
    void clickingTheLabelTogglesTheModeAndTheCellLines();
    void inputThenOutputPickAddsALineAndAgainRemovesIt();
    void picksWithTheModeOffDrawNothing();
    void oneToOneSkipsPunctuation();
    void alignSegmentsLeavesTheInsertionAndTheDeletionWithoutLines();
    void clearRemovesEveryLineAndTurnsTheModeOn();
    void linesToColumnsOutsideTheGridEndAtItsEdge();
};

void TestCorrespondence::clickingTheLabelTogglesTheModeAndTheCellLines()
{
    Window w;
    QCOMPARE(w.output->CellWidth(), w.Cell());
    QCOMPARE(w.input->CellRect(3).left(), 3 * w.Cell());
    w.ClickModeLabel();
    QVERIFY(w.h.wb->CorrMode());
    QVERIFY(w.input->CellLines());
    QVERIFY(w.output->CellLines());
    QVERIFY(!w.h.Find<qm_ui::GridWidget>("sgConstraint")->CellLines());
    QVERIFY(w.h.Action("Seelines1")->isChecked());
    QCOMPARE(w.input->CellRect(3).left(), 3 * (w.Cell() + 1)); // a pixel wider with the lines
    // The vertical line after a cell is drawn.
    const QImage image = w.input->grab().toImage();
    QVERIFY(image.pixelColor(w.Cell(), 10) != w.input->palette().color(QPalette::Base));

    // The menu item toggles the same mode.
    w.h.Action("Seelines1")->trigger();
    QVERIFY(!w.h.wb->CorrMode());
    QVERIFY(!w.input->CellLines());
    QVERIFY(!w.h.Action("Seelines1")->isChecked());
    QCOMPARE(w.input->CellRect(3).left(), 3 * w.Cell());
}

void TestCorrespondence::inputThenOutputPickAddsALineAndAgainRemovesIt()
{
    Window w;
    w.ClickModeLabel();
    w.ClickCell(w.input, 3);
    w.ClickCell(w.output, 5);
    QCOMPARE(w.h.wb->CorrCols(), (Pairs{{3, 5}}));
    // From the middle of input cell 3 at the top to the middle of output cell 5 at the bottom.
    const int withLines = w.Cell() + 1;
    const int top = w.Middle(3, withLines);
    const QList<QPair<int, int>> expected{{top, w.Middle(5, withLines)}};
    QCOMPARE(w.strip->LineEnds(), expected);
    QImage image = w.strip->grab().toImage();
    QVERIFY(w.Black(image, top, 0));
    QVERIFY(w.BlackNear(image, w.Middle(5, withLines), image.height() - 1));
    QVERIFY(!w.Black(image, top, image.height() - 1));

    // Toggling the mode redraws the line at the new cell positions.
    w.ClickModeLabel();
    QCOMPARE(w.strip->LineEnds(), (QList<QPair<int, int>>{{w.Middle(3, w.Cell()), w.Middle(5, w.Cell())}}));
    image = w.strip->grab().toImage();
    QVERIFY(w.Black(image, w.Middle(3, w.Cell()), 0));
    QVERIFY(!w.Black(image, top, 0));
    w.ClickModeLabel();

    w.ClickCell(w.input, 3);
    w.ClickCell(w.output, 5);
    QCOMPARE(w.h.wb->CorrCols(), (Pairs{{-1, -1}}));
    QVERIFY(w.strip->LineEnds().isEmpty());
    image = w.strip->grab().toImage();
    QVERIFY(!w.Black(image, 45, 0));
}

void TestCorrespondence::picksWithTheModeOffDrawNothing()
{
    Window w;
    w.ClickCell(w.input, 3);
    w.ClickCell(w.output, 5);
    QVERIFY(w.h.wb->CorrCols().empty());
    // Typing in the output grid with the mode on counts as output picks.
    w.ClickModeLabel();
    w.ClickCell(w.input, 0);
    QTest::keyClicks(w.output, "a");
    QCOMPARE(w.h.wb->CorrCols(), (Pairs{{0, 6}})); // the output cursor stood in column 5
}

void TestCorrespondence::oneToOneSkipsPunctuation()
{
    Window w;
    QTest::keyClicks(w.input, "pa.ta");
    QTest::keyClicks(w.output, "pata");
    w.h.Action("Add111")->trigger();
    QCOMPARE(w.h.wb->CorrCols(), (Pairs{{0, 0}, {1, 1}, {3, 2}, {4, 3}}));
    QVERIFY(w.h.wb->CorrMode());
    QVERIFY(w.h.Action("Seelines1")->isChecked());
    QCOMPARE(w.strip->LineEnds().size(), 4);
    QCOMPARE(w.strip->LineEnds()[2], (QPair<int, int>{w.Middle(3, w.Cell() + 1), w.Middle(2, w.Cell() + 1)}));
}

void TestCorrespondence::alignSegmentsLeavesTheInsertionAndTheDeletionWithoutLines()
{
    Window w;
    QTest::keyClicks(w.input, "patka");
    QTest::keyClicks(w.output, "apata");
    QVERIFY(ChooseFromMenuBar(w.h, {"Co&rrespondence", "A&lign Segments"}));
    QCOMPARE(w.h.wb->CorrCols(), (Pairs{{0, 1}, {1, 2}, {2, 3}, {4, 4}}));
    QVERIFY(w.h.Action("Seelines1")->isChecked());
    QCOMPARE(w.strip->LineEnds().size(), 4);
    QCOMPARE(w.strip->LineEnds()[3], (QPair<int, int>{w.Middle(4, w.Cell() + 1), w.Middle(4, w.Cell() + 1)}));
    QVERIFY(ChooseFromMenuBar(w.h, {"&Edit", w.h.Action("Undo1")->text()}));
    QVERIFY(w.h.wb->CorrCols().empty());
}

void TestCorrespondence::clearRemovesEveryLineAndTurnsTheModeOn()
{
    Window w;
    QTest::keyClicks(w.input, "pa");
    QTest::keyClicks(w.output, "pa");
    w.h.Action("Add111")->trigger();
    w.h.Action("Seelines1")->trigger(); // mode off
    w.h.Action("Correspondence2")->trigger(); // Clear > Correspondence
    QVERIFY(w.h.wb->CorrCols().empty());
    QVERIFY(w.h.wb->CorrMode());
    QVERIFY(w.strip->LineEnds().isEmpty());
    w.h.Action("Add111")->trigger();
    w.h.Action("Clear1")->trigger(); // Correspondence > Clear
    QVERIFY(w.h.wb->CorrCols().empty());
    QVERIFY(w.input->CellLines());
}

// A correspondence file or the command line can name any column; the cell
// geometry places one outside the grid just beyond its edge, never where an
// overflowing product would (2147483647 columns of a dozen pixels).
void TestCorrespondence::linesToColumnsOutsideTheGridEndAtItsEdge()
{
    Window w;
    w.ClickModeLabel(); // cell lines on: a cell and its line a column
    const int last = w.input->CellRect(qm::Grid::kColumns - 1).left();
    const int pitch = w.input->CellRect(1).left() - w.input->CellRect(0).left();
    const int half = qm_ui::CorrStrip::LineX(w.input->CellRect(0)); // where in its cell a line stands
    for (int column : {qm::Grid::kColumns, 999999, 2147483647}) {
        QVERIFY(w.input->CellRect(column).left() > last);
        QVERIFY(w.input->CellRect(column).left() <= last + pitch);
    }
    for (int column : {-2, -999999, -2147483647 - 1})
        QCOMPARE(w.input->CellRect(column).left(), -pitch);

    w.h.wb->Run([&] { w.h.wb->SetCorrCols({{2147483647, 0}, {0, 999999}, {1, 1}}); });
    const QList<QPair<int, int>> ends = w.strip->LineEnds();
    QCOMPARE(ends.size(), 3);
    for (const auto& [top, bottom] : ends) {
        QVERIFY2(top >= 0 && top <= last + pitch + half, QByteArray::number(top));
        QVERIFY2(bottom >= 0 && bottom <= last + pitch + half, QByteArray::number(bottom));
    }
    QCOMPARE(ends[2], (QPair<int, int>{pitch + half, pitch + half}));
}

QTEST_MAIN(TestCorrespondence)
#include "test_correspondence.moc"
