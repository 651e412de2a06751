// The table's headers: presses select rows and columns or, with sorting on, sort; the corner
// button; the table's requests answered through XKQEvent.
#include "CorvaneHeaderView.h"
#include "CorvaneTableView.h"
#include "GTableCornerbutton.h"
#include "XKQEvent.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

class HeaderFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.setRowCount(6);
        model.setColumnCount(3);
        const QStringList names{"pier", "beam", "slab", "wall", "anchor", "column"};
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 3; ++c)
                model.setItem(r, c,
                              new QStandardItem(QStringLiteral("%1 %2").arg(names[r]).arg(c)));
        view.resize(500, 300);
        view.setModel(&model);
        view.show();
        QApplication::processEvents();
    }

    void click(CorvaneHeaderView *header, int section)
    {
        const int at = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
        const QPoint point = header->orientation() == Qt::Horizontal
                                 ? QPoint(at, header->viewport()->height() / 2)
                                 : QPoint(header->viewport()->width() / 2, at);
        for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, point, header->viewport()->mapToGlobal(point), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(header->viewport(), &event);
        }
    }

    QStringList firstColumn() const
    {
        QStringList texts;
        for (int r = 0; r < model.rowCount(); ++r)
            texts << model.index(r, 0).data().toString();
        return texts;
    }

    QStandardItemModel model;
    CorvaneTableView view;
};

TEST_F(HeaderFixture, APressOnAColumnHeaderSelectsOrSortsAlsoOnAReplacedHeader)
{
    const QStringList unsorted = firstColumn();
    for (const bool replaced : {false, true}) {
        if (replaced) {
            auto *header = new CorvaneHeaderView(Qt::Horizontal);
            header->setSectionsClickable(true);
            view.setHorizontalHeader(header);
            QApplication::processEvents();
        }
        view.setSortingEnabled(false);
        view.selectionModel()->clear();
        click(view.horizontalHeader(), 1);
        EXPECT_TRUE(view.selectionModel()->isColumnSelected(1, QModelIndex()));
        EXPECT_TRUE(view.sectionSelecting());
        EXPECT_EQ(firstColumn(), unsorted);

        view.setSortingEnabled(true);
        EXPECT_EQ(firstColumn(), unsorted); // switching sorting on sorts nothing yet
        view.selectionModel()->clear();
        view.horizontalHeader()->setSortIndicator(0, Qt::DescendingOrder);
        click(view.horizontalHeader(), 0);
        EXPECT_FALSE(view.selectionModel()->hasSelection());
        EXPECT_NE(firstColumn(), unsorted);
        QStringList sorted = unsorted;
        std::sort(sorted.begin(), sorted.end());
        const QStringList shown = firstColumn();
        EXPECT_TRUE(shown == sorted || shown == QStringList(sorted.rbegin(), sorted.rend()));
        model.sort(0, Qt::AscendingOrder);
        for (int r = 0; r < 6; ++r)
            model.setData(model.index(r, 0), unsorted[r]);
    }
}

TEST_F(HeaderFixture, RowPressesSelectRowsUnlessRefusedOrSwitchedOff)
{
    click(view.verticalHeader(), 2);
    EXPECT_TRUE(view.selectionModel()->isRowSelected(2, QModelIndex()));
    EXPECT_EQ(view.currentIndex().row(), 2);

    view.selectionModel()->clear();
    view.setAllowSelectRow(false);
    click(view.verticalHeader(), 3);
    EXPECT_FALSE(view.selectionModel()->hasSelection());
    view.setAllowSelectRow(true);

    // A refused move of the current cell selects nothing.
    const auto veto = QObject::connect(&view, &CorvaneAbstractItemView::onbeforeMoveCurrent,
                                       [](const QModelIndex &, const QModelIndex &,
                                          QItemSelectionModel::SelectionFlags, int,
                                          bool &canMove) { canMove = false; });
    click(view.verticalHeader(), 4);
    EXPECT_FALSE(view.selectionModel()->isRowSelected(4, QModelIndex()));
    QObject::disconnect(veto);

    view.selectRows(1, 3);
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(view.selectionModel()->isRowSelected(r, QModelIndex()), r >= 1 && r <= 3) << r;
}

TEST_F(HeaderFixture, TheCurrentRowReportsChildRowsThroughXKQEvent)
{
    model.item(1, 0)->appendRow(new QStandardItem(QStringLiteral("child")));
    const struct
    {
        int row;
        qint64 expected;
    } cases[] = {{1, 1}, {0, 0}};
    for (const auto &c : cases) {
        view.setCurrentIndex(c.row, 0);
        for (const int type : {XKQEvent::HasChildRows, XKQEvent::HasChildRowsAlso}) {
            XKQEvent query(type);
            QApplication::sendEvent(&view, &query);
            EXPECT_EQ(query.result, c.expected) << c.row << " " << type;
        }
    }
}

TEST_F(HeaderFixture, TheCornerButtonShowsTheFirstCellsCornerTextAndSelectsAll)
{
    GTableCornerbutton *corner = view.cornerButton();
    ASSERT_NE(corner, nullptr);
    EXPECT_TRUE(corner->isVisible());
    EXPECT_EQ(corner->geometry().right() + 1, view.viewport()->geometry().left());
    corner->resize(60, corner->height());
    const QImage blank = corner->grab().toImage();
    model.setData(model.index(0, 0), QStringLiteral("No."), GTableCornerbutton::TextRole);
    model.setData(model.index(0, 0), int(Qt::AlignCenter), GTableCornerbutton::AlignmentRole);
    const QImage labelled = corner->grab().toImage();
    EXPECT_NE(blank, labelled);
    QDir().mkpath(QStringLiteral(LOFTWISE_SCREENSHOT_DIR));
    labelled.save(QStringLiteral(LOFTWISE_SCREENSHOT_DIR "/table_corner_button.png"));
    corner->click();
    EXPECT_TRUE(view.selectionModel()->isSelected(model.index(5, 2)));
    EXPECT_TRUE(view.selectionModel()->isSelected(model.index(0, 0)));
}

} // namespace
