// The EDO tree: the project's elements as Building, Floor, Specialty, Element type, Element,
// EDO and sliced EDO, with an optional material column. Path nodes are built from the EDO
// records in scope; EDO rows are read when their parent is expanded and released on collapse.
// On the UI bus it loads or filters the tree on announced floors, segments, element types and
// EDO ids, mirrors the 3D view's selection, and sends its own selection to the 3D view.
#pragma once

#include "DLXBusinessManagerBase.h"
#include "DLXCommonUIBase.h"
#include "DLXEdoTreeRecords.h"

#include <QIcon>
#include <QItemSelection>
#include <QMainWindow>
#include <QModelIndex>

#include <map>
#include <unordered_set>
#include <utility>
#include <vector>

class DLXEDOTreeDelegate;
class DLXModifiedEDOTree;
class QAction;
class QItemSelection;
class QStandardItem;
class QStandardItemModel;

class DLXEDOTreeWnd : public QMainWindow, public DLXCommonUIBase, public DLXBusinessManagerBase
{
    Q_OBJECT
public:
    static constexpr int kIdRole = Qt::UserRole + 1;
    static constexpr int kKindRole = Qt::UserRole + 3;
    enum NodeKind {
        NodePlaceholder = 0,
        NodeBuilding = 1,
        NodeFloor = 2,
        NodeSpecialty = 3,
        NodeElementType = 4,
        NodeElement = 5,
        NodeEdo = 6,
        NodeMaterial = 7,
    };
    enum Option {
        CheckableItems = 0x01,
        LinkIcons = 0x02,
        CheckStateMode = 0x04,
        ZoomOnSelect = 0x08,
        SyncViewerSelection = 0x10,
        MaterialColumn = 0x20,
    };
    using IdSet = std::unordered_set<quint64>;
    using FloorKey = std::pair<quint64, quint64>; // (node id, floor id)

    DLXEDOTreeWnd(QWidget *parent, DLXUIEventDispatcher *dispatcher);
    ~DLXEDOTreeWnd() override;

    void setProject(DLXProject *project) override;
    void handleCommand(int commandId, std::vector<quint64> *params) override;
    void reset() override;

    int options() const { return m_options; }
    void setOptions(int options);
    int slicedEdoFlag() const { return m_slicedEdoFlag; }
    void setSlicedEdoFlag(int flag) { m_slicedEdoFlag = flag; }

    void loadAllEdos(bool checked);
    void loadEdoIds(const std::vector<quint64> &ids, bool checked);
    void loadFloors(const std::vector<quint64> &floorIds, bool checked);
    void loadFloorsAndSpecialties(const std::vector<quint64> &floorIds,
                                  const std::vector<quint64> &specialtyCodes, bool checked);
    void loadSegments(const std::vector<quint64> &segmentIds, bool checked);
    void addEdoId(quint64 id);

    void setLinkState(quint64 edoId, int state);
    void setLinkStates(const std::map<quint64, int> &states);
    const std::map<quint64, int> &linkStates() const { return m_linkStates; }

    const IdSet &checkedEdoIds();
    void setCheckedEdoIds(const IdSet &ids);
    // Adds the ids of the Checked or PartiallyChecked leaves at or below a valid index
    // (placeholders, with id 0, left out).
    void collectCheckedLeafIds(IdSet &out, const QModelIndex &index) const;
    bool isLeaf(const QModelIndex &index) const;
    bool isItemChecked(const QModelIndex &index) const;
    void ensureParentsExpanded(QStandardItem *item);

    // The ids of the selected rows' top-level EDOs, refilled on each call.
    const IdSet &collectSelectedEdoIds();

    void addTreeMenuAction(QAction *action);
    void setSelectActionText(const QString &text);
    void setDeselectActionText(const QString &text);
    void setTreeActionsEnabled(bool enabled);
    void addEditSelectedMaterialAction();

    DLXModifiedEDOTree *treeView() const { return m_view; }
    QStandardItemModel *model() const { return m_model; }
    QAction *editSelectedMaterialAction() const { return m_editMaterialAction; }
    // The item of an EDO or sliced EDO shown in the tree; null when it has none.
    QStandardItem *edoItem(quint64 id) const;
    QStandardItem *floorItem(quint64 floorId) const;
    QStandardItem *elementTypeItem(quint64 code, quint64 floorId) const;
    QStandardItem *elementItem(quint64 elementId, quint64 floorId) const;
    const QIcon &linkIcon(int state) const;

signals:
    void sigSelectIDs(const DLXEDOTreeWnd::IdSet &ids, bool select);

public slots:
    void slotCheckStateChanged(const QModelIndex &index);
    void slotNodeExpanded(const QModelIndex &index);
    void slotNodeCollapsed(const QModelIndex &index);
    void slotZoomToEDO(const QItemSelection &selected);
    void slotEditMaterial(const QModelIndex &index);
    void slotOnGetSelectedIDs();
    void slotOnDeselectedIDs();
    void slotEditSelectedMaterial();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Loading (the tree's content).
    void addEdo(const TVQRecord &edo, bool checked);
    QStandardItem *pathItem(const QString &name, quint64 id, NodeKind kind, bool checked) const;
    QStandardItem *createEdoItem(const QString &name, quint64 id, bool checked);
    QStandardItem *placeholderItem(bool checked) const;
    void fillMaterialCell(const TVQRecord &edo, QStandardItem *cell) const;
    void loadEdoRows(QStandardItem *node);
    void appendEdoRow(QStandardItem *node, const TVQRecord &edo, bool checked);
    void appendSliceRows(QStandardItem *edoItem, const TVQRecord &edo, bool checked);
    void releaseChildren(QStandardItem *node);
    void addEdosOf(const std::vector<TVQRecord> &edos, bool checked, bool topLevelOnly);
    void startLoad();
    void finishLoad();
    void refreshItemStyles();
    void applyColumns();
    void setEdoIcon(QStandardItem *item, int state, bool unlinkedWithoutState) const;

    // Check states.
    void propagateCheckDown(bool checked, const QModelIndex &index);
    void recomputeCheckStates(const QModelIndex &index);
    void updateParentCheckState(const QModelIndex &index);
    void recomputeAllTopLevel();

    // Commands.
    void dispatchCommand(int commandId, std::vector<quint64> *params);
    void mirrorViewerSelection(const std::vector<quint64> &ids);
    QStandardItem *revealEdoItem(quint64 id);
    void checkFloors(const std::vector<quint64> &floorIds);
    void filterElementTypes(const std::vector<quint64> &codes);
    void dropElementTypeNode(QStandardItem *typeItem);
    void sendOwnSelection();
    void collectRecordEdos(const QStandardItem *item);
    void editMaterialOfRows(const QModelIndexList &columnZeroIndexes);
    quint64 runMaterialDialog();
    void connectSelection(bool on);
    std::vector<QStandardItem *> allPathAndEdoItems() const;

    QStandardItemModel *m_model;
    DLXModifiedEDOTree *m_view;
    DLXEDOTreeDelegate *m_delegate;
    QAction *m_editMaterialAction = nullptr;
    DLXEdoTreeRecords m_records;
    int m_options = ZoomOnSelect | SyncViewerSelection;
    int m_slicedEdoFlag = 0;
    bool m_ownSelection = false;
    bool m_loading = false;
    QIcon m_linkIcons[3];

    std::map<quint64, QStandardItem *> m_buildings;
    std::map<quint64, QStandardItem *> m_floors;
    std::map<FloorKey, QStandardItem *> m_specialties;
    std::map<FloorKey, QStandardItem *> m_elementTypes;
    std::map<FloorKey, QStandardItem *> m_elements;
    std::map<quint64, QStandardItem *> m_edoItems;
    std::map<quint64, int> m_linkStates;
    IdSet m_checkedIds;
    IdSet m_selectedIds;
};

Q_DECLARE_METATYPE(DLXEDOTreeWnd::IdSet)
