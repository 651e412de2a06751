// The model tree panel of the model browser: the project's model files as a containment tree
// and a component tree whose checks decide what the 3D view loads, shows and hides. It talks
// to the view only over the module's UI bus and follows ModelFile records inserted or deleted
// anywhere, and the colour and texture written to EDO records. A row's colour and texture
// buttons open the colour and texture menus; a model file row's context menu asks for its
// update and its revisions. A new revision of a model file reads its rows again.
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

class DLXComponentModel;
class DLXContainmentModel;
class DLXEdoTreeModel;
class DLXModelTreeItemDelegate;
class DLXTreeView;
class QAction;
class QColor;
class QItemSelection;
class QMenu;
class QStackedWidget;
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
    // Writes the colour or texture into the EDOs of a row of the tree and has the view show it
    // (272); a refused write leaves every record as it was and is shown.
    void assignColor(DLXEdoTreeModel *tree, DLXTreeItemModel::TreeItem *row, const QColor &color);
    void assignTexture(DLXEdoTreeModel *tree, DLXTreeItemModel::TreeItem *row, quint64 textureId);
    // Runs the colour, texture and context menus (by default exec at the given point); tests
    // answer them.
    void setMenuRunner(std::function<void(QMenu *, const QPoint &)> runner);
    // The context menu of the row at a point of a tree view's viewport: a model file row's
    // "Update Model..." and "Revisions...", nothing for other rows.
    void showContextMenu(DLXTreeView *view, const QPoint &at);

    DLXContainmentModel *containmentModel() const { return m_containmentModel.get(); }
    DLXComponentModel *componentModel() const { return m_componentModel.get(); }
    DLXTreeView *containmentView() const { return m_containmentView; }
    DLXTreeView *componentView() const { return m_componentView; }
    QAction *containmentViewAction() const { return m_containmentAction; }
    QAction *componentViewAction() const { return m_componentAction; }
    bool isComponentViewCurrent() const;

signals:
    void sigUpdateModelRequested(quint64 modelFileId);
    void sigRevisionsRequested(quint64 modelFileId);

public slots:
    void slotSwitchToContainmentView();
    void slotSwitchToComponentView();
    void slotContainmentCheckedChanged(DLXTreeItemModel::TreeItem *item, int state);
    void slotComponentCheckedChanged(DLXTreeItemModel::TreeItem *item, int state);
    // A row that is not an EDO zooms and selects id 0, which names no object.
    void slotZoomToEDO(const QModelIndex &index);
    // The tree has no search of its own.
    void slotSearchEDO() {}
    void slotContainmentColorButtonClicked(DLXTreeItem *item);
    void slotContainmentTextureButtonClicked(DLXTreeItem *item);
    void slotComponentColorButtonClicked(DLXTreeItem *item);
    void slotComponentTextureButtonClicked(DLXTreeItem *item);
    void slotAfterInsertModelFileRecord(TVQRecord &record);
    void slotAfterDeleteModelFileRecord(TVQRecord &record);
    void slotAfterUpdateMaterialField(TVQField &field, bool isExpressionUpdate);
    void slotItemChecked(const QItemSelection &selected, const QItemSelection &deselected);
    void slotKeyDeletePressed(const QModelIndex &index, DLXTreeView *view);

private:
    void setupUi();
    void switchToView(int view, int scopeCommand);
    DLXTreeView *addTreePage(const char *pageName, const char *layoutName, const char *viewName,
                             DLXEdoTreeModel *model, DLXModelTreeItemDelegate *delegate);
    QAction *addViewAction(const char *icon, const QString &text);
    void attachRecordHandlers();
    void detachRecordHandlers();
    // Adds the rows of the model files inserted since the last call that are still there.
    void addInsertedModelFiles();
    void sendWithRefresh(int commandId, std::vector<quint64> params);
    DLXTreeItemModel::TreeItem *currentModelFileRow(int view) const;
    DLXTreeView *currentView() const;
    DLXEdoTreeModel *currentModel() const;
    void connectCheckChanges(bool on);
    void connectComponentCheckChanges(bool on);
    void announceAppearance(const std::function<std::vector<quint64>()> &assign);
    DLXEdoTreeModel *otherTree(DLXEdoTreeModel *tree) const;
    void pickColor(DLXEdoTreeModel *tree, DLXTreeItemModel::TreeItem *row);
    void pickTexture(DLXEdoTreeModel *tree, DLXTreeItemModel::TreeItem *row);

    QToolBar *m_toolBar = nullptr;
    QStackedWidget *m_stack = nullptr;
    DLXTreeView *m_containmentView = nullptr;
    DLXTreeView *m_componentView = nullptr;
    QAction *m_containmentAction = nullptr;
    QAction *m_componentAction = nullptr;
    std::unique_ptr<DLXContainmentModel> m_containmentModel;
    std::unique_ptr<DLXComponentModel> m_componentModel;
    QVector<quint64> m_floorList;
    QHash<quint64, QVector<quint64>> m_elementTypeMap;
    QHash<quint64, quint64> m_floorMap;
    QHash<quint64, QVector<quint64>> m_elementMap;
    std::function<void(QMenu *, const QPoint &)> m_menuRunner;
    // While the panel writes appearance itself, the record events need not reload the rows.
    bool m_assigning = false;
    std::unique_ptr<TVQAfterInsertRecordEventHandler<DLXModelTree>> m_insertHandler;
    std::unique_ptr<TVQAfterDeleteRecordEventHandler<DLXModelTree>> m_deleteHandler;
    std::unique_ptr<TVQAfterUpdateFieldEventHandler<DLXModelTree>> m_materialHandler;
    bool m_reload = false;
    // Model files whose records were inserted by an edit that may still be rolled back.
    QVector<quint64> m_insertedModelFiles;
};
