// The component detail window over a component of three cuboids, drawn by Mesa, driven by bus
// commands, clicks on its rows and clicks and keys in its viewer; pictures of it for a person
// to look at.
#include "ComponentTestProject.h"
#include "DLXComponentDetailWnd.h"
#include "DLXCustomUIEvent.h"
#include "DLXEdoPropertyPanel.h"
#include "DLXProject.h"
#include "DLXSelectionSet.h"
#include "DLXSimpleSelectCommand.h"
#include "DLXSimpleViewer.h"
#include "DLXUIEventDispatcher.h"
#include "PanelPictures.h"

#include <CCamera.h>
#include <CSceneNode.h>
#include <CViewer.h>
#include <CViewport.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using componenttest::kComponentId;

namespace {

// A row that was never selected has no background at all, so it is neither of these two: white
// marks a row that was selected and then deselected.
const QColor kGreenRow(0, 255, 0), kWhiteRow(255, 255, 255);

// The selection look: saturated blue.
bool isHighlight(QRgb pixel)
{
    const QColor colour(pixel);
    // QColor counts hue in degrees with pure blue at 240, so this accepts 225 to 255. A grey or
    // white pixel has saturation 0 and hue -1 and fails both halves.
    return colour.hsvSaturation() > 150 && std::abs(colour.hsvHue() - 240) <= 15;
}

// The count also takes in whatever else in the picture is blue, such as the viewer's axis cross.
// Callers therefore compare it with a margin of 200 or with a count taken before anything was
// selected.
int highlightPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += isHighlight(image.pixel(x, y));
    }
    return count;
}

class ComponentWindowFixture : public ::testing::Test
{
protected:
    // The project is set and applied before the window is shown, and the window joins the bus
    // under 1024, the command id that send() uses. Nothing is loaded yet, since no component id
    // has arrived. A constructor cannot contain a fatal ASSERT, hence the EXPECT on the exposed
    // window.
    ComponentWindowFixture()
    {
        registerSimpleSelectCommand();
        window->resize(900, 520);
        window->setProject(project.project());
        window->applyProject();
        dispatcher.registerEvent(1024, window.get());
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // The event is a local and valid only until this returns. The event loop then runs once, so
    // that posted work is done before the test looks at the window.
    void send(std::vector<quint64> params)
    {
        DLXCustomUIEvent event;
        event.setCommandId(1024);
        event.params() = std::move(params);
        dispatcher.dispatch(&event);
        QApplication::processEvents();
    }
    // The id arrives while refreshing is still off and is only stored; switching the flag on then
    // loads it. Refreshing stays on afterwards, so later ids and row clicks act on a loaded
    // component.
    void openComponent()
    {
        send({kComponentId});
        window->SetRefreshFlag(true);
        QApplication::processEvents();
    }
    QStandardItemModel *rows() const { return window->componentModel(); }
    QStringList rowNames() const
    {
        QStringList names;
        for (int row = 0; row < rows()->rowCount(); ++row)
            names << rows()->item(row)->text();
        return names;
    }
    // The row must exist. An invalid colour means that no background was ever set, which the tests
    // tell apart from white.
    QColor rowColour(int row) const
    {
        const QVariant background = rows()->item(row)->data(Qt::BackgroundRole);
        return background.isValid() ? background.value<QBrush>().color() : QColor();
    }
    void clickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTableView *table = window->componentTable();
        // visualRect answers in the viewport's coordinates, so the click has to go to the viewport
        // and not to the table. It lands 10 pixels inside the right edge, away from the check box
        // at the left, so a click selects the row without toggling the box.
        const QRect cell = table->visualRect(rows()->index(row, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers,
                          QPoint(cell.right() - 10, cell.center().y()));
        QApplication::processEvents();
    }
    QStringList shownProperties() const
    {
        QStringList shown;
        const QAbstractItemModel *model = window->propertyPanel()->tableView()->model();
        // Each property becomes one "name=value" string, such as "Name=Beam B1". A panel without a
        // model gives an empty list.
        for (int row = 0; model && row < model->rowCount(); ++row)
            shown << model->index(row, 0).data().toString() + "=" +
                         model->index(row, 1).data().toString();
        return shown;
    }
    vmk::CViewer *view() const { return window->simpleViewer()->viewer(); }
    // A point where the part is in front, nearest to its centre's place on the screen (a part
    // may hide another's centre).
    QPoint partPoint(int index) const
    {
        // The projected centre only ranks the candidates below. The depth is required by the call
        // and not used.
        double x = 0, y = 0, depth = 0;
        view()->ActiveViewport()->WorldToScreen(project.parts()[size_t(index)].centre(), x, y,
                                                depth);
        const QPoint centre{int(x), int(y)};
        QPoint best(-1, -1);
        // Tries a grid of points 6 pixels apart and asks the viewer's own picking which part is in
        // front there. A negative x in best means nothing was found yet, so a part that no grid
        // point hits returns (-1, -1); callers that cannot be sure must check for that before
        // clicking.
        for (int py = 4; py < view()->height(); py += 6) {
            for (int px = 4; px < view()->width(); px += 6) {
                const QPoint at(px, py);
                if (window->simpleViewer()->pickObjectId(px, py) == partId(index) &&
                    (best.x() < 0 ||
                     (at - centre).manhattanLength() < (best - centre).manhattanLength()))
                    best = at;
            }
        }
        return best;
    }
    quint64 partId(int index) const { return project.parts()[size_t(index)].edoId; }
    QImage frame() const
    {
        // Pending updates are handled first, so that the grabbed picture shows the state the test
        // has just set up.
        QApplication::processEvents();
        return view()->GrabFrame();
    }

    // Members are destroyed in reverse order: the window goes first, while the dispatcher it is
    // registered with and the project it was given still exist. It sits in a unique_ptr so that a
    // test can also destroy it early.
    componenttest::ComponentTestProject project;
    DLXUIEventDispatcher dispatcher;
    std::unique_ptr<DLXComponentDetailWnd> window = std::make_unique<DLXComponentDetailWnd>();
};

TEST_F(ComponentWindowFixture, BuildsItsDocksAndModeButtonsAndReloadsOnlyWhileRefreshing)
{
    EXPECT_EQ(DLXComponentDetailWnd::instance, window.get());
    EXPECT_EQ(rows()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Component Name"));
    // The name column keeps the header's own width rather than filling the dock.
    const QHeaderView *header = window->componentTable()->horizontalHeader();
    EXPECT_EQ(header->sectionSize(0), header->defaultSectionSize());
    for (QAction *mode : {window->selectAction(), window->navigationAction(), window->panAction()}) {
        EXPECT_TRUE(mode->isCheckable());
        EXPECT_FALSE(mode->isChecked());
    }
    // Refreshing off: the id waits.
    send({kComponentId});
    EXPECT_EQ(window->componentEdoId(), kComponentId);
    EXPECT_EQ(rows()->rowCount(), 0);
    EXPECT_EQ(window->simpleViewer()->componentNode(), nullptr);
    // The flag alone triggers the load of the waiting id; no second command is sent.
    window->SetRefreshFlag(true);
    EXPECT_EQ(rowNames(), (QStringList{"Column C1", "Beam B1", "Slab S1"}));
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(rows()->item(row)->checkState(), Qt::Checked);
        // The row item carries its EDO id under UserRole + 1, and the rows follow the order of the
        // project's parts, which is why one index serves for both.
        EXPECT_EQ(rows()->item(row)->data(Qt::UserRole + 1).toULongLong(), partId(row));
    }
    EXPECT_NE(window->simpleViewer()->componentNode(), nullptr);
    // None, two ids or no parameters at all name no component.
    for (std::vector<quint64> params : {std::vector<quint64>{}, {kComponentId, partId(0)}}) {
        // Each round begins with a loaded component, because the last statement of the loop sends
        // the valid id again. Otherwise the second round would find an already empty window and
        // prove nothing.
        send(params);
        EXPECT_EQ(window->componentEdoId(), 0u);
        EXPECT_EQ(rows()->rowCount(), 0);
        EXPECT_EQ(window->simpleViewer()->componentNode(), nullptr);
        send({kComponentId});
    }
    // Handed over directly, without the dispatcher: a null event must clear the loaded component
    // just like an empty list.
    window->handleCommand(1024, nullptr);
    EXPECT_EQ(rows()->rowCount(), 0);
    // The modes: exactly one button is on, also when it is pressed again.
    window->selectAction()->trigger();
    // A lone checkable action would switch itself off on its second trigger; here the mode must
    // stay on.
    window->selectAction()->trigger();
    EXPECT_TRUE(window->selectAction()->isChecked());
    window->panAction()->trigger();
    EXPECT_FALSE(window->selectAction()->isChecked());
    EXPECT_TRUE(window->panAction()->isChecked());
    EXPECT_FALSE(window->navigationAction()->isChecked());
}

TEST_F(ComponentWindowFixture, ClickedRowsTurnGreenAndShowTheirProperties)
{
    openComponent();
    clickRow(0);
    EXPECT_EQ(rowColour(0), kGreenRow);
    EXPECT_EQ(shownProperties(), QStringList{"Name=Column C1"});
    clickRow(1);
    // A click without modifiers replaces the selection, so row 0 goes from green to white while
    // the untouched row 2 keeps no colour.
    EXPECT_EQ(rowColour(0), kWhiteRow);
    EXPECT_EQ(rowColour(1), kGreenRow);
    EXPECT_FALSE(rowColour(2).isValid());
    // The deselected part was reported last before the new one: the beam is shown.
    EXPECT_EQ(shownProperties(), QStringList{"Name=Beam B1"});
    std::vector<quint64> selected;
    window->simpleViewer()->selectionSet()->ids(selected);
    EXPECT_EQ(selected, std::vector<quint64>{partId(1)});
    // The same row again changes no selection.
    clickRow(1);
    EXPECT_EQ(window->simpleViewer()->selectionSet()->count(), 1);
    EXPECT_GT(highlightPixels(frame()), 200);
    panelstest::savePicture(window.get(), QStringLiteral("component_window.png"));
    // A reload starts the rows afresh.
    window->reloadComponent();
    EXPECT_FALSE(rowColour(1).isValid());
}

TEST_F(ComponentWindowFixture, HidingAndShowingAPartKeepsTheCamera)
{
    openComponent();
    vmk::CCamera *camera = view()->ActiveCamera();
    // These are copies, taken while the whole component is shown; the camera pointer itself stays
    // live and would follow any change.
    const vmk::CVec3 position = camera->Position(), direction = camera->Direction();
    const vmk::CVec3 up = camera->UpDirection();
    const double height = camera->GetOrthoWindowHeight();
    const QImage whole = frame();
    // Unchecking the slab's box, then clicking its row, hides it.
    rows()->item(2)->setCheckState(Qt::Unchecked);
    clickRow(2);
    vmk::CSceneNode *slab = window->simpleViewer()->edoNode(partId(2));
    // Fatal, because the node is dereferenced on the next line.
    ASSERT_NE(slab, nullptr);
    EXPECT_FALSE(slab->IsVisible());
    // Selecting the hidden slab frames nothing.
    EXPECT_EQ(rowColour(2), kGreenRow);
    EXPECT_EQ(camera->Position(), position);
    const QImage hidden = frame();
    panelstest::savePicture(window.get(), QStringLiteral("component_window_slab_hidden.png"));
    EXPECT_NE(hidden, whole);
    rows()->item(2)->setCheckState(Qt::Checked);
    // The slab is still selected from the first click, so this one applies the check box without
    // changing the selection, and the camera has no cause to move.
    clickRow(2);
    EXPECT_TRUE(slab->IsVisible());
    EXPECT_EQ(camera->Position(), position);
    EXPECT_EQ(camera->Direction(), direction);
    EXPECT_EQ(camera->UpDirection(), up);
    EXPECT_EQ(camera->GetOrthoWindowHeight(), height);
}

TEST_F(ComponentWindowFixture, CtrlClickingTwoPartsThenEscapeLeavesRowsWhiteAndNoHighlight)
{
    openComponent();
    window->selectAction()->trigger();
    // The view's axis cross has a blue axis of its own.
    const int axisPixels = highlightPixels(frame());
    // The slab first: framed with room around it, the beam above it stays in the picture.
    QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier, partPoint(2));
    // Looked up only after the first click: selecting the slab moved the camera, so a point
    // computed earlier would no longer lie on the beam.
    const QPoint beam = partPoint(1);
    ASSERT_GE(beam.x(), 0);
    QTest::mouseClick(view(), Qt::LeftButton, Qt::ControlModifier, beam);
    EXPECT_EQ(rowColour(1), kGreenRow);
    EXPECT_EQ(rowColour(2), kGreenRow);
    EXPECT_FALSE(rowColour(0).isValid());
    EXPECT_EQ(window->simpleViewer()->selectionSet()->count(), 2);
    EXPECT_GT(highlightPixels(frame()), 200);
    panelstest::savePicture(window.get(), QStringLiteral("component_window_two_selected.png"));

    // The key goes to the viewer widget that handles the selection, while the mouse clicks above
    // go to the inner view.
    QTest::keyClick(window->simpleViewer(), Qt::Key_Escape);
    EXPECT_EQ(window->simpleViewer()->selectionSet()->count(), 0);
    EXPECT_EQ(rowColour(1), kWhiteRow);
    EXPECT_EQ(rowColour(2), kWhiteRow);
    const QImage cleared = frame();
    // An exact comparison works because the axis cross is the only blue left.
    EXPECT_EQ(highlightPixels(cleared), axisPixels);
    panelstest::savePicture(window.get(), QStringLiteral("component_window_cleared.png"));
}

TEST_F(ComponentWindowFixture, WithoutAProjectOrAfterTheWindowIsGoneNothingBreaks)
{
    // The fixture has already applied a project, so this replaces it with none before a component
    // is asked for.
    window->setProject(nullptr);
    window->applyProject();
    openComponent();
    EXPECT_EQ(rows()->rowCount(), 0);
    EXPECT_EQ(window->simpleViewer()->componentNode(), nullptr);
    window.reset();
    EXPECT_EQ(DLXComponentDetailWnd::instance, nullptr);
    // The static callback can still be called after the window is gone and has to cope with a null
    // instance. The id comes from the project, which outlives the window.
    DLXComponentDetailWnd::selectionCallback(partId(0), true);
}

} // namespace
