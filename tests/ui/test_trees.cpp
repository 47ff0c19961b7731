// The tree views through real mouse and key events: selection, the Delete
// key, in-place editing, expanding, focus and the pop-up menu.

#include "ui_harness.h"

#include "model/node_values.h"
#include "trees/labels.h"
#include "ui/image_list.h"
#include "ui/tree_view.h"

#include <QLineEdit>
#include <QTimer>

using namespace qm_test;

namespace {

// An input of two roots with one precedence pair, shown in the input tree.
void ShowSmallInput(Harness& h)
{
    qm::TRepresentation input;
    input.Nodes = {qm::TNode{"ROOT", 0, 1}, qm::TNode{"ROOT", 0, 2}};
    input.PrecRs = {{1, 2}};
    h.window->Run([&] { h.wb->ShowRepresentation(qm::kTagInput, input); });
}

QStringList SelectedLabels(const qm::TreeModel& model)
{
    QStringList labels;
    for (const qm::TreeItem* item : model.SelectedItems())
        labels << QString::fromStdString(item->label);
    return labels;
}

QStringList ViewSelectedLabels(QTreeWidget* tree)
{
    QStringList labels;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->isSelected())
            labels << (*it)->text(0);
    return labels;
}

} // namespace

class TestTrees : public QObject {
    Q_OBJECT
private slots:
    void clickAndControlClickSelect();
    void itemPicturesFollowTheModel();
    void violationListSelectsOneItem();
    void focusMakesATreeCurrent();
    void deleteOnAHeadingEmptiesIt();
    void deleteOnANodeRemovesItAndRebuildsTheRepresentation();
    void editingALabelInPlaceChangesOnlyTheTree();
    void anEditEndingAfterTheItemsChangedIsDropped();
    void arrowKeysSelectTheItemMovedTo();
    void expandButtonClickChangesOnlyThatItem();
    void popupActsOnTheTreeItWasOpenedIn();
    void relationFromTwoSelectedNodes();
    void popupMovesNodesToAbsentAndShiftDeleteTakesTheirRelations();
};

void TestTrees::clickAndControlClickSelect()
{
    Harness h;
    auto* tree = h.Find<QTreeWidget>("tvOutput");
    const qm::TreeModel& model = h.wb->OutputTree();
    ClickItem(tree, FindItem(tree, "Nodes"));
    QCOMPARE(SelectedLabels(model), QStringList{"Nodes"});
    QCOMPARE(model.Primary()->label, std::string("Nodes"));

    ClickItem(tree, FindItem(tree, "Dominance"), Qt::ControlModifier);
    QCOMPARE(SelectedLabels(model), (QStringList{"Nodes", "Dominance"}));
    QCOMPARE(model.Primary()->label, std::string("Dominance"));
    QCOMPARE(ViewSelectedLabels(tree), (QStringList{"Nodes", "Dominance"}));
    QCOMPARE(tree->currentItem(), FindItem(tree, "Dominance"));

    // A Control click on a selected item deselects it; it is still the primary one.
    ClickItem(tree, FindItem(tree, "Nodes"), Qt::ControlModifier);
    QCOMPARE(SelectedLabels(model), QStringList{"Dominance"});
    QCOMPARE(model.Primary()->label, std::string("Nodes"));

    // Shift gives no range: the click selects the one item.
    ClickItem(tree, FindItem(tree, "K"), Qt::ShiftModifier);
    QCOMPARE(SelectedLabels(model), QStringList{"K"});
    QCOMPARE(ViewSelectedLabels(tree), QStringList{"K"});

    // A right click changes no selection.
    QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, tree->visualItemRect(FindItem(tree, "G")).center());
    QCOMPARE(SelectedLabels(model), QStringList{"K"});
    QCOMPARE(tree->currentItem(), FindItem(tree, "K"));
}

void TestTrees::itemPicturesFollowTheModel()
{
    Harness h;
    // A foot without a head: a warning and an error above the nodes.
    h.window->Run([&] {
        h.wb->FillGrid(h.wb->OutputGrid(), "(.{ta};)");
        h.wb->Run(qm::Command::ConvertOutput);
    });
    auto* tree = h.Find<QTreeWidget>("tvOutput");
    auto picture = [&](const QString& label) { return FindItem(tree, label)->icon(0).pixmap(qm_ui::kImageSize).toImage(); };
    QCOMPARE(picture("No head feet specified"), qm_ui::ImageListPixmap(6).toImage());
    QCOMPARE(picture("Every foot must have one and only one head syllable"), qm_ui::ImageListPixmap(5).toImage());
    QCOMPARE(picture("Precedence"), qm_ui::ImageListPixmap(0).toImage());
}

void TestTrees::violationListSelectsOneItem()
{
    Harness h;
    // "ta" twice in "tata": two loci.
    h.window->Run([&] {
        h.wb->FillGrid(h.wb->InputGrid(), "tata");
        h.wb->FillGrid(h.wb->OutputGrid(), "tata");
        h.wb->FillGrid(h.wb->ConstraintGrid(), "ta");
        h.wb->Run(qm::Command::ConvertAll);
        h.wb->Run(qm::Command::Violations);
    });
    auto* tree = h.Find<QTreeWidget>("tvVLoci");
    QVERIFY(tree->topLevelItem(0)->icon(0).isNull());
    ClickItem(tree, FindItem(tree, "1"));
    ClickItem(tree, FindItem(tree, "2"), Qt::ControlModifier);
    QCOMPARE(SelectedLabels(h.wb->VLociTree()), QStringList{"2"});
    QCOMPARE(h.wb->CurrentTree(), &h.wb->VLociTree());
    // Delete does nothing in the list, and it has no pop-up.
    QTest::keyClick(tree, Qt::Key_Delete);
    QCOMPARE(tree->topLevelItemCount(), 2);
    QCOMPARE(tree->contextMenuPolicy(), Qt::NoContextMenu);
}

void TestTrees::focusMakesATreeCurrent()
{
    Harness h;
    QCOMPARE(h.wb->CurrentTree(), nullptr);
    for (auto [name, model] : {std::pair{"tvConstraint", &h.wb->ConstraintTree()}, std::pair{"tvInput", &h.wb->InputTree()},
                               std::pair{"tvVLoci", &h.wb->VLociTree()}, std::pair{"tvOutput", &h.wb->OutputTree()}}) {
        auto* tree = h.Find<QTreeWidget>(name);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(5, tree->viewport()->height() - 5));
        QVERIFY(tree->hasFocus());
        QCOMPARE(h.wb->CurrentTree(), model);
    }
    // Focus that comes by the Tab key counts the same.
    h.Find<QWidget>("sgInput")->setFocus(Qt::OtherFocusReason);
    h.Find<QWidget>("tvConstraint")->setFocus(Qt::TabFocusReason);
    QCOMPARE(h.wb->CurrentTree(), &h.wb->ConstraintTree());
}

void TestTrees::deleteOnAHeadingEmptiesIt()
{
    Harness h;
    ShowSmallInput(h);
    auto* tree = h.Find<QTreeWidget>("tvInput");
    ClickItem(tree, FindItem(tree, "Nodes"));
    QTest::keyClick(tree, Qt::Key_Delete, Qt::ShiftModifier); // any modifiers
    QCOMPARE(TopLevelLabels(*tree), kHeadings);
    QCOMPARE(FindItem(tree, "Nodes")->childCount(), 0);
    QVERIFY(h.wb->Candidate().Input.Nodes.empty());
    QCOMPARE(h.wb->Candidate().Input.PrecRs.size(), size_t{1});
}

void TestTrees::deleteOnANodeRemovesItAndRebuildsTheRepresentation()
{
    Harness h;
    ShowSmallInput(h);
    auto* tree = h.Find<QTreeWidget>("tvInput");
    FindItem(tree, "Nodes")->setExpanded(true);
    ClickItem(tree, FindItem(tree, "1: ROOT"));
    QTest::keyClick(tree, Qt::Key_Delete);
    QCOMPARE(FindItem(tree, "1: ROOT"), nullptr);
    QVERIFY(FindItem(tree, "2: ROOT"));
    QVERIFY(FindItem(tree, "1 < 2")); // relations naming the node stay
    QCOMPARE(h.wb->Candidate().Input.Nodes.size(), size_t{1});
    QCOMPARE(h.wb->Candidate().Input.Nodes[0].Id, 2);

    // Delete with nothing selected changes nothing.
    auto* output = h.Find<QTreeWidget>("tvOutput");
    output->setFocus(Qt::TabFocusReason);
    QTest::keyClick(output, Qt::Key_Delete);
    QCOMPARE(TopLevelLabels(*output), kHeadings);
}

void TestTrees::editingALabelInPlaceChangesOnlyTheTree()
{
    Harness h;
    ShowSmallInput(h);
    auto* tree = h.Find<QTreeWidget>("tvInput");
    FindItem(tree, "Precedence")->setExpanded(true);
    ClickItem(tree, FindItem(tree, "1 < 2"));
    QTest::keyClick(tree, Qt::Key_F2);
    auto* editor = tree->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, " 1 < 3 ");
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(FindItem(tree, " 1 < 3 ")); // the edit is committed after the key
    QVERIFY(h.wb->InputTree().FindFirst(" 1 < 3 ")); // the typed text, unchanged
    QCOMPARE(h.wb->Candidate().Input.PrecRs, (qm::TPairs{{1, 2}}));
    // The view kept its items: the edited one is still the selected, current one.
    QCOMPARE(tree->currentItem(), FindItem(tree, " 1 < 3 "));

    // A heading can be renamed too.
    ClickItem(tree, FindItem(tree, "K"));
    QTest::keyClick(tree, Qt::Key_F2);
    editor = tree->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "Kx");
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(h.wb->InputTree().TopLevel()[5]->label, std::string("Kx"));
}

// An editor can outlive its item: a command that refills the tree may show a
// message box, and the editor then commits as it loses the focus.
void TestTrees::anEditEndingAfterTheItemsChangedIsDropped()
{
    Harness h;
    auto* tree = h.Find<QTreeWidget>("tvConstraint");
    ClickItem(tree, FindItem(tree, "K"));
    QTest::keyClick(tree, Qt::Key_F2);
    auto* editor = tree->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    h.wb->Run(qm::Command::ClearCurrentTree); // the items the view shows are gone
    editor->setText("Kx");
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::qWait(20);
    h.window->Refresh();
    QVERIFY(h.wb->ConstraintTree().Empty());
    QCOMPARE(tree->topLevelItemCount(), 0);
}

void TestTrees::arrowKeysSelectTheItemMovedTo()
{
    Harness h;
    auto* tree = h.Find<QTreeWidget>("tvInput");
    ClickItem(tree, FindItem(tree, "Precedence"));
    QTest::keyClick(tree, Qt::Key_Down);
    QCOMPARE(SelectedLabels(h.wb->InputTree()), QStringList{"Immediate Precedence"});
    QTest::keyClick(tree, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(SelectedLabels(h.wb->InputTree()), QStringList{"Precedence"});
    QCOMPARE(h.wb->InputTree().Primary()->label, std::string("Precedence"));
}

void TestTrees::expandButtonClickChangesOnlyThatItem()
{
    Harness h;
    ShowSmallInput(h);
    auto* tree = h.Find<QTreeWidget>("tvInput");
    QTreeWidgetItem* nodes = FindItem(tree, "Nodes");
    // The label's cell: the segment column is drawn left of the tree's lines.
    const QRect rect = tree->visualRect(tree->model()->index(tree->indexOfTopLevelItem(nodes), 0));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(rect.left() - tree->indentation() / 2, rect.center().y()));
    QVERIFY(h.wb->InputTree().TopLevel()[0]->expanded);
    QVERIFY(nodes->isExpanded());
    QVERIFY(SelectedLabels(h.wb->InputTree()).isEmpty());
    // Double-clicking an item toggles it as well (the events of a real double click).
    const QPoint centre = tree->visualItemRect(nodes).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, centre);
    QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, centre);
    QVERIFY(!h.wb->InputTree().TopLevel()[0]->expanded);
}

void TestTrees::popupActsOnTheTreeItWasOpenedIn()
{
    Harness h;
    auto* input = h.Find<QTreeWidget>("tvInput");
    auto* output = h.Find<QTreeWidget>("tvOutput");
    input->setFocus(Qt::TabFocusReason);
    QCOMPARE(h.wb->CurrentTree(), &h.wb->InputTree());

    // Open the menu with the mouse in the output tree and choose Add Node > Root.
    QString shownIn;
    QTimer::singleShot(0, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!popup)
            return;
        shownIn = popup->objectName();
        popup->actions()[0]->menu()->actions()[0]->trigger(); // "Add &Node" > "Root"
        popup->close();
    });
    const QPoint pos = output->visualItemRect(FindItem(output, "G")).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, output->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(output->viewport(), &event);

    QCOMPARE(shownIn, QString("pmConstraint"));
    QCOMPARE(h.wb->CurrentTree(), &h.wb->OutputTree());
    QCOMPARE(h.wb->Candidate().Output.Nodes.size(), size_t{1});
    QVERIFY(h.wb->Candidate().Input.Nodes.empty());
    QCOMPARE(FindItem(output, "Nodes")->childCount(), 1);
    QCOMPARE(FindItem(output, "Nodes")->child(0)->text(0), QString("1: ROOT"));
    QCOMPARE(FindItem(input, "Nodes")->childCount(), 0);
}

void TestTrees::relationFromTwoSelectedNodes()
{
    Harness h;
    ShowSmallInput(h);
    auto* tree = h.Find<QTreeWidget>("tvInput");
    FindItem(tree, "Nodes")->setExpanded(true);
    ClickItem(tree, FindItem(tree, "1: ROOT"));
    ClickItem(tree, FindItem(tree, "2: ROOT"), Qt::ControlModifier);
    QAction* dominance = nullptr;
    for (QAction* action : h.Find<QMenu>("pmConstraint")->actions()[1]->menu()->actions())
        if (action->text() == "&Dominance")
            dominance = action;
    QVERIFY(dominance);
    dominance->trigger();
    QCOMPARE(h.wb->Candidate().Input.DomRs, (qm::TPairs{{1, 2}}));
    QVERIFY(FindItem(tree, "1 ^ 2"));
    QCOMPARE(tree->currentItem(), FindItem(tree, "1 ^ 2"));
    QVERIFY(FindItem(tree, "1 ^ 2")->isSelected());
}

// ONSET with every node still present, in the constraint tree.
void ShowOnsetAllPresent(Harness& h)
{
    qm::TRepresentation constraint;
    constraint.Nodes = {{"SYLLABLE", 0, 1}, {"ROOT", 0, 2}, {"vocalic", 1, 3}, {"ROOT", 0, 6}};
    constraint.iPrecRs = {{6, 2}};
    constraint.DomRs = {{1, 2}, {1, 6}};
    constraint.iDomRs = {{2, 3}};
    h.window->Run([&] { h.wb->ShowRepresentation(qm::kTagConstraint, constraint); });
}

void TestTrees::popupMovesNodesToAbsentAndShiftDeleteTakesTheirRelations()
{
    Harness h;
    ShowOnsetAllPresent(h);
    auto* tree = h.Find<QTreeWidget>("tvConstraint");
    FindItem(tree, "Nodes")->setExpanded(true);

    // The pop-up holds the commands on selected nodes, Shift+Delete shown beside its item.
    auto* popup = h.Find<QMenu>("pmConstraint");
    const QStringList captions = Captions(*popup);
    QVERIFY(captions.contains(QString::fromUtf8("&Value>&+|&-|&Any (*)|\u03b1|-\u03b1|\u03b2|-\u03b2")));
    QVERIFY(captions.contains("Make A&bsent"));
    QVERIFY(captions.contains("Make &Present"));
    QAction* deleteItem = ActionIn(popup->actions(), "&Delete With Relations");
    QVERIFY(deleteItem);
    QCOMPARE(deleteItem->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_Delete));

    // Value > Any (*) on the syllable, chosen with the keyboard in the opened pop-up.
    ClickItem(tree, FindItem(tree, "1: Non-head SYLLABLE"));
    const QPoint at = tree->visualItemRect(FindItem(tree, "1: Non-head SYLLABLE")).center();
    QVERIFY(ChooseFromPopup([&] { RightClick(tree->viewport(), at); }, {"&Value", "&Any (*)"}));
    QVERIFY(FindItem(tree, "1: * SYLLABLE"));
    QCOMPARE(h.wb->Constraint().Nodes[0].Value, qm::kAnyValue);

    // Make Absent on 6: ROOT: the node and its two relations go under "Absent", after "G".
    ClickItem(tree, FindItem(tree, "6: ROOT"));
    const QPoint six = tree->visualItemRect(FindItem(tree, "6: ROOT")).center();
    QVERIFY(ChooseFromPopup([&] { RightClick(tree->viewport(), six); }, {"Make A&bsent"}));
    QCOMPARE(TopLevelLabels(*tree), kHeadings + QStringList{"Absent"});
    QTreeWidgetItem* moved = FindItem(tree, "6: ROOT");
    QVERIFY(moved);
    QCOMPARE(moved->parent()->text(0), QString("Nodes"));
    QCOMPARE(moved->parent()->parent()->text(0), QString("Absent"));
    QVERIFY(moved->isSelected());
    QCOMPARE(h.wb->Constraint().Absent.Nodes, (std::vector<qm::TNode>{{"ROOT", 0, 6}}));
    QCOMPARE(h.wb->Constraint().Absent.iPrecRs, (qm::TPairs{{6, 2}}));
    QCOMPARE(h.wb->Constraint().Absent.DomRs, (qm::TPairs{{1, 6}}));
    QCOMPARE(h.Action("Undo1")->text(), QString("&Undo Make Absent"));

    // Shift+Delete in a grid empties a cell there and leaves the trees alone.
    QApplication::setActiveWindow(h.window.get()); // back from the pop-up
    QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
    QVERIFY(TypeInto(h, "sgConstraint", "pa"));
    auto* grid = h.Find<QWidget>("sgConstraint");
    QTest::keyClick(grid, Qt::Key_Home);
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(h.wb->ConstraintGrid().GridText(), std::string("a"));
    QVERIFY(FindItem(tree, "6: ROOT")); // still selected in the constraint tree, and kept

    // Shift+Delete on 2: ROOT in the tree takes every relation naming 2, absent ones too.
    ClickItem(tree, FindItem(tree, "2: ROOT"));
    QCOMPARE(h.wb->CurrentTree(), &h.wb->ConstraintTree());
    QTest::keyClick(tree, Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(FindItem(tree, "2: ROOT"), nullptr);
    for (const char* gone : {"1 ^ 2", "2 ^ 3", "6 < 2"})
        QCOMPARE(FindItem(tree, gone), nullptr);
    QVERIFY(FindItem(tree, "1 ^ 6"));
    QCOMPARE(h.wb->Constraint().Nodes.size(), size_t{2});
    QVERIFY(h.wb->Constraint().iDomRs.empty());
    QVERIFY(h.wb->Constraint().Absent.iPrecRs.empty());
    QCOMPARE(h.wb->Constraint().Absent.DomRs, (qm::TPairs{{1, 6}}));
    QCOMPARE(h.Action("Undo1")->text(), QString("&Undo Delete With Relations"));

    // Undo brings node and relations back, in tree and representation.
    QVERIFY(ChooseFromMenuBar(h, {"&Edit", "&Undo Delete With Relations"}));
    QVERIFY(FindItem(tree, "2: ROOT"));
    QVERIFY(FindItem(tree, "6 < 2"));
    QCOMPARE(h.wb->Constraint().Absent.iPrecRs, (qm::TPairs{{6, 2}}));
    QVERIFY(h.services.messages.empty());
}

QTEST_MAIN(TestTrees)
#include "test_trees.moc"
