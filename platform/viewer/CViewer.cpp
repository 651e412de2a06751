#include "CViewer.h"

#include "CAnimationManager.h"
#include "CNavigateCmd.h"
#include "CViewerWindowHook.h"
#include "QtInputArgs.h"
#include "ViewerCommands.h"

#include <CAxisLabel.h>
#include <CInputState.h>
#include <MemoryTuning.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QPainter>
#include <QTransform>
#include <QWheelEvent>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <optional>

namespace vmk {

namespace {

constexpr int kTickMilliseconds = 30;
// Off-screen pictures larger than this are refused rather than allocated.
constexpr int kMaxImageSide = 16384;
// How far from a line, in pixels, a pick still hits it.
constexpr double kLinePickPixels = 4.0;

// Whether a text whose point shows at (x, y) may show in a view of that size: its point lies at
// most the view's larger side outside it. A point in front of the eye but close to its plane
// projects arbitrarily far away; such numbers are kept from the painter.
bool nearTheView(double x, double y, int width, int height)
{
    const double reach = std::max(width, height);
    return x >= -reach && x <= width + reach && y >= -reach && y <= height + reach;
}

// How a flat text's own pixels (x along its direction, y downward across it) land on the screen
// around its point (at screen x, y): one text pixel is the model length one screen pixel covers
// at the point, laid along the direction and across it in the node's XY plane. None when the
// plane cannot be shown there.
std::optional<QTransform> flatTextPlane(const CViewport &viewport, const CVectorText2D &text,
                                        double x, double y)
{
    const CVec2f &along = *text.TextDirection();
    const CMatrix4 world(text.GetWorldTransform());
    const CVec3 local(text.Anchor() + text.Offset());
    const CVec3 point = text.WorldPoint();
    const double perPixel = viewport.WorldEpsilon(point);
    // The screen vector of one text pixel along a direction of the node's plane.
    const auto onScreen = [&](double dx, double dy, QPointF &step) {
        const CVec3 towards = world.TransformPoint(local + CVec3(dx, dy, 0.0)) - point;
        const double length = towards.Length();
        double sx = 0, sy = 0, depth = 0;
        if (!(length > 0.0) ||
            !viewport.WorldToScreen(point + towards * (perPixel / length), sx, sy, depth))
            return false;
        step = QPointF(sx - x, sy - y);
        return std::isfinite(step.x()) && std::isfinite(step.y());
    };
    QPointF u, v;
    if (!std::isfinite(perPixel) || !onScreen(along.x, along.y, u) ||
        !onScreen(-along.y, along.x, v))
        return std::nullopt;
    return QTransform(u.x(), u.y(), -v.x(), -v.y(), 0.0, 0.0);
}

} // namespace

CViewer::CViewer(QWidget *parent)
    : QOpenGLWidget(parent)
    , m_scene(new CScene)
    , m_viewport(new CViewport(0, 0, 1, 1, 1))
    , m_commands(new CCommandManager)
    , m_navigation(new CNavigateCmd)
    , m_animations(new CAnimationManager)
    , m_picker(new CScenePicker(m_scene.get()))
{
    KeepLargeFreedBlocks();
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    // Not forward-compatible, so that lines wider than one pixel stay available.
    format.setOption(QSurfaceFormat::DeprecatedFunctions);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    setFormat(format);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    m_viewport->SetScene(m_scene.get());
    RegisterViewerCommands();
    m_commands->SetContext(this);
    m_commands->Attach(this);
    m_navigation->SetContext(this);
    m_tickTimer.setInterval(kTickMilliseconds);
    connect(&m_tickTimer, &QTimer::timeout, this, [this] { Tick(int(m_tickClock.restart())); });
    m_tickTimer.start();
    m_tickClock.start();
}

CViewer::CViewer(QWidget *window, bool takeFocus)
    : CViewer(window)
{
    if (!window)
        return;
    m_window = window;
    setGeometry(window->rect());
    if (!takeFocus)
        setFocusPolicy(Qt::NoFocus);
    m_windowHook = new CViewerWindowHook(this, window);
}

CViewer::~CViewer()
{
    m_tickTimer.stop();
    m_commands->Detach(this);
    m_commands->RemoveAllCommands();
    cleanupGL();
    // QOpenGLWidget's destructor destroys the context after this part of the object is gone:
    // its last signal must not call back into it.
    if (context())
        disconnect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &CViewer::cleanupGL);
}

void CViewer::cleanupGL()
{
    if (!m_renderer.IsInitialized() || !context())
        return;
    makeCurrent();
    m_renderer.Release();
    doneCurrent();
}

CViewport *CViewer::ActiveViewport() const
{
    m_viewport->SetRect(0, 0, width(), height(), height());
    return m_viewport.get();
}

void CViewer::SetScene(CScene *scene)
{
    if (!scene || scene == m_scene.get())
        return;
    m_scene = scene;
    m_viewport->SetScene(scene);
    m_picker.reset(new CScenePicker(scene));
    SetDirty();
}

void CViewer::LockAll()
{
    ++m_lockCount;
}

void CViewer::UnlockAll()
{
    if (m_lockCount == 0)
        return;
    if (--m_lockCount == 0 && m_updatePending) {
        m_updatePending = false;
        update();
    }
}

void CViewer::SetDirty()
{
    if (m_lockCount > 0)
        m_updatePending = true;
    else
        update();
}

CScenePicker::LineTolerance CViewer::pickTolerance() const
{
    const CCamera &camera = *ActiveViewport()->MainCamera();
    const double perPixel = ActiveViewport()->WorldEpsilon(camera.Position() + camera.Direction());
    CScenePicker::LineTolerance tolerance;
    if (camera.IsOrtho())
        tolerance.base = perPixel * kLinePickPixels;
    else
        tolerance.perDistance = perPixel * kLinePickPixels;
    return tolerance;
}

std::vector<RaySceneQueryResult> CViewer::pickRay(int x, int y, bool nearestOnly,
                                                  const CVisualNodeFilter *filter, CVec3 &nearPoint,
                                                  CVec3 &farPoint)
{
    ActiveViewport()->MainCamera()->FitClipRange(CBox3(m_scene->GetDrawnBoundingBox()));
    ActiveViewport()->PixelToRay(x, y, nearPoint, farPoint);
    return m_picker->PickRay(nearPoint, farPoint, filter, pickTolerance(), nearestOnly);
}

std::vector<RaySceneQueryResult> CViewer::PickObjectEX(int x, int y, bool nearestOnly, int,
                                                       const CVisualNodeFilter *filter, int)
{
    CVec3 nearPoint, farPoint;
    std::vector<RaySceneQueryResult> hits = pickRay(x, y, nearestOnly, filter, nearPoint, farPoint);
    const CVec3 along = (farPoint - nearPoint).Normalized();
    // At the pixel's centre, as the ray.
    for (RaySceneQueryResult &mark :
         m_picker->PickScreenGraphics(*ActiveViewport(), x + 0.5, y + 0.5, filter)) {
        mark.distance = (mark.point - nearPoint).Dot(along);
        hits.push_back(mark);
    }
    SortNearestFirst(hits);
    if (nearestOnly && hits.size() > 1)
        hits.resize(1);
    return hits;
}

std::vector<RaySceneQueryResult> CViewer::PickRay(const CVec3 &from, const CVec3 &to,
                                                  const CVisualNodeFilter *filter, bool nearestOnly,
                                                  double lineTolerance)
{
    CScenePicker::LineTolerance tolerance;
    tolerance.base = lineTolerance;
    return m_picker->PickRay(from, to, filter, tolerance, nearestOnly);
}

CVisualNode *CViewer::PickObject(int x, int y, CVec3 &hitPoint, const CVisualNodeFilter *filter,
                                 int)
{
    CVec3 nearPoint, farPoint;
    const std::vector<RaySceneQueryResult> hits = pickRay(x, y, true, filter, nearPoint, farPoint);
    if (hits.empty())
        return nullptr;
    hitPoint = hits.front().point;
    return static_cast<CVisualNode *>(hits.front().node);
}

bool CViewer::PickObject(int x1, int y1, int x2, int y2, std::vector<CSceneNode *> &nodes,
                         const CVisualNodeFilter *filter)
{
    ActiveViewport()->MainCamera()->FitClipRange(CBox3(m_scene->GetDrawnBoundingBox()));
    nodes = m_picker->PickRect(*m_viewport, x1, y1, x2, y2, filter);
    return !nodes.empty();
}

void CViewer::PreparePicking()
{
    m_picker->Refresh();
}

bool CViewer::PickObjectCrossing(int x1, int y1, int x2, int y2, std::vector<CSceneNode *> &nodes,
                                 const CVisualNodeFilter *filter)
{
    ActiveViewport()->MainCamera()->FitClipRange(CBox3(m_scene->GetDrawnBoundingBox()));
    nodes = m_picker->PickRect(*m_viewport, x1, y1, x2, y2, filter, true);
    return !nodes.empty();
}

void CViewer::AdjustCameraFromDragging(const CVec3 &point, int x, int y)
{
    double sx = 0, sy = 0, depth = 0;
    if (!ActiveViewport()->WorldToScreen(point, sx, sy, depth))
        return;
    const CVec3 shown = ActiveViewport()->ScreenToWorld(x, y, depth);
    CCamera *camera = ActiveViewport()->MainCamera();
    camera->SetPosition(camera->Position() + (point - shown));
    SetDirty();
}

void CViewer::ZoomAll()
{
    ActiveViewport()->ZoomAll();
    SetDirty();
}

void CViewer::SetViewPoint(int viewPoint)
{
    ActiveViewport()->SetViewPoint(viewPoint);
    SetDirty();
}

void CViewer::AddOverlayElement(COverlayElement *element)
{
    if (!element)
        return;
    element->SetViewer(this);
    element->SetViewport(ActiveViewport());
    ActiveViewport()->AddOverlayElement(element);
    SetDirty();
}

void CViewer::RemoveOverlayElement(COverlayElement *element)
{
    if (element && element->Viewer() == this) {
        element->SetViewer(nullptr);
        element->SetViewport(nullptr);
    }
    ActiveViewport()->RemoveOverlayElement(element);
    SetDirty();
}

void CViewer::SetCursor(int kind)
{
    m_cursorKind = kind;
    Notify(eViewerCursor, &kind);
}

void CViewer::SetPrompt(const std::wstring &prompt)
{
    std::wstring text = prompt;
    Notify(eViewerPrompt, &text);
}

void CViewer::Update(unsigned code, void *data)
{
    if (code != CCommandManager::eActiveCommandChanged)
        return;
    const auto *command = dynamic_cast<const CCustomCommand *>(static_cast<CCommand *>(data));
    SetPrompt(command ? command->GetPrompt() : std::wstring());
}

void CViewer::ProcessEvent(const CMouseEventArgs &args)
{
    if (m_overlaysOffered || !OfferToOverlays(args))
        RouteToCommands(args);
}

bool CViewer::OfferToOverlays(const CMouseEventArgs &args)
{
    // The topmost element first; a copy, as an element may remove itself.
    const std::vector<CRefPtr<COverlayElement>> overlays = OverlayElements();
    return std::any_of(overlays.rbegin(), overlays.rend(),
                       [&args](const CRefPtr<COverlayElement> &element) {
                           return element->GetVisible(COverlayElement::kWholeElement) &&
                                  element->processEvent(args);
                       });
}

void CViewer::RouteToCommands(const CMouseEventArgs &args)
{
    if (CCommand *active = m_commands->GetActiveCommand()) {
        const EnCommandResult result = m_commands->ProcessMouseEvent(args);
        // A running command keeps the left button; the middle button and the wheel still
        // navigate unless the command took the event or navigates itself (it would move the
        // camera a second time).
        if (result != eCmdContinue || args.IsLeftButtonDown() ||
            dynamic_cast<CNavigateCmd *>(active))
            return;
    }
    m_navigation->OnMouseEvent(args);
}

void CViewer::ProcessEvent(const CKeyEventArgs &args)
{
    m_commands->ProcessKeyEvent(args);
}

void CViewer::Tick(int milliseconds)
{
    int x = -1, y = -1;
    CInputState::GetCursorPos(x, y);
    const CTickEventArgs tick(milliseconds, x, y);
    if (m_commands->GetActiveCommand())
        m_commands->ProcessTickEvent(tick);
    CVideoRecorder *recorder = m_animations->GetOrCreateVideoRecorder();
    const bool recording = recorder->IsEnabled();
    const float seconds =
        recording ? 1.0f / float(recorder->VideoFrameRate()) : float(milliseconds) / 1000.0f;
    CCamera *camera = ActiveCamera();
    const bool moved = m_animations->Update(seconds);
    for (const CRefPtr<COverlayElement> &element : std::vector(OverlayElements()))
        element->processEvent(tick);
    if (camera->IsAutoTracking())
        camera->ApplyTracking();
    if (recording) {
        const bool sized = recorder->Width() > 0 && recorder->Height() > 0;
        recorder->AddFrame(RenderToImage(*camera, sized ? recorder->Width() : width(),
                                         sized ? recorder->Height() : height()));
        // Finished at its frame limit, or stopped by a failed write.
        if (!recorder->IsEnabled())
            emit recordingEnded();
    }
    if (moved || camera->IsAutoTracking())
        SetDirty();
}

void CViewer::initializeGL()
{
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &CViewer::cleanupGL,
            Qt::UniqueConnection);
    if (!m_renderer.Initialize())
        qWarning("3D view: %s", qPrintable(m_renderer.Error()));
}

void CViewer::paintGL()
{
    const qreal ratio = devicePixelRatioF();
    const int w = int(width() * ratio), h = int(height() * ratio);
    // The kept picture is copied into the widget's framebuffer, which a multisampled format
    // would make a resolve of another size of sample.
    if (format().samples() > 0)
        m_renderer.Render(*m_scene, *ActiveViewport()->MainCamera(), w, h, m_options, ratio);
    else
        m_renderer.RenderKeepingFrame(*m_scene, *ActiveViewport()->MainCamera(), w, h, m_options,
                                      ratio);
    m_scene->ClearDirty();
    paintOverGL();
    emit frameRendered();
}

// Screen-facing text and overlay elements go through Qt's painting over the GL picture.
void CViewer::paintOverGL()
{
    if (!m_renderer.IsInitialized())
        return;
    std::vector<const CVectorText2D *> texts;
    for (const CRefPtr<CScreenNode> &node : m_renderer.DrawList().ScreenNodes()) {
        if (const auto *text = dynamic_cast<const CVectorText2D *>(node.get()))
            texts.push_back(text);
    }
    if (texts.empty() && OverlayElements().empty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const CVectorText2D *text : texts)
        drawText(painter, *text);
    for (const CRefPtr<COverlayElement> &element : OverlayElements())
        element->Render(painter, rect());
}

void CViewer::drawText(QPainter &painter, const CVectorText2D &text)
{
    double x = 0, y = 0, depth = 0;
    if (!text.HasPlace() || !ActiveViewport()->WorldToScreen(text.WorldPoint(), x, y, depth) ||
        !(depth >= 0.0 && depth <= 1.0))
        return;
    x += text.ScreenOffset().x;
    y -= text.ScreenOffset().y;
    const double pixelHeight = double(text.TextHeight()) * text.ScreenScale().y;
    const double angle = text.Angle();
    if (!nearTheView(x, y, width(), height()) || !std::isfinite(pixelHeight) ||
        !std::isfinite(angle))
        return;
    std::optional<QTransform> plane;
    if (text.TextDirection()) {
        plane = flatTextPlane(*ActiveViewport(), text, x - text.ScreenOffset().x,
                              y + text.ScreenOffset().y);
        if (!plane)
            return;
    }
    // The text is laid out at the origin, laid into its plane when flat, turned there and moved
    // to its place (y downward).
    painter.save();
    painter.translate(x, y);
    if (plane)
        painter.setTransform(*plane, true);
    painter.rotate(-qRadiansToDegrees(angle));
    const CColor &c = text.Color();
    if (const auto *label = dynamic_cast<const CAxisLabel *>(&text)) {
        const CColor &ring = label->CircleColor();
        painter.setPen(QColor(ring.GetRed(), ring.GetGreen(), ring.GetBlue(), ring.GetAlpha()));
        painter.drawEllipse(QPointF(), label->CircleRadius(), label->CircleRadius());
    }
    painter.setPen(QColor(c.GetRed(), c.GetGreen(), c.GetBlue(), c.GetAlpha()));
    m_textPainter.draw(painter, text.FontPath(), text.Text(), QPointF(), qMax(1.0, pixelHeight),
                       text.Alignment());
    painter.restore();
}

QImage CViewer::RenderToImage(const CCamera &camera, int w, int h)
{
    if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide || !context())
        return {};
    makeCurrent();
    if (!m_renderer.IsInitialized()) {
        doneCurrent();
        return {};
    }
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    QOpenGLFramebufferObject fbo(w, h, format);
    QImage image;
    if (fbo.isValid() && fbo.bind()) {
        CRefPtr<CCamera> copy(new CCamera);
        copy->CopyFrom(camera);
        m_renderer.Render(*m_scene, *copy, w, h, m_options);
        // Read back the right way up: toImage turns OpenGL's bottom-up rows over, as
        // grabFramebuffer does for the view, so no user of these pictures turns them again.
        image = fbo.toImage();
    }
    // Back to the widget's own framebuffer, which QOpenGLWidget expects to stay bound.
    QOpenGLFramebufferObject::bindDefault();
    context()->functions()->glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
    doneCurrent();
    return image;
}

void CViewer::mousePressEvent(QMouseEvent *event)
{
    if (m_windowHook) {
        m_windowHook->HandOn(event);
        return;
    }
    setFocus();
    CInputState::SetCursorPos(event->pos().x(), event->pos().y());
    ProcessEvent(MouseArgs(eMousePress, *event, event->pos()));
}

void CViewer::mouseReleaseEvent(QMouseEvent *event)
{
    ProcessEvent(MouseArgs(eMouseRelease, *event, event->pos()));
}

void CViewer::mouseDoubleClickEvent(QMouseEvent *event)
{
    ProcessEvent(MouseArgs(eMouseDoubleClick, *event, event->pos()));
}

void CViewer::mouseMoveEvent(QMouseEvent *event)
{
    CInputState::SetCursorPos(event->pos().x(), event->pos().y());
    ProcessEvent(MouseArgs(eMouseMove, *event, event->pos()));
}

void CViewer::wheelEvent(QWheelEvent *event)
{
    if (m_windowHook) {
        m_windowHook->HandOn(event);
        return;
    }
    ProcessEvent(WheelArgs(*event));
}

void CViewer::keyPressEvent(QKeyEvent *event)
{
    handOnKey(event);
}

void CViewer::keyReleaseEvent(QKeyEvent *event)
{
    handOnKey(event);
}

// A key reaching the viewer's own widget while no command runs goes on to the widgets around
// it, so that a dialog holding the viewer hears its Escape.
void CViewer::handOnKey(QKeyEvent *event)
{
    const bool toCommand = m_commands->GetActiveCommand() != nullptr;
    ProcessEvent(KeyArgs(*event));
    if (!toCommand)
        event->ignore();
}

void CViewer::focusOutEvent(QFocusEvent *event)
{
    // Releases of keys held now go to another window.
    CInputState::ReleaseAllKeys();
    QOpenGLWidget::focusOutEvent(event);
}

void CViewer::leaveEvent(QEvent *event)
{
    // Ticks tell the overlay elements that the pointer is gone; keys released out of sight
    // must not stay held.
    CInputState::SetCursorPos(-1, -1);
    CInputState::ReleaseAllKeys();
    QOpenGLWidget::leaveEvent(event);
}

} // namespace vmk
