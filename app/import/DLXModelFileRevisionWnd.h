// The revisions of one model file in a record grid: number, change items, file, user, date and
// change description. The description is edited in a text dialog; deleting an older revision
// removes its geometry and renumbers the later ones; deleting the newest removes the whole model
// file (geometry, model file, revision and building links) after a question.
#pragma once

#include "DLXCustomTableWidget.h"
#include "TVQRecord.h"

class DLXCustomTableViewDelegate;
class QAction;
class QModelIndex;

class DLXModelFileRevisionWnd : public DLXCustomTableWidget
{
    Q_OBJECT

public:
    explicit DLXModelFileRevisionWnd(QWidget *parent = nullptr);

    void setProject(DLXProject *project) override;
    void reset() override;
    void activateGrid();
    void deactivateGrid();

    QAction *saveAsAction() const { return m_saveAs; }
    QAction *deleteAction() const { return m_delete; }
    TVQRecord currentRevision() const { return m_current; }

public slots:
    void slotFileIDChanged(quint64 llFileID);
    void slotRevSelectionChanged();
    void slotDeleteRevision();
    void slotSaveAs();
    void slotTableViewBtnClicked(const QModelIndex &refIndex);

private:
    void initUi();
    void loadRevisions(const QString &filter);
    void updateActions();
    void deleteModelFile(quint64 modelFileId);
    void deleteOlderRevision(const TVQRecord &revision);

    DLXCustomTableViewDelegate *m_delegate = nullptr;
    QAction *m_saveAs;
    QAction *m_delete;
    TVQRecord m_current;
};
