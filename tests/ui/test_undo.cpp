// Undo and redo, the selection commands and the keys, driven as a user does:
// typing into the grids, clicks and Control-clicks on tree items, the menu
// bar, the trees' pop-up, the convert button and key shortcuts.

#include "ui_harness.h"

#include "trees/labels.h"
#include "ui/grid_widget.h"

#include <QLabel>

using namespace qm_test;

namespace {

// Drives undo, redo, the selection commands and the window's keys as a user would, then checks the
// result in three places: the workbench's representations, each tree's text snapshot, and the
// Undo1 and Redo1 captions. ShownTree turns a tree into one string, so a whole tree can be saved
// before a command and compared after undo or redo. Most tests type into the grids first and
// convert with ToolButton2, and only then click tree items, because the items exist only after a
// conversion. The snapshots are taken before the command that is later undone.
QString GridText(const qm::Grid& grid) { return QString::fromStdString(grid.GridText()); }

// Every item of the tree as shown: indented label, "+" when expanded, "*" when selected.
QString ShownTree(const QTreeWidget* tree)
{
    QString shown;
    // The std::function lets the lambda call itself. For an expanded, selected "Nodes" with one
    // child "1: ROOT" it gives "Nodes + *\n  1: ROOT\n".
    std::function<void(const QTreeWidgetItem*, int)> visit = [&](const QTreeWidgetItem* item, int depth) {
        shown += QString(depth * 2, ' ') + item->text(0) + (item->isExpanded() ? " +" : "") +
                 (item->isSelected() ? " *" : "") + "\n";
        for (int i = 0; i < item->childCount(); ++i)
            visit(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        visit(tree->topLevelItem(i), 0);
    return shown;
}

QTreeWidget* Tree(Harness& h, const char* name) { return h.Find<QTreeWidget>(name); }

void ClickLabel(QTreeWidget* tree, const QString& label, Qt::KeyboardModifiers modifiers = {})
{
    QTreeWidgetItem* item = FindItem(tree, label);
    // QVERIFY2 here returns from this helper, not from the test, so a missing item is recorded as
    // a failure but the test goes on.
    QVERIFY2(item, qPrintable("no item " + label));
    ClickItem(tree, item, modifiers);
}

// There must be a "Nodes" heading already, so call this only after a conversion or a shown
// representation has filled the tree.
void OpenNodes(QTreeWidget* tree) { FindItem(tree, "Nodes")->setExpanded(true); }

// /pat/ and [pad] typed with a typed constraint {d}, lines drawn one to one
// from the menu, converted with the button.
void TypeAndConvertPatPad(Harness& h)
{
    QVERIFY(TypeInto(h, "sgInput", "pat"));
    QVERIFY(TypeInto(h, "sgOutput", ".p{+a}{d};"));
    QVERIFY(TypeInto(h, "sgConstraint", "{d}"));
    // The 1:1 correspondence lines are added before the Convert click, so the conversion uses
    // them.
    QVERIFY(ChooseFromMenuBar(h, {"Co&rrespondence", "&Add 1:1"}));
    ClickFace(h.Find<QToolButton>("ToolButton2"));
    QVERIFY(h.services.messages.empty());
}

QString StatusShown(Harness& h) { return h.Find<QLabel>("stStatus")->text(); }

void PressOnWindow(Harness& h, int key, Qt::KeyboardModifiers modifiers)
{
    // Keys go to the focused widget, as a user's keys do, so window shortcuts fire from wherever
    // the focus is. The main window is used when nothing has focus.
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : h.window.get();
    QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
}

} // namespace

class TestUndo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QuietPlatformWarnings(); }
    void aHandMadeIdentConstraintReplacedByConvertComesBackWithCtrlZ();
    void constraintFromSelectionThroughThePopupAndUndoFromTheMenu();
    void tabMovesBetweenTheGridsKeepingEachTypedPosition();
    void keysConvertFindViolationsAndSave();
};

void TestUndo::aHandMadeIdentConstraintReplacedByConvertComesBackWithCtrlZ()
{
    Harness h;
    TypeAndConvertPatPad(h);
    QTreeWidget* output = Tree(h, "tvOutput");
    QTreeWidget* input = Tree(h, "tvInput");
    QTreeWidget* constraint = Tree(h, "tvConstraint");

    // The output ROOT of [d] with its + voice, and the - voice of its input t.
    OpenNodes(output);
    ClickLabel(output, "8: ROOT");
    // Control-click adds the feature to the ROOT already selected. The input tree keeps its own
    // selection, picked up next.
    ClickLabel(output, "86: + voice", Qt::ControlModifier);
    OpenNodes(input);
    ClickLabel(input, "41: - voice");
    QVERIFY(ChooseFromMenuBar(h, {"&Edit", "&IDENT constraint from selection"}));
    QVERIFY(h.services.messages.empty());
    QCOMPARE(h.wb->Constraint().GRs.size(), size_t{1});
    // A look inside the hand-made constraint, as a user checks it.
    OpenNodes(constraint);
    ClickLabel(constraint, "1: ROOT");
    // These snapshots are taken before Convert replaces the hand-made constraint, so the Ctrl+Z
    // below can be checked against them.
    const QString handMade = ShownTree(constraint);
    const qm::TRepresentation handMadeRep = h.wb->Constraint();
    const QString statusBefore = StatusShown(h);
    QCOMPARE(h.Action("Undo1")->text(), QString("&Undo IDENT constraint from selection"));

    // Convert rebuilds the constraint from the typed {d}, which replaces the one made from the
    // selection and puts the notice in the status label.
    ClickFace(h.Find<QToolButton>("ToolButton2"));
    QVERIFY(h.wb->Constraint().GRs.empty()); // the typed {d} again
    QVERIFY(ShownTree(constraint) != handMade);
    QCOMPARE(StatusShown(h), QString(qm::kHandWorkReplacedNotice));
    QCOMPARE(h.Action("Undo1")->text(), QString("&Undo Convert"));

    // One undo must restore three things: the tree as shown, including expansion and selection,
    // the representation, and the status text.
    PressOnWindow(h, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(ShownTree(constraint), handMade);
    QVERIFY(h.wb->Constraint() == handMadeRep);
    QCOMPARE(StatusShown(h), statusBefore);
    QCOMPARE(h.Action("Redo1")->text(), QString("&Redo Convert"));
    QVERIFY(h.Action("Redo1")->isEnabled());

    // Ctrl+Y and Ctrl+Shift+Z redo alike.
    PressOnWindow(h, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(h.wb->Constraint().GRs.empty());
    PressOnWindow(h, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(ShownTree(constraint), handMade);
    // This second redo form replays the same Convert. After it nothing is left to redo, so Redo1
    // is disabled.
    PressOnWindow(h, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(h.wb->Constraint().GRs.empty());
    QVERIFY(!h.Action("Redo1")->isEnabled());
    QVERIFY(h.services.messages.empty());
}

void TestUndo::constraintFromSelectionThroughThePopupAndUndoFromTheMenu()
{
    Harness h;
    TypeAndConvertPatPad(h);
    QTreeWidget* output = Tree(h, "tvOutput");
    QTreeWidget* constraint = Tree(h, "tvConstraint");
    const QString typed = ShownTree(constraint);

    // The vowel's ROOT and its + vocalic: a constraint with two nodes.
    OpenNodes(output);
    ClickLabel(output, "5: ROOT");
    QString vocalic;
    // The vocalic feature's id is not fixed. Find the node that ROOT 5 immediately dominates and
    // is named "vocalic", and use its label.
    for (const qm::TPair& pair : h.wb->Candidate().Output.iDomRs)
        for (const qm::TNode& node : h.wb->Candidate().Output.Nodes)
            if (pair.first == 5 && node.Id == pair.second && node.Name == "vocalic")
                vocalic = QString::fromStdString(qm::NodeLabel(node));
    QVERIFY(!vocalic.isEmpty());
    ClickLabel(output, vocalic, Qt::ControlModifier);
    const QPoint onRoot = output->visualItemRect(FindItem(output, "5: ROOT")).center();
    QVERIFY(ChooseFromPopup([&] { RightClick(output->viewport(), onRoot); }, {"&Constraint from selection"}));
    QVERIFY(h.services.messages.empty());
    QCOMPARE(h.wb->Constraint().Nodes.size(), size_t{2});
    QVERIFY(FindItem(constraint, "1: ROOT"));
    QVERIFY(FindItem(constraint, "2: + vocalic"));
    QVERIFY(FindItem(constraint, "1 ^ 2"));

    QVERIFY(ChooseFromMenuBar(h, {"&Edit", "&Undo Constraint from selection"}));
    QCOMPARE(ShownTree(constraint), typed);
    QVERIFY(ChooseFromMenuBar(h, {"&Edit", "&Redo Constraint from selection"}));
    QVERIFY(FindItem(constraint, "2: + vocalic"));

    // Nothing selected in the tree in use: the command says what to do.
    ClickLabel(output, "5: ROOT", Qt::ControlModifier); // off
    ClickLabel(output, vocalic, Qt::ControlModifier);   // off
    QVERIFY(ChooseFromMenuBar(h, {"&Edit", "&Constraint from selection"}));
    QCOMPARE(h.services.messages, std::vector<std::string>{qm::kNoNodesSelectedMessage});
}

void TestUndo::tabMovesBetweenTheGridsKeepingEachTypedPosition()
{
    Harness h;
    QVERIFY(TypeInto(h, "sgInput", "pa"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), h.Find<QWidget>("sgOutput"));
    QTest::keyClicks(QApplication::focusWidget(), "ba");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), h.Find<QWidget>("sgConstraint"));
    QTest::keyClicks(QApplication::focusWidget(), "{");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), h.Find<QWidget>("sgInput"));
    QTest::keyClicks(QApplication::focusWidget(), "t");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "d");
    // Tab and Backtab keep each grid's typed position. "t" typed back in the input follows "pa",
    // giving "pat", and "d" follows "ba".
    QCOMPARE(GridText(h.wb->InputGrid()), QString("pat"));
    QCOMPARE(GridText(h.wb->OutputGrid()), QString("bad"));
    QCOMPARE(GridText(h.wb->ConstraintGrid()), QString("{"));

    // Two runs of typing in the input, two in the output, one in the constraint.
    int undos = 0;
    // The cap of 20 stops the loop if Undo1 never becomes disabled.
    while (h.Action("Undo1")->isEnabled() && undos < 20) {
        PressOnWindow(h, Qt::Key_Z, Qt::ControlModifier);
        ++undos;
    }
    // Five runs: "pa" and "t" in the input, "ba" and "d" in the output, and "{" in the constraint.
    // Each move of the focus starts a new run.
    QCOMPARE(undos, 5);
    QCOMPARE(GridText(h.wb->InputGrid()) + GridText(h.wb->OutputGrid()) + GridText(h.wb->ConstraintGrid()), QString());
}

void TestUndo::keysConvertFindViolationsAndSave()
{
    Harness h;
    QVERIFY(TypeInto(h, "sgInput", "pat"));
    QVERIFY(TypeInto(h, "sgOutput", ".p{+a}{d};"));
    QVERIFY(TypeInto(h, "sgConstraint", "{d}"));
    // F5 converts all three grids, so both the constraint tree and the output tree get their
    // headings.
    PressOnWindow(h, Qt::Key_F5, {});
    QVERIFY(FindItem(Tree(h, "tvConstraint"), "Nodes"));
    QVERIFY(FindItem(Tree(h, "tvOutput"), "Nodes"));
    // F9 finds the violations: one mark of {d} in [pad].
    PressOnWindow(h, Qt::Key_F9, {});
    QCOMPARE(Tree(h, "tvVLoci")->topLevelItemCount(), 1);
    // The answer is queued before Ctrl+S, so the name prompt that the save shows can take it.
    h.services.promptAnswers.push_back("keys");
    PressOnWindow(h, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(h.services.prompts.size(), size_t{1});
    QVERIFY(h.services.messages.empty());
    QVERIFY(h.wb->Menus().Groups.items.size() == 1);
}

QTEST_MAIN(TestUndo)
#include "test_undo.moc"
