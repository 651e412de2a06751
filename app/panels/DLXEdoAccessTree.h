// The accessories of the open project, grouped under one row per file type: opened, exported
// and deleted from here; a click on an accessory asks for the view it was attached in.
#pragma once

#include "DLXObjectId.h"

#include <QTreeWidget>

class DLXEdoAccessories;
class DLXProject;

class DLXEdoAccessTree : public QTreeWidget
{
    Q_OBJECT
public:
    enum RowType { FileTypeRow = 0, AccessoryRow = 1 };

    DLXEdoAccessTree(DLXProject *project, QWidget *parent);
    ~DLXEdoAccessTree() override;

    void setProject(DLXProject *project);
    DLXProject *project() const { return m_project; }
    void refresh();
    // Makes the accessory's row current; false when it has none.
    bool selectAccessory(quint64 accessId);

    QAction *openAction() const { return m_open; }
    QAction *deleteAction() const { return m_delete; }
    QAction *exportAction() const { return m_export; }

signals:
    void onAccessorySelected(GOBJECTID accessId);

public slots:
    void slotNewWebFile();
    void slotOpenFile();
    void slotOpenFile(QTreeWidgetItem *item, int column);
    void slotDeleteFile();
    void slotExport();
    void ResponseSelectAccessory(QTreeWidgetItem *item, int column);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void addFileTypeItem(const DLXEdoAccessories &accessories, const QString &extension);
    static quint64 accessIdOf(const QTreeWidgetItem *item);
    // The row the user picked: the current row when it is selected. The view makes its first
    // row current when it gets the focus, without the user picking it.
    QTreeWidgetItem *pickedRow() const;
    // Asks whether the accessories of the row (one, or all of a file type) may go.
    bool confirmDeleting(const QTreeWidgetItem *row) const;
    // The row that follows the deleted ones, by the rules of the delete action.
    QTreeWidgetItem *rowAfterDeleting(QTreeWidgetItem *current) const;

    DLXProject *m_project;
    QAction *m_open;
    QAction *m_delete;
    QAction *m_export;
};
