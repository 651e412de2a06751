// One axis grid or auxiliary axis of the project (an AxisEdo record) with what its stored
// text gives: the rows of a grid (names, levels, spacings, side codes and drawn extents) or the
// construction of an auxiliary axis. Coordinates are millimetres; rows are 0 upper, 1 lower,
// 2 left, 3 right.
#pragma once

#include "AxisNode.h"

#include <CRefPtr.h>
#include <curves/CCurve2d.h>
#include <values/CVec2.h>
#include <values/CVec3.h>

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <map>
#include <vector>

class DLXAxisRecord
{
public:
    using Curve = vmk::CRefPtr<vmk::CCurve2d>;
    static constexpr int kRowCount = 4;

    DLXAxisRecord();
    ~DLXAxisRecord();

    // Fills the record from a stored text: the grid form (properties "<*&*>" geometry) or the
    // auxiliary form. False when an auxiliary description lacks the text its code is read
    // from: the record then has no kind (-1) and is not drawn.
    bool parseContent(const QString &text);

    QString property(const char *key) const { return properties.value(QLatin1String(key)); }

    quint64 edoId = 0;
    quint64 chunkId = 0;
    quint64 refAxisEdoId = 0;
    // Records whose refAxisEdoId is this record's id; not owned.
    std::map<quint64, DLXAxisRecord *> dependents;
    QString name;
    quint64 buildingId = 0;
    quint64 floorId = 0;
    quint64 specialtyId = 0;
    bool isAuxiliary = false;
    vmk::CVec3 basePoint;
    vmk::CVec2 secondPoint;
    int kind = -1;
    double angle = 0.0;     // degrees (auxiliary form)
    double gridAngle = 0.0; // radians (grid form)
    QMap<QString, QString> properties;
    vmk::CRefPtr<AxisNode> sceneNode;
    std::array<std::vector<Curve>, kRowCount> axisCurves;
    std::array<QStringList, kRowCount> axisNames;
    std::array<QVector<int>, kRowCount> axisLevels;
    std::array<QVector<double>, kRowCount> axisSpacings;
    std::array<QVector<int>, kRowCount> axisSides;
    Curve axisCurve;

private:
    void parseGridProperties(const QString &text);
    void parseGridGeometry(const QString &text);
    bool parseAuxiliaryAxis(const QString &text);
    bool readAuxiliaryDescription(const QString &code, const QString &description);
    void appendRowAxes(int row, const QString &value);
    void setReference(qint64 rawGridId, qint64 part, qint64 index);
};
