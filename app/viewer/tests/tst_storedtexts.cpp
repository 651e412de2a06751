#include "CommaDecimalLocale.h"
#include "DLXCameraParameter.h"
#include "DLXStoredTexts.h"
#include "DLXWalkFrames.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using vmk::CVec3f;

// Runs every case once in the C locale and once in a locale with a decimal comma (in C and
// C++, and in Qt's default locale).
class StoredTextsTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        if (!GetParam())
            return;
        m_comma = std::make_unique<CommaDecimalLocale>();
        ASSERT_TRUE(m_comma->isActive());
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        m_comma.reset();
    }

    std::unique_ptr<CommaDecimalLocale> m_comma;
};

TEST_P(StoredTextsTest, PointTexts)
{
    EXPECT_EQ(formatPointText({1.0f, 2.5f, 0.0f}),
              "{X=1.00000000000000000000 Y=2.50000000000000000000 Z=0.00000000000000000000}");
    struct Case
    {
        const char *text;
        CVec3f point;
    } cases[] = {
        {"{X=0.00000000000000000000 Y=0.00000000000000000000 Z=0.00000000000000000000}", {0, 0, 0}},
        {"{X=-1.5 Y=2.25 Z=1000}", {-1.5f, 2.25f, 1000}},
        {"{X= 7 Y= 8 Z= 9}", {7, 8, 9}}, // a blank after each "="
        {"{X=+2 Y=1e-3 Z=-0}", {2, 0.001f, 0}},
        {"{X=a Y=2 Z=3}", {0, 2, 3}}, // no number reads as 0
        {"{X=1 Y=2}", {-1, -1, -1}},  // not the form: unchanged
        {"", {-1, -1, -1}},
    };
    for (const Case &c : cases) {
        CVec3f point(-1, -1, -1);
        parsePointText(QString::fromLatin1(c.text), point);
        EXPECT_EQ(point, c.point) << c.text;
    }
    // An exact tie in the twentieth decimal (2^-21 = 0.000000476837158203125) rounds to even.
    EXPECT_EQ(formatPointText({float(std::ldexp(1.0, -21)), 0.0f, -0.5f}),
              "{X=0.00000047683715820312 Y=0.00000000000000000000 Z=-0.50000000000000000000}");
    // More decimals than a float holds are written, and read back as the same float.
    const CVec3f third(1.0f / 3, -2.0f / 3, 123456.789f);
    CVec3f read;
    parsePointText(formatPointText(third), read);
    EXPECT_EQ(read, third);
}

TEST_P(StoredTextsTest, PointLists)
{
    EXPECT_EQ(joinPointList({"0", "a", "", "b"}), "0<*&*>a<*&*><*&*>b");
    EXPECT_EQ(splitPointList("0<*&*>a<*&*><*&*>b"), (QStringList{"0", "a", "", "b"}));
    EXPECT_EQ(splitPointList("a<*&*>"), (QStringList{"a", ""}));

    // A list is read item by item as parsePointText reads an item, from the origin.
    const QString list = formatPointText({1, 2, 3}) + "<*&*>{X=a Y=2 Z=3}<*&*><*&*>" +
                         formatPointText({-4.5f, 0.25f, 1e6f}) + "<*&*>{X=1 Y=2}";
    EXPECT_EQ(
        parsePointListText(list),
        (std::vector<CVec3f>{{1, 2, 3}, {0, 2, 3}, {0, 0, 0}, {-4.5f, 0.25f, 1e6f}, {0, 0, 0}}));
    EXPECT_EQ(parsePointListText(QString()), std::vector<CVec3f>{CVec3f(0, 0, 0)});
}

TEST_P(StoredTextsTest, CameraTexts)
{
    EXPECT_EQ(DLXCameraParameter().toText(),
              "0 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 "
              "0.000000 0.523599 1000.000000");
    DLXCameraParameter camera;
    camera.cameraType = 1;
    const float values[] = {1.5f, -2.25f, 3000.125f, 0, 1, 0, 0, 0, 1};
    std::copy(values, values + 3, camera.position);
    std::copy(values + 3, values + 6, camera.direction);
    std::copy(values + 6, values + 9, camera.upDirection);
    camera.fieldOfView = 0.75f;
    camera.orthoWindowHeight = 2500.5f;
    const DLXCameraParameter read = DLXCameraParameter::fromText(camera.toText());
    EXPECT_EQ(read.toText(), camera.toText());
    EXPECT_EQ(read.cameraType, 1);
    EXPECT_FLOAT_EQ(read.position[2], 3000.125f);
    EXPECT_FLOAT_EQ(read.orthoWindowHeight, 2500.5f);

    // Fields that are missing keep their defaults.
    const DLXCameraParameter partial = DLXCameraParameter::fromText("1 10 20");
    EXPECT_EQ(partial.cameraType, 1);
    EXPECT_EQ(partial.position[1], 20.0f);
    EXPECT_EQ(partial.position[2], 0.0f);
    EXPECT_EQ(partial.fieldOfView, DLXCameraParameter().fieldOfView);
    EXPECT_EQ(partial.orthoWindowHeight, 1000.0f);
    EXPECT_EQ(DLXCameraParameter::fromText("").toText(), DLXCameraParameter().toText());
    // A field that is no number keeps its default too.
    const DLXCameraParameter garbled = DLXCameraParameter::fromText("0 0 0 0 0 0 0 0 0 0 x y");
    EXPECT_EQ(garbled.fieldOfView, DLXCameraParameter().fieldOfView);
    EXPECT_EQ(garbled.orthoWindowHeight, 1000.0f);
}

TEST_P(StoredTextsTest, BuildingTransformTexts)
{
    std::array<float, 16> identity{};
    for (int i = 0; i < 16; i += 5)
        identity[size_t(i)] = 1.0f;
    EXPECT_EQ(buildingTransformationText(identity),
              "1.000000,0.000000,0.000000,0.000000,0.000000,1.000000,0.000000,0.000000,"
              "0.000000,0.000000,1.000000,0.000000,0.000000,0.000000,0.000000,1.000000");
    std::array<float, 16> moved = identity;
    moved[12] = 1234.5f;
    moved[14] = -0.25f;
    const QStringList items = buildingTransformationText(moved).split(',');
    ASSERT_EQ(items.size(), 16);
    EXPECT_EQ(items[12], "1234.500000");
    EXPECT_EQ(items[14], "-0.250000");
    // An exact tie in the sixth decimal rounds to even: 0.0078125 gives 0.007812.
    moved[1] = 0.0078125f;
    moved[2] = 0.0234375f;
    const QStringList ties = buildingTransformationText(moved).split(',');
    EXPECT_EQ(ties[1], "0.007812");
    EXPECT_EQ(ties[2], "0.023438");
}

TEST(CameraParameter, OnlyARecordACameraCanTakeIsUsable)
{
    const auto camera = [](auto change) {
        DLXCameraParameter parameter;
        parameter.direction[1] = 1.0f;
        parameter.upDirection[2] = 1.0f;
        change(parameter);
        return parameter;
    };
    EXPECT_TRUE(camera([](DLXCameraParameter &) {}).isUsable());
    EXPECT_FALSE(DLXCameraParameter().isUsable()); // zero direction and up
    EXPECT_FALSE(camera([](DLXCameraParameter &p) {
                     p.upDirection[1] = 3.0f, p.upDirection[2] = 0.0f;
                 }).isUsable()); // parallel
    EXPECT_FALSE(camera([](DLXCameraParameter &p) { p.position[0] = std::nanf(""); }).isUsable());
    EXPECT_FALSE(camera([](DLXCameraParameter &p) { p.position[2] = INFINITY; }).isUsable());
    EXPECT_FALSE(camera([](DLXCameraParameter &p) { p.fieldOfView = 0.0f; }).isUsable());
    EXPECT_FALSE(camera([](DLXCameraParameter &p) { p.orthoWindowHeight = -1.0f; }).isUsable());
}

// A number that is not finite as a float damages the text that holds it: a point stays as its
// caller set it (a walk-path vertex the origin, so the walk's frames stay finite), and a camera
// holding one is not used.
TEST(StoredTexts, NumbersThatAreNotFiniteAreRefused)
{
    const char *const numbers[] = {"1e39", "-1e39", "nan", "inf", "-inf"};
    const QString route =
        formatPointText({0, 0, 0}) + "<*&*>%1<*&*>" + formatPointText({5000, 5000, 0});
    const QString camera = QStringLiteral("0 %1 0 0 0 1 0 0 0 1 0.5 1000");
    for (const char *number : numbers) {
        for (const QString &text :
             {QStringLiteral("{X=%1 Y=2 Z=3}"), QStringLiteral("{X=1 Y=%1 Z=3}"),
              QStringLiteral("{X=1 Y=2 Z=%1}")}) {
            const QString point = text.arg(QLatin1String(number));
            CVec3f read(-1, -1, -1);
            parsePointText(point, read);
            EXPECT_EQ(read, CVec3f(-1, -1, -1)) << point.toStdString();
            const std::vector<CVec3f> vertices = parsePointListText(route.arg(point));
            ASSERT_EQ(vertices.size(), 3u);
            EXPECT_EQ(vertices[1], CVec3f(0, 0, 0)) << point.toStdString();
            for (const DLXWalkPoint &frame : walkFrames(vertices, 0.0, 1000, 10)) {
                ASSERT_TRUE(std::isfinite(frame.position.Length()) &&
                            std::isfinite(frame.direction.Length()))
                    << point.toStdString();
            }
        }
        EXPECT_TRUE(DLXCameraParameter::fromText(camera.arg(1)).isUsable());
        EXPECT_FALSE(DLXCameraParameter::fromText(camera.arg(QLatin1String(number))).isUsable())
            << number;
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, StoredTextsTest, ::testing::Bool());

} // namespace
