// The three grids through real key and mouse events: typing, Backspace,
// Delete, navigation, range selection, filling from a saved line, and what
// the grid shows.

#include "ui_harness.h"

#include "ui/grid_widget.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QTreeWidget>

#include <optional>

using namespace qm_test;

namespace {

QString Cells(const qm::Grid& grid)
{
    QStringList cells;
    for (int c = 0; c < qm::Grid::kColumns; ++c)
        cells << QString::fromStdString(grid.Cell(c));
    while (!cells.isEmpty() && cells.last().isEmpty())
        cells.removeLast();
    return cells.join("|");
}

// Whether anything but the cell's background colour is painted in the cell.
bool CellShowsText(qm_ui::GridWidget& grid, int column)
{
    const QImage image = grid.grab().toImage();
    const QRect cell = grid.CellRect(column).adjusted(2, 2, -2, -2);
    const QRgb background = image.pixel(cell.topLeft());
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (image.pixel(x, y) != background)
                return true;
    return false;
}

} // namespace

class TestGrids : public QObject {
    Q_OBJECT
private slots:
    void typingInsertsAndMovesRight();
    void keysAtTheEdges_data();
    void keysAtTheEdges();
    void spaceAndControlKeysChangeNothing();
    void navigationKeysAndClicksMoveTheCurrentCell();
    void shiftAndDragOnlyExtendTheRange();
    void everyGridTakesItsOwnKeys();
    void aLongSavedLineShowsFiftyCells();
    void glyphsAreAsLargeAsTheTreeTextAndFitTheirCells();
};

void TestGrids::typingInsertsAndMovesRight()
{
    Harness h;
    auto* grid = h.Find<qm_ui::GridWidget>("sgInput");
    QTest::keyClicks(grid, "pata");
    QCOMPARE(Cells(h.wb->InputGrid()), QString("p|a|t|a"));
    QCOMPARE(h.wb->InputGrid().CurrentColumn(), 4);
    // Typing in the middle inserts: the rest moves right.
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->CellRect(1).center());
    QTest::keyClick(grid, 'x');
    QCOMPARE(Cells(h.wb->InputGrid()), QString("p|x|a|t|a"));
    QCOMPARE(h.wb->InputGrid().CurrentColumn(), 2);
    QVERIFY(CellShowsText(*grid, 4));
    QVERIFY(!CellShowsText(*grid, 6));
}

void TestGrids::keysAtTheEdges_data()
{
    QTest::addColumn<QString>("typed");    // typed from column 0
    QTest::addColumn<int>("column");       // then the current column is set here by clicking
    QTest::addColumn<int>("key");          // then this key
    QTest::addColumn<QString>("cells");
    QTest::addColumn<int>("current");
    // Backspace removes the cell under the cursor and moves left; in column 0 it stays.
    QTest::newRow("Backspace in column 0") << "abc" << 0 << int(Qt::Key_Backspace) << "b|c" << 0;
    QTest::newRow("Backspace after typing") << "abc" << 3 << int(Qt::Key_Backspace) << "a|b|c" << 2;
    QTest::newRow("Backspace on a letter") << "abc" << 1 << int(Qt::Key_Backspace) << "a|c" << 0;
    // Delete empties the cell; nothing moves.
    QTest::newRow("Delete") << "abc" << 1 << int(Qt::Key_Delete) << "a||c" << 1;
    QTest::newRow("Delete on an empty cell") << "abc" << 5 << int(Qt::Key_Delete) << "a|b|c" << 5;
}

void TestGrids::keysAtTheEdges()
{
    QFETCH(QString, typed);
    QFETCH(int, column);
    QFETCH(int, key);
    QFETCH(QString, cells);
    QFETCH(int, current);
    Harness h;
    auto* grid = h.Find<qm_ui::GridWidget>("sgOutput");
    QTest::keyClicks(grid, typed);
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->CellRect(column).center());
    QTest::keyClick(grid, static_cast<Qt::Key>(key));
    QCOMPARE(Cells(h.wb->OutputGrid()), cells);
    QCOMPARE(h.wb->OutputGrid().CurrentColumn(), current);
}

void TestGrids::spaceAndControlKeysChangeNothing()
{
    Harness h;
    auto* grid = h.Find<qm_ui::GridWidget>("sgInput");
    QTest::keyClicks(grid, "ab");
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Up, Qt::Key_Down})
        QTest::keyClick(grid, key);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(Cells(h.wb->InputGrid()), QString("a|b"));
    QCOMPARE(h.wb->InputGrid().CurrentColumn(), 2);
}

void TestGrids::navigationKeysAndClicksMoveTheCurrentCell()
{
    Harness h;
    auto* grid = h.Find<qm_ui::GridWidget>("sgConstraint");
    const qm::Grid& model = h.wb->ConstraintGrid();
    QTest::keyClick(grid, Qt::Key_End);
    QCOMPARE(model.CurrentColumn(), 49);
    // Typing in column 49 replaces its content again and again.
    QTest::keyClicks(grid, "xyz");
    QCOMPARE(model.Cell(49), std::string("z"));
    QCOMPARE(model.CurrentColumn(), 49);
    QTest::keyClick(grid, Qt::Key_Right);
    QCOMPARE(model.CurrentColumn(), 49);
    // Backspace in column 49 empties it and moves left.
    QTest::keyClick(grid, Qt::Key_Backspace);
    QCOMPARE(model.Cell(49), std::string());
    QCOMPARE(model.CurrentColumn(), 48);
    QTest::keyClick(grid, Qt::Key_Home);
    QCOMPARE(model.CurrentColumn(), 0);
    QTest::keyClick(grid, Qt::Key_Left);
    QCOMPARE(model.CurrentColumn(), 0);
    QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(model.CurrentColumn(), 1);
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->CellRect(7).center());
    QCOMPARE(model.CurrentColumn(), 7);
    // A click beside the cells (below the row) selects nothing.
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(grid->CellRect(3).center().x(), grid->height() - 1));
    QCOMPARE(model.CurrentColumn(), 7);
    QVERIFY(grid->hasFocus());
}

void TestGrids::shiftAndDragOnlyExtendTheRange()
{
    Harness h;
    auto* grid = h.Find<qm_ui::GridWidget>("sgInput");
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->CellRect(2).center());
    QTest::mouseClick(grid, Qt::LeftButton, Qt::ShiftModifier, grid->CellRect(6).center());
    QCOMPARE(h.wb->InputGrid().CurrentColumn(), 2);
    QCOMPARE(grid->RangeAnchor(), 2);
    QCOMPARE(grid->RangeEnd(), 6);

    QTest::mousePress(grid, Qt::LeftButton, {}, grid->CellRect(10).center());
    QMouseEvent move(QEvent::MouseMove, QPointF(grid->CellRect(13).center()), grid->mapToGlobal(grid->CellRect(13).center()),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid, &move);
    QTest::mouseRelease(grid, Qt::LeftButton, {}, grid->CellRect(13).center());
    QCOMPARE(h.wb->InputGrid().CurrentColumn(), 10);
    QCOMPARE(grid->RangeAnchor(), 10);
    QCOMPARE(grid->RangeEnd(), 13);

    // Shift with a navigation key moves the current cell and grows the range.
    QTest::keyClick(grid, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(h.wb->InputGrid().CurrentColumn(), 9);
    QCOMPARE(grid->RangeAnchor(), 10);
    QCOMPARE(grid->RangeEnd(), 9);
    // Typing collapses the range to the current cell.
    QTest::keyClick(grid, 'a');
    QCOMPARE(grid->RangeAnchor(), 10);
    QCOMPARE(grid->RangeEnd(), 10);
}

void TestGrids::everyGridTakesItsOwnKeys()
{
    Harness h;
    QTest::keyClicks(h.Find<QWidget>("sgInput"), "i");
    QTest::keyClicks(h.Find<QWidget>("sgOutput"), "o");
    QTest::keyClicks(h.Find<QWidget>("sgConstraint"), "c");
    QCOMPARE(h.wb->InputGrid().GridText(), std::string("i"));
    QCOMPARE(h.wb->OutputGrid().GridText(), std::string("o"));
    QCOMPARE(h.wb->ConstraintGrid().GridText(), std::string("c"));
}

void TestGrids::aLongSavedLineShowsFiftyCells()
{
    Harness h;
    const QByteArray line = QByteArray("abcdefghij").repeated(6); // 60 characters
    const QString saved = h.folder.filePath("save/long.input");
    QFile tree(saved);
    QVERIFY(tree.open(QIODevice::WriteOnly));
    tree.write("Nodes\r\n");
    tree.close();
    QFile text(saved + "Txt");
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write(line + "\r\n");
    text.close();
    h.services.fileChoice = ToPath(saved);
    h.Action("Fromfile1")->trigger(); // File > Load

    QCOMPARE(QByteArray::fromStdString(h.wb->InputGrid().GridText()), line.left(50));
    auto* grid = h.Find<qm_ui::GridWidget>("sgInput");
    QVERIFY(grid->CellRect(49).right() < grid->width());
    QVERIFY(CellShowsText(*grid, 0));
    QVERIFY(CellShowsText(*grid, 49));
}

void TestGrids::glyphsAreAsLargeAsTheTreeTextAndFitTheirCells()
{
    Harness h;
    const std::optional<qm::IpaSymbols> symbols = qm::LoadIpaSymbols(QM_SOURCE_DIR "/data");
    QVERIFY(symbols);
    const QFont treeFont = h.Find<QTreeWidget>("tvInput")->font();
    for (const char* name : {"sgInput", "sgOutput", "sgConstraint"}) {
        auto* grid = h.Find<qm_ui::GridWidget>(name);
        // As large to the eye: small letters as tall as the tree's.
        QVERIFY(QFontInfo(grid->font()).pixelSize() >= QFontInfo(treeFont).pixelSize());
        QVERIFY(QFontMetricsF(grid->font()).xHeight() >= QFontMetricsF(treeFont).xHeight());
        // Every glyph, tʃ and dʒ among them, drawn at its width, not condensed.
        const QFontMetricsF metrics(grid->font());
        for (const auto& [symbol, glyphs] : symbols->Entries())
            QVERIFY2(metrics.horizontalAdvance(QString::fromStdString(glyphs)) <= grid->CellWidth() - 1,
                     qPrintable(QString::fromStdString(glyphs)));
        QVERIFY(metrics.horizontalAdvance(QString("W")) <= grid->CellWidth() - 1);
        // All fifty cells still fit the window, with the cell lines shown too.
        QVERIFY(grid->CellRect(49).right() < grid->width());
    }
    h.Action("Seelines1")->trigger();
    auto* input = h.Find<qm_ui::GridWidget>("sgInput");
    QVERIFY(input->CellLines());
    QVERIFY(input->CellRect(49).right() < input->width());
}

QTEST_MAIN(TestGrids)
#include "test_grids.moc"
