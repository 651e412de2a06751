/*
 * Lists whole-pixel line widths in a combo box, where the width of an entry is its index plus the
 * minimum width. A new limit or a new host size rebuilds the list, which then selects the stored
 * width again. That width is kept apart from the current index, so it survives while the list is
 * emptied and refilled.
 */
#include "XKQLineWidthComboBox.h"

#include <QPainter>

XKQLineWidthComboBox::XKQLineWidthComboBox(QWidget *parent)
    : QComboBox(parent)
    , m_host(parent)
{
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &XKQLineWidthComboBox::onCurrentIndexChanged);
}

void XKQLineWidthComboBox::setLineWidth(int width)
{
    // With a minimum of 1, width 3 selects index 2. A width outside the list selects nothing but
    // is still stored.
    setCurrentIndex(width - m_minWidth);
    m_lineWidth = width;
}

void XKQLineWidthComboBox::setMinLineWidth(int width)
{
    if (width == m_minWidth)
        return;
    m_minWidth = width;
    rebuild();
}

void XKQLineWidthComboBox::setMaxLineWidth(int width)
{
    if (width == m_maxWidth)
        return;
    m_maxWidth = width;
    rebuild();
}

void XKQLineWidthComboBox::onCurrentIndexChanged(int index)
{
    // Index -1 arrives when clear() empties the list and must not change the stored width.
    if (!m_updating && index != -1)
        m_lineWidth = index + m_minWidth;
}

void XKQLineWidthComboBox::rebuild()
{
    // The icon stays at least one pixel wide: a box 60 wide gives 1, not -10.
    const QSize iconSize(qMax(1, width() - 70), 24);
    clear();
    // The first item added to an empty combo box becomes current. Without this flag that would
    // replace a stored width of 2 by the minimum.
    m_updating = true;
    setIconSize(iconSize);
    for (int w = m_minWidth; w <= m_maxWidth; ++w) {
        QPixmap pixmap(iconSize);
        pixmap.fill(Qt::transparent);
        // Width 0 keeps a blank sample, because a QPen of width 0 still draws a one-pixel line.
        if (w > 0) {
            QPainter painter(&pixmap);
            painter.setPen(QPen(Qt::black, w));
            painter.drawLine(0, iconSize.height() / 2, pixmap.width(), iconSize.height() / 2);
        }
        addItem(QIcon(pixmap), tr("pixel:%1").arg(w, 0, 10));
        setItemData(count() - 1, w, Qt::UserRole);
    }
    m_updating = false;
    setLineWidth(m_lineWidth);
}

void XKQLineWidthComboBox::resizeEvent(QResizeEvent *event)
{
    QComboBox::resizeEvent(event);
    const QSize hostSize = m_host ? m_host->size() : size();
    if (hostSize != m_hostSize) {
        rebuild();
        m_hostSize = hostSize;
    }
}
