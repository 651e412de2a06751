/*
 * Follows the recent-projects list from stored records through the model to the tiles painted and
 * clicked through the delegate. The fixture refills the process-wide proxy's list with the same
 * three projects before each test, and each test then loads a model of its own from it. Most
 * delegate tests pass events and paint calls straight to the delegate with a hand-made option
 * rectangle, so no view or real mouse takes part. The removal tests read the list back through a
 * second proxy, which shows what was stored and not just what the model holds.
 */
#include "DLXAppPaths.h"
#include "DLXLocalDataProxy.h"
#include "DLXRecentFileDelegate.h"
#include "DLXRecentFileModel.h"
#include "DataTestEnvironment.h"
#include "IDLXDataProxy.h"
#include "ShellTestSupport.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "XKQMessageBoxRecorder.h"

#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The table works as a handle: adding to or clearing the returned temporary changes the list it
// came from.
TVQTable projects(const TVQModel &list)
{
    return list.tableByName("DB", "Projects");
}

// The path is stored in ProjectName, and the model hands it back under PathRole.
void addProject(const TVQModel &list, quint64 id, const QString &path, const QDateTime &opened)
{
    const TVQRecord record = projects(list).addRecordWithValues("ProjectID", QVariant(id));
    record.setAsString("ProjectName", path);
    record.setValue("CreateDate", QVariant(opened.addDays(-30)));
    record.setValue("RecentlyOpenDate", QVariant(opened));
}

class RecentFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        datatest::resetEnvironment();
        // The process-wide proxy keeps its list across tests; its folder goes with the data.
        QDir().mkpath(projectsRootPath() + "History");
        m_list = IDLXDataProxy::instance()->getProjectList();
        // Without this, records left by an earlier test would add to the row counts.
        projects(m_list).clear();
        // Opened on 1, 6 and 3 March, the projects must list as 22, 9000000000000000001, 11, which
        // is neither insertion order nor id order.
        const QDateTime base(QDate(2026, 3, 1), QTime(9, 0));
        addProject(m_list, 11, "/home/u/Projects/Old Tower.zpj", base);
        addProject(m_list, 22, "/home/u/Projects/新大楼.zpj", base.addDays(5));
        // This id needs more than the 53 bits of a double: passed through one it would become
        // 9000000000000000000 and fail the comparisons below.
        addProject(m_list, 9000000000000000001ull, "C:\\Work\\Bridge.zpj", base.addDays(2));
    }

    TVQModel m_list;
};

TEST_F(RecentFilesTest, ListsNewestFirstWithThumbnailsOrTheDefault)
{
    QDir().mkpath(projectsRootPath() + "History/Picture");
    // Only project 22 gets a picture, so row 1 has to fall back to the default.
    QImage(300, 190, QImage::Format_RGB32).save(projectThumbnailPath(22));

    DLXRecentFileModel model;
    model.load();
    ASSERT_EQ(model.rowCount(), 3);
    const QModelIndex first = model.index(0);
    EXPECT_EQ(first.data(DLXRecentFileModel::IdRole).toString(), QString("22"));
    EXPECT_EQ(first.data(DLXRecentFileModel::ThumbnailRole).toString(), projectThumbnailPath(22));
    EXPECT_EQ(model.index(1).data(DLXRecentFileModel::IdRole).toString(),
              QString("9000000000000000001"));
    EXPECT_EQ(model.index(1).data(DLXRecentFileModel::ThumbnailRole).toString(),
              defaultThumbnailPath());
    EXPECT_EQ(model.index(2).data(DLXRecentFileModel::PathRole).toString(),
              QString("/home/u/Projects/Old Tower.zpj"));
    EXPECT_FALSE(model.index(2).data(DLXRecentFileModel::LastOpenedRole).toString().isEmpty());
    EXPECT_FALSE(model.index(2).data(Qt::DisplayRole).isValid());

    // Loading the same model again must drop the three earlier rows, also when the table is empty.
    projects(m_list).clear();
    model.load();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(RecentFilesTest, RemovingAnEntrySavesTheListAndKeepsTheProject)
{
    DLXRecentFileModel model;
    model.load();
    model.slotlDeleteHistory(9000000000000000001ull);
    ASSERT_EQ(model.rowCount(), 2);

    // A new proxy has to fetch the list itself, so the removal counts only if slotlDeleteHistory
    // saved it.
    DLXLocalDataProxy fresh;
    const TVQModel saved = fresh.getProjectList();
    EXPECT_EQ(projects(saved).recordCount(), 2);
    EXPECT_TRUE(
        projects(saved).locate("ProjectID", QVariant(quint64(9000000000000000001ull))).isEmpty());
}

TEST_F(RecentFilesTest, RemovingAnEntryThatIsNotListedStillSavesTheList)
{
    DLXRecentFileModel model;
    model.load();
    model.slotlDeleteHistory(777);
    EXPECT_EQ(model.rowCount(), 3);

    // SetUp makes no save call, so the three records found here show that the delete call saves
    // even when no id matches.
    DLXLocalDataProxy fresh;
    EXPECT_EQ(projects(fresh.getProjectList()).recordCount(), 3);
}

TEST_F(RecentFilesTest, TilesOpenOrDeleteByWhereThePressLands)
{
    DLXRecentFileModel model;
    model.load();
    DLXRecentFileDelegate delegate;
    QSignalSpy opened(&delegate, &DLXRecentFileDelegate::signalOpenHistory);
    QSignalSpy deleted(&delegate, &DLXRecentFileDelegate::signalDeleteHistory);
    QStyleOptionViewItem option;
    // The tile starts at x = 330, so a delegate that took the press position as relative to the
    // tile would miss: the point (305, 15) in the tile arrives as (635, 15).
    option.rect = QRect(330, 0, 330, 240);
    const QModelIndex second = model.index(1);

    const auto press = [&](QPoint at) {
        QMouseEvent event(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        delegate.editorEvent(&event, &model, option, second);
    };
    press(option.rect.topLeft() + QPoint(305, 15));
    ASSERT_EQ(deleted.count(), 1);
    EXPECT_EQ(deleted.first().at(0).toULongLong(), 9000000000000000001ull);
    // The press on the delete spot must not open the project as well.
    EXPECT_EQ(opened.count(), 0);

    press(option.rect.topLeft() + QPoint(100, 100));
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(delegate.clickedPath(), QString("C:\\Work\\Bridge.zpj"));

    QMouseEvent move(QEvent::MouseMove, option.rect.center(), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    delegate.editorEvent(&move, &model, option, second);
    EXPECT_EQ(delegate.hoverRow(), 1);
    delegate.slotMouseLeaveHistoryView();
    // -1 stands for no hovered row.
    EXPECT_EQ(delegate.hoverRow(), -1);
}

// Each save writes the project's thumbnail anew under the same name: the tile shows the picture
// of the last save, even when that came within the same second and in a file of the same size.
TEST_F(RecentFilesTest, TheTileShowsTheThumbnailOfTheLastSave)
{
    QDir().mkpath(projectsRootPath() + "History/Picture");
    DLXRecentFileModel model;
    model.load();
    DLXRecentFileDelegate delegate;
    // Paints row 0 into a fresh image and samples the middle of the thumbnail. The tile lies at
    // the origin, so tile and image coordinates agree.
    const auto shownColour = [&] {
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 330, 240);
        QImage tile(option.rect.size(), QImage::Format_RGB32);
        tile.fill(Qt::black);
        QPainter painter(&tile);
        delegate.paint(&painter, option, model.index(0));
        painter.end();
        return tile.pixelColor(DLXRecentFileDelegate::thumbnailRect().center());
    };
    // Saves 100 ms apart within one second.
    const QDateTime second = QDateTime::currentDateTime().addSecs(-10);
    // Cutting the milliseconds off keeps the three saves in one second: from 12:00:05.730 they get
    // 05.100, 05.200 and 05.300.
    const QDateTime saves(
        second.date(), QTime(second.time().hour(), second.time().minute(), second.time().second()));
    int save = 0;
    for (const QColor &colour : {QColor(Qt::red), QColor(Qt::blue), QColor(Qt::green)}) {
        QImage thumbnail(300, 190, QImage::Format_RGB32);
        thumbnail.fill(colour);
        ASSERT_TRUE(thumbnail.save(projectThumbnailPath(22)));
        QFile file(projectThumbnailPath(22));
        // ReadWrite keeps the picture just written, where WriteOnly alone would truncate it.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            file.setFileTime(saves.addMSecs(100 * ++save), QFileDevice::FileModificationTime));
        file.close();
        // Model and delegate stay the same between saves, so a pixmap kept from an earlier paint
        // would show the previous colour.
        EXPECT_EQ(shownColour(), colour) << colour.name().toStdString();
    }
}

// The hovered tile's last-open date sits with its baseline at y = 230, below the name's band.
TEST_F(RecentFilesTest, TheHoveredTileShowsTheDateBelowTheName)
{
    DLXRecentFileModel model;
    model.load();
    DLXRecentFileDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 330, 240);
    QMouseEvent move(QEvent::MouseMove, option.rect.center(), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // The delegate takes the hovered row from this event, so it has to come before the paint.
    delegate.editorEvent(&move, &model, option, model.index(0));
    QImage tile(option.rect.size(), QImage::Format_RGB32);
    tile.fill(Qt::black);
    QPainter painter(&tile);
    delegate.paint(&painter, option, model.index(0));
    painter.end();
    // The date's grey pen stands out of the blue highlight; digits end on their baseline.
    int lowestGreyRow = -1;
    // Starting under the name's band leaves the name's pixels out; rows run downwards, so the last
    // match is the lowest.
    for (int y = DLXRecentFileDelegate::textBand().bottom() + 1; y < tile.height(); ++y) {
        for (int x = 0; x < tile.width(); ++x) {
            const QColor c = tile.pixelColor(x, y);
            // A grey such as (200, 200, 200) passes, while a blue such as (40, 120, 220) fails on
            // both conditions.
            if (c.red() > 120 && qAbs(c.red() - c.blue()) < 40)
                lowestGreyRow = y;
        }
    }
    // Glyphs standing on a baseline at y = 230 fill pixels down to row 229.
    EXPECT_EQ(lowestGreyRow, 229);
}

TEST_F(RecentFilesTest, Screenshot)
{
    DLXRecentFileModel model;
    model.load();
    DLXRecentFileDelegate delegate;
    QListView view;
    view.setViewMode(QListView::IconMode);
    view.setGridSize(QSize(330, 240));
    view.setStyleSheet("QListView{background:rgb(37,46,59);border:0px}");
    view.setModel(&model);
    view.setItemDelegate(&delegate);
    // Three tiles of 330 take 990 of the 1000 pixels, so they fit in one row.
    view.resize(1000, 260);
    view.show();
    QStyleOptionViewItem option;
    // The rectangle is asked for after show(), once the view has its final size.
    option.rect = view.visualRect(model.index(0));
    QMouseEvent move(QEvent::MouseMove, option.rect.center(), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    delegate.editorEvent(&move, &model, option, model.index(0));
    shelltest::saveScreenshot(&view, "recent-projects");
}

} // namespace
