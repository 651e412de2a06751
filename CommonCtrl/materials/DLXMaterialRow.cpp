#include "DLXMaterialRow.h"

#include "DLXMaterialTables.h"
#include "DLXPictureThumbnail.h"

#include <QCoreApplication>
#include <QStandardItemModel>
#include <QTableView>

namespace DLXMaterialRow {

namespace {

constexpr QSize kMaterialIconSize(16, 16);

QIcon materialRowIcon(const DLXMaterialTables &tables, const TVQRecord &material)
{
    if (material.asInteger(QStringLiteral("MaterialType")) == 2) {
        const quint64 id = material.asUInt64(QStringLiteral("MaterialID"));
        const QPixmap picture = cachedPictureThumbnail(
            tables.picturePath(material, tables.textureOf(id)), kMaterialIconSize);
        return picture.isNull() ? QIcon() : QIcon(picture);
    }
    QPixmap swatch(kMaterialIconSize);
    // The top byte is not alpha here: the swatch is opaque.
    swatch.fill(QColor(QRgb(material.asInteger(QStringLiteral("DiffuseColor")))));
    return QIcon(swatch);
}

QString materialRowText(const TVQRecord &material, int column)
{
    switch (column) {
    case 1:
        return material.asString(QStringLiteral("Name"));
    case 2:
        return QString::number(material.asInteger(QStringLiteral("MaterialType")));
    default:
        return material.asString(QStringLiteral("KeyWord"));
    }
}

void fillMaterialCell(QStandardItem *item, const TVQRecord &material, int column,
                      const DLXMaterialTables &tables)
{
    item->setEditable(false);
    item->setData(material.asUInt64(QStringLiteral("MaterialID")), IdRole);
    if (column == 0) {
        item->setIcon(materialRowIcon(tables, material));
        return;
    }
    item->setText(materialRowText(material, column));
    item->setTextAlignment(Qt::AlignCenter);
    item->setBackground(QColor(210, 255, 255, 255));
}

} // namespace

void setHeaders(QStandardItemModel *model, const char *context)
{
    model->setColumnCount(4);
    model->setHorizontalHeaderItem(0, new QStandardItem);
    model->setHorizontalHeaderItem(1, new QStandardItem(QCoreApplication::translate(context, "MaterialName")));
    model->setHorizontalHeaderItem(2, new QStandardItem(QCoreApplication::translate(context, "MaterialType")));
    model->setHorizontalHeaderItem(3, new QStandardItem(QCoreApplication::translate(context, "KeyWords")));
}

QList<QStandardItem *> items(const DLXMaterialTables &tables, const TVQRecord &material)
{
    QList<QStandardItem *> row;
    for (int column = 0; column < 4; ++column) {
        auto *item = new QStandardItem;
        fillMaterialCell(item, material, column, tables);
        row.append(item);
    }
    return row;
}

void update(QStandardItemModel *model, int row, const DLXMaterialTables &tables,
            const TVQRecord &material)
{
    for (int column = 0; column < 4; ++column) {
        if (QStandardItem *item = model->item(row, column))
            fillMaterialCell(item, material, column, tables);
    }
}

void setIconColumnWidth(QTableView *view)
{
    view->setColumnWidth(0, 25);
}

quint64 idAt(const QStandardItemModel *model, int row)
{
    const QStandardItem *item = model->item(row, 0);
    return item ? item->data(IdRole).toULongLong() : 0;
}

} // namespace DLXMaterialRow
