#include "DLXBarQuantityWidget.h"
#include "DLXCustomUIEvent.h"
#include "DLXEDOElementQuantityWnd.h"
#include "DLXEdoInfoTab.h"
#include "DLXEdoInfoWnd.h"
#include "DLXModelElementQuantityWidget.h"
#include "DLXQuantityWindowActions.h"
#include "DLXUIEventDispatcher.h"
#include "OverLifecycles.h"
#include "PanelPictures.h"
#include "PanelTestProject.h"
#include "RefuseInserts.h"
#include "TVQRecordList.h"
#include "TVQTableView.h"
#include "XKQMessageBoxRecorder.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace quantitytest;

namespace {

constexpr quint64 kInfoWallEdo = 1, kInfoBeamEdo = 2, kInfoPipeEdo = 3, kInfoWallPart = 11,
                  kInfoRebarEdo = 4, kInfoWallPiece = 12;

// Walls, a beam and a pipe with quantities in the local detail store; the wall has a child EDO,
// which has a child of its own.
class InfoPanelFixture : public ::testing::TestWithParam<businesstest::ProjectLifecycle>
{
protected:
    InfoPanelFixture()
    {
        project.addEdo(kInfoWallEdo, kWall);
        project.addEdo(kInfoWallPart, kWall, kSecondFloor, kInfoWallEdo);
        project.addEdo(kInfoWallPiece, kWall, kSecondFloor, kInfoWallPart);
        project.addEdo(kInfoBeamEdo, kBeam, kSecondFloor);
        project.addEdo(kInfoPipeEdo, kPipe);
        project.addEdo(kInfoRebarEdo, kRebarWall);
        project.load();
        project.storeQuantity(kInfoWallEdo, "TJ", "Volume", 2, "m3");
        project.storeQuantity(kInfoWallPart, "TJ", "Volume", 1, "m3");
        project.storeQuantity(kInfoBeamEdo, "TJ", "Volume", 5, "m3");
        project.storeQuantity(kInfoPipeEdo, "CD", "Length", 4, "m");
        project.saveStoredDetails();
        project.watchProxy();
        panel.setProject(project.project());
    }

    void select(std::vector<quint64> ids) { dispatch(1024, ids); }
    void dispatch(int id, std::vector<quint64> ids) { panel.handleCommand(id, &ids); }
    std::vector<quint64> detailKeys() const
    {
        std::vector<quint64> keys;
        for (const auto &entry : panel.tabs()->details())
            keys.push_back(entry.first);
        return keys;
    }
    int elementRows() const
    {
        return panelstest::modelRows(panel.tabs()->elementWidget()->tableView()->model());
    }

    panelstest::PanelProject project{GetParam()};
    DLXUIEventDispatcher dispatcher;
    DLXEdoInfoWnd panel{nullptr, &dispatcher};
};

// One box was shown, the application's "Prompt" box; returns its text.
QString onePromptText(const XKQMessageBoxRecorder &boxes)
{
    EXPECT_EQ(boxes.requests().size(), 1);
    if (boxes.requests().isEmpty())
        return {};
    const XKQMessageBoxRequest &box = boxes.requests().first();
    EXPECT_EQ(box.title.toStdString(), "Prompt");
    EXPECT_EQ(box.icon, QMessageBox::Information);
    EXPECT_FALSE(box.titleBarOnly);
    return box.text;
}

} // namespace

TEST_P(InfoPanelFixture, OneEdoIsShownWithItsChildrenAndSeveralOnlyAsASummary)
{
    select({kInfoWallEdo});
    EXPECT_EQ(detailKeys(), (std::vector<quint64>{kInfoWallEdo, kInfoWallPart}));
    EXPECT_GT(elementRows(), 0);

    select({kInfoWallEdo, kInfoBeamEdo, kInfoPipeEdo});
    EXPECT_TRUE(detailKeys().empty());
    EXPECT_EQ(elementRows(), 0);

    panel.summaryBox()->click();
    EXPECT_EQ(detailKeys(),
              (std::vector<quint64>{kInfoWallEdo, kInfoBeamEdo, kInfoPipeEdo, kInfoWallPart}));
    EXPECT_GT(elementRows(), 0);
    panelstest::savePicture(&panel, QStringLiteral("edo_info_panel_summary.png"));

    panel.summaryBox()->click();
    EXPECT_TRUE(detailKeys().empty());

    // A selected child keeps one entry, and its own child (not the wall's) is listed too.
    select({kInfoWallEdo, kInfoWallPart});
    panel.summaryBox()->click();
    EXPECT_EQ(detailKeys(), (std::vector<quint64>{kInfoWallEdo, kInfoWallPart, kInfoWallPiece}));
    select({});
    EXPECT_TRUE(detailKeys().empty());

    // Any command's parameters are remembered; only 1024 shows them at once.
    dispatch(1025, {kInfoBeamEdo, kInfoPipeEdo});
    EXPECT_TRUE(detailKeys().empty());
    panel.summaryBox()->click();
    panel.summaryBox()->click();
    EXPECT_EQ(detailKeys(), (std::vector<quint64>{kInfoBeamEdo, kInfoPipeEdo}));
}

TEST_P(InfoPanelFixture, BusCommandsReachThePanelThroughTheDispatcher)
{
    DLXCustomUIEvent event;
    event.setCommandId(1024);
    event.params() = {kInfoBeamEdo};
    QCoreApplication::sendEvent(&dispatcher, &event);
    EXPECT_EQ(detailKeys(), (std::vector<quint64>{kInfoBeamEdo}));
    panel.handleCommand(1024, nullptr);
    EXPECT_EQ(detailKeys(), (std::vector<quint64>{kInfoBeamEdo}));
}

TEST_P(InfoPanelFixture, FailingProxyEmptiesTheTabsWithOnePrompt)
{
    XKQMessageBoxRecorder boxes;
    select({kInfoWallEdo});
    project.proxy().failing = true;
    select({kInfoBeamEdo});
    EXPECT_TRUE(detailKeys().empty());
    EXPECT_EQ(elementRows(), 0);
    EXPECT_EQ(onePromptText(boxes), QStringLiteral("ServerDisconnetError"));

    project.proxy().failing = false;
    panel.summaryBox()->click(); // the remembered selection again
    EXPECT_EQ(detailKeys(), (std::vector<quint64>{kInfoBeamEdo}));
}

// The element widget rolls back and passes the record engine's failure on: its rows stay those
// of the wall, and the user is told in the "Prompt" box.
TEST_P(InfoPanelFixture, ElementTabFailureKeepsItsRowsAndIsToldInThePromptBox)
{
    XKQMessageBoxRecorder boxes;
    select({kInfoWallEdo});
    const TVQTable details = panel.tabs()->elementWidget()->meterage().detailTable();
    const int wallDetails = details.recordCount();
    ASSERT_EQ(wallDetails, 2); // the wall's and its part's volume
    {
        datatest::RefuseInserts refuse(details);
        select({kInfoBeamEdo});
    }
    EXPECT_EQ(details.recordCount(), wallDetails);
    EXPECT_TRUE(onePromptText(boxes).contains(QStringLiteral("Meterage")));

    select({kInfoBeamEdo});
    EXPECT_EQ(details.recordCount(), 1);
    EXPECT_EQ(boxes.requests().size(), 1);
}

TEST_P(InfoPanelFixture, OneEdoPicture)
{
    select({kInfoWallEdo});
    panel.resize(700, 260);
    panelstest::savePicture(&panel, QStringLiteral("edo_info_panel_one.png"));
}

// The quantity windows take the whole selection, also where the tabs show nothing (several EDOs
// without "Summary Quantity"); a failing proxy is told once and the window keeps its rows.
TEST_P(InfoPanelFixture, QuantityWindowsOpenOverTheWholeSelection)
{
    XKQMessageBoxRecorder boxes;
    DLXQuantityWindowActions *windows = panel.quantityWindows();
    EXPECT_FALSE(windows->elementAction()->isEnabled());
    select({kInfoWallEdo, kInfoBeamEdo, kInfoPipeEdo});
    ASSERT_TRUE(windows->elementAction()->isEnabled());
    EXPECT_TRUE(windows->rebarAction()->isEnabled());
    EXPECT_EQ(elementRows(), 0);
    windows->elementAction()->trigger();
    DLXEDOElementQuantityWnd *window = windows->elementWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    auto leaves = [window] {
        QStringList lines;
        const TVQRecordList records =
            window->tree().table().selectRecords(QStringLiteral("NodeType = 4"));
        for (int i = 0; i < records.count(); ++i)
            lines << records.record(i).asString(QStringLiteral("Name")) + QLatin1Char('=') +
                         records.record(i).asString(QStringLiteral("Quantity"));
        lines.sort();
        return lines;
    };
    // Per element type: the wall with its child (2 + 1), the beam, the pipe.
    const QStringList shown{"Length=4", "Volume=3", "Volume=5"};
    EXPECT_EQ(leaves(), shown);

    project.proxy().failing = true;
    select({kInfoBeamEdo, kInfoPipeEdo}); // not fetched by the tabs
    windows->elementAction()->trigger();
    EXPECT_EQ(boxes.requests().size(), 1);
    EXPECT_EQ(leaves(), shown);
    project.proxy().failing = false;

    select({});
    EXPECT_FALSE(windows->elementAction()->isEnabled());
}

INSTANTIATE_OVER_LIFECYCLES(InfoPanelFixture);
