#pragma once
// What every window test needs: a temporary program folder holding a copy of
// the segment table and the IPA symbols, services that answer dialogs from a
// script and record every message, a shown main window over a fresh
// workbench, and the ways a user reaches things: menus walked by their
// captions, pop-ups, tree items found and clicked, dialogs answered once they
// show, pictures compared.

#include "model/folders.h"
#include "trees/tree_model.h"
#include "ui/grid_widget.h"
#include "ui/main_window.h"
#include "ui/qt_services.h"
#include "ui/text_boundary.h"
#include "workbench/fake_services.h"
#include "workbench/workbench.h"

#include "ui/image_list.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm_test {

using FakeServices = qm::testing::FakeServices;

using qm_ui::ToPath;

// A window over a fresh workbench whose program folder is a temporary folder.
struct Harness {
    QTemporaryDir folder;
    FakeServices services;
    std::unique_ptr<qm::Workbench> wb;
    std::unique_ptr<qm_ui::MainWindow> window;

    explicit Harness(bool withSegments = true)
    {
        if (withSegments) {
            QFile::copy(QStringLiteral(QM_SOURCE_DIR "/data/segments.txt"), folder.filePath("segments.txt"));
            QFile::copy(QStringLiteral(QM_SOURCE_DIR "/data/ipa-symbols.txt"), folder.filePath("ipa-symbols.txt"));
        }
        wb = std::make_unique<qm::Workbench>(services, qm::FoldersBesideProgram(ToPath(folder.path())));
        window = std::make_unique<qm_ui::MainWindow>(*wb);
        window->show();
        QApplication::setActiveWindow(window.get());
        (void)QTest::qWaitForWindowActive(window.get());
    }

    template <class T>
    T* Find(const char* name) const
    {
        return window->findChild<T*>(QString::fromLatin1(name));
    }

    QAction* Action(const char* name) const { return Find<QAction>(name); }

    // Prompts open the program's real name dialog, which the test answers
    // with key events, instead of taking scripted answers.
    void UseRealPrompts()
    {
        services.answerPrompt = [](const std::string& title, const std::string& prompt, const std::string& defaultText) {
            return qm_ui::QtServices(QApplication::activeWindow()).PromptName(title, prompt, defaultText);
        };
    }
};

inline QStringList TopLevelLabels(const QTreeWidget& tree)
{
    QStringList labels;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        labels << tree.topLevelItem(i)->text(0);
    return labels;
}

// ---- Menus ------------------------------------------------------------------------

using Path = QStringList; // captions from the outermost menu to the item

// "caption" for a leaf, "caption>" followed by its items for a sub-menu, "-" for a separator.
inline QStringList Captions(const QMenu& menu)
{
    QStringList captions;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator())
            captions << "-";
        else if (action->menu())
            captions << action->text() + ">" + Captions(*action->menu()).join("|");
        else
            captions << action->text();
    }
    return captions;
}

// The menu of the menu bar with this caption.
inline QMenu* TopMenu(const Harness& h, const QString& caption)
{
    for (QAction* action : h.window->menuBar()->actions())
        if (action->text() == caption)
            return action->menu();
    return nullptr;
}

inline QAction* ActionIn(const QList<QAction*>& actions, const QString& caption)
{
    for (QAction* action : actions)
        if (!action->isSeparator() && action->text() == caption)
            return action;
    return nullptr;
}

inline void CloseMenus()
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

// Walks an open menu by its captions with the keyboard, as a user does: Down
// until the item is highlighted, Right into a sub-menu, Return on the last
// item. False when an item is missing, hidden or disabled, a sub-menu does
// not open or the last item leaves its menu open; the menus end closed.
inline bool WalkOpenMenu(QMenu* menu, const Path& path)
{
    for (qsizetype i = 0; i < path.size(); ++i) {
        QAction* target = menu && menu->isVisible() ? ActionIn(menu->actions(), path[i]) : nullptr;
        if (!target || !target->isVisible() || !target->isEnabled()) {
            qWarning("menu item \"%s\" not reachable", qPrintable(path[i]));
            CloseMenus();
            return false;
        }
        for (int step = 0; menu->activeAction() != target && step < 100; ++step)
            QTest::keyClick(menu, Qt::Key_Down);
        if (menu->activeAction() != target) {
            CloseMenus();
            return false;
        }
        if (i + 1 == path.size()) {
            QTest::keyClick(menu, Qt::Key_Return);
            const bool chosen = !menu->isVisible(); // a chosen item closes its menus
            CloseMenus();
            return chosen;
        }
        QTest::keyClick(menu, Qt::Key_Right);
        menu = target->menu();
    }
    CloseMenus();
    return false;
}

// Opens a menu of the menu bar with a click on its caption and walks the rest.
inline bool ChooseFromMenuBar(QMainWindow& window, const Path& path)
{
    QMenuBar* bar = window.menuBar();
    QAction* top = ActionIn(bar->actions(), path.value(0));
    if (!top || !top->menu() || !top->isVisible() || !top->isEnabled())
        return false;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
    if (QApplication::activePopupWidget() != top->menu()) {
        CloseMenus();
        return false;
    }
    return WalkOpenMenu(top->menu(), path.mid(1));
}

inline bool ChooseFromMenuBar(Harness& h, const Path& path) { return ChooseFromMenuBar(*h.window, path); }

// Chooses by accelerator letters: Alt with the first letter opens a menu of the
// menu bar, each further letter chooses in the menu that is open.
inline bool ChooseByAccelerators(Harness& h, const QString& letters)
{
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : h.window.get();
    QTest::keyClick(focus, letters[0].toLatin1(), Qt::AltModifier);
    for (qsizetype i = 1; i < letters.size(); ++i) {
        QWidget* menu = QApplication::activePopupWidget();
        if (!menu)
            return false;
        QTest::keyClick(menu, letters[i].toLatin1());
    }
    const bool closed = !QApplication::activePopupWidget();
    CloseMenus();
    return closed;
}

// Opens a pop-up menu that runs its own event loop (a drop-down arrow, a right
// click) and walks it by captions once it shows. False when no menu showed or
// the walk failed.
inline bool ChooseFromPopup(const std::function<void()>& open, const Path& path)
{
    struct State {
        bool fired = false;
        bool walked = false;
    };
    auto state = std::make_shared<State>();
    QTimer::singleShot(0, [state, path] {
        state->fired = true;
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            state->walked = WalkOpenMenu(menu, path);
    });
    open();
    for (int i = 0; i < 50 && !state->fired; ++i)
        QTest::qWait(5);
    CloseMenus();
    return state->walked;
}

// A right click: the pop-up menu event at a point of the widget.
inline void RightClick(QWidget* widget, QPoint pos)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, widget->mapToGlobal(pos));
    QApplication::sendEvent(widget, &event);
}

// A click on the drop-down arrow at the right edge of a tool button.
inline void ClickArrow(QToolButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 4, button->height() / 2));
}

// A click on a tool button's face, left of any drop-down arrow.
inline void ClickFace(QToolButton* button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2)); }

// Acts on a modal dialog of the given type once it shows; keeps looking for a
// few seconds, for as long as the window lives.
template <class Dialog>
void WhenDialogShown(QObject* context, std::function<void(Dialog*)> act, int triesLeft = 300)
{
    QTimer::singleShot(10, context, [context, act, triesLeft] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            act(dialog);
            return;
        }
        if (triesLeft > 0)
            WhenDialogShown<Dialog>(context, act, triesLeft - 1);
    });
}

// ---- Trees and pictures ----------------------------------------------------------------

inline QTreeWidgetItem* FindItem(QTreeWidget* tree, const QString& label)
{
    return tree->findItems(label, Qt::MatchExactly | Qt::MatchRecursive).value(0);
}

// A click on a tree item, with Control for a second selection.
inline void ClickItem(QTreeWidget* tree, QTreeWidgetItem* item, Qt::KeyboardModifiers modifiers = {})
{
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, modifiers, tree->visualItemRect(item).center());
}

// Whether the icon shows the picture of the image list at the index.
inline bool SameImage(const QIcon& icon, int index)
{
    return icon.pixmap(qm_ui::kImageSize).toImage() == qm_ui::ImageListPixmap(index).toImage();
}

inline const QStringList kHeadings = {"Nodes", "Precedence", "Immediate Precedence", "Dominance",
                                      "Immediate Dominance", "K", "G"};

// ---- Typing and quiet logs ----------------------------------------------------------

// A click on the grid's cell, then the text typed into the focused widget;
// false when the click did not give the grid the keyboard.
inline bool TypeInto(Harness& h, const char* gridName, const char* text, int column = 0)
{
    auto* grid = h.Find<qm_ui::GridWidget>(gridName);
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->CellRect(column).center());
    if (QApplication::focusWidget() != grid)
        return false;
    QTest::keyClicks(grid, text);
    return true;
}

// The offscreen platform warns about every pop-up it cannot give the keyboard
// to; those warnings would bury the ones that matter. Call from initTestCase.
inline QtMessageHandler& PreviousMessageHandler()
{
    static QtMessageHandler previous = nullptr;
    return previous;
}

inline void DropPlatformWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith("This plugin does not support"))
        return;
    PreviousMessageHandler()(type, context, message);
}

inline void QuietPlatformWarnings() { PreviousMessageHandler() = qInstallMessageHandler(DropPlatformWarnings); }

} // namespace qm_test
