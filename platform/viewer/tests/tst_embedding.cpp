#include "CCustomCommand.h"
#include "CViewer.h"
#include "ViewerFixtures.h"

#include <CInputState.h>
#include <CTickEventArgs.h>
#include <CVectorText2D.h>
#include <QtInputArgs.h>
#include <VirtualKeys.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Where tests leave pictures for a person to look at: <build>/screenshots.
QString screenshotPath(const QString &name)
{
    QDir dir(QCoreApplication::applicationDirPath() + "/../screenshots");
    dir.mkpath(".");
    return dir.absoluteFilePath(name);
}

// The program's 3D view window: the viewer on it; a press or wheel turn goes to the active
// command's handler, or to the viewer when no command runs; keys go to the viewer.
class ProgramViewWindow : public QWidget
{
public:
    explicit ProgramViewWindow(QWidget *parent)
        : QWidget(parent)
    {
        // The viewer on the window's own native window; Qt paints nothing of the window.
        winId();
        viewer = new vmk::CViewer(this, false);
        setAttribute(Qt::WA_PaintOnScreen);
        setAutoFillBackground(true);
    }
    QPaintEngine *paintEngine() const override { return nullptr; }

    vmk::CViewer *viewer = nullptr;
    int presses = 0;

protected:
    // Presses and wheel turns name no button: commands ask which buttons are held.
    void mousePressEvent(QMouseEvent *event) override
    {
        ++presses;
        hand(args(vmk::eMousePress, event->pos(), 0.f, event->modifiers()));
    }
    void wheelEvent(QWheelEvent *event) override { hand(vmk::WheelArgs(*event)); }
    void keyPressEvent(QKeyEvent *event) override
    {
        viewer->ProcessEvent(
            vmk::CKeyEventArgs(vmk::eKeyDown, vmk::VirtualKeyFromQtKey(event->key())));
    }
    void keyReleaseEvent(QKeyEvent *event) override
    {
        viewer->ProcessEvent(
            vmk::CKeyEventArgs(vmk::eKeyUp, vmk::VirtualKeyFromQtKey(event->key())));
    }

private:
    static vmk::CMouseEventArgs args(int type, const QPoint &pos, float power,
                                     Qt::KeyboardModifiers modifiers)
    {
        return vmk::CMouseEventArgs(
            type, vmk::eNoButton, pos.x(), pos.y(), power, modifiers.testFlag(Qt::ControlModifier),
            modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::AltModifier));
    }
    void hand(const vmk::CMouseEventArgs &args)
    {
        if (vmk::CCommand *command = viewer->CommandManager()->GetActiveCommand())
            command->OnMouseEvent(args);
        else
            viewer->ProcessEvent(args);
    }
};

// A window with no handlers of its own: the viewer routes what reaches it.
class PlainWindow : public QWidget
{
public:
    explicit PlainWindow(QWidget *parent)
        : QWidget(parent)
    {}
    vmk::CViewer *viewer = new vmk::CViewer(this, false);
};

// Keeps the mouse and key events it is handed and takes none of them.
class RecordingCommand : public vmk::CCustomCommand
{
public:
    vmk::EnCommandResult OnMouseEvent(const vmk::CMouseEventArgs &args) override
    {
        // With the buttons as the command saw them then.
        mouse.emplace_back(args.EventType(), args.Buttons(), args.X(), args.Y(), args.Power(),
                           args.IsCtrlDown(), args.IsShiftDown(), args.IsAltDown());
        return vmk::eCmdContinue;
    }
    vmk::EnCommandResult OnKeyEvent(const vmk::CKeyEventArgs &args) override
    {
        keys.push_back(args.Key());
        return vmk::eCmdContinue;
    }
    // Presses, releases and double clicks.
    size_t clicks() const
    {
        return size_t(std::count_if(mouse.begin(), mouse.end(), [](const vmk::CMouseEventArgs &e) {
            return e.EventType() != vmk::eMouseMove;
        }));
    }

    std::vector<vmk::CMouseEventArgs> mouse;
    std::vector<int> keys;
};

enum WindowKind { eProgramWindow, eProgramWindowInMainWindow, ePlainWindow };
const WindowKind kWindowKinds[] = {eProgramWindow, eProgramWindowInMainWindow, ePlainWindow};

// One view window of a kind, 200 x 200, shown (alone, or inside a bigger main window 25
// pixels from its left and 15 from its top), looking at a 2 x 2 x 2 red cube from the front
// (orthographic, 4 units high: the cube spans pixels 50-150).
struct ShownView
{
    explicit ShownView(WindowKind kind)
    {
        if (kind == eProgramWindowInMainWindow) {
            top.reset(new QWidget);
            top->resize(400, 300);
        }
        if (kind == ePlainWindow) {
            auto *window = new PlainWindow(top.get());
            viewer = window->viewer;
            host = window;
        } else {
            auto *window = new ProgramViewWindow(top.get());
            viewer = window->viewer;
            programPresses = &window->presses;
            host = window;
        }
        if (!top)
            top.reset(host);
        host->setFocusPolicy(Qt::WheelFocus);
        host->setGeometry(host == top.get() ? QRect(0, 0, 200, 200) : QRect(25, 15, 200, 200));
        viewer->Options().SetViewAxesEnabled(false);
        viewer->Scene()->GetRootOcttreeNode()->AddChild(
            fixtures::flatNode(fixtures::cube(1.0f).get(), vmk::CColor(255, 0, 0), 5).get());
        top->show();
        exposed = QTest::qWaitForWindowExposed(top.get());
        viewer->ActiveCamera()->SetOrtho(true);
        viewer->SetViewPoint(vmk::CViewport::eViewFront);
        viewer->ActiveCamera()->SetOrthoWindowHeight(4.0);
    }

    // A point of the view in the pixels of the window on the screen.
    QPoint at(int x, int y) const { return host->mapTo(top.get(), QPoint(x, y)); }
    QWindow *window() const { return top->windowHandle(); }

    RecordingCommand *runRecordingCommand()
    {
        auto owned = std::make_unique<RecordingCommand>();
        RecordingCommand *command = owned.get();
        EXPECT_TRUE(viewer->CommandManager()->ExecuteCommand(std::move(owned)));
        return command;
    }

    std::unique_ptr<QWidget> top;
    QWidget *host = nullptr;
    vmk::CViewer *viewer = nullptr;
    int *programPresses = nullptr;
    bool exposed = false;
};

TEST(ViewerEmbeddingTest, ViewerFillsItsWindowAndFollowsItsSize)
{
    for (const WindowKind kind : kWindowKinds) {
        ShownView view(kind);
        ASSERT_TRUE(view.exposed);
        EXPECT_EQ(view.viewer->parentWidget(), view.host);
        EXPECT_EQ(view.viewer->Hwnd(), view.host);
        EXPECT_EQ(view.viewer->geometry(), QRect(0, 0, 200, 200));
        view.host->resize(320, 150);
        EXPECT_EQ(view.viewer->geometry(), QRect(0, 0, 320, 150));
        const vmk::CViewport *viewport = view.viewer->ActiveViewport();
        EXPECT_EQ(QSize(viewport->Width(), viewport->Height()), QSize(320, 150));
        EXPECT_EQ(view.viewer->GrabFrame().size(), QSize(320, 150));
        // What the screen shows of the window: the model in the middle.
        QCoreApplication::processEvents();
        QTest::qWait(50);
        const QPoint origin = view.at(0, 0);
        const QImage screen = view.top->screen()
                                  ->grabWindow(view.top->winId(), origin.x(), origin.y(), 320, 150)
                                  .toImage();
        screen.save(screenshotPath(QString("embedded_view_%1.png").arg(kind)));
        EXPECT_EQ(screen.size(), QSize(320, 150));
        EXPECT_EQ(screen.pixelColor(160, 75), QColor(255, 0, 0)) << kind;
    }
}

// Through the window system: Qt delivers the press to the viewer's widget under the pointer,
// which leaves it to the window; the move and the release stay with the viewer's widget.
TEST(ViewerEmbeddingTest, CommandSeesPressDragAndReleaseWithTheirButtons)
{
    for (const WindowKind kind : kWindowKinds) {
        ShownView view(kind);
        ASSERT_TRUE(view.exposed);
        RecordingCommand *command = view.runRecordingCommand();
        QTest::mouseMove(view.window(), view.at(20, 30));
        command->mouse.clear();
        QTest::mousePress(view.window(), Qt::LeftButton, Qt::ShiftModifier, view.at(20, 30));
        QTest::mouseMove(view.window(), view.at(40, 35));
        QTest::mouseRelease(view.window(), Qt::LeftButton, Qt::NoModifier, view.at(40, 35));
        ASSERT_EQ(command->mouse.size(), 3u) << kind;
        const vmk::CMouseEventArgs &press = command->mouse[0], &drag = command->mouse[1],
                                   &release = command->mouse[2];
        EXPECT_EQ(press.EventType(), vmk::eMousePress);
        EXPECT_EQ(press.Buttons(), vmk::eLeftButton);
        EXPECT_EQ(QPoint(press.X(), press.Y()), QPoint(20, 30));
        EXPECT_TRUE(press.IsShiftDown());
        EXPECT_EQ(drag.EventType(), vmk::eMouseMove);
        EXPECT_EQ(drag.Buttons(), vmk::eLeftButton);
        EXPECT_EQ(QPoint(drag.X(), drag.Y()), QPoint(40, 35));
        EXPECT_EQ(release.EventType(), vmk::eMouseRelease);
        EXPECT_EQ(release.Buttons(), vmk::eLeftButton);
        if (view.programPresses) {
            EXPECT_EQ(*view.programPresses, 1); // the window's own handler had the press
        }
        int x = 0, y = 0;
        vmk::CInputState::GetCursorPos(x, y);
        EXPECT_EQ(QPoint(x, y), QPoint(40, 35));
    }
}

// A wheel turn reaches the command at the pixel it happened in: its position truncated, however
// the viewer's window hands it on.
TEST(ViewerEmbeddingTest, AWheelTurnArrivesAtItsTruncatedPixel)
{
    for (const WindowKind kind : kWindowKinds) {
        ShownView view(kind);
        ASSERT_TRUE(view.exposed);
        RecordingCommand *command = view.runRecordingCommand();
        QWheelEvent wheel(QPointF(20.6, 30.7), QPointF(view.viewer->mapToGlobal(QPoint(20, 30))) + QPointF(0.6, 0.7),
                          QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewer, &wheel);
        ASSERT_FALSE(command->mouse.empty()) << kind;
        const vmk::CMouseEventArgs &turn = command->mouse.back();
        EXPECT_EQ(turn.EventType(), vmk::eMouseWheel) << kind;
        EXPECT_EQ(QPoint(turn.X(), turn.Y()), QPoint(20, 30)) << kind;
        EXPECT_EQ(turn.Power(), 2.f) << kind;
    }
}

// With no command running, a middle drag pans (the grabbed model point follows the pointer)
// and a wheel turn zooms, whichever window handed the events on.
TEST(ViewerEmbeddingTest, ViewerNavigatesWhenNoCommandTakesTheEvents)
{
    for (const WindowKind kind : kWindowKinds) {
        ShownView view(kind);
        ASSERT_TRUE(view.exposed);
        vmk::CVec3 grabbed;
        ASSERT_NE(view.viewer->PickObject(110, 90, grabbed), nullptr);
        QTest::mousePress(view.window(), Qt::MiddleButton, Qt::NoModifier, view.at(110, 90));
        QTest::mouseMove(view.window(), view.at(150, 70));
        QTest::mouseRelease(view.window(), Qt::MiddleButton, Qt::NoModifier, view.at(150, 70));
        double x = 0, y = 0, depth = 0;
        ASSERT_TRUE(view.viewer->ActiveViewport()->WorldToScreen(grabbed, x, y, depth));
        EXPECT_NEAR(x, 150, 1e-6) << kind;
        EXPECT_NEAR(y, 70, 1e-6) << kind;

        // One notch towards the viewer over the widget: Qt hands the turn on to the window.
        const double height = view.viewer->ActiveCamera()->GetOrthoWindowHeight();
        QWheelEvent wheel(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewer, &wheel);
        EXPECT_LT(view.viewer->ActiveCamera()->GetOrthoWindowHeight(), height * 0.9) << kind;
        // A sideways turn zooms as well: the wheel's larger axis counts.
        const double zoomed = view.viewer->ActiveCamera()->GetOrthoWindowHeight();
        QWheelEvent sideways(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(120, 0),
                             Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewer, &sideways);
        EXPECT_LT(view.viewer->ActiveCamera()->GetOrthoWindowHeight(), zoomed * 0.9) << kind;
    }
}

TEST(ViewerEmbeddingTest, KeysReachTheCommandAndLosingFocusOrThePointerForgetsHeldKeys)
{
    for (const WindowKind kind : kWindowKinds) {
        ShownView view(kind);
        ASSERT_TRUE(view.exposed);
        RecordingCommand *command = view.runRecordingCommand();
        struct Loss
        {
            const char *name;
            std::function<void()> lose;
        };
        const Loss losses[] = {
            {"focus out",
             [&view] {
                 QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
                 QApplication::sendEvent(view.host, &out);
             }},
            {"pointer left",
             [&view] {
                 QEvent leave(QEvent::Leave);
                 QApplication::sendEvent(view.viewer, &leave);
             }},
        };
        for (const Loss &loss : losses) {
            command->keys.clear();
            QTest::keyPress(view.host, Qt::Key_Control);
            EXPECT_TRUE(vmk::CInputState::IsKeyDown(vmk::VK_CONTROL_KEY)) << loss.name;
            EXPECT_EQ(command->keys, std::vector<int>{vmk::VK_CONTROL_KEY}) << loss.name;
            loss.lose();
            EXPECT_FALSE(vmk::CInputState::IsKeyDown(vmk::VK_CONTROL_KEY)) << loss.name;
        }
        QTest::keyRelease(view.host, Qt::Key_Control);
        EXPECT_EQ(command->keys.size(), 2u);
    }
}

// A pad whose background step paints two colours instead of its one background colour, and
// which keeps the events it is handed: it takes presses and releases on itself, in its own
// pixels (from its bottom-left corner), and hears every tick.
class TwoTonePad : public vmk::COverlayElement
{
public:
    bool processEvent(const vmk::CEventArgs &event) override
    {
        if (const auto *tick = dynamic_cast<const vmk::CTickEventArgs *>(&event)) {
            ticks.emplace_back(tick->X(), tick->Y());
            return false;
        }
        const auto *mouse = dynamic_cast<const vmk::CMouseEventArgs *>(&event);
        if (mouse && mouse->EventType() == vmk::eMousePress)
            ++pressesOffered;
        int x = 0, y = 0;
        if (!mouse || mouse->EventType() == vmk::eMouseMove ||
            !IsMouseHitInThisOverlay(mouse->X(), mouse->Y(), x, y))
            return false;
        hits.push_back({mouse->EventType(), QPoint(x, y)});
        return true;
    }

    std::vector<std::pair<int, QPoint>> hits;
    std::vector<QPoint> ticks;
    int pressesOffered = 0;

protected:
    void DrawBackground(QPainter &painter, const QRect &area) override
    {
        const int half = area.width() / 2;
        painter.fillRect(area.adjusted(0, 0, -half, 0), QColor(255, 0, 255));
        painter.fillRect(area.adjusted(area.width() - half, 0, 0, 0), QColor(255, 255, 0));
    }
};

// A 12 x 12 square of one colour, in its own pixels 0-12 (a quad's corners come as a strip).
vmk::CRefPtr<vmk::CVisualNode> square(const vmk::CColor &color)
{
    vmk::CRefPtr<vmk::CPrimitiveRenderable> quad(new vmk::CPrimitiveRenderable);
    quad->SetVertexArray({{0, 0, 0}, {12, 0, 0}, {0, 12, 0}, {12, 12, 0}});
    quad->SetPrimitiveType(vmk::ePrimitiveQuad);
    return fixtures::flatNode(quad.get(), color, 1);
}

// 60 x 40 in the top-right corner, 10 from the edges: pixels x 130-189, y 10-49 of the view;
// a white border 2 wide, a blue background, a green square in its top-left corner, a cyan one
// in its bottom-right corner and a grey one where its own pixels put it, 24 from the left and
// 14 up from the bottom.
void setUpPad(vmk::COverlayElement &pad)
{
    pad.SetExtent(QSize(60, 40));
    pad.SetAlignment(vmk::COverlayElement::eAlignEnd, vmk::COverlayElement::eAlignStart);
    pad.SetMargin(10);
    pad.SetBorder(2, vmk::CColor(255, 255, 255));
    pad.SetBackground(vmk::CColor(0, 0, 255));
    using A = vmk::COverlayElement;
    pad.AddCanvasNode(square(vmk::CColor(0, 255, 0)).get(), 2, 1, A::eAlignStart, A::eAlignStart);
    pad.AddCanvasNode(square(vmk::CColor(0, 255, 255)).get(), 3, 1, A::eAlignEnd, A::eAlignEnd);
    pad.AddCanvasNode(square(vmk::CColor(64, 64, 64)).get(), 1, 1, A::eAlignNone, A::eAlignNone,
                      QPoint(24, 14));
}

TEST(OverlayStepsTest, OverriddenStepChangesTheFrameOverTheScene)
{
    struct Case
    {
        const char *name;
        vmk::CRefPtr<vmk::COverlayElement> pad;
        QColor left, right;
    };
    Case cases[] = {
        {"the element's own background",
         vmk::CRefPtr<vmk::COverlayElement>(new vmk::COverlayElement), QColor(0, 0, 255),
         QColor(0, 0, 255)},
        {"an overridden background step", vmk::CRefPtr<vmk::COverlayElement>(new TwoTonePad),
         QColor(255, 0, 255), QColor(255, 255, 0)},
    };
    for (Case &c : cases) {
        ShownView view(eProgramWindowInMainWindow);
        ASSERT_TRUE(view.exposed);
        setUpPad(*c.pad);
        view.viewer->AddOverlayElement(c.pad.get());
        const QImage image = view.viewer->GrabFrame();
        image.save(screenshotPath(QString("overlay_steps_%1.png").arg(&c - cases)));
        EXPECT_EQ(image.pixelColor(100, 100), QColor(255, 0, 0)) << c.name; // the cube
        EXPECT_EQ(image.pixelColor(145, 30), c.left) << c.name;
        EXPECT_EQ(image.pixelColor(175, 30), c.right) << c.name;
        // Canvas nodes over the background, placed by their alignment, under the border, which
        // takes the two outermost pixels all round.
        EXPECT_EQ(image.pixelColor(136, 16), QColor(0, 255, 0)) << c.name;
        EXPECT_EQ(image.pixelColor(183, 43), QColor(0, 255, 255)) << c.name;
        EXPECT_EQ(image.pixelColor(154, 35), QColor(64, 64, 64)) << c.name;
        EXPECT_EQ(image.pixelColor(165, 24), QColor(64, 64, 64)) << c.name;
        for (const QPoint &p : {QPoint(130, 16), QPoint(131, 16), QPoint(189, 43), QPoint(188, 43),
                                QPoint(160, 10), QPoint(160, 11), QPoint(183, 49), QPoint(183, 48)})
            EXPECT_EQ(image.pixelColor(p), QColor(255, 255, 255))
                << c.name << " " << p.x() << "," << p.y();
        EXPECT_EQ(image.pixelColor(132, 16), QColor(0, 255, 0)) << c.name;
        EXPECT_EQ(image.pixelColor(187, 43), QColor(0, 255, 255)) << c.name;
        // Hiding the background and border parts leaves the canvas nodes.
        c.pad->SetVisible(vmk::COverlayElement::kBackground, false);
        c.pad->SetVisible(vmk::COverlayElement::kBorder, false);
        const QImage bare = view.viewer->GrabFrame();
        EXPECT_EQ(bare.pixelColor(145, 30), bare.pixelColor(20, 30)) << c.name;
        EXPECT_EQ(bare.pixelColor(160, 10), bare.pixelColor(20, 10)) << c.name;
        EXPECT_EQ(bare.pixelColor(136, 16), QColor(0, 255, 0)) << c.name;
    }
}

TEST(OverlayStepsTest, ElementTakesHitsInItsOwnPixelsAndHearsTicks)
{
    ShownView view(eProgramWindowInMainWindow);
    ASSERT_TRUE(view.exposed);
    vmk::CRefPtr<TwoTonePad> pad(new TwoTonePad);
    setUpPad(*pad);
    view.viewer->AddOverlayElement(pad.get());
    // With no command running the window hands the press to the viewer, which must not offer
    // it to the element a second time.
    QTest::mouseClick(view.window(), Qt::LeftButton, Qt::NoModifier, view.at(60, 150));
    EXPECT_EQ(pad->pressesOffered, 1);
    EXPECT_EQ(*view.programPresses, 1);
    *view.programPresses = 0;
    RecordingCommand *command = view.runRecordingCommand();

    // On the pad: neither the window's handler nor the command sees the press.
    QTest::mousePress(view.window(), Qt::LeftButton, Qt::NoModifier, view.at(150, 30));
    QTest::mouseRelease(view.window(), Qt::LeftButton, Qt::NoModifier, view.at(150, 30));
    using Hit = std::pair<int, QPoint>;
    EXPECT_EQ(pad->hits, (std::vector<Hit>{{vmk::eMousePress, QPoint(20, 19)},
                                           {vmk::eMouseRelease, QPoint(20, 19)}}));
    EXPECT_EQ(*view.programPresses, 0);
    EXPECT_EQ(command->clicks(), 0u);
    // Off the pad: the command has it.
    QTest::mousePress(view.window(), Qt::LeftButton, Qt::NoModifier, view.at(60, 150));
    QTest::mouseRelease(view.window(), Qt::LeftButton, Qt::NoModifier, view.at(60, 150));
    EXPECT_EQ(pad->hits.size(), 2u);
    EXPECT_EQ(command->clicks(), 2u);

    QTest::mouseMove(view.window(), view.at(70, 80));
    view.viewer->Tick(30);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view.viewer, &leave);
    view.viewer->Tick(30);
    ASSERT_GE(pad->ticks.size(), 2u);
    EXPECT_EQ(pad->ticks[pad->ticks.size() - 2], QPoint(70, 80));
    EXPECT_EQ(pad->ticks.back(), QPoint(-1, -1));
}

// As the program's full screen: the view's window moves into a window of its own and back. The
// viewer keeps its OpenGL context, and draws its model, text and overlay element as before.
TEST(OverlayStepsTest, ViewerKeepsItsContextAcrossWindowsAndDrawsAsBefore)
{
    QMainWindow main;
    QMainWindow fullScreen;
    auto *window = new ProgramViewWindow(nullptr);
    main.setCentralWidget(window);
    main.resize(240, 200);
    vmk::CViewer *viewer = window->viewer;
    viewer->Options().SetViewAxesEnabled(false);
    viewer->Scene()->GetRootOcttreeNode()->AddChild(
        fixtures::flatNode(fixtures::cube(1.0f).get(), vmk::CColor(255, 0, 0), 5).get());
    vmk::CRefPtr<vmk::CVectorText2D> text(
        new vmk::CVectorText2D({0, -1, 0}, {0, 0, 0}, L"WW", "", 30.0f, vmk::CColor(0, 255, 0),
                               vmk::CVectorText2D::eAlignCenterMiddle));
    viewer->Scene()->GetRootNode()->AddChild(text.get());
    vmk::CRefPtr<vmk::COverlayElement> pad(new TwoTonePad);
    setUpPad(*pad);
    viewer->AddOverlayElement(pad.get());
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    viewer->ActiveCamera()->SetOrtho(true);
    viewer->SetViewPoint(vmk::CViewport::eViewFront);
    viewer->ActiveCamera()->SetOrthoWindowHeight(4.0);
    const QPointer<QOpenGLContext> context = viewer->context();
    const QImage before = viewer->GrabFrame();
    ASSERT_TRUE(context);

    fullScreen.setCentralWidget(main.takeCentralWidget());
    fullScreen.resize(320, 260);
    fullScreen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fullScreen));
    EXPECT_EQ(viewer->GrabFrame().size(), window->size());
    main.setCentralWidget(fullScreen.takeCentralWidget());
    window->show();
    fullScreen.hide();
    QCoreApplication::processEvents();

    EXPECT_TRUE(context);
    EXPECT_EQ(viewer->context(), context.data());
    const QImage after = viewer->GrabFrame();
    after.save(screenshotPath("view_back_from_another_window.png"));
    EXPECT_EQ(after, before);
}

// Pictures of scene nodes are read once, and again only when their texture is reloaded.
TEST(OverlayStepsTest, PicturesAreReadOncePerTextureRevision)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("button.png");
    auto writePicture = [&path](const QColor &color) {
        QImage picture(12, 12, QImage::Format_RGB32);
        picture.fill(color);
        return picture.save(path);
    };
    ASSERT_TRUE(writePicture(QColor(0, 0, 255)));
    vmk::CRefPtr<vmk::CTexture> texture(new vmk::CTexture(path.toStdString()));
    vmk::CRefPtr<vmk::CVisualNode> button = square(vmk::CColor());
    button->GetNodeStateSet()->SetTexture(0, texture.get());
    vmk::CRefPtr<vmk::COverlayElement> pad(new vmk::COverlayElement);
    pad->AddSceneNode(button.get());
    auto centre = [&pad] {
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        pad->Render(painter, image.rect());
        painter.end();
        return image.pixelColor(6, 6);
    };
    EXPECT_EQ(centre(), QColor(0, 0, 255));
    ASSERT_TRUE(writePicture(QColor(255, 128, 0)));
    EXPECT_EQ(centre(), QColor(0, 0, 255));
    texture->Reload();
    EXPECT_EQ(centre(), QColor(255, 128, 0));
}

} // namespace
