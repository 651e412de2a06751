// The red-line commands through the view's window: what each stores (the SimpleEdo shape text
// and its link to the current viewpoint), what it refuses, and deleting by a click.
#include "CommandsViewFixture.h"

#include "DLXCreateLabelCommand.h"
#include "DLXModelViewerUI.h"
#include "DLXProject.h"
#include "DLXRedlineNodes.h"
#include "DLXRichEditDlg.h"
#include "DLXSimpleSceneObject.h"
#include "DLXStoredTexts.h"
#include "DLXViewerManager.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "ViewerTestModule.h"
#include "XKQMessageBox.h"

#include <CScene.h>
#include <CVectorText2D.h>
#include <CViewer.h>
#include <CViewport.h>

#include <QTextEdit>

namespace commandstest {
namespace {

constexpr quint64 kViewpoint = 7001;

class RedlineTest : public CommandsViewTest
{
protected:
    void SetUp() override
    {
        CommandsViewTest::SetUp();
        m_module->send(321, {kViewpoint});
        m_previousRunner = DLXCreateLabelCommand::setDialogRunner([this](DLXRichEditDlg &dialog) {
            dialog.edit()->setPlainText(m_labelText);
            return int(QDialog::Accepted);
        });
        m_previousBoxes = setMessageBoxHandler([this](const XKQMessageBoxRequest &request) {
            m_messages << request.text;
            return int(QMessageBox::Ok);
        });
    }
    void TearDown() override
    {
        DLXCreateLabelCommand::setDialogRunner(m_previousRunner);
        setMessageBoxHandler(m_previousBoxes);
        CommandsViewTest::TearDown();
    }

    TVQTable table(const char *name) const
    {
        return m_module->manager()->project()->table(QLatin1String(name));
    }
    // The shape texts stored, each linked to the viewpoint.
    QStringList storedShapes() const
    {
        QStringList shapes;
        const TVQTable redlines = table("SimpleEdo");
        for (int i = 0; i < redlines.recordCount(); ++i) {
            const TVQRecord redline = redlines.record(i);
            const quint64 id = redline.asUInt64(QStringLiteral("SimpleEdoID"));
            const TVQRecord link =
                table("ViewpointRedlines").locate(QStringLiteral("SimpleEdoID"), id);
            EXPECT_FALSE(link.isEmpty());
            EXPECT_EQ(link.asUInt64(QStringLiteral("ViewPointID")), kViewpoint);
            shapes << redline.asString(QStringLiteral("Shape"));
        }
        return shapes;
    }
    vmk::CVec3f sketchPointAt(const QPoint &at) const
    {
        vmk::CVec3 nearPoint, farPoint;
        m_view->viewer()->ActiveViewport()->ScreenToRay(at.x(), at.y(), nearPoint, farPoint);
        return vmk::CVec3f(nearPoint + (farPoint - nearPoint) * 0.001);
    }
    QString shapeOf(const std::vector<QPoint> &screenPoints) const
    {
        QStringList items{QStringLiteral("0")};
        for (const QPoint &at : screenPoints)
            items << formatPointText(sketchPointAt(at));
        return joinPointList(items);
    }

    QString m_labelText;
    QStringList m_messages;
    DLXCreateLabelCommand::DialogRunner m_previousRunner;
    XKQMessageBoxHandler m_previousBoxes;
};

const QPoint kA(100, 100), kB(300, 150), kC(400, 400), kD(500, 300);

TEST_F(RedlineTest, APolylineKeepsThePressedVerticesAndDropsTheRubberOne)
{
    startWithManager(L"CreatePolyline");
    press(kA, Qt::LeftButton);
    move(kB, Qt::NoButton);
    press(kB, Qt::LeftButton);
    move(kC, Qt::NoButton);
    press(kC, Qt::RightButton);
    EXPECT_EQ(storedShapes(), QStringList{shapeOf({kA, kB})});
    EXPECT_STREQ(activeCommandName(), L"CreatePolyline");

    // A press away from the last move fixes the pressed point, not the moved one.
    press(kA, Qt::LeftButton);
    move(kB, Qt::NoButton);
    press(kC, Qt::LeftButton);
    move(kD, Qt::NoButton);
    press(kD, Qt::LeftButton);
    move(kB, Qt::NoButton);
    press(kB, Qt::RightButton);
    EXPECT_EQ(storedShapes().last(), shapeOf({kA, kC, kD}));

    // One vertex is no polyline: nothing stored, back to idle; the next right press ends.
    const int before = storedShapes().size();
    press(kA, Qt::LeftButton);
    press(kA, Qt::RightButton);
    EXPECT_EQ(storedShapes().size(), before);
    EXPECT_STREQ(activeCommandName(), L"CreatePolyline");
    press(kA, Qt::RightButton);
    EXPECT_STREQ(activeCommandName(), L"navigate");
}

TEST_F(RedlineTest, ARectangleIsAClosedPolylineOfFiveScreenAlignedVertices)
{
    startWithManager(L"CreateRectangle");
    const QPoint from(10, 10), to(200, 120);
    press(from, Qt::LeftButton);
    move(to, Qt::NoButton);
    press(to, Qt::LeftButton);
    ASSERT_EQ(storedShapes().size(), 1);
    EXPECT_EQ(storedShapes().first(),
              shapeOf({from, QPoint(to.x(), from.y()), to, QPoint(from.x(), to.y()), from}));

    // Without a move between the presses there is no rectangle.
    press(from, Qt::LeftButton);
    press(to, Qt::LeftButton);
    EXPECT_EQ(storedShapes().size(), 1);

    // Escape while drawing removes the rubber line and ends the command.
    const int children = m_view->scene()->GetRootNode()->NumChildren();
    press(from, Qt::LeftButton);
    move(to, Qt::NoButton);
    EXPECT_EQ(m_view->scene()->GetRootNode()->NumChildren(), children + 1);
    key(Qt::Key_Escape, true);
    EXPECT_EQ(m_view->scene()->GetRootNode()->NumChildren(), children);
    EXPECT_STREQ(activeCommandName(), L"navigate");
}

// Another command starting while a line is drawn takes the rubber line with it: nothing else
// would ever remove it from the scene.
TEST_F(RedlineTest, ACommandReplacedWhileDrawingLeavesNoRubberLine)
{
    for (const wchar_t *name : {L"CreatePolyline", L"CreateRectangle"}) {
        startWithManager(name);
        const int children = m_view->scene()->GetRootNode()->NumChildren();
        press(kA, Qt::LeftButton);
        move(kB, Qt::NoButton);
        ASSERT_EQ(m_view->scene()->GetRootNode()->NumChildren(), children + 1);
        start(L"Zoom");
        EXPECT_EQ(m_view->scene()->GetRootNode()->NumChildren(), children);
        EXPECT_TRUE(storedShapes().isEmpty());
    }
}

TEST_F(RedlineTest, LabelsAreStoredTrimmedAndRefusedWhenBlankOrHoldingTheSeparator)
{
    startWithManager(L"CreateLabel");
    struct LabelCase
    {
        const char *typed;
        int stored;   // rows afterwards
        bool message; // a message says why nothing was stored
    };
    const LabelCase cases[] = {
        {"  Hi  ", 1, false},
        {"   ", 1, false},
        {"a<*&*>b", 1, true},
    };
    for (const LabelCase &c : cases) {
        SCOPED_TRACE(c.typed);
        m_labelText = QString::fromUtf8(c.typed);
        m_messages.clear();
        click(kC);
        EXPECT_EQ(storedShapes().size(), c.stored);
        EXPECT_EQ(m_messages.size(), c.message ? 1 : 0);
    }
    EXPECT_EQ(storedShapes().first(),
              joinPointList(
                  {QStringLiteral("1"), formatPointText(sketchPointAt(kC)), QStringLiteral("Hi")}));
    EXPECT_STREQ(activeCommandName(), L"CreateLabel");
}

TEST_F(RedlineTest, DeletingTakesTheClickedRedlineAndItsRowsAndNothingElse)
{
    startWithManager(L"CreatePolyline");
    const QPoint left = screenPoint({1000, 2000, 3000}), right = screenPoint({5000, 2000, 3000});
    press(left, Qt::LeftButton);
    move(right, Qt::NoButton);
    press(right, Qt::LeftButton);
    press(right, Qt::RightButton);
    ASSERT_EQ(storedShapes().size(), 1);
    const quint64 id = table("SimpleEdo").record(0).asUInt64(QStringLiteral("SimpleEdoID"));

    // What the record rebuilds is the node the command made.
    const auto *drawn = dynamic_cast<DLXSimpleSceneObject *>(m_view->sceneObject(id));
    ASSERT_NE(drawn, nullptr);
    const vmk::CRefPtr<vmk::CSceneNode> rebuilt = buildRedlineNode(storedShapes().first(), {});
    const auto *rebuiltLine = dynamic_cast<DLXSimpleSceneObject *>(rebuilt.get());
    ASSERT_NE(rebuiltLine, nullptr);
    EXPECT_EQ(rebuiltLine->GetVertexArray(), drawn->GetVertexArray());
    EXPECT_EQ(rebuiltLine->PrimitiveType(), drawn->PrimitiveType());

    startWithManager(L"DeleteRedLines");
    click(screenPoint({3000, 1000, 3000})); // A, not the red-line
    EXPECT_EQ(storedShapes().size(), 1);
    click(screenPoint({3000, 2000, 3000}));
    EXPECT_TRUE(storedShapes().isEmpty());
    EXPECT_TRUE(table("ViewpointRedlines").locate(QStringLiteral("SimpleEdoID"), id).isEmpty());
    EXPECT_EQ(m_view->sceneObject(id), nullptr);
    EXPECT_NE(m_view->nodeById(kBoxA), nullptr);
}

// A mark, drawn in screen pixels, is deleted by a click within a pixel of its plus sign and kept
// by one farther off.
TEST_F(RedlineTest, AMarkIsDeletedByAClickWithinAPixelOfItsPlusSign)
{
    const vmk::CVec3f at(3000, 2000, 3000);
    const QString shape = joinPointList({QStringLiteral("4"), formatPointText(at)});
    const quint64 id =
        m_module->manager()->saveRedline(buildRedlineNode(shape, {}).get(), shape, 0);
    ASSERT_EQ(storedShapes(), QStringList{shape});
    startWithManager(L"DeleteRedLines");
    // Pixels are clicked at their centre: the mark's point lies in the pixel at `mark`.
    const QPoint mark = screenPoint(vmk::CVec3(at));
    click(mark + QPoint(4, 3)); // 2.5 pixels or more below the bar across the sign
    EXPECT_EQ(storedShapes().size(), 1);
    click(mark + QPoint(4, 1)); // at most a pixel below it
    EXPECT_TRUE(storedShapes().isEmpty());
    EXPECT_EQ(m_view->sceneObject(id), nullptr);
}

TEST_F(RedlineTest, PictureOfEveryKind)
{
    startWithManager(L"CreatePolyline");
    for (const vmk::CVec3 &at :
         {vmk::CVec3(500, 500, 3000), vmk::CVec3(5500, 500, 3000), vmk::CVec3(5500, 3500, 3000)}) {
        move(screenPoint(at), Qt::NoButton);
        press(screenPoint(at), Qt::LeftButton);
    }
    press(screenPoint({500, 500, 3000}), Qt::RightButton);
    startWithManager(L"CreateRectangle");
    press(screenPoint({9500, -500, 3000}), Qt::LeftButton);
    move(screenPoint({12500, 4500, 3000}), Qt::NoButton);
    press(screenPoint({12500, 4500, 3000}), Qt::LeftButton);
    startWithManager(L"CreateLabel");
    m_labelText = QStringLiteral("Check the joint");
    click(screenPoint({4000, 7500, 1000}));
    m_view->removeActiveCommand();
    EXPECT_EQ(storedShapes().size(), 3);
    EXPECT_TRUE(frame().save(picturePath(QStringLiteral("redlines"))));
}

} // namespace
} // namespace commandstest
