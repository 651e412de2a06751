/*
 * Writes distances, angles and heights as display texts and finds the font file for them. The font
 * path is looked up once and kept; the other functions hold no state.
 */
#include "DLXSliceMeasureTexts.h"

#include <SystemFonts.h>

#include <QFileInfo>

#include <cmath>

QString sliceMarkFontPath()
{
    struct Family
    {
        const char *name;
        QLatin1String filePrefix;
    };
    // A fontconfig match always names some file: keep it only when it is the family's own.
    static const QString path = [] {
        for (const Family &family : {Family{"WenQuanYi Micro Hei", QLatin1String("wqy-microhei")},
                                     Family{"DejaVu Sans", QLatin1String("dejavusans")}}) {
            const std::vector<std::string> files = vmk::SystemFonts::matchFiles({family.name});
            const QString file = files.empty() ? QString() : QString::fromStdString(files.front());
            // If DejaVuSans.ttf is returned for WenQuanYi Micro Hei, its lower-cased name does not
            // start with "wqy-microhei" and the next family is tried. An empty path fails the test
            // too.
            if (QFileInfo(file).fileName().toLower().startsWith(family.filePrefix))
                return file;
        }
        // The empty answer is kept like any other, so a font installed later is found only after a
        // restart.
        return QString();
    }();
    return path;
}

QString sliceDistanceText(float millimetres)
{
    return QString::number(millimetres / 1000.0, 'f', 2) + QLatin1Char('m');
}

bool sliceArmLongEnough(const vmk::CVec3f &axis, const vmk::CVec3f &point, float shortestArm)
{
    // The second test matters when shortestArm is 0, which an arm of no length would otherwise
    // pass.
    return (point - axis).Length() >= shortestArm && (point - axis).Length() > 0.0f;
}

QString sliceAngleText(const vmk::CVec3f &start, const vmk::CVec3f &axis, const vmk::CVec3f &end,
                       float shortestArm)
{
    if (!sliceArmLongEnough(axis, start, shortestArm) || !sliceArmLongEnough(axis, end, shortestArm))
        return QString();
    const double radians = (start - axis).AngleTo(end - axis);
    return QString::number(radians * 180.0 / 3.141592653589793, 'f', 1) + QChar(0x00B0);
}

QString sliceHeightText(float millimetres)
{
    // The limit applies to the millimetres, before they are scaled to metres.
    const double height = std::abs(millimetres) < 0.0005f ? 0.0 : double(millimetres);
    return QString::number(height * 0.001, 'f', 3) + QLatin1Char('m');
}
