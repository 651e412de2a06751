#include "DatabaseWriters.h"

#include "LastError.h"
#include "Model.h"
#include "PackageSchema.h"
#include "RawFile.h"
#include "SqlDatabase.h"
#include "TempPaths.h"
#include "TemporaryFileGuard.h"
#include "iKAT.h"

#include <fcntl.h>

namespace ikat {
namespace {

constexpr int32_t kFormatVersion = 3;

void runAll(SqlDatabase &db, const char16_t *const statements[])
{
    for (std::size_t i = 0; statements[i]; ++i)
        db.exec(statements[i]);
}

void clearTables(SqlDatabase &db, std::initializer_list<const char16_t *> tables)
{
    for (const char16_t *table : tables)
        db.exec((std::u16string(u"DELETE FROM ") + table).c_str());
}

// Creates a database in a new temporary file: tables, one transaction filled by fill(), then
// the indexes. The indexes come after the COMMIT so the bulk insert runs without them; their
// failure, like a failed close, is recorded but leaves a complete database.
template<class Fill>
std::string writeDatabase(const char16_t *const tables[], const char16_t *const indexes[],
                          std::initializer_list<const char16_t *> cleared, Fill fill)
{
    // The file is made here, new and private, before SQLite opens it: SQLite would follow a
    // link planted under the name in the shared temporary folder.
    const std::string path = newTempFilePath();
    RawFile created(
        path.empty() ? -1 : ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!created.isOpen() || !created.close()) {
        setLastError(IKAT_ERR_TEMP_FILE);
        return {};
    }
    TemporaryFileGuard guard(path);
    try {
        SqlDatabase db(path);
        // The file is scratch space until it is packed, so it needs no journal on disk.
        db.exec(u"PRAGMA synchronous=OFF");
        db.exec(u"PRAGMA journal_mode=MEMORY");
        runAll(db, tables);
        clearTables(db, cleared);
        db.exec(u"BEGIN TRANSACTION");
        fill(db);
        db.exec(u"COMMIT");
        try {
            runAll(db, indexes);
        } catch (const SqlError &error) {
            setLastError(IKAT_ERR_DATABASE, error.message());
        }
        guard.disarm();
        try {
            db.close();
        } catch (const SqlError &error) {
            setLastError(IKAT_ERR_DATABASE, error.message());
        }
        return path;
    } catch (const SqlError &error) {
        setLastError(IKAT_ERR_DATABASE, error.message());
        return {};
    }
}

void writeElements(SqlDatabase &db, const Model &model)
{
    SqlStatement element = db.prepare(u"INSERT INTO ELEMENT(ID, NAME, MODEL_KEY, ELEMENT_TYPE, "
                                      u"SOURCE_FILE_ID, FLOOR_ID) VALUES(?,?,?,?,?,?)");
    SqlStatement property = db.prepare(
        u"INSERT INTO ELEMENT_PROPERTY(NAME, DISPLAY_NAME, DISPLAY_CATEGORY, VALUE_TYPE, VALUE, "
        u"IS_DISPLAY, ORDER_NUM, ELE_ID) VALUES(?,?,?,?,?,?,?,?)");
    SqlStatement costLink =
        db.prepare(u"INSERT INTO REL_ELEMENT_COST(ELEMENT_ID, COST_ID, QTY_EXPR) VALUES(?,?,?)");
    SqlStatement edoLink =
        db.prepare(u"INSERT INTO REL_ELEMENT_EDO(ELEMENT_ID, EDO_ID) VALUES(?,?)");
    for (const auto &e : model.elements) {
        element
            .bindAll(e->id, e->name, e->modelKey, e->elementType, idOf(e->sourceFile),
                     idOf(e->floor))
            .run();
        for (const EntityProperty &p : e->properties)
            property
                .bindAll(p.name, p.displayName, p.displayCategory, p.valueType, p.value,
                         p.isDisplay, p.orderNum, e->id)
                .run();
        for (const CostLink &link : e->costLinks)
            costLink.bindAll(e->id, link.cost->id, link.quantityExpression).run();
        for (const EDO *edo : e->edos)
            edoLink.bindAll(e->id, edo->id).run();
    }
}

void writeEdos(SqlDatabase &db, const Model &model)
{
    SqlStatement edoRow = db.prepare(u"INSERT INTO EDO(ID, P_ID, NAME, MODEL_KEY, ELEMENT_TYPE, "
                                     u"SOURCE_FILE_ID, FLOOR_ID) VALUES(?,?,?,?,?,?,?)");
    SqlStatement property = db.prepare(
        u"INSERT INTO EDO_PROPERTY(NAME, DISPLAY_NAME, DISPLAY_CATEGORY, VALUE_TYPE, VALUE, "
        u"DISPLAY_VALUE, IS_DISPLAY, ORDER_NUM, EDO_ID) VALUES(?,?,?,?,?,?,?,?,?)");
    SqlStatement quantity = db.prepare(
        u"INSERT INTO EDO_QUANTITY(CODE, DESCRIPTION, QUANTITY, UNIT, EXPRESSION, QUANTITY_TYPE, "
        u"EDO_ID) VALUES(?,?,?,?,?,?,?)");
    auto writeQuantities = [&](const EDO &edo, const std::vector<QuantityRecord> &list,
                               int32_t type) {
        for (const QuantityRecord &q : list)
            quantity.bindAll(q.code, q.description, q.quantity, q.unit, q.expression, type, edo.id)
                .run();
    };
    for (const auto &edo : model.edos) {
        edoRow
            .bindAll(edo->id, idOf(edo->parent), edo->name, edo->modelKey, edo->elementType,
                     idOf(edo->sourceFile), idOf(edo->floor))
            .run();
        for (const EntityProperty &p : edo->properties)
            property
                .bindAll(p.name, p.displayName, p.displayCategory, p.valueType, p.value,
                         p.displayValue, p.isDisplay, p.orderNum, edo->id)
                .run();
        writeQuantities(*edo, edo->firstQuantities, 0);
        writeQuantities(*edo, edo->secondQuantities, 1);
    }
}

void writeBars(SqlDatabase &db, const Model &model)
{
    SqlStatement bar = db.prepare(
        u"INSERT INTO BAR(ID, BAR_NUM,LEVEL,BAR_DIAM,EXPR,FORMULA,LENGTH,COUNT,COUNT_EXPR,JOINT,"
        u"JOINT_EXPR,WASTAGE,IS_HOOP,PARAMS,SCPJ,AMOUNT_INFO,TYPE,BAR_LB,IS_NMBAR,UNIT_WEIGHT,"
        u"TOTAL_WEIGHT,EXPR_EXPLAIN,JOINT_TYPE,BAR_PIC_FILENAME,SOURCE_FILE_ID,EDO_ID) "
        u"VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    for (const auto &b : model.bars)
        bar.bindAll(b->id, b->bar_num, b->level, b->bar_diam, b->expr, b->formula, b->length,
                    b->count, b->count_expr, b->joint, b->joint_expr, b->wastage, b->is_hoop,
                    b->params, b->scpj, b->amount_info, b->type, b->bar_lb, b->is_nmbar,
                    b->unit_weight, b->total_weight, b->expr_explain, b->joint_type,
                    b->bar_pic_filename, idOf(b->sourceFile), idOf(b->edo))
            .run();
}

void writeCosts(SqlDatabase &db, const Model &model)
{
    SqlStatement cost =
        db.prepare(u"INSERT INTO COST(ID,P_ID,TYPE,CODE,NAME,UNIT,SPEC,RATE,"
                   u"COEFFICIENT,USAGE,SOURCE_FILE_ID) VALUES(?,?,?,?,?,?,?,?,?,?,?)");
    for (const auto &c : model.costs)
        cost.bindAll(c->id, idOf(c->parent), c->type, c->code, c->name, c->unit, c->spec, c->rate,
                     c->coefficient, c->usage, idOf(c->sourceFile))
            .run();
}

void writeExtensionData(SqlDatabase &db, const Model &model)
{
    SqlStatement row = db.prepare(u"INSERT INTO EXTENSION_DATA(ENTITY_ID,KEY,VALUE) VALUES(?,?,?)");
    for (const auto &entity : model.extensionData)
        for (const auto &entry : entity.second)
            row.bindAll(entity.first, entry.first, entry.second).run();
}

void writeCatalogue(SqlDatabase &db, const Model &model)
{
    SqlStatement trade = db.prepare(u"INSERT INTO TRADE(ID, NAME, DISPLAY_NAME) VALUES(?,?,?);");
    for (const auto &entry : model.catalogue.trades())
        trade.bindAll(entry.second->id, entry.second->name, entry.second->displayName).run();
    SqlStatement type = db.prepare(u"INSERT INTO ELEMENT_TYPE(ID, TRADE_ID, NAME, DISPLAY_NAME, "
                                   u"CATEGORY) VALUES(?,?,?,?,?);");
    for (const auto &entry : model.catalogue.elementTypes()) {
        const CatalogueElementType &t = *entry.second;
        type.bindAll(t.id, t.trade->id, t.name, t.displayName, t.category).run();
    }
}

void writeStructure(SqlDatabase &db, const Model &model, const EdoGroupIndex &index)
{
    SqlStatement group = db.prepare(u"INSERT INTO FLOOR_GROUP(ID, NAME, P_ID) VALUES(?,?,?)");
    for (const auto &g : model.floorGroups)
        group.bindAll(g->id, g->name, idOf(g->parent)).run();
    SqlStatement floor =
        db.prepare(u"INSERT INTO FLOOR(ID, GROUP_ID, NAME, ARCH_ELEV, STRUCT_ELEV, "
                   u"HEIGHT, IS_FIRST, FLOOR_INDEX) VALUES(?,?,?,?,?,?,?,?)");
    for (const auto &f : model.floors)
        floor
            .bindAll(f->id, idOf(f->group), f->name, f->architecturalElevation,
                     f->structuralElevation, f->height, f->isFirstFloor, f->floorIndex)
            .run();
    SqlStatement file = db.prepare(u"INSERT INTO FILE(ID, NAME) VALUES(?,?)");
    for (const auto &f : model.sourceFiles)
        file.bindAll(f->id, f->name).run();
    SqlStatement triple =
        db.prepare(u"INSERT INTO FILE_FLOOR_TRADE(FILE_ID, FLOOR_ID, TRADE) VALUES(?,?,?)");
    for (const auto &byFile : index)
        for (const auto &byFloor : byFile.second)
            for (const auto &byTrade : byFloor.second)
                triple.bindAll(byFile.first, byFloor.first, byTrade.first).run();
}

} // namespace

EdoGroupIndex groupEdos(const Model &model)
{
    EdoGroupIndex index;
    for (const auto &edo : model.edos)
        if (edo->sourceFile && edo->floor) {
            const int32_t trade = model.catalogue.tradeOfElementType(edo->elementType);
            index[edo->sourceFile->id][edo->floor->id][trade].push_back(edo.get());
        }
    return index;
}

std::string writeModelDatabase(const Model &model)
{
    return writeDatabase(kModelTables, kModelIndexes,
                         {u"COST", u"EDO", u"EDO_PROPERTY", u"EDO_QUANTITY", u"ELEMENT",
                          u"ELEMENT_PROPERTY", u"BAR", u"REL_ELEMENT_COST", u"REL_ELEMENT_EDO",
                          u"EXTENSION_DATA"},
                         [&](SqlDatabase &db) {
                             writeElements(db, model);
                             writeEdos(db, model);
                             writeBars(db, model);
                             writeCosts(db, model);
                             writeExtensionData(db, model);
                         });
}

std::string writeInfoDatabase(const Model &model, const EdoGroupIndex &index)
{
    return writeDatabase(kInfoTables, kInfoIndexes,
                         {u"ELEMENT_TYPE", u"FILE_FLOOR_TRADE", u"FLOOR", u"FLOOR_GROUP",
                          u"KAT_INFO", u"TRADE", u"FILE"},
                         [&](SqlDatabase &db) {
                             db.prepare(u"INSERT INTO KAT_INFO(CURRENT_VERSION) VALUES(?);")
                                 .bindAll(kFormatVersion)
                                 .run();
                             writeCatalogue(db, model);
                             writeStructure(db, model, index);
                         });
}

} // namespace ikat
