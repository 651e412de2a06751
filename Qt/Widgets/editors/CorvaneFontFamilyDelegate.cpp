/*
 * Draws a row of a font list as an icon followed by the family name, and suggests the row's size.
 * The index's display text serves as the family name throughout. Painting takes its font from
 * nameFont, while sizeHint measures with the list's own font enlarged, so the suggested height
 * does not depend on the family.
 */
#include "CorvaneFontFamilyDelegate.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>

CorvaneFontFamilyDelegate::CorvaneFontFamilyDelegate(QObject *parent)
    : QAbstractItemDelegate(parent)
    , m_scalable(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fonttruetype-16.png"))
    , m_bitmap(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fontbitmap-16.png"))
{}

QFont CorvaneFontFamilyDelegate::nameFont(const QFont &listFont, const QString &family)
{
    QFont font(listFont);
    font.setPointSize(10);
    if (QFontDatabase().writingSystems(family).contains(QFontDatabase::Latin))
        font.setFamily(family);
    return font;
}

void CorvaneFontFamilyDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    const QFont font = nameFont(option.font, text);
    const QFontDatabase fonts;

    const bool selected = option.state & QStyle::State_Selected;
    // Pen and brush change only for a selected row, so save and restore are paired under this
    // flag. The font changes for every row and is put back separately.
    if (selected) {
        painter->save();
        painter->setBrush(option.palette.highlight());
        painter->setPen(Qt::NoPen);
        painter->drawRect(option.rect);
        painter->setPen(QPen(option.palette.highlightedText(), 0));
    }

    const QIcon &icon = fonts.isSmoothlyScalable(text) ? m_scalable : m_bitmap;
    const QSize iconSize = icon.actualSize(option.rect.size());
    QApplication::style()->drawItemPixmap(painter, option.rect, Qt::AlignLeft | Qt::AlignVCenter,
                                          icon.pixmap(iconSize));
    // The text keeps 4 pixels from the icon: left to right, a 16-pixel icon in a row starting at 0
    // puts it at 20.
    QRect r = option.rect;
    if (option.direction == Qt::RightToLeft)
        r.setRight(r.right() - iconSize.width() - 4);
    else
        r.setLeft(r.left() + iconSize.width() + 4);

    const QFont oldFont = painter->font();
    painter->setFont(font);
    const QFontMetricsF metrics(font);
    // A font whose ascent exceeds the row is centred by its inked height, as its line box would
    // not fit. The point is the baseline: top 0, height 16 and ink 12 give 14.
    if (metrics.ascent() > r.height()) {
        const QRectF tight = metrics.tightBoundingRect(text);
        painter->drawText(QPointF(r.left(), int(r.top() + (r.height() + tight.height()) / 2)),
                          text);
    } else {
        painter->drawText(r, Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
    painter->setFont(oldFont);
    if (selected)
        painter->restore();
}

QSize CorvaneFontFamilyDelegate::sizeHint(const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    QFont font(option.font);
    // QFontInfo gives a point size even for a font set in pixels, where QFont's own is -1. The
    // division rounds down: 9 becomes 13.
    font.setPointSize(QFontInfo(font).pointSize() * 3 / 2);
    const QFontMetrics metrics(font);
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}
