#pragma once

#include "CFontTextPainter.h"
#include "CGLRenderer.h"
#include "CViewerOptions.h"

#include <CCommandManager.h>
#include <CRefPtr.h>
#include <CScene.h>
#include <CScenePicker.h>
#include <CViewport.h>
#include <GSubject.h>
#include <IObserver.h>

#include <QElapsedTimer>
#include <QImage>
#include <QOpenGLWidget>
#include <QPainter>
#include <QTimer>

#include <memory>
#include <vector>

namespace vmk {

class CAnimationManager;
class CVectorText2D;
class CNavigateCmd;
class CViewerWindowHook;
class CVisualNodeFilter;

// The 3D view: draws its scene through one viewport with OpenGL 3.3 core and hands mouse, key
// and tick events to the active command of its command manager; what no command takes drives
// the default navigation. Screen coordinates are widget pixels, y downward. It sets no cursor
// and shows no prompt itself: its observers get eViewerCursor with the cursor kind (an int) and
// eViewerPrompt with the prompt (a std::wstring) and show them in the window that holds it.
//
// Created on a window of the program, the viewer's widget is a child that always fills that
// window. Moves, releases and double clicks over it are the viewer's own; presses, wheel turns
// and keys reach the window (see CViewerWindowHook), whose handlers may hand them to the
// active command or to ProcessEvent; what they leave, the viewer routes itself. Mouse events
// go to the overlay elements first (topmost first), then to the active command, and what no
// command takes drives the default navigation. Keys the viewer's own widget gets while no command
// runs go on to the widgets around it.
class CViewer : public QOpenGLWidget, public GSubject, private IObserver
{
    Q_OBJECT

public:
    enum EnViewerEvent { eViewerCursor = 1, eViewerPrompt = 2 };

    explicit CViewer(QWidget *parent = nullptr);
    // A viewer on `window`. With takeFocus the viewer's widget takes the keyboard focus when
    // clicked; without, the window keeps it and the viewer hears keys through the window.
    CViewer(QWidget *window, bool takeFocus);
    ~CViewer() override;

    CScene *Scene() const { return m_scene.get(); }
    void SetScene(CScene *scene);
    // The viewport always covers the whole widget, shown or not.
    CViewport *ActiveViewport() const;
    CCamera *ActiveCamera() const { return m_viewport->MainCamera(); }
    CViewerOptions &Options() { return m_options; }
    CCommandManager *CommandManager() const { return m_commands.get(); }
    CAnimationManager *AnimationManager() const { return m_animations.get(); }

    // Every change of the node tree by a command happens between LockAll and UnlockAll;
    // redraws asked for meanwhile wait for the last UnlockAll.
    void LockAll();
    void UnlockAll();
    bool IsLocked() const { return m_lockCount > 0; }
    void SetDirty();

    int Width() const { return width(); }
    int Height() const { return height(); }
    // The window the viewer was created on, or its own widget.
    QWidget *Hwnd() { return m_window ? m_window : this; }

    // The nearest visual node under a point and where it is hit, or null. Drawings in screen
    // pixels are found by PickObjectEX.
    CVisualNode *PickObject(int x, int y, CVec3 &hitPoint,
                            const CVisualNodeFilter *filter = nullptr, int mask = 1);
    // The nodes wholly inside a screen rectangle (a window pick).
    bool PickObject(int x1, int y1, int x2, int y2, std::vector<CSceneNode *> &nodes,
                    const CVisualNodeFilter *filter = nullptr);
    // Brings the pick structures up to date with the scene now (in idle time after a load), so
    // that the next pick answers at once; picks do so themselves when needed.
    void PreparePicking();
    // The nodes inside or crossing a screen rectangle (a crossing pick).
    bool PickObjectCrossing(int x1, int y1, int x2, int y2, std::vector<CSceneNode *> &nodes,
                            const CVisualNodeFilter *filter = nullptr);
    // Every hit under a point, nearest first (only the nearest when asked), with the drawings
    // in screen pixels (marks) that a hit-test precision makes pickable, hit at their point.
    std::vector<RaySceneQueryResult> PickObjectEX(int x, int y, bool nearestOnly = false,
                                                  int reserved = 0,
                                                  const CVisualNodeFilter *filter = nullptr,
                                                  int mask = 1);
    // Hits of the ray between two model points, nearest first (only the nearest when asked);
    // lines count when the ray passes within lineTolerance of them.
    std::vector<RaySceneQueryResult> PickRay(const CVec3 &from, const CVec3 &to,
                                             const CVisualNodeFilter *filter = nullptr,
                                             bool nearestOnly = true, double lineTolerance = 0.0);
    // Moves the camera sideways so that the model point shows at the screen point.
    void AdjustCameraFromDragging(const CVec3 &point, int x, int y);
    void ZoomAll();
    void SetViewPoint(int viewPoint);

    // The active viewport's overlay elements, drawn over the scene in the order added; they
    // see mouse and tick events before the commands do.
    void AddOverlayElement(COverlayElement *element);
    void RemoveOverlayElement(COverlayElement *element);
    const std::vector<CRefPtr<COverlayElement>> &OverlayElements() const
    {
        return m_viewport->OverlayElements();
    }
    // Cursor kinds: 0 arrow, 1 open hand, 2 closed hand, 3 cross, 4 wait, 5 size all,
    // 6 pointing hand, 7 forbidden. Observers are told each change.
    enum EnCursorKind {
        eCursorArrow = 0,
        eCursorOpenHand = 1,
        eCursorClosedHand = 2,
        eCursorCross = 3,
        eCursorWait = 4,
        eCursorSizeAll = 5,
        eCursorPointingHand = 6,
        eCursorForbidden = 7
    };
    void SetCursor(int kind);
    int CursorKind() const { return m_cursorKind; }
    // Observers are told the text; the active command's prompt is shown when it starts.
    void SetPrompt(const std::wstring &prompt);

    void ProcessEvent(const CMouseEventArgs &args);
    void ProcessEvent(const CKeyEventArgs &args);
    // One tick, with where the pointer is (negative once it left the view): the active
    // command's tick and the overlay elements', then the animations move on by `milliseconds`.
    // While the video recorder records, they move on by one video frame instead, and that
    // frame is drawn off screen and recorded, so that the video keeps the animation's pace.
    void Tick(int milliseconds);

    // Renders the scene through a camera into an image of its own size, off screen. A null
    // image when OpenGL is not available.
    QImage RenderToImage(const CCamera &camera, int width, int height);
    // What the widget shows now.
    QImage GrabFrame() { return grabFramebuffer(); }
    bool IsRenderingAvailable() const { return m_renderer.IsInitialized(); }
    QString RenderError() const { return m_renderer.Error(); }
    const CGLRenderer::Stats &LastFrameStats() const { return m_renderer.LastStats(); }

signals:
    void frameRendered();
    // A recording ended by itself during a tick (see CVideoRecorder::SetFrameLimit).
    void recordingEnded();

protected:
    void initializeGL() override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    friend class CViewerWindowHook;
    // Whether an overlay element took the event.
    bool OfferToOverlays(const CMouseEventArgs &args);
    // The active command first, then the navigation.
    void RouteToCommands(const CMouseEventArgs &args);
    void handOnKey(QKeyEvent *event);

    // The command manager's news: a command became active.
    void Update(unsigned code, void *data) override;
    void paintOverGL();
    void drawText(QPainter &painter, const CVectorText2D &text);
    CScenePicker::LineTolerance pickTolerance() const;
    // The hits of the ray through a pixel's centre, and that ray.
    std::vector<RaySceneQueryResult> pickRay(int x, int y, bool nearestOnly,
                                             const CVisualNodeFilter *filter, CVec3 &nearPoint,
                                             CVec3 &farPoint);
    void cleanupGL();

    CRefPtr<CScene> m_scene;
    CRefPtr<CViewport> m_viewport;
    CViewerOptions m_options;
    std::unique_ptr<CCommandManager> m_commands;
    std::unique_ptr<CNavigateCmd> m_navigation;
    std::unique_ptr<CAnimationManager> m_animations;
    std::unique_ptr<CScenePicker> m_picker;
    CGLRenderer m_renderer;
    CFontTextPainter m_textPainter;
    QTimer m_tickTimer;
    QElapsedTimer m_tickClock;
    QWidget *m_window = nullptr;
    CViewerWindowHook *m_windowHook = nullptr; // a child object
    // Set while the window's handlers have an event the overlay elements already saw.
    bool m_overlaysOffered = false;
    int m_lockCount = 0;
    int m_cursorKind = eCursorArrow;
    bool m_updatePending = false;
};

} // namespace vmk
