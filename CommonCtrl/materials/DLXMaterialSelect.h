// The project's material library: libraries and their groups as a tree, the materials of the
// current node as a table, and the operations that change them (materials added, modified and
// deleted, libraries and groups added, renamed and deleted with their materials, a keyword
// filter). Openers read the picked material after an accepted exec().
#pragma once

#include "DLXBusinessManagerBase.h"
#include "TVQRecord.h"

#include <QDialog>
#include <QItemSelection>
#include <QList>
#include <QModelIndex>
#include <QPointer>

#include <functional>
#include <utility>

class DLXMaterialTables;
class QAction;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QTableView;
class QTreeView;

class DLXMaterialSelect : public QDialog, public DLXBusinessManagerBase
{
    Q_OBJECT
public:
    explicit DLXMaterialSelect(QWidget *parent);
    ~DLXMaterialSelect() override;

    // The argument has no effect.
    void initUI(bool);
    // The material of the selected row; 0 without one.
    quint64 selectedMaterialID() const;

    QTreeView *groupTree() const { return m_groupTree; }
    QTableView *materialTable() const { return m_materialTable; }
    QStandardItemModel *groupModel() const { return m_groupModel; }
    QStandardItemModel *materialModel() const { return m_materialModel; }
    QLineEdit *keyWordEdit() const { return m_keyWord; }
    QAction *modifyAction() const { return m_modifyAction; }
    QAction *deleteAction() const { return m_deleteAction; }

public slots:
    void slotCurrentMaterialGroupChanged(const QModelIndex &current, const QModelIndex &previous);
    void slotCurrentMaterialChanged(const QItemSelection &selected,
                                    const QItemSelection &deselected);
    void slotShowContextMenu(const QPoint &point);
    void slotAddMaterial();
    void slotModifyMaterial();
    void slotDeleteMaterial();
    void slotRowDoubleClicked(const QModelIndex &index);
    void slotApplyToCurrentPixel();
    void slotKeyWordFilter();
    void slotEmptyFilter();
    void slotAddMaterialLibrary();
    void slotAddMaterialGroup();
    void slotDeleteGroup();
    void slotGroupNameChanged(QStandardItem *item);
    void slotProjectMaterial();

private:
    using ActionButton = std::pair<QString, void (DLXMaterialSelect::*)()>;
    // Push buttons that run the slots, added to the row.
    void addActionButtons(QHBoxLayout *row, QWidget *parent, const QList<ActionButton> &buttons);
    QWidget *buildGroupBox();
    QWidget *buildMaterialBox();
    void loadMaterialGroups();
    void loadSubGroups(quint64 parentId, QStandardItem *parentItem);
    void deleteGroupMaterials(quint64 groupId);
    void deleteSubGroups(quint64 libraryId);
    void deleteLibrary(quint64 libraryId);

    // Runs an operation; an XKQException it throws is shown instead of leaving the slot.
    void showingErrors(const std::function<void()> &operation);
    DLXMaterialTables tables() const;
    QStandardItem *groupItem(const TVQRecord &group, bool library) const;
    quint64 currentGroupId() const;
    // The node the user chose: the tree's current node may be unselected (reached by the
    // keyboard, for one).
    QModelIndex selectedGroupIndex() const;
    void showMaterials(const QList<TVQRecord> &materials);
    void appendMaterialRow(const DLXMaterialTables &tables, const TVQRecord &material);
    // Opens the edit dialog on the record; true when it was accepted.
    bool editMaterial(const TVQRecord &material, quint64 groupId, bool newMaterial);
    QStandardItem *addGroupItemBelow(QStandardItem *library, quint64 libraryId);

    QStandardItemModel *m_groupModel = nullptr;
    QStandardItemModel *m_materialModel;
    QTreeView *m_groupTree = nullptr;
    QTableView *m_materialTable = nullptr;
    QList<TVQRecord> m_listed;
    bool m_listAll = true;
    QPointer<QMenu> m_contextMenu;
    QAction *m_modifyAction = nullptr;
    QAction *m_deleteAction = nullptr;
    QLineEdit *m_keyWord = nullptr;
};
