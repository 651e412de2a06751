#include "DLXEdoTreeModel.h"

#include "DLXAppPaths.h"
#include "DLXMaterialManager.h"
#include "DLXProject.h"

#include <QDir>
#include <QPixmapCache>
#include <QSet>

DLXEdoTreeModel::DLXEdoTreeModel(int firstEdoLevel, QObject *parent)
    : DLXVirtualTreeItemModel(parent)
    , m_firstEdoLevel(firstEdoLevel)
{}

bool DLXEdoTreeModel::isEdoRow(const TreeItem *item) const
{
    return item && item->level() >= m_firstEdoLevel;
}

QPixmap DLXEdoTreeModel::cachedPixmap(const QString &path)
{
    QPixmap pixmap;
    if (!QPixmapCache::find(path, &pixmap)) {
        pixmap.load(path);
        QPixmapCache::insert(path, pixmap);
    }
    return pixmap;
}

void DLXEdoTreeModel::bindEdoTables(const DLXProject *project)
{
    auto table = [project](const char *name) {
        return project ? project->table(QLatin1String(name)) : TVQTable();
    };
    m_edos = table("EDO");
    m_textures = table("Texture");
    m_elements = table("Element");
    m_elementTypes = table("ElementType");
}

QString DLXEdoTreeModel::elementTypeName(int elementTypeId) const
{
    const TVQRecord type = m_elementTypes.isEmpty()
        ? TVQRecord()
        : m_elementTypes.locate(QStringLiteral("ElementTypeID"), elementTypeId);
    return type.isEmpty() ? QString() : type.asString(QStringLiteral("Name"));
}

QString DLXEdoTreeModel::edoName(const TVQRecord &edo, int elementTypeId) const
{
    const quint64 elementId = edo.asUInt64(QStringLiteral("ElementID"));
    if (elementId != 0 && !m_elements.isEmpty()) {
        const TVQRecord element = m_elements.locate(QStringLiteral("ElementID"), elementId);
        if (!element.isEmpty())
            return element.asString(QStringLiteral("Name"));
    }
    return elementTypeName(elementTypeId);
}


void DLXEdoTreeModel::setItemColor(const QColor &color, TreeItem *item)
{
    if (isEdoRow(item))
        item->setData(color, ColorRole);
}

void DLXEdoTreeModel::setItemTexture(quint64 textureId, TreeItem *item)
{
    if (!isEdoRow(item))
        return;
    const TVQRecord texture = (textureId == 0 || m_textures.isEmpty())
        ? TVQRecord()
        : m_textures.locate(QStringLiteral("TextureID"), textureId);
    const QPixmap picture = texture.isEmpty()
        ? QPixmap()
        : cachedPixmap(QDir(DLXMaterialManager::pictureFolder())
                           .filePath(texture.asString(QStringLiteral("ImageName"))));
    item->setData(picture.isNull() ? QVariant() : QVariant(picture), TexturePixmapRole);
}

void DLXEdoTreeModel::loadEdoAppearance(TreeItem *item)
{
    if (!isEdoRow(item) || m_edos.isEmpty())
        return;
    const TVQRecord edo = m_edos.locate(QStringLiteral("EDOID"), item->key());
    if (!edo.isEmpty())
        applyEdoAppearance(item, edo);
}

void DLXEdoTreeModel::applyEdoAppearance(TreeItem *item, const TVQRecord &edo)
{
    setItemColor(QColor::fromRgba(QRgb(edo.asInteger(QStringLiteral("SolidColor")))), item);
    setItemTexture(edo.asUInt64(QStringLiteral("TextureID")), item);
}

QHash<quint64, DLXTreeItemModel::TreeItem *> DLXEdoTreeModel::edoRowsByKey()
{
    QHash<quint64, TreeItem *> rows;
    QVector<TreeItem *> pending{rootItem()};
    while (!pending.isEmpty()) {
        TreeItem *item = pending.takeLast();
        if (isEdoRow(item))
            rows.insert(item->key(), item);
        for (int i = 0; i < item->childCount(); ++i)
            pending.append(item->child(i));
    }
    return rows;
}

// One row per key under a parent: a key seen again is not shown twice, so checking one row
// can never leave a twin of it in the other state. Exactly the rows appended are announced.
QVector<DLXTreeItemModel::TreeItem *> DLXEdoTreeModel::appendRows(TreeItem *parent,
                                                                 const QVector<TreeRow> &rows)
{
    QVector<const TreeRow *> fresh;
    QSet<quint64> seen;
    for (const TreeRow &row : rows) {
        if (!seen.contains(row.key) && parent->indexOfChildKey(row.key) < 0) {
            seen.insert(row.key);
            fresh.append(&row);
        }
    }
    QVector<TreeItem *> added;
    if (fresh.isEmpty())
        return added;
    beginInsertRows(indexFromItem(parent), parent->childCount(),
                    parent->childCount() + fresh.size() - 1);
    for (const TreeRow *row : fresh)
        added.append(makeRow(parent, *row));
    endInsertRows();
    return added;
}

DLXTreeItemModel::TreeItem *DLXEdoTreeModel::makeRow(TreeItem *parent, const TreeRow &row)
{
    TreeItem *item = parent->addChild(row.key, row.text, Qt::DisplayRole);
    item->setData(cachedPixmap(toolbarIconPath(row.icon)), Qt::DecorationRole);
    if (isCheckableLevel(row.level)) {
        item->setCheckable(true);
        item->setData(Qt::Unchecked, Qt::CheckStateRole);
    }
    return item;
}
