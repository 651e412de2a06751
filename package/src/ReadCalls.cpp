// The read calls: opening a package, iterators over its tables and the row readers.

#include "CEdge.h"
#include "LiveSet.h"
#include "OpenedPackage.h"
#include <sqlite3.h>

using namespace ikat;

namespace {

// One open scan over a table. It owns the statement, which irDestroyIterator finalizes, but only
// points at the package, so it must be destroyed before the package is closed.
struct PackageIterator
{
    sqlite3_stmt *statement = nullptr;
    OpenedPackage *package = nullptr;
    // The index into kQueries this was created with; readRow checks it, since a reader's column
    // numbers fit one kind only.
    int32_t kind = 0;
    int32_t count = 0;
};

// The readers below fetch by column number, so a column added to or moved within a select list has
// to be matched in its reader.
struct TableQuery
{
    const char *table;
    const char *columns;
};

// Kinds 0, 1 and 12 to 15 read info.db, the others model.db.
const TableQuery kQueries[] = {
    {"floor_group", "[id], [name], [p_id]"},
    {"floor", "[id], [group_id], [name], [arch_elev], [struct_elev], [height], [is_first], "
              "[floor_index]"},
    {"element", "[id], [name], [model_key], [element_type], [source_file_id], [floor_id]"},
    {"edo", "[id], [name], [model_key], [element_type], [source_file_id], [floor_id], [p_id]"},
    {"bar", "[id], [bar_num], [level], [bar_diam], [expr], [formula], [length], [count], "
            "[count_expr], [joint], [joint_expr], [wastage], [is_hoop], [params], [scpj], "
            "[amount_info], [type], [bar_lb], [is_nmbar], [unit_weight], [total_weight], "
            "[expr_explain], [joint_type], [bar_pic_filename], [source_file_id], [edo_id]"},
    {"cost", "[id], [p_id], [type], [code], [name], [unit], [spec], [rate], [coefficient], "
             "[usage], [source_file_id]"},
    {"element_property", "[name], [display_name], [display_category], [value_type], [value], "
                         "[is_display], [order_num], [ele_id]"},
    {"edo_property", "[name], [display_name], [display_category], [value_type], [value], "
                     "[display_value], [is_display], [order_num], [edo_id]"},
    {"edo_quantity", "[code], [description], [quantity], [unit], [expression], [quantity_type], "
                     "[edo_id]"},
    {"extension_data", "[entity_id], [key], [value]"},
    {"rel_element_cost", "[element_id], [cost_id], [qty_expr]"},
    {"rel_element_edo", "[element_id], [edo_id]"},
    {"file", "[id], [name]"},
    {"trade", "[id], [name], [display_name]"},
    {"element_type", "[id], [trade_id], [name], [display_name], [category]"},
    {"file_floor_trade", "[file_id], [floor_id], [trade]"},
};
constexpr int32_t kKinds = sizeof kQueries / sizeof kQueries[0];
// The edo_property list without display_value, 8 columns instead of 9; irGetEDOAttribute tells the
// two layouts apart by that number.
const char *const kOlderEdoPropertyColumns = "[name], [display_name], [display_category], "
                                             "[value_type], [value], [is_display], [order_num], "
                                             "[edo_id]";
constexpr int32_t kMaxValueType = 4;

// Takes SQLite's message for the latest failure on this connection, so it has to run before
// another SQLite call can replace it. A null db gets the fixed text instead.
void recordDatabaseError(sqlite3 *db)
{
    setLastError(IKAT_ERR_DATABASE, db ? static_cast<const char16_t *>(sqlite3_errmsg16(db))
                                       : u"the package has no such database");
}

// Turns a handle back into the package it points at, but only if LiveSet holds that address;
// otherwise it records an invalid argument and gives null. A null handle also gives null, with no
// error recorded, which lets irCloseModel treat it as already closed while the other calls return
// their failure value.
OpenedPackage *livePackage(IRPackage *handle)
{
    auto *package = reinterpret_cast<OpenedPackage *>(handle);
    if (handle && !LiveSet<OpenedPackage>::contains(package)) {
        setLastError(IKAT_ERR_INVALID_ARGUMENT);
        return nullptr;
    }
    return package;
}

// The same check for iterators, made before the statement is touched; null again passes through
// without an error.
PackageIterator *liveIterator(IRIterator *handle)
{
    auto *iterator = reinterpret_cast<PackageIterator *>(handle);
    if (handle && !LiveSet<PackageIterator>::contains(iterator)) {
        setLastError(IKAT_ERR_INVALID_ARGUMENT);
        return nullptr;
    }
    return iterator;
}

// Leaves count unchanged on failure. The && chain skips SQLite when db is null and steps only a
// statement that was prepared.
bool countRows(sqlite3 *db, const char *table, int32_t &count)
{
    const std::string sql = std::string("SELECT COUNT(*) FROM [") + table + "]";
    sqlite3_stmt *statement = nullptr;
    const bool ok = db &&
                    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
                    sqlite3_step(statement) == SQLITE_ROW;
    if (ok)
        count = sqlite3_column_int(statement, 0);
    else
        recordDatabaseError(db);
    sqlite3_finalize(statement);
    return ok;
}

// Records no error, because irCreateIterator may try a second column list first. The square
// brackets in the lists matter: SQLite reports an unknown bracketed column as an error, whereas a
// double-quoted one can pass as a string literal, and the older layout would then go unnoticed.
sqlite3_stmt *prepareRows(sqlite3 *db, const char *table, const char *columns)
{
    const std::string sql = std::string("SELECT ") + columns + " FROM [" + table + "]";
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return statement;
}

// The current row of an iterator, read column by column into optional out-parameters.
class Row
{
public:
    explicit Row(sqlite3_stmt *statement)
        : m_statement(statement)
    {}

    // SQLite integers are signed, so an id with the top bit set is stored as a negative number and
    // cast back here: a stored -1 reads as 18446744073709551615. SQL NULL reads as 0.
    void id(int column, uint64_t *out) const
    {
        if (out)
            *out = static_cast<uint64_t>(sqlite3_column_int64(m_statement, column));
    }
    void integer(int column, int32_t *out) const
    {
        if (out)
            *out = sqlite3_column_int(m_statement, column);
    }
    void real(int column, double *out) const
    {
        if (out)
            *out = sqlite3_column_double(m_statement, column);
    }
    void flag(int column, bool *out) const
    {
        if (out)
            *out = sqlite3_column_int64(m_statement, column) != 0;
    }
    // The text belongs to the statement and lasts until its next step or finalize, so callers must
    // copy what they keep before reading the next row. SQL NULL becomes an empty string, so *out
    // is never set to null.
    void text(int column, const char16_t **out) const
    {
        if (!out)
            return;
        const void *value = sqlite3_column_text16(m_statement, column);
        *out = value ? static_cast<const char16_t *>(value) : u"";
    }
    // Types above kMaxValueType become 0 and the rest pass through: 4 stays 4, 5 becomes 0, and a
    // negative value is kept.
    void valueType(int column, int32_t *out) const
    {
        const int type = sqlite3_column_int(m_statement, column);
        if (out)
            *out = type > kMaxValueType ? 0 : type;
    }
    int columns() const { return sqlite3_column_count(m_statement); }

private:
    sqlite3_stmt *m_statement;
};

// Steps an iterator of the given kind once and hands the row to fill.
template<class Fill>
int32_t readRow(IRIterator *handle, int32_t kind, Fill fill)
{
    // The outcome is IR_ROW with the outputs filled, IR_END after the last row, or IR_FAILED. fill
    // runs only for IR_ROW, so otherwise the caller's variables keep their old values.
    return guarded<int32_t>(IR_FAILED, [&]() -> int32_t {
        PackageIterator *iterator = liveIterator(handle);
        if (!iterator)
            return IR_FAILED;
        // Checked before stepping, so calling the wrong reader costs no row.
        if (iterator->kind != kind) {
            setLastError(IKAT_ERR_INVALID_ARGUMENT);
            return IR_FAILED;
        }
        // By default SQLite restarts a finished statement when it is stepped again, so a caller
        // that reads on after IR_END would get the first row once more.
        const int rc = sqlite3_step(iterator->statement);
        if (rc == SQLITE_DONE)
            return IR_END;
        if (rc != SQLITE_ROW) {
            recordDatabaseError(sqlite3_db_handle(iterator->statement));
            return IR_FAILED;
        }
        fill(Row(iterator->statement), *iterator);
        return IR_ROW;
    });
}

// Looks an id up in the file map chosen by the member pointer. The string stays in the map, so the
// result must not be used after the package is closed. An unknown id gives null without recording
// an error.
const char16_t *fileOf(IRPackage *handle, uint64_t id,
                       std::map<uint64_t, std::u16string> OpenedPackage::*files)
{
    return guarded<const char16_t *>(nullptr, [&]() -> const char16_t * {
        OpenedPackage *package = livePackage(handle);
        if (!package)
            return nullptr;
        const auto it = (package->*files).find(id);
        return it == (package->*files).end() ? nullptr : it->second.c_str();
    });
}

} // namespace

extern "C" {

// The handle is the package's own address under an opaque type, and irCloseModel deletes the
// object. A null packagePath, or a path that filePath cannot convert, is an invalid argument.
IKAT_API IRPackage *irOpenModel(const char16_t *packagePath, const char16_t *extractFolder,
                                IRProgress progress)
{
    return guarded<IRPackage *>(nullptr, [&]() -> IRPackage * {
        const std::optional<std::string> package = filePath(fromC(packagePath));
        const std::optional<std::string> folder = filePath(fromC(extractFolder));
        if (!packagePath || !package || !folder) {
            setLastError(IKAT_ERR_INVALID_ARGUMENT);
            return nullptr;
        }
        // A null extractFolder is allowed and passed on as nullopt, which keeps it distinct from a
        // folder given as an empty string.
        return reinterpret_cast<IRPackage *>(
            OpenedPackage::open(*package, extractFolder ? folder : std::nullopt, progress));
    });
}

// Closing null succeeds. If close() fails the package is not deleted here, so the handle is still
// the caller's to close. Destroy the iterators first: they keep plain pointers to the package, and
// irGetBar follows them.
IKAT_API bool irCloseModel(IRPackage *handle)
{
    return guarded(false, [&] {
        if (!handle)
            return true;
        OpenedPackage *package = livePackage(handle);
        if (!package || !package->close())
            return false;
        delete package;
        return true;
    });
}

// Picks the database by kind, counts the rows, then prepares the select. Each failure returns null
// before an iterator exists, so the caller has nothing to destroy. The select has no ORDER BY, so
// callers must not rely on the row order.
IKAT_API IRIterator *irCreateIterator(IRPackage *handle, int32_t kind)
{
    return guarded<IRIterator *>(nullptr, [&]() -> IRIterator * {
        OpenedPackage *package = livePackage(handle);
        // The range check guards the kQueries index below; a kind outside 0 to 15 gives null
        // without recording an error.
        if (!package || kind < 0 || kind >= kKinds)
            return nullptr;
        // Follows the order of kQueries: kind 7, edo_property, lies between the two ranges and
        // uses model.db, while kind 12, file, uses info.db.
        const bool info = kind <= IR_FLOOR || kind >= IR_SOURCE_FILE;
        sqlite3 *db = info ? package->infoDb : package->modelDb;
        const TableQuery &query = kQueries[kind];
        int32_t count = 0;
        // Doubles as the check for a missing database or table, so the retry below is reached only
        // when edo_property itself exists.
        if (!countRows(db, query.table, count))
            return nullptr;
        sqlite3_stmt *statement = prepareRows(db, query.table, query.columns);
        // Packages of the older layout have no display value column.
        if (!statement && kind == IR_EDO_PROPERTY)
            statement = prepareRows(db, query.table, kOlderEdoPropertyColumns);
        if (!statement) {
            recordDatabaseError(db);
            return nullptr;
        }
        // From here the iterator owns the statement. Adding it to LiveSet is what makes
        // liveIterator accept the handle.
        auto *iterator = new PackageIterator{statement, package, kind, count};
        LiveSet<PackageIterator>::add(iterator);
        return reinterpret_cast<IRIterator *>(iterator);
    });
}

// The count was taken when the iterator was created and does not shrink as rows are read. A bad
// handle gives -1, which keeps it distinct from the 0 of an empty table.
IKAT_API int32_t irGetDataCount(IRIterator *handle)
{
    return guarded<int32_t>(-1, [&] {
        PackageIterator *iterator = liveIterator(handle);
        return iterator ? iterator->count : -1;
    });
}

IKAT_API bool irDestroyIterator(IRIterator *handle)
{
    return guarded(false, [&] {
        PackageIterator *iterator = liveIterator(handle);
        if (!iterator)
            return false;
        LiveSet<PackageIterator>::remove(iterator);
        // Fetched before the finalize, since afterwards the statement can no longer name its
        // connection.
        sqlite3 *db = sqlite3_db_handle(iterator->statement);
        // sqlite3_finalize repeats the error of a failed last step, so false can mean that an
        // earlier read failed. The iterator is gone either way and must not be destroyed again.
        const bool ok = sqlite3_finalize(iterator->statement) == SQLITE_OK;
        if (!ok)
            recordDatabaseError(db);
        delete iterator;
        return ok;
    });
}

IKAT_API const char16_t *irGetGeoFilename(IRPackage *package, uint64_t sourceFileId)
{
    return fileOf(package, sourceFileId, &OpenedPackage::geoFiles);
}

IKAT_API const char16_t *irGetBarGeoFilename(IRPackage *package, uint64_t sourceFileId)
{
    return fileOf(package, sourceFileId, &OpenedPackage::rebarGeoFiles);
}

// This and the readers below share one pattern: readRow checks and steps, the lambda copies
// columns by their position in kQueries, and a null output is skipped.
IKAT_API int32_t irGetFloorGroup(IRIterator *it, uint64_t *id, const char16_t **name,
                                 uint64_t *parentId)
{
    return readRow(it, IR_FLOOR_GROUP, [&](const Row &row, PackageIterator &) {
        row.id(0, id);
        row.text(1, name);
        row.id(2, parentId);
    });
}

IKAT_API int32_t irGetFloor(IRIterator *it, uint64_t *id, const char16_t **name,
                            int32_t *floorIndex, double *structuralElevation,
                            double *architecturalElevation, double *height, bool *isFirstFloor,
                            uint64_t *groupId)
{
    return readRow(it, IR_FLOOR, [&](const Row &row, PackageIterator &) {
        row.id(0, id);
        row.id(1, groupId);
        row.text(2, name);
        // The select list has the architectural elevation before the structural one, the reverse
        // of the parameters.
        row.real(3, architecturalElevation);
        row.real(4, structuralElevation);
        row.real(5, height);
        row.flag(6, isFirstFloor);
        row.integer(7, floorIndex);
    });
}

IKAT_API int32_t irGetElement(IRIterator *it, uint64_t *id, const char16_t **name,
                              const char16_t **modelKey, int32_t *elementType, uint64_t *floorId,
                              uint64_t *sourceFileId)
{
    return readRow(it, IR_ELEMENT, [&](const Row &row, PackageIterator &) {
        row.id(0, id);
        row.text(1, name);
        row.text(2, modelKey);
        row.integer(3, elementType);
        // The source file comes before the floor in the select list, though the parameters are the
        // other way round; irGetEDO differs in the same way.
        row.id(4, sourceFileId);
        row.id(5, floorId);
    });
}

IKAT_API int32_t irGetEDO(IRIterator *it, uint64_t *id, const char16_t **name,
                          const char16_t **modelKey, int32_t *elementType, uint64_t *floorId,
                          uint64_t *parentId, uint64_t *sourceFileId)
{
    return readRow(it, IR_EDO, [&](const Row &row, PackageIterator &) {
        row.id(0, id);
        row.text(1, name);
        row.text(2, modelKey);
        row.integer(3, elementType);
        row.id(4, sourceFileId);
        row.id(5, floorId);
        row.id(6, parentId);
    });
}

IKAT_API int32_t irGetBar(IRIterator *it, uint64_t *id, const char16_t **barNum, int32_t *level,
                          double *barDiam, const char16_t **expr, const char16_t **formula,
                          int32_t *length, int32_t *count, const char16_t **countExpr,
                          int32_t *joint, const char16_t **jointExpr, double *wastage, bool *isHoop,
                          const char16_t **params, const char16_t **scpj,
                          const char16_t **amountInfo, int32_t *type, int32_t *barLb, bool *isNmBar,
                          double *unitWeight, double *totalWeight, const char16_t **exprExplain,
                          int32_t *jointType, const char16_t **picturePath, uint64_t *edoId,
                          uint64_t *sourceFileId)
{
    return readRow(it, IR_BAR, [&](const Row &row, PackageIterator &iterator) {
        row.id(0, id);
        row.text(1, barNum);
        row.integer(2, level);
        row.real(3, barDiam);
        row.text(4, expr);
        row.text(5, formula);
        row.integer(6, length);
        row.integer(7, count);
        row.text(8, countExpr);
        row.integer(9, joint);
        row.text(10, jointExpr);
        row.real(11, wastage);
        row.flag(12, isHoop);
        row.text(13, params);
        row.text(14, scpj);
        row.text(15, amountInfo);
        row.integer(16, type);
        row.integer(17, barLb);
        row.flag(18, isNmBar);
        row.real(19, unitWeight);
        row.real(20, totalWeight);
        row.text(21, exprExplain);
        row.integer(22, jointType);
        // The column holds a picture id, not a file name; barPicturePath turns it into the path,
        // and a NULL column asks for id 0. The lookup runs even when picturePath is null.
        uint64_t picture = 0;
        row.id(23, &picture);
        const char16_t *path = iterator.package->barPicturePath(picture);
        if (picturePath)
            *picturePath = path;
        row.id(24, sourceFileId);
        row.id(25, edoId);
    });
}

IKAT_API int32_t irGetCost(IRIterator *it, uint64_t *id, int32_t *type, const char16_t **code,
                           const char16_t **name, const char16_t **unit, const char16_t **spec,
                           double *rate, double *coefficient, double *usage, uint64_t *parentId,
                           uint64_t *sourceFileId)
{
    return readRow(it, IR_COST, [&](const Row &row, PackageIterator &) {
        row.id(0, id);
        row.id(1, parentId);
        row.integer(2, type);
        row.text(3, code);
        row.text(4, name);
        row.text(5, unit);
        row.text(6, spec);
        row.real(7, rate);
        row.real(8, coefficient);
        row.real(9, usage);
        row.id(10, sourceFileId);
    });
}

IKAT_API int32_t irGetElementAttribute(IRIterator *it, uint64_t *elementId, const char16_t **name,
                                       const char16_t **displayName,
                                       const char16_t **displayCategory, int32_t *valueType,
                                       const char16_t **value, bool *isDisplay, int32_t *orderNum)
{
    return readRow(it, IR_ELEMENT_PROPERTY, [&](const Row &row, PackageIterator &) {
        row.text(0, name);
        row.text(1, displayName);
        row.text(2, displayCategory);
        row.valueType(3, valueType);
        row.text(4, value);
        row.flag(5, isDisplay);
        row.integer(6, orderNum);
        row.id(7, elementId);
    });
}

IKAT_API int32_t irGetEDOAttribute(IRIterator *it, uint64_t *edoId, const char16_t **name,
                                   const char16_t **displayName, const char16_t **displayCategory,
                                   int32_t *valueType, const char16_t **value,
                                   const char16_t **displayValue, bool *isDisplay,
                                   int32_t *orderNum)
{
    return readRow(it, IR_EDO_PROPERTY, [&](const Row &row, PackageIterator &) {
        row.text(0, name);
        row.text(1, displayName);
        row.text(2, displayCategory);
        row.valueType(3, valueType);
        row.text(4, value);
        const bool current = row.columns() == 9;
        // The older layout yields null, not the empty string that a NULL display_value gives, so
        // callers can tell a missing column from an empty one.
        if (current)
            row.text(5, displayValue);
        else if (displayValue)
            *displayValue = nullptr;
        // Without display_value the rest move down by one: is_display, order_num and edo_id are
        // columns 6, 7 and 8 in the current layout and 5, 6 and 7 in the older.
        const int next = current ? 6 : 5;
        row.flag(next, isDisplay);
        row.integer(next + 1, orderNum);
        row.id(next + 2, edoId);
    });
}

IKAT_API int32_t irGetEDOQuantity(IRIterator *it, uint64_t *edoId, const char16_t **code,
                                  const char16_t **description, double *quantity,
                                  const char16_t **unit, int32_t *, const char16_t **expression,
                                  bool *firstList)
{
    return readRow(it, IR_EDO_QUANTITY, [&](const Row &row, PackageIterator &) {
        row.text(0, code);
        row.text(1, description);
        row.real(2, quantity);
        row.text(3, unit);
        row.text(4, expression);
        // Read into a local because the caller gets a flag, not the number: quantity_type 0 gives
        // true and any other value false. A NULL column reads as 0 and so gives true.
        int32_t list = 0;
        row.integer(5, &list);
        if (firstList)
            *firstList = list == 0;
        row.id(6, edoId);
    });
}

IKAT_API int32_t irGetExtensionData(IRIterator *it, uint64_t *entityId, const char16_t **key,
                                    const char16_t **value)
{
    return readRow(it, IR_EXTENSION_DATA, [&](const Row &row, PackageIterator &) {
        row.id(0, entityId);
        row.text(1, key);
        row.text(2, value);
    });
}

IKAT_API int32_t irGetElementEDO(IRIterator *it, uint64_t *elementId, uint64_t *edoId)
{
    return readRow(it, IR_ELEMENT_EDO, [&](const Row &row, PackageIterator &) {
        row.id(0, elementId);
        row.id(1, edoId);
    });
}

IKAT_API int32_t irGetElementCost(IRIterator *it, uint64_t *elementId, uint64_t *costId,
                                  const char16_t **quantityExpression)
{
    return readRow(it, IR_ELEMENT_COST, [&](const Row &row, PackageIterator &) {
        row.id(0, elementId);
        row.id(1, costId);
        row.text(2, quantityExpression);
    });
}

IKAT_API int32_t irGetSourceFile(IRIterator *it, uint64_t *id, const char16_t **name)
{
    return readRow(it, IR_SOURCE_FILE, [&](const Row &row, PackageIterator &) {
        row.id(0, id);
        row.text(1, name);
    });
}

IKAT_API int32_t irGetElementTrade(IRIterator *it, int32_t *id, const char16_t **name,
                                   const char16_t **displayName)
{
    return readRow(it, IR_TRADE, [&](const Row &row, PackageIterator &) {
        row.integer(0, id);
        row.text(1, name);
        row.text(2, displayName);
    });
}

IKAT_API int32_t irGetElementType(IRIterator *it, int32_t *id, const char16_t **name,
                                  const char16_t **displayName, const char16_t **category,
                                  int32_t *tradeId)
{
    return readRow(it, IR_ELEMENT_TYPE, [&](const Row &row, PackageIterator &) {
        row.integer(0, id);
        // The trade id is column 1 here but the last output parameter.
        row.integer(1, tradeId);
        row.text(2, name);
        row.text(3, displayName);
        row.text(4, category);
    });
}

IKAT_API int32_t irGetFileFloorTrade(IRIterator *it, uint64_t *fileId, uint64_t *floorId,
                                     int32_t *trade)
{
    // Each row joins a file id, a floor id and a trade number. The same file or floor can recur,
    // as the table declares no unique key.
    return readRow(it, IR_FILE_FLOOR_TRADE, [&](const Row &row, PackageIterator &) {
        row.id(0, fileId);
        row.id(1, floorId);
        row.integer(2, trade);
    });
}

} // extern "C"
