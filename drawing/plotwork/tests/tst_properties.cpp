/*
 * Checks that item properties can be set by text through setPropValue and by typed setters, and
 * that the drawing counts one change for a new value and none for a repeated one. A test adds
 * items to the fixture's drawing, runs a setter between two reads of changeCount and compares the
 * difference. Values are often read back through the other route, which holds the two forms to the
 * same result. Steps within a test build on each other: an expected count depends on the value the
 * step before left.
 */
#include <GPlotwork.h>
#include <GVDIFactory.h>
#include <GVectorCircle.h>
#include <GVectorHatch.h>
#include <GVectorLine.h>
#include <GVectorPoint.h>
#include <GVectorText.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Items owned by one drawing, so that property changes are counted.
class PropertyTest : public ::testing::Test
{
protected:
    template<class T>
    T *add()
    {
        // The raw pointer is taken first, because the item gives up ownership in the add call; it
        // stays good as long as the fixture's drawing keeps the item.
        auto item = std::make_unique<T>(&m_drawing, m_drawing.genID(), 0);
        T *raw = item.get();
        m_drawing.add(std::move(item));
        return raw;
    }
    // Runs the call and answers how many changes the drawing counted.
    int changesBy(const std::function<void()> &set)
    {
        // Only the difference counts, so changes made by add or by earlier steps do not disturb
        // the result.
        const int before = m_drawing.changeCount();
        set();
        return m_drawing.changeCount() - before;
    }
    // Sets the property and answers how many changes the drawing counted.
    int changesOf(GPlotworkItem *item, GVDEPropType type, const QString &value)
    {
        return changesBy([&] { item->setPropValue(type, value); });
    }
    static bool has(const GPlotworkItem *item, GVDEPropType type)
    {
        const auto types = item->propTypes();
        return std::find(types.begin(), types.end(), type) != types.end();
    }

    // A fresh fixture is made for each test, so items and counts do not carry over between tests.
    GPlotwork m_drawing;
};

} // namespace

TEST_F(PropertyTest, ColourAndHostDataOfEveryItem)
{
    GVectorLine *line = add<GVectorLine>();
    EXPECT_EQ(changesOf(line, vdpColor, "255"), 1);
    EXPECT_EQ(line->color(), 255);
    EXPECT_EQ(changesOf(line, vdpColor, "255"), 0) << "the same colour counts nothing";
    line->setColor(16711680);
    EXPECT_EQ(line->propValue(vdpColor), "16711680");
    EXPECT_EQ(changesOf(line, vdpExtData, "host"), 1);
    EXPECT_EQ(line->propValue(vdpExtData), "host");
}

// A new colour or host text rebuilds the item's box before the change is counted: a point
// fresh from its factory has no box until then.
TEST_F(PropertyTest, ColourAndHostTextRebuildTheBox)
{
    struct Case
    {
        const char *what;
        std::function<void(GPlotworkItem &)> set;
    };
    const Case cases[] = {
        {"setColor", [](GPlotworkItem &item) { item.setColor(255); }},
        {"setExtData", [](GPlotworkItem &item) { item.setExtData("x"); }},
        {"vdpColor", [](GPlotworkItem &item) { item.setPropValue(vdpColor, "255"); }},
        {"vdpExtData", [](GPlotworkItem &item) { item.setPropValue(vdpExtData, "x"); }},
    };
    for (const Case &c : cases) {
        // The item is not added to the drawing, yet its changes reach the counter through the
        // drawing pointer it was created with.
        const auto point = GetVDIFacorty(vdiPoint)->createItem(&m_drawing, 1, 0);
        // Without an empty box at the start, the later check could pass with no rebuild at all.
        ASSERT_TRUE(point->outRect().IsEmpty());
        const int before = m_drawing.changeCount();
        c.set(*point);
        // The box reaches half the default point size of 4 to each side of the origin: 4 / 2 = 2.
        EXPECT_EQ(point->outRect(), vmk::CBox2({-2, -2}, {2, 2})) << c.what;
        EXPECT_EQ(m_drawing.changeCount() - before, 1) << c.what;
    }
}

TEST_F(PropertyTest, EachKindHasItsOwn)
{
    struct Case
    {
        GPlotworkItem *item;
        GVDEPropType own;
        GVDEPropType foreign;
    };
    const Case cases[] = {{add<GVectorLine>(), vdpEndMarkSize, vdpFillStyle},
                          {add<GVectorPoint>(), vdpPointSize, vdpLineWidth},
                          {add<GVectorCircle>(), vdpLineStyle, vdpPointStyle},
                          {add<GVectorHatch>(), vdpFillStyle, vdpText},
                          {add<GVectorText>(), vdpFontHeight, vdpLineWidth}};
    for (const Case &c : cases) {
        EXPECT_TRUE(has(c.item, c.own)) << int(c.item->itemType());
        EXPECT_FALSE(has(c.item, c.foreign)) << int(c.item->itemType());
        EXPECT_EQ(c.item->propValue(c.foreign), QString()) << int(c.item->itemType());
        EXPECT_EQ(changesOf(c.item, c.foreign, "3"), 0) << "a foreign property is ignored";
    }
}

TEST_F(PropertyTest, LinePointCircleAndHatchValues)
{
    GVectorLine *line = add<GVectorLine>();
    EXPECT_EQ(changesOf(line, vdpLineWidth, "-1"), 1);
    EXPECT_EQ(line->propValue(vdpLineWidth), "-1");
    EXPECT_EQ(changesOf(line, vdpLineWidth, "-1"), 0);
    EXPECT_EQ(changesOf(line, vdpEndMarkStyle, "1"), 1);
    EXPECT_EQ(line->endMarkStyle(), msArrow);
    EXPECT_EQ(changesOf(line, vdpEndMarkSize, "12abc"), 1) << "leading digits count";
    EXPECT_EQ(line->endMarkSize(), 12);

    GVectorPoint *point = add<GVectorPoint>();
    EXPECT_EQ(point->propValue(vdpPointSize), "4");
    EXPECT_EQ(changesOf(point, vdpPointSize, "10"), 1);
    EXPECT_EQ(point->outRect(), vmk::CBox2({-5, -5}, {5, 5}));
    EXPECT_EQ(changesOf(point, vdpPointStyle, "0"), 1);
    EXPECT_EQ(point->outRect(), vmk::CBox2({-5, -5}, {5, 5})) << "the style leaves the box";
    // The style is 0 at this point. Cut to a byte, 256 would also be 0 and no change would be
    // counted, so the count of 1 already shows that the full number is compared.
    EXPECT_EQ(changesOf(point, vdpPointStyle, "256"), 1) << "the style is not cut to a byte";
    EXPECT_EQ(point->pointStyle(), 256);
    EXPECT_EQ(point->propValue(vdpPointStyle), "256");

    GVectorCircle *circle = add<GVectorCircle>();
    EXPECT_EQ(circle->propValue(vdpLineWidth), "1");
    EXPECT_EQ(changesOf(circle, vdpLineWidth, "4"), 1);
    EXPECT_EQ(circle->outRect(), vmk::CBox2({-3, -3}, {3, 3}));
    // 300 would become 44 if only its low byte were kept.
    EXPECT_EQ(changesOf(circle, vdpLineStyle, "300"), 1);
    EXPECT_EQ(circle->lineStyle(), 300) << "the style is not cut to a byte";
    EXPECT_EQ(circle->propValue(vdpLineStyle), "300");
    GVectorLine *styled = add<GVectorLine>();
    EXPECT_EQ(changesOf(styled, vdpLineStyle, "300"), 1);
    EXPECT_EQ(styled->lineStyle(), 300);

    GVectorHatch *hatch = add<GVectorHatch>();
    EXPECT_EQ(changesOf(hatch, vdpFillStyle, "7"), 1) << "a fill style change is a change";
    EXPECT_EQ(hatch->fillStyle(), bsDiagCross);
    EXPECT_EQ(hatch->propValue(vdpFillStyle), "7");
    EXPECT_EQ(changesOf(hatch, vdpFillStyle, "300"), 1);
    EXPECT_EQ(hatch->propValue(vdpFillStyle), "300");
}

TEST_F(PropertyTest, TextValues)
{
    GVectorText *text = add<GVectorText>();
    EXPECT_EQ(changesOf(text, vdpText, QString::fromUtf8("墙 W1")), 1);
    EXPECT_EQ(text->propValue(vdpText), QString::fromUtf8("墙 W1"));
    EXPECT_EQ(changesOf(text, vdpFontHeight, "5"), 1);
    EXPECT_FALSE(text->outRect().IsEmpty());
    EXPECT_EQ(changesOf(text, vdpFontHeight, "5"), 0);
    // The property is a bit mask: 3 sets bits 0 and 1, which are the bits of fsBold and fsItalic.
    EXPECT_EQ(changesOf(text, vdpFontStyle, "3"), 1);
    EXPECT_EQ(text->textParams().fontStyle, (1u << fsBold) | (1u << fsItalic));
    EXPECT_EQ(changesOf(text, vdpTransparent, "1"), 0) << "a new text is transparent";
    EXPECT_EQ(changesOf(text, vdpTransparent, "yes"), 1);
    EXPECT_FALSE(text->textParams().transparent);
    // Turned on again first, so that the false after "2" comes from "2" and not from the earlier
    // "yes".
    text->setPropValue(vdpTransparent, "1");
    EXPECT_TRUE(text->textParams().transparent);
    text->setPropValue(vdpTransparent, "2");
    EXPECT_FALSE(text->textParams().transparent) << "only 1 means transparent";
    text->setPropValue(vdpHorzAlignment, "2");
    EXPECT_EQ(text->textParams().horzAlignment, haCenter);
    EXPECT_EQ(text->propValue(vdpHorzAlignment), "2");
    // A number of no alignment is kept as it is and acts as left and top, whatever its low byte.
    text->setPropValue(vdpHorzAlignment, "257");
    // The low bytes of 257 and 258 are 1 and 2, so a value cut to a byte would read back as one of
    // those and could pass for a real alignment.
    text->setPropValue(vdpVertAlignment, "258");
    EXPECT_EQ(text->propValue(vdpHorzAlignment), "257");
    EXPECT_EQ(text->propValue(vdpVertAlignment), "258");
    EXPECT_NE(text->textParams().horzAlignment, haRight);
    EXPECT_NE(text->textParams().vertAlignment, vaCenter);
}

// Each part of a text has its own setter: a change is reported once, the same value not at all.
TEST_F(PropertyTest, TextSettersReportChanges)
{
    GVectorText *text = add<GVectorText>();
    // Each value here must differ from what a new text starts with; otherwise the first call would
    // count nothing and the expected total of 1 would fail.
    const std::function<void()> setters[] = {
        [&] { text->setText(QStringLiteral("A\nB")); },
        [&] { text->setFontName(QStringLiteral("DejaVu Sans")); },
        [&] { text->setFontStyle(1u << fsItalic); },
        [&] { text->setHeight(7); },
        [&] { text->setHorzAlignment(haRight); },
        [&] { text->setVertAlignment(vaBottom); },
        [&] { text->setTransparent(false); },
        [&] { text->setBackColor(0x00FF00); },
    };
    for (const auto &set : setters) {
        // The first call brings the change and the second repeats the value, so two calls count 1.
        const int before = m_drawing.changeCount();
        set();
        set();
        EXPECT_EQ(m_drawing.changeCount() - before, 1);
    }
    // Read back only after the whole list has run, which also shows that no setter undid the value
    // of another.
    EXPECT_EQ(text->text(), QStringLiteral("A\nB"));
    EXPECT_EQ(text->fontName(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(text->fontStyle(), 1u << fsItalic);
    EXPECT_EQ(text->height(), 7);
    EXPECT_EQ(text->horzAlignment(), haRight);
    EXPECT_EQ(text->vertAlignment(), vaBottom);
    EXPECT_FALSE(text->transparent());
    EXPECT_EQ(text->backColor(), 0x00FF00);
    EXPECT_EQ(text->textParams().color, 0) << "the colour stays the item's";
}

// The colour is the item's, not the text's: after a colour change, a part of the text set to
// the value it already has is no change, and a new value is one.
TEST_F(PropertyTest, TextSettersAfterAColourChange)
{
    GVectorText *text = add<GVectorText>();
    struct Case
    {
        const char *name;
        // Sets the value the text already has; the getter runs when the lambda is called, so it
        // sees the state of that moment.
        std::function<void()> same;
        std::function<void()> other;
    };
    const Case cases[] = {
        {"text", [&] { text->setText(text->text()); }, [&] { text->setText(QStringLiteral("B")); }},
        {"font name", [&] { text->setFontName(text->fontName()); },
         [&] { text->setFontName(QStringLiteral("DejaVu Sans")); }},
        {"font style", [&] { text->setFontStyle(text->fontStyle()); },
         [&] { text->setFontStyle(1u << fsBold); }},
        {"height", [&] { text->setHeight(text->height()); }, [&] { text->setHeight(9); }},
        {"horizontal alignment", [&] { text->setHorzAlignment(text->horzAlignment()); },
         [&] { text->setHorzAlignment(haCenter); }},
        {"vertical alignment", [&] { text->setVertAlignment(text->vertAlignment()); },
         [&] { text->setVertAlignment(vaBottom); }},
        {"background", [&] { text->setBackColor(text->backColor()); },
         [&] { text->setBackColor(0x00FF00); }},
        {"transparent", [&] { text->setTransparent(text->transparent()); },
         [&] { text->setTransparent(false); }},
    };
    // Raised before each use, so the cases run with colours 6 to 13 and setColor brings a new
    // colour each time.
    int colour = 5;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        text->setColor(++colour);
        // The colour has just changed, so a setter that compared the whole parameter set with an
        // outdated colour in it would see a difference here.
        EXPECT_EQ(changesBy(c.same), 0);
        EXPECT_EQ(changesBy(c.other), 1);
        EXPECT_EQ(changesBy(c.other), 0);
        EXPECT_EQ(text->textParams().color, colour);
    }
}

// Lengths and angles within the distance tolerance of the current ones are no change.
TEST_F(PropertyTest, SettersIgnoreChangesWithinTheTolerance)
{
    auto *text = add<GVectorText>();
    text->setAngle(0.5);
    auto *circle = add<GVectorCircle>();
    circle->setCircle({0, 0}, 10);
    // Near 0.5 a 32-bit float still tells apart steps of about 6e-8, so 5e-7 is not lost by
    // rounding: it is the tolerance that ignores it. 5e-6 lies beyond the tolerance and counts.
    EXPECT_EQ(changesBy([&] { text->setAngle(0.5 + 5e-7); }), 0);
    EXPECT_EQ(changesBy([&] { text->setAngle(0.5 + 5e-6); }), 1);
    text->setAngle(0.1);
    // 0.1 has no exact float form, so the angle comes back as 0.1f widened to double; 0.5 above is
    // exact and would not show this.
    EXPECT_EQ(text->textParams().angle, double(0.1f)) << "the angle is a 32-bit float";
    EXPECT_EQ(changesBy([&] { circle->setRadius(10 + 5e-7); }), 0);
    EXPECT_EQ(changesBy([&] { circle->setRadius(10.5); }), 1);
    // A radius this close to zero is not kept: the circle ends with radius 1, and going from 10.5
    // to 1 is the one change counted.
    EXPECT_EQ(changesBy([&] { circle->setRadius(5e-7); }), 1);
    EXPECT_DOUBLE_EQ(circle->radius(), 1.0);
}
