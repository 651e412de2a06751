#include "DLXBarQuantityWidget.h"
#include "DLXCustomUIEvent.h"
#include "DLXEdoInfoTab.h"
#include "DLXEdoInfoWnd.h"
#include "DLXModelElementQuantityWidget.h"
#include "DLXUIEventDispatcher.h"
#include "PanelPictures.h"
#include "PanelTestProject.h"
#include "TVQTableView.h"
#include "XKQMessageBoxRecorder.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace quantitytest;

namespace {

constexpr quint64 kWallEdo = 1, kBeamEdo = 2, kPipeEdo = 3, kWallPart = 11, kRebarEdo = 4;

// Walls, a beam and a pipe with quantities in the local detail store; the wall has a child EDO.
class InfoPanelFixture : public ::testing::Test
{
protected:
    InfoPanelFixture()
    {
        project.addEdo(kWallEdo, kWall);
        project.addEdo(kWallPart, kWall, kSecondFloor, kWallEdo);
        project.addEdo(kBeamEdo, kBeam, kSecondFloor);
        project.addEdo(kPipeEdo, kPipe);
        project.addEdo(kRebarEdo, kRebarWall);
        project.load();
        project.storeQuantity(kWallEdo, "TJ", "Volume", 2, "m3");
        project.storeQuantity(kWallPart, "TJ", "Volume", 1, "m3");
        project.storeQuantity(kBeamEdo, "TJ", "Volume", 5, "m3");
        project.storeQuantity(kPipeEdo, "CD", "Length", 4, "m");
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

    panelstest::PanelProject project;
    DLXUIEventDispatcher dispatcher;
    DLXEdoInfoWnd panel{nullptr, &dispatcher};
};

} // namespace

TEST_F(InfoPanelFixture, OneEdoIsShownWithItsChildrenAndSeveralOnlyAsASummary)
{
    select({kWallEdo});
    EXPECT_EQ(detailKeys(), (std::vector<quint64>{kWallEdo, kWallPart}));
    EXPECT_GT(elementRows(), 0);

    select({kWallEdo, kBeamEdo, kPipeEdo});
    EXPECT_TRUE(detailKeys().empty());
    EXPECT_EQ(elementRows(), 0);

    QTest::mouseClick(panel.summaryBox(), Qt::LeftButton);
    EXPECT_EQ(detailKeys(), (std::vector<quint64>{kWallEdo, kBeamEdo, kPipeEdo, kWallPart}));
    EXPECT_GT(elementRows(), 0);
    panelstest::savePicture(&panel, QStringLiteral("edo_info_panel_summary.png"));

    QTest::mouseClick(panel.summaryBox(), Qt::LeftButton);
    EXPECT_TRUE(detailKeys().empty());

    select({kWallEdo, kWallPart}); // a selected child keeps one entry
    QTest::mouseClick(panel.summaryBox(), Qt::LeftButton);
    EXPECT_EQ(detailKeys(), (std::vector<quint64>{kWallEdo, kWallPart}));
    select({});
    EXPECT_TRUE(detailKeys().empty());
}

TEST_F(InfoPanelFixture, BusCommandsReachThePanelThroughTheDispatcher)
{
    DLXCustomUIEvent event;
    event.setCommandId(1024);
    event.params() = {kBeamEdo};
    QCoreApplication::sendEvent(&dispatcher, &event);
    EXPECT_EQ(detailKeys(), (std::vector<quint64>{kBeamEdo}));
    panel.handleCommand(1024, nullptr);
    EXPECT_EQ(detailKeys(), (std::vector<quint64>{kBeamEdo}));
}

TEST_F(InfoPanelFixture, FailingProxyEmptiesTheTabsWithOneWarning)
{
    XKQMessageBoxRecorder boxes;
    select({kWallEdo});
    project.proxy().failing = true;
    select({kBeamEdo});
    EXPECT_TRUE(detailKeys().empty());
    EXPECT_EQ(elementRows(), 0);
    ASSERT_EQ(boxes.requests().size(), 1);
    EXPECT_EQ(boxes.requests().first().text, QStringLiteral("ServerDisconnetError"));

    project.proxy().failing = false;
    QTest::mouseClick(panel.summaryBox(), Qt::LeftButton); // the remembered selection again
    EXPECT_EQ(detailKeys(), (std::vector<quint64>{kBeamEdo}));
}

TEST_F(InfoPanelFixture, OneEdoPicture)
{
    select({kWallEdo});
    panel.resize(700, 260);
    panelstest::savePicture(&panel, QStringLiteral("edo_info_panel_one.png"));
}
