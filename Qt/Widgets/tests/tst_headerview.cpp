// The header view: geometry after every operation, model synchronisation, saved state and
// the mouse working from event positions alone.
#include "CorvaneHeaderView.h"
#include "SectionRecordingStyle.h"

#include <QApplication>
#include <QCursor>
#include <QDataStream>
#include <QImage>
#include <QItemSelectionModel>
#include <QMap>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QStyleOptionHeader>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

// The end of the last section that takes room and every position, recomputed section by
// section.
void expectConsistentGeometry(const CorvaneHeaderView &header, const std::string &where)
{
    const int n = header.count();
    int position = 0;
    int end = 0;
    for (int v = 0; v < n; ++v) {
        const int logical = header.logicalIndex(v);
        ASSERT_EQ(header.visualIndex(logical), v) << where;
        ASSERT_EQ(header.visualSectionPosition(v), position) << where << " visual " << v;
        // A section hidden with its room kept still takes that room until it is sized 0.
        const int size = header.visualSectionSize(v);
        if (size != 0) {
            position += size + header.gridLineWidth();
            end = position;
        }
    }
    EXPECT_EQ(header.length(), end) << where;
    // The section under a position is the one whose extent holds it.
    const int frozen = header.fixedSectionCount();
    if (frozen == 0 && n > 0) {
        for (int v = 0; v < n; ++v) {
            const int logical = header.logicalIndex(v);
            if (header.isSectionHidden(logical) || header.sectionSize(logical) == 0)
                continue;
            const int start = header.sectionViewportPosition(logical);
            EXPECT_EQ(header.visualIndexAt(start), v) << where << " start of " << v;
            EXPECT_EQ(header.visualIndexAt(start + header.sectionSize(logical) - 1), v)
                << where << " end of " << v;
        }
        EXPECT_EQ(header.visualIndexAt(header.length() - header.offset()), -1) << where;
    }
}

struct GeometryCase
{
    int sectionSize;
    int gridLineWidth;
    int frozen;
    int offset;
    bool hideSome;
};

std::string describe(const GeometryCase &c)
{
    return "size " + std::to_string(c.sectionSize) + " grid " + std::to_string(c.gridLineWidth) +
           " frozen " + std::to_string(c.frozen) + " offset " + std::to_string(c.offset) +
           (c.hideSome ? " hidden" : "");
}

class HeaderGeometry : public ::testing::TestWithParam<GeometryCase>
{};

TEST_P(HeaderGeometry, LengthIsTheEndOfTheLastVisibleSectionAfterEveryOperation)
{
    const GeometryCase c = GetParam();
    QStandardItemModel model(3, 12);
    CorvaneHeaderView header(Qt::Horizontal);
    header.resize(600, 30);
    header.setModel(&model);
    header.setDefaultSectionSize(c.sectionSize);
    header.setGridLineWidth(c.gridLineWidth);
    header.setFixedSectionCount(c.frozen);
    header.setOffset(c.offset);
    if (c.hideSome) {
        header.hideSection(3);
        header.hideSection(11);
    }
    const std::string base = describe(c);
    expectConsistentGeometry(header, base + " start");

    const std::vector<std::pair<const char *, std::function<void()>>> operations{
        {"resize", [&] { header.resizeSection(5, 37); }},
        {"insert in the middle", [&] { model.insertColumns(4, 3); }},
        {"insert at the end", [&] { model.insertColumns(model.columnCount(), 2); }},
        {"remove", [&] { model.removeColumns(1, 2); }},
        {"move", [&] { header.moveSection(2, 8); }},
        {"swap", [&] { header.swapSections(0, 5); }},
        {"hide", [&] { header.hideSection(header.logicalIndex(4)); }},
        {"show", [&] { header.showSection(3); }},
        {"grid width", [&] { header.setGridLineWidth(c.gridLineWidth + 2); }},
        {"zoom", [&] { header.zoom(1.7); }},
        {"zoom back", [&] { header.zoom(1.0); }},
        {"tree sections",
         [&] {
             header.setTreeSections({0, 2, 3, 7});
         }},
        {"range size", [&] { header.setSectionRangeSize(1, 3, 90); }},
        {"remove last", [&] { model.removeColumns(model.columnCount() - 1, 1); }},
        {"remove all", [&] { model.removeColumns(0, model.columnCount()); }},
        {"insert into empty", [&] { model.insertColumns(0, 4); }},
    };
    for (const auto &[name, operation] : operations) {
        operation();
        expectConsistentGeometry(header, base + " after " + name);
        EXPECT_EQ(header.count(), model.columnCount()) << base << " after " << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Matrix, HeaderGeometry, ::testing::ValuesIn([] {
        std::vector<GeometryCase> cases;
        for (int size : {1, 30, 100})
            for (int grid : {0, 1, 3})
                for (int frozen : {0, 2})
                    for (int offset : {0, 45})
                        for (bool hidden : {false, true})
                            cases.push_back({size, grid, frozen, offset, hidden});
        return cases;
    }()));

// A run of hidden sections sits after the grid line of the shown section before it: none of
// them starts inside that section.
TEST(HeaderHiddenRun, EveryHiddenSectionStartsWhereTheShownOnesBeforeItEnd)
{
    QStandardItemModel model(1, 6);
    CorvaneHeaderView header(Qt::Horizontal);
    header.setModel(&model);
    header.setDefaultSectionSize(100);
    header.setGridLineWidth(1);
    for (int logical : {1, 2, 3})
        header.hideSection(logical);
    for (int logical : {1, 2, 3})
        EXPECT_EQ(header.sectionPosition(logical), 101) << logical;
    EXPECT_EQ(header.sectionPosition(4), 101);
    header.hideSection(5);
    EXPECT_EQ(header.sectionPosition(5), 202);
    // A hidden run at the end starts where the header ends, every section of it alike (one
    // grid line more per hidden section would place them past the end).
    header.hideSection(4);
    for (int logical : {4, 5})
        EXPECT_EQ(header.sectionPosition(logical), header.length()) << logical;
    EXPECT_EQ(header.length(), 101);
}

class HeaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qRegisterMetaType<Qt::Orientation>();
        qRegisterMetaType<Qt::SortOrder>();
        model.setColumnCount(10);
        model.setRowCount(2);
        for (int c = 0; c < 10; ++c)
            model.setHeaderData(c, Qt::Horizontal, QStringLiteral("Col %1").arg(c));
        header.resize(1200, 30);
        header.setModel(&model);
    }

    QStandardItemModel model;
    CorvaneHeaderView header{Qt::Horizontal};
};

TEST_F(HeaderTest, PositionsFollowTheGridLineWidth)
{
    EXPECT_EQ(header.sectionPosition(3), 303);
    header.setGridLineWidth(0);
    EXPECT_EQ(header.sectionPosition(3), 300);
    EXPECT_EQ(header.length(), 1000);
}

TEST_F(HeaderTest, FrozenSectionsStayWhileTheRestScrolls)
{
    header.setGridLineWidth(0);
    header.resizeSection(0, 50);
    header.resizeSection(1, 50);
    header.setFixedSectionCount(2);
    for (int offset : {0, 37, 300}) {
        header.setOffset(offset);
        EXPECT_EQ(header.visualIndexAt(50), 0) << offset;
        EXPECT_EQ(header.visualIndexAt(51), 1) << offset;
        EXPECT_EQ(header.sectionViewportPosition(1), 50) << offset;
        EXPECT_EQ(header.sectionViewportPosition(2), 100 - offset) << offset;
    }
}

TEST_F(HeaderTest, OffsetEmitsOnlyOnChangeAndDrawWidthRefusesNegatives)
{
    QSignalSpy scrolled(&header, &CorvaneHeaderView::scrolled);
    header.setOffset(0);
    header.setOffset(40);
    header.setOffset(40);
    EXPECT_EQ(scrolled.count(), 1);
    QSignalSpy drawWidth(&header, &CorvaneHeaderView::drawWidthChanged);
    header.setDrawWidth(-5);
    EXPECT_EQ(drawWidth.count(), 0);
    header.setDrawWidth(60);
    EXPECT_EQ(header.drawWidth(), 60);
}

// A header with no sections keeps the thickness asked for; one whose sections are all hidden
// takes none, whatever was asked.
TEST(HeaderDrawWidth, AnEmptyHeaderKeepsItsThicknessAndAnAllHiddenOneTakesNone)
{
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        CorvaneHeaderView empty(orientation);
        empty.setDrawWidth(20);
        EXPECT_EQ(empty.drawWidth(), 20) << orientation;

        QStandardItemModel model(3, 3);
        CorvaneHeaderView hidden(orientation);
        hidden.setModel(&model);
        hidden.setDrawWidth(20);
        for (int logical = 0; logical < 3; ++logical)
            hidden.hideSection(logical);
        EXPECT_EQ(hidden.drawWidth(), 0) << orientation;
        hidden.showSection(1);
        EXPECT_GE(hidden.drawWidth(), 20) << orientation;
    }
}

// A negative size would pull every later section back over this one.
TEST_F(HeaderTest, NegativeSizesAreRefused)
{
    QSignalSpy resized(&header, &CorvaneHeaderView::sectionResized);
    header.resizeSection(2, -5);
    header.setGridLineWidth(-1);
    EXPECT_EQ(resized.count(), 0);
    EXPECT_EQ(header.sectionSize(2), 100);
    EXPECT_EQ(header.gridLineWidth(), 1);
    expectConsistentGeometry(header, "after negative sizes");
}

// The automatic resize sizes sections only when some stretch or fit their contents (the last
// section stretched counts); a mode set again still lets it run.
TEST_F(HeaderTest, TheAutomaticResizeRunsOnlyWhereSectionsAreSizedAutomatically)
{
    header.show();
    QApplication::processEvents();
    QSignalSpy resized(&header, &CorvaneHeaderView::sectionResized);
    header.setSectionHidden(2, true, true);
    ASSERT_EQ(resized.count(), 1);
    QMetaObject::invokeMethod(&header, "resizeSections");
    QApplication::processEvents();
    EXPECT_EQ(resized.count(), 1) << "nothing is sized automatically";
    EXPECT_EQ(header.visualSectionSize(2), 100) << "the hidden section keeps its room";

    header.setStretchLastSection(true);
    header.setReportAllResizes(true);
    QApplication::processEvents();
    resized.clear();
    header.setSectionResizeMode(0, CorvaneHeaderView::Interactive);
    QApplication::processEvents();
    EXPECT_EQ(resized.count(), header.count()) << "every section reports its size";
}

// Hiding with the room kept reports the section's size going to 0, and nothing for a section
// that is 0 wide already; that one comes back at the default size.
TEST_F(HeaderTest, HidingWithTheRoomKeptReportsOnlyARealChange)
{
    QSignalSpy resized(&header, &CorvaneHeaderView::sectionResized);
    header.setSectionHidden(2, true, true);
    ASSERT_EQ(resized.count(), 1);
    EXPECT_EQ(resized.at(0).mid(0, 3), (QVariantList{2, 100, 0}));

    header.resizeSection(3, 0);
    const int length = header.length();
    resized.clear();
    header.setSectionHidden(3, true, true);
    EXPECT_TRUE(header.isSectionHidden(3));
    EXPECT_EQ(resized.count(), 0);
    EXPECT_EQ(header.length(), length);
    header.setSectionHidden(3, false, true);
    ASSERT_EQ(resized.count(), 1);
    EXPECT_EQ(resized.at(0).mid(0, 3), (QVariantList{3, 0, header.defaultSectionSize()}));
}

// A section set to a range's share gets the range's rest too: the next section starts where
// the range's total ends.
TEST_F(HeaderTest, ARangeTakesExactlyItsTotal)
{
    header.setSectionRangeSize(0, 2, 100);
    EXPECT_EQ(header.sectionSize(0), 33);
    EXPECT_EQ(header.sectionSize(2), 34);
    EXPECT_EQ(header.sectionPosition(3), 100 + 3 * header.gridLineWidth());
    expectConsistentGeometry(header, "after a range size");
}

// Colours and the grid option are stored only: the owning table repaints its headers.
TEST_F(HeaderTest, ColoursAndTheGridOptionAreStoredWithoutARepaint)
{
    header.show();
    QApplication::processEvents();
    int paints = 0;
    struct PaintCounter : QObject
    {
        int *paints;
        explicit PaintCounter(int *p)
            : paints(p)
        {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            *paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter(&paints);
    header.viewport()->installEventFilter(&counter);
    header.setSectionColor(Qt::red, 1);
    header.setUseTableGrid(true);
    QApplication::processEvents();
    EXPECT_EQ(paints, 0);
    header.setGridLineColor(Qt::blue);
    QApplication::processEvents();
    EXPECT_GT(paints, 0);
}

// A numbered header writes its number into the model's edit text of a section with a size
// hint, and takes no size from that hint; sections without a hint are only read.
TEST_F(HeaderTest, NumberedSizeHintWritesTheSectionNumberIntoTheModel)
{
    header.setShowSectionNumbers(true);
    header.setMinimumSectionSize(7);
    model.setHeaderData(2, Qt::Horizontal, QSize(140, 20), Qt::SizeHintRole);
    for (int c = 0; c < 10; ++c)
        header.sectionSizeHint(c);
    EXPECT_EQ(header.sectionSizeHint(2), 7);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::EditRole).toInt(), 3);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Col 1"));

    header.setShowSectionNumbers(false);
    model.setHeaderData(2, Qt::Horizontal, QStringLiteral("Col 2"));
    EXPECT_EQ(header.sectionSizeHint(2), 140);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Col 2"));
}

// Old-style connections may leave out whether the resize was made with the mouse.
TEST_F(HeaderTest, SectionResizedConnectsWithoutIsManual)
{
    QSignalSpy resized(&header, SIGNAL(sectionResized(int, int, int)));
    ASSERT_TRUE(resized.isValid());
    header.resizeSection(4, 60);
    ASSERT_EQ(resized.count(), 1);
    EXPECT_EQ(resized.at(0).at(0).toInt(), 4);
    EXPECT_EQ(resized.at(0).at(2).toInt(), 60);
}

TEST_F(HeaderTest, ShrinkingKeepsTheSurvivingSectionsHiddenState)
{
    header.hideSection(2);
    header.hideSection(8);
    header.moveSection(5, 0);
    model.setColumnCount(6);
    EXPECT_EQ(header.count(), 6);
    EXPECT_TRUE(header.isSectionHidden(2));
    EXPECT_EQ(header.hiddenSectionCount(), 1);
    EXPECT_EQ(header.visualIndex(5), 0);
    for (int l : {0, 1, 3, 4, 5})
        EXPECT_FALSE(header.isSectionHidden(l)) << l;
    expectConsistentGeometry(header, "shrunk");
}

TEST_F(HeaderTest, SortKeepsHiddenColumnsByTheirItems)
{
    QSortFilterProxyModel proxy;
    QStandardItemModel rows(3, 4);
    for (int r = 0; r < 3; ++r)
        rows.setData(rows.index(r, 0), 3 - r);
    proxy.setSourceModel(&rows);
    CorvaneHeaderView vertical(Qt::Vertical);
    vertical.setModel(&proxy);
    vertical.moveSection(0, 2);
    vertical.hideSection(0);
    const QVariant hiddenValue = proxy.index(0, 0).data();
    proxy.sort(0);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(vertical.isSectionHidden(r), proxy.index(r, 0).data() == hiddenValue) << r;
    expectConsistentGeometry(vertical, "sorted");
}

TEST_F(HeaderTest, TreeSectionsShowTheListedRows)
{
    QStandardItemModel rows(5, 1);
    CorvaneHeaderView vertical(Qt::Vertical);
    vertical.setModel(&rows);
    vertical.setTreeSections({0, 3});
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(vertical.isSectionHidden(r), r != 0 && r != 3) << r;
    // The rows are in model order, held in explicit maps.
    EXPECT_TRUE(vertical.sectionsMoved());
    EXPECT_EQ(vertical.logicalIndex(4), 4);
    EXPECT_EQ(vertical.length(), 2 * (vertical.defaultSectionSize() + vertical.gridLineWidth()));
    vertical.showSection(4);
    EXPECT_EQ(vertical.sectionSize(4), vertical.defaultSectionSize());
    expectConsistentGeometry(vertical, "tree");

    // Rows before the first listed row are hidden too: left without a place they would have
    // no size and no position.
    vertical.setTreeSections({2, 3});
    for (int r : {0, 1}) {
        EXPECT_TRUE(vertical.isSectionHidden(r)) << r;
        EXPECT_EQ(vertical.sectionPosition(r), 0) << r;
    }
    EXPECT_EQ(vertical.sectionPosition(2), 0);
    expectConsistentGeometry(vertical, "tree from row 2");
}

// Initialising a range lays its sections out anew at the default size and mode; a hidden one
// keeps taking no room.
TEST_F(HeaderTest, InitializingARangeLaysItOutAnew)
{
    QStandardItemModel columns(1, 5);
    CorvaneHeaderView horizontal(Qt::Horizontal);
    horizontal.setModel(&columns);
    horizontal.resizeSection(0, 70);
    horizontal.resizeSection(2, 50);
    horizontal.setSectionResizeMode(2, CorvaneHeaderView::Stretch);
    horizontal.hideSection(3);
    QSignalSpy counted(&horizontal, &CorvaneHeaderView::sectionCountChanged);
    horizontal.initializeSections(1, 6);
    EXPECT_EQ(horizontal.count(), 7);
    EXPECT_EQ(counted.count(), 1);
    EXPECT_EQ(horizontal.sectionSize(0), 70);
    for (int logical : {1, 2, 4, 5, 6})
        EXPECT_EQ(horizontal.sectionSize(logical), 100) << logical;
    EXPECT_EQ(horizontal.sectionResizeMode(2), CorvaneHeaderView::Interactive);
    EXPECT_EQ(horizontal.stretchSectionCount(), 0);
    EXPECT_TRUE(horizontal.isSectionHidden(3));
    EXPECT_EQ(horizontal.sectionSize(3), 0);
    expectConsistentGeometry(horizontal, "initialised");
}

// A reset to fewer rows keeps the remaining rows' hidden marks (a hidden row must not turn into
// a shown row of no height) and leaves the sort indicator as it was; a reset to no rows always
// announces the count.
TEST_F(HeaderTest, ResetToFewerSectionsKeepsHiddenMarksAndTheSortIndicator)
{
    QStringListModel rows({"a", "b", "c", "d", "e"});
    CorvaneHeaderView vertical(Qt::Vertical);
    vertical.setModel(&rows);
    vertical.hideSection(1);
    vertical.setSortIndicator(4, Qt::AscendingOrder);
    vertical.moveSection(4, 0); // shown: 4 0 1 2 3
    vertical.resizeSection(4, 50);
    rows.setStringList({"a", "b", "c"});
    EXPECT_TRUE(vertical.isSectionHidden(1));
    EXPECT_EQ(vertical.sortIndicatorSection(), 4);
    // Each remaining row keeps its own size (by position, row 0 would take the 50 of the row
    // shown first and row 2 the no-room of the hidden row 1).
    EXPECT_EQ(vertical.sectionSize(0), vertical.defaultSectionSize());
    EXPECT_EQ(vertical.sectionSize(2), vertical.defaultSectionSize());
    vertical.showSection(1);
    EXPECT_EQ(vertical.sectionSize(1), vertical.defaultSectionSize());

    CorvaneHeaderView empty(Qt::Vertical);
    QSignalSpy counted(&empty, &CorvaneHeaderView::sectionCountChanged);
    QStringListModel none;
    empty.setModel(&none);
    ASSERT_FALSE(counted.isEmpty());
    EXPECT_EQ(counted.last(), QVariantList({0, 0}));
}

// With moved sections the region runs from the selection's first shown section to its last,
// whichever of the range's ends comes first on screen (first end to last end could be reversed
// and give no region).
TEST_F(HeaderTest, SelectionRegionCoversReversedEnds)
{
    struct Region : CorvaneHeaderView
    {
        static QRegion of(const CorvaneHeaderView &h, const QItemSelection &selection)
        {
            return (h.*(&Region::visualRegionForSelection))(selection);
        }
    };
    header.moveSection(1, 5); // visual order 0 2 3 4 5 1 ...
    const QRect region =
        Region::of(header, QItemSelection(model.index(0, 1), model.index(1, 3))).boundingRect();
    EXPECT_EQ(region.left(), header.sectionViewportPosition(3));
    EXPECT_EQ(region.right(), header.sectionViewportPosition(1) + header.sectionSize(1) - 1);
}

TEST_F(HeaderTest, RemovingTheSortSectionClearsTheIndicator)
{
    header.setSortIndicator(4, Qt::AscendingOrder);
    model.removeColumns(1, 1);
    EXPECT_EQ(header.sortIndicatorSection(), 3);
    model.removeColumns(3, 1);
    EXPECT_EQ(header.sortIndicatorSection(), -1);
}

TEST_F(HeaderTest, RestoreStateRoundTripsAndRefusesBadBytesUnchanged)
{
    header.resizeSection(1, 55);
    header.moveSection(3, 7);
    header.hideSection(5);
    header.setSortIndicator(2, Qt::AscendingOrder);
    const QByteArray state = header.saveState();

    CorvaneHeaderView other(Qt::Horizontal);
    other.setModel(&model);
    QSignalSpy sort(&other, &CorvaneHeaderView::sortIndicatorChanged);
    ASSERT_TRUE(other.restoreState(state));
    EXPECT_EQ(sort.count(), 1);
    EXPECT_EQ(other.saveState(), state);
    EXPECT_EQ(other.sectionSize(1), 55);
    EXPECT_EQ(other.visualIndex(3), 7);
    EXPECT_TRUE(other.isSectionHidden(5));
    EXPECT_EQ(other.sortIndicatorOrder(), Qt::AscendingOrder);

    const QByteArray before = other.saveState();
    EXPECT_FALSE(other.restoreState(QByteArray()));
    for (int n = 1; n < state.size(); ++n)
        ASSERT_FALSE(other.restoreState(state.left(n))) << "prefix " << n;
    EXPECT_EQ(other.saveState(), before);
    // A flipped byte either is refused with the header unchanged, or gives a header whose
    // maps, hidden marks and positions still fit together.
    for (int i = 0; i < state.size(); ++i) {
        for (char mask : {char(0x01), char(0x80), char(0xff)}) {
            QByteArray bad = state;
            bad[i] = char(bad[i] ^ mask);
            CorvaneHeaderView target(Qt::Horizontal);
            target.setModel(&model);
            const QByteArray untouched = target.saveState();
            if (!target.restoreState(bad)) {
                ASSERT_EQ(target.saveState(), untouched) << "byte " << i;
                continue;
            }
            expectConsistentGeometry(target, "flipped byte " + std::to_string(i));
        }
    }
    QByteArray vertical = state;
    vertical[11] = 2; // the orientation field
    EXPECT_FALSE(other.restoreState(vertical));
    EXPECT_EQ(other.saveState(), before);
    // The state ends with its last span: what follows it is not read.
    CorvaneHeaderView trailing(Qt::Horizontal);
    trailing.setModel(&model);
    ASSERT_TRUE(trailing.restoreState(state + '\0'));
    EXPECT_EQ(trailing.saveState(), state);
}

TEST(HeaderState, SectionsOfEqualSizeShareASpanUnlessEachKeepsItsOwn)
{
    const struct
    {
        bool oneSpanPerSection;
        QVector<qint32> spans; // count, then size, count and mode of each span
    } cases[] = {
        {false, {1, 300, 3, CorvaneHeaderView::Interactive}},
        {true,
         {3, 100, 1, CorvaneHeaderView::Interactive, 100, 1, CorvaneHeaderView::Interactive, 100, 1,
          CorvaneHeaderView::Interactive}},
    };
    for (const auto &c : cases) {
        QStandardItemModel model(1, 3);
        CorvaneHeaderView header(Qt::Horizontal);
        header.setOneSpanPerSection(c.oneSpanPerSection);
        header.setDefaultSectionSize(100);
        header.setModel(&model);
        QByteArray tail;
        QDataStream out(&tail, QIODevice::WriteOnly);
        for (qint32 value : c.spans)
            out << value;
        const QByteArray state = header.saveState();
        EXPECT_TRUE(state.endsWith(tail)) << c.oneSpanPerSection;
        CorvaneHeaderView copy(Qt::Horizontal);
        copy.setOneSpanPerSection(c.oneSpanPerSection);
        copy.setModel(&model);
        ASSERT_TRUE(copy.restoreState(state));
        EXPECT_EQ(copy.saveState(), state);
    }
}

TEST_F(HeaderTest, RestoreStateTakesItsOwnSortIndicatorButNoOtherSectionCount)
{
    // setSortIndicator takes any section: the header's own state must come back.
    header.setSortIndicator(12, Qt::AscendingOrder);
    const QByteArray own = header.saveState();
    header.setSortIndicator(1, Qt::DescendingOrder);
    ASSERT_TRUE(header.restoreState(own));
    EXPECT_EQ(header.sortIndicatorSection(), 12);

    // A layout of six columns does not fit a model of three: refused, and the header keeps
    // following its model.
    QStandardItemModel six(1, 6);
    CorvaneHeaderView wide(Qt::Horizontal);
    wide.setModel(&six);
    wide.resizeSection(4, 77);
    QStandardItemModel three(1, 3);
    CorvaneHeaderView narrow(Qt::Horizontal);
    narrow.setModel(&three);
    const QByteArray before = narrow.saveState();
    EXPECT_FALSE(narrow.restoreState(wide.saveState()));
    EXPECT_EQ(narrow.saveState(), before);
    three.insertColumns(3, 1);
    EXPECT_EQ(narrow.count(), 4);
    expectConsistentGeometry(narrow, "after an insert");
}

TEST_F(HeaderTest, ResettingTheOrderKeepsWhatEachVisualPositionShows)
{
    header.moveSection(1, 6);
    header.moveSection(8, 0);
    header.resizeSection(3, 44);
    header.hideSection(5);
    header.setSectionResizeMode(7, CorvaneHeaderView::Fixed);
    QVector<int> sizes;
    QVector<bool> hidden;
    QVector<CorvaneHeaderView::ResizeMode> modes;
    for (int v = 0; v < header.count(); ++v) {
        sizes.append(header.visualSectionSize(v));
        hidden.append(header.isSectionHidden(header.logicalIndex(v)));
        modes.append(header.sectionResizeMode(header.logicalIndex(v)));
    }
    QSignalSpy moved(&header, &CorvaneHeaderView::sectionMoved);
    header.resetSectionOrder();
    EXPECT_FALSE(header.sectionsMoved());
    EXPECT_EQ(moved.count(), 0);
    for (int v = 0; v < header.count(); ++v) {
        SCOPED_TRACE(v);
        EXPECT_EQ(header.logicalIndex(v), v);
        EXPECT_EQ(header.visualSectionSize(v), sizes[v]);
        EXPECT_EQ(header.isSectionHidden(v), hidden[v]);
        EXPECT_EQ(header.sectionResizeMode(v), modes[v]);
    }
    expectConsistentGeometry(header, "after resetting the order");
    // The hidden section comes back with the size it had.
    const int hiddenAt = int(hidden.indexOf(true));
    header.showSection(hiddenAt);
    EXPECT_EQ(header.sectionSize(hiddenAt), 100);
    CorvaneHeaderView copy(Qt::Horizontal);
    copy.setModel(&model);
    EXPECT_TRUE(copy.restoreState(header.saveState()));

    // A visual position gets its own mode, counted like a logical one.
    header.moveSection(2, 9);
    header.setVisualSectionResizeMode(9, CorvaneHeaderView::Stretch);
    EXPECT_EQ(header.sectionResizeMode(2), CorvaneHeaderView::Stretch);
    EXPECT_EQ(header.stretchSectionCount(), 1);
    header.setVisualSectionResizeMode(9, CorvaneHeaderView::Interactive);
    EXPECT_EQ(header.stretchSectionCount(), 0);
    header.setVisualSectionResizeMode(10, CorvaneHeaderView::Stretch);
    EXPECT_EQ(header.stretchSectionCount(), 0);
}

TEST_F(HeaderTest, DeferredResizeFromEventPositionsEmitsOnceOnRelease)
{
    header.show();
    QSignalSpy resized(&header, &CorvaneHeaderView::sectionResized);
    QList<int> states;
    QObject::connect(
        &header, &CorvaneHeaderView::sectionResizing,
        [&](QPoint &, Qt::Orientation, CorvaneHeaderView::ResizeState state) { states << state; });
    const int border = header.sectionViewportPosition(1) + header.sectionSize(1) - 1;
    QTest::mousePress(header.viewport(), Qt::LeftButton, {}, QPoint(border, 10));
    for (int x : {border + 10, border + 25, border + 40}) {
        QMouseEvent move(QEvent::MouseMove, QPoint(x, 10), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(header.viewport(), &move);
    }
    EXPECT_EQ(resized.count(), 0);
    QTest::mouseRelease(header.viewport(), Qt::LeftButton, {}, QPoint(border + 40, 10));
    ASSERT_EQ(resized.count(), 1);
    EXPECT_EQ(resized[0][2].toInt(), 140);
    EXPECT_TRUE(resized[0][3].toBool());
    EXPECT_EQ(states, (QList<int>{0, 1, 1, 1, 2}));

    header.setDeferredSectionResize(false);
    resized.clear();
    const int next = header.sectionViewportPosition(2) + header.sectionSize(2) - 1;
    QTest::mousePress(header.viewport(), Qt::LeftButton, {}, QPoint(next, 10));
    for (int x : {next - 10, next - 20}) {
        QMouseEvent move(QEvent::MouseMove, QPoint(x, 10), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(header.viewport(), &move);
    }
    QTest::mouseRelease(header.viewport(), Qt::LeftButton, {}, QPoint(next - 20, 10));
    EXPECT_EQ(resized.count(), 2);
    EXPECT_EQ(header.sectionSize(2), 80);
}

// Scrolling during a resize drag moves the pointer with the edge it holds.
TEST_F(HeaderTest, ScrollingDuringAResizeMovesThePointerWithTheEdge)
{
    header.show();
    const int border = header.sectionViewportPosition(1) + header.sectionSize(1) - 1;
    QTest::mousePress(header.viewport(), Qt::LeftButton, {}, QPoint(border, 10));
    QCursor::setPos(200, 300);
    header.setOffset(header.offset() + 20);
    EXPECT_EQ(QCursor::pos(), QPoint(180, 300));
    QTest::mouseRelease(header.viewport(), Qt::LeftButton, {}, QPoint(border, 10));
    header.setOffset(header.offset() + 20); // no drag: the pointer stays
    EXPECT_EQ(QCursor::pos(), QPoint(180, 300));
}

TEST_F(HeaderTest, DraggingMovesASectionUnlessVetoedOrDroppedOnAFrozenSection)
{
    header.show();
    header.setFixedSectionCount(1);
    const auto drag = [&](int fromLogical, int toX) {
        const int y = 10;
        const QPoint start(header.sectionViewportPosition(fromLogical) + 50, y);
        QTest::mousePress(header.viewport(), Qt::LeftButton, {}, start);
        for (int x = start.x(); x != toX; x += (toX > x ? 20 : -20)) {
            if (qAbs(toX - x) < 20)
                x = toX;
            QMouseEvent move(QEvent::MouseMove, QPoint(x, y), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(header.viewport(), &move);
            if (x == toX)
                break;
        }
        QTest::mouseRelease(header.viewport(), Qt::LeftButton, {}, QPoint(toX, y));
    };
    QSignalSpy moved(&header, &CorvaneHeaderView::sectionMoved);
    // Onto the second half of section 4: section 2 lands at visual 4.
    drag(2, header.sectionViewportPosition(4) + 80);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(header.visualIndex(2), 4);
    EXPECT_FALSE(header.isMoveIndicatorShown());

    bool allow = false;
    QObject::connect(&header, &CorvaneHeaderView::canSectionMove,
                     [&](int, int, bool &canMove) { canMove = allow; });
    drag(5, header.sectionViewportPosition(8) + 80);
    EXPECT_EQ(moved.count(), 1);

    allow = true;
    drag(6, 10); // onto the frozen section 0
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(header.visualIndex(0), 0);
    expectConsistentGeometry(header, "after drags");
}

// The drop target is found where the sections are painted: in a scrolled header the middle of
// the section under the pointer is its viewport position plus half its size (the header
// position would be off by the offset and drop one section short).
TEST_F(HeaderTest, DraggingInAScrolledHeaderDropsWhereThePointerIs)
{
    header.show();
    header.setOffset(150);
    const int y = 10;
    const QPoint start(header.sectionViewportPosition(4) + 50, y);
    const int target = header.sectionViewportPosition(6) + 80; // second half of section 6
    QTest::mousePress(header.viewport(), Qt::LeftButton, {}, start);
    for (int x = start.x() + 20; x < target; x += 20) {
        QMouseEvent move(QEvent::MouseMove, QPoint(x, y), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(header.viewport(), &move);
    }
    QMouseEvent last(QEvent::MouseMove, QPoint(target, y), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(header.viewport(), &last);
    QTest::mouseRelease(header.viewport(), Qt::LeftButton, {}, QPoint(target, y));
    EXPECT_EQ(header.visualIndex(4), 6);
}

// Showing the sort indicator fits a moved section sized to its contents, found by its logical
// number (taking the number as a visual position would look at another section).
TEST_F(HeaderTest, ShowingTheSortIndicatorFitsTheMovedSortSection)
{
    header.setSectionResizeMode(3, CorvaneHeaderView::ResizeToContents);
    header.moveSection(3, 0);
    header.setSortIndicator(3, Qt::AscendingOrder);
    const int before = header.sectionSize(3);
    header.setSortIndicatorShown(true);
    EXPECT_GT(header.sectionSize(3), before);
}

TEST_F(HeaderTest, ClickFlipsTheSortIndicator)
{
    header.show();
    const QPoint inSection0(20, 10);
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, inSection0);
    EXPECT_EQ(header.sortIndicatorOrder(), Qt::AscendingOrder);
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, inSection0);
    EXPECT_EQ(header.sortIndicatorOrder(), Qt::DescendingOrder);
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                      QPoint(header.sectionViewportPosition(3) + 20, 10));
    EXPECT_EQ(header.sortIndicatorSection(), 3);
    EXPECT_EQ(header.sortIndicatorOrder(), Qt::AscendingOrder);
}

TEST_F(HeaderTest, StretchedSectionsShareTheSpace)
{
    QStandardItemModel three(1, 3);
    CorvaneHeaderView stretched(Qt::Horizontal);
    stretched.setMinimumSectionSize(10);
    stretched.setModel(&three);
    stretched.resize(310, 30);
    stretched.show();
    stretched.setSectionResizeMode(CorvaneHeaderView::Stretch);
    QMetaObject::invokeMethod(&stretched, "resizeSections");
    EXPECT_EQ(stretched.sectionSize(0), 104);
    EXPECT_EQ(stretched.sectionSize(1), 103);
    EXPECT_EQ(stretched.sectionSize(2), 103);
}

// Counts the sections a paint asks for and keeps where each was painted.
class CountingHeader : public CorvaneHeaderView
{
public:
    using CorvaneHeaderView::CorvaneHeaderView;
    mutable QList<int> painted;
    mutable QMap<int, QRect> rects;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        painted << logicalIndex;
        rects[logicalIndex] = rect;
        CorvaneHeaderView::paintSection(painter, rect, logicalIndex);
    }
};

TEST_F(HeaderTest, PaintingStartsAtTheFirstExposedSection)
{
    QStandardItemModel rows(20000, 1);
    CountingHeader vertical(Qt::Vertical);
    vertical.setModel(&rows);
    vertical.setFixedSectionCount(2);
    vertical.resize(60, 300);
    vertical.setOffset(vertical.length() / 2);
    QImage image(vertical.size(), QImage::Format_ARGB32_Premultiplied);
    vertical.render(&image);
    const int perViewport = 300 / (vertical.defaultSectionSize() + vertical.gridLineWidth()) + 2;
    EXPECT_LE(vertical.painted.size(), perViewport + 2);
    EXPECT_TRUE(vertical.painted.contains(0));
    EXPECT_TRUE(vertical.painted.contains(1));
}

// A hidden frozen section takes no room: the frozen sections after it are painted at their
// positions, not a grid line further on.
TEST_F(HeaderTest, FrozenSectionsAfterAHiddenOneArePaintedAtTheirPositions)
{
    CountingHeader frozen(Qt::Horizontal);
    frozen.setModel(&model);
    frozen.resize(header.size());
    frozen.setFixedSectionCount(3);
    frozen.hideSection(0);
    QImage image(frozen.size(), QImage::Format_ARGB32_Premultiplied);
    frozen.render(&image);
    ASSERT_EQ(frozen.gridLineWidth(), 1);
    EXPECT_FALSE(frozen.rects.contains(0));
    for (const int logical : {1, 2})
        EXPECT_EQ(frozen.rects.value(logical).left(), frozen.sectionViewportPosition(logical))
            << logical;
}

// Records the rectangles the viewport is asked to repaint.
class RepaintRecordingHeader : public CorvaneHeaderView
{
public:
    using CorvaneHeaderView::CorvaneHeaderView;
    using CorvaneHeaderView::scrollContentsBy;
    using CorvaneHeaderView::setDirtyRegion;
    using CorvaneHeaderView::updateSection;
    QRegion repainted;

protected:
    bool viewportEvent(QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            repainted += static_cast<QPaintEvent *>(event)->region();
        return CorvaneHeaderView::viewportEvent(event);
    }
};

TEST_F(HeaderTest, UpdatingASectionRepaintsItsOwnBand)
{
    RepaintRecordingHeader horizontal(Qt::Horizontal);
    horizontal.setModel(&model);
    horizontal.setGridLineWidth(3);
    horizontal.resize(600, 30);
    horizontal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&horizontal));
    QCoreApplication::processEvents();
    const int height = horizontal.viewport()->height();
    horizontal.repainted = QRegion();
    horizontal.updateSection(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(horizontal.repainted.boundingRect(),
              QRect(horizontal.sectionViewportPosition(2), 0, 100, height));

    // Scrolled so that section 2 starts before the viewport: the part still shown is repainted,
    // a section wholly scrolled off is not.
    horizontal.setOffset(horizontal.sectionPosition(2) + 40);
    QCoreApplication::processEvents();
    ASSERT_EQ(horizontal.sectionViewportPosition(2), -40);
    horizontal.repainted = QRegion();
    horizontal.updateSection(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(horizontal.repainted.boundingRect(), QRect(0, 0, 60, height));
    horizontal.repainted = QRegion();
    horizontal.updateSection(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(horizontal.repainted.isEmpty());
}

// The scroll bars do not move the header's sections: a scroll repaints what was waiting to be
// repainted at once (without waiting for the view's update timer), where it is.
TEST_F(HeaderTest, AScrollRepaintsThePendingDirtyRegionAtOnce)
{
    RepaintRecordingHeader horizontal(Qt::Horizontal);
    horizontal.setModel(&model);
    horizontal.resize(600, 30);
    horizontal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&horizontal));
    QCoreApplication::processEvents();
    horizontal.repainted = QRegion();
    const QRect dirty(120, 0, 50, 10);
    horizontal.setDirtyRegion(dirty);
    horizontal.scrollContentsBy(30, 0);
    // Posted events only: the update timer does not run.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(horizontal.repainted.contains(dirty));
}

// New sections take the visual positions of their logical numbers; the sections shown there
// move on with their sizes.
TEST_F(HeaderTest, InsertedSectionsTakeTheVisualPositionOfTheirNumber)
{
    header.moveSection(3, 0); // shown: 3 0 1 2 4 ...
    header.resizeSection(1, 55);
    model.insertColumns(1, 1); // the old 1 becomes 2, the old 3 becomes 4
    EXPECT_EQ(header.visualIndex(1), 1);
    EXPECT_EQ(header.logicalIndex(0), 4);
    EXPECT_EQ(header.logicalIndex(2), 0);
    EXPECT_EQ(header.sectionSize(1), 100);
    EXPECT_EQ(header.sectionSize(2), 55);
    expectConsistentGeometry(header, "inserted");
}

// The scroll value counts the shown sections after the frozen ones: a hidden section among
// them is passed over (counting from the first section would scroll one section short).
TEST_F(HeaderTest, OffsetToASectionCountsTheShownSectionsAfterTheFrozenOnes)
{
    header.setFixedSectionCount(2);
    header.hideSection(3);
    // Each scroll value brings the next shown section to the frozen edge: none is shown twice
    // and none skipped (counting from the first section would give 2 4 4 5 7 8 9).
    const int firstShown[] = {2, 4, 5, 6, 7, 8, 9};
    for (int value = 0; value < 7; ++value) {
        header.setOffsetToSectionPosition(value);
        EXPECT_EQ(header.sectionViewportPosition(firstShown[value]), header.frozenExtent())
            << value;
    }
}

// An index past the last section (with or without hidden ones) leaves the offset alone.
TEST_F(HeaderTest, OffsetToASectionPastTheEndKeepsTheOffset)
{
    header.setFixedSectionCount(2);
    for (const bool withHidden : {false, true}) {
        SCOPED_TRACE(withHidden);
        if (withHidden)
            header.hideSection(3);
        header.setOffsetToSectionPosition(1);
        const int offset = header.offset();
        ASSERT_GT(offset, 0);
        header.setOffsetToSectionPosition(8);
        EXPECT_EQ(header.offset(), offset);
    }
}

// A model whose row count changes without a signal, as the table's tree bookkeeping meets it.
class SilentRows : public QAbstractTableModel
{
public:
    int rows = 10;
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : rows; }
    int columnCount(const QModelIndex &) const override { return 1; }
    QVariant data(const QModelIndex &, int) const override { return {}; }
};

// Rows cut off a run of hidden rows stay hidden and take no room (the run's size of 0 must
// not turn into the default size of the rows that remain).
TEST_F(HeaderTest, ShrinkingToTheModelKeepsHiddenRowsHidden)
{
    SilentRows rows;
    CorvaneHeaderView vertical(Qt::Vertical);
    vertical.setModel(&rows);
    vertical.setTreeSections({0, 1, 2, 3});
    rows.rows = 7;
    vertical.syncSectionCount();
    ASSERT_EQ(vertical.count(), 7);
    for (int r = 4; r < 7; ++r) {
        EXPECT_TRUE(vertical.isSectionHidden(r)) << r;
        EXPECT_EQ(vertical.sectionSize(r), 0) << r;
    }
    EXPECT_EQ(vertical.length(), 4 * (vertical.defaultSectionSize() + vertical.gridLineWidth()));
    expectConsistentGeometry(vertical, "shrunk");
}

// A section hidden with its room kept has that room again after a restore.
TEST_F(HeaderTest, RestoreStateKeepsTheRoomOfASectionHiddenWithItsSize)
{
    header.setSectionHidden(4, true, true);
    const QByteArray state = header.saveState();
    CorvaneHeaderView other(Qt::Horizontal);
    other.setModel(&model);
    ASSERT_TRUE(other.restoreState(state));
    EXPECT_TRUE(other.isSectionHidden(4));
    EXPECT_EQ(other.length(), header.length());
    EXPECT_EQ(other.sectionPosition(5), header.sectionPosition(5));
    EXPECT_EQ(other.saveState(), state);
}

// Every section the selection touches is drawn bold (QStyle::State_On): the highlighted ones,
// and also a wholly selected (sunken) one.
TEST_F(HeaderTest, SectionsTheSelectionTouchesAreDrawnBold)
{
    QItemSelectionModel selection(&model);
    header.setSelectionModel(&selection);
    selection.select(model.index(0, 2), QItemSelectionModel::Select);
    selection.select(QItemSelection(model.index(0, 5), model.index(1, 5)),
                     QItemSelectionModel::Select);
    const auto sections = SectionRecordingStyle::sectionsOf(&header);
    EXPECT_TRUE(sections.value(2).state & QStyle::State_On);
    EXPECT_TRUE(sections.value(5).state & QStyle::State_Sunken);
    EXPECT_TRUE(sections.value(5).state & QStyle::State_On);
    EXPECT_FALSE(sections.value(3).state & QStyle::State_On);
}

// The highlighted label is inset by the cell margin the model gives its headers (role 262 of
// section 0, bits 16 to 23); the cells' own margins are not the header's.
TEST_F(HeaderTest, TheHighlightedLabelIsInsetByTheHeadersCellMargin)
{
    QItemSelectionModel selection(&model);
    header.setSelectionModel(&selection);
    selection.select(model.index(0, 2), QItemSelectionModel::Select);
    const auto labelOf = [&] {
        SectionRecordingStyle style;
        style.render(&header);
        return style.textRects.value(QStringLiteral("Col 2"));
    };
    const QRect plain = labelOf();
    ASSERT_TRUE(plain.isValid());
    model.setData(model.index(0, 0), 20 << 16, Qt::UserRole + 6);
    EXPECT_EQ(labelOf(), plain);
    model.setHeaderData(0, Qt::Horizontal, 10 << 16, Qt::UserRole + 6);
    EXPECT_EQ(labelOf(), plain.adjusted(10, 0, -10, 0));
}

// With the table's grid, -1 colours every section. An invalid colour is no colour and paints
// none: filled with it, the section would be a black block under its black text.
TEST_F(HeaderTest, SectionColoursFillTheSectionsWithTheTablesGrid)
{
    header.setUseTableGrid(true);
    header.setSectionColor(Qt::red, -1);
    header.setSectionColor(QColor(), 3);
    QImage image(header.size(), QImage::Format_ARGB32_Premultiplied);
    header.render(&image);
    const auto cornerOf = [&](int logical) {
        return image.pixelColor(header.sectionViewportPosition(logical) + 3, 3);
    };
    EXPECT_EQ(cornerOf(0), QColor(Qt::red));
    EXPECT_EQ(cornerOf(7), QColor(Qt::red));
    EXPECT_NE(cornerOf(3), QColor(Qt::red));
    EXPECT_NE(cornerOf(3), QColor(Qt::black));
}

// The black section frame lies over the style's section; drawn first, the style's fill would
// cover it.
TEST_F(HeaderTest, TheSectionFrameIsDrawnOverTheStylesSection)
{
    header.setDrawSectionFrame(true);
    QImage image(header.size(), QImage::Format_ARGB32_Premultiplied);
    header.render(&image);
    const int middle = header.sectionViewportPosition(2) + header.sectionSize(2) / 2;
    EXPECT_EQ(image.pixelColor(middle, 0), QColor(Qt::black));
}

// A vertical header whose sections are all hidden shows one enabled empty section, also while
// the header itself is disabled.
TEST_F(HeaderTest, AnEmptyVerticalHeaderShowsOneEnabledSection)
{
    CorvaneHeaderView vertical(Qt::Vertical);
    QStandardItemModel rows(3, 1);
    vertical.setModel(&rows);
    vertical.resize(40, 200);
    for (int row = 0; row < 3; ++row)
        vertical.hideSection(row);
    vertical.setEnabled(false);
    const auto sections = SectionRecordingStyle::sectionsOf(&vertical);
    ASSERT_EQ(sections.size(), 1);
    const QStyleOptionHeader &empty = sections.first();
    EXPECT_TRUE(empty.text.isEmpty());
    EXPECT_EQ(empty.position, QStyleOptionHeader::OnlyOneSection);
    EXPECT_EQ(empty.rect, QRect(0, 0, vertical.viewport()->width(), 22));
    EXPECT_TRUE(empty.state & QStyle::State_Raised);
    EXPECT_TRUE(empty.state & QStyle::State_Enabled);
}

// A horizontal header whose sections are all hidden paints no section, but a resize drag in
// progress still shows its guide line.
TEST_F(HeaderTest, AnAllHiddenHorizontalHeaderStillShowsTheResizeGuide)
{
    header.show();
    const int border = header.sectionViewportPosition(1) + header.sectionSize(1) - 1;
    QTest::mousePress(header.viewport(), Qt::LeftButton, {}, QPoint(border, 10));
    for (int c = 0; c < header.count(); ++c)
        header.hideSection(c);
    const QImage image = header.viewport()->grab().toImage();
    QTest::mouseRelease(header.viewport(), Qt::LeftButton, {}, QPoint(border, 10));
    for (int y : {0, image.height() / 2, image.height() - 1})
        EXPECT_EQ(image.pixelColor(border, y), QColor(Qt::black)) << y;
    EXPECT_NE(image.pixelColor(border + 3, image.height() / 2), QColor(Qt::black));
}

TEST_F(HeaderTest, ZoomBackRestoresTheSizes)
{
    header.resizeSection(3, 77);
    const QByteArray before = header.saveState();
    header.zoom(2.0);
    EXPECT_EQ(header.sectionSize(3), 154);
    header.zoom(1.0);
    EXPECT_EQ(header.saveState(), before);

    // A size set while zoomed is the section's own: zooming back keeps it.
    header.zoom(2.0);
    header.resizeSection(3, 300);
    header.zoom(1.0);
    EXPECT_EQ(header.sectionSize(3), 300);
    EXPECT_EQ(header.sectionSize(4), 100);
}

} // namespace
