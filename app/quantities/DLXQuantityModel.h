// The private record models of the quantity windows and widgets: a new model of the default
// engine, never saved and outside every project, holding one database with their tables.
#pragma once

#include "TVQModel.h"
#include "TVQTable.h"

#include <QString>

#include <vector>

struct DLXQuantityField
{
    const char *name;
    int dataType;
    int kind = 2;            // fkNormalData
    int decimals = -1;       // for dtDecimal fields
    const char *master = ""; // for foreign keys: the master table's name
};

struct DLXQuantityTableDef
{
    const char *name;
    std::vector<DLXQuantityField> fields; // after the primary key "ID" (dtLongInt)
};

// The database is the model's database 0. Its tables are at the operating level, but the model
// keeps no journal of commands beyond its open transactions.
TVQModel createQuantityModel(const QString &databaseName, const QString &caption,
                             const std::vector<DLXQuantityTableDef> &tables);

// The table of that name in the model's database 0.
TVQTable quantityTable(const TVQModel &model, const QString &name);

// Runs the writes as one batch and one transaction of the model: a throw rolls every write
// back, closes the batch and goes on to the caller.
template<typename Writes>
void writeInTransaction(const TVQModel &model, Writes &&writes)
{
    model.beginBatch();
    model.beginTransaction();
    try {
        writes();
    } catch (...) {
        model.rollback();
        model.endBatch();
        throw;
    }
    model.endTransaction();
    model.endBatch();
}

// Rounds every value of the table's dtDecimal fields to the field's decimals: the engine keeps a
// decimal field's value as it is given.
void roundDecimalFields(const TVQTable &table);

// Replaces the display table's records by the result of the select over the model, its decimal
// fields rounded.
void copyQueryResult(const TVQModel &model, const QString &select, const TVQTable &display);
