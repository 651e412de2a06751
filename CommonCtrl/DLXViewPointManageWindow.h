// The viewpoint window: its tool bar, the red-lines tool bar, the tree of folders and viewpoints
// and the remark of the selected viewpoint. It owns the viewpoint store, restores the selected
// viewpoint in the 3D view and exports the checked ones.
#pragma once

#include "DLXBusinessManagerBase.h"
#include "DLXCommonUIBase.h"
#include "DLXObjectId.h"
#include "DLXViewPointExporter.h"
#include "DLXViewPointStore.h"

#include <QList>
#include <QMainWindow>

#include <functional>

class DLXViewPointRemarkEdit;
class DLXViewPointTree;
class QToolBar;

// The filter kinds a restore of LoaderType 3 and 4 announces.
enum VPLoaderType : int { VPOtherFilter = 2, VPElementTypeFilter = 3 };

class DLXViewPointManageWindow : public QMainWindow,
                                 public DLXCommonUIBase,
                                 public DLXBusinessManagerBase
{
    Q_OBJECT
public:
    DLXViewPointManageWindow(QWidget *parent, DLXUIEventDispatcher *dispatcher);
    ~DLXViewPointManageWindow() override;

    void setProject(DLXProject *project) override;
    void handleCommand(int commandId, std::vector<quint64> *params) override;
    void reset() override;

    DLXViewPointStore &store() { return m_store; }
    DLXViewPointTree *tree() const { return m_tree; }
    DLXViewPointRemarkEdit *remarkEdit() const { return m_remark; }
    QToolBar *viewPointToolBar() const { return m_toolBar; }

    void refreshTree();
    // The project's save: a pending remark first, then the camera as the last viewpoint.
    quint64 saveViewPoint(quint64 folderId, QString &name, const QString &prefix, bool isLast);
    void saveMeasurementViewPoint();
    // Restores the viewpoint as a selection in the tree does, then has the viewer write the view
    // to the picture; false when the viewpoint could not be restored.
    bool restoreAndCapture(GOBJECTID viewPointId, int *width, int *height, const QString &path);
    bool exportViewPointsToXml(const QString &path);
    // Deletes a folder with every entry in it that is readable and writable, hidden ones
    // included; true when the folder is gone (or never was), false at the first entry that stays.
    static bool removeFolderTree(const QString &path);
    // Replaces all folders and viewpoints by those of the file; false (nothing changed) when the
    // file cannot be read or is not a viewpoint file.
    bool importViewPointsFromXml(const QString &path, QString *error = nullptr);

signals:
    void sigChangeLoaderType(VPLoaderType kind);

public slots:
    void SaveViewPoint();
    void DoViewPointSelected(GOBJECTID id);
    void DoViewPointDeleted(QList<GOBJECTID> ids);
    void ExportViewPointsToHtml();
    void ExportViewPointsToPDF();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void buildUi();
    DLXViewPointExporter::Capture capturer();
    // The checked viewpoints; none (after a prompt) when nothing is checked.
    QList<GOBJECTID> viewPointsToExport();
    void runExport(const QString &file, const std::function<void(DLXViewPointExporter &)> &write);
    void setRedLinesEnabled(bool enabled);
    // Restores the viewpoint in the view; one with a camera switches the red-lines tool bar on.
    // False when there is no such viewpoint.
    bool restoreViewPoint(GOBJECTID id);

    DLXViewPointStore m_store;
    DLXViewPointTree *m_tree;
    DLXViewPointRemarkEdit *m_remark;
    QToolBar *m_toolBar = nullptr;
    QToolBar *m_redLines = nullptr; // made by its factory; none while nothing registered it
};
