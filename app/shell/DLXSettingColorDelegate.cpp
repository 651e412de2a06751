#include "DLXSettingColorDelegate.h"

#include "TVQCustomRowNode.h"
#include "TVQRecord.h"
#include "TVQTable.h"

#include <QColor>
#include <QImage>
#include <QPainter>

namespace {

// The grid's first data column holds the names; the frozen row number comes before it.
constexpr int kNameColumn = 0;

} // namespace

DLXSettingColorDelegate::DLXSettingColorDelegate(QObject *parent)
    : TVQDefaultItemDelegate(parent)
{}

void DLXSettingColorDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    const QVariant value = index.data(Qt::DisplayRole);
    if (value.userType() != QMetaType::QColor && value.userType() != QMetaType::QImage) {
        TVQDefaultItemDelegate::paint(painter, option, index);
        return;
    }
    drawBackground(painter, option, index);
    const QRect inner = option.rect.adjusted(3, 3, -3, -3);
    painter->save();
    if (value.userType() == QMetaType::QColor) {
        painter->fillRect(inner, value.value<QColor>());
        painter->setPen(Qt::darkGray);
        painter->drawRect(inner.adjusted(0, 0, -1, -1));
    } else {
        const QImage picture = value.value<QImage>();
        painter->drawImage(QRect(inner.topLeft(), picture.size().boundedTo(inner.size())), picture);
    }
    painter->restore();
}

bool DLXSettingColorDelegate::isCellEditable(TVQCustomRowNode *node, int column) const
{
    if (column <= kNameColumn || !node)
        return false;
    const TVQRecord record = node->record();
    if (!record.isEmpty() && record.table().tableName() == QLatin1String("ElementType") &&
        record.asInteger(QStringLiteral("NodeType")) == 1)
        return false;
    return TVQDefaultItemDelegate::isCellEditable(node, column);
}
