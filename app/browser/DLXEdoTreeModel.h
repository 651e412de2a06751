// What the model tree's two trees share: lazily appended rows, one per key under a parent,
// icons from the pixmap cache, EDO rows that carry the EDO's colour and texture picture, and
// model file rows whose rows below hold the objects of the model file's live revision only.
#pragma once

#include "DLXVirtualTreeItemModel.h"
#include "TVQRecord.h"
#include "TVQTable.h"

#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QString>
#include <QVector>

class DLXProject;

class DLXEdoTreeModel : public DLXVirtualTreeItemModel
{
    Q_OBJECT
public:
    enum Role {
        ColorRole = 258,
        TexturePixmapRole = 259,
        FloorIdsRole = 264,
        ChildrenFetchedRole = 265,
        ChunkRole = 266 // on model file rows: the live revision their rows were read for
    };

    // Rows from firstEdoLevel down are EDO rows.
    DLXEdoTreeModel(int firstEdoLevel, QObject *parent);

    bool isEdoRow(const TreeItem *item) const;
    int firstEdoLevel() const { return m_firstEdoLevel; }

    // On EDO rows only; a texture id without record clears the picture.
    void setItemColor(const QColor &color, TreeItem *item);
    void setItemTexture(quint64 textureId, TreeItem *item);
    // Reads the EDO's "SolidColor" and "TextureID" again.
    void loadEdoAppearance(TreeItem *item);

    // The EDO rows already in the tree, by key, found in one walk (nothing is fetched).
    QHash<quint64, TreeItem *> edoRowsByKey();

    // The cached picture of a file; the file is read once.
    static QPixmap cachedPixmap(const QString &path);

    // Drops the model file's row and everything below it.
    void removeModelFile(const TVQRecord &modelFile);

    // The chunk of the row's model file: its live revision (the highest "Revision"), 0 when it
    // has none.
    quint64 chunkOf(TreeItem *item) const;
    // Model file rows read for a revision that is no longer live are read again: their rows
    // below go, and a row that was checked or partly checked is checked again.
    void followLiveRevisions();

public slots:
    // The children a check is about to reach are read first.
    void slotBeforeCheckStateChanged(DLXTreeItemModel::TreeItem *item, int oldState);

protected:
    struct TreeRow
    {
        int level;
        quint64 key;
        QString text;
        QString icon;
    };
    // EDO, Texture, Element, ElementType and ModelFileRevision; null lets go of them.
    void bindEdoTables(const DLXProject *project);
    // Records read ahead for many rows, which a new revision makes stale.
    virtual void forgetReadAhead() {}
    // Every row at the level listed gets exactly its listed keys checked; every other row at
    // the level is unchecked.
    void applyCheckedKeysAtLevel(int level, const QHash<quint64, QVector<quint64>> &keys);
    QString elementTypeName(int elementTypeId) const;
    // The name of the EDO's element, or of the element type for an EDO without element.
    QString edoName(const TVQRecord &edo, int elementTypeId) const;
    void applyEdoAppearance(TreeItem *item, const TVQRecord &edo);
    // Appends the rows whose key the parent does not hold yet, announced as one block.
    QVector<TreeItem *> appendRows(TreeItem *parent, const QVector<TreeRow> &rows);
    TreeItem *makeRow(TreeItem *parent, const TreeRow &row);
    static void markFetched(TreeItem *item) { item->setData(1, ChildrenFetchedRole); }
    static bool isFetched(const TreeItem *item) { return item->data(ChildrenFetchedRole).isValid(); }

    // Places of the fields every EDO row reads: a look-up by name costs more than the rest
    // of a row. -1 for a missing table or field, which reads as 0.
    struct EdoFields
    {
        int edoId = -1, elementId = -1, elementTypeId = -1, parentId = -1, floorId = -1,
            chunkId = -1, solidColor = -1, textureId = -1, elementName = -1;
    };
    static quint64 uint64At(const TVQRecord &record, int index)
    {
        return index < 0 ? 0 : record.asUInt64At(index);
    }
    static int integerAt(const TVQRecord &record, int index)
    {
        return index < 0 ? 0 : record.asIntegerAt(index);
    }

    TVQTable m_edos, m_textures, m_elements, m_elementTypes;
    EdoFields m_fields;

private:
    quint64 liveRevision(quint64 modelFileId) const;
    TreeItem *modelFileRowOf(TreeItem *item) const;

    TVQTable m_revisions;
    int m_firstEdoLevel;
    QHash<QString, QPixmap> m_icons;
    mutable QHash<int, QString> m_elementTypeNames;
};
