#include "DLXStoredTexts.h"

namespace {

const QString kPointListSeparator = QStringLiteral("<*&*>");

} // namespace

QString formatPointText(const vmk::CVec3f &point)
{
    return QStringLiteral("{X=%1 Y=%2 Z=%3}")
        .arg(QString::number(double(point.x), 'f', 20), QString::number(double(point.y), 'f', 20),
             QString::number(double(point.z), 'f', 20));
}

void parsePointText(const QString &text, vmk::CVec3f &point)
{
    const QStringList pieces = text.split(QLatin1Char('='), Qt::KeepEmptyParts);
    if (pieces.size() != 4)
        return;
    // The writer puts a blank and a letter before each "=" and a brace at the end.
    point = {pieces.at(1).chopped(qMin(2, pieces.at(1).size())).toFloat(),
             pieces.at(2).chopped(qMin(2, pieces.at(2).size())).toFloat(),
             pieces.at(3).chopped(qMin(1, pieces.at(3).size())).toFloat()};
}

QString joinPointList(const QStringList &items)
{
    return items.join(kPointListSeparator);
}

QStringList splitPointList(const QString &text)
{
    return text.split(kPointListSeparator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString buildingTransformationText(const std::array<float, 16> &matrix)
{
    QStringList items;
    for (const float value : matrix)
        items << QString::number(double(value), 'f', 6);
    return items.join(QLatin1Char(','));
}
