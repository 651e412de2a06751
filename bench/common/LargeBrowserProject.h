// A project of one model file with 100,000 EDOs on 50 floors of one building (10 element types of
// 200 EDOs per floor, each EDO a box and an element of its own), made in code for the
// benchmarks of the model browser and of the program. The boxes of a floor stand in 40 rows of
// 50, 1 m apart; the floors are 3.3 m high.
#pragma once

#include "BrowserTestProject.h"

#include <memory>

namespace largeproject {

constexpr int kFloors = 50;
constexpr int kTypesPerFloor = 10;
constexpr int kEdosPerType = 200;
constexpr quint64 kModelFile = 1;
constexpr quint64 kBuilding = 2;
constexpr int kBoxesInARow = 50;

inline std::unique_ptr<browsertest::BrowserTestProject> make(quint64 projectId)
{
    auto project = std::make_unique<browsertest::BrowserTestProject>(projectId);
    browsertest::BrowserTestProject &p = *project;
    p.addModelFile(kModelFile, QStringLiteral("large.ikat"), {kBuilding});
    p.addNamedBuilding(kBuilding, QStringLiteral("Tower"));
    p.addSpecialty(1, QStringLiteral("Structure"));
    for (int t = 0; t < kTypesPerFloor; ++t)
        p.addNamedElementType(1000 + t, 1, QStringLiteral("Type %1").arg(t));
    quint64 edo = 100000;
    for (int f = 0; f < kFloors; ++f) {
        const quint64 floor = 10 + quint64(f);
        p.addNamedFloor(floor, kBuilding, QStringLiteral("F%1").arg(f));
        for (int t = 0; t < kTypesPerFloor; ++t) {
            p.listOnFloor(floor, 1000 + t);
            for (int e = 0; e < kEdosPerType; ++e, ++edo) {
                const int onFloor = t * kEdosPerType + e;
                p.setNextBoxCorner({(onFloor % kBoxesInARow) * 1000.0,
                                    (onFloor / kBoxesInARow) * 1000.0, f * 3300.0});
                p.addBoxEdo(edo + 1, floor, 1000 + t, QStringLiteral("E%1").arg(edo + 2));
            }
        }
    }
    p.finish();
    return project;
}

} // namespace largeproject
