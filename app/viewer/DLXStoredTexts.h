// The stored texts of points, point lists and building transforms in project records: red-line
// shapes and walk-path vertex lists (point list texts of point texts) and Building's
// Transformation. Numbers are written and read in the C locale, whatever the user's is.
#pragma once

#include <values/CVec3.h>

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// "{X=... Y=... Z=...}", each with twenty decimals.
QString formatPointText(const vmk::CVec3f &point);
// Leaves the point unchanged unless the text splits into exactly four pieces at "=" and holds
// three finite numbers.
void parsePointText(const QString &text, vmk::CVec3f &point);

// Items joined by "<*&*>", and split back with empty items kept.
QString joinPointList(const QStringList &items);
QStringList splitPointList(const QString &text);
// The points of a point list text, each read as parsePointText reads it from (0, 0, 0).
std::vector<vmk::CVec3f> parsePointListText(const QString &text);

// The sixteen elements of a row-major 4x4 matrix with six decimals, joined by commas.
QString buildingTransformationText(const std::array<float, 16> &matrix);
