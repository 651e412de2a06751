// The containment tree of the model tree panel: model files broken down by building, floor,
// specialty and element type down to the EDOs of each element type on a floor, read from the
// project's record tables when a row is first expanded or a check is about to spread into it.
// Below a floor that model files share, a model file's rows hold its own objects only.
#pragma once

#include "DLXEdoTreeModel.h"

#include <QHash>
#include <QVector>

class DLXProject;

class DLXContainmentModel : public DLXEdoTreeModel
{
    Q_OBJECT
public:
    enum Level { RootLevel, ModelFileLevel, BuildingLevel, FloorLevel, SpecialtyLevel,
                 ElementTypeLevel, EdoLevel, ChildEdoLevel };

    explicit DLXContainmentModel(QObject *parent = nullptr);
    ~DLXContainmentModel() override;

    // Takes the tables the tree reads from the project; null lets go of them.
    void bindTables(const DLXProject *project);

    bool isCheckableLevel(int level) const override;
    bool isCheckLeafLevel(int level) const override;
    bool hasChildren(TreeItem *item) const override;
    bool canFetchMore(TreeItem *item) const override;
    void fetchMore(TreeItem *item) override;
    using DLXVirtualTreeItemModel::canFetchMore;
    using DLXVirtualTreeItemModel::fetchMore;
    using DLXVirtualTreeItemModel::hasChildren;

    // One row per model file. The record form leaves a new row unchecked; the id form (a model
    // file just imported) checks the row, new or not, which loads its structure.
    void addModelFile(const TVQRecord &modelFile);
    void addModelFile(quint64 modelFileId);
    void removeModelFile(const TVQRecord &modelFile);

    // Every floor listed gets exactly its listed keys checked; every other floor is unchecked.
    void applyCheckedKeys(const QHash<quint64, QVector<quint64>> &keysByFloor);
    // The element types with that check state below the item, grouped by floor.
    QHash<quint64, QVector<quint64>> elementTypeKeysByFloor(int state, TreeItem *item) const;

private:
    TreeItem *appendModelFileRow(quint64 modelFileId, const QString &name);
    int selectionCount(int level, const TreeItem *item) const;
    void fetchBuildings(TreeItem *modelFile);
    void fetchFloors(TreeItem *building);
    void fetchSpecialties(TreeItem *floor);
    void fetchEdos(TreeItem *parent, const QString &filter, bool ownElementType);
    void fetchEdoRecords(TreeItem *parent, const QVector<TVQRecord> &edos, bool ownElementType);
    // Whether a revision other than that chunk (another model file's) lies on the floor.
    bool isFloorShared(quint64 floorId, quint64 chunkId) const;
    // The EDOs without parent of a chunk, floor and element type, in record order, from one
    // pass over the EDO table; read again after a model file or revision comes or goes.
    const QVector<TVQRecord> &topLevelEdos(quint64 chunkId, quint64 floorId,
                                           int elementTypeId) const;
    const QVector<TVQRecord> &topLevelEdosOf(TreeItem *elementType) const;
    void forgetReadAhead() override;
    quint64 floorKeyOf(TreeItem *item) const;

    TVQTable m_modelFiles, m_modelFileBuildings, m_buildings, m_floors, m_specialties,
        m_floorElementTypes, m_modelFileFloors;
    using EdosByType = QHash<int, QVector<TVQRecord>>;
    mutable QHash<quint64, QHash<quint64, EdosByType>> m_topLevelEdos; // by chunk, floor
    mutable bool m_topLevelEdosRead = false;
};
