/*
 * Shows a two-level tree in which group rows fold on a left press and choosing a module row is
 * announced as a pair of registry positions. Rows made by addModuleItem enter m_positions, and
 * that map alone decides whether a row counts as a module; rows from addItemAt stay outside it.
 * Groups have to be added before their modules, since the group is looked up by caption. A press
 * runs through mousePressEvent to handleMousePress, while a change of the current row ends in
 * responseItemChanged.
 */
#include "DLXNavigateTreeWidget.h"

#include "DLXModuleRegistry.h"
#include "DLXTreeWidgetItemDelegate.h"

#include <QHeaderView>
#include <QMouseEvent>

DLXNavigateTreeWidget::DLXNavigateTreeWidget(QWidget *parent)
    : QTreeWidget(parent)
{
    setColumnCount(1);
    header()->hide();
    header()->setSectionResizeMode(QHeaderView::Stretch);
    setIndentation(0);
    setRootIsDecorated(false);
    setFocusPolicy(Qt::NoFocus);
    setTextElideMode(Qt::ElideMiddle);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setCursor(Qt::PointingHandCursor);
    setIconSize(QSize(32, 32));
    QFont font = this->font();
    font.setPointSize(10);
    setFont(font);
    setItemDelegate(new DLXTreeWidgetItemDelegate(this));
    connect(this, &QTreeWidget::itemPressed, this, &DLXNavigateTreeWidget::handleMousePress);
    connect(this, &QTreeWidget::currentItemChanged, this,
            &DLXNavigateTreeWidget::responseItemChanged);
}

// The first match wins, so a later group with the same caption cannot be reached; null means that
// no group has it.
QTreeWidgetItem *DLXNavigateTreeWidget::groupItem(const QString &caption) const
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (topLevelItem(i)->text(0) == caption)
            return topLevelItem(i);
    }
    return nullptr;
}

QTreeWidgetItem *DLXNavigateTreeWidget::addGroupItem(const QString &caption)
{
    auto *item = new QTreeWidgetItem(this, {caption});
    item->setSizeHint(0, QSize(28, 28));
    return item;
}

void DLXNavigateTreeWidget::addModuleItem(const QString &groupCaption, const QString &code,
                                          const QString &caption)
{
    const DLXModuleRegistry &registry = moduleRegistry();
    // The loop runs on after a match, so a code registered twice would give two rows, each with
    // its own position.
    for (std::size_t i = 0; i < registry.size(); ++i) {
        if (registry[i].code != code)
            continue;
        QTreeWidgetItem *group = groupItem(groupCaption);
        if (!group)
            return;
        auto *item = new QTreeWidgetItem(group, {caption});
        item->setIcon(0, QIcon(registry[i].iconPath));
        item->setSizeHint(0, QSize(32, 32));
        m_positions.insert(item, int(i));
    }
}

QTreeWidgetItem *DLXNavigateTreeWidget::addItemAt(const QPoint &point, const QString &caption,
                                                  const QString &iconFile)
{
    QTreeWidgetItem *parent = itemAt(point);
    if (!parent)
        return nullptr;
    auto *item = new QTreeWidgetItem(parent, {caption});
    item->setIcon(0, QIcon(iconFile));
    return item;
}

void DLXNavigateTreeWidget::setGroupExpanded(const QString &caption, bool expanded)
{
    if (QTreeWidgetItem *group = groupItem(caption))
        group->setExpanded(expanded);
}

void DLXNavigateTreeWidget::setCurrentModule(const QString &code)
{
    // A position that no row carries leaves the current row as it is.
    const int position = moduleRegistryIndex(code);
    for (auto it = m_positions.cbegin(); it != m_positions.cend(); ++it) {
        if (it.value() == position) {
            setCurrentItem(it.key());
            return;
        }
    }
}

void DLXNavigateTreeWidget::mousePressEvent(QMouseEvent *event)
{
    // itemPressed does not tell the button: it is kept for the slot.
    m_pressedButton = event->button();
    // The base handler emits itemPressed before it returns, so handleMousePress still sees the
    // button; clearing it afterwards keeps a stale one from being used.
    QTreeWidget::mousePressEvent(event);
    m_pressedButton = Qt::NoButton;
}

void DLXNavigateTreeWidget::handleMousePress(QTreeWidgetItem *item)
{
    if (m_pressedButton == Qt::LeftButton && item && !item->parent())
        item->setExpanded(!item->isExpanded());
}

void DLXNavigateTreeWidget::responseItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous)
{
    if (!current)
        return;
    if (!isModuleItem(current)) {
        // A group row between two module rows: the module left is the one to report.
        if (isModuleItem(previous))
            m_lastModuleItem = previous;
        return;
    }
    // Going from position 3 to a group row and on to position 5 emits (3, 5); returning from the
    // group to 3 emits nothing. With no earlier module row, left is null and the previous position
    // is given as 0, the same value as for the first registry entry.
    QTreeWidgetItem *left = isModuleItem(previous) ? previous : m_lastModuleItem;
    m_lastModuleItem = nullptr;
    if (left == current)
        return;
    emit ActiveModuleChanged(m_positions.value(left, 0), m_positions.value(current));
}
