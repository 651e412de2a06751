// The walk path window: the list of walk paths with their floor, walking time, date and remark,
// the walking speeds, drawing a new path, and playing a path as a camera walk-through, recorded
// to a video when recording is on.
//
// The walk-path drawing command ("CreatePolyPath") is started with this window (as a
// DLXWalkPathDrawing) as its context and talks to it through two calls only:
//   drawingBaseHeight()  the plane to draw on, in metres: points go to z = 1000 x (height + 0.1);
//   addWalkPath(points)  the finished path (at least two points), stored under the name and
//                        floor asked for when the drawing began.
#pragma once

#include "DLXBusinessManagerBase.h"
#include "DLXCommonUIBase.h"
#include "DLXWalkPathDrawing.h"
#include "DLXWalkPathStore.h"

#include <QMainWindow>

class QAction;
class QGroupBox;
class QLineEdit;
class QSlider;
class QStandardItemModel;
class QTableView;
class QTimer;
class QToolButton;

class DLXWalkPathCtrlWnd : public QMainWindow,
                           public DLXBusinessManagerBase,
                           public DLXCommonUIBase,
                           public DLXWalkPathDrawing
{
    Q_OBJECT
public:
    enum PlayState { Stopped = 0, Playing = 1, Paused = 2 };
    static constexpr int kPathIdRole = Qt::UserRole + 1;
    static constexpr int kDrawPathCommandType = 65;

    DLXWalkPathCtrlWnd(QWidget *parent, DLXUIEventDispatcher *dispatcher);
    ~DLXWalkPathCtrlWnd() override;

    void setProject(DLXProject *project) override;
    void handleCommand(int commandId, std::vector<quint64> *params) override;
    void reset() override;

    double drawingBaseHeight() const override { return m_drawingBaseHeight; }
    void addWalkPath(const std::vector<vmk::CVec3f> &points) override;

    void loadWalkPaths();
    DLXWalkPathStore &store() { return m_store; }
    QStandardItemModel *pathModel() const { return m_model; }
    QTableView *pathTable() const { return m_table; }
    int currentRow() const { return m_currentRow; }
    PlayState playState() const { return m_playState; }
    QString videoFolder() const { return m_videoFolder; }
    QLineEdit *videoFolderEdit() const { return m_videoEdit; }
    QTimer *endTimer() const { return m_endTimer; }
    QAction *drawPathAction() const { return m_drawPath; }
    QAction *hidePathAction() const { return m_hidePaths; }
    QAction *deletePathAction() const { return m_deletePath; }
    QSlider *linearSlider() const { return m_linearSlider; }
    QSlider *angularSlider() const { return m_angularSlider; }
    QToolButton *applyButton() const { return m_apply; }

public slots:
    void slotHideAllPath(bool visible);
    // HidePath's slot: hides every path.
    void slotHideAllPath() { slotHideAllPath(false); }
    void slotCurrentPathChanged(const QModelIndex &index);
    void slotPlay();
    void slotPause();
    void slotStop();
    void slotDrawPath();
    void slotDeletePath();
    void slotDoAnimation();
    void slotApplySpeedChanged();
    void slotCurrentPathNameChanged(const QModelIndex &index);
    void slotLSpdChanged(int value);
    void slotASpdChanged(int value);
    void slotSetVideoPath();
    void slotEnableRecord(bool checked);
    // The play-record button's slot: no player is started, and nothing connects to it.
    void slotPlayRecord() {}

private:
    void buildUi();
    void appendPathRow(quint64 pathId);
    void updateControlStates();
    quint64 currentPathId() const;
    void showSpeeds();
    // True when the folder field names a folder videos can go to, made if missing.
    bool makeVideoFolder();
    void checkVideoFolderText();
    void stopRunningPlay();

    DLXWalkPathStore m_store;
    QAction *m_drawPath;
    QAction *m_hidePaths;
    QAction *m_deletePath;
    QTableView *m_table;
    QStandardItemModel *m_model;
    QSlider *m_linearSlider;
    QSlider *m_angularSlider;
    QLineEdit *m_linearValue;
    QLineEdit *m_angularValue;
    QToolButton *m_apply;
    QToolButton *m_play;
    QToolButton *m_pause;
    QToolButton *m_stop;
    QLineEdit *m_videoEdit;
    QToolButton *m_chooseFolder;
    QToolButton *m_record;
    QToolButton *m_playRecord; // plays nothing; in the hidden video group
    QGroupBox *m_videoGroup;
    QTimer *m_endTimer;
    QString m_videoFolder;
    QString m_pendingName;
    quint64 m_floorId = 0;
    double m_drawingBaseHeight = 0;
    int m_currentRow = -1;
    int m_remainingMs = 0;
    PlayState m_playState = Stopped;
    bool m_speedChanged = false;
    bool m_recording = false;
    bool m_recordingPlay = false; // the running play writes a video
    bool m_filling = false;
};
