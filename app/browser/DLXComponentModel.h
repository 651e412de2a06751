// The component tree of the model tree panel: model files broken down by specialty, element
// type and element down to the element's EDOs on the model file's floors. Specialties, types
// and elements of a model file (those of its live revision, also on floors it shares) are read
// in one pass when it is first expanded or checked; the EDOs of an element when it is expanded.
#pragma once

#include "DLXEdoTreeModel.h"

#include <QHash>
#include <QVector>

class DLXComponentModel : public DLXEdoTreeModel
{
    Q_OBJECT
public:
    enum Level { RootLevel, ModelFileLevel, SpecialtyLevel, ElementTypeLevel, ElementLevel,
                 EdoLevel, ChildEdoLevel };

    explicit DLXComponentModel(QObject *parent = nullptr);
    ~DLXComponentModel() override;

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

    // One unchecked row per model file; a file already shown changes nothing.
    void addModelFile(const TVQRecord &modelFile);
    void addModelFile(quint64 modelFileId);

    // Every model file listed gets exactly its listed element keys checked; every other model
    // file is unchecked.
    void applyCheckedKeys(const QHash<quint64, QVector<quint64>> &keysByModelFile);
    // The elements with that check state below the item (an element row: the element itself),
    // grouped by model file.
    QHash<quint64, QVector<quint64>> elementKeysByModelFile(int state, TreeItem *item) const;
    // Floor id -> model file id for the item's model file.
    QHash<quint64, quint64> floorModelFileMap(TreeItem *item) const;
    // The floors of a model file row; empty for any other row.
    QVector<quint64> floorIds(const TreeItem *item) const;

private:
    void appendModelFileRow(quint64 modelFileId, const QString &name);
    bool modelFileHasElements(TreeItem *modelFile) const;
    void fetchModelFile(TreeItem *modelFile);
    void fetchElementEdos(TreeItem *element);
    void fetchChildEdos(TreeItem *edo);
    // Rows numbered from numberedBefore + 1.
    void appendEdoRows(TreeItem *parent, const QVector<TVQRecord> &edos, int numberedBefore = 0);
    QVector<TVQRecord> selectEdos(const QString &filter) const;
    QString recordName(const TVQTable &table, const char *idField, quint64 id,
                       const char *nameField = "Name") const;
    TreeItem *modelFileOf(TreeItem *item) const;

    TVQTable m_modelFiles, m_modelFileBuildings, m_floors, m_floorElements, m_specialties;
};
