/*
 * Holds what the model trees have in common: loading rows before a check spreads, following the
 * newest revision of each model file, and giving EDO rows their name, colour and texture. Binding
 * the tables comes first, since it resolves the field positions that later reads of EDO records
 * use. Rows are then added in announced batches, and each model file row remembers the chunk its
 * content belongs to. When a newer revision appears, that row is emptied and, if it was shown,
 * checked again, which loads the new content through the same path as a user's check.
 */
#include "DLXEdoTreeModel.h"

#include "DLXAppPaths.h"
#include "DLXMaterialManager.h"
#include "DLXProject.h"
#include "TVQFieldSchemas.h"
#include "TVQRecordList.h"
#include "TVQTableSchema.h"

#include <QDir>
#include <QPixmapCache>
#include <QSet>

#include <limits>

namespace {

// An empty table has no schema to ask, so it yields -1; edoName tests for a negative index before
// it reads the element's name.
int edoTreeFieldIndex(const TVQTable &table, const char *field)
{
    return table.isEmpty() ? -1 : table.tableSchema().fieldSchemas().indexOf(QLatin1String(field));
}

} // namespace

// Rows at firstEdoLevel or deeper count as EDO rows, so one number covers child EDOs too. The
// direct connection makes the slot finish inside the emit, so the rows exist before the check
// state moves on; a queued call would come too late.
DLXEdoTreeModel::DLXEdoTreeModel(int firstEdoLevel, QObject *parent)
    : DLXVirtualTreeItemModel(parent)
    , m_firstEdoLevel(firstEdoLevel)
{
    connect(this, &DLXTreeItemModel::signalBeforeCheckStateChanged, this,
            &DLXEdoTreeModel::slotBeforeCheckStateChanged, Qt::DirectConnection);
}

// A row that is unchecked or partly checked may be about to spread a check into branches not read
// yet, so they are loaded now. Leaving the checked state needs no loading.
void DLXEdoTreeModel::slotBeforeCheckStateChanged(DLXTreeItemModel::TreeItem *item, int oldState)
{
    if (oldState != Qt::Checked)
        fetchSubtree(item);
}

// An empty record or a model file without a row is ignored. Model file rows lie directly under the
// root, hence the invalid parent index, and Qt requires the removal to be announced before it
// happens.
void DLXEdoTreeModel::removeModelFile(const TVQRecord &modelFile)
{
    if (modelFile.isEmpty())
        return;
    TreeItem *root = rootItem();
    const int row = root->indexOfChildKey(modelFile.asUInt64(QStringLiteral("ModelFileID")));
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    root->removeChild(row);
    endRemoveRows();
}

// The highest revision number wins, whatever the record order: 1, 3, 2 gives the id of 3. On a tie
// the first record stays. The result 0 means that the file has no revision.
quint64 DLXEdoTreeModel::liveRevision(quint64 modelFileId) const
{
    if (m_revisions.isEmpty())
        return 0;
    const TVQRecordList revisions =
        m_revisions.selectRecords(QStringLiteral("ModelFileID = %1").arg(modelFileId));
    quint64 live = 0;
    int highest = std::numeric_limits<int>::min();
    for (int i = 0; i < revisions.count(); ++i) {
        const TVQRecord revision = revisions.recordAt(i);
        const int number = revision.asInteger(QStringLiteral("Revision"));
        if (number > highest) {
            highest = number;
            live = revision.asUInt64(QStringLiteral("ModelFileRevisionID"));
        }
    }
    return live;
}

// Climbs until level 1. The root and a null item give null, so callers can pass any row.
DLXTreeItemModel::TreeItem *DLXEdoTreeModel::modelFileRowOf(TreeItem *item) const
{
    while (item && item->level() > 1)
        item = item->parent();
    return item && item->level() == 1 ? item : nullptr;
}

// Kept on the row once known: a model file just being imported has no revision yet.
quint64 DLXEdoTreeModel::chunkOf(TreeItem *item) const
{
    TreeItem *file = modelFileRowOf(item);
    if (!file)
        return 0;
    const QVariant known = file->data(ChunkRole);
    if (known.isValid())
        return known.toULongLong();
    const quint64 live = liveRevision(file->key());
    // A result of 0 is not stored, so the next call asks again and finds the revision once it
    // exists.
    if (live != 0)
        file->setData(live, ChunkRole);
    return live;
}

// Resets the model files whose remembered chunk is no longer the live one, for example 41
// remembered and 57 live. Files with no remembered chunk, or with no revision left, are skipped.
void DLXEdoTreeModel::followLiveRevisions()
{
    TreeItem *root = rootItem();
    bool forgotten = false;
    for (int i = 0; i < root->childCount(); ++i) {
        TreeItem *file = root->child(i);
        const QVariant known = file->data(ChunkRole);
        const quint64 live = liveRevision(file->key());
        if (!known.isValid() || live == 0 || known.toULongLong() == live)
            continue;
        // Rows read ahead are dropped once, on the first change, and before any check below can
        // load from them.
        if (!forgotten) {
            forgetReadAhead();
            forgotten = true;
        }
        // Read now because the state is reset further down; any state but unchecked counts as
        // shown.
        const bool shown = file->checkState() != Qt::Unchecked;
        // Without children the announced range would run from 0 to -1, which Qt does not accept.
        if (file->childCount() > 0) {
            beginRemoveRows(indexFromItem(file), 0, file->childCount() - 1);
            while (file->childCount() > 0)
                file->removeChild(file->childCount() - 1);
            endRemoveRows();
        }
        // These marks describe the old content. They must go before the check below, or the file
        // would still count as fetched and chunkOf would return the old chunk.
        for (const int role : {int(ChildrenFetchedRole), int(FloorIdsRole), int(ChunkRole)})
            file->setData(QVariant(), role);
        // Resetting to unchecked makes the next check a real change, and
        // slotBeforeCheckStateChanged loads the subtree only when the old state is not checked.
        file->setData(Qt::Unchecked, Qt::CheckStateRole);
        if (shown)
            file->setCheckState(Qt::Checked);
    }
}

// Everything is loaded first, because a key can only be checked on a row that exists. Rows at the
// level that the hash does not list are unchecked, so the result does not depend on what was
// checked before.
void DLXEdoTreeModel::applyCheckedKeysAtLevel(int level,
                                              const QHash<quint64, QVector<quint64>> &keys)
{
    fetchSubtree(rootItem());
    for (TreeItem *item : itemsAtLevel(level, rootItem())) {
        const auto listed = keys.constFind(item->key());
        if (listed != keys.constEnd())
            checkItemsByKeys(*listed, item);
        else
            item->setCheckState(Qt::Unchecked);
    }
}

bool DLXEdoTreeModel::isEdoRow(const TreeItem *item) const
{
    return item && item->level() >= m_firstEdoLevel;
}

// The cache is Qt's application-wide one and may drop entries, in which case the file is read
// again. A path that does not load returns a null pixmap.
QPixmap DLXEdoTreeModel::cachedPixmap(const QString &path)
{
    QPixmap pixmap;
    if (!QPixmapCache::find(path, &pixmap)) {
        pixmap.load(path);
        QPixmapCache::insert(path, pixmap);
    }
    return pixmap;
}

// Field positions are looked up once here, so reading many EDO records needs no search by name. A
// null project gives empty tables and positions of -1.
void DLXEdoTreeModel::bindEdoTables(const DLXProject *project)
{
    auto table = [project](const char *name) {
        return project ? project->table(QLatin1String(name)) : TVQTable();
    };
    m_edos = table("EDO");
    m_textures = table("Texture");
    m_elements = table("Element");
    m_elementTypes = table("ElementType");
    m_revisions = table("ModelFileRevision");
    m_fields.edoId = edoTreeFieldIndex(m_edos, "EDOID");
    m_fields.elementId = edoTreeFieldIndex(m_edos, "ElementID");
    m_fields.elementTypeId = edoTreeFieldIndex(m_edos, "ElementTypeID");
    m_fields.parentId = edoTreeFieldIndex(m_edos, "ParentID");
    m_fields.floorId = edoTreeFieldIndex(m_edos, "FloorID");
    m_fields.chunkId = edoTreeFieldIndex(m_edos, "ChunkID");
    m_fields.solidColor = edoTreeFieldIndex(m_edos, "SolidColor");
    m_fields.textureId = edoTreeFieldIndex(m_edos, "TextureID");
    m_fields.elementName = edoTreeFieldIndex(m_elements, "Name");
    // The names belong to the tables bound before; the same id may mean another type in the new
    // project.
    m_elementTypeNames.clear();
}

// An unknown type is remembered with an empty name, so it too is looked up only once until the
// tables are bound again.
QString DLXEdoTreeModel::elementTypeName(int elementTypeId) const
{
    const auto known = m_elementTypeNames.constFind(elementTypeId);
    if (known != m_elementTypeNames.constEnd())
        return *known;
    const TVQRecord type = m_elementTypes.isEmpty()
        ? TVQRecord()
        : m_elementTypes.locate(QStringLiteral("ElementTypeID"), elementTypeId);
    const QString name = type.isEmpty() ? QString() : type.asString(QStringLiteral("Name"));
    m_elementTypeNames.insert(elementTypeId, name);
    return name;
}

// The element's own name goes first, even if it is blank. The type name is used only when the EDO
// has no element, the element has no record or the name field is not available.
QString DLXEdoTreeModel::edoName(const TVQRecord &edo, int elementTypeId) const
{
    const quint64 elementId = uint64At(edo, m_fields.elementId);
    if (elementId != 0 && m_fields.elementName >= 0) {
        const TVQRecord element = m_elements.locate(QStringLiteral("ElementID"), elementId);
        if (!element.isEmpty())
            return element.asStringAt(m_fields.elementName);
    }
    return elementTypeName(elementTypeId);
}


void DLXEdoTreeModel::setItemColor(const QColor &color, TreeItem *item)
{
    if (isEdoRow(item))
        item->setData(color, ColorRole);
}

// Id 0 stands for no texture and skips the lookup. Rows other than EDO rows, null included, are
// left alone.
void DLXEdoTreeModel::setItemTexture(quint64 textureId, TreeItem *item)
{
    if (!isEdoRow(item))
        return;
    const TVQRecord texture = (textureId == 0 || m_textures.isEmpty())
        ? TVQRecord()
        : m_textures.locate(QStringLiteral("TextureID"), textureId);
    // A texture whose picture does not load is still the EDO's texture: its (empty) picture
    // is stored; only an id without texture clears the role.
    if (!texture.isEmpty())
        item->setData(cachedPixmap(QDir(DLXMaterialManager::pictureFolder())
                                       .filePath(texture.asString(QStringLiteral("ImageName")))),
                      TexturePixmapRole);
    else if (item->data(TexturePixmapRole).isValid())
        item->setData(QVariant(), TexturePixmapRole);
}

// A null item is accepted, so callers can pass the result of a hash lookup directly. A row whose
// record is gone keeps the look it has.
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
    // The stored integer is read as alpha, red, green, blue: -65536 is 0xFFFF0000, opaque red.
    // fromRgba keeps the alpha, which building a QColor from a plain QRgb would drop.
    setItemColor(QColor::fromRgba(QRgb(integerAt(edo, m_fields.solidColor))), item);
    setItemTexture(uint64At(edo, m_fields.textureId), item);
}

// Walks the rows with a list of its own instead of recursion and fetches nothing, so only EDOs
// already loaded appear.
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
    // Points into the caller's rows, which spares copies and holds only while that vector is
    // unchanged.
    QVector<const TreeRow *> fresh;
    fresh.reserve(rows.size());
    QSet<quint64> seen;
    seen.reserve(rows.size());
    for (const TreeRow &row : rows) {
        // The set catches a key repeated within this batch, the child lookup one that the parent
        // already has.
        if (!seen.contains(row.key) && parent->indexOfChildKey(row.key) < 0) {
            seen.insert(row.key);
            fresh.append(&row);
        }
    }
    QVector<TreeItem *> added;
    if (fresh.isEmpty())
        return added;
    // The range is counted before any row is added: with 3 children and 2 fresh rows it is 3 to 4.
    // An empty batch has returned already, as its range would end before it starts.
    beginInsertRows(indexFromItem(parent), parent->childCount(),
                    parent->childCount() + fresh.size() - 1);
    for (const TreeRow *row : fresh)
        added.append(makeRow(parent, *row));
    endInsertRows();
    return added;
}

// Adds the child without announcing it, so it has to run between beginInsertRows and
// endInsertRows, as in appendRows.
DLXTreeItemModel::TreeItem *DLXEdoTreeModel::makeRow(TreeItem *parent, const TreeRow &row)
{
    TreeItem *item = parent->addChild(row.key, row.text, Qt::DisplayRole);
    // Each icon is loaded once per name and then shared by the rows that use it.
    auto icon = m_icons.find(row.icon);
    if (icon == m_icons.end())
        icon = m_icons.insert(row.icon, cachedPixmap(toolbarIconPath(row.icon)));
    item->setData(*icon, Qt::DecorationRole);
    // Only checkable levels get a check state; they start unchecked, and checking is left to the
    // caller.
    if (isCheckableLevel(row.level)) {
        item->setCheckable(true);
        item->setData(Qt::Unchecked, Qt::CheckStateRole);
    }
    return item;
}
