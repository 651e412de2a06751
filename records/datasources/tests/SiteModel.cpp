/*
 * Creates the small model the data source tests share and turns a source's rows into text they can
 * compare. build declares the tables in design mode, switches to operating mode and fills them
 * through add, masters before their details so that the details can refer to existing keys.
 * printRows follows the row chain of a source, so one string comparison checks order, nesting and
 * content together.
 */
#include "SiteModel.h"

#include "TVQDataSource.h"
#include "TVQEnums.h"

namespace sitemodel {

using namespace tvq;
using testmodel::addTable;

// The fields are set before appendRecord, so a source watching the table gets a record that
// already has its name and keys. A zero id leaves the key as newRecord made it, and a missing
// master field or zero masterId leaves the foreign key unset.
TVQRecord add(const TVQTable &table, const QString &name, quint64 id, const char *masterField,
              quint64 masterId)
{
    TVQRecord record = table.newRecord();
    record.setAsString(QStringLiteral("Name"), name);
    if (id)
        record.setUniqueId(id);
    if (masterField && masterId)
        record.setValue(QLatin1String(masterField), QVariant::fromValue<quint64>(masterId));
    table.appendRecord(record);
    return record;
}

TVQModel build()
{
    TVQModel model = testmodel::engine().createModel(false);
    model.setMode(mmDesign);
    const TVQTable buildings =
        addTable(model, QStringLiteral("Building"),
                 {{"ID", fkPrimaryKey, dtUInt64}, {"Name", fkNormalData, dtString}});
    const TVQTable floors = addTable(model, QStringLiteral("Floor"),
                                     {{"ID", fkPrimaryKey, dtUInt64},
                                      {"BuildingID", fkForeignKey, dtUInt64, "Building"},
                                      {"Name", fkNormalData, dtString}});
    const TVQTable elements = addTable(model, QStringLiteral("Element"),
                                       {{"ID", fkPrimaryKey, dtUInt64},
                                        {"FloorID", fkForeignKey, dtUInt64, "Floor"},
                                        {"Name", fkNormalData, dtString}});
    // The foreign key names its own table, which makes the levels a tree.
    const TVQTable levels = addTable(model, QStringLiteral("Level"),
                                     {{"ID", fkPrimaryKey, dtUInt64},
                                      {"ParentID", fkForeignKey, dtUInt64, "Level"},
                                      {"Name", fkNormalData, dtString}});
    const TVQTable settings =
        addTable(model, QStringLiteral("Settings"),
                 {{"ID", fkPrimaryKey, dtLongInt}, {"Name", fkNormalData, dtString}}, tkPropTable);
    const TVQTable options = addTable(model, QStringLiteral("Option"),
                                      {{"ID", fkPrimaryKey, dtLongInt},
                                       {"SettingsID", fkForeignKey, dtLongInt, "Settings"},
                                       {"Name", fkNormalData, dtString}});
    model.setMode(mmOperating);

    // The two ids agree in their low 32 bits (0x00000001) and differ above them. Code that cut
    // keys to 32 bits would take B1 for B2 and show F3 under both.
    const quint64 b1 = 0x100000001ull, b2 = 0x200000001ull;
    add(buildings, QStringLiteral("B1"), b1);
    add(buildings, QStringLiteral("B2"), b2);
    const quint64 f1 = 0x100000011ull, f2 = 0x200000011ull, f3 = 0x300000011ull;
    add(floors, QStringLiteral("F1"), f1, "BuildingID", b1);
    add(floors, QStringLiteral("F2"), f2, "BuildingID", b1);
    add(floors, QStringLiteral("F3"), f3, "BuildingID", b2);
    // No master is given, so BuildingID stays null and FX appears under no building; a flat Floor
    // view still lists it.
    add(floors, QStringLiteral("FX"), 0x400000011ull);
    add(elements, QStringLiteral("E1"), 0x100000021ull, "FloorID", f1);
    add(elements, QStringLiteral("E2"), 0x200000021ull, "FloorID", f1);
    add(elements, QStringLiteral("E3"), 0x300000021ull, "FloorID", f3);
    add(elements, QStringLiteral("EN"), 0x400000021ull);
    const quint64 l1 = 0x100000031ull, l1a = 0x200000031ull;
    add(levels, QStringLiteral("L1"), l1);
    add(levels, QStringLiteral("L1a"), l1a, "ParentID", l1);
    add(levels, QStringLiteral("L1a1"), 0x300000031ull, "ParentID", l1a);
    add(levels, QStringLiteral("L1b"), 0x400000031ull, "ParentID", l1);
    add(levels, QStringLiteral("L2"), 0x500000031ull);
    add(settings, QStringLiteral("S"));
    // S was added without an id, so its key is read back from the stored record before the options
    // can refer to it.
    const int settingsId = settings.record(0).id();
    add(options, QStringLiteral("O1"), 0, "SettingsID", settingsId);
    add(options, QStringLiteral("O2"), 0, "SettingsID", settingsId);
    return model;
}

QString printRows(const TVQDataSource &source)
{
    QString text;
    // nextNode goes from a row to its children before its siblings, so each line follows its
    // parent's. A floor at level 1 gets two blanks: "  Floor:F1".
    for (TVQCustomRowNode *row = source.firstNode(); row; row = row->nextNode()) {
        text += QString(row->level() * 2, QLatin1Char(' '));
        text += row->viewNode()->table().name() + QLatin1Char(':') +
                row->record().asString(QStringLiteral("Name")) + QLatin1Char('\n');
    }
    return text;
}

} // namespace sitemodel
