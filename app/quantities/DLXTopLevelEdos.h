// The EDOs of a detail map that count on their own: top-level EDOs that the open project's
// model data manager knows. A child EDO counts only through its top-level EDO, whose own list
// is followed by the lists of those of its children that the map holds.
#pragma once

#include "DLXEdoDetailMap.h"

#include <QMap>
#include <QVector>

class DLXModelDataManager;

struct DLXTopLevelEdo
{
    quint64 edoId = 0;
    quint64 floorId = 0;
    int elementTypeId = 0;
    int specialtyId = -1; // -1 when the element-type cache does not know the element type
    QVector<const EdoDetailList *> lists;
};

// In ascending EDO id; empty without a model data manager.
QVector<DLXTopLevelEdo> topLevelEdos(const EdoDetailMap &map, const DLXModelDataManager *manager);

// The lists of the EDOs by element type, in ascending element type id, each group's lists in
// the order of the EDOs.
QMap<int, QVector<const EdoDetailList *>> listsByElementType(const QVector<DLXTopLevelEdo> &edos);
