// The View menu in the window: typed symbols drawn as IPA in the grids, the
// ROOT items' tooltips, the diagram dock, and a mark chosen in the violation
// list shown in the diagram and in the grid cells of its segments.

#include "ui_harness.h"

#include "model/node_store.h"
#include "ui/diagram_style.h"
#include "ui/diagram_view.h"
#include "ui/grid_widget.h"

#include <QAbstractButton>
#include <QDockWidget>
#include <QHelpEvent>
#include <QSplitter>
#include <QToolTip>

#include <set>

using namespace qm_test;

namespace {

const QString kSh = QString::fromUtf8("\xCA\x83");    // ʃ, typed S
const QString kSchwa = QString::fromUtf8("\xC9\x99"); // ə, typed @
const QString kEng = QString::fromUtf8("\xC5\x8B");   // ŋ, typed N

QStringList CellTexts(const qm_ui::GridWidget& grid, int count)
{
    QStringList texts;
    for (int column = 0; column < count; ++column)
        texts << grid.CellText(column);
    return texts;
}

// The offscreen platform leaves a closed menu the active window; a user's
// next key goes to the main window.
void BackToTheWindow(Harness& h)
{
    QApplication::setActiveWindow(h.window.get());
    QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
}

void ClickConvert(Harness& h) { ClickFace(h.Find<QToolButton>("ToolButton2")); }
void ClickViolations(Harness& h) { ClickFace(h.Find<QToolButton>("ToolButton1")); }

const qm::DiagramLayout& CandidateDiagram(const Harness& h)
{
    return h.window->Diagram()->CandidateView()->Diagram();
}

std::set<std::pair<qm::DiagramSide, int32_t>> HighlightedNodes(const qm::DiagramLayout& layout)
{
    std::set<std::pair<qm::DiagramSide, int32_t>> nodes;
    for (const qm::DiagramNode& node : layout.nodes)
        if (node.highlighted)
            nodes.insert({node.side, node.id});
    return nodes;
}

// The tooltip a resting pointer brings up over a tree item.
QString TipOver(QTreeWidget* tree, QTreeWidgetItem* item)
{
    QToolTip::hideText();
    tree->scrollToItem(item);
    const QPoint at = tree->visualItemRect(item).center();
    QHelpEvent hover(QEvent::ToolTip, at, tree->viewport()->mapToGlobal(at));
    QApplication::sendEvent(tree->viewport(), &hover);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// A voiceless output segment whose input correspondent is voiced.
constexpr const char* kIdentVoiceTree = "Nodes\r\n\t1: ROOT\r\n\t2: - voice\r\n\t3: + voice\r\n"
                                        "Precedence\r\nImmediate Precedence\r\nDominance\r\n"
                                        "Immediate Dominance\r\n\t1 ^ 2\r\nK\r\nG\r\n\tI:1 G 3\r\n";

} // namespace

class TestViewMenu : public QObject {
    Q_OBJECT
private slots:
    void theViewMenuSitsBeforeHelpWithTwoToggles();
    void showIpaDrawsGlyphsAndTheCellsKeepTheTypedBytes();
    void rootItemsTellTheirSegmentAsConverted();
    void aViolationListOfOtherFormsSaysItIsOutOfDate();
    void theDiagramToggleShowsTheDockAndHidingItKeepsTheLayout();
    void aChosenMarkIsHighlightedInTheDiagramAndTheGrids_data();
    void aChosenMarkIsHighlightedInTheDiagramAndTheGrids();
};

void TestViewMenu::theViewMenuSitsBeforeHelpWithTwoToggles()
{
    Harness h;
    QStringList top;
    for (QAction* action : h.window->menuBar()->actions())
        top << action->text();
    QVERIFY(top.contains("&View"));
    // After the menus that were there before it, and before Help (the Tableau menu comes between).
    QCOMPARE(top.indexOf("&View"), top.indexOf("Co&rrespondence") + 1);
    QVERIFY(top.indexOf("&View") < top.indexOf("&Help"));
    QCOMPARE(Captions(*TopMenu(h, "&View")), (QStringList{"Show &IPA", "&Diagram"}));

    struct Toggle {
        const char* name;
        bool checked;
        const char* keys;
    };
    for (const Toggle& toggle : {Toggle{"ShowIpa1", true, "Ctrl+I"}, Toggle{"Diagram1", false, "Ctrl+D"}}) {
        QAction* action = h.Action(toggle.name);
        QVERIFY2(action, toggle.name);
        QVERIFY(action->isCheckable());
        QCOMPARE(action->isChecked(), toggle.checked);
        QCOMPARE(action->shortcut(), QKeySequence(toggle.keys)); // shown beside the caption
    }
}

void TestViewMenu::showIpaDrawsGlyphsAndTheCellsKeepTheTypedBytes()
{
    Harness h;
    auto* input = h.Find<qm_ui::GridWidget>("sgInput");
    auto* constraint = h.Find<qm_ui::GridWidget>("sgConstraint");
    QVERIFY(TypeInto(h, "sgInput", "S@Nt"));
    QVERIFY(TypeInto(h, "sgOutput", "S@Nt"));
    QVERIFY(TypeInto(h, "sgConstraint", "S"));
    QCOMPARE(h.wb->InputGrid().GridText(), std::string("S@Nt"));
    QCOMPARE(CellTexts(*input, 5), (QStringList{kSh, kSchwa, kEng, "t", ""}));
    QCOMPARE(constraint->CellText(0), kSh);
    const QImage glyphs = input->grab().toImage();

    QVERIFY(ChooseFromMenuBar(h, {"&View", "Show &IPA"}));
    QVERIFY(!h.Action("ShowIpa1")->isChecked());
    QCOMPARE(CellTexts(*input, 5), (QStringList{"S", "@", "N", "t", ""}));
    QCOMPARE(constraint->CellText(0), QString("S"));
    QVERIFY(input->grab().toImage() != glyphs); // drawn anew, not only said

    // Control+I in a grid turns it back on and types nothing.
    QTest::keyClick(input, Qt::Key_I, Qt::ControlModifier);
    QVERIFY(h.Action("ShowIpa1")->isChecked());
    QCOMPARE(CellTexts(*input, 5), (QStringList{kSh, kSchwa, kEng, "t", ""}));
    QCOMPARE(input->grab().toImage(), glyphs);
    QCOMPARE(h.wb->InputGrid().GridText(), std::string("S@Nt"));

    // The diagram's segments follow the same choice.
    ClickConvert(h);
    QVERIFY(h.services.messages.empty());
    const auto segmentLabel = [&] {
        const qm::DiagramLayout& layout = CandidateDiagram(h);
        const int index = layout.FindNode(qm::DiagramSide::Output, 1);
        return index < 0 ? QString("(none)") : QString::fromStdString(layout.nodes[static_cast<size_t>(index)].label);
    };
    QCOMPARE(segmentLabel(), kSh);
    QVERIFY(ChooseFromMenuBar(h, {"&View", "Show &IPA"}));
    QCOMPARE(segmentLabel(), QString("S"));
}

void TestViewMenu::rootItemsTellTheirSegmentAsConverted()
{
    Harness h;
    // Typed from the fourth column: ids count form positions, the tip names the grid column.
    QVERIFY(TypeInto(h, "sgInput", "Sa", 3));
    QVERIFY(TypeInto(h, "sgOutput", "aS"));
    QVERIFY(TypeInto(h, "sgConstraint", "a"));
    ClickConvert(h);
    QVERIFY(h.services.messages.empty());
    auto* tvInput = h.Find<QTreeWidget>("tvInput");
    auto* tvOutput = h.Find<QTreeWidget>("tvOutput");
    tvInput->expandAll();
    tvOutput->expandAll();

    QTreeWidgetItem* inputRoot = FindItem(tvInput, "1: ROOT");
    QVERIFY(inputRoot);
    QCOMPARE(TipOver(tvInput, inputRoot), kSh + "  (typed S)\ncolumn 4");
    QCOMPARE(TipOver(tvInput, FindItem(tvInput, "2: ROOT")), "a  (typed a)\ncolumn 5");
    QCOMPARE(TipOver(tvOutput, FindItem(tvOutput, "2: ROOT")), kSh + "  (typed S)\ncolumn 2");
    // Beside each ROOT label its glyphs; the label stays as it was.
    QCOMPARE(inputRoot->text(1), kSh);
    QCOMPARE(FindItem(tvInput, "2: ROOT")->text(1), QString("a"));
    QCOMPARE(FindItem(tvOutput, "2: ROOT")->text(1), kSh);
    QCOMPARE(FindItem(tvInput, "Nodes")->text(1), QString());
    QCOMPARE(FindItem(h.Find<QTreeWidget>("tvConstraint"), "1: ROOT")->text(1), QString("a"));
    // Anything but a ROOT keeps the tree's own tip.
    QTreeWidgetItem* feature = nullptr;
    for (int i = 0; i < tvInput->topLevelItem(0)->childCount() && !feature; ++i)
        if (!tvInput->topLevelItem(0)->child(i)->text(0).endsWith("ROOT"))
            feature = tvInput->topLevelItem(0)->child(i);
    QVERIFY(feature);
    QCOMPARE(feature->text(1), QString());
    QCOMPARE(TipOver(tvInput, feature), QString("The Input"));
    QCOMPARE(TipOver(tvInput, FindItem(tvInput, "Immediate Dominance")), QString("The Input"));

    // Typing over the grid changes nothing until the next conversion.
    QVERIFY(TypeInto(h, "sgInput", "@@@@@@"));
    QCOMPARE(TipOver(tvInput, FindItem(tvInput, "1: ROOT")), kSh + "  (typed S)\ncolumn 4");
    QCOMPARE(FindItem(tvInput, "1: ROOT")->text(1), kSh);
    ClickConvert(h);
    tvInput->expandAll();
    QCOMPARE(TipOver(tvInput, FindItem(tvInput, "1: ROOT")), kSchwa + "  (typed @)\ncolumn 1");
    QCOMPARE(FindItem(tvInput, "1: ROOT")->text(1), kSchwa);
    // A ROOT's label edited to another id names that position's segment.
    QTreeWidgetItem* root = FindItem(tvInput, "1: ROOT");
    root->setText(0, "6: ROOT");
    QCOMPARE(root->text(0), QString("6: ROOT"));
    QCOMPARE(root->text(1), kSchwa);
    QCOMPARE(h.wb->InputTree().FindFirst("6: ROOT") != nullptr, true);
}

void TestViewMenu::aViolationListOfOtherFormsSaysItIsOutOfDate()
{
    Harness h;
    QVERIFY(TypeInto(h, "sgInput", "pat"));
    QVERIFY(TypeInto(h, "sgOutput", "pad"));
    QVERIFY(TypeInto(h, "sgConstraint", "d"));
    ClickConvert(h);
    auto* list = h.Find<QTreeWidget>("tvVLoci");
    QVERIFY(!list->isHeaderHidden());
    const QColor usualText = list->palette().color(QPalette::Text);
    QCOMPARE(list->headerItem()->text(0), QString("Violation Marks"));
    ClickViolations(h);
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->headerItem()->text(0), QString("Violation Marks"));

    // A new constraint, converted: the marks shown are those of [d].
    QVERIFY(TypeInto(h, "sgConstraint", "p"));
    ClickConvert(h);
    QCOMPARE(list->headerItem()->text(0), QString("Violation Marks (out of date)"));
    QCOMPARE(list->palette().color(QPalette::Text), QColor(Qt::gray));
    QCOMPARE(list->topLevelItemCount(), 1);

    ClickViolations(h);
    QCOMPARE(list->headerItem()->text(0), QString("Violation Marks"));
    QCOMPARE(list->palette().color(QPalette::Text), usualText);
}

void TestViewMenu::theDiagramToggleShowsTheDockAndHidingItKeepsTheLayout()
{
    Harness h;
    auto* dock = h.Find<QDockWidget>("dkDiagram");
    QVERIFY(dock);
    QVERIFY(dock->isHidden());
    QWidget* trees = h.Find<QSplitter>("Splitter1");
    QWidget* input = h.Find<QWidget>("sgInput");
    const QRect treesBefore = trees->geometry();
    const QRect inputBefore = input->geometry();
    const int windowHeight = h.window->height();

    QVERIFY(ChooseFromMenuBar(h, {"&View", "&Diagram"}));
    QTRY_VERIFY(dock->isVisible());
    QVERIFY(h.Action("Diagram1")->isChecked());
    QVERIFY(h.wb->DiagramShown());
    QCOMPARE(dock->windowTitle(), QString("Diagram: no marks"));
    QTRY_VERIFY(dock->height() > 150); // room for a diagram, below the trees
    QVERIFY(dock->geometry().top() >= trees->mapTo(h.window.get(), QPoint(0, trees->height())).y());
    QCOMPARE(input->geometry(), inputBefore);

    BackToTheWindow(h);
    QVERIFY(ChooseByAccelerators(h, "vd"));
    QTRY_VERIFY(dock->isHidden());
    QVERIFY(!h.Action("Diagram1")->isChecked());
    QTRY_COMPARE(trees->geometry(), treesBefore);
    QCOMPARE(input->geometry(), inputBefore);
    QCOMPARE(h.window->height(), windowHeight); // the room made for the dock is given back

    // Control+D from a grid shows it; the dock's own close button is the menu's toggle too.
    BackToTheWindow(h);
    QTest::mouseClick(input, Qt::LeftButton, {}, h.Find<qm_ui::GridWidget>("sgInput")->CellRect(0).center());
    QTest::keyClick(input, Qt::Key_D, Qt::ControlModifier);
    QTRY_VERIFY(dock->isVisible());
    QCOMPARE(h.wb->InputGrid().GridText(), std::string());
    auto* close = dock->findChild<QAbstractButton*>("qt_dockwidget_closebutton");
    QVERIFY(close);
    QTest::mouseClick(close, Qt::LeftButton);
    QTRY_VERIFY(dock->isHidden());
    QVERIFY(!h.wb->DiagramShown());
    QVERIFY(!h.Action("Diagram1")->isChecked());
    QTRY_COMPARE(trees->geometry(), treesBefore);

    // Floating, it is a window of its own; closing the main window with it open is no choice of the user's.
    h.Action("Diagram1")->trigger();
    dock->setFloating(true);
    QTRY_VERIFY(dock->isVisible());
    QCOMPARE(h.window->height(), windowHeight); // the room made for it docked is given back
    h.window.reset();
    QVERIFY(h.wb->DiagramShown());
}

void TestViewMenu::aChosenMarkIsHighlightedInTheDiagramAndTheGrids_data()
{
    QTest::addColumn<bool>("ident");
    QTest::newRow("general mark") << false;
    QTest::newRow("IDENT mark") << true;
}

void TestViewMenu::aChosenMarkIsHighlightedInTheDiagramAndTheGrids()
{
    QFETCH(bool, ident);
    Harness h;
    QVERIFY(ChooseFromMenuBar(h, {"&View", "&Diagram"}));
    if (ident) {
        QVERIFY(TypeInto(h, "sgInput", "da"));
        QVERIFY(TypeInto(h, "sgOutput", "ta"));
    } else {
        QVERIFY(TypeInto(h, "sgInput", "pata"));
        QVERIFY(TypeInto(h, "sgOutput", "pata"));
        QVERIFY(TypeInto(h, "sgConstraint", "ta"));
    }
    QVERIFY(ChooseByAccelerators(h, "ra")); // Correspondence > Add 1:1
    if (ident) {
        QVERIFY(ChooseFromPopup([&] { ClickArrow(h.Find<QToolButton>("ToolButton2")); }, {"&Input and output"}));
        const QString file = h.folder.filePath("voice.constraint");
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(kIdentVoiceTree);
        out.close();
        h.services.fileChoice = ToPath(file);
        QVERIFY(ChooseFromMenuBar(h, {"&File", "&Load"}));
    } else {
        ClickConvert(h);
    }
    ClickViolations(h);
    QVERIFY(h.services.messages.empty());
    QCOMPARE(h.wb->VLoci().size(), size_t{1});
    auto* dock = h.Find<QDockWidget>("dkDiagram");
    QCOMPARE(dock->windowTitle(), QString("Diagram: 1 mark"));
    QVERIFY(HighlightedNodes(CandidateDiagram(h)).empty()); // nothing chosen yet

    // An item deep under the numbered item: the first node of its "Nodes".
    auto* list = h.Find<QTreeWidget>("tvVLoci");
    QTreeWidgetItem* nodeItem = list->topLevelItem(0)->child(0)->child(0);
    QVERIFY(nodeItem);
    ClickItem(list, nodeItem);

    using Side = qm::DiagramSide;
    const qm::TCandidate& candidate = h.wb->Candidate();
    std::set<std::pair<Side, int32_t>> expected;
    std::vector<int> inputCells, outputCells;
    if (ident) {
        // The output t with its "- voice", and the voice of the input d it corresponds to.
        int32_t outputVoice = -1, inputVoice = -1;
        for (const qm::TPair& pair : candidate.Output.iDomRs)
            if (pair.first == 1 && qm::GetNodeById(candidate.Output, pair.second).Name == "voice")
                outputVoice = pair.second;
        for (const qm::TPair& pair : candidate.Input.iDomRs)
            if (pair.first == 1 && qm::GetNodeById(candidate.Input, pair.second).Name == "voice")
                inputVoice = pair.second;
        QVERIFY(outputVoice > 0 && inputVoice > 0);
        QCOMPARE(qm::GetNodeById(candidate.Input, inputVoice).Value, 1);
        expected = {{Side::Output, 1}, {Side::Output, outputVoice}, {Side::Input, inputVoice}};
        inputCells = {0};
        outputCells = {0};
    } else {
        // "ta" is bound at the output's 3 and 4: both ROOTs and every node bound under them.
        for (const qm::TtNode& node : h.wb->VLoci()[0].Nodes)
            expected.insert({Side::Output, node.BoundId});
        QVERIFY(expected.count({Side::Output, 3}) && expected.count({Side::Output, 4}));
        QVERIFY(!expected.count({Side::Output, 1}) && !expected.count({Side::Output, 2}));
        outputCells = {2, 3};
    }
    QCOMPARE(HighlightedNodes(CandidateDiagram(h)), expected);
    QCOMPARE(h.Find<qm_ui::GridWidget>("sgInput")->HighlightedColumns(), inputCells);
    auto* outputGrid = h.Find<qm_ui::GridWidget>("sgOutput");
    QCOMPARE(outputGrid->HighlightedColumns(), outputCells);
    const QImage drawn = outputGrid->grab().toImage();
    const QRect cell = outputGrid->CellRect(outputCells.front());
    QCOMPARE(QColor(drawn.pixel(cell.left() + 2, cell.top() + 2)), qm_ui::DiagramColours{}.highlightFill);

    // The numbered item itself chooses the same mark; clearing the list clears the highlight.
    ClickItem(list, list->topLevelItem(0));
    QCOMPARE(HighlightedNodes(CandidateDiagram(h)), expected);
    h.Action("ClearViolations1")->trigger();
    QVERIFY(HighlightedNodes(CandidateDiagram(h)).empty());
    QVERIFY(outputGrid->HighlightedColumns().empty());
    QCOMPARE(dock->windowTitle(), QString("Diagram: no marks"));
}

QTEST_MAIN(TestViewMenu)
#include "test_view_menu.moc"
