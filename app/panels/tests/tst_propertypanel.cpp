#include "DLXEdoPropertyPanel.h"
#include "DLXPropertyModel.h"
#include "DLXSelectionSet.h"
#include "PanelPictures.h"
#include "PanelTestProject.h"
#include "XKQMessageBoxRecorder.h"

#include <QTableView>

#include <gtest/gtest.h>

using namespace quantitytest;

namespace {

constexpr quint64 kWallEdo = 1, kBeamEdo = 2, kBareEdo = 3, kUnloadedEdo = 99;

// A project with two EDOs whose properties are in the local detail store, a third without any,
// and the panel on it.
class PropertyPanelFixture : public ::testing::Test
{
protected:
    PropertyPanelFixture()
    {
        project.addEdo(kWallEdo, kWall);
        project.addEdo(kBeamEdo, kBeam);
        project.addEdo(kBareEdo, kWall);
        project.load();
        project.storeProperty(kWallEdo, "Thickness", "Thickness", "240", true, 3);
        project.storeProperty(kWallEdo, "Hidden", "Hidden", "x", false, 1);
        project.storeProperty(kWallEdo, "Name", "Name", "Q-1", true, 1);
        project.storeProperty(kWallEdo, "Height", "Height", "3000", true, 2);
        project.storeProperty(kWallEdo, "Floor", "Floor", "1F", true, 1); // same number as Name
        project.storeProperty(kBeamEdo, "Span", "Span", "6000", true, 1);
        project.saveStoredDetails();
        project.watchProxy();
        proxy = &project.proxy();
        panel.setProject(project.project());
    }

    void select(std::vector<quint64> ids) { panel.handleCommand(1024, &ids); }
    QStringList shownRows() const
    {
        QStringList rows;
        const QAbstractItemModel *model = panel.tableView()->model();
        for (int row = 0; model && row < model->rowCount(); ++row)
            rows << model->index(row, 0).data().toString() + "=" + model->index(row, 1).data().toString();
        return rows;
    }

    panelstest::PanelProject project;
    panelstest::WatchedProxy *proxy = nullptr;
    DLXEdoPropertyPanel panel;
};

const QStringList kWallRows{"Name=Q-1", "Floor=1F", "Height=3000", "Thickness=240"};

} // namespace

TEST_F(PropertyPanelFixture, OneSelectedEdoShowsItsDisplayedPropertiesInOrder)
{
    EXPECT_EQ(panel.tableView()->model(), nullptr); // nothing shown yet: no headers either
    select({kWallEdo});
    EXPECT_EQ(shownRows(), kWallRows);
    EXPECT_EQ(panel.tableView()->model()->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral("PropName"));

    select({kWallEdo, kBeamEdo});
    EXPECT_TRUE(shownRows().isEmpty());
    select({kWallEdo});
    EXPECT_EQ(shownRows(), kWallRows);
    EXPECT_EQ(proxy->lists, 2);
    select({kWallEdo});
    EXPECT_EQ(proxy->lists, 2); // already shown: not read again

    select({kBareEdo});
    EXPECT_TRUE(shownRows().isEmpty());
    EXPECT_NE(panel.tableView()->model(), nullptr); // the headers stay
    select({kUnloadedEdo});
    EXPECT_TRUE(shownRows().isEmpty());
    EXPECT_EQ(proxy->lists, 3); // an EDO that is not loaded is not asked for
}

TEST_F(PropertyPanelFixture, ShortOrMissingParametersAndForeignIdsAreIgnored)
{
    select({kBeamEdo});
    panel.handleCommand(1024, nullptr);
    panel.handleCommand(1025, nullptr);
    std::vector<quint64> other{kWallEdo};
    panel.handleCommand(1025, &other);
    EXPECT_EQ(shownRows(), QStringList{"Span=6000"});
    select({});
    EXPECT_TRUE(shownRows().isEmpty());
}

TEST_F(PropertyPanelFixture, ResetAndANewProjectForgetTheShownEdo)
{
    select({kWallEdo});
    panel.reset();
    EXPECT_EQ(panel.tableView()->model(), nullptr);
    select({kWallEdo});
    EXPECT_EQ(shownRows(), kWallRows);

    panel.setProject(project.project());
    select({kWallEdo});
    EXPECT_EQ(proxy->lists, 3);

    DLXEdoPropertyPanel noProject;
    std::vector<quint64> ids{kWallEdo};
    noProject.handleCommand(1024, &ids);
    EXPECT_EQ(noProject.tableView()->model()->rowCount(), 0);
}

TEST_F(PropertyPanelFixture, SelectionSetOfOneIdShowsItsProperties)
{
    DLXSelectionSet selection;
    selection.addIds({kBeamEdo});
    panel.showSelection(&selection);
    EXPECT_EQ(shownRows(), QStringList{"Span=6000"});
    selection.addIds({kWallEdo});
    panel.showSelection(&selection);
    EXPECT_TRUE(shownRows().isEmpty());
    panel.clear();
    EXPECT_TRUE(shownRows().isEmpty());
}

TEST_F(PropertyPanelFixture, FailingProxyGivesOneWarningAndAnEmptyTable)
{
    XKQMessageBoxRecorder boxes;
    select({kWallEdo});
    proxy->failing = true;
    select({kBeamEdo});
    EXPECT_TRUE(shownRows().isEmpty());
    select({kBeamEdo}); // the same selection again: no second box
    ASSERT_EQ(boxes.requests().size(), 1);
    EXPECT_EQ(boxes.requests().first().text, QStringLiteral("ServerDisconnetError"));
    EXPECT_EQ(panel.shownEdoId(), kBeamEdo);

    proxy->failing = false;
    select({kWallEdo});
    EXPECT_EQ(shownRows(), kWallRows);
}

TEST_F(PropertyPanelFixture, Picture)
{
    select({kWallEdo});
    panel.resize(260, 220);
    panelstest::savePicture(&panel, QStringLiteral("edo_property_panel.png"));
}
