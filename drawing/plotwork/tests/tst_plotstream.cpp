/*
 * Checks that plot streams are read, written and refused as agreed, byte by byte. Most tests
 * compose a stream with StreamBuilder, load it into a GPlotwork and compare the fields, the item
 * count and the load error; others fill a drawing through its setters, save it and read the bytes
 * back. A third path hands the same bytes to drawingBodyGeometries, which gives curves and loops
 * without the test going through a drawing. The tests share two sources, a one-line stream with
 * item id 5 and a drawing with seven items of different kinds, so a change to either shifts
 * expected ids, counts and positions in several tests.
 */
#include "StreamBuilder.h"

#include <DrawingBodyGeometry.h>
#include <GPlotwork.h>
#include <GVectorArc.h>
#include <GVectorCircle.h>
#include <GVectorHatch.h>
#include <GVectorPoint.h>
#include <GVectorPolyline.h>
#include <GVectorText.h>
#include <PlotStream.h>

#include <curves/CArc2d.h>
#include <curves/CLine2d.h>
#include <curves/GCurve2dBuilder.h>
#include <objects/GeometryType.h>

#include <QBuffer>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// The version goes to the header, the item header and the line payload alike, because each of them
// has a layout that depends on it; passing different versions would put the reader out of step.
// The item's id 5 is the reason the loading test expects a maxID of 6.
QByteArray oneLineStream(const QByteArray &version)
{
    return StreamBuilder()
        .header(version)
        .layerZeroBlock()
        .i32(1)
        .itemHeader(version, vdiLine, 5)
        .linePayload(0, 0, 10, 0, -1, version)
        .bytes();
}

// A drawing holding one item of every kind the stream carries.
void fillWithEveryKind(GPlotwork &drawing)
{
    // Items get ids 1 to 7 in the order they are added, so item(3) is the hatch and item(6) the
    // text; tests rely on these positions. A new kind is best appended, and the counts that expect
    // 7 items must then follow.
    auto line = std::make_unique<GVectorLine>(&drawing, 1, 0x0000FF);
    line->setPoints({0, 0}, {100, 50});
    line->setLineWidth(-3);
    drawing.add(std::move(line));

    auto arc = std::make_unique<GVectorArc>(&drawing, 2, 0x00FF00);
    // The chord is 20 long and the radius 15, more than half the chord, so such an arc exists. A
    // failing ASSERT here leaves only this helper, and the calling test goes on with a partly
    // filled drawing.
    ASSERT_TRUE(arc->setArc({10, 10}, {30, 10}, 15, 3));
    drawing.add(std::move(arc));

    vmk::CLoop chain;
    chain.AddCurve(new vmk::CLine2d({0, 0}, {50, 0}));
    // The ends are 40 apart and the radius is 20, exactly half of that, so this piece is a half
    // circle. It starts at (50, 0), where the line before it ends, which keeps the chain
    // connected.
    chain.AddCurve(new vmk::CArc2d(*vmk::GCurve2dBuilder::CreateCurve({50, 0}, {50, 40}, 20, 1)));
    auto polyline = std::make_unique<GVectorPolyline>(&drawing, 3, 0x123456);
    polyline->setPolyline(chain);
    polyline->setStartMarkStyle(msDot);
    polyline->setStartMarkSize(4);
    polyline->setEndMarkStyle(msArrow);
    polyline->setEndMarkSize(6);
    drawing.add(std::move(polyline));

    // The polyline was set from the open chain of two pieces; this third one leads from (50, 40)
    // back to the start, so the hatch gets a closed boundary.
    chain.AddCurve(new vmk::CLine2d({50, 40}, {0, 0}));
    auto hatch = std::make_unique<GVectorHatch>(&drawing, 4, 0x808080);
    hatch->setXPoly(chain);
    hatch->setFillStyle(bsDiagCross);
    drawing.add(std::move(hatch));

    auto circle = std::make_unique<GVectorCircle>(&drawing, 5, 0xFF00FF);
    circle->setCircle({70, 70}, 12.5);
    drawing.add(std::move(circle));

    auto point = std::make_unique<GVectorPoint>(&drawing, 6, 0x00FFFF);
    point->setPoint({5, 95}, 4, GVectorPoint::ptsCross);
    drawing.add(std::move(point));

    GTextParams params;
    // The text mixes ASCII, a Chinese character and a line break, so a round trip has to preserve
    // the encoding, the byte length and the control character together.
    params.text = QString::fromUtf8("Wall 墙\n1");
    params.insertPt = {20, 80};
    params.height = 8;
    params.angle = 0.5;
    params.fontName = QStringLiteral("DejaVu Sans");
    // The font style is a set of bits, with fsBold as the bit's position and not its mask.
    params.fontStyle = 1u << fsBold;
    params.transparent = false;
    auto text = std::make_unique<GVectorText>(&drawing, 7, 0x000000);
    text->setText(params);
    drawing.add(std::move(text));

    drawing.layers()->add(QString::fromUtf8("标注"));
    drawing.setRemark(QStringLiteral("remark"));
    drawing.setExtData(QStringLiteral("ext"));
    drawing.setDrawingWidth(200);
    drawing.setDrawingHeight(100);
}

// A text item, id 1, whose text is longer than its 16-bit length field holds.
void addTextTooLongForItsField(GPlotwork &drawing)
{
    auto text = std::make_unique<GVectorText>(&drawing, 1, 0);
    GTextParams params;
    // 70000 characters are more than 65535, the largest number 16 bits can hold, so the length
    // does not fit whether the field is signed or not.
    params.text = QString(70000, QLatin1Char('a'));
    text->setText(params);
    drawing.add(std::move(text));
}

} // namespace

TEST(PlotStream, EmptyDrawingWritesTheDocumentedBytes)
{
    GPlotwork drawing;
    // The second argument of text is the size in bytes of its length prefix. After the two
    // prefixed texts come five zero integers, the fourth being the length of the remark, then the
    // layer block and an item count of 0. Comparing whole byte arrays pins the order and width of
    // each field, which a round trip alone would not do.
    const QByteArray expected = StreamBuilder()
                                    .text("HarrowindPlotwork", 1)
                                    .text("2.0", 1)
                                    .i32(0)
                                    .i32(0)
                                    .i32(0)
                                    .i32(0)
                                    .i32(0)
                                    .layerZeroBlock()
                                    .i32(0)
                                    .bytes();
    EXPECT_EQ(drawing.saveToBytes(), expected);
    EXPECT_EQ(drawing.saveToBytes(true), expected) << "an empty selection writes no items";
}

TEST(PlotStream, EachVersionCarriesItsFields)
{
    // The expected values of one version. -1 stands for a field that the version does not carry
    // and that must keep its default after loading; the other numbers are those StreamBuilder puts
    // into the item header.
    struct Case
    {
        QByteArray version;
        int blockTypeID, relationID, enableType;
        double scale;
        QString itemExt;
    };
    // The rows step through the versions at which fields appear: the item's extra text after 1.0,
    // the block fields at 1.5, the relation at 1.6, the enable type at 1.9 and the scale at 2.0.
    // 1.45 must stay below 1.5, and a version that is no number, "x", gives the same fields as
    // 1.45.
    const Case cases[] = {
        {"1.0", -1, -1, -1, 1.0, ""},      {"x", -1, -1, -1, 1.0, "item"},
        {"1.45", -1, -1, -1, 1.0, "item"}, {"1.5", 11, -1, -1, 1.0, "item"},
        {"1.6", 11, 13, -1, 1.0, "item"},  {"1.7", 11, 13, -1, 1.0, "item"},
        {"1.9", 11, 13, 14, 1.0, "item"},  {"2.0", 11, 13, 14, 2.5, "item"},
    };
    // Version numbers are read the same under a locale with a decimal comma.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German));
    for (const Case &c : cases) {
        GPlotwork drawing;
        ASSERT_TRUE(drawing.loadFromBytes(oneLineStream(c.version))) << c.version.constData();
        ASSERT_EQ(drawing.count(), 1);
        const GPlotworkItem *item = drawing.item(0);
        EXPECT_EQ(item->id(), 5);
        EXPECT_EQ(item->blockTypeID(), c.blockTypeID) << c.version.constData();
        // The block id and the block type come in together from version 1.5, so one expected value
        // decides both: 12 when a type is present, otherwise -1.
        EXPECT_EQ(item->blockID(), c.blockTypeID == -1 ? -1 : 12);
        EXPECT_EQ(item->relationID(), c.relationID) << c.version.constData();
        EXPECT_EQ(item->enableType(), c.enableType) << c.version.constData();
        EXPECT_EQ(item->currentScale(), c.scale) << c.version.constData();
        EXPECT_EQ(item->extData(), c.itemExt);
        EXPECT_EQ(drawing.extData(), c.version == "1.0" ? "" : "ext");
        EXPECT_EQ(drawing.remark(), "remark");
        // After a load the drawing reports 2.0 whichever version was read, as the older layouts
        // exist for reading and the missing fields have been filled with defaults.
        EXPECT_EQ(drawing.version(), "2.0");
        // The only item has id 5 and maxID is one above the largest id read, hence 6. Loading also
        // counts as no modification, which the next check holds.
        EXPECT_EQ(drawing.maxID(), 6);
        EXPECT_FALSE(drawing.modified());
        EXPECT_EQ(static_cast<const GVectorLine *>(item)->xLine()->EndPoint(), vmk::CVec2(10, 0));
    }
    // The default locale belongs to the whole process, so it is put back to keep the tests that
    // run later from using German number formats.
    QLocale::setDefault(previous);
}

// In this form one flag byte tells which ends carry a mark, and a single 16-bit size serves both
// ends. Flag 1 marks the start, 2 the end and 3 both, each with style 3. Flag 9 gives no mark
// although its lowest bit is set, so the byte is compared as a whole value and not masked bit by
// bit.
TEST(PlotStream, OldMarkFormOfVersionsOneZeroAndOneOne)
{
    struct Case
    {
        int flags, start, end;
    };
    for (const Case &c :
         {Case{0, 0, 0}, Case{1, 3, 0}, Case{2, 0, 3}, Case{3, 3, 3}, Case{9, 0, 0}}) {
        const QByteArray stream = StreamBuilder()
                                      .header("1.1")
                                      .layerZeroBlock()
                                      .i32(1)
                                      .itemHeader("1.1", vdiLine, 1)
                                      .i16(2)
                                      .u8(0)
                                      .u8(c.flags)
                                      .i16(7)
                                      .u8(2)
                                      .f64(0)
                                      .f64(0)
                                      .f64(1)
                                      .f64(1)
                                      .bytes();
        GPlotwork drawing;
        ASSERT_TRUE(drawing.loadFromBytes(stream));
        const auto *line = static_cast<const GVectorLine *>(drawing.item(0));
        EXPECT_EQ(line->startMarkStyle(), c.start) << c.flags;
        EXPECT_EQ(line->endMarkStyle(), c.end) << c.flags;
        // The size 7 is stored once and reaches both ends, even where the flags give an end no
        // mark.
        EXPECT_EQ(line->startMarkSize(), 7);
        EXPECT_EQ(line->endMarkSize(), 7);
    }
}

// The stream lists only layer 4, yet the drawing ends up with two layers: the reader supplies
// layer 0 and puts it first, so layer 4 is found at index 1.
TEST(PlotStream, LayersAreReadWithLayerZeroFirst)
{
    const QByteArray stream = StreamBuilder()
                                  .header("2.0")
                                  .i32(1)
                                  .i32(4)
                                  .text("A", 1)
                                  .i32(0x00FF00)
                                  .u8(7)
                                  .i32(1)
                                  .itemHeader("2.0", vdiLine, 1, 4)
                                  .linePayload(0, 0, 1, 1)
                                  .bytes();
    GPlotwork drawing;
    ASSERT_TRUE(drawing.loadFromBytes(stream));
    ASSERT_EQ(drawing.layers()->count(), 2);
    EXPECT_EQ(drawing.layers()->item(0)->id, 0);
    EXPECT_EQ(drawing.layers()->item(0)->name, "0");
    EXPECT_EQ(drawing.layers()->item(1)->visible, 7) << "the visible byte is kept as read";
    // The item header names the layer by its id, 4, while the list is indexed by position.
    // Comparing pointers shows the item refers to the drawing's own layer object.
    EXPECT_EQ(drawing.item(0)->layer(), drawing.layers()->item(1));
}

// No layer has id 99, so the loaded item has a null layer and the load still succeeds. Saving
// writes layer zero for it, and only the second load shows this: there the item points to the
// layer at index 0. Code that uses an item's layer must therefore be ready for null.
TEST(PlotStream, ItemOnAnUnknownLayerIsWrittenOnLayerZero)
{
    const QByteArray stream = StreamBuilder()
                                  .header("2.0")
                                  .layerZeroBlock()
                                  .i32(1)
                                  .itemHeader("2.0", vdiLine, 1, 99)
                                  .linePayload(0, 0, 1, 1)
                                  .bytes();
    GPlotwork drawing;
    ASSERT_TRUE(drawing.loadFromBytes(stream));
    EXPECT_EQ(drawing.item(0)->layer(), nullptr);
    const QByteArray written = drawing.saveToBytes();
    GPlotwork again;
    ASSERT_TRUE(again.loadFromBytes(written));
    EXPECT_EQ(again.item(0)->layer(), again.layers()->item(0));
}

// Two items with id 9 are both kept and not renumbered, so an id does not identify one item. maxID
// becomes 10, counted from the largest id and not from the number of items.
TEST(PlotStream, DuplicateIdsAreKept)
{
    const QByteArray stream = StreamBuilder()
                                  .header("2.0")
                                  .layerZeroBlock()
                                  .i32(2)
                                  .itemHeader("2.0", vdiLine, 9)
                                  .linePayload(0, 0, 1, 1)
                                  .itemHeader("2.0", vdiLine, 9)
                                  .linePayload(0, 0, 2, 2)
                                  .bytes();
    GPlotwork drawing;
    ASSERT_TRUE(drawing.loadFromBytes(stream));
    EXPECT_EQ(drawing.count(), 2);
    EXPECT_EQ(drawing.maxID(), 10);
}

// The negative ids show that the maximum is not started at 0: {-7, -3} gives -3 + 1 = -2, where a
// start at 0 would give 1. With no items there is no largest id and maxID is 0.
TEST(PlotStream, MaxIdIsTheLargestReadIdPlusOne)
{
    struct Case
    {
        std::vector<int> ids;
        int maxID;
    };
    for (const Case &c : {Case{{9, 9}, 10}, Case{{-5}, -4}, Case{{-7, -3}, -2}, Case{{}, 0}}) {
        StreamBuilder b;
        b.header("2.0").layerZeroBlock().i32(qint64(c.ids.size()));
        for (int id : c.ids)
            b.itemHeader("2.0", vdiLine, id).linePayload(0, 0, 1, 1);
        GPlotwork drawing;
        ASSERT_TRUE(drawing.loadFromBytes(b.bytes()));
        EXPECT_EQ(drawing.maxID(), c.maxID) << c.ids.size();
    }
}

// A failed read clears the drawing again: the layers just read go with the items read before
// the fault, and stay when the fault comes at the first item.
TEST(PlotStream, AFailedReadClearsTheDrawingAgain)
{
    // goodItems is the number of readable lines before the faulty item, layersLeft the number of
    // layers expected once the load has failed.
    struct Case
    {
        int goodItems;
        int layersLeft;
    };
    for (const Case &c : {Case{1, 0}, Case{0, 2}}) {
        StreamBuilder b;
        b.header("2.0").i32(2).i32(0).text("0", 1).i32(0xFFFFFF).u8(1);
        // The count includes the faulty item, so the reader does go on to it after the good ones.
        b.i32(4).text("A", 1).i32(0x00FF00).u8(1).i32(c.goodItems + 1);
        for (int i = 0; i < c.goodItems; ++i)
            b.itemHeader("2.0", vdiLine, i + 1).linePayload(0, 0, 1, 1);
        // Kind 7 is unknown. Only an item header follows, since the kind alone is enough to refuse
        // the stream.
        b.itemHeader("2.0", 7, 9);
        GPlotwork drawing;
        EXPECT_FALSE(drawing.loadFromBytes(b.bytes())) << c.goodItems;
        EXPECT_EQ(drawing.count(), 0) << c.goodItems;
        EXPECT_EQ(drawing.layers()->count(), c.layersLeft) << c.goodItems;
    }
}

TEST(PlotStream, AnsiTextsAreGbk)
{
    // Each of the two Chinese characters takes two bytes in GBK and the letter takes one. The
    // literal is split before the A because A is also a hexadecimal digit, and "\xE3A" would be
    // read as one escape.
    EXPECT_EQ(wideToAnsi(QString::fromUtf8("图层A")), QByteArray("\xCD\xBC\xB2\xE3"
                                                                 "A"));
    EXPECT_EQ(ansiToWide("\xCD\xBC\xB2\xE3"
                         "A"),
              QString::fromUtf8("图层A"));
    // A character outside GBK raises an error instead of being replaced, which is what lets a save
    // fail rather than store a changed text.
    EXPECT_THROW(wideToAnsi(QString::fromUtf8("😀")), PlotStreamError);
}

// Comparing the second save with the first catches a field that is read and written with different
// widths, or dropped on reading, without a check for each field. The few direct checks cover what
// equal bytes could hide, such as a text decoded wrongly and encoded back the same way.
TEST(PlotStream, WriteReadWriteGivesIdenticalBytes)
{
    GPlotwork drawing;
    fillWithEveryKind(drawing);
    const QByteArray first = drawing.saveToBytes();
    ASSERT_FALSE(first.isEmpty());
    // Left in the build tree for looking at with plotdump.
    EXPECT_TRUE(drawing.saveToFile("every_kind.plot", vdsfBinary, false));
    GPlotwork copy;
    ASSERT_TRUE(copy.loadFromBytes(first));
    EXPECT_EQ(copy.count(), drawing.count());
    EXPECT_EQ(copy.layers()->item(1)->name, QString::fromUtf8("标注"));
    // Filling the copy from the stream must not register as changes, or a drawing just loaded
    // would look edited.
    EXPECT_EQ(copy.changeCount(), 0);
    EXPECT_EQ(copy.saveToBytes(), first);
    const auto *text = static_cast<const GVectorText *>(copy.item(6));
    EXPECT_EQ(text->textParams().text, QString::fromUtf8("Wall 墙\n1"));
    EXPECT_EQ(text->textParams().fontStyle, 1u << fsBold);
}

// A polyline's arc piece between coincident vertices is read as the arc item reads coincident
// ends: a full circle for the arc types of more than half a circle.
TEST(PlotStream, APolylinesArcBetweenCoincidentVerticesIsAFullCircle)
{
    // Two vertex records make one piece. The first holds the arc type, the point (10, 0) and the
    // radius 5; the second has type 0 and therefore no radius, and repeats the point. With no
    // chord between them, only the type tells a full circle from nothing.
    for (const int arcType : {3, 4}) {
        SCOPED_TRACE(arcType);
        const QByteArray stream = StreamBuilder()
                                      .header("2.0")
                                      .layerZeroBlock()
                                      .i32(1)
                                      .itemHeader("2.0", vdiPolyline, 1)
                                      .lineStyle()
                                      .i16(2)
                                      .u8(quint8(arcType))
                                      .f64(10)
                                      .f64(0)
                                      .f64(5)
                                      .u8(0)
                                      .f64(10)
                                      .f64(0)
                                      .bytes();
        GPlotwork drawing;
        ASSERT_TRUE(drawing.loadFromBytes(stream)) << drawing.loadError().toStdString();
        const vmk::CLoop &read = static_cast<const GVectorPolyline &>(*drawing.item(0)).polyline();
        ASSERT_EQ(read.CoedgeCount(), 1);
        ASSERT_EQ(read.GetCurve(0)->Type(), vmk::kArc2dType);
        const auto &circle = static_cast<const vmk::CArc2d &>(*read.GetCurve(0));
        // Only the size of the sweep is compared, so the direction in which either type turns is
        // left open here.
        EXPECT_NEAR(std::abs(circle.Sweep()), 2 * M_PI, 1e-9);
        EXPECT_NEAR(circle.Radius(), 5, 1e-9);
    }
}

// A hatch bounded by one circle is written as the circle's two halves (a record of a one-piece
// boundary holds no radius): the circle reads back whole and the item after it is read intact.
TEST(PlotStream, AHatchBoundedByOneCircleKeepsItAndTheItemsAfterIt)
{
    GPlotwork drawing;
    vmk::CLoop circle;
    // A single arc from angle 0 to 2π closes on itself, so the boundary has one piece whose start
    // and end coincide.
    circle.AddCurve(new vmk::CArc2d({5, 5}, 2, 0, 2 * M_PI));
    auto hatch = std::make_unique<GVectorHatch>(&drawing, 1, 0x00FF00);
    hatch->setXPoly(circle);
    drawing.add(std::move(hatch));
    // The polyline is there to show that the reader is still in step: a hatch record longer or
    // shorter than what the reader takes would shift these bytes.
    vmk::CLoop chain;
    chain.AddCurve(new vmk::CLine2d({0, 0}, {50, 0}));
    auto polyline = std::make_unique<GVectorPolyline>(&drawing, 2, 0x123456);
    polyline->setPolyline(chain);
    drawing.add(std::move(polyline));

    GPlotwork copy;
    ASSERT_TRUE(copy.loadFromBytes(drawing.saveToBytes())) << copy.loadError().toStdString();
    ASSERT_EQ(copy.count(), 2);
    const vmk::CLoop &boundary = static_cast<const GVectorHatch &>(*copy.item(0)).xPoly();
    ASSERT_EQ(boundary.CoedgeCount(), 2);
    double sweep = 0;
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(boundary.GetCurve(i)->Type(), vmk::kArc2dType);
        const auto &half = static_cast<const vmk::CArc2d &>(*boundary.GetCurve(i));
        EXPECT_NEAR(half.Radius(), 2, 1e-9);
        // The sweeps are added with their signs, so the sum reaches 2π only if both halves turn
        // the same way; halves that run in opposite directions would cancel to 0.
        sweep += half.Sweep();
    }
    EXPECT_NEAR(sweep, 2 * M_PI, 1e-9);
    const vmk::CLoop &read = static_cast<const GVectorPolyline &>(*copy.item(1)).polyline();
    ASSERT_EQ(read.CoedgeCount(), 1);
    EXPECT_EQ(read.GetCurve(0)->EndPoint(), vmk::CVec2(50, 0));
}

// The copy has its own item objects with the same ids, and it saves to the same bytes. Erasing
// from the original afterwards leaves the copy's 7 items, which shared storage would not. Its
// change count starts at 0, although the original was filled by edits.
TEST(PlotStream, CopiesAreSeparateDrawings)
{
    GPlotwork drawing;
    fillWithEveryKind(drawing);
    const GPlotwork copy(drawing);
    ASSERT_EQ(copy.count(), drawing.count());
    EXPECT_NE(copy.item(0), drawing.item(0)) << "new item objects";
    EXPECT_EQ(copy.item(3)->id(), drawing.item(3)->id());
    // Layer zero, present from the start, and the one added while filling.
    EXPECT_EQ(copy.layers()->count(), 2);
    EXPECT_EQ(copy.remark(), QStringLiteral("remark"));
    EXPECT_EQ(copy.drawingWidth(), 200);
    EXPECT_EQ(copy.changeCount(), 0);
    EXPECT_EQ(copy.saveToBytes(), drawing.saveToBytes());
    drawing.erase(0);
    EXPECT_EQ(copy.count(), 7);
}

// The stored number is 1 for bold, 2 for italic and 3 for both. A set containing underline is not
// reduced to its known part: bold with underline becomes 0, so bold is lost as well. In the other
// direction an unknown number such as 4 gives an empty set.
TEST(PlotStream, FontStyleCarriesOnlyBoldAndItalic)
{
    const unsigned bold = 1u << fsBold, italic = 1u << fsItalic, under = 1u << fsUnderline;
    EXPECT_EQ(GVectorText::fontStyleToInt(bold), 1);
    EXPECT_EQ(GVectorText::fontStyleToInt(italic), 2);
    EXPECT_EQ(GVectorText::fontStyleToInt(bold | italic), 3);
    EXPECT_EQ(GVectorText::fontStyleToInt(bold | under), 0);
    EXPECT_EQ(GVectorText::intToFontStyle(3), bold | italic);
    EXPECT_EQ(GVectorText::intToFontStyle(4), 0u);
}

// Every malformed stream is refused and leaves a drawing without items.
TEST(PlotStream, MalformedStreamsLeaveNoItems)
{
    const QByteArray good = oneLineStream("2.0");
    // Wraps an item payload in a valid header, layer block and item count of 1, so a refusal comes
    // from the payload and not from what precedes it.
    const auto withItem = [](auto payload) {
        StreamBuilder b;
        b.header("2.0").layerZeroBlock().i32(1);
        payload(b);
        return b.bytes();
    };
    struct Case
    {
        const char *name;
        QByteArray stream;
    };
    // Each magic case differs from the good stream in one respect. The 16-letter text takes 17
    // bytes with its length, and mid(17) continues with the final k, so only the length byte is
    // wrong. The 17-letter text takes 18 bytes, and mid(18) continues right after the magic. The
    // count cases announce far more than the remaining bytes could hold, which the reader has to
    // notice before trusting the number.
    const Case cases[] = {
        {"magic length", StreamBuilder().text("HarrowindPlotwor", 1).bytes() + good.mid(17)},
        {"magic text", StreamBuilder().text("HarrowindPlotwerk", 1).bytes() + good.mid(18)},
        {"unknown kind", withItem([](StreamBuilder &b) { b.itemHeader("2.0", 7, 1); })},
        {"item count beyond the bytes",
         StreamBuilder().header("2.0").layerZeroBlock().i32(0x7FFFFFFF).bytes()},
        {"negative item count", StreamBuilder().header("2.0").layerZeroBlock().i32(-1).bytes()},
        {"layer count beyond the bytes", StreamBuilder().header("2.0").i32(1000000).bytes()},
        {"remark longer than the stream", StreamBuilder()
                                              .text("HarrowindPlotwork", 1)
                                              .text("2.0", 1)
                                              .i32(0)
                                              .i32(0)
                                              .i32(0)
                                              .i32(1 << 30)
                                              .bytes()},
        {"vertex count beyond the bytes", withItem([](StreamBuilder &b) {
             b.itemHeader("2.0", vdiHatch, 1).u8(0).i16(30000).u8(0).f64(0).f64(0);
         })},
    };
    for (const Case &c : cases) {
        GPlotwork drawing;
        // The drawing holds an item before the bad stream arrives, so a count of 0 afterwards
        // shows that the failed load removed the old content and did not just add nothing.
        ASSERT_TRUE(drawing.loadFromBytes(good));
        EXPECT_FALSE(drawing.loadFromBytes(c.stream)) << c.name;
        EXPECT_EQ(drawing.count(), 0) << c.name;
        EXPECT_EQ(drawing.version(), "2.0") << c.name;
    }
    // Every cut of a good stream is refused.
    for (int size = 5; size < good.size(); ++size) {
        GPlotwork drawing;
        // The loop stops one byte short of the full size, as the complete stream would load.
        EXPECT_FALSE(drawing.loadFromBytes(good.left(size))) << size;
        EXPECT_EQ(drawing.count(), 0);
    }
}

// A record read whole whose content cannot be used costs only its own item: the items before
// and after it are kept, the load says how many were skipped and why the first was, and the body
// reader keeps the other items' geometry.
TEST(PlotStream, UnusableItemsAreSkippedAndTheOthersKept)
{
    // The returned lambda runs after this one has ended, so it captures the radius and the type by
    // value; references would dangle.
    const auto arcOfType = [](double radius, int arcType) {
        return [=](StreamBuilder &b) {
            b.itemHeader("2.0", vdiArc, 2).linePayload(0, 0, 10, 0).f64(radius).u8(arcType);
        };
    };
    // The first vertex has a non-zero type and so carries a radius, here 3. The reader must take
    // those eight bytes even for a type it cannot use, or the item after this one would be read
    // from the wrong place.
    const auto vertexOfType = [](int arcType) {
        return [=](StreamBuilder &b) {
            b.itemHeader("2.0", vdiPolyline, 2)
                .lineStyle(0)
                .i16(2)
                .u8(arcType)
                .f64(0)
                .f64(0)
                .f64(3)
                .u8(0)
                .f64(1)
                .f64(1);
        };
    };
    // badItem appends one complete record with id 2, and why is a piece of the message the load
    // must give for it. std::function lets lambdas with and without captures stand in the same
    // table.
    struct Case
    {
        const char *name;
        std::function<void(StreamBuilder &)> badItem;
        const char *why;
    };
    const Case cases[] = {
        {"arc type 0", arcOfType(5, 0), "arc type 0, not 1 to 4"},
        {"arc type 5", arcOfType(5, 5), "arc type 5, not 1 to 4"},
        {"NaN radius", arcOfType(std::nan(""), 1), "not finite"},
        {"infinite radius", arcOfType(-HUGE_VAL, 1), "not finite"},
        {"NaN coordinate",
         [](StreamBuilder &b) {
             b.itemHeader("2.0", vdiLine, 2).linePayload(0, std::nan(""), 1, 1);
         },
         "not finite"},
        {"infinite scale",
         [](StreamBuilder &b) {
             // The item header is written field by field here, as the scale at its end has to be
             // infinite: the kind, the id 2, seven zero integers, then the scale.
             b.u8(vdiLine).i32(2).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).f64(HUGE_VAL);
             b.linePayload(0, 0, 1, 1);
         },
         "not finite"},
        {"vertex of arc type 5", vertexOfType(5), "a vertex of arc type 5"},
        {"NaN text angle",
         [](StreamBuilder &b) {
             b.itemHeader("2.0", vdiText, 2).text("a", 2).i16(5).f32(std::nanf(""));
             b.f64(0).f64(0).u8(0).u8(0).text("", 1).u8(0).u8(0).i32(0);
         },
         "not finite"},
    };
    for (const Case &c : cases) {
        StreamBuilder b;
        b.header("2.0").layerZeroBlock().i32(3);
        // The unusable record stands between an arc with id 1 and a line with id 3. The arc shows
        // that earlier items survive, the line that the reader resumes exactly at the next record.
        b.itemHeader("2.0", vdiArc, 1).linePayload(0, 0, 10, 0).f64(5).u8(1);
        c.badItem(b);
        b.itemHeader("2.0", vdiLine, 3).linePayload(0, 0, 0, 10);
        GPlotwork drawing;
        // Skipping an item does not fail the load, so a caller that needs to know about it must
        // look at skippedItemCount or loadError, even after true.
        ASSERT_TRUE(drawing.loadFromBytes(b.bytes()))
            << c.name << ": " << drawing.loadError().toStdString();
        ASSERT_EQ(drawing.count(), 2) << c.name;
        EXPECT_EQ(drawing.item(0)->id(), 1) << c.name;
        EXPECT_EQ(drawing.item(1)->id(), 3) << c.name;
        EXPECT_EQ(drawing.skippedItemCount(), 1) << c.name;
        // The message carries both the total skipped and the place of the first one; the position
        // counts from 1, so the record at index 1 is "item 2 of 3".
        for (const QString &part :
             {QStringLiteral("1 of 3 items skipped"), QStringLiteral("item 2 of 3"),
              QStringLiteral("id 2"), QString::fromLatin1(c.why)})
            EXPECT_TRUE(drawing.loadError().contains(part))
                << c.name << ": " << drawing.loadError().toStdString();
        EXPECT_EQ(drawingBodyGeometries(b.bytes()).size(), 2u) << c.name;
    }
}

// Unlike a malformed binary stream, XML is turned away before the drawing is cleared, so the item
// loaded earlier is still there.
TEST(PlotStream, XmlIsRefusedAndTheDrawingKept)
{
    GPlotwork drawing;
    ASSERT_TRUE(drawing.loadFromBytes(oneLineStream("2.0")));
    EXPECT_FALSE(drawing.loadFromBytes("<?xml version=\"1.0\"?><a/>"));
    EXPECT_EQ(drawing.count(), 1);
}

// A failed save to bytes shows only as an empty array, since even an empty drawing writes a
// header. Layer names have a one-byte length: 255 characters fit and 256 do not.
TEST(PlotStream, TextsAndChainsTooLongForTheirFieldFailTheWrite)
{
    GPlotwork drawing;
    addTextTooLongForItsField(drawing);
    EXPECT_TRUE(drawing.saveToBytes().isEmpty());

    GPlotwork named;
    named.layers()->add(QString(256, QLatin1Char('n')));
    EXPECT_TRUE(named.saveToBytes().isEmpty());
    GPlotwork fitting;
    fitting.layers()->add(QString(255, QLatin1Char('n')));
    EXPECT_FALSE(fitting.saveToBytes().isEmpty());
    // A layer name the stored code page cannot hold would come back as question marks.
    GPlotwork emoji;
    emoji.layers()->add(QString::fromUtf8("层😀"));
    EXPECT_TRUE(emoji.saveToBytes().isEmpty());

    // 32767 pieces need 32768 vertex records, one more than their 16-bit count holds.
    for (const int pieces : {32766, 32767}) {
        GPlotwork chained;
        auto polyline = std::make_unique<GVectorPolyline>(&chained, 1, 0);
        vmk::CLoop loop;
        // Each line starts where the one before it ends, so n pieces need n + 1 vertex records and
        // not two per piece.
        for (int i = 0; i < pieces; ++i)
            loop.AddCurve(new vmk::CLine2d({double(i), 0}, {double(i + 1), 0}));
        polyline->setPolyline(loop);
        chained.add(std::move(polyline));
        EXPECT_EQ(chained.saveToBytes().isEmpty(), pieces == 32767) << pieces;
    }
}

// A stream keeps what was written before the content that could not be written.
TEST(PlotStream, AFailedSaveLeavesWhatWasWrittenInTheStream)
{
    GPlotwork drawing;
    addTextTooLongForItsField(drawing);
    // An empty drawing's stream ends with its item count, a 32-bit zero. Cutting those 4 bytes and
    // appending a count of 1, the text kind and the id gives the start of what the failing drawing
    // writes.
    QByteArray before = GPlotwork().saveToBytes();
    before.chop(4);
    before += StreamBuilder().i32(1).u8(vdiText).i32(1).bytes();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_FALSE(drawing.saveToStream(&buffer, vdsfBinary, false));
    // Only the beginning is compared, as further fields of the item may precede the text. A caller
    // that passes its own device must therefore discard the partial output itself when the save
    // returns false.
    EXPECT_TRUE(buffer.data().startsWith(before)) << buffer.data().size();
}

TEST(PlotStream, SavingToFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("d.plot");
    GPlotwork drawing;
    fillWithEveryKind(drawing);
    ASSERT_TRUE(drawing.saveToFile(path, vdsfBinary, false));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    // Closed so that the same QFile can be opened again below; opening a device that is already
    // open fails.
    file.close();

    // Both refusals aim at the path that already holds a good file: one for the XML format, the
    // other for a 300-character layer name, which is found only while writing.
    EXPECT_FALSE(drawing.saveToFile(path, vdsfXML, false));
    GPlotwork tooLong;
    tooLong.layers()->add(QString(300, QLatin1Char('n')));
    EXPECT_FALSE(tooLong.saveToFile(path, vdsfBinary, false));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), saved) << "a refused save leaves the old file whole";
    EXPECT_FALSE(drawing.saveToFile(dir.filePath("missing/d.plot"), vdsfBinary, false));
}

// The way the main program reads a stored body: polyline curves, a hatch area, a closed circle.
TEST(PlotStream, StoredBodyGeometryIsHandedOut)
{
    // A vertex's type describes the piece that leaves it. The polyline runs straight from (0, 0)
    // to (10, 0), then by an arc of type 1 and radius 10 to (10, 20); the chord of 20 is twice the
    // radius, so the arc sweeps π. The last vertex only ends the chain.
    const QByteArray stream = StreamBuilder()
                                  .header("2.0")
                                  .layerZeroBlock()
                                  .i32(3)
                                  .itemHeader("2.0", vdiPolyline, 1)
                                  .lineStyle()
                                  .i16(3)
                                  .u8(0)
                                  .f64(0)
                                  .f64(0)
                                  .u8(1)
                                  .f64(10)
                                  .f64(0)
                                  .f64(10)
                                  .u8(0)
                                  .f64(10)
                                  .f64(20)
                                  .itemHeader("2.0", vdiHatch, 2)
                                  .u8(bsSolid)
                                  .i16(4)
                                  .u8(0)
                                  .f64(0)
                                  .f64(0)
                                  .u8(0)
                                  .f64(10)
                                  .f64(0)
                                  .u8(0)
                                  .f64(10)
                                  .f64(10)
                                  .u8(0)
                                  .f64(0)
                                  .f64(10)
                                  .itemHeader("2.0", vdiCircle, 3)
                                  .i16(0)
                                  .u8(0)
                                  .f64(5)
                                  .f64(5)
                                  .f64(2)
                                  .bytes();
    const auto geometries = drawingBodyGeometries(stream);
    ASSERT_EQ(geometries.size(), 3u);
    for (const auto &geometry : geometries)
        ASSERT_EQ(geometry->Type(), vmk::kLoopType);
    const auto &chain = static_cast<const vmk::CLoop &>(*geometries[0]);
    ASSERT_EQ(chain.CoedgeCount(), 2);
    EXPECT_EQ(chain.GetCurve(0)->Type(), vmk::kLine2dType);
    ASSERT_EQ(chain.GetCurve(1)->Type(), vmk::kArc2dType);
    EXPECT_NEAR(static_cast<const vmk::CArc2d *>(chain.GetCurve(1))->Sweep(), M_PI, 1e-9);

    const auto &area = static_cast<const vmk::CLoop &>(*geometries[1]);
    // Four vertices give four pieces, because the reader adds the side from (0, 10) back to (0,
    // 0). The polyline above is not closed in this way: its three vertices give two pieces.
    EXPECT_EQ(area.CoedgeCount(), 4);
    EXPECT_TRUE(area.IsClosed(1e-9));

    const auto &circle = static_cast<const vmk::CLoop &>(*geometries[2]);
    EXPECT_EQ(circle.CoedgeCount(), 2);
    EXPECT_TRUE(circle.IsClosed(1e-9));
    // A circle comes as two halves in a loop; with radius 2 their lengths add up to 2π · 2 = 4π.
    EXPECT_NEAR(circle.GetCurve(0)->Length() + circle.GetCurve(1)->Length(), 4 * M_PI, 1e-9);
}

// Lines and arcs give their curves (a zero-radius arc a line); points, texts and refused
// streams give nothing.
TEST(PlotStream, StoredBodyCurvesOfEveryKind)
{
    GPlotwork drawing;
    fillWithEveryKind(drawing);
    auto straightArc = std::make_unique<GVectorArc>(&drawing, 8, 0);
    // Only the line is set and no radius, so this arc item has radius 0 and its geometry is
    // expected to be a plain line.
    straightArc->setxLine(vmk::CLine2d({0, 0}, {1, 1}));
    drawing.add(std::move(straightArc));
    const auto geometries = drawingBodyGeometries(drawing.saveToBytes());
    std::vector<int> types;
    for (const auto &geometry : geometries)
        types.push_back(geometry->Type());
    // Eight items give six geometries in drawing order, with no placeholder for the point and the
    // text. A position in this list is therefore not an item index: the straight arc is item 7 in
    // the drawing but comes sixth here.
    EXPECT_EQ(types, std::vector<int>({vmk::kLine2dType, vmk::kArc2dType, vmk::kLoopType,
                                       vmk::kLoopType, vmk::kLoopType, vmk::kLine2dType}));
    EXPECT_TRUE(drawingBodyGeometries("<?xml version=\"1.0\"?><plot/>").empty());
    // 40 bytes end inside the remark: magic and version take 22, three integers 12 and the
    // remark's length 4, which leaves two of its letters.
    EXPECT_TRUE(drawingBodyGeometries(oneLineStream("2.0").left(40)).empty());
    EXPECT_EQ(drawingBodyGeometries(oneLineStream("2.0")).size(), 1u);
}

// Every single-byte change of a stream of every kind is either refused or read into a drawing
// that writes and reads back to the same number of items.
TEST(PlotStream, ChangedBytesNeverBreakTheReader)
{
    GPlotwork drawing;
    fillWithEveryKind(drawing);
    const QByteArray good = drawing.saveToBytes();
    for (int i = 0; i < good.size(); ++i) {
        // These are the values most likely to upset a length, count or type: zero, the largest
        // positive signed byte, the sign bit alone and all bits set. In the high byte of an
        // integer they make it huge or negative.
        for (char value : {char(0), char(0x7F), char(0x80), char(0xFF)}) {
            QByteArray changed = good;
            changed[i] = value;
            GPlotwork read;
            if (!read.loadFromBytes(changed)) {
                EXPECT_EQ(read.count(), 0);
                continue;
            }
            // The changed stream may have lost unusable items while loading, so the second count
            // is compared with what was actually read and not with the seven items of the
            // original.
            const QByteArray again = read.saveToBytes();
            if (again.isEmpty())
                continue; // a text the change made too long for its field
            GPlotwork reread;
            ASSERT_TRUE(reread.loadFromBytes(again)) << i << " " << int(value);
            EXPECT_EQ(reread.count(), read.count()) << i;
        }
    }
}
