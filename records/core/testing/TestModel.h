// Fixtures for the facade tests: the engine library from the build's program folder and a
// small model built through the facade.
#pragma once

#include "TVQDatabase.h"
#include "TVQEngineApi.h"
#include "TVQExtPropDef.h"
#include "TVQExtPropDefs.h"
#include "TVQField.h"
#include "TVQFieldSchema.h"
#include "TVQFieldSchemas.h"
#include "TVQModel.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"
#include "TVQTable.h"
#include "TVQTableSchema.h"
#include "TVQTableSchemaList.h"
#include "TVQTables.h"

#include <QString>
#include <QStringList>

namespace testmodel {

// The engine root of the library built into the program folder.
TVQEngineApi engine();

struct FieldDef
{
    const char *name;
    int kind;
    int dataType;
    const char *masterTable = "";
};

// Adds a table of that kind with the fields to database "DB" of a model in design mode.
TVQTable addTable(const TVQModel &model, const QString &name,
                  std::initializer_list<FieldDef> fields, int tableKind = 0);

// A model in operating mode with database "DB" and tables:
//   Floor(ID pk int, Name text, FloorType int, Elevation double, ParentID fk Floor, EDOID uint64)
//   Room(ID pk int, FloorID fk Floor, Name text, Area double)
TVQModel floorModel();

// floorModel with one more table keyed by the 64-bit object id, as the project tables are:
//   Node(ID pk uint64, Name text, ParentID fk Node uint64, Level double, Data blob,
//        Kind enum text)
TVQModel nodeModel();

// Adds table "Typed" to the model, one normal-data field of every scalar data type:
//   S string, B boolean, L long, Sh short, By byte, Sm small, W word, D double, Dec decimal,
//   DT date-time, T text, Bl blob, I64 int64, G GUID, U64 uint64
TVQTable typedTable(const TVQModel &model);

// Where the records of the tables differ between the models, matched by unique id (a record
// missing from either side, or a field value); empty when they hold the same.
QStringList recordDifferences(const TVQModel &a, const TVQModel &b, const QStringList &tables);

// Appends a floor and answers it.
TVQRecord addFloor(const TVQTable &floors, const QString &name, int floorType, double elevation,
                   int parentId = 0);

// Appends a room on the floor with that id and answers it.
TVQRecord addRoom(const TVQTable &rooms, const QString &name, int floorId, double area);

} // namespace testmodel
