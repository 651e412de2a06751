#include "TestModel.h"

#include "TVQEngineUtils.h"
#include "TVQEnums.h"
#include "TVQForeignKeyFieldSchema.h"

namespace testmodel {

TVQEngineApi engine()
{
    tvq::setDefaultEngineFileName(QStringLiteral(LOFTWISE_PROGRAM_DIR "/") +
                                  tvq::CTVQEngineUtils::libraryFileName());
    return tvq::getEngine();
}

TVQTable addTable(const TVQModel &model, const QString &name,
                  std::initializer_list<FieldDef> fields, int tableKind)
{
    TVQDatabase db = model.databaseByName(QStringLiteral("DB"));
    if (db.isEmpty()) {
        db = model.createDatabase(QStringLiteral("DB"), QString());
        model.addDatabase(db);
    }
    TVQTable table = db.tables().createTable(tableKind);
    table.setName(name);
    TVQFieldSchemas schemas = table.tableSchema().fieldSchemas();
    for (const FieldDef &def : fields) {
        TVQFieldSchema field = schemas.createFieldSchema(def.kind);
        field.setFieldName(QLatin1String(def.name));
        if (def.kind != tvq::fkNestedTable)
            field.setDataType(def.dataType);
        if (*def.masterTable)
            TVQForeignKeyFieldSchema::from(field).setMasterTableName(
                QLatin1String(def.masterTable));
    }
    db.tables().addTable(table);
    return table;
}

TVQModel floorModel()
{
    TVQModel model = engine().createModel(false);
    model.setMode(tvq::mmDesign);
    using namespace tvq;
    addTable(model, QStringLiteral("Floor"),
             {{"ID", fkPrimaryKey, dtLongInt},
              {"Name", fkNormalData, dtString},
              {"FloorType", fkNormalData, dtLongInt},
              {"Elevation", fkNormalData, dtDouble},
              {"ParentID", fkForeignKey, dtLongInt, "DB.Floor"},
              {"EDOID", fkNormalData, dtUInt64}});
    addTable(model, QStringLiteral("Room"),
             {{"ID", fkPrimaryKey, dtLongInt},
              {"FloorID", fkForeignKey, dtLongInt, "Floor"},
              {"Name", fkNormalData, dtString},
              {"Area", fkNormalData, dtDouble}});
    model.setMode(tvq::mmOperating);
    return model;
}

TVQRecord addFloor(const TVQTable &floors, const QString &name, int floorType, double elevation,
                   int parentId)
{
    TVQRecord floor = floors.newRecord();
    floor.setAsString(QStringLiteral("Name"), name);
    floor.setAsInteger(QStringLiteral("FloorType"), floorType);
    floor.setAsFloat(QStringLiteral("Elevation"), elevation);
    if (parentId)
        floor.setAsInteger(QStringLiteral("ParentID"), parentId);
    floors.appendRecord(floor);
    return floor;
}

TVQRecord addRoom(const TVQTable &rooms, const QString &name, int floorId, double area)
{
    TVQRecord room = rooms.newRecord();
    room.setAsString(QStringLiteral("Name"), name);
    room.setAsInteger(QStringLiteral("FloorID"), floorId);
    room.setAsFloat(QStringLiteral("Area"), area);
    rooms.appendRecord(room);
    return room;
}

} // namespace testmodel
