/*
 * Keeps a combo box of colour swatches whose order is fixed: standard colours, added colours, the
 * extra entry at count() - 2 and "more..." at count() - 1. Each entry but the last carries its
 * colour as user data, and lookups read that, not the picture. m_index remembers the chosen entry,
 * which lets the slot tell a user's choice from a change made by the class itself. A resize
 * rebuilds the whole list in the same order, so indices stay valid.
 */
#include "GColorList.h"

#include "XKQDialogs.h"

#include <QPainter>
#include <QResizeEvent>
#include <QTextOption>

GColorList::GColorList(QWidget *parent)
    : QComboBox(parent)
    , m_iconSize(qMax(1, width() - 16), qMax(1, height()))
{
    // Built before the connection exists, so filling the list does not reach the slot.
    build();
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &GColorList::moreColorClicked);
}

QIcon GColorList::swatch(const QColor &color) const
{
    QPixmap pixmap(m_iconSize);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    const int w = pixmap.width();
    const int h = pixmap.height();
    // The outline is drawn one pixel beyond the rectangle's right and bottom, so the fill fits
    // inside: at width 84 the frame runs from 2 to 71 and the fill from 3 to 70.
    painter.drawRect(QRect(QPoint(2, 3), QPoint(w - 14, h - 6)));
    // An invalid colour (an empty cell) shows as the white frame alone.
    if (color.isValid())
        painter.fillRect(QRect(QPoint(3, 4), QPoint(w - 14, h - 6)), color);
    return QIcon(pixmap);
}

QIcon GColorList::moreIcon() const
{
    QPixmap pixmap(m_iconSize);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.drawText(QRectF(3.0, 4.0, pixmap.width() - 16, pixmap.height() - 9), tr("more..."),
                     QTextOption());
    return QIcon(pixmap);
}

void GColorList::build()
{
    // clear() and the first addItem change the current index; the flag keeps the slot from taking
    // that for a choice and losing m_index.
    m_updating = true;
    clear();
    setIconSize(m_iconSize);
    for (int c = Qt::black; c <= Qt::darkYellow; ++c)
        addItem(swatch(Qt::GlobalColor(c)), QString(), QColor(Qt::GlobalColor(c)));
    for (const QColor &c : qAsConst(m_customColors))
        addItem(swatch(c), QString(), c);
    addItem(swatch(m_color), QString(), m_color);
    addItem(moreIcon(), QString());
    m_updating = false;
    setCurrentIndex(m_index);
    emit colorIndexChange(m_index);
}

QColor GColorList::entryColor(int index) const
{
    return itemData(index, Qt::UserRole).value<QColor>();
}

void GColorList::moreColorClicked(int index)
{
    if (m_updating)
        return;
    // m_index still names the previous colour here, so it supplies the dialog's initial colour and
    // is what an invalid result goes back to.
    if (index == count() - 1) {
        QColor initial = entryColor(m_index);
        if (!initial.isValid())
            initial = Qt::black;
        const QColor picked = getColor(initial, this);
        if (picked.isValid()) {
            setColor(picked);
        } else if (m_index >= 0 && m_index < index) {
            setCurrentIndex(m_index);
            emit colorIndexChange(m_index);
        }
        return;
    }
    if (index == m_index)
        return;
    m_index = index;
    emit colorIndexChange(index);
}

int GColorList::findColor(const QColor &color) const
{
    // The last entry is left out because it has no colour and would match an invalid one.
    for (int i = 0; i < count() - 1; ++i) {
        if (entryColor(i) == color)
            return i;
    }
    return -1;
}

int GColorList::addColor(const QColor &color)
{
    const int found = findColor(color);
    if (found >= 0)
        return found;
    // With 19 entries the new colour goes to 17, the extra entry moves to 18 and "more..." to 19.
    // Later additions go in behind it, so the returned index holds.
    const int position = count() - 2;
    // An insert before the current entry moves it down, and the list's own index follows it
    // through moreColorClicked; "more..." moved down is no click on it, so no dialog opens.
    const bool updating = m_updating;
    m_updating = updating || currentIndex() == count() - 1;
    insertItem(position, swatch(color), QString(), color);
    m_updating = updating;
    m_customColors.append(color);
    return position;
}

int GColorList::setColor(const QColor &color)
{
    int i = findColor(color);
    // An unlisted colour replaces the extra entry instead of making the list longer.
    if (i < 0) {
        i = count() - 2;
        setItemIcon(i, swatch(color));
        setItemData(i, color, Qt::UserRole);
    }
    m_color = color;
    // Set before setCurrentIndex, so the slot sees no change and the signal below is not doubled.
    m_index = i;
    setCurrentIndex(i);
    emit colorIndexChange(i);
    return i;
}

void GColorList::selectColor(const QColor &color)
{
    // Choosing a listed colour leaves m_color alone, so color() and currentColor() may differ
    // afterwards.
    const int i = findColor(color);
    if (i < 0) {
        setColor(color);
        return;
    }
    m_index = i;
    setCurrentIndex(i);
    emit colorIndexChange(i);
}

void GColorList::setCurrentColorIndex(int index)
{
    m_index = index;
    setCurrentIndex(index);
    emit colorIndexChange(index);
}

QColor GColorList::currentColor() const
{
    return entryColor(currentIndex());
}

void GColorList::resizeEvent(QResizeEvent *event)
{
    QComboBox::resizeEvent(event);
    // The swatches are drawn to the widget's size: a width of 100 gives 84-pixel icons. At least 1
    // pixel is kept, since an empty pixmap cannot be painted on. Rebuilding also emits
    // colorIndexChange, though the choice is the same.
    if (event->size() != event->oldSize()) {
        m_iconSize = QSize(qMax(1, event->size().width() - 16), qMax(1, event->size().height()));
        build();
    }
}
