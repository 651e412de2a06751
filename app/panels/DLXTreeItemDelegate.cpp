/*
 * Draws the rows of a DLXTreeItemModel and turns mouse events on them into element clicks and
 * check state toggles. Painting and event handling resolve the index to its item, call watchModel
 * and build the row geometry from the same inputs, so the drawn areas and the clicked areas agree.
 * A press outside the toggle makes a row current and asks the subclass for its elements, which
 * later paints and events then use. The item pointers kept between calls are raw, so they are
 * dropped whenever the watched model announces a removal, reset or layout change.
 */
#include "DLXTreeItemDelegate.h"

#include "DLXEyePixmaps.h"
#include "DLXTreeItemElement.h"
#include "DLXTreeItemRowGeometry.h"

#include <QIcon>
#include <QMouseEvent>
#include <QPainter>

namespace {

const QColor kSelectedRow(51, 102, 153);
const QColor kHoveredRow(51, 102, 153, 50);
const QColor kSelectedEye(41, 84, 126);
const QColor kHoveredEye(51, 102, 153, 100);

// A QIcon is rendered at the asked size. Another value is read as a pixmap and keeps its own size,
// so the caller's drawPixmap scales it into the icon rectangle.
QPixmap decorationPixmap(const QVariant &decoration, const QSize &size)
{
    if (decoration.userType() == QMetaType::QIcon)
        return decoration.value<QIcon>().pixmap(size);
    return decoration.value<QPixmap>();
}

// The cast is valid for mouse events only, so call this only after the event type has been
// checked, as the press and release cases do.
bool containsEventPoint(const QRect &area, const QEvent *event)
{
    return area.contains(static_cast<const QMouseEvent *>(event)->pos());
}

} // namespace

DLXTreeItemDelegate::DLXTreeItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{}

DLXTreeItemDelegate::~DLXTreeItemDelegate()
{
    // The root has no QObject parent to delete it, so the delegate owns it.
    delete m_elementRoot;
}

QSize DLXTreeItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return QSize(option.rect.width(), DLXTreeItemRowGeometry::kRowHeight);
}

void DLXTreeItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    if (index.row() < 0 || index.column() < 0 || !index.model())
        return;
    const auto *model = qobject_cast<const DLXTreeItemModel *>(index.model());
    TreeItem *item = model ? model->itemFromIndex(index) : nullptr;
    if (!item)
        return;
    // Must run before the item is compared with m_currentItem, since a change of model first drops
    // the pointers into the previous one.
    watchModel(model);

    const DLXTreeItemRowGeometry row(option.rect, item->isCheckable());
    const bool selected = item->isSelectable() && option.state.testFlag(QStyle::State_Selected);
    const bool hovered = !selected && item->isSelectable()
                         && option.state.testFlag(QStyle::State_MouseOver);
    painter->save();
    if (selected)
        painter->fillRect(row.content, kSelectedRow);
    else if (hovered)
        painter->fillRect(row.content, kHoveredRow);

    // The elements are laid out on each paint because the row's rectangle moves when the view
    // scrolls. A current row whose subclass made no elements is drawn like the other rows.
    if (item == m_currentItem && m_elementRoot) {
        m_elementRoot->setGeometry(row.content);
        const_cast<DLXTreeItemDelegate *>(this)->updateElements(m_elementRoot, item);
        m_elementRoot->paintElements(painter);
    } else {
        const QVariant decoration = item->data(Qt::DecorationRole);
        if (decoration.isValid())
            painter->drawPixmap(row.icon, decorationPixmap(decoration, row.icon.size()));
        const QVariant text = item->data(Qt::DisplayRole);
        if (text.isValid()) {
            painter->setPen(selected ? Qt::white : Qt::black);
            painter->drawText(row.text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                              text.toString());
        }
    }

    if (row.toggle.isValid()) {
        if (selected)
            painter->fillRect(row.toggle, kSelectedEye);
        else if (hovered)
            painter->fillRect(row.toggle, kHoveredEye);
        painter->drawPixmap(row.eye, eyePixmap(item->checkState(), selected));
    }
    painter->restore();
}

bool DLXTreeItemDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                      const QStyleOptionViewItem &option, const QModelIndex &index)
{
    auto *treeModel = qobject_cast<DLXTreeItemModel *>(model);
    TreeItem *item = treeModel ? treeModel->itemFromIndex(index) : nullptr;
    if (!item)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    watchModel(treeModel);

    const DLXTreeItemRowGeometry row(option.rect, item->isCheckable());
    const auto toElements = [&] {
        if (item == m_currentItem && m_elementRoot)
            return m_elementRoot->handleMouseEvent(event);
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    };

    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A press on the toggle only arms it and is consumed here, so the current row and its
        // elements stay as they are. The state changes on the release.
        if (containsEventPoint(row.toggle, event)) {
            m_pressedItem = item;
            return true;
        }
        if (item == m_currentItem)
            return toElements();
        // The press that makes a row current only builds its elements; they receive events from
        // the next one on.
        if (m_elementRoot)
            m_elementRoot->deleteLater();
        m_currentItem = item;
        m_elementRoot = createElements(option, item);
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    case QEvent::MouseButtonRelease:
        if (!containsEventPoint(row.toggle, event))
            return toElements();
        // The toggle needs its press and release on the same item, so a release over another row's
        // eye changes nothing there.
        if (item != m_pressedItem)
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        // Disarmed first, because setCheckState emits signals whose slots can run before it
        // returns.
        m_pressedItem = nullptr;
        if (item->checkState() == Qt::Unchecked || item->checkState() == Qt::PartiallyChecked)
            item->setCheckState(Qt::Checked);
        else if (item->checkState() == Qt::Checked)
            item->setCheckState(Qt::Unchecked);
        return true;
    case QEvent::MouseMove:
        if (static_cast<QMouseEvent *>(event)->buttons().testFlag(Qt::LeftButton))
            return true; // dragging over rows does not extend the selection
        return toElements();
    default:
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
}

DLXTreeItemElement *DLXTreeItemDelegate::createElements(const QStyleOptionViewItem &, TreeItem *)
{
    return nullptr;
}

void DLXTreeItemDelegate::updateElements(DLXTreeItemElement *, TreeItem *) {}

// Called from each paint and event, so it returns at once for a known model and the signals are
// connected only once. The QPointer turns null when its model is destroyed, so a new model at the
// same address still counts as a change.
void DLXTreeItemDelegate::watchModel(const QAbstractItemModel *model) const
{
    if (m_watchedModel == model)
        return;
    auto *self = const_cast<DLXTreeItemDelegate *>(this);
    if (m_watchedModel)
        m_watchedModel->disconnect(self);
    self->forgetItems();
    m_watchedModel = model;
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, self,
            &DLXTreeItemDelegate::forgetItems);
    connect(model, &QAbstractItemModel::modelAboutToBeReset, self,
            &DLXTreeItemDelegate::forgetItems);
    connect(model, &QAbstractItemModel::layoutAboutToBeChanged, self,
            &DLXTreeItemDelegate::forgetItems);
}

// Runs on the signals sent before the change, while the items still exist. The current row loses
// its elements even if other rows are affected, until it is pressed again. Deletion is deferred
// because a slot of an element's own signal may cause the change, and that element is still on the
// call stack.
void DLXTreeItemDelegate::forgetItems()
{
    m_pressedItem = nullptr;
    m_currentItem = nullptr;
    if (m_elementRoot)
        m_elementRoot->deleteLater();
    m_elementRoot = nullptr;
}
