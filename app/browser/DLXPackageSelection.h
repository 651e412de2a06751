// What a package export writes, read from the checks of one of the two model trees: which EDO
// records go into model.db (by chunk and floor, an EDO field's value), and which element types,
// elements, buildings, floors and specialties get their rows.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>

class DLXComponentModel;
class DLXContainmentModel;
class TVQRecord;
class TVQTable;

struct DLXPackageSelection
{
    // An EDO is exported when its "ChunkID" and "FloorID" are keys here and its keyField value
    // is listed: a model file's rows export its own EDOs, also on a floor it shares.
    QString keyField;
    QHash<quint64, QHash<quint64, QSet<quint64>>> keysByChunkFloor;
    QSet<quint64> elementTypes;
    QSet<quint64> elements; // written besides the elements of the exported EDOs
    QSet<quint64> buildings, floors, specialties;

    bool isEmpty() const { return keysByChunkFloor.isEmpty() && elements.isEmpty(); }
    bool exports(const TVQRecord &edo) const;
};

// Checked element types of checked or partially checked floors, and every checked floor even
// without any; the structure rows of every building, floor and specialty checked or partially
// checked.
DLXPackageSelection containmentPackageSelection(DLXContainmentModel &tree);
// Checked elements of checked or partially checked model files, on each of the model file's
// floors; floors of those model files with their buildings (from the "Floor" records).
DLXPackageSelection componentPackageSelection(DLXComponentModel &tree, const TVQTable &floors);
