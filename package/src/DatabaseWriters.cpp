/*
 * Builds the two SQLite files of a package from a model: one for elements, EDOs, bars, costs and
 * extension data, the other for the format version, catalogue, floors, source files and
 * file/floor/trade combinations. Both go through writeDatabase, which handles the temporary file
 * and the transaction and turns a SqlError thrown while filling into a recorded error and an empty
 * path. The table writers supply columns and bindings and leave the batching to insertRows.
 * groupEdos has to run first on the same model, as writeInfoDatabase takes its index. The model
 * must stay unchanged meanwhile, because rows and bound texts point into it.
 */
#include "DatabaseWriters.h"

#include "LastError.h"
#include "Model.h"
#include "PackageSchema.h"
#include "RawFile.h"
#include "SqlDatabase.h"
#include "TempPaths.h"
#include "TemporaryFileGuard.h"
#include "iKAT.h"

#include <cerrno>
#include <fcntl.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace ikat {
namespace {

// Stored as CURRENT_VERSION in the one KAT_INFO row of the info database.
constexpr int32_t kFormatVersion = 3;

// The list must end with a null pointer, which is what stops the loop. A statement that throws
// ends the run; those before it have already executed.
void runAll(SqlDatabase &db, const char16_t *const statements[])
{
    for (std::size_t i = 0; statements[i]; ++i)
        db.exec(statements[i]);
}

// Creates a database in a new temporary file: one transaction makes the tables and fills them
// through fill() (the file is new, so the tables start empty), then the indexes. The indexes
// come after the COMMIT so the bulk insert runs without them; their failure, like a failed
// close, is recorded but leaves a complete database.
template<class Fill>
std::string writeDatabase(const char16_t *const tables[], const char16_t *const indexes[],
                          Fill fill)
{
    // The file is made here, new and private, before SQLite opens it: SQLite would follow a
    // link planted under the name in the shared temporary folder.
    const std::string path = newTempFilePath();
    // An empty path skips the open and gives descriptor -1, so both failures meet in the test
    // below.
    RawFile created(
        path.empty() ? -1 : ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    // The descriptor only claims the name and is closed again, leaving an empty file, which SQLite
    // accepts as a new database.
    if (!created.isOpen() || !created.close()) {
        setLastSystemError(IKAT_ERR_TEMP_FILE, errno);
        return {};
    }
    // Armed only after the file was created here, so a name clash cannot delete somebody else's
    // file. It is declared before the connection, which is therefore gone by the time a failure
    // removes the file.
    TemporaryFileGuard guard(path);
    try {
        SqlDatabase db(path);
        // The file is scratch space until it is packed, so it needs no journal on disk.
        db.exec(u"PRAGMA synchronous=OFF");
        db.exec(u"PRAGMA journal_mode=MEMORY");
        db.exec(u"BEGIN TRANSACTION");
        // Creating tables is transactional in SQLite, so the COMMIT below covers tables and rows
        // alike.
        runAll(db, tables);
        fill(db);
        db.exec(u"COMMIT");
        // The inner try keeps an index error from the outer handler, which would give up the file.
        // Indexes after the failing one are not attempted.
        try {
            runAll(db, indexes);
        } catch (const SqlError &error) {
            setLastError(IKAT_ERR_DATABASE, error.message());
        }
        // From here on the file is kept. This has to precede close(), whose failure still returns
        // the path.
        guard.disarm();
        try {
            db.close();
        } catch (const SqlError &error) {
            setLastError(IKAT_ERR_DATABASE, error.message());
        }
        return path;
    } catch (const SqlError &error) {
        // Reached by a failure up to and including the COMMIT, with the guard still armed, so the
        // partly filled file goes away on return.
        setLastError(IKAT_ERR_DATABASE, error.message());
        return {};
    }
}

// Rows go in several to a statement: SQLite's fixed work per run of a statement is then paid
// once per batch. 999 is the smallest host-parameter limit of SQLite builds.
constexpr std::size_t kMaxParameters = 999;
// This limit decides up to 31 columns, as 999 / 31 = 32; at 32 columns the parameter limit takes
// over with 999 / 32 = 31 rows. The widest insert here, BAR with 26 columns, uses 32 * 26 = 832
// parameters.
constexpr std::size_t kMaxRowsPerStatement = 32;

// The head ("INSERT INTO T(A, B) VALUES") followed by that many rows of placeholders.
std::u16string insertSql(const char16_t *head, std::size_t columns, std::size_t rows)
{
    // One row is built and then repeated: 3 columns and 2 rows give (?,?,?),(?,?,?) after the
    // head.
    std::u16string row = u"(?";
    for (std::size_t i = 1; i < columns; ++i)
        row += u",?";
    row += u')';
    std::u16string sql = head;
    for (std::size_t i = 0; i < rows; ++i) {
        if (i > 0)
            sql += u',';
        sql += row;
    }
    return sql;
}

// Inserts one row per item, in the items' order. bindRow(statement, first, item) binds the
// item's `columns` values from parameter first on. Bound texts are not copied: they must live
// until this returns.
template<class Items, class BindRow>
void insertRows(SqlDatabase &db, const char16_t *head, std::size_t columns, const Items &items,
                BindRow bindRow)
{
    // The division rounds down, which keeps a batch within the parameter limit. The lower bound of
    // 1 matters for the loop below: with 0 rows per statement, left would never shrink. columns is
    // the divisor and must not be 0.
    const std::size_t perStatement =
        std::max<std::size_t>(1, std::min(kMaxRowsPerStatement, kMaxParameters / columns));
    // Prepared at the first full batch and run again for later ones, so the SQL is parsed once
    // however long the list is.
    std::optional<SqlStatement> full;
    auto item = std::begin(items);
    for (std::size_t left = std::size(items); left > 0;) {
        // With 32 rows per statement, 70 items run as 32, 32 and 6: the first two share full, the
        // last gets a shorter statement in tail. An empty list prepares nothing.
        const std::size_t rows = std::min(perStatement, left);
        std::optional<SqlStatement> tail;
        std::optional<SqlStatement> &statement = rows == perStatement ? full : tail;
        if (!statement)
            statement.emplace(db.prepare(insertSql(head, columns, rows).c_str()));
        // SQLite numbers parameters from 1, so the third row (row = 2) of a 26-column insert
        // starts at 2 * 26 + 1 = 53. bindRow must bind exactly `columns` values, or the ranges no
        // longer match the placeholders.
        for (std::size_t row = 0; row < rows; ++row, ++item)
            bindRow(*statement, static_cast<int>(row * columns + 1), *item);
        statement->run();
        left -= rows;
    }
}

// Every (owner, entry) pair of the owners' lists, in order.
template<class Owner, class Entry>
std::vector<std::pair<const Owner *, const Entry *>>
listRows(const std::vector<std::unique_ptr<Owner>> &owners, std::vector<Entry> Owner::*list)
{
    // The pairs point into the model's own lists; adding to such a list while the rows are in use
    // could leave them dangling. An owner with an empty list adds no row.
    std::vector<std::pair<const Owner *, const Entry *>> rows;
    for (const auto &owner : owners)
        for (const Entry &entry : (*owner).*list)
            rows.emplace_back(owner.get(), &entry);
    return rows;
}

// Puts both quantity lists of an EDO into one row type, so that a single insertRows call can batch
// them.
struct QuantityRow
{
    const EDO *edo;
    const QuantityRecord *quantity;
    // 0 for an entry of firstQuantities, 1 for one of secondQuantities. This value, not the
    // record's own quantityType, goes into QUANTITY_TYPE.
    int32_t type;
};

void writeElements(SqlDatabase &db, const Model &model)
{
    insertRows(db,
               u"INSERT INTO ELEMENT(ID, NAME, MODEL_KEY, ELEMENT_TYPE, SOURCE_FILE_ID, "
               u"FLOOR_ID) VALUES",
               6, model.elements, [](SqlStatement &row, int first, const auto &e) {
                   // A missing source file or floor is stored as 0 through idOf.
                   row.bindFrom(first, e->id, e->name, e->modelKey, e->elementType,
                                idOf(e->sourceFile), idOf(e->floor));
               });
    insertRows(db,
               u"INSERT INTO ELEMENT_PROPERTY(NAME, DISPLAY_NAME, DISPLAY_CATEGORY, VALUE_TYPE, "
               u"VALUE, IS_DISPLAY, ORDER_NUM, ELE_ID) VALUES",
               8, listRows(model.elements, &Element::properties),
               [](SqlStatement &row, int first, const auto &entry) {
                   const EntityProperty &p = *entry.second;
                   // Binding is by position, so the order must follow the column list above. The
                   // three names come from the shared label, and displayValue has no column in
                   // this table.
                   row.bindFrom(first, p.label->name, p.label->displayName,
                                p.label->displayCategory, p.valueType, p.value, p.isDisplay,
                                p.orderNum, entry.first->id);
               });
    insertRows(db, u"INSERT INTO REL_ELEMENT_COST(ELEMENT_ID, COST_ID, QTY_EXPR) VALUES", 3,
               listRows(model.elements, &Element::costLinks),
               [](SqlStatement &row, int first, const auto &entry) {
                   // The cost is read without a null test, so each link must have one by now.
                   row.bindFrom(first, entry.first->id, entry.second->cost->id,
                                entry.second->quantityExpression);
               });
    insertRows(db, u"INSERT INTO REL_ELEMENT_EDO(ELEMENT_ID, EDO_ID) VALUES", 2,
               listRows(model.elements, &Element::edos),
               [](SqlStatement &row, int first, const auto &entry) {
                   // The list holds EDO pointers and listRows gives the address of each, hence the
                   // double indirection. Null entries are not allowed.
                   row.bindFrom(first, entry.first->id, (*entry.second)->id);
               });
}

void writeEdos(SqlDatabase &db, const Model &model)
{
    insertRows(db,
               u"INSERT INTO EDO(ID, P_ID, NAME, MODEL_KEY, ELEMENT_TYPE, SOURCE_FILE_ID, "
               u"FLOOR_ID) VALUES",
               7, model.edos, [](SqlStatement &row, int first, const auto &edo) {
                   // EDOs without a floor or source file are written here too, although groupEdos
                   // leaves them out.
                   row.bindFrom(first, edo->id, idOf(edo->parent), edo->name, edo->modelKey,
                                edo->elementType, idOf(edo->sourceFile), idOf(edo->floor));
               });
    insertRows(db,
               u"INSERT INTO EDO_PROPERTY(NAME, DISPLAY_NAME, DISPLAY_CATEGORY, VALUE_TYPE, "
               u"VALUE, DISPLAY_VALUE, IS_DISPLAY, ORDER_NUM, EDO_ID) VALUES",
               9, listRows(model.edos, &EDO::properties),
               [](SqlStatement &row, int first, const auto &entry) {
                   const EntityProperty &p = *entry.second;
                   row.bindFrom(first, p.label->name, p.label->displayName,
                                p.label->displayCategory, p.valueType, p.value, p.displayValue,
                                p.isDisplay, p.orderNum, entry.first->id);
               });
    // An EDO with two first and one second quantities gives three adjacent rows, of types 0, 0 and
    // 1.
    std::vector<QuantityRow> quantities;
    for (const auto &edo : model.edos) {
        for (const QuantityRecord &q : edo->firstQuantities)
            quantities.push_back({edo.get(), &q, 0});
        for (const QuantityRecord &q : edo->secondQuantities)
            quantities.push_back({edo.get(), &q, 1});
    }
    insertRows(db,
               u"INSERT INTO EDO_QUANTITY(CODE, DESCRIPTION, QUANTITY, UNIT, EXPRESSION, "
               u"QUANTITY_TYPE, EDO_ID) VALUES",
               7, quantities, [](SqlStatement &row, int first, const QuantityRow &entry) {
                   const QuantityRecord &q = *entry.quantity;
                   row.bindFrom(first, q.code, q.description, q.quantity, q.unit, q.expression,
                                entry.type, entry.edo->id);
               });
}

void writeBars(SqlDatabase &db, const Model &model)
{
    // A further column has to be added at the same position in the column list and in the
    // bindings, and the count of 26 raised with it.
    insertRows(
        db,
        u"INSERT INTO BAR(ID, BAR_NUM,LEVEL,BAR_DIAM,EXPR,FORMULA,LENGTH,COUNT,COUNT_EXPR,JOINT,"
        u"JOINT_EXPR,WASTAGE,IS_HOOP,PARAMS,SCPJ,AMOUNT_INFO,TYPE,BAR_LB,IS_NMBAR,UNIT_WEIGHT,"
        u"TOTAL_WEIGHT,EXPR_EXPLAIN,JOINT_TYPE,BAR_PIC_FILENAME,SOURCE_FILE_ID,EDO_ID) VALUES",
        26, model.bars, [](SqlStatement &row, int first, const auto &b) {
            row.bindFrom(first, b->id, b->bar_num, b->level, b->bar_diam, b->expr, b->formula,
                         b->length, b->count, b->count_expr, b->joint, b->joint_expr, b->wastage,
                         b->is_hoop, b->params, b->scpj, b->amount_info, b->type, b->bar_lb,
                         b->is_nmbar, b->unit_weight, b->total_weight, b->expr_explain,
                         b->joint_type, b->bar_pic_filename, idOf(b->sourceFile), idOf(b->edo));
        });
}

void writeCosts(SqlDatabase &db, const Model &model)
{
    insertRows(db,
               u"INSERT INTO COST(ID,P_ID,TYPE,CODE,NAME,UNIT,SPEC,RATE,COEFFICIENT,USAGE,"
               u"SOURCE_FILE_ID) VALUES",
               11, model.costs, [](SqlStatement &row, int first, const auto &c) {
                   // P_ID is 0 for a cost without a parent.
                   row.bindFrom(first, c->id, idOf(c->parent), c->type, c->code, c->name, c->unit,
                                c->spec, c->rate, c->coefficient, c->usage, idOf(c->sourceFile));
               });
}

void writeExtensionData(SqlDatabase &db, const Model &model)
{
    using Entry = ExtensionData::mapped_type::value_type;
    // Flattens the nested containers to one row per entry: an entity with 3 keys gives 3 rows with
    // the same ENTITY_ID.
    std::vector<std::pair<uint64_t, const Entry *>> entries;
    for (const auto &entity : model.extensionData)
        for (const Entry &entry : entity.second)
            entries.emplace_back(entity.first, &entry);
    insertRows(db, u"INSERT INTO EXTENSION_DATA(ENTITY_ID,KEY,VALUE) VALUES", 3, entries,
               [](SqlStatement &row, int first, const auto &entry) {
                   row.bindFrom(first, entry.first, entry.second->first, entry.second->second);
               });
}

void writeCatalogue(SqlDatabase &db, const Model &model)
{
    // The catalogue's maps iterate by key, so both tables are filled in ascending id.
    insertRows(db, u"INSERT INTO TRADE(ID, NAME, DISPLAY_NAME) VALUES", 3, model.catalogue.trades(),
               [](SqlStatement &row, int first, const auto &entry) {
                   row.bindFrom(first, entry.second->id, entry.second->name,
                                entry.second->displayName);
               });
    insertRows(db, u"INSERT INTO ELEMENT_TYPE(ID, TRADE_ID, NAME, DISPLAY_NAME, CATEGORY) VALUES",
               5, model.catalogue.elementTypes(),
               [](SqlStatement &row, int first, const auto &entry) {
                   const CatalogueElementType &t = *entry.second;
                   // The trade's id is read directly, so an element type without a trade must not
                   // get this far.
                   row.bindFrom(first, t.id, t.trade->id, t.name, t.displayName, t.category);
               });
}

void writeStructure(SqlDatabase &db, const Model &model, const EdoGroupIndex &index)
{
    insertRows(db, u"INSERT INTO FLOOR_GROUP(ID, NAME, P_ID) VALUES", 3, model.floorGroups,
               [](SqlStatement &row, int first, const auto &g) {
                   row.bindFrom(first, g->id, g->name, idOf(g->parent));
               });
    insertRows(db,
               u"INSERT INTO FLOOR(ID, GROUP_ID, NAME, ARCH_ELEV, STRUCT_ELEV, HEIGHT, IS_FIRST, "
               u"FLOOR_INDEX) VALUES",
               8, model.floors, [](SqlStatement &row, int first, const auto &f) {
                   row.bindFrom(first, f->id, idOf(f->group), f->name, f->architecturalElevation,
                                f->structuralElevation, f->height, f->isFirstFloor, f->floorIndex);
               });
    insertRows(
        db, u"INSERT INTO FILE(ID, NAME) VALUES", 2, model.sourceFiles,
        [](SqlStatement &row, int first, const auto &f) { row.bindFrom(first, f->id, f->name); });
    struct Triple
    {
        uint64_t file;
        uint64_t floor;
        int32_t trade;
    };
    // Only the keys of the index matter here. File 5 with floor 7 and trades 100 and 200 gives (5,
    // 7, 100) and (5, 7, 200); the nested maps yield each combination once, however many EDOs
    // share it.
    std::vector<Triple> triples;
    for (const auto &byFile : index)
        for (const auto &byFloor : byFile.second)
            for (const auto &byTrade : byFloor.second)
                triples.push_back({byFile.first, byFloor.first, byTrade.first});
    insertRows(db, u"INSERT INTO FILE_FLOOR_TRADE(FILE_ID, FLOOR_ID, TRADE) VALUES", 3, triples,
               [](SqlStatement &row, int first, const Triple &t) {
                   row.bindFrom(first, t.file, t.floor, t.trade);
               });
}

} // namespace

// The index holds plain pointers to EDOs the model owns, so it must not be used after they are
// gone.
EdoGroupIndex groupEdos(const Model &model)
{
    EdoGroupIndex index;
    for (const auto &edo : model.edos)
        if (edo->sourceFile && edo->floor) {
            // An EDO of an uncatalogued type with file 5 and floor 7 lands in index[5][7][100];
            // operator[] creates the levels that do not exist yet.
            const int32_t trade = model.catalogue.tradeOfElementType(edo->elementType);
            index[edo->sourceFile->id][edo->floor->id][trade].push_back(edo.get());
        }
    return index;
}

std::string writeModelDatabase(const Model &model)
{
    // The writers share one transaction, so an SqlError in a later one also discards the rows of
    // the earlier ones.
    return writeDatabase(kModelTables, kModelIndexes, [&](SqlDatabase &db) {
        writeElements(db, model);
        writeEdos(db, model);
        writeBars(db, model);
        writeCosts(db, model);
        writeExtensionData(db, model);
    });
}

std::string writeInfoDatabase(const Model &model, const EdoGroupIndex &index)
{
    return writeDatabase(kInfoTables, kInfoIndexes, [&](SqlDatabase &db) {
        db.prepare(u"INSERT INTO KAT_INFO(CURRENT_VERSION) VALUES(?);")
            .bindAll(kFormatVersion)
            .run();
        writeCatalogue(db, model);
        // The index has to describe this same model, or FILE_FLOOR_TRADE would refer to ids that
        // have no row in FILE or FLOOR.
        writeStructure(db, model, index);
    });
}

} // namespace ikat
