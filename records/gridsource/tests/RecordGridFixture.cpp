/*
 * Builds a three-table model and seeds two of the tables for the record grid tests. The members
 * initialise in declaration order: the model first, then the tables looked up in it, and only then
 * does the constructor body add records. Moving model below the tables would make table() read it
 * before it is constructed.
 */
#include "RecordGridFixture.h"

#include "TVQEnums.h"
#include "TVQRecord.h"

using namespace tvq;

namespace gridsource {

RecordGridModel::RecordGridModel()
{
    TVQRecord project = add(projects, "Name", QStringLiteral("Tower"));
    // add has already appended the project, so this second field is written through the record it
    // returned.
    project.setAsString(QStringLiteral("Secret"), QStringLiteral("abc"));
    add(notes, "Text", QStringLiteral("Phase one"));
}

TVQModel RecordGridModel::buildModel()
{
    TVQModel model = testmodel::engine().createModel(false);
    model.setMode(mmDesign);
    testmodel::addTable(model, QStringLiteral("Project"),
                        {{"ID", fkPrimaryKey, dtLongInt},
                         {"Name", fkNormalData, dtString},
                         {"Secret", fkNormalData, dtString}});
    testmodel::addTable(model, QStringLiteral("Item"),
                        {{"ID", fkPrimaryKey, dtLongInt},
                         {"Name", fkNormalData, dtString},
                         {"Qty", fkNormalData, dtDouble},
                         {"Due", fkNormalData, dtDateTime}});
    testmodel::addTable(model, QStringLiteral("Note"),
                        {{"ID", fkPrimaryKey, dtLongInt}, {"Text", fkNormalData, dtString}});
    // All three tables are defined in design mode; the model leaves here in operating mode, before
    // any record is added.
    model.setMode(mmOperating);
    return model;
}

TVQTable RecordGridModel::table(const char *name) const
{
    return model.tableByName(QStringLiteral("DB"), QLatin1String(name));
}

TVQRecord RecordGridModel::add(TVQTable &table, const char *field, const QString &value)
{
    TVQRecord record = table.newRecord();
    record.setAsString(QLatin1String(field), value);
    table.appendRecord(record);
    return record;
}

QVector<TVQView> RecordGridModel::views() const
{
    return {projects.createView(QString()), items.createView(QString()),
            notes.createView(QString())};
}

} // namespace gridsource
