// The factory registry and what every item offers its host: removal, text attributes,
// selection, drawing by state, host numbers, the viewport border and tagged texts.
#include "PaintRecorder.h"
#include "StreamBuilder.h"

#include <GPlotwork.h>
#include <GVDIFactory.h>
#include <GVectorArc.h>
#include <GVectorCircle.h>
#include <GVectorHatch.h>
#include <GVectorPoint.h>
#include <GVectorPolyline.h>
#include <GVectorText.h>
#include <GVectorVPBorder.h>

#include <curves/CLine2d.h>
#include <objects/GeometryType.h>

#include <gtest/gtest.h>

namespace {

std::vector<PaintCall> recordDraw(const GPlotworkItem &item, bool elastic)
{
    return recordPainting(100, 100, 1.0, [&](QPainter *dc, const GCoordTrans &trans) {
        item.draw(dc, trans, elastic);
    });
}

QByteArray streamOfKind(int kind)
{
    return StreamBuilder()
        .header("2.0")
        .layerZeroBlock()
        .i32(1)
        .itemHeader("2.0", kind, 5)
        .linePayload(0, 0, 10, 0)
        .bytes();
}

GTextParams wallText()
{
    GTextParams params;
    params.text = "Wall";
    params.insertPt = {10, 50};
    params.height = 12;
    params.fontName = "DejaVu Sans";
    params.backColor = 0x00FF00;
    params.transparent = true;
    return params;
}

} // namespace

TEST(Factories, OnePerKindWithItsDisplayLevel)
{
    const int levels[] = {3, 2, 1, 1, 0, 1, 1};
    for (int kind = 0; kind < 7; ++kind) {
        const GVDIFactory *factory = GetVDIFacorty(kind);
        ASSERT_NE(factory, nullptr) << kind;
        EXPECT_EQ(factory->type(), kind);
        EXPECT_EQ(factory->displayLevel(), levels[kind]) << kind;
        GPlotwork drawing;
        const auto item = factory->createItem(&drawing, 12, 0x123456);
        EXPECT_EQ(item->itemType(), kind);
        EXPECT_EQ(item->id(), 12);
        EXPECT_EQ(item->color(), 0x123456);
        EXPECT_EQ(item->displayLevel(), levels[kind]);
        EXPECT_EQ(item->layer(), drawing.layers()->curLayer());
        EXPECT_EQ(item->hasTextAttr(), kind == vdiText);
        EXPECT_TRUE(item->pastable());
    }
    EXPECT_EQ(GetVDIFacorty(7), nullptr);
    EXPECT_EQ(GetVDIFacorty(-1), nullptr);
    EXPECT_EQ(GVDIFactory::maxDisplayLevel(), 3);
}

// A new line has the empty line and a new arc the empty arc; initXLine brings an item back to
// that state without a change report, and its two-point form changes nothing.
TEST(Factories, NewLinesAndArcsHaveTheirKindsEmptyCurve)
{
    GPlotwork drawing;
    const auto line = GetVDIFacorty(vdiLine)->createItem(&drawing, 1, 0);
    const auto arc = GetVDIFacorty(vdiArc)->createItem(&drawing, 2, 0);
    auto &asLine = static_cast<GVectorLine &>(*line);
    auto &asArc = static_cast<GVectorArc &>(*arc);
    EXPECT_EQ(asLine.xLine()->Type(), vmk::kLine2dType);
    EXPECT_EQ(asArc.xLine()->Type(), vmk::kArc2dType);
    EXPECT_TRUE(asArc.isArc());

    asLine.setPoints({1, 2}, {3, 4});
    asArc.setxLine(vmk::CLine2d({1, 2}, {3, 4}));
    EXPECT_FALSE(asArc.isArc());
    const int changes = drawing.changeCount();
    asLine.initXLine({5, 5}, {6, 6});
    EXPECT_EQ(asLine.xLine()->EndPoint(), vmk::CVec2(3, 4)) << "the two-point form does nothing";
    asLine.initXLine();
    asArc.initXLine();
    EXPECT_EQ(drawing.changeCount(), changes);
    EXPECT_EQ(asLine.xLine()->StartPoint(), vmk::CVec2(0, 0));
    EXPECT_EQ(asLine.xLine()->EndPoint(), vmk::CVec2(0, 0));
    EXPECT_EQ(asArc.xLine()->Type(), vmk::kArc2dType);
    EXPECT_TRUE(asArc.isArc());
}

// A second factory for a registered kind does not replace the first; a factory for a new kind
// makes the stream reader read that kind while it lives, and leaves the registry with it.
TEST(Factories, RegisteredAtRunTime)
{
    GVDIFactory *lines = GetVDIFacorty(vdiLine);
    {
        GVectorLineFactory second;
        EXPECT_EQ(GetVDIFacorty(vdiLine), lines);
    }
    EXPECT_EQ(GetVDIFacorty(vdiLine), lines) << "the registered factory outlives the second";

    GPlotwork drawing;
    EXPECT_FALSE(drawing.loadFromBytes(streamOfKind(7)));
    {
        GVDIItemFactory<GVectorLine, EnVDIType(7), 1> kindSeven;
        EXPECT_EQ(GetVDIFacorty(7), &kindSeven);
        const GVDIItemFactory<GVectorLine, EnVDIType(7), 1> copy(kindSeven);
        EXPECT_EQ(GetVDIFacorty(7), &kindSeven) << "a copy registers nothing";
        EXPECT_TRUE(drawing.loadFromBytes(streamOfKind(7))) << drawing.loadError().toStdString();
        EXPECT_EQ(drawing.count(), 1);
    }
    EXPECT_EQ(GetVDIFacorty(7), nullptr);
    EXPECT_FALSE(drawing.loadFromBytes(streamOfKind(7)));
}

// Host numbers are stored, travel in the stream where it has room for them, and count no
// change; the block name is the host's alone.
TEST(Factories, HostNumbers)
{
    GPlotwork drawing;
    auto arc = std::make_unique<GVectorArc>(&drawing, 1, 0);
    ASSERT_TRUE(arc->setArc({0, 0}, {10, 0}, 5, 1));
    GVectorArc *item = arc.get();
    drawing.add(std::move(arc));
    const int changes = drawing.changeCount();
    item->setBlockName("door");
    item->setBlockTypeID(7);
    item->setBlockID(8);
    item->setRelationID(9);
    item->setEnableType(10);
    EXPECT_EQ(drawing.changeCount(), changes);
    EXPECT_EQ(item->blockName(), "door");
    GPlotwork copy(drawing);
    const GPlotworkItem &read = *copy.item(0);
    EXPECT_EQ(read.blockTypeID(), 7);
    EXPECT_EQ(read.blockID(), 8);
    EXPECT_EQ(read.relationID(), 9);
    EXPECT_EQ(read.enableType(), 10);
    EXPECT_TRUE(read.blockName().isEmpty());
}

// draw picks the drawing by the item's state: elastic exclusive-or in white, selected in the
// selection colour, otherwise the item's own colour.
TEST(Factories, DrawByState)
{
    GPlotwork drawing;
    auto line = std::make_unique<GVectorLine>(&drawing, 1, 0x00FF00);
    line->setPoints({10, 10}, {90, 10});
    GVectorLine *item = line.get();
    drawing.add(std::move(line));
    struct Case
    {
        bool selected, elastic;
        QColor colour;
        QPainter::CompositionMode composition;
    };
    const Case cases[] = {
        {false, false, Qt::green, QPainter::CompositionMode_SourceOver},
        {true, false, Qt::blue, QPainter::CompositionMode_SourceOver},
        {true, true, Qt::white, QPainter::RasterOp_SourceXorDestination},
    };
    for (const Case &c : cases) {
        item->setSelected(c.selected);
        const auto calls = recordDraw(*item, c.elastic);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].pen.color(), c.colour);
        EXPECT_EQ(calls[0].composition, c.composition);
    }
}

// A tagged text is drawn on an opaque red cell even when transparent; selected, it keeps its
// own background settings. Its rubber band is its outline.
TEST(Factories, TaggedTextsStandOut)
{
    GPlotwork drawing;
    auto text = std::make_unique<GVectorText>(&drawing, 1, 0);
    text->setText(wallText());
    GVectorText *item = text.get();
    drawing.add(std::move(text));
    EXPECT_EQ(recordDraw(*item, false).size(), 1u) << "transparent: the text alone";
    item->setTag(5);
    const auto tagged = recordDraw(*item, false);
    ASSERT_EQ(tagged.size(), 2u);
    EXPECT_EQ(tagged[0].kind, PaintCall::Rects);
    EXPECT_EQ(tagged[0].brush.color(), QColor(Qt::red));
    EXPECT_EQ(tagged[1].kind, PaintCall::Text);
    item->setSelected(true);
    EXPECT_EQ(recordDraw(*item, false).size(), 1u) << "selected: its own transparency";

    const auto band = recordDraw(*item, true);
    ASSERT_EQ(band.size(), 1u);
    EXPECT_EQ(band[0].kind, PaintCall::Polyline);
    EXPECT_EQ(band[0].points.first(), band[0].points.last()) << "closed, its first edge once";
    EXPECT_EQ(band[0].composition, QPainter::RasterOp_SourceXorDestination);
    EXPECT_TRUE(band[0].bounds.contains(QPointF(12, 52))) << "around the text's first letter";
}

// A viewport border is a polyline: it is written as one and read back as one.
TEST(Factories, ViewportBorderTravelsAsAPolyline)
{
    GPlotwork drawing;
    vmk::CLoop frame;
    frame.AddCurve(new vmk::CLine2d({0, 0}, {40, 0}));
    frame.AddCurve(new vmk::CLine2d({40, 0}, {40, 30}));
    auto border = std::make_unique<GVectorVPBorder>(&drawing, 3, 0x00FFFF);
    border->setPolyline(frame);
    border->setLineWidth(-2);
    drawing.add(std::move(border));
    EXPECT_EQ(drawing.item(0)->itemType(), vdiPolyline);
    EXPECT_EQ(drawing.item(0)->outRect(), vmk::CBox2({0, 0}, {40, 30}));

    GPlotwork copy(drawing);
    ASSERT_EQ(copy.count(), 1);
    const auto *read = dynamic_cast<const GVectorPolyline *>(copy.item(0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(dynamic_cast<const GVectorVPBorder *>(read), nullptr);
    EXPECT_EQ(read->polyline().CoedgeCount(), 2);
    EXPECT_EQ(read->lineWidth(), -2);
    EXPECT_EQ(copy.saveToBytes(), drawing.saveToBytes());
}
