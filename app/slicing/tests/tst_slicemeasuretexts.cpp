// What the slice's measurements and height marks show, and the names the slice commands are
// started by.
#include "DLXHeightMarker.h"
#include "DLXSliceMeasureTexts.h"

#include <CCommand.h>
#include <GObjectFactory.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The inputs are divided by 1000 and rounded, not cut: 2236.068 becomes 2.236068 and shows as
// 2.24m. Zero still gives a full text, 0.00m, not an empty one.
TEST(SliceMeasureTextsTest, DistancesShowMetresWithTwoDecimals)
{
    EXPECT_EQ(sliceDistanceText(1250.0f), QStringLiteral("1.25m"));
    EXPECT_EQ(sliceDistanceText(0.0f), QStringLiteral("0.00m"));
    EXPECT_EQ(sliceDistanceText(2236.068f), QStringLiteral("2.24m"));
}

// The angle is measured at the axis point, between the arms to start and end. An arm that is too
// short gives an empty text, whichever of the two it is.
TEST(SliceMeasureTextsTest, AnglesNeedTwoArmsLongerThanTheSnapDistance)
{
    struct Case
    {
        const char *name;
        vmk::CVec3f start, axis, end;
        const char *text;
    };
    // With a reach of 50, an arm of 49 gives no text and one of 51 gives 90.0°; a length of
    // exactly 50 is not pinned down here.
    const float reach = 50.0f;
    for (const Case &c : {
             Case{"right angle", {1000, 0, 0}, {0, 0, 0}, {0, 2000, 0}, "90.0°"},
             Case{"straight", {-1000, 0, 0}, {0, 0, 0}, {3000, 0, 0}, "180.0°"},
             Case{"45 degrees", {1000, 0, 0}, {0, 0, 0}, {700, 700, 0}, "45.0°"},
             Case{"end on the axis", {1000, 0, 0}, {0, 0, 0}, {0, 0, 0}, ""},
             Case{"axis on the start", {0, 0, 0}, {0, 0, 0}, {0, 1000, 0}, ""},
             Case{"arm within snapping reach", {1000, 0, 0}, {0, 0, 0}, {0, 49, 0}, ""},
             Case{"arm just beyond it", {1000, 0, 0}, {0, 0, 0}, {0, 51, 0}, "90.0°"},
         }) {
        // The degree sign takes two bytes in UTF-8, so reading the expected text as Latin-1 would
        // turn it into two characters and fail the comparison.
        EXPECT_EQ(sliceAngleText(c.start, c.axis, c.end, reach), QString::fromUtf8(c.text))
            << c.name;
    }
}

// Plain formatting of -0.0004 would give -0.000m, so the sign has to go once the value rounds to
// zero, while -1500 keeps its own.
TEST(SliceMeasureTextsTest, HeightMarksShowMetresWithThreeDecimalsAndNoNegativeZero)
{
    struct Case
    {
        float height;
        const char *text;
    };
    for (const Case &c : {Case{3250.0f, "3.250m"}, Case{0.0004f, "0.000m"},
                          Case{-0.0004f, "0.000m"}, Case{-1500.0f, "-1.500m"}}) {
        EXPECT_EQ(sliceHeightText(c.height), QLatin1String(c.text)) << c.height;
        const vmk::CRefPtr<DLXHeightMarker> marker(
            new DLXHeightMarker({1, 2, c.height}, c.height, vmk::CColor::Orange));
        EXPECT_EQ(QString::fromStdWString(marker->label().Text()), QLatin1String(c.text));
        EXPECT_EQ(marker->NumChildren(), 2);
    }
    const vmk::CRefPtr<DLXHeightMarker> marker(
        new DLXHeightMarker({0, 0, 0}, 0.0f, vmk::CColor::Blue));
    // Position and height are set separately: the label takes its anchor from the first and its
    // text from the second, so moving a marker to a new height needs both calls.
    marker->setPosition({5, 6, 3250});
    marker->setHeight(3250.0f);
    EXPECT_EQ(QString::fromStdWString(marker->label().Text()), QStringLiteral("3.250m"));
    EXPECT_EQ(marker->label().Anchor(), vmk::CVec3f(5, 6, 3250));
}

TEST(SliceCommandRegistryTest, EverySliceToolIsACommandOfKindThree)
{
    for (const wchar_t *name :
         {L"SliceNavigate", L"SlicePan", L"SliceRotate", L"SlicePolyline", L"SliceRectangle",
          L"SliceLabel", L"SliceMeasureDist", L"SliceMeasureAngle", L"SliceMeasureHeight",
          L"SliceDeleteTmp"}) {
        const vmk::GRegObjInfo *info = vmk::CCommand::GetFactory().Find(name);
        // A fatal check, because the next line reads through this pointer.
        ASSERT_NE(info, nullptr) << QString::fromWCharArray(name).toStdString();
        EXPECT_EQ(info->kind, 3);
        const std::unique_ptr<vmk::CCommand> command(vmk::CCommand::GetFactory().Create(name));
        EXPECT_NE(command, nullptr);
    }
}

} // namespace
