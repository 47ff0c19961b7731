#pragma once
// A tree view over a qm::TreeModel. The model holds items, labels, pictures,
// expanded and selected flags; the view rebuilds its items when the model's
// structure revision moves and copies the flags when its state revision moves.
// Clicks, keys, edits and focus become model or workbench commands.

#include "trees/tree_model.h"
#include "ui/command.h"
#include "workbench/workbench.h"

#include <QHash>
#include <QTreeWidget>

#include <functional>

class QMenu;

namespace qm_ui {

class TreeView : public QTreeWidget {
    Q_OBJECT
public:
    struct Options {
        bool showImages = true;
        bool deleteKey = true; // Delete removes the primary item (representation trees)
        QMenu* popup = nullptr; // shown on a right click, after focusing the tree
        // An item's own tooltip, asked for when the pointer rests on it; an
        // empty text (or none given) leaves the tree's tooltip.
        std::function<QString(const qm::TreeItem&)> itemTip;
        // When given, a second column beside each label shows this text
        // (shown only, never edited, never part of the label).
        std::function<QString(const qm::TreeItem&)> secondColumn;
    };

    TreeView(qm::Workbench& workbench, const qm::TreeModel& model, RunCommand run, Options options,
             QWidget* parent = nullptr);

    const qm::TreeModel& Model() const { return model_; }
    // The model item a view item shows; nullptr while the model's items have
    // changed and the view has not been rebuilt yet (its items stand for nothing).
    qm::TreeItem* ModelItem(QTreeWidgetItem* item) const;
    QTreeWidgetItem* ViewItem(const qm::TreeItem* item) const { return modelToView_.value(item, nullptr); }

    // Brings the view up to date with the model.
    void Sync();

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void Rebuild();
    void SyncState();
    QTreeWidgetItem* MakeItem(const qm::TreeItem& item);
    void OnItemChanged(QTreeWidgetItem* item);
    void OnExpandedChanged(QTreeWidgetItem* item, bool expanded);

    qm::Workbench& workbench_;
    const qm::TreeModel& model_;
    RunCommand run_;
    Options options_;
    QHash<QTreeWidgetItem*, qm::TreeItem*> viewToModel_;
    QHash<const qm::TreeItem*, QTreeWidgetItem*> modelToView_;
    uint64_t seenStructure_ = ~uint64_t{0};
    uint64_t seenState_ = ~uint64_t{0};
};

} // namespace qm_ui
