// "3DSliceManage": the saved slices of the project as a tree of groups, with a preview, renaming
// in place, regrouping by drag and drop, deletion of checked items and the PDF of checked slices.
// Opened in save mode it also files the edit window's picture as a new slice ("SaveTo").
#pragma once

#include "DLXSliceStore.h"

#include <QDialog>
#include <QIcon>
#include <QImage>
#include <QItemSelection>
#include <QVector>

#include <memory>

class DLXDragDropBaseTreeView;
class DLXProject;
class QAction;
class QLabel;
class QPushButton;
class QStandardItem;
class QStandardItemModel;

class DLX3DSliceManageDlg : public QDialog
{
    Q_OBJECT

public:
    enum Role { SliceIdRole = Qt::UserRole + 1, SliceKindRole = Qt::UserRole + 2 };
    enum Kind { GroupKind = 0, SliceKind = 1 };

    // Throws DLXSliceError without a project or without the slice tables. In save mode the
    // picture is filed by SaveTo, which then clears *unsaved.
    DLX3DSliceManageDlg(QWidget *parent, DLXProject *project, bool add, const QImage &image,
                        bool *unsaved, const QString &imageFolder = QString());
    ~DLX3DSliceManageDlg() override;

    DLXDragDropBaseTreeView *treeView() const { return m_tree; }
    QStandardItemModel *model() const { return m_model; }
    QStandardItem *rootItem() const { return m_root; }
    QLabel *previewLabel() const { return m_preview; }
    QAction *newGroupAction() const { return m_newGroup; }
    QAction *newSubGroupAction() const { return m_newSubGroup; }
    QAction *deleteAction() const { return m_delete; }
    QAction *exportAction() const { return m_export; }
    QPushButton *saveToButton() const { return m_saveTo; }
    const QVector<quint64> &checkedSliceIds() const { return m_checkedSliceIds; }
    DLXSliceStore &store() const { return *m_store; }

public slots:
    void slotNewGroup();
    void slotNewSubGroup();
    void slotAddSlice();
    void slotExport();
    void slotDelete();
    void slotTreeItemClicked(const QModelIndex &refIndex);
    void slotSelectionChanged(const QItemSelection &newSelection);
    void slotItemChanged(QStandardItem *pItem);
    void slotDragEvent(const QModelIndex &dragIndex, const QModelIndex &dropIndex);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createLayout(bool add);
    void showPreview();
    QStandardItem *createGroupItem(const DLXSliceStore::GroupNode &group);
    QStandardItem *createSliceItem(quint64 sliceId);
    void updateButtons();
    // Inner items summed up from their children; the checked slices noted.
    void updateCheckStates();
    void collectCheckedSlices(const QStandardItem *item);
    void deleteCheckedItem(QStandardItem *item);
    void addGroupItem(quint64 parentGroupId, QStandardItem *parentItem);
    void appendUnder(QStandardItem *parent, QStandardItem *item);
    void syncRecordsWithTree(QStandardItem *item, quint64 parentGroupId);
    QModelIndexList selectedIndexes() const;
    QStandardItem *selectedItem() const;
    quint64 idOf(const QStandardItem *item) const;
    int kindOf(const QStandardItem *item) const;

    DLXDragDropBaseTreeView *m_tree;
    QLabel *m_preview;
    QIcon m_groupIcon;
    QIcon m_sliceIcon;
    QAction *m_newSubGroup = nullptr;
    QAction *m_newGroup = nullptr;
    QAction *m_delete = nullptr;
    QAction *m_export = nullptr;
    QPushButton *m_saveTo = nullptr;
    QStandardItemModel *m_model;
    QStandardItem *m_root; // owned by m_model once appended
    std::unique_ptr<DLXSliceStore> m_store;
    QVector<quint64> m_checkedSliceIds;
    QImage m_image;
    bool *m_unsaved;
    bool m_updatingChecks = false;
};
