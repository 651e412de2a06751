// The model tree panel of the model browser: the project's model files as a containment tree
// whose checks decide what the 3D view loads, shows and hides. It talks to the view only over
// the module's UI bus and follows ModelFile records inserted or deleted anywhere, and the
// colour and texture written to EDO records.
#pragma once

#include "DLXBusinessManagerBase.h"
#include "DLXCommonUIBase.h"
#include "DLXTreeItemModel.h"
#include "TVQRecordEventHandlers.h"

#include <QHash>
#include <QModelIndex>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>

class DLXContainmentModel;
class DLXTreeView;
class QAction;
class QColor;
class QItemSelection;
class QToolBar;
class TVQField;
class TVQRecord;

class DLXModelTree : public QWidget, public DLXCommonUIBase, public DLXBusinessManagerBase
{
    Q_OBJECT
public:
    DLXModelTree(QWidget *parent, DLXUIEventDispatcher *dispatcher);
    ~DLXModelTree() override;

    void setProject(DLXProject *project) override;
    void handleCommand(int commandId, std::vector<quint64> *params) override;

    // Asks for confirmation, then removes the selected model file's stored data and record.
    void deleteSelectedModelFile();
    // Writes the colour or texture into the EDOs of a containment row and has the view show it
    // (272); a refused write leaves every record as it was and is shown.
    void assignColor(DLXTreeItemModel::TreeItem *row, const QColor &color);
    void assignTexture(DLXTreeItemModel::TreeItem *row, quint64 textureId);

    DLXContainmentModel *containmentModel() const { return m_containmentModel.get(); }
    DLXTreeView *containmentView() const { return m_containmentView; }
    QAction *containmentViewAction() const { return m_containmentAction; }

public slots:
    void slotSwitchToContainmentView();
    void slotContainmentCheckedChanged(DLXTreeItemModel::TreeItem *item, int state);
    void slotZoomToEDO(const QModelIndex &index);
    void slotItemChecked(const QItemSelection &selected, const QItemSelection &deselected);
    void slotKeyDeletePressed(const QModelIndex &index);

private:
    void setupUi();
    void attachRecordHandlers();
    void detachRecordHandlers();
    void slotAfterInsertModelFileRecord(TVQRecord &record);
    void slotAfterDeleteModelFileRecord(TVQRecord &record);
    void slotAfterUpdateMaterialField(TVQField &field, bool isExpressionUpdate);
    void sendWithRefresh(int commandId, std::vector<quint64> params);
    DLXTreeItemModel::TreeItem *currentModelFileRow() const;
    void connectCheckChanges(bool on);
    void announceAppearance(const std::function<std::vector<quint64>()> &assign);

    QToolBar *m_toolBar = nullptr;
    DLXTreeView *m_containmentView = nullptr;
    QAction *m_containmentAction = nullptr;
    std::unique_ptr<DLXContainmentModel> m_containmentModel;
    QVector<quint64> m_floorList;
    QHash<quint64, QVector<quint64>> m_elementTypeMap;
    std::unique_ptr<TVQAfterInsertRecordEventHandler<DLXModelTree>> m_insertHandler;
    std::unique_ptr<TVQAfterDeleteRecordEventHandler<DLXModelTree>> m_deleteHandler;
    std::unique_ptr<TVQAfterUpdateFieldEventHandler<DLXModelTree>> m_materialHandler;
    bool m_reload = false;
};
