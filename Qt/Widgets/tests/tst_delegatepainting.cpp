// The default delegate's painting: check boxes, colour swatches, images, rich text, diagonals,
// the blended selection, text insets and the wrapping elision, probed on rendered cells.
#include "CorvaneAbstractItemView.h"
#include "CorvaneDefaultItemDelegate.h"
#include "PrimitiveRecordingStyle.h"
#include "RtfDocumentCache.h"

#include <QApplication>
#include <QDateTime>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

namespace {

class ProbeDelegate : public CorvaneDefaultItemDelegate
{
public:
    using CorvaneDefaultItemDelegate::setOptions;
    GDataType dataType(const QModelIndex &, bool &readOnly) const override
    {
        readOnly = readOnlyAnswer;
        return typeAnswer;
    }
    GDataType typeAnswer = gdtAuto;
    bool readOnlyAnswer = false;
};

// Remembers the check box states the delegate asks the style for.
class CheckRecorder : public PrimitiveRecordingStyle
{
public:
    CheckRecorder()
        : PrimitiveRecordingStyle(PE_IndicatorItemViewItemCheck)
    {}
    mutable QVector<QStyle::State> states;
    mutable QVariantList noAnimation; // the style object's (else the style's) animation flag

protected:
    void seen(const QStyleOption &option) const override
    {
        states.append(option.state);
        noAnimation.append(option.styleObject ? option.styleObject->property("_q_no_animation")
                                              : property("_q_no_animation"));
    }
};

class DelegatePainting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.setRowCount(1);
        model.setColumnCount(1);
    }

    QImage paintCell(const QVariant &value, QStyle::State extra = QStyle::State_None,
                     const QSize &size = QSize(120, 40))
    {
        // A null value compares equal to a stored false: clear first so that it is stored.
        model.setData(model.index(0, 0), QVariant());
        model.setData(model.index(0, 0), value);
        QImage image(size + QSize(2 * sidePad, 2 * topPad), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(QPoint(sidePad, topPad), size);
        option.styleObject = styleObject;
        option.state = QStyle::State_Enabled | QStyle::State_Active | extra;
        option.palette = QApplication::palette();
        option.font = QApplication::font();
        option.fontMetrics = QFontMetrics(option.font);
        option.showDecorationSelected = true;
        option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        option.index = model.index(0, 0);
        delegate.paint(&painter, option, model.index(0, 0));
        return image;
    }

    // The first row from the top with a dark pixel, or -1.
    static int firstInkRow(const QImage &image)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    return y;
        return -1;
    }

    QStandardItemModel model;
    ProbeDelegate delegate;
    int sidePad = 0;                // white columns left and right of the cell
    int topPad = 0;                 // white rows above and below the cell
    QObject *styleObject = nullptr; // the option's style object
};

TEST_F(DelegatePainting, CheckBoxesShowTheValueAndAreDisabledWhenReadOnly)
{
    auto *recorder = new CheckRecorder; // the application owns it from here
    QApplication::setStyle(recorder);
    const QVector<QStyle::State> &states = recorder->states;
    paintCell(QVariant(true));
    paintCell(QVariant(false));
    paintCell(QVariant(QVariant::Bool)); // a null Boolean
    delegate.readOnlyAnswer = true;
    paintCell(QVariant(true));
    delegate.readOnlyAnswer = false;
    delegate.typeAnswer = CorvaneDefaultItemDelegate::gdtNone;
    paintCell(QVariant(true));
    ASSERT_EQ(states.size(), 5);
    EXPECT_TRUE(states[0] & QStyle::State_Enabled);
    EXPECT_FALSE(states[3] & QStyle::State_Enabled) << "read-only";
    EXPECT_FALSE(states[4] & QStyle::State_Enabled) << "no editor kind";
    EXPECT_TRUE(states[0] & QStyle::State_On);
    EXPECT_TRUE(states[1] & QStyle::State_Off);
    EXPECT_TRUE(states[2] & QStyle::State_NoChange);
    QApplication::setStyle(QStringLiteral("Fusion"));
}

// The check box is drawn without animation: the flag is set on the option's style object for
// the call and restored after it; without a style object nothing is flagged.
TEST_F(DelegatePainting, CheckBoxesAskTheStyleObjectNotToAnimate)
{
    auto *recorder = new CheckRecorder; // the application owns it from here
    QApplication::setStyle(recorder);
    QObject cell;
    cell.setProperty("_q_no_animation", QStringLiteral("before"));
    styleObject = &cell;
    paintCell(QVariant(true));
    styleObject = nullptr;
    paintCell(QVariant(true));
    ASSERT_EQ(recorder->noAnimation.size(), 2);
    EXPECT_EQ(recorder->noAnimation[0], QVariant(true));
    EXPECT_EQ(cell.property("_q_no_animation"), QVariant(QStringLiteral("before")));
    EXPECT_FALSE(recorder->noAnimation[1].isValid());
    QApplication::setStyle(QStringLiteral("Fusion"));
}

TEST_F(DelegatePainting, ColourSwatchFillsItsRectangle)
{
    const QImage image = paintCell(QColor(10, 200, 30));
    EXPECT_EQ(image.pixelColor(60, 20), QColor(10, 200, 30));
    EXPECT_EQ(image.pixelColor(3, 20), QColor(Qt::white)) << "the swatch keeps 8 px on the left";
}

// Ordinary cells overflow as Qt's delegate lets them; a caller who turns clipping on keeps
// everything inside the cell.
TEST_F(DelegatePainting, ClippingKeepsAnOverlargeDecorationInsideTheCell)
{
    sidePad = 20;
    QPixmap picture(60, 60);
    picture.fill(Qt::blue);
    model.setData(model.index(0, 0), picture, Qt::DecorationRole);
    for (const bool clipped : {false, true}) {
        SCOPED_TRACE(clipped);
        delegate.setClipping(clipped);
        const QImage image = paintCell(QStringLiteral("x"), QStyle::State_None, QSize(30, 20));
        EXPECT_EQ(image.pixelColor(sidePad + 10, 10), QColor(Qt::blue));
        EXPECT_EQ(image.pixelColor(sidePad + 35, 10) == QColor(Qt::blue), !clipped);
    }
}

// A cell too small for the swatch still shows the swatch's outline, never outside the cell
// (the reversed rectangle of a cell narrower than 10 px would reach into both neighbours).
TEST_F(DelegatePainting, ASwatchInASmallCellStaysInside)
{
    sidePad = 20;
    for (const int width : {15, 5, 1}) {
        SCOPED_TRACE(width);
        const QImage image = paintCell(QColor(Qt::green), QStyle::State_None, QSize(width, 40));
        const auto inkIn = [&](int from, int to) {
            for (int x = from; x < to; ++x)
                for (int y = 0; y < image.height(); ++y)
                    if (qGray(image.pixel(x, y)) < 128)
                        return true;
            return false;
        };
        EXPECT_TRUE(inkIn(sidePad, sidePad + width));
        EXPECT_FALSE(inkIn(0, sidePad)) << "left neighbour";
        EXPECT_FALSE(inkIn(sidePad + width, image.width())) << "right neighbour";
    }
}

TEST_F(DelegatePainting, BlendedSelectionDarkensTheCellsOwnBackground)
{
    delegate.setUseBlendColor(true);
    model.setData(model.index(0, 0), QColor(Qt::red), Qt::BackgroundRole);
    QImage image = paintCell(QStringLiteral("wall"), QStyle::State_Selected);
    EXPECT_EQ(image.pixel(115, 3), QColor(Qt::red).darker(108).rgb());
    model.setData(model.index(0, 0), QVariant(), Qt::BackgroundRole);
    image = paintCell(QStringLiteral("wall"), QStyle::State_Selected);
    EXPECT_EQ(image.pixel(115, 3), QColor(255, 255, 255).darker(108).rgb());
}

TEST_F(DelegatePainting, DiagonalsRunCornerToCorner)
{
    model.setData(model.index(0, 0), 2, CorvaneDefaultItemDelegate::DiagonalDownRole);
    const QImage image = paintCell(QString());
    EXPECT_LT(qGray(image.pixel(60, 20)), 128);
    EXPECT_EQ(image.pixelColor(100, 5), QColor(Qt::white));
}

TEST_F(DelegatePainting, ImagesAreCentredAtNaturalSizeOrScaledIntoTheCell)
{
    QImage picture(20, 10, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    model.setData(model.index(0, 0), int(Qt::AlignCenter), Qt::TextAlignmentRole);
    QImage image = paintCell(picture);
    EXPECT_EQ(image.pixelColor(60, 20), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(45, 20), QColor(Qt::white)) << "natural size, centred";
    QObject::connect(&delegate, &CorvaneDefaultItemDelegate::onQueryImageAspectRatioMode,
                     [](const QModelIndex &, CorvaneDefaultItemDelegate::GAspectRatioMode &mode) {
                         mode = CorvaneDefaultItemDelegate::garKeepAspectRatio;
                     });
    model.setData(model.index(0, 0), int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    image = paintCell(picture);
    EXPECT_EQ(image.pixelColor(3, 20), QColor(Qt::blue)) << "scaled to 76 x 38, at the left";
    EXPECT_EQ(image.pixelColor(75, 20), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(100, 20), QColor(Qt::white));
}

TEST_F(DelegatePainting, RichTextCellsDrawTheCachedDocument)
{
    QObject::connect(&delegate, &CorvaneDefaultItemDelegate::onQueryIndexDataType,
                     [](const QModelIndex &, CorvaneDefaultItemDelegate::GDataType &kind) {
                         kind = CorvaneDefaultItemDelegate::GDataType(
                             CorvaneDefaultItemDelegate::RtfDisplay);
                     });
    const QByteArray rtf(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs20 \\b Slab\\b0 }");
    ASSERT_NE(RtfReader::RtfDocumentCache::document(rtf), nullptr);
    const QImage image = paintCell(rtf);
    EXPECT_GE(firstInkRow(image), 0) << "the document's text is drawn";
    const QImage bad = paintCell(QByteArray("not rich text"));
    EXPECT_EQ(firstInkRow(bad), -1) << "an unreadable text leaves the cell empty";
}

TEST_F(DelegatePainting, VerticalInsetComesFromTheLowByte)
{
    const auto topInk = [&](int packed) {
        model.setData(model.index(0, 0), packed, CorvaneDefaultItemDelegate::InnerMarginRole);
        model.setData(model.index(0, 0), int(Qt::AlignLeft | Qt::AlignTop), Qt::TextAlignmentRole);
        return firstInkRow(paintCell(QStringLiteral("Hg")));
    };
    // The record data source packs the top margin into the low byte, bit 0 included.
    for (const int inset : {1, 10})
        EXPECT_EQ(topInk(inset) - topInk(0), inset) << inset;
}

// Text taller than its cell is cut at the cell's edges, also with the delegate's clipping off:
// it would otherwise run over the rows above and below.
TEST_F(DelegatePainting, TextTallerThanTheCellStaysInside)
{
    topPad = 20;
    const QSize cell(120, 6);
    ASSERT_GT(QFontMetrics(QApplication::font()).height(), cell.height());
    const QImage image = paintCell(QStringLiteral("Hg"), QStyle::State_None, cell);
    const int below = topPad + cell.height();
    EXPECT_GE(firstInkRow(image), topPad);
    EXPECT_LT(firstInkRow(image), below) << "the top of the text is drawn";
    EXPECT_EQ(firstInkRow(image.copy(0, below, image.width(), image.height() - below)), -1);
}

TEST_F(DelegatePainting, NullNumbersShowNothingAndDateTimesOnlyTheirDate)
{
    const struct
    {
        const char *name;
        QVariant value;
        QString shown;
    } cases[] = {
        {"null int", QVariant(QVariant::Int), QString()},
        {"null unsigned", QVariant(QVariant::UInt), QString()},
        {"null double", QVariant(QVariant::Double), QString()},
        {"date and time", QDateTime(QDate(2024, 5, 6), QTime(13, 45, 10)), "2024-05-06"},
        {"date at midnight", QDateTime(QDate(2023, 12, 31), QTime(0, 0)), "2023-12-31"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(paintCell(c.value), paintCell(c.shown)) << c.name;
    // Zero itself is shown.
    EXPECT_NE(paintCell(QVariant(QVariant::Int)), paintCell(0));
}

TEST_F(DelegatePainting, NumericCellsWithoutAHorizontalFlagAlignRight)
{
    QStyleOptionViewItem option;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    model.setData(model.index(0, 0), 42);
    model.setData(model.index(0, 0), int(Qt::AlignTop), Qt::TextAlignmentRole);
    EXPECT_EQ(delegate.setOptions(model.index(0, 0), option).displayAlignment,
              Qt::AlignRight | Qt::AlignVCenter);
    model.setData(model.index(0, 0), QStringLiteral("text"));
    EXPECT_EQ(delegate.setOptions(model.index(0, 0), option).displayAlignment,
              Qt::AlignLeft | Qt::AlignVCenter);
}

TEST_F(DelegatePainting, WrappingKeepsSurrogatePairsAndDropsParagraphsThatDoNotFit)
{
    QStyleOptionViewItem option;
    option.font = QApplication::font();
    option.fontMetrics = QFontMetrics(option.font);
    option.textElideMode = Qt::ElideRight;
    const QString pair = QString::fromUcs4(U"\U0001F600");
    const QString text = pair + pair + pair + pair;
    const int width = option.fontMetrics.horizontalAdvance(pair + pair) + 1;
    int used = 0;
    const QString wrapped = delegate.wrapLines(used, 10, QRect(0, 0, width, 200), text, option);
    EXPECT_EQ(wrapped, text);
    EXPECT_GE(used, 2);

    const int lineHeight = delegate.lineCapacity(QRect(0, 0, 200, 1000)) > 0
                               ? 1000 / delegate.lineCapacity(QRect(0, 0, 200, 1000))
                               : 1;
    const QRect twoLines(0, 0, 200, 2 * lineHeight + 1);
    ASSERT_EQ(delegate.lineCapacity(twoLines), 2);
    EXPECT_EQ(delegate.elideParagraphs(twoLines, QStringLiteral("one\ntwo\nthree"), option),
              QStringLiteral("one") + QChar(QChar::LineSeparator) + QStringLiteral("two"));
    EXPECT_EQ(delegate.lineCapacity(QRect(0, 0, 200, 0)), 1);
}

// A character or a one-character word wider than the cell leaves its line empty: the text waits
// for the last line, which elides it, and no character is drawn past the cell's edge.
TEST_F(DelegatePainting, ACharacterWiderThanTheCellLeavesItsLinesEmpty)
{
    QStyleOptionViewItem option;
    option.font = QApplication::font();
    option.fontMetrics = QFontMetrics(option.font);
    option.textElideMode = Qt::ElideRight;
    const QRect narrow(0, 0, 2, 200);
    for (const QString &text :
         {QStringLiteral("\u4E2D\u6587"), QStringLiteral("W"), QStringLiteral("W \u4E2D")}) {
        ASSERT_GT(option.fontMetrics.horizontalAdvance(text.left(1)), narrow.width());
        int used = 0;
        EXPECT_EQ(delegate.wrapLines(used, 3, narrow, text, option),
                  option.fontMetrics.elidedText(text, Qt::ElideRight, narrow.width()))
            << qPrintable(text);
        EXPECT_EQ(used, 3) << qPrintable(text);
    }
}

// The elision counts lines of the text being drawn with their leading, also where the laid-out
// lines leave the leading out (includeLeading off): a font with leading fits fewer lines.
TEST_F(DelegatePainting, ElisionCountsLinesWithTheirLeading)
{
    QFont spaced;
    for (const QString &family : QFontDatabase().families())
        if (QFontMetrics(QFont(family, 9)).leading() >= 2) {
            spaced = QFont(family, 9);
            break;
        }
    if (QFontMetrics(spaced).leading() < 2)
        GTEST_SKIP() << "no font with leading";
    model.setData(model.index(0, 0), spaced, Qt::FontRole);
    paintCell(QStringLiteral("wall slab beam column wall slab beam column wall slab beam"));
    const QFontMetrics metrics(spaced);
    EXPECT_LT(delegate.lineCapacity(QRect(0, 0, 60, 1000)), 1000 / metrics.height());
    EXPECT_EQ(delegate.lineCapacity(QRect(0, 0, 60, 1000)),
              1000 / (metrics.height() + metrics.leading()));
}

} // namespace
