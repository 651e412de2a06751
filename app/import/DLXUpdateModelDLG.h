// A new version of a model file as its next revision: the user picks the file, ticks the change
// items (PMI) it answers in the tree of change-info groups and describes the change; OK hands it
// to operation 259 and shows the outcome. The dialog stays open for another update. A project
// without change items asks for none.
#pragma once

#include <QDialog>
#include <QMap>
#include <QSet>

class DLXProject;
class QLabel;
class QLineEdit;
class QStandardItem;
class QStandardItemModel;
class QTextEdit;
class QTreeView;

class DLXUpdateModelDLG : public QDialog
{
    Q_OBJECT

public:
    DLXUpdateModelDLG(QWidget *parent, DLXProject *project, quint64 modelFileId,
                      const QString &startFolder);

    QTreeView *pmiTree() const { return m_tree; }
    QStandardItemModel *pmiModel() const { return m_model; }
    // The item of a group or an entry by its id; null when there is none.
    QStandardItem *itemOf(quint64 id) const { return m_items.value(id); }
    QTextEdit *changeDescription() const { return m_description; }
    QLineEdit *pathEdit() const { return m_path; }
    QLabel *statusLabel() const { return m_status; }

    // The file to update from, as if the user had picked it.
    void setFilePath(const QString &path);

public slots:
    void slotChooseFile();
    void slotPMIClicked(const QModelIndex &refIndex);
    void slotOK();

private:
    void initUi();
    void loadChangeInfo();
    QStandardItem *groupItem(quint64 groupId, int depth = 0);

    DLXProject *m_project;
    quint64 m_modelFileId;
    QString m_startFolder;
    QStandardItemModel *m_model;
    QTreeView *m_tree;
    QTextEdit *m_description;
    QLineEdit *m_path;
    QLabel *m_status;
    QMap<quint64, QStandardItem *> m_items;
    QSet<quint64> m_placing; // groups whose parents are being placed
};
