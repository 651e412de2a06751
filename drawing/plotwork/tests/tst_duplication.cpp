/*
 * Checks that plotwork items can be copied, overwritten and restored without losing data or
 * sharing it. A fixture fills one drawing with seven styled items, which the tests reach by index.
 * Copies come from clone, with or without a target drawing; assign overwrites an item in place;
 * createCoordData and setCoordData take and restore a snapshot. To compare, contentOf turns an
 * item into a list of strings, and the tests match the lists taken from two items or from one item
 * before and after a step. Ids, owners and change counts are checked separately.
 */
#include <GPlotwork.h>
#include <GVDICoordData.h>
#include <GVDIMoveVisitor.h>
#include <GVectorArc.h>
#include <GVectorCircle.h>
#include <GVectorHatch.h>
#include <GVectorPoint.h>
#include <GVectorPolyline.h>
#include <GVectorText.h>

#include <curves/CArc2d.h>
#include <curves/CLine2d.h>

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A closed outline of two lines and a half circle, so copies are tried on a curved edge as well as
// straight ones. With size 4 it runs from (0,0) to (4,0), along the arc about (4,2) with radius 2
// through (6,2) to (4,4), and straight back to (0,0). Each curve starts where the one before it
// ends.
vmk::CLoop triangle(double size)
{
    vmk::CLoop loop;
    loop.AddCurve(new vmk::CLine2d({0, 0}, {size, 0}));
    loop.AddCurve(new vmk::CArc2d({size, size / 2}, size / 2, -M_PI / 2, M_PI / 2));
    loop.AddCurve(new vmk::CLine2d({size, size}, {0, 0}));
    return loop;
}

// One item of every kind with geometry, style and host data that differ from a new item's.
class DuplicationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto line = make<GVectorLine>();
        line->setPoints({1, 2}, {3, 4});
        styleLine(*line);
        auto arc = make<GVectorArc>();
        // Ends 2 apart with radius 1 make a half circle. If the arc were refused, ASSERT would
        // leave SetUp and gtest would skip the test body, so no test would index a drawing that
        // was never filled.
        ASSERT_TRUE(arc->setArc({0, 0}, {2, 0}, 1, 1));
        styleLine(*arc);
        auto polyline = make<GVectorPolyline>();
        polyline->setPolyline(triangle(4));
        styleLine(*polyline);
        auto hatch = make<GVectorHatch>();
        hatch->setXPoly(triangle(2));
        hatch->setFillStyle(bsCross);
        auto point = make<GVectorPoint>();
        point->setPoint({5, 6}, 7, GVectorPoint::ptsDot);
        auto circle = make<GVectorCircle>();
        circle->setCircle({8, 9}, 2.5);
        circle->setLineWidth(3);
        circle->setLineStyle(psDash);
        auto text = make<GVectorText>();
        GTextParams params;
        params.text = QStringLiteral("Wall 墙");
        params.insertPt = {10, 11};
        params.angle = 0.5;
        params.height = 2;
        params.fontName = QStringLiteral("Sans");
        params.transparent = false;
        params.backColor = 0x00FF00;
        text->setText(params);
        // Ids 1 to 7 give "host 1" to "host 7" and tags 41 to 47, so data taken from the wrong
        // item shows up.
        for (auto *item : std::initializer_list<GPlotworkItem *>{
                 line.get(), arc.get(), polyline.get(), hatch.get(), point.get(), circle.get(),
                 text.get()}) {
            item->setExtData(QStringLiteral("host %1").arg(item->id()));
            item->setTag(40 + item->id());
        }
        // Adding comes last because the moves empty the pointers used above. The order fixes the
        // indices the tests rely on: 0 line, 1 arc, 2 polyline, 3 hatch, 4 point, 5 circle, 6
        // text.
        m_source.add(std::move(line));
        m_source.add(std::move(arc));
        m_source.add(std::move(polyline));
        m_source.add(std::move(hatch));
        m_source.add(std::move(point));
        m_source.add(std::move(circle));
        m_source.add(std::move(text));
    }

    // Passing the drawing to the constructor does not list the item there; SetUp still has to add
    // it. genID hands out a new id on each call, so the ids differ even though nothing has been
    // added yet.
    template<class T>
    std::unique_ptr<T> make()
    {
        return std::make_unique<T>(&m_source, m_source.genID(), 0x102030 + m_source.count());
    }

    // Serves line, arc and polyline through their common base. The two ends get different mark
    // styles and sizes so that they cannot be mistaken for each other.
    static void styleLine(GVectorLineBase &line)
    {
        line.setLineWidth(-3);
        line.setLineStyle(psDot);
        line.setStartMarkStyle(msArrow);
        line.setStartMarkSize(4);
        line.setEndMarkStyle(msSlash);
        line.setEndMarkSize(5);
    }

    // What a copy must repeat: every property, the grips and the box.
    static QStringList contentOf(const GPlotworkItem &item)
    {
        // The id must stay out of this list, because clones that receive a new id are still
        // expected to have equal content. Coordinates pass through QString::arg, whose default
        // format keeps six significant digits, so finer differences go unnoticed.
        QStringList content;
        for (GVDEPropType type : item.propTypes())
            content << QStringLiteral("%1=%2").arg(type).arg(item.propValue(type));
        for (int i = 0; i < item.gripCount(); ++i)
            content << QStringLiteral("grip %1,%2").arg(item.grip(i).x).arg(item.grip(i).y);
        const vmk::CBox2 box = item.outRect();
        content << QStringLiteral("box %1 %2 %3 %4")
                       .arg(box.min.x)
                       .arg(box.min.y)
                       .arg(box.max.x)
                       .arg(box.max.y);
        content << QStringLiteral("tag %1 scale %2 relation %3 enable %4")
                       .arg(item.tag())
                       .arg(item.currentScale())
                       .arg(item.relationID())
                       .arg(item.enableType());
        return content;
    }

    // gtest builds a new fixture for each test, so edits made by one test never reach another.
    GPlotwork m_source;
};

} // namespace

TEST_F(DuplicationTest, CloneWithoutTargetKeepsTheIdAndAddsNothing)
{
    for (int i = 0; i < m_source.count(); ++i) {
        const GPlotworkItem *item = m_source.item(i);
        const std::unique_ptr<GPlotworkItem> copy = item->clone();
        EXPECT_EQ(copy->id(), item->id());
        EXPECT_EQ(copy->owner(), nullptr);
        EXPECT_EQ(copy->itemType(), item->itemType());
        EXPECT_EQ(copy->displayLevel(), item->displayLevel());
        EXPECT_EQ(contentOf(*copy), contentOf(*item)) << "kind " << item->itemType();
    }
    EXPECT_EQ(m_source.count(), 7);
}

// The source still holds the original id, so the copy takes maxID instead: the first copy gets 8
// and maxID moves on to 9.
TEST_F(DuplicationTest, CloneIntoItsOwnDrawingTakesTheNextFreeId)
{
    // The bound is fixed at 7 because each pass appends a copy; testing against count() would
    // never end.
    for (int i = 0; i < 7; ++i) {
        const GPlotworkItem *item = m_source.item(i);
        const int formerMaxID = m_source.maxID();
        const int changes = m_source.changeCount();
        GPlotworkItem *copy = item->clone(m_source);
        EXPECT_EQ(copy->id(), formerMaxID);
        EXPECT_EQ(m_source.maxID(), formerMaxID + 1);
        EXPECT_EQ(m_source.item(m_source.count() - 1), copy);
        EXPECT_EQ(copy->owner(), &m_source);
        EXPECT_EQ(copy->layer(), item->layer());
        EXPECT_FALSE(copy->selected());
        EXPECT_GT(m_source.changeCount(), changes);
        EXPECT_EQ(contentOf(*copy), contentOf(*item)) << "kind " << item->itemType();
    }
}

TEST_F(DuplicationTest, CloneIntoAnotherDrawingKeepsAFreeId)
{
    GPlotwork target;
    const GPlotworkItem *text = m_source.item(6);
    GPlotworkItem *copy = text->clone(target);
    EXPECT_EQ(copy->id(), text->id());
    EXPECT_EQ(target.maxID(), text->id() + 1);
    EXPECT_EQ(copy->layer(), target.layers()->item(0)) << "a layer is one drawing's";
    EXPECT_EQ(contentOf(*copy), contentOf(*text));

    const GPlotworkItem *circle = m_source.item(5);
    // The text kept id 7, so maxID is 8 here. This point occupies the circle's id 6 and leaves
    // maxID alone, so the cloned circle has to become 8.
    target.add(std::make_unique<GVectorPoint>(&target, circle->id(), 0));
    const int formerMaxID = target.maxID();
    EXPECT_EQ(circle->clone(target)->id(), formerMaxID) << "the id is taken there";
    EXPECT_EQ(target.count(), 3);
}

TEST_F(DuplicationTest, CopiesOwnTheirGeometry)
{
    auto *polyline = static_cast<GVectorPolyline *>(m_source.item(2));
    auto *hatch = static_cast<GVectorHatch *>(m_source.item(3));
    auto *circle = static_cast<GVectorCircle *>(m_source.item(5));
    const QStringList before[] = {contentOf(*polyline), contentOf(*hatch), contentOf(*circle)};
    auto polylineCopy = polyline->clone();
    auto hatchCopy = hatch->clone();
    auto circleCopy = circle->clone();
    GVDIMoveVisitor move({0, 0}, {100, 0});
    polylineCopy->accept(move);
    hatchCopy->accept(move);
    circleCopy->accept(move);
    EXPECT_EQ(contentOf(*polyline), before[0]);
    EXPECT_EQ(contentOf(*hatch), before[1]);
    EXPECT_EQ(contentOf(*circle), before[2]);
    // Shows that the move really changes a copy; otherwise the unchanged originals would prove
    // nothing.
    EXPECT_NE(contentOf(*circleCopy), before[2]);
}

TEST_F(DuplicationTest, AssignFromAnotherKindTakesOnlyTheCommonData)
{
    auto *line = static_cast<GVectorLine *>(m_source.item(0));
    const GPlotworkItem *point = m_source.item(4);
    // Colour and host data come over, so the line now carries "host 5", while its own points,
    // width and id remain.
    line->assign(*point);
    EXPECT_EQ(line->color(), point->color());
    EXPECT_EQ(line->extData(), point->extData());
    EXPECT_EQ(line->xLine()->StartPoint(), vmk::CVec2(1, 2));
    EXPECT_EQ(line->lineWidth(), -3);
    EXPECT_EQ(line->id(), 1) << "the id stays";
}

TEST_F(DuplicationTest, StraightArcsCopyStraight)
{
    auto *arc = static_cast<GVectorArc *>(m_source.item(1));
    // Replaces the half circle from SetUp, so the clone has to carry the straight state and not
    // just the item kind.
    arc->setxLine(vmk::CLine2d({0, 0}, {5, 5}));
    const auto copy = arc->clone();
    EXPECT_FALSE(static_cast<GVectorArc &>(*copy).isArc());
    EXPECT_EQ(contentOf(*copy), contentOf(*arc));
}

// A line's data make an arc item that straight line: it no longer reports an arc, and it is
// saved and read back as the line rather than as an arc.
TEST_F(DuplicationTest, AssignFromALineMakesAnArcStraight)
{
    auto *arc = static_cast<GVectorArc *>(m_source.item(1));
    arc->assign(*m_source.item(0));
    ASSERT_FALSE(arc->isArc());
    EXPECT_EQ(arc->xLine()->Type(), vmk::kLine2dType);

    GPlotwork reread;
    ASSERT_TRUE(reread.loadFromBytes(m_source.saveToBytes())) << qPrintable(reread.loadError());
    const auto &readArc = static_cast<const GVectorArc &>(*reread.item(1));
    // The item keeps its arc kind although its curve is a line. The kind is asserted before the
    // arc's members are used because static_cast checks nothing.
    ASSERT_EQ(readArc.itemType(), vdiArc);
    EXPECT_FALSE(readArc.isArc());
    EXPECT_EQ(readArc.xLine()->Type(), vmk::kLine2dType);
    EXPECT_EQ(readArc.xLine()->StartPoint(), vmk::CVec2(1, 2));
    EXPECT_EQ(readArc.xLine()->EndPoint(), vmk::CVec2(3, 4));
}

TEST_F(DuplicationTest, SnapshotsUndoAnEdit)
{
    GVDIMoveVisitor move({0, 0}, {3, -2});
    for (int i = 0; i < m_source.count(); ++i) {
        GPlotworkItem *item = m_source.item(i);
        const QStringList before = contentOf(*item);
        const std::unique_ptr<GVDICoordData> snapshot = item->createCoordData();
        EXPECT_EQ(snapshot->iD(), item->id());
        item->accept(move);
        // Without a visible change from the move, the comparison after the restore would pass even
        // if setCoordData did nothing.
        ASSERT_NE(contentOf(*item), before) << "kind " << item->itemType();
        // Read after the move, so that only the restore can raise the count.
        const int changes = m_source.changeCount();
        item->setCoordData(*snapshot);
        EXPECT_EQ(contentOf(*item), before) << "kind " << item->itemType();
        EXPECT_GT(m_source.changeCount(), changes);
    }
}

// The test above only moves the text, so the angle gets a check of its own: 0.5 becomes 2.0 and
// must return to 0.5.
TEST_F(DuplicationTest, TextSnapshotsHoldTheAngle)
{
    auto *text = static_cast<GVectorText *>(m_source.item(6));
    const auto snapshot = text->createCoordData();
    text->setAngle(2.0);
    text->setCoordData(*snapshot);
    EXPECT_DOUBLE_EQ(text->textParams().angle, 0.5);
}

TEST_F(DuplicationTest, SnapshotsOfAnotherKindChangeNothing)
{
    const std::unique_ptr<GVDICoordData> snapshots[] = {m_source.item(1)->createCoordData(),
                                                        m_source.item(3)->createCoordData(),
                                                        m_source.item(4)->createCoordData()};
    // Line, polyline, circle and text. The arc, hatch and point are left out because one of the
    // snapshots would fit them, so all twelve pairs tried here are mismatched, including an arc's
    // snapshot on a line.
    const int targets[] = {0, 2, 5, 6};
    for (int target : targets) {
        GPlotworkItem *item = m_source.item(target);
        const QStringList before = contentOf(*item);
        const int changes = m_source.changeCount();
        for (const auto &snapshot : snapshots)
            item->setCoordData(*snapshot);
        EXPECT_EQ(contentOf(*item), before) << "kind " << item->itemType();
        // A snapshot that does not fit must not count as a change either, unlike a restore that
        // succeeds.
        EXPECT_EQ(m_source.changeCount(), changes);
    }
}
