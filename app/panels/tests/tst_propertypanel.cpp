#include "DLXEdoPropertyPanel.h"
#include "DLXPropertyDelegate.h"
#include "DLXPropertyModel.h"
#include "DLXSelectionSet.h"
#include "OverLifecycles.h"
#include "PanelPictures.h"
#include "PanelTestProject.h"
#include "XKQMessageBoxRecorder.h"

#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

using namespace quantitytest;

namespace {

constexpr quint64 kPropWallEdo = 1, kPropBeamEdo = 2, kPropBareEdo = 3, kPropUnloadedEdo = 99;

// A project with two EDOs whose properties are in the local detail store, a third without any,
// and the panel on it.
class PropertyPanelFixture : public ::testing::TestWithParam<businesstest::ProjectLifecycle>
{
protected:
    PropertyPanelFixture()
    {
        project.addEdo(kPropWallEdo, kWall);
        project.addEdo(kPropBeamEdo, kBeam);
        project.addEdo(kPropBareEdo, kWall);
        project.load();
        project.storeProperty(kPropWallEdo, "Thickness", "Thickness", "240", true, 3);
        project.storeProperty(kPropWallEdo, "Hidden", "Hidden", "x", false, 1);
        project.storeProperty(kPropWallEdo, "Name", "Name", "Q-1", true, 1);
        project.storeProperty(kPropWallEdo, "Height", "Height", "3000", true, 2);
        project.storeProperty(kPropWallEdo, "Floor", "Floor", "1F", true, 1); // same number as Name
        project.storeProperty(kPropBeamEdo, "Span", "Span", "6000", true, 1);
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
            rows << model->index(row, 0).data().toString() + "=" +
                        model->index(row, 1).data().toString();
        return rows;
    }

    panelstest::PanelProject project{GetParam()};
    panelstest::WatchedProxy *proxy = nullptr;
    DLXEdoPropertyPanel panel;
};

const QStringList kPropWallRows{"Name=Q-1", "Floor=1F", "Height=3000", "Thickness=240"};

} // namespace

TEST_P(PropertyPanelFixture, OneSelectedEdoShowsItsDisplayedPropertiesInOrder)
{
    EXPECT_EQ(panel.tableView()->model(), nullptr); // nothing shown yet: no headers either
    select({kPropWallEdo});
    EXPECT_EQ(shownRows(), kPropWallRows);
    EXPECT_EQ(panel.tableView()->model()->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral("PropName"));

    select({kPropWallEdo, kPropBeamEdo});
    EXPECT_TRUE(shownRows().isEmpty());
    select({kPropWallEdo});
    EXPECT_EQ(shownRows(), kPropWallRows);
    EXPECT_EQ(proxy->lists, 2);
    select({kPropWallEdo});
    EXPECT_EQ(proxy->lists, 2); // already shown: not read again

    select({kPropBareEdo});
    EXPECT_TRUE(shownRows().isEmpty());
    EXPECT_NE(panel.tableView()->model(), nullptr); // the headers stay
    select({kPropUnloadedEdo});
    EXPECT_TRUE(shownRows().isEmpty());
    EXPECT_EQ(proxy->lists, 3); // an EDO that is not loaded is not asked for
}

TEST_P(PropertyPanelFixture, ShortOrMissingParametersAndForeignIdsAreIgnored)
{
    select({kPropBeamEdo});
    panel.handleCommand(1024, nullptr);
    panel.handleCommand(1025, nullptr);
    std::vector<quint64> other{kPropWallEdo};
    panel.handleCommand(1025, &other);
    EXPECT_EQ(shownRows(), QStringList{"Span=6000"});
    select({});
    EXPECT_TRUE(shownRows().isEmpty());
}

TEST_P(PropertyPanelFixture, ResetAndANewProjectForgetTheShownEdo)
{
    select({kPropWallEdo});
    panel.reset();
    EXPECT_EQ(panel.tableView()->model(), nullptr);
    select({kPropWallEdo});
    EXPECT_EQ(shownRows(), kPropWallRows);

    panel.setProject(project.project());
    select({kPropWallEdo});
    EXPECT_EQ(proxy->lists, 3);

    // After a reset that forgot an EDO, a selection of none or of several shows the empty table
    // with its headers.
    for (const std::vector<quint64> &selected :
         {std::vector<quint64>{}, std::vector<quint64>{kPropWallEdo, kPropBeamEdo}}) {
        select({kPropWallEdo});
        panel.reset();
        select(selected);
        ASSERT_NE(panel.tableView()->model(), nullptr) << selected.size();
        EXPECT_EQ(panel.tableView()->model()->rowCount(), 0);
        EXPECT_EQ(panel.tableView()->model()->columnCount(), 2);
    }

    DLXEdoPropertyPanel noProject;
    std::vector<quint64> ids{kPropWallEdo};
    noProject.handleCommand(1024, &ids);
    EXPECT_EQ(noProject.tableView()->model()->rowCount(), 0);
}

// No EDO is the shown one from the start: showing none leaves the view without a model (no
// headers) until a real EDO is shown, and a reset or a new project do not change that.
TEST_P(PropertyPanelFixture, NoEdoIsShownFromTheStart)
{
    EXPECT_EQ(panel.shownEdoId(), 0u);
    const auto showNone = [this](const char *step) {
        for (const std::vector<quint64> &selected :
             {std::vector<quint64>{}, std::vector<quint64>{kPropWallEdo, kPropBeamEdo}}) {
            select(selected);
            EXPECT_EQ(panel.tableView()->model(), nullptr) << step << " " << selected.size();
        }
        panel.showEdo(0);
        EXPECT_EQ(panel.tableView()->model(), nullptr) << step;
    };
    showNone("start");
    panel.setProject(project.project());
    showNone("new project");
    panel.reset();
    showNone("reset");

    select({kPropWallEdo});
    select({});
    ASSERT_NE(panel.tableView()->model(), nullptr);
    EXPECT_EQ(panel.tableView()->model()->rowCount(), 0);
    panel.reset();
    showNone("reset after an EDO");
    EXPECT_EQ(proxy->lists, 1);
}

TEST_P(PropertyPanelFixture, SelectionSetOfOneIdShowsItsProperties)
{
    DLXSelectionSet selection;
    selection.addIds({kPropBeamEdo});
    panel.showSelection(&selection);
    EXPECT_EQ(shownRows(), QStringList{"Span=6000"});
    selection.addIds({kPropWallEdo});
    panel.showSelection(&selection);
    EXPECT_TRUE(shownRows().isEmpty());
    panel.clear();
    EXPECT_TRUE(shownRows().isEmpty());
    // Emptied by a selection, the panel shows the EDO it showed before again.
    panel.showEdo(kPropBeamEdo);
    panel.clear();
    panel.showEdo(kPropBeamEdo);
    EXPECT_EQ(shownRows(), QStringList{"Span=6000"});
}

TEST_P(PropertyPanelFixture, FailingProxyGivesOneWarningAndAnEmptyTable)
{
    XKQMessageBoxRecorder boxes;
    select({kPropWallEdo});
    proxy->failing = true;
    select({kPropBeamEdo});
    EXPECT_TRUE(shownRows().isEmpty());
    select({kPropBeamEdo}); // the same selection again: no second box
    ASSERT_EQ(boxes.requests().size(), 1);
    EXPECT_EQ(boxes.requests().first().text, QStringLiteral("ServerDisconnetError"));
    EXPECT_EQ(panel.shownEdoId(), kPropBeamEdo);

    proxy->failing = false;
    select({kPropWallEdo});
    EXPECT_EQ(shownRows(), kPropWallRows);
}

// A value wider than the column the user narrowed it to wraps onto more lines when the rows are
// sized again.
TEST_P(PropertyPanelFixture, ALongValueWrapsInANarrowedColumn)
{
    project.storeProperty(kPropBareEdo, "Note", "Note", "a note of several short words", true, 1);
    project.saveStoredDetails();
    select({kPropBareEdo});
    QTableView *view = panel.tableView();
    ASSERT_EQ(shownRows().size(), 1);
    EXPECT_TRUE(view->wordWrap());
    view->setColumnWidth(1, 1000);
    view->resizeRowsToContents();
    const int oneLine = view->rowHeight(0);
    view->setColumnWidth(1, view->fontMetrics().horizontalAdvance(QStringLiteral("several")) + 12);
    view->resizeRowsToContents();
    EXPECT_GT(view->rowHeight(0), oneLine + view->fontMetrics().height());
}

TEST_P(PropertyPanelFixture, Picture)
{
    select({kPropWallEdo});
    panel.resize(260, 220);
    panelstest::savePicture(&panel, QStringLiteral("edo_property_panel.png"));
}

TEST(PropertyDelegateHints, KeptHintsEqualFreshOnesAcrossTextsAndFonts)
{
    QStandardItemModel model;
    const QStringList texts{"Height", "3000", "two\nlines", "墙 Q-1", "Height"};
    for (const QString &text : texts)
        model.appendRow(new QStandardItem(text));
    DLXPropertyDelegate kept;
    QItemDelegate fresh;
    QStyleOptionViewItem option;
    QFont large = option.font;
    large.setPointSize(large.pointSize() * 3);
    for (const QFont &font : {option.font, large, option.font}) {
        option.font = font;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row, 0);
            EXPECT_EQ(kept.sizeHint(option, index), fresh.sizeHint(option, index))
                << texts[row].toStdString() << " at " << font.pointSize() << " pt";
        }
    }
    // A cell that wraps to a width is measured for that width, each width its own.
    option.features |= QStyleOptionViewItem::WrapText;
    const QModelIndex longText = model.index(3, 0);
    for (const int width : {30, 300, 30}) {
        option.rect = QRect(0, 0, width, 20);
        EXPECT_EQ(kept.sizeHint(option, longText), fresh.sizeHint(option, longText)) << width;
    }
}

INSTANTIATE_OVER_LIFECYCLES(PropertyPanelFixture);
