// The diagram pane and its figures: IPA glyph coverage of the font, the SVG
// and PDF exports, and clicks, hovers and zoom on the pane.

#include "diagram/diagram_fixture.h"

#include "ui/diagram_canvas.h"
#include "ui/diagram_export.h"
#include "ui/diagram_style.h"
#include "ui/diagram_view.h"
#include "ui/ipa_text.h"
#include "ui/text_boundary.h"
#include "ui_harness.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHelpEvent>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QRawFont>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QXmlStreamReader>

#include <map>
#include <set>

using namespace qm;
using namespace qm::testing;

namespace {

// One element of interest from an exported SVG. Classes are split on spaces with empty parts
// skipped, so "node  output" gives two classes; text is filled only for groups, from a text
// element read after the group starts.
struct SvgElement {
    QString tag;
    QString id;
    QStringList classes;
    QString text; // a node's label
};

// Every node group and every line or path of an SVG, with its id and classes.
std::vector<SvgElement> ReadSvg(const QByteArray& svg, bool* wellFormed = nullptr)
{
    std::vector<SvgElement> elements;
    QXmlStreamReader xml(svg);
    // Index in elements of the latest "g", or -1 before any. End tags are not tracked, so a text
    // element is attached to the latest group seen, whether or not that group is still open.
    int openNode = -1;
    // atEnd also turns true once the reader hits an error, so a malformed document ends the loop
    // early instead of spinning.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString tag = xml.name().toString();
            const auto attributes = xml.attributes();
            // Only groups, lines and paths are recorded; rects and the rest are passed over.
            if (tag == "g" || tag == "line" || tag == "path") {
                // A missing id or class attribute gives an empty id or an empty class list.
                elements.push_back({tag, attributes.value("id").toString(),
                                    attributes.value("class").toString().split(' ', Qt::SkipEmptyParts), {}});
                if (tag == "g")
                    openNode = static_cast<int>(elements.size()) - 1;
            } else if (tag == "text" && openNode >= 0) {
                // readElementText consumes the text element up to its end tag. A second text in
                // the same group overwrites the first.
                elements[static_cast<size_t>(openNode)].text = xml.readElementText();
            }
        }
    }
    // Reported only when asked for. After an error the elements read so far are still returned.
    if (wellFormed)
        *wellFormed = !xml.hasError();
    return elements;
}

// Kept as a set so that order and repeats do not matter when it is compared with ExpectedIds. An
// element without an id contributes the empty string.
std::set<QString> HighlightedIds(const std::vector<SvgElement>& elements)
{
    std::set<QString> ids;
    for (const SvgElement& element : elements)
        if (element.classes.contains("highlighted"))
            ids.insert(element.id);
    return ids;
}

// NodeId("output", 7) gives "output-node-7".
QString NodeId(const char* side, int32_t id) { return QStringLiteral("%1-node-%2").arg(side).arg(id); }
// The two strings fill %1 and %2, then a, to and b fill %3 to %5: LineId("association", "output",
// 1, "output", 2) gives "association-output-1-output-2".
QString LineId(const char* kind, const char* from, int32_t a, const char* to, int32_t b)
{
    return QStringLiteral("%1-%2-%3-%4-%5").arg(kind, from).arg(a).arg(to).arg(b);
}

// What a mark binds, read straight from the locus: the SVG ids that must carry the highlight.
std::set<QString> ExpectedIds(const TtRep& locus, const TCandidate& candidate)
{
    std::set<QString> ids;
    // Every locus node, named by the output node it is bound to.
    for (const TtNode& node : locus.Nodes)
        ids.insert(NodeId("output", node.BoundId));
    // An immediate dominance relation highlights both of its ends and the association line between
    // them.
    for (const TtRel& rel : locus.iDomRs) {
        ids.insert(NodeId("output", rel.BoundFirst));
        ids.insert(NodeId("output", rel.BoundSecond));
        ids.insert(LineId("association", "output", rel.BoundFirst, "output", rel.BoundSecond));
    }
    // A precedence relation highlights only its line, not the nodes at its ends.
    for (const TtRel& rel : locus.iPrecRs)
        ids.insert(LineId("precedence", "output", rel.BoundFirst, "output", rel.BoundSecond));
    for (const TtGRel& rel : locus.GRs) {
        // The second end of such a relation may lie on either side. It is looked up in the
        // candidate's output, and when it is not found there it is taken as an input node.
        const bool inInput = GetNodeById(candidate.Output, rel.BoundSecond).Id == kNoNode;
        const char* side = inInput ? "input" : "output";
        ids.insert(NodeId(side, rel.BoundSecond));
        // The line always starts on the output side; only its far end changes side.
        ids.insert(LineId("g-partner", "output", rel.BoundFirst, side, rel.BoundSecond));
    }
    return ids;
}

// Matches the button's text with its mnemonic ampersand. Returns nullptr when no such button
// exists.
QMenu* ExportMenu(const qm_ui::DiagramPane& pane)
{
    for (QToolButton* button : pane.findChildren<QToolButton*>())
        if (button->text() == "&Export")
            return button->menu();
    return nullptr;
}

// Diagram coordinates are scaled by the zoom and truncated to widget pixels: a centre at (10.6,
// 20.2) with zoom 2.0 gives (21, 40).
QPoint CenterOf(const DiagramNode& node, double zoom)
{
    return QPoint(static_cast<int>(node.CenterX() * zoom), static_cast<int>(node.CenterY() * zoom));
}

} // namespace

class TestDiagram : public QObject {
    Q_OBJECT

private slots:
    void doulosHasEveryGlyphOfTheSymbolTable()
    {
        // The font must be known to the font database before anything else can be checked.
        QVERIFY(QFontDatabase::families().contains("Doulos SIL"));
        const auto symbols = LoadIpaSymbols(QM_SOURCE_DIR "/data");
        QVERIFY(symbols);
        // The table's size is pinned, so adding or removing a symbol means changing this count.
        QCOMPARE(symbols->Entries().size(), size_t{72});
        for (LabelStyle style : {LabelStyle::Segment, LabelStyle::Feature}) {
            const QFont font = qm_ui::DiagramFont(style);
            // QFontInfo reports the family actually resolved, so a silent fallback to another font
            // fails here.
            QCOMPARE(QFontInfo(font).family(), QString("Doulos SIL"));
            const QRawFont raw = QRawFont::fromFont(font);
            QVERIFY(raw.isValid());
            // Each symbol's glyph string is split into code points. A failure names the symbol and
            // the code as four or more hex digits.
            for (const auto& [symbol, glyphs] : symbols->Entries())
                for (char32_t c : QString::fromStdString(glyphs).toUcs4())
                    QVERIFY2(raw.supportsCharacter(c), qPrintable(QString("%1 U+%2").arg(symbol).arg(c, 4, 16, QChar('0'))));
        }
        // The prosody labels and the minus of the features too.
        const QRawFont raw = QRawFont::fromFont(qm_ui::DiagramFont(LabelStyle::Prosody));
        // The prosody style is checked only for these code points, not for the whole symbol table.
        for (char32_t c : {U'\u03C3', U'\u03BC', U'\u2212', U'\u03C9', U'\u03B1', U'\u202F'})
            QVERIFY(raw.supportsCharacter(c));
    }

    void gridCellsShowTheirGlyphsOrTheTypedText()
    {
        // Two entries in the symbol;glyphs form, one per line.
        const IpaSymbols symbols = IpaSymbols::FromText("S;\xCA\x83\n$;t\xCA\x83\n");
        QCOMPARE(qm_ui::CellDisplayText("S", &symbols), QString::fromUtf8("\xCA\x83"));
        QCOMPARE(qm_ui::CellDisplayText("$", &symbols), QString::fromUtf8("t\xCA\x83"));
        QCOMPARE(qm_ui::CellDisplayText("(", &symbols), QString("("));   // unlisted: as typed
        QCOMPARE(qm_ui::CellDisplayText("S", nullptr), QString("S"));    // the display is off
        // Empty typed text gives an empty string, with or without a table.
        QCOMPARE(qm_ui::CellDisplayText("", &symbols), QString());

        // Two glyphs too wide for the cell are condensed to fit, not cut at its edges
        // (drawing text into a rectangle clips it there).
        QImage image(36, 24, QImage::Format_RGB32);
        // A white background, so any non-white pixel counts as ink.
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            QFont font;
            font.setFamilies({"Doulos SIL"});
            font.setPixelSize(22); // dʒ is about 21 pixels wide at this size
            painter.setFont(font);
            // The cell spans x 12 to 23, leaving a 12-pixel margin on either side in which clipped
            // or overflowing text would show.
            qm_ui::DrawCellText(painter, QRect(12, 0, 12, 24), QString::fromUtf8("d\xCA\x92"));
        }
        int inside = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const bool ink = image.pixel(x, y) != qRgb(255, 255, 255);
                // Any ink outside the cell fails with its position.
                QVERIFY2(!ink || (x >= 12 && x <= 23), qPrintable(QString("ink at %1,%2").arg(x).arg(y))); // the cell's own pixels
                inside += ink ? 1 : 0;
            }
        // More than ten ink pixels inside shows that the text was drawn at all and not squeezed to
        // nothing.
        QVERIFY(inside > 10);
    }

    void svgHighlightsExactlyTheBoundPartsOfAGeneralAndAnIdentMark()
    {
        DiagramFixture fx;
        QVERIFY(fx.converted);
        struct Case { const char* what; TRepresentation constraint; };
        const Case cases[] = {{"general", fx.GeneralConstraint("ma")}, {"IDENT", DiagramFixture::IdentConstraint()}};
        for (const Case& c : cases) {
            // One locus per mark the constraint assigns to the fixture's candidate.
            const std::vector<TtRep> loci = fx.Loci(c.constraint);
            QVERIFY2(!loci.empty(), c.what);
            qm_ui::DiagramPane pane;
            pane.SetSymbols(&fx.symbols);
            pane.SetCandidate(fx.candidate, fx.input, fx.output);
            pane.SetMarkCount(static_cast<int>(loci.size()));
            // Every mark in turn: each selection replaces the previous highlight.
            for (const TtRep& locus : loci) {
                // The pane gets a pointer to the locus, which stays alive in loci for the whole
                // loop.
                pane.ShowMark(&locus);
                bool wellFormed = false;
                const QByteArray svg = qm_ui::DiagramSvg(pane.ExportLayout(), pane.Title());
                const std::vector<SvgElement> elements = ReadSvg(svg, &wellFormed);
                QVERIFY(wellFormed);
                const std::set<QString> expected = ExpectedIds(locus, fx.candidate);
                // At least three ids, so that an empty or near-empty expectation cannot make the
                // comparison below pass trivially.
                QVERIFY2(expected.size() >= 3, c.what);
                // Exact equality: no bound part may be left out and nothing else may be
                // highlighted.
                QCOMPARE(HighlightedIds(elements), expected);
            }

            // With the export highlight off, no element carries the class even though a mark is
            // still shown.
            pane.SetExportHighlight(false);
            QVERIFY(HighlightedIds(ReadSvg(qm_ui::DiagramSvg(pane.ExportLayout(), pane.Title()))).empty());
        }
    }

    void svgDrawsEveryImmediateDominancePairOfTheOutputAsOneLine()
    {
        DiagramFixture fx;
        QVERIFY(fx.converted);
        qm_ui::DiagramPane pane;
        pane.SetSymbols(&fx.symbols);
        pane.SetCandidate(fx.candidate, fx.input, fx.output);
        // With all features on, feature associations are drawn as well; only lines with both the
        // association and output classes are counted below.
        pane.SetAllFeatures(true);
        const std::vector<SvgElement> elements = ReadSvg(qm_ui::DiagramSvg(pane.ExportLayout(), pane.Title()));
        // Multisets, so a pair drawn twice is counted twice.
        std::multiset<QString> lines, wordLines;
        for (const SvgElement& element : elements)
            if (element.tag == "line" && element.classes.contains("association") && element.classes.contains("output"))
                (element.id.startsWith("association-output-word-") ? wordLines : lines).insert(element.id);
        // The prosodic word stands over the three feet.
        QCOMPARE(wordLines, (std::multiset<QString>{"association-output-word-output-1", "association-output-word-output-17",
                                                    "association-output-word-output-34"}));
        std::set<QString> pairs;
        for (const TPair& pair : fx.candidate.Output.iDomRs)
            pairs.insert(LineId("association", "output", pair.first, "output", pair.second));
        // The size comparison catches duplicate lines that the conversion to a set on the next
        // line would hide.
        QCOMPARE(lines.size(), pairs.size());
        QCOMPARE(std::set<QString>(lines.begin(), lines.end()), pairs);

        // Labels are text: the segments' glyphs are there as characters.
        std::multiset<QString> segments;
        for (const SvgElement& element : elements)
            if (element.classes.contains("segment") && element.classes.contains("output"))
                segments.insert(element.text);
        QCOMPARE(segments.count(QString::fromUtf8("\xC9\xA1")), size_t{0}); // no g in this form
        QCOMPARE(segments.count("d"), size_t{1});
        // Fourteen output segment labels in all.
        QCOMPARE(segments.size(), size_t{14});
    }

    // The constraint's absent part is drawn grey and dashed, node and line
    // alike; its present part is not.
    void svgDrawsAnAbsentNodeAndItsLinesDashedAndGrey()
    {
        // The first of the textbook constraints, laid out alone with default columns and options
        // and with no symbol table.
        const TRepresentation noCoda = TextbookConstraints()[0].rep;
        const DiagramLayout layout =
            LayoutConstraint(noCoda, FormColumns{}, nullptr, DiagramOptions{}, qm_ui::DiagramMeasure());
        const QByteArray svg = qm_ui::DiagramSvg(layout, "NoCoda");
        QXmlStreamReader xml(svg);
        // Id of the latest group; the rect and text read after it are assigned to that group.
        QString group;
        std::map<QString, QString> rectDash, textFill, lineDash, lineStroke;
        // Shared by groups and lines, keyed by id. Looking up an unknown id with operator[]
        // inserts and returns an empty list, so contains on it is false.
        std::map<QString, QStringList> classes;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            const auto attributes = xml.attributes();
            const QString tag = xml.name().toString();
            if (tag == "g") {
                group = attributes.value("id").toString();
                classes[group] = attributes.value("class").toString().split(' ');
            } else if (tag == "rect" && !group.isEmpty()) {
                rectDash[group] = attributes.value("stroke-dasharray").toString();
            } else if (tag == "text" && !group.isEmpty()) {
                textFill[group] = attributes.value("fill").toString();
            } else if (tag == "line") {
                const QString id = attributes.value("id").toString();
                classes[id] = attributes.value("class").toString().split(' ');
                lineDash[id] = attributes.value("stroke-dasharray").toString();
                lineStroke[id] = attributes.value("stroke").toString();
            }
        }
        QVERIFY(!xml.hasError());
        // name() gives the #rrggbb form, so the export must write this colour in that same form
        // for the comparisons to match.
        const QString grey = qm_ui::DiagramColours{}.absent.name();
        QVERIFY(classes["constraint-node-6"].contains("absent"));
        QVERIFY(!rectDash["constraint-node-6"].isEmpty());
        QCOMPARE(textFill["constraint-node-6"], grey);
        for (const char* present : {"constraint-node-1", "constraint-node-2", "constraint-node-3"}) {
            QVERIFY2(!classes[present].contains("absent"), present);
            QVERIFY2(rectDash[present].isEmpty(), present);
            QVERIFY2(textFill[present] != grey, present);
        }
        // The dominance line that reaches the absent node 6 must be dashed and grey; the one to
        // the present node 2 must not.
        const QString absentLine = "dominance-constraint-1-constraint-6";
        const QString presentLine = "dominance-constraint-1-constraint-2";
        QVERIFY(classes[absentLine].contains("absent"));
        QVERIFY(!lineDash[absentLine].isEmpty());
        QCOMPARE(lineStroke[absentLine], grey);
        QVERIFY(!classes[presentLine].contains("absent"));
        QVERIFY(lineStroke[presentLine] != grey);
        // count rather than operator[], so the check does not create the key it is looking for.
        QVERIFY(classes.count("association-constraint-2-constraint-3"));
    }

    void svgAndPdfFilesAreWrittenAndReadBack()
    {
        DiagramFixture fx;
        QVERIFY(fx.converted);
        qm_ui::DiagramPane pane;
        pane.SetSymbols(&fx.symbols);
        pane.SetCandidate(fx.candidate, fx.input, fx.output);
        // The temporary folder and the files in it are removed when the test ends.
        QTemporaryDir dir;
        const QString svgPath = dir.filePath("figure.svg");
        const QString pdfPath = dir.filePath("figure.pdf");
        QVERIFY(pane.ExportSvg(svgPath));
        QVERIFY(pane.ExportPdf(pdfPath));
        QSvgRenderer renderer(svgPath);
        QVERIFY(renderer.isValid());
        // The SVG's own size is the layout size rounded up to whole pixels: a width of 412.3 gives
        // 413.
        QCOMPARE(renderer.defaultSize(), QSize(static_cast<int>(std::ceil(pane.ExportLayout().width)),
                                               static_cast<int>(std::ceil(pane.ExportLayout().height))));
        QFile pdf(pdfPath);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // Text kept as text: the glyphs come from an embedded font with a map back to characters.
        QVERIFY(bytes.contains("/FontFile"));
        QVERIFY(bytes.contains("/ToUnicode"));
        // Writing into a folder that does not exist fails instead of creating the folder.
        QVERIFY(!pane.ExportSvg(dir.filePath("no-such-folder/figure.svg")));
    }

    // A repaint draws only what reaches into the exposed part; every pixel of
    // that part must come out as drawing everything gives it. Tiles of odd
    // sizes cover a 50-cell candidate with all features and a mark; each is
    // drawn both ways on the same small image, so that only what was left out
    // can differ.
    void aPartRepaintedGivesThePixelsOfTheWholeDrawing()
    {
        DiagramFixture fx;
        QVERIFY(fx.converted);
        const std::vector<TtRep> loci = fx.Loci(fx.GeneralConstraint("i"));
        QVERIFY(!loci.empty());
        qm_ui::DiagramPane pane;
        pane.SetSymbols(&fx.symbols);
        pane.SetCandidate(fx.candidate, fx.input, fx.output);
        pane.SetAllFeatures(true);
        // A mark is shown so that the highlight drawing is among what the partial repaint must
        // reproduce.
        pane.ShowMark(&loci.front());
        const DiagramLayout layout = pane.ExportLayout();
        QVERIFY(layout.HighlightCount() > 0);

        auto draw = [&](const QRect& tile, bool partOnly) {
            QImage image(tile.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::magenta); // anything left unpainted shows
            QPainter painter(&image);
            // Both ways draw in diagram coordinates; the shift puts the tile's top-left corner at
            // the image's origin.
            painter.translate(-tile.topLeft());
            if (partOnly)
                qm_ui::PaintDiagramArea(painter, layout, tile);
            else
                qm_ui::PaintDiagram(painter, layout);
            // The painter is ended before the image is returned, so all of its painting is in the
            // image.
            painter.end();
            return image;
        };
        const QRect whole(0, 0, static_cast<int>(layout.width), static_cast<int>(layout.height));
        int tiles = 0, differing = 0;
        // Tiles of 73 by 47 pixels are stepped across the layout. At the right and bottom edges
        // they are clipped to the whole, so for a width of 1000 the last tile in a row starts at
        // 949 and is 51 wide.
        for (int y = 0; y < whole.height(); y += 47)
            for (int x = 0; x < whole.width(); x += 73) {
                const QRect tile = QRect(x, y, 73, 47).intersected(whole);
                ++tiles;
                if (draw(tile, true) != draw(tile, false))
                    ++differing;
            }
        // More than a hundred tiles means that many tile edges cut through the drawing.
        QVERIFY(tiles > 100);
        QCOMPARE(differing, 0);
    }

    // The export menu asks the services for the file, never in the folder the
    // program was started in: first in the documents folder (or home), then
    // where the last figure went.
    void theExportMenuAsksForAFileAwayFromTheWorkingFolderThenWhereTheLastFigureWent()
    {
        DiagramFixture fx;
        QVERIFY(fx.converted);
        // The fake records every save request and answers each one from saveChoices in turn.
        qm::testing::FakeServices services;
        qm_ui::DiagramPane pane;
        pane.SetServices(&services);
        pane.SetCandidate(fx.candidate, fx.input, fx.output);
        QTemporaryDir workingFolder, figures;
        const QString startedIn = QDir::currentPath();
        // The working folder is moved to a fresh temporary folder so it can be told apart from the
        // start folder offered.
        QVERIFY(QDir::setCurrent(workingFolder.path()));
        QAction* exportSvg = ExportMenu(pane)->actions().value(0);
        QVERIFY(exportSvg);

        // Three triggers: the first is cancelled, the second writes a figure, the third is
        // cancelled.
        services.saveChoices = {std::nullopt, qm_ui::ToPath(figures.filePath("first figure")), std::nullopt};
        for (int i = 0; i < 3; ++i)
            exportSvg->trigger();
        // Restored before any check that can return early, so a failure does not leave the process
        // in a folder about to be removed.
        QVERIFY(QDir::setCurrent(startedIn));

        // Each trigger asks once, whether it is cancelled or not.
        QCOMPARE(services.saveRequests.size(), size_t{3});
        const std::filesystem::path first = services.saveRequests[0].startFolder;
        QVERIFY(first.is_absolute());
        QVERIFY(std::filesystem::is_directory(first));
        QVERIFY(first != qm_ui::ToPath(workingFolder.path()));
        for (const auto& request : services.saveRequests) {
            QCOMPARE(request.title, std::string("Export as SVG"));
            QCOMPARE(request.filter, std::string("SVG files|*.svg"));
            QCOMPARE(request.suggestedName, std::string("diagram.svg"));
        }
        // A cancelled request does not move the start folder.
        QCOMPARE(services.saveRequests[1].startFolder, first);
        // After a figure is written, the next request starts in that figure's folder, as an
        // absolute path.
        QCOMPARE(services.saveRequests[2].startFolder, qm_ui::ToPath(QDir(figures.path()).absolutePath()));
        // The chosen name had no extension; ".svg" was added to it.
        QVERIFY(QFileInfo::exists(figures.filePath("first figure.svg")));
    }

    // The name chosen ("fig") becomes fig.svg, and that name is the one asked
    // about; Cancel writes nothing. A figure that cannot be written is told.
    void exportingOverAFigureAsksAboutTheFinalName()
    {
        DiagramFixture fx;
        QVERIFY(fx.converted);
        qm::testing::FakeServices services;
        qm_ui::DiagramPane pane;
        pane.SetServices(&services);
        pane.SetCandidate(fx.candidate, fx.input, fx.output);
        QTemporaryDir figures;
        QMenu* menu = ExportMenu(pane);
        QVERIFY(menu);

        // Menu item index, file extension and the bytes a freshly written file of that kind starts
        // with.
        for (const auto& [item, extension, start] : {std::tuple{0, ".svg", QByteArray("<?xml")},
                                                     std::tuple{1, ".pdf", QByteArray("%PDF")}}) {
            const QString file = figures.filePath(QStringLiteral("fig") + QLatin1String(extension));
            {
                // An existing figure with known content, to be kept or replaced.
                QFile old(file);
                QVERIFY(old.open(QIODevice::WriteOnly));
                old.write("precious");
            }
            // First refuse, then accept the replacement of the same file.
            for (bool replace : {false, true}) {
                services.replaceQuestions.clear();
                // One answer for the one question expected in each round.
                services.replaceAnswers = {replace};
                services.saveChoices = {qm_ui::ToPath(figures.filePath("fig"))};
                menu->actions().value(item)->trigger();
                // Exactly one question, about the name with its extension added, not the bare name
                // that was chosen.
                QCOMPARE(services.replaceQuestions,
                         std::vector<std::string>{"The file \"fig" + std::string(extension) +
                                                  "\" already exists. Replace it?"});
                QFile written(file);
                QVERIFY(written.open(QIODevice::ReadOnly));
                const QByteArray bytes = written.readAll();
                // A replaced file starts with its format's header; a refused one keeps the old
                // bytes.
                if (replace)
                    QVERIFY2(bytes.startsWith(start), extension);
                else
                    QCOMPARE(bytes, QByteArray("precious"));
            }
        }
        // No temporary file is left beside the figures.
        QCOMPARE(QDir(figures.path()).entryList(QDir::Files), (QStringList{"fig.pdf", "fig.svg"}));
        QVERIFY(services.messages.empty());
        QVERIFY(services.warnings.empty());

        // A folder that does not exist, so the PDF export cannot be written.
        services.saveChoices = {qm_ui::ToPath(figures.filePath("no-such-folder/fig"))};
        menu->actions().value(1)->trigger();
        QCOMPARE(services.warnings.size(), size_t{1});
        QCOMPARE(services.warnings[0].title, std::string("Export"));
        const std::string unwritten = figures.filePath("no-such-folder/fig.pdf").toStdString();
        // The warning gives the full path, with its extension added.
        QCOMPARE(services.warnings[0].sentence, "The diagram could not be written to " + unwritten + ".");
        // The failure is reported only as a warning, not also as a message.
        QVERIFY(services.messages.empty());
    }

    void clickingASegmentShowsItsFeaturesAndHoveringDescribesIt()
    {
        DiagramFixture fx;
        QVERIFY(fx.converted);
        qm_ui::DiagramPane pane;
        pane.resize(900, 600);
        pane.SetSymbols(&fx.symbols);
        pane.SetCandidate(fx.candidate, fx.input, fx.output);
        pane.show();
        // Waits until the pane is shown and laid out, so that clicks reach the drawn nodes.
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        qm_ui::DiagramView* view = pane.CandidateView();
        auto features = [&] {
            return std::count_if(view->Diagram().nodes.begin(), view->Diagram().nodes.end(),
                                 [](const DiagramNode& n) { return n.tier == DiagramTier::Feature; });
        };
        QCOMPARE(features(), 0);
        // The output column of the first d, counted from 1: in a form "pada" find gives 2, so the
        // column is 3.
        const int32_t d = static_cast<int32_t>(fx.output.form.find('d') + 1);
        // The output moves down when a band of features opens above it: look the segment up each time.
        auto segmentAt = [&] {
            // FindNode gives the node's index in the diagram's node list.
            return CenterOf(view->Diagram().nodes[view->Diagram().FindNode(DiagramSide::Output, d)], view->Zoom());
        };
        QTest::mouseClick(view, Qt::LeftButton, {}, segmentAt());
        // The click opens one feature node for each feature the table lists for d.
        QCOMPARE(features(), static_cast<long>(fx.table.Lookup('d').size()));
        QTest::qWait(QApplication::doubleClickInterval() + 50); // two clicks, not a double click
        QTest::mouseClick(view, Qt::LeftButton, {}, segmentAt());
        // A second single click on the same segment closes its features again.
        QCOMPARE(features(), 0);

        // Zoomed in, the same click still finds the segment.
        pane.SetZoom(2.0);
        // At a new zoom the view takes its size hint, so the whole diagram fits the view at the
        // new scale.
        QCOMPARE(view->size(), view->sizeHint());
        QTest::mouseClick(view, Qt::LeftButton, {}, segmentAt());
        QVERIFY(features() > 0);
        pane.SetAllFeatures(true);
        QVERIFY(features() > 14 * 10);

        // A tooltip event at the segment's centre, with the matching global position.
        QHelpEvent hover(QEvent::ToolTip, segmentAt(), view->mapToGlobal(segmentAt()));
        QApplication::sendEvent(view, &hover);
        // For d in column 3 the tip reads "3: ROOT", then "d  (typed d)", then "column 3".
        QCOMPARE(QToolTip::text(), QString("%1: ROOT\nd  (typed d)\ncolumn %1").arg(d));
    }

    void theTitleCountsTheMarksAndCtrlWheelZooms()
    {
        qm_ui::DiagramPane pane;
        QStringList titles;
        // Records each title the pane emits, in order.
        connect(&pane, &qm_ui::DiagramPane::titleChanged, [&](const QString& title) { titles << title; });
        pane.SetMarkCount(0);
        pane.SetMarkCount(1);
        pane.SetMarkCount(12);
        // Zero marks reads "no marks" and one mark is singular.
        QCOMPARE(titles, QStringList({"Diagram: no marks", "Diagram: 1 mark", "Diagram: 12 marks"}));
        const double before = pane.Zoom();
        // One wheel notch forward, 120 eighths of a degree, with Ctrl held.
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), {}, QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(pane.CandidateView(), &wheel);
        // Only the direction is checked: the zoom grew, by whatever step.
        QVERIFY(pane.Zoom() > before);
    }
};

// Builds the application and runs each private slot in turn. The moc include is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestDiagram)
#include "test_diagram.moc"
