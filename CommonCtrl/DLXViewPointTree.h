// The viewpoint window's tree: a root folder "All", the folders below it and their viewpoints,
// with check boxes for the exports, inline renames, internal drags into folders and a context
// menu. Everything it stores goes through the window's viewpoint store.
#pragma once

#include "DLXObjectId.h"

#include <QList>
#include <QTreeWidget>

class DLXViewPointStore;
class QAction;

class DLXViewPointTree : public QTreeWidget
{
    Q_OBJECT
public:
    enum ItemKind { FolderItem = 1001, ViewPointItem = 1002, NoItem = 1003 };
    static constexpr int kIdRole = Qt::UserRole;

    DLXViewPointTree(DLXViewPointStore *store, QWidget *parent);

    static GOBJECTID itemId(const QTreeWidgetItem *item);
    QTreeWidgetItem *rootItem() const { return m_root; }
    void reload(bool sorted);
    // The ids of the checked viewpoints; partly checked folders give their checked children.
    QList<GOBJECTID> checkedViewPoints() const;
    QTreeWidgetItem *addItem(ItemKind kind, GOBJECTID id, const QString &name,
                             QTreeWidgetItem *parent);

signals:
    void onViewPointChanged(GOBJECTID id, int kind);
    void onViewPointSelected(GOBJECTID id);
    void onViewPointDeleted(QList<GOBJECTID> ids);

public slots:
    void DoSaveViewPoint(const QString &prefix);
    void DoSaveViewPoint();
    void DoCreateFolder();
    void DoDelete();
    void DoSort();
    void DoRename();
    void ResponseSelectViewPoint();
    void ResponseSelectedViewPointChange();
    void updateChecks(QTreeWidgetItem *item, int column);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QVector<int> &roles = QVector<int>()) override;

private:
    // The folders and viewpoints of the store, without telling anyone.
    void fill(bool sorted);
    void ensureRoot();
    void addCurrentItem(ItemKind kind, GOBJECTID id, const QString &name, QTreeWidgetItem *parent);
    void renameCurrent();
    void deleteFolder(QTreeWidgetItem *item);

    DLXViewPointStore *m_store;
    QTreeWidgetItem *m_root = nullptr;
    QAction *m_saveAction;
    QAction *m_deleteAction;
    QAction *m_folderAction;
    QAction *m_renameAction;
    bool m_renaming = false;
};
