// The filter view: one combo box of distinct texts per column, kept in step with the grid.
#include "GFilterView.h"
#include "SectionRecordingStyle.h"

#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

QStringList itemsOf(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; box && i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

class FilterViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QStringList columns[] = {{"B", "A", "B", ""}, {"NULL", "x", "NULL", "y"}};
        data.setRowCount(4);
        data.setColumnCount(6);
        for (int c = 0; c < 2; ++c)
            for (int r = 0; r < 4; ++r)
                data.setData(data.index(r, c), columns[c][r]);
        filter.resize(700, 24);
        filter.setModel(&data);
        filter.show();
        QApplication::processEvents();
    }

    QStandardItemModel data;
    GFilterView filter;
};

TEST_F(FilterViewTest, OffersDistinctTextsInTheOrderTheyFirstAppear)
{
    EXPECT_EQ(itemsOf(filter.filterBox(0)), (QStringList{"NULL", "B", "A", ""}));
    EXPECT_EQ(itemsOf(filter.filterBox(1)), (QStringList{"NULL", "x", "y"}));
    EXPECT_EQ(filter.filterText(0), QStringLiteral("NULL"));
    EXPECT_EQ(filter.filterText(99), QStringLiteral("NULL"));
    EXPECT_TRUE(filter.filterBox(0)->isEditable());
}

TEST_F(FilterViewTest, ChoosingATextNamesTheColumn)
{
    QSignalSpy changed(&filter, &GFilterView::onFilterChanged);
    filter.filterBox(1)->setCurrentIndex(2);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toInt(), 1);
    EXPECT_EQ(filter.filterText(1), QStringLiteral("y"));
}

TEST_F(FilterViewTest, RowHeightIsAtLeastTwentyAndZeroWhenHidden)
{
    filter.setMaximumHeight(16);
    EXPECT_EQ(filter.filterRowHeight(), 20);
    filter.hide();
    EXPECT_EQ(filter.filterRowHeight(), 0);
}

TEST_F(FilterViewTest, ResizingMovesTheFollowingBoxesBeforeTheHeaderChanges)
{
    // The boxes take their places from the sizes the header had, then the header changes.
    const int before3 = filter.sectionViewportPosition(3);
    const int width2 = filter.sectionSize(2);
    filter.resizeSection(2, filter.sectionSize(2), filter.sectionSize(2) + 10);
    EXPECT_EQ(filter.filterBox(2)->width(), width2 + 10);
    EXPECT_EQ(filter.filterBox(3)->x(), before3 + 10);
    EXPECT_EQ(filter.sectionSize(2), 110);
}

// A section under its box is drawn with its own icon and text colour from the header model.
TEST_F(FilterViewTest, SectionsAreDrawnWithTheirIconAndTextColour)
{
    QPixmap dot(8, 8);
    dot.fill(Qt::blue);
    QAbstractItemModel *headerModel = filter.model();
    headerModel->setData(headerModel->index(0, 1), QIcon(dot), Qt::DecorationRole);
    headerModel->setData(headerModel->index(0, 1), QBrush(Qt::red), Qt::ForegroundRole);
    const auto sections = SectionRecordingStyle::sectionsOf(&filter);
    ASSERT_TRUE(sections.contains(1));
    EXPECT_FALSE(sections.value(1).icon.isNull());
    EXPECT_EQ(sections.value(1).palette.color(QPalette::ButtonText), QColor(Qt::red));
    EXPECT_TRUE(sections.value(2).icon.isNull());
}

TEST_F(FilterViewTest, ANewModelFreesTheOldHeaderModelAndItsBoxes)
{
    QPointer<QAbstractItemModel> oldHeader = filter.model();
    QPointer<QComboBox> oldBox = filter.filterBox(0);
    QStandardItemModel other(2, 3);
    filter.setModel(&other);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(oldHeader.isNull());
    EXPECT_TRUE(oldBox.isNull());
    EXPECT_EQ(filter.count(), 3);
    EXPECT_NE(filter.filterBox(2), nullptr);
}

// A filter model is shown as the header itself; the boxes still list the grid model's texts.
TEST_F(FilterViewTest, AFilterModelBecomesTheHeaderModelAndTheGridModelStays)
{
    QPointer<QAbstractItemModel> ownHeader = filter.model();
    QStandardItemModel filterRow(1, 3);
    filter.setFilterModel(&filterRow);
    EXPECT_EQ(filter.model(), &filterRow);
    EXPECT_EQ(filter.dataModel(), &data);
    EXPECT_TRUE(ownHeader.isNull());
    EXPECT_EQ(filter.count(), 3);
    EXPECT_EQ(itemsOf(filter.filterBox(0)), (QStringList{"NULL", "B", "A", ""}));

    // A change of the filter model's data rebuilds that column's box.
    filter.filterBox(0)->setCurrentIndex(2);
    filterRow.setData(filterRow.index(0, 0), QStringLiteral("first"));
    EXPECT_EQ(filter.filterText(0), QStringLiteral("NULL"));

    // A later model replaces it without freeing it or listening to it any more.
    QStandardItemModel other(2, 3);
    filter.setModel(&other);
    QComboBox *box = filter.filterBox(0);
    filterRow.setData(filterRow.index(0, 0), QStringLiteral("again"));
    EXPECT_EQ(filter.filterBox(0), box);
}

} // namespace
