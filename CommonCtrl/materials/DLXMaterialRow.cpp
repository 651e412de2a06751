/*
 * Turns a material record into a table row of four items, and a row back into a material id.
 * fillMaterialCell fills the cells both when a row is created and when it is rewritten, so the two
 * look alike. The icon cell has an item class of its own that loads a texture late. setHeaders
 * gives a cleared model its columns back, and the model owns the items once they are added.
 */
#include "DLXMaterialRow.h"

#include "DLXMaterialTables.h"
#include "DLXPictureThumbnail.h"

#include <QCoreApplication>
#include <QStandardItemModel>
#include <QTableView>

namespace DLXMaterialRow {

namespace {

constexpr QSize kMaterialIconSize(16, 16);

// The icon cell: a colour swatch at once, a texture picture only when a view first shows the
// row, so that long listings decode only the pictures of the rows on screen.
class MaterialIconItem : public QStandardItem
{
public:
    MaterialIconItem(const DLXMaterialTables &tables, const TVQRecord &material)
    {
        // Type 2 is the texture case: only the path is worked out here, and data() decodes the
        // picture. Other types get their swatch at once.
        if (material.asInteger(QStringLiteral("MaterialType")) == 2) {
            const quint64 id = material.asUInt64(QStringLiteral("MaterialID"));
            m_picturePath = tables.picturePath(material, tables.textureOf(id));
            return;
        }
        QPixmap swatch(kMaterialIconSize);
        // The top byte is not alpha here: the swatch is opaque.
        swatch.fill(QColor(QRgb(material.asInteger(QStringLiteral("DiffuseColor")))));
        m_icon = QIcon(swatch);
        m_loaded = true;
    }

    QVariant data(int role) const override
    {
        if (role != Qt::DecorationRole)
            return QStandardItem::data(role);
        if (!m_loaded) {
            const QPixmap picture = cachedPictureThumbnail(m_picturePath, kMaterialIconSize);
            m_icon = picture.isNull() ? QIcon() : QIcon(picture);
            // Set even when no picture came back, so a failed load is not tried again at every
            // repaint.
            m_loaded = true;
        }
        return m_icon.isNull() ? QVariant() : QVariant(m_icon);
    }

private:
    QString m_picturePath;
    mutable QIcon m_icon;
    mutable bool m_loaded = false;
};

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

void fillMaterialCell(QStandardItem *item, const TVQRecord &material, int column)
{
    item->setEditable(false);
    item->setData(material.asUInt64(QStringLiteral("MaterialID")), IdRole);
    // The icon cell needs the id like the others, but no text or background.
    if (column == 0)
        return;
    item->setText(materialRowText(material, column));
    item->setTextAlignment(Qt::AlignCenter);
    item->setBackground(QColor(210, 255, 255, 255));
}

} // namespace

void setHeaders(QStandardItemModel *model)
{
    model->setColumnCount(4);
    model->setHorizontalHeaderItem(0, new QStandardItem);
    model->setHorizontalHeaderItem(
        1, new QStandardItem(QCoreApplication::translate("DLXMaterialRow", "MaterialName")));
    model->setHorizontalHeaderItem(
        2, new QStandardItem(QCoreApplication::translate("DLXMaterialRow", "MaterialType")));
    model->setHorizontalHeaderItem(
        3, new QStandardItem(QCoreApplication::translate("DLXMaterialRow", "KeyWords")));
}

QList<QStandardItem *> items(const DLXMaterialTables &tables, const TVQRecord &material)
{
    QList<QStandardItem *> row;
    for (int column = 0; column < 4; ++column) {
        auto *item = column == 0 ? new MaterialIconItem(tables, material) : new QStandardItem;
        fillMaterialCell(item, material, column);
        row.append(item);
    }
    return row;
}

void update(QStandardItemModel *model, int row, const DLXMaterialTables &tables,
            const TVQRecord &material)
{
    // The icon cell caches what it loaded, so a changed material needs a new item; setItem deletes
    // the old one. The other cells hold no such state and are refilled in place.
    auto *icon = new MaterialIconItem(tables, material);
    fillMaterialCell(icon, material, 0);
    model->setItem(row, 0, icon);
    for (int column = 1; column < 4; ++column) {
        if (QStandardItem *item = model->item(row, column))
            fillMaterialCell(item, material, column);
    }
}

void setIconColumnWidth(QTableView *view)
{
    view->setColumnWidth(0, 25);
}

quint64 idAt(const QStandardItemModel *model, int row)
{
    const QStandardItem *item = model->item(row, 0);
    // The id is read from the icon column; a row that does not exist gives 0.
    return item ? item->data(IdRole).toULongLong() : 0;
}

} // namespace DLXMaterialRow
