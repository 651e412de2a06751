// The multi-row header: how captions merge into spans, hit testing against the painted
// rectangles, visual order and span moves.
#include "CorvaneMultiHeaderView.h"
#include "SectionRecordingStyle.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct Layout
{
    QString caption;
    int top, left, bottom, right;

    bool operator==(const Layout &o) const
    {
        return caption == o.caption && top == o.top && left == o.left && bottom == o.bottom &&
               right == o.right;
    }
};

std::ostream &operator<<(std::ostream &out, const Layout &l)
{
    return out << l.caption.toStdString() << " (" << l.top << "," << l.left << ")-(" << l.bottom
               << "," << l.right << ")";
}

std::vector<Layout> layoutOf(const CorvaneMultiHeaderView &header)
{
    std::vector<Layout> result;
    for (const CorvaneHeaderSpan &s : header.spans())
        result.push_back({s.caption(), s.top(), s.left(), s.bottom(), s.right()});
    std::sort(result.begin(), result.end(), [](const Layout &a, const Layout &b) {
        return std::tie(a.top, a.left) < std::tie(b.top, b.left);
    });
    return result;
}

class MultiHeaderTest : public ::testing::Test
{
protected:
    void setCaptions(const QStringList &captions)
    {
        model.setColumnCount(captions.size());
        model.setRowCount(2);
        for (int c = 0; c < captions.size(); ++c)
            model.setHeaderData(c, Qt::Horizontal, captions[c]);
        header.resize(800, 60);
        header.setModel(&model);
        header.rebuildSpans();
    }

    // Every grid cell of the visible sections is covered by exactly one span.
    void expectTiling()
    {
        const int levels = header.gridRowCount();
        for (int row = 0; row < levels; ++row) {
            for (int column = 0; column < header.count(); ++column) {
                int covering = 0;
                for (const CorvaneHeaderSpan &s : header.spans())
                    covering += s.covers(row, column);
                EXPECT_EQ(covering, 1) << "cell " << row << "," << column;
            }
        }
    }

    int spanIndex(const QString &caption) const
    {
        for (size_t i = 0; i < header.spans().size(); ++i)
            if (header.spans()[i].caption() == caption)
                return int(i);
        return -1;
    }

    // Selects the span with a click, then drags it along to toX in steps; released there when
    // release is on.
    void dragSpan(const QString &caption, int toX, bool release = true)
    {
        const QPoint start = header.spanRect(spanIndex(caption)).center();
        QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, start);
        QTest::mousePress(header.viewport(), Qt::LeftButton, {}, start);
        for (int x = start.x(); x != toX;) {
            x += qBound(-15, toX - x, 15);
            QMouseEvent move(QEvent::MouseMove, QPoint(x, start.y()), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(header.viewport(), &move);
        }
        if (release)
            QTest::mouseRelease(header.viewport(), Qt::LeftButton, {}, QPoint(toX, start.y()));
    }

    QStandardItemModel model;
    CorvaneMultiHeaderView header{Qt::Horizontal};
};

struct CaptionCase
{
    const char *name;
    QStringList captions;
    std::vector<Layout> spans;
};

class CaptionMerging : public MultiHeaderTest, public ::testing::WithParamInterface<CaptionCase>
{};

TEST_P(CaptionMerging, GivesTheseSpans)
{
    const CaptionCase c = GetParam();
    setCaptions(c.captions);
    EXPECT_EQ(layoutOf(header), c.spans) << c.name;
    expectTiling();
}

INSTANTIATE_TEST_SUITE_P(
    Captions, CaptionMerging,
    ::testing::Values(
        CaptionCase{"shared outer caption",
                    {"A|x", "A|y", "B"},
                    {{"A", 0, 0, 0, 1}, {"B", 0, 2, 1, 2}, {"x", 1, 0, 1, 0}, {"y", 1, 1, 1, 1}}},
        CaptionCase{"different heights stay apart",
                    {"A", "A|x"},
                    {{"A", 0, 0, 1, 0}, {"A", 0, 1, 0, 1}, {"x", 1, 1, 1, 1}}},
        CaptionCase{"empty captions never merge",
                    {"|x", "|y"},
                    {{"", 0, 0, 0, 0}, {"", 0, 1, 0, 1}, {"x", 1, 0, 1, 0}, {"y", 1, 1, 1, 1}}},
        CaptionCase{"one caption over everything", {"T", "T"}, {{"T", 0, 0, 0, 1}}},
        CaptionCase{"corner-touching captions stay apart",
                    {"P|Q", "Q|P"},
                    {{"P", 0, 0, 0, 0}, {"Q", 0, 1, 0, 1}, {"Q", 1, 0, 1, 0}, {"P", 1, 1, 1, 1}}},
        CaptionCase{"three levels, short caption fills down",
                    {"W|L|a", "W|L|b", "W|H", "Z"},
                    {{"W", 0, 0, 0, 2},
                     {"Z", 0, 3, 2, 3},
                     {"L", 1, 0, 1, 1},
                     {"H", 1, 2, 2, 2},
                     {"a", 2, 0, 2, 0},
                     {"b", 2, 1, 2, 1}}}));

// A header text changed without a signal: updateSectionCaption renames the section's spans in
// place (the layout stays) and repaints the header.
struct CaptionChangeCase
{
    const char *name;
    QStringList captions;
    int section;
    QString text;
    std::vector<Layout> spans;
};

class CaptionChange : public MultiHeaderTest,
                      public ::testing::WithParamInterface<CaptionChangeCase>
{};

TEST_P(CaptionChange, RenamesTheSectionsSpansAndRepaints)
{
    const CaptionChangeCase c = GetParam();
    setCaptions(c.captions);
    header.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&header));
    QApplication::processEvents();

    struct PaintSeen : QObject
    {
        bool painted = false;
        bool eventFilter(QObject *, QEvent *event) override
        {
            painted |= event->type() == QEvent::Paint;
            return false;
        }
    } paints;
    header.viewport()->installEventFilter(&paints);
    {
        const QSignalBlocker quiet(model);
        model.setHeaderData(c.section, Qt::Horizontal, c.text);
    }
    header.updateSectionCaption(c.section);
    QApplication::processEvents();

    EXPECT_EQ(layoutOf(header), c.spans) << c.name;
    EXPECT_TRUE(paints.painted) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Captions, CaptionChange,
    ::testing::Values(
        CaptionChangeCase{"section starting its spans",
                          {"A|x", "B|y"},
                          1,
                          "C|z",
                          {{"A", 0, 0, 0, 0}, {"C", 0, 1, 0, 1}, {"x", 1, 0, 1, 0}, {"z", 1, 1, 1, 1}}},
        CaptionChangeCase{"section inside merged spans renames them",
                          {"A|x", "A|x"},
                          1,
                          "B|y",
                          {{"B", 0, 0, 0, 1}, {"y", 1, 0, 1, 1}}},
        CaptionChangeCase{"section inside a merged outer span",
                          {"A|x", "A|y"},
                          1,
                          "B|z",
                          {{"B", 0, 0, 0, 1}, {"x", 1, 0, 1, 0}, {"z", 1, 1, 1, 1}}},
        CaptionChangeCase{"parts beyond the last level are dropped",
                          {"A|x", "B|y"},
                          0,
                          "C|z|w",
                          {{"C", 0, 0, 0, 0}, {"B", 0, 1, 0, 1}, {"z", 1, 0, 1, 0}, {"y", 1, 1, 1, 1}}},
        CaptionChangeCase{"one part renames the span the section starts",
                          {"A", "B"},
                          1,
                          "C",
                          {{"A", 0, 0, 0, 0}, {"C", 0, 1, 0, 1}}},
        CaptionChangeCase{"one part inside a merged span changes nothing",
                          {"T", "T"},
                          1,
                          "U",
                          {{"T", 0, 0, 0, 1}}}));

TEST_F(MultiHeaderTest, CornerTouchingSpansNeverMerge)
{
    const CorvaneHeaderSpan a(0, 0, 1, 1, QStringLiteral("P"), 0);
    const CorvaneHeaderSpan diagonal(1, 1, 1, 1, QStringLiteral("P"), 1);
    EXPECT_EQ(a.mergeRelation(diagonal), CorvaneHeaderSpan::AdjacentUnequal);
    const CorvaneHeaderSpan right(0, 1, 1, 1, QStringLiteral("P"), 1);
    EXPECT_EQ(a.mergeRelation(right), CorvaneHeaderSpan::ExtendRight);
    const CorvaneHeaderSpan below(1, 0, 1, 1, QStringLiteral("P"), 1);
    EXPECT_EQ(a.mergeRelation(below), CorvaneHeaderSpan::ExtendBottom);
}

TEST_F(MultiHeaderTest, HitTestingFindsTheSpanPaintedThere)
{
    setCaptions({"A|x", "A|y", "B|z", "B|w", "C"});
    header.setLevelMinimumHeights({37});
    header.rebuildSpans();
    ASSERT_EQ(header.levelHeaders().size(), 1);
    EXPECT_EQ(header.levelExtent(0), 37);
    for (int i = 0; i < int(header.spans().size()); ++i) {
        const QRect rect = header.spanRect(i);
        ASSERT_TRUE(rect.isValid()) << i;
        EXPECT_EQ(header.spanIndexAt(rect.center()), i) << i;
        // Just inside the bottom edge of the level is still this span.
        EXPECT_EQ(header.spanIndexAt(QPoint(rect.center().x(), rect.bottom())), i) << i;
    }
    EXPECT_EQ(header.spanRect(0).height(), 37);
    // The innermost level takes what the others leave, and one pixel more.
    EXPECT_EQ(header.spanRect(header.spanAt(0, 1)).height(), header.viewport()->height() - 37 + 1);
}

TEST_F(MultiHeaderTest, ScrolledPastEverySectionLaysOutNone)
{
    setCaptions({"A|x", "A|y", "B"});
    header.setOffset(header.length() + 10);
    header.layoutVisibleSpans();
    EXPECT_TRUE(header.spans().empty());
    header.setOffset(0);
    header.layoutVisibleSpans();
    EXPECT_FALSE(header.spans().empty());
}

// A span scrolled partly under the frozen sections is drawn from just after them.
TEST_F(MultiHeaderTest, ASpanPartlyUnderTheFrozenSectionsStartsAfterThem)
{
    setCaptions({"F", "A|x", "A|y", "B|z"});
    header.setFixedSectionCount(1);
    header.setOffset(50);
    header.layoutVisibleSpans();
    const auto sections = SectionRecordingStyle::sectionsOf(&header);
    ASSERT_TRUE(sections.contains(1));
    EXPECT_EQ(sections.value(1).rect.left(), header.frozenExtent() + 1);
    EXPECT_EQ(sections.value(0).rect.left(), 0);
}

TEST_F(MultiHeaderTest, SpansFollowTheVisualOrder)
{
    setCaptions({"A|a", "B|b", "C|c", "D|d"});
    header.moveSection(0, 2);
    header.layoutVisibleSpans();
    for (int v = 0; v < 4; ++v) {
        const int index = header.spanAt(v, 1);
        ASSERT_GE(index, 0) << v;
        EXPECT_EQ(header.spans()[size_t(index)].section(), header.logicalIndex(v)) << v;
    }
    expectTiling();
}

TEST_F(MultiHeaderTest, PressingASpanSelectsItsChildrenAndCompleteParents)
{
    setCaptions({"A|x", "A|y", "B|z"});
    header.show();
    QSignalSpy pressed(&header, &CorvaneMultiHeaderView::headerSpanPressed);
    const auto indexOf = [&](const QString &caption) {
        for (size_t i = 0; i < header.spans().size(); ++i)
            if (header.spans()[i].caption() == caption)
                return int(i);
        return -1;
    };
    header.setSectionsMovable(false);
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                      header.spanRect(indexOf("A")).center());
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed[0][0].toInt(), 0);
    EXPECT_EQ(pressed[0][2].toInt(), 1);
    for (const char *caption : {"A", "x", "y"})
        EXPECT_TRUE(header.spans()[size_t(indexOf(caption))].isSelected()) << caption;
    EXPECT_FALSE(header.spans()[size_t(indexOf("B"))].isSelected());

    QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                      header.spanRect(indexOf("z")).center());
    EXPECT_FALSE(header.spans()[size_t(indexOf("A"))].isSelected());
    EXPECT_TRUE(header.spans()[size_t(indexOf("z"))].isSelected());
    // z is B's only child: B is complete and selected too.
    EXPECT_TRUE(header.spans()[size_t(indexOf("B"))].isSelected());
}

TEST_F(MultiHeaderTest, MovingASpanMovesItsSectionsTogetherButNotOntoFrozenOnes)
{
    setCaptions({"F", "A|x", "A|y", "B|z", "C|c"});
    header.setFixedSectionCount(1);
    header.rebuildSpans();
    header.show();
    QSignalSpy moved(&header, &CorvaneHeaderView::sectionMoved);
    // A (sections 1 and 2) after B (section 3): onto the second half of C's section 4's left.
    const int pastB = header.sectionViewportPosition(3) + header.sectionSize(3) - 10;
    dragSpan(QStringLiteral("A"), pastB);
    EXPECT_EQ(moved.count(), 2);
    EXPECT_EQ(header.logicalIndex(1), 3);
    EXPECT_EQ(header.logicalIndex(2), 1);
    EXPECT_EQ(header.logicalIndex(3), 2);
    // The moved span and its children stay selected at their new place, the others do not.
    for (const char *caption : {"A", "x", "y"})
        EXPECT_TRUE(header.spans()[size_t(spanIndex(caption))].isSelected()) << caption;
    for (const char *caption : {"F", "B", "z", "C"})
        EXPECT_FALSE(header.spans()[size_t(spanIndex(caption))].isSelected()) << caption;
    EXPECT_EQ(header.spanRect(spanIndex("A")).left(), header.sectionViewportPosition(1));

    moved.clear();
    dragSpan(QStringLiteral("C"), 20);
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(header.logicalIndex(0), 0);
}

// In a scrolled header the drop target follows the pointer: the middle of the section under it is
// taken where the section is drawn. Taken at its unscrolled position (30 pixels further right),
// a drop just past B's drawn middle would fall before it, into A itself, and be refused.
TEST_F(MultiHeaderTest, AScrolledHeaderDropsWhereThePointerIs)
{
    setCaptions({"A|x", "A|y", "B", "C"});
    header.show();
    header.setOffset(30);
    header.layoutVisibleSpans();
    const int drawnMiddleOfB = header.sectionViewportPosition(2) + header.sectionSize(2) / 2;
    dragSpan(QStringLiteral("A"), drawnMiddleOfB + 15);
    EXPECT_EQ(header.logicalIndex(0), 2);
    EXPECT_EQ(header.logicalIndex(1), 0);
    EXPECT_EQ(header.logicalIndex(2), 1);
}

// A span dragged to where it may not go and released over the section it was pressed on counts
// as a click on that section.
TEST_F(MultiHeaderTest, ARefusedDragReleasedOnThePressedSectionIsAClick)
{
    setCaptions({"A|x", "A|y", "B|z"});
    header.show();
    QSignalSpy clicked(&header, &CorvaneHeaderView::sectionClicked);
    int a = -1;
    for (size_t i = 0; i < header.spans().size(); ++i)
        if (header.spans()[i].caption() == QStringLiteral("A"))
            a = int(i);
    ASSERT_GE(a, 0);
    const QPoint onSection1(header.sectionViewportPosition(1) + 50,
                            header.spanRect(a).center().y());
    QTest::mousePress(header.viewport(), Qt::LeftButton, {}, onSection1);
    for (const int dx : {20, 40, 0}) {
        QMouseEvent move(QEvent::MouseMove, onSection1 + QPoint(dx, 0), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(header.viewport(), &move);
    }
    ASSERT_TRUE(header.testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(header.cursor().shape(), Qt::ForbiddenCursor); // into the middle of itself
    QTest::mouseRelease(header.viewport(), Qt::LeftButton, {}, onSection1);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][0].toInt(), 1);
    EXPECT_EQ(header.sortIndicatorSection(), 1);
    EXPECT_EQ(header.logicalIndex(1), 1);
    // The forbidden cursor stays until the pointer moves on without a button.
    EXPECT_EQ(header.cursor().shape(), Qt::ForbiddenCursor);
    QMouseEvent hover(QEvent::MouseMove, onSection1 + QPoint(5, 0), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(header.viewport(), &hover);
    EXPECT_NE(header.cursor().shape(), Qt::ForbiddenCursor);
}

// A frozen span on the moving span's level is a sibling like any other: dragging to its edge
// shows no forbidden cursor, and the drop on the frozen part is refused without a click.
TEST_F(MultiHeaderTest, DraggingOntoAFrozenSiblingIsAllowedButTheDropIsRefused)
{
    setCaptions({"F", "A|x", "A|y"});
    header.setFixedSectionCount(1);
    header.rebuildSpans();
    header.show();
    QSignalSpy moved(&header, &CorvaneHeaderView::sectionMoved);
    QSignalSpy clicked(&header, &CorvaneHeaderView::sectionClicked);
    dragSpan(QStringLiteral("A"), header.sectionSize(0) / 4, false);
    EXPECT_NE(header.cursor().shape(), Qt::ForbiddenCursor);
    clicked.clear(); // the click that selected A
    QTest::mouseRelease(
        header.viewport(), Qt::LeftButton, {},
        QPoint(header.sectionSize(0) / 4, header.spanRect(spanIndex("A")).center().y()));
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(header.logicalIndex(0), 0);
}

// The black section frame lies over the style's section: drawn before it, the section's own
// fill would cover the frame's lines and the frame would not show.
TEST_F(MultiHeaderTest, TheSectionFrameIsDrawnOverTheStylesSection)
{
    setCaptions({"A|x", "A|y", "B"});
    header.setDrawSectionFrame(true);
    const QRect a = header.spanRect(spanIndex("A"));
    const QPoint topEdge(a.center().x(), a.top());
    QImage image(header.size(), QImage::Format_ARGB32_Premultiplied);
    header.render(&image);
    EXPECT_EQ(image.pixelColor(topEdge + header.viewport()->pos()), QColor(Qt::black));

    QImage frameFirst(a.size() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    frameFirst.fill(Qt::white);
    QPainter painter(&frameFirst);
    const QRect rect(QPoint(0, 0), a.size());
    painter.setPen(Qt::black);
    painter.drawLine(rect.topLeft(), rect.topRight());
    QStyleOptionHeader option;
    option.initFrom(&header);
    option.rect = rect;
    header.style()->drawControl(QStyle::CE_Header, &option, &painter, &header);
    painter.end();
    EXPECT_NE(frameFirst.pixelColor(rect.center().x(), 0), QColor(Qt::black));
}

// A label is inset by the cell margin the model gives its headers (role 262 of section 0, bits
// 16 to 23), highlighted or not; without one it takes the style's whole label rectangle.
TEST_F(MultiHeaderTest, LabelsAreInsetByTheHeadersCellMargin)
{
    setCaptions({"A|x", "A|y", "B"});
    const auto labelOf = [&](const QString &caption) {
        SectionRecordingStyle style;
        style.render(&header);
        return style.textRects.value(caption);
    };
    const QRect plain = labelOf("x");
    const QRect x = header.spanRect(spanIndex("x"));
    EXPECT_EQ(plain.left(), x.left());
    EXPECT_EQ(plain.right(), x.right());
    model.setHeaderData(0, Qt::Horizontal, 10 << 16, Qt::UserRole + 6);
    EXPECT_EQ(labelOf("x"), plain.adjusted(10, 0, -10, 0));
}

// Reaches the header's protected selection region.
struct SelectionRegion : CorvaneMultiHeaderView
{
    static QRegion of(const CorvaneMultiHeaderView &header, const QItemSelection &selection)
    {
        return (header.*(&SelectionRegion::visualRegionForSelection))(selection);
    }
};

// The region of a selection runs across the header's drawn thickness, and along from the first
// to the last of the selected sections in visual order, also when moves reversed them (taking
// the first column's and the last column's positions as they come would give no region at all).
TEST_F(MultiHeaderTest, SelectionRegionCoversTheSelectedSectionsAcrossTheDrawnThickness)
{
    setCaptions({"A|a", "A|b", "C", "D"});
    const auto region = [&](int first, int last) {
        return SelectionRegion::of(header,
                                   QItemSelection(model.index(0, first), model.index(1, last)))
            .boundingRect();
    };
    const QRect one = region(1, 1);
    EXPECT_EQ(one, QRect(header.sectionViewportPosition(1), 0, header.sectionSize(1),
                         header.drawWidth()));

    header.moveSection(2, 1); // visual order 0, 2, 1, 3
    const QRect reversed = region(1, 2);
    EXPECT_EQ(reversed.left(), header.sectionViewportPosition(2));
    EXPECT_EQ(reversed.right(), header.sectionViewportPosition(1) + header.sectionSize(1) - 1);
    EXPECT_TRUE(region(3, 3).isValid());
}

} // namespace
