#include "ui/tree_view.h"

#include "ui/image_list.h"
#include "ui/text_boundary.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace qm_ui {

namespace {
// A column that shows a text and offers no editor for it.
class ShownOnlyDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }
};
} // namespace

TreeView::TreeView(qm::Workbench& workbench, const qm::TreeModel& model, RunCommand run, Options options, QWidget* parent)
    : QTreeWidget(parent), workbench_(workbench), model_(model), run_(std::move(run)), options_(options)
{
    setHeaderHidden(true);
    setColumnCount(options_.secondColumn ? 2 : 1);
    if (options_.secondColumn) {
        // Each column as wide as its texts, so that no label is cut short.
        // The second column is drawn first, at the left edge, where it is
        // seen in a narrow tree; the tree's lines stay with the labels.
        header()->setStretchLastSection(false);
        header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        header()->moveSection(1, 0);
        setTreePosition(0);
        setItemDelegateForColumn(1, new ShownOnlyDelegate(this));
    }
    // The model decides what is selected (a plain click, a Control click, no
    // Shift range); the view only shows its flags.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setIconSize(QSize(kImageSize, kImageSize));
    setContextMenuPolicy(options_.popup ? Qt::DefaultContextMenu : Qt::NoContextMenu);
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) { OnItemChanged(item); });
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { OnExpandedChanged(item, true); });
    connect(this, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* item) { OnExpandedChanged(item, false); });
}

qm::TreeItem* TreeView::ModelItem(QTreeWidgetItem* item) const
{
    if (model_.StructureRevision() != seenStructure_)
        return nullptr;
    return viewToModel_.value(item, nullptr);
}

void TreeView::Sync()
{
    if (model_.InBatch())
        return; // redrawn once, after the batch
    if (model_.StructureRevision() != seenStructure_) {
        Rebuild();
        seenStructure_ = model_.StructureRevision();
        seenState_ = ~uint64_t{0};
    }
    if (model_.StateRevision() != seenState_) {
        SyncState();
        seenState_ = model_.StateRevision();
    }
}

QTreeWidgetItem* TreeView::MakeItem(const qm::TreeItem& item)
{
    auto* view = new QTreeWidgetItem(QStringList{FromBytes(item.label)});
    if (options_.secondColumn)
        view->setText(1, options_.secondColumn(item));
    view->setFlags(view->flags() | Qt::ItemIsEditable);
    if (options_.showImages && item.image >= 0)
        view->setIcon(0, ImageListIcon(item.image));
    viewToModel_.insert(view, const_cast<qm::TreeItem*>(&item));
    modelToView_.insert(&item, view);
    for (const auto& child : item.children)
        view->addChild(MakeItem(*child));
    return view;
}

void TreeView::Rebuild()
{
    const QSignalBlocker blocker(this);
    setUpdatesEnabled(false);
    clear();
    viewToModel_.clear();
    modelToView_.clear();
    QList<QTreeWidgetItem*> top;
    for (const auto& item : model_.TopLevel())
        top.append(MakeItem(*item));
    addTopLevelItems(top);
    setUpdatesEnabled(true);
}

void TreeView::SyncState()
{
    const QSignalBlocker blocker(this);
    for (qm::TreeItem* item : model_.Items()) {
        QTreeWidgetItem* view = ViewItem(item);
        if (!view)
            continue;
        if (view->isExpanded() != item->expanded)
            view->setExpanded(item->expanded);
        if (view->isSelected() != item->selected)
            view->setSelected(item->selected);
    }
    QTreeWidgetItem* primary = ViewItem(model_.Primary());
    if (primary)
        setCurrentItem(primary, 0, QItemSelectionModel::NoUpdate);
    else
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void TreeView::OnItemChanged(QTreeWidgetItem* item)
{
    qm::TreeItem* modelItem = ModelItem(item);
    if (!modelItem)
        return;
    const std::string label = ToBytes(item->text(0));
    run_([&] {
        workbench_.EditTreeLabel(model_, modelItem, label);
        // The view already shows the new label: no rebuild for it.
        seenStructure_ = model_.StructureRevision();
    });
    const QSignalBlocker blocker(this);
    item->setText(0, FromBytes(modelItem->label));
    if (options_.secondColumn)
        item->setText(1, options_.secondColumn(*modelItem)); // a ROOT's new id names another segment
}

void TreeView::OnExpandedChanged(QTreeWidgetItem* item, bool expanded)
{
    qm::TreeItem* modelItem = ModelItem(item);
    if (!modelItem || modelItem->expanded == expanded)
        return;
    run_([&] { workbench_.SetTreeItemExpanded(model_, modelItem, expanded); });
}

void TreeView::focusInEvent(QFocusEvent* event)
{
    QTreeWidget::focusInEvent(event);
    // Coming back to the window or from a menu is no change of the tree in use.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason ||
        event->reason() == Qt::MenuBarFocusReason)
        return;
    run_([&] { workbench_.SetCurrentTree(model_); });
}

void TreeView::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    QTreeWidgetItem* hit = itemAt(pos);
    // A press left of the item's picture is on its expand button (or on the
    // second column, drawn left of the labels).
    const bool onItem = hit && pos.x() >= visualRect(indexFromItem(hit, 0)).left();
    const bool control = event->modifiers() & Qt::ControlModifier;
    qm::TreeItem* item = onItem ? ModelItem(hit) : nullptr;
    QTreeWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !item) {
        // The toolkit moved its current item; the primary item stays current.
        SyncState();
        return;
    }
    run_([&] { workbench_.ClickTreeItem(model_, item, control); });
}

bool TreeView::event(QEvent* event)
{
    // While a label is edited in place, Delete with any modifier belongs to
    // the editor, not to the window's Shift+Delete.
    if (event->type() == QEvent::ShortcutOverride && state() == QAbstractItemView::EditingState &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        event->accept();
        return true;
    }
    return QTreeWidget::event(event);
}

void TreeView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && options_.deleteKey && state() != QAbstractItemView::EditingState) {
        run_([&] { workbench_.TreeDeleteKey(model_); });
        return;
    }
    QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(event);
    // Moving with the keys selects the item moved to, as a click would.
    QTreeWidgetItem* after = currentItem();
    if (after && after != before) {
        if (qm::TreeItem* item = ModelItem(after))
            run_([&] { workbench_.ClickTreeItem(model_, item, /*control=*/false); });
    }
}

void TreeView::contextMenuEvent(QContextMenuEvent* event)
{
    if (!options_.popup)
        return;
    // The popup commands act on the current tree: opening the menu focuses
    // this tree so that it is the one.
    setFocus(event->reason() == QContextMenuEvent::Mouse ? Qt::MouseFocusReason : Qt::OtherFocusReason);
    options_.popup->exec(event->globalPos());
}

// Asked when the pointer rests, so the tip tells the state of now (the form
// recorded by the last conversion) without rebuilding any item.
bool TreeView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && options_.itemTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const qm::TreeItem* item = ModelItem(itemAt(help->pos()));
        const QString tip = item ? options_.itemTip(*item) : QString();
        if (!tip.isEmpty()) {
            QToolTip::showText(help->globalPos(), tip, viewport(), visualItemRect(itemAt(help->pos())));
            return true;
        }
    }
    return QTreeWidget::viewportEvent(event);
}

} // namespace qm_ui
