/*
 * Finds out whether a mouse release hit an item's icon and reports it by signal. Since the style
 * decides where the icon lies, editorEvent has itemOption rebuild the item's style option from the
 * model's roles, with iconOf and displayText converting the values, and asks the style for the
 * decoration rectangle. The event then goes on to QItemDelegate whether or not the icon was hit.
 */
#include "DLXModifiedTreeDelegate.h"

#include <QDateTime>
#include <QIcon>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>

namespace {

// A decoration of any other type, or none, gives a null icon, which itemOption takes as an item
// without decoration.
QIcon iconOf(const QVariant &decoration, const QSize &size)
{
    switch (decoration.userType()) {
    case QMetaType::QIcon:
        return decoration.value<QIcon>();
    case QMetaType::QPixmap:
        return QIcon(decoration.value<QPixmap>());
    case QMetaType::QImage:
        return QIcon(QPixmap::fromImage(decoration.value<QImage>()));
    case QMetaType::QColor: {
        // A colour is shown as a filled square of the decoration size, or 16 by 16 pixels when
        // that size is invalid.
        QPixmap swatch(size.isValid() ? size : QSize(16, 16));
        swatch.fill(decoration.value<QColor>());
        return QIcon(swatch);
    }
    default:
        return QIcon();
    }
}

// Numbers and dates follow the locale, so 1234567 reads "1,234,567" in US English. The text
// matters here because its size can move the icon.
QString displayText(const QVariant &value, const QLocale &locale)
{
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return locale.toString(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return locale.toString(value.toULongLong());
    case QMetaType::Float:
    case QMetaType::Double:
        return locale.toString(value.toDouble());
    case QMetaType::QDate:
        return locale.toString(value.toDate(), QLocale::ShortFormat);
    case QMetaType::QTime:
        return locale.toString(value.toTime(), QLocale::ShortFormat);
    case QMetaType::QDateTime:
        return locale.toString(value.toDateTime(), QLocale::ShortFormat);
    default:
        // Qt's text layout breaks lines at the Unicode line separator, not at a newline character.
        return value.toString().replace(QLatin1Char('\n'), QChar::LineSeparator);
    }
}

} // namespace

DLXModifiedTreeDelegate::DLXModifiedTreeDelegate(QObject *parent)
    : CorvaneDefaultItemDelegate(parent)
{}

// The option a view paints the item with, so that the style places the icon where it is drawn.
QStyleOptionViewItem DLXModifiedTreeDelegate::itemOption(const QStyleOptionViewItem &option,
                                                         const QModelIndex &index)
{
    QStyleOptionViewItem item(option);
    item.index = index;
    const QVariant font = index.data(Qt::FontRole);
    // Attributes that the model's font leaves unset are filled from the view's font.
    if (font.isValid())
        item.font = qvariant_cast<QFont>(font).resolve(item.font);
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    if (alignment.isValid())
        item.displayAlignment = Qt::Alignment(alignment.toInt());
    const QVariant foreground = index.data(Qt::ForegroundRole);
    if (foreground.canConvert<QBrush>())
        item.palette.setBrush(QPalette::Text, qvariant_cast<QBrush>(foreground));
    const QVariant check = index.data(Qt::CheckStateRole);
    if (check.isValid()) {
        // The style leaves room for a check box only with this flag; without it the icon rectangle
        // would be computed where the box is drawn.
        item.features |= QStyleOptionViewItem::HasCheckIndicator;
        item.checkState = Qt::CheckState(check.toInt());
    }
    const QIcon icon = iconOf(index.data(Qt::DecorationRole), item.decorationSize);
    if (!icon.isNull()) {
        item.features |= QStyleOptionViewItem::HasDecoration;
        item.icon = icon;
    }
    const QVariant display = index.data(Qt::DisplayRole);
    if (display.isValid() && !display.isNull()) {
        item.features |= QStyleOptionViewItem::HasDisplay;
        item.text = displayText(display, item.locale);
    }
    item.backgroundBrush = qvariant_cast<QBrush>(index.data(Qt::BackgroundRole));
    return item;
}

bool DLXModifiedTreeDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                          const QStyleOptionViewItem &option,
                                          const QModelIndex &index)
{
    // With a parent that is not a widget there is no style to ask, so no icon click is reported
    // and only the base handling runs.
    auto *view = qobject_cast<QWidget *>(parent());
    if (event->type() == QEvent::MouseButtonRelease && view) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QStyleOptionViewItem item = itemOption(option, index);
        const QRect icon =
            view->style()->subElementRect(QStyle::SE_ItemViewItemDecoration, &item, view);
        // The option's rectangle and the mouse position are both in viewport coordinates, so they
        // compare directly.
        if (mouse->button() == Qt::LeftButton && icon.contains(mouse->pos()))
            emit sigIconClicked(index);
    }
    // Directly connected slots have already run by now, so a slot that removes the row would leave
    // this index stale.
    return QItemDelegate::editorEvent(event, model, option, index);
}
