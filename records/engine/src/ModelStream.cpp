/*
 * Turns a model, or a single table, into one byte stream and rebuilds it from that stream. The
 * stream carries no field tags, so the write and read functions come in pairs that must handle the
 * same items in the same order and width. A schema goes before its records because values are
 * decoded by the kinds and data types of its fields. Nested tables make both the schema and the
 * record functions recursive. Loading replaces what the model or table held, and input that breaks
 * a rule is refused through the reader's fail.
 */
#include "ModelStream.h"

#include "Database.h"
#include "ExtPropDefs.h"
#include "FieldSchema.h"
#include "LookupItems.h"
#include "Model.h"
#include "Record.h"
#include "StreamIO.h"
#include "TVQEnums.h"
#include "TVQException.h"
#include "Table.h"
#include "TableSchema.h"
#include "XKQTr.h"

namespace tvqe::stream {

namespace {

// Written and compared byte by byte, so the byte order of the machine plays no part.
const char magic[4] = {'T', 'V', 'Q', 'B'};
// Nested tables within nested tables: deeper data is refused rather than recursed into.
constexpr int maxNesting = 16;
// Shares a byte with the field states, so fsAllStates must not use this bit; otherwise a value
// without data would be read as if data followed.
constexpr quint8 hasData = 0x80;

// These bits are stored in streams: renumbering one would change the meaning of data already
// saved. A read-only logged field is stored as 2 | 8 = 10.
enum FieldFlags : quint8 {
    ffUsesText = 1,
    ffReadonly = 2,
    ffListOnly = 4,
    ffLogged = 8,
    ffAggregate = 16
};

void writeExtProps(ByteWriter &w, ExtPropDefs &defs)
{
    w.u32(quint32(defs.count()));
    for (int i = 0; i < defs.count(); ++i) {
        ITVQExtPropDef *def = defs.item(i);
        w.text(def->code());
        w.text(def->value());
        // item() hands out a reference, which is given back once both texts are written.
        def->Release();
    }
}

void readExtProps(ByteReader &r, ExtPropDefs &defs)
{
    // Properties already present are dropped, so the stored list replaces them instead of adding
    // to them.
    defs.clear();
    const int n = r.count(8);
    for (int i = 0; i < n; ++i) {
        // Read into a local first: C++ does not fix the order in which arguments are evaluated, so
        // two reads in one call could swap code and value.
        const QString code = r.text();
        defs.append(code, r.text());
    }
}

// Declared ahead because a nested table field contains a schema, which contains fields again.
void writeSchema(ByteWriter &w, TableSchema &schema);

// The kind goes first because the reader needs it to create the field, and the nested schema goes
// last, present for that one kind alone.
void writeFieldSchema(ByteWriter &w, FieldSchema &field)
{
    w.u8(quint8(field.fieldKind()));
    w.text(field.fieldName());
    w.text(field.aliasName());
    w.text(field.displayName());
    w.i32(field.dataType());
    w.u16(field.strLength());
    w.u8(field.precision());
    w.u8(quint8((field.usesTextAccessor() ? ffUsesText : 0) |
                (field.isReadonly() ? ffReadonly : 0) | (field.lookupListOnly() ? ffListOnly : 0) |
                (field.isLoggedField() ? ffLogged : 0) | (field.isAggregate() ? ffAggregate : 0)));
    w.i32(field.lookupKind());
    // The number of texts is not stored, so lookupTextCount is itself part of the format; the same
    // holds for the text counts of a table schema.
    for (int i = 0; i < FieldSchema::lookupTextCount; ++i)
        w.text(field.lookupText(i));
    LookupItems &items = field.items();
    w.u32(quint32(items.count()));
    for (int i = 0; i < items.count(); ++i) {
        ITVQLookupItem *item = items.item(i);
        w.text(item->displayText());
        w.text(item->valueText());
        item->Release();
    }
    w.text(field.expression());
    w.text(field.masterTableName());
    writeExtProps(w, field.extProps());
    if (field.fieldKind() == tvq::fkNestedTable)
        writeSchema(w, *field.nestedSchema());
}

void writeSchema(ByteWriter &w, TableSchema &schema)
{
    w.i32(schema.tableKind());
    for (int i = 0; i < TableSchema::shortTextCount; ++i)
        w.text(schema.shortText(i));
    for (int i = 0; i < TableSchema::longTextCount; ++i)
        w.text(schema.longText(i));
    // A table name that merely repeats the schema's name is stored as empty text, and the reader
    // hands that empty text to setTableName.
    w.text(schema.tableName() == schema.name() ? QString() : schema.tableName());
    w.i32(schema.primaryKeyMinValue());
    // Flag i takes bit i, so flags 0 and 2 give 1 | 4 = 5. The reader tests 1 << i up to
    // flagCount, so a further flag needs its bit added here as well.
    w.u8(quint8((schema.flag(0) ? 1 : 0) | (schema.flag(1) ? 2 : 0) | (schema.flag(2) ? 4 : 0)));
    writeExtProps(w, schema.extProps());
    w.u32(quint32(schema.fieldCount()));
    for (int i = 0; i < schema.fieldCount(); ++i)
        writeFieldSchema(w, *schema.fieldAt(i));
}

void readSchema(ByteReader &r, TableSchema &schema, int depth);

void readFieldSchema(ByteReader &r, TableSchema &schema, int depth)
{
    // An unsigned byte cannot be negative, so checking the upper bound is enough.
    const int kind = r.u8();
    if (kind > tvq::fkNestedTable)
        r.fail(TVQ::tr("field kind %1").arg(kind));
    FieldSchema *field = schema.insertField(-1, kind);
    field->setFieldName(r.text());
    field->setAliasName(r.text());
    field->setDisplayName(r.text());
    const int dataType = r.i32();
    // Checked before it is set, since this type later decides how many bytes readValue takes for
    // every value of the field.
    if (dataType < tvq::dtString || dataType > tvq::dtUInt64)
        r.fail(TVQ::tr("data type %1").arg(dataType));
    field->setDataType(dataType);
    field->setStrLength(r.u16());
    field->setPrecision(r.u8());
    const quint8 flags = r.u8();
    field->setUsesTextAccessor(flags & ffUsesText);
    field->setReadonly(flags & ffReadonly);
    field->setLookupListOnly(flags & ffListOnly);
    field->setIsLoggedField(flags & ffLogged);
    field->setIsAggregate(flags & ffAggregate);
    field->setLookupKind(r.i32());
    for (int i = 0; i < FieldSchema::lookupTextCount; ++i)
        field->setLookupText(i, r.text());
    const int items = r.count(8);
    for (int i = 0; i < items; ++i) {
        const QString display = r.text();
        // add() returns a reference to the new item that is not needed here, so it is released at
        // once.
        field->items().add(display, r.text())->Release();
    }
    field->setExpression(r.text());
    field->setMasterTableName(r.text());
    readExtProps(r, field->extProps());
    if (kind == tvq::fkNestedTable) {
        // The fields of the outermost schema are read at depth 0 and its nested schemas at depth
        // 1. A nested field at depth 15 still opens depth 16, while one at depth 16 is refused.
        if (depth >= maxNesting)
            r.fail(TVQ::tr("nested tables too deep"));
        readSchema(r, *field->nestedSchema(), depth + 1);
    }
}

void readSchema(ByteReader &r, TableSchema &schema, int depth)
{
    // Old fields go first so that the stored ones stand at the positions by which records list
    // their values. Removing from the end leaves the remaining indexes unchanged.
    while (schema.fieldCount() > 0)
        schema.removeField(schema.fieldCount() - 1);
    const int kind = r.i32();
    if (kind < tvq::tkNormalTable || kind > tvq::tkTempTable)
        r.fail(TVQ::tr("table kind %1").arg(kind));
    schema.setKind(kind);
    for (int i = 0; i < TableSchema::shortTextCount; ++i)
        schema.setShortText(i, r.text());
    for (int i = 0; i < TableSchema::longTextCount; ++i)
        schema.setLongText(i, r.text());
    schema.setTableName(r.text());
    schema.setPrimaryKeyMinValue(r.i32());
    const quint8 flags = r.u8();
    for (int i = 0; i < TableSchema::flagCount; ++i)
        schema.setFlag(i, flags & (1 << i));
    readExtProps(r, schema.extProps());
    const int fields = r.count(40);
    for (int i = 0; i < fields; ++i)
        readFieldSchema(r, schema, depth);
}

// The data type is not stored with the value; readValue gets it from the schema, so both switches
// must treat a type alike.
void writeValue(ByteWriter &w, int dataType, const QVariant &stored)
{
    switch (dataType) {
    case tvq::dtString:
    case tvq::dtText:
        w.text(stored.toString());
        break;
    case tvq::dtBoolean:
        w.u8(stored.toBool() ? 1 : 0);
        break;
    case tvq::dtDouble:
    case tvq::dtDecimal:
    case tvq::dtDateTime:
        w.f64(values::toDouble(stored));
        break;
    case tvq::dtBlob:
        w.bytes(stored.toByteArray());
        break;
    case tvq::dtInt64:
        w.i64(values::toInt64(stored));
        break;
    case tvq::dtUInt64:
        w.u64(values::toUInt64(stored));
        break;
    case tvq::dtGUID:
        w.bytes(values::toGuid(stored).toRfc4122());
        break;
    // Types without a case are stored in 32 bits, so a wider type needs a case of its own here and
    // in readValue.
    default:
        w.i32(int(values::toInt64(stored)));
    }
}

QVariant readValue(ByteReader &r, int dataType)
{
    switch (dataType) {
    case tvq::dtString:
    case tvq::dtText:
        return r.text();
    case tvq::dtBoolean:
        return r.u8() != 0;
    case tvq::dtDouble:
    case tvq::dtDecimal:
    case tvq::dtDateTime:
        return r.f64();
    case tvq::dtBlob:
        return r.bytes();
    case tvq::dtInt64:
        return qint64(r.i64());
    case tvq::dtUInt64:
        return quint64(r.u64());
    case tvq::dtGUID: {
        const QByteArray bytes = r.bytes();
        // QUuid::fromRfc4122 yields a null GUID for any other length, so without this check
        // damaged data would pass as an empty value.
        if (bytes.size() != 16)
            r.fail(TVQ::tr("GUID of %1 bytes").arg(bytes.size()));
        return QVariant::fromValue(QUuid::fromRfc4122(bytes));
    }
    default:
        return r.i32();
    }
}

// Counts the records of the model's tables as they are written and tells each one.
class WrittenRecords
{
public:
    // Keeps a reference to the caller's function, not a copy, so the function must outlive this
    // object. An empty function is allowed: records are then counted without a report.
    explicit WrittenRecords(const std::function<void(qint64)> &report)
        : m_report(report)
    {}
    void add()
    {
        ++m_written;
        if (m_report)
            m_report(m_written);
    }

private:
    const std::function<void(qint64)> &m_report;
    qint64 m_written = 0;
};

// The counter is optional because records of nested tables are written without it, which keeps the
// reported numbers in step with recordCount.
void writeRecords(ByteWriter &w, Table &table, WrittenRecords *written = nullptr);

void writeRecord(ByteWriter &w, Record &record)
{
    w.i32(record.id());
    w.u64(record.uniqueId());
    w.i32(record.tag());
    TableSchema *schema = record.schema();
    for (int i = 0; i < schema->fieldCount(); ++i) {
        FieldSchema *field = schema->fieldAt(i);
        const FieldValue &v = record.valueAt(i);
        // A nested table field without a table, and a plain field whose value is invalid, are both
        // written without data.
        const bool nested = field->fieldKind() == tvq::fkNestedTable && v.nested;
        const bool data = nested || (field->fieldKind() != tvq::fkNestedTable && v.data.isValid());
        // One byte holds states and data mark: if the masked states come to 1, it is 0x81 with
        // data and 0x01 without. The expression follows in either case.
        w.u8(quint8((v.status & fsAllStates) | (data ? hasData : 0)));
        w.text(v.expression);
        if (nested)
            writeRecords(w, *v.nested);
        else if (data)
            writeValue(w, field->dataType(), v.data);
    }
}

void writeRecords(ByteWriter &w, Table &table, WrittenRecords *written)
{
    w.i32(table.nextId());
    w.u32(quint32(table.recordCountValue()));
    for (const Ref<Record> &record : table.records()) {
        writeRecord(w, *record);
        if (written)
            written->add();
    }
}

void readRecords(ByteReader &r, Table &table, int depth);

// Fills the record completely before it joins the table. The table's schema must be loaded by
// then, since it tells how many values follow and how each is decoded.
void readRecord(ByteReader &r, Table &table, int depth)
{
    Ref<Record> record(new Record(&table));
    const int id = r.i32();
    const quint64 uniqueId = r.u64();
    record->setIds(id, uniqueId);
    record->setTagValue(r.i32());
    TableSchema *schema = table.schema();
    for (int i = 0; i < schema->fieldCount(); ++i) {
        FieldSchema *field = schema->fieldAt(i);
        const quint8 status = r.u8();
        FieldValue v;
        v.status = status & fsAllStates;
        v.expression = r.text();
        if (status & hasData) {
            if (field->fieldKind() == tvq::fkNestedTable) {
                if (depth >= maxNesting)
                    r.fail(TVQ::tr("nested tables too deep"));
                // The nested table is created for this record and field before its records are
                // read, because they are decoded by its schema.
                v.nested = Ref<Table>(Table::createNested(record.get(), i));
                readRecords(r, *v.nested, depth + 1);
            } else {
                v.data = readValue(r, field->dataType());
            }
        }
        record->restoreValue(i, v);
    }
    // Must run before the record is placed, or it would find itself. A unique id of 0 is exempt,
    // so several records may carry it.
    if (table.containsId(id) || (uniqueId && table.containsUniqueId(uniqueId)))
        r.fail(TVQ::tr("duplicate record id %1").arg(id));
    table.placeRecord(table.recordCountValue(), record.get());
}

void readRecords(ByteReader &r, Table &table, int depth)
{
    // The table is emptied first, so stored ids are compared among themselves and not with those
    // of earlier records.
    while (table.recordCountValue() > 0)
        table.takeRecord(table.recordCountValue() - 1);
    const int nextId = r.i32();
    const int count = r.count(17);
    for (int i = 0; i < count; ++i)
        readRecord(r, table, depth);
    // Set after the records so that the stored counter is the one that stands. It is at least 1: a
    // stored 0 or -5 becomes 1.
    table.setNextId(qMax(nextId, 1));
}

void writeTableBody(ByteWriter &w, Table &table, bool withRecords,
                    WrittenRecords *written = nullptr)
{
    writeSchema(w, *table.schema());
    w.u8(withRecords ? 1 : 0);
    if (withRecords)
        writeRecords(w, table, written);
}

void readTableBody(ByteReader &r, Table &table)
{
    if (table.kind() == tvq::tkNestedTable) {
        // Every record's nested table shares its schema: the stored one must match it.
        Ref<TableSchema> stored(new TableSchema(tvq::tkNestedTable));
        // Even though this schema is dropped afterwards, it has to be read in full to bring the
        // reader to the byte that says whether records follow.
        readSchema(r, *stored, 0);
        if (stored->fieldCount() != table.schema()->fieldCount())
            r.fail(TVQ::tr("the nested table has %1 fields, not %2")
                       .arg(stored->fieldCount())
                       .arg(table.schema()->fieldCount()));
    } else {
        readSchema(r, *table.schema(), 0);
    }
    if (r.u8() != 0)
        readRecords(r, table, 0);
}

// Accepts versions from 1 to formatVersion but does not pass the number on, so the accepted
// versions are all read with one layout. A change of layout has to hand the version to the
// readers.
void checkHeader(ByteReader &r)
{
    for (char c : magic) {
        if (char(r.u8()) != c)
            r.fail(TVQ::tr("not a record model"));
    }
    const int version = r.u16();
    if (version < 1 || version > formatVersion)
        r.fail(TVQ::tr("format version %1 is not supported").arg(version));
}

void writeHeader(ByteWriter &w)
{
    for (char c : magic)
        w.u8(quint8(c));
    w.u16(formatVersion);
}

} // namespace

// Counts top-level records and leaves out those in nested tables, so it matches the last number
// saveModel reports when it writes records. Two tables of 3 and 4 records give 7.
qint64 recordCount(Model &model)
{
    qint64 count = 0;
    for (const Ref<Database> &db : model.databases())
        for (const Ref<Table> &table : db->tableList())
            count += table->recordCountValue();
    return count;
}

// The report receives the running total across all tables, 1, 2, 3 and so on, and is not called
// when records are left out.
QByteArray saveModel(Model &model, bool withRecords, const std::function<void(qint64)> &report)
{
    WrittenRecords written(report);
    ByteWriter w;
    writeHeader(w);
    w.text(model.name());
    writeExtProps(w, model.extProps());
    w.u32(quint32(model.databases().size()));
    for (const Ref<Database> &db : model.databases()) {
        w.text(db->name());
        w.text(db->alias());
        w.u32(quint32(db->tableList().size()));
        for (const Ref<Table> &table : db->tableList()) {
            // Each table gets a block of its own, so the loader can read it through a separate
            // reader and notice when a body was not used up exactly.
            const int block = w.beginBlock();
            writeTableBody(w, *table, withRecords, &written);
            w.endBlock(block);
        }
    }
    return w.data();
}

void loadModel(Model &model, const QByteArray &bytes)
{
    ByteReader r(bytes);
    // Taken before the model is reset and switched to design mode, since both the normal and the
    // failing way out restore it.
    const int previousMode = model.mode();
    // Holds back insert events during the load. As a destructor clears the flag, it is also
    // cleared when an exception leaves the function.
    const struct Rebuilding
    {
        Model &model;
        explicit Rebuilding(Model &m)
            : model(m)
        {
            model.setRebuilding(true);
        }
        ~Rebuilding() { model.setRebuilding(false); }
    } rebuilding(model);
    model.reset();
    // Tables are rebuilt in design mode so that their schemas may be set.
    model.setModeSilently(tvq::mmDesign);
    // A refused stream leaves the model empty in its previous mode, whatever part was refused.
    try {
        checkHeader(r);
        model.setName(r.text());
        readExtProps(r, model.extProps());
        const int databases = r.count(12);
        for (int d = 0; d < databases; ++d) {
            const QString name = r.text();
            Database *db = model.appendDatabase(name, r.text());
            const int tables = r.count(4);
            for (int t = 0; t < tables; ++t) {
                // The normal kind is just a start; readSchema replaces it with the stored one. It
                // also sends readTableBody down the path that loads the table's own schema.
                Ref<Table> table(db->createTable(tvq::tkNormalTable));
                ByteReader block = r.block();
                readTableBody(block, *table);
                if (!block.atEnd())
                    block.fail(TVQ::tr("trailing bytes in table %1").arg(table->name()));
                // The table joins the database after its body has been read and checked, so a
                // refused block adds no half-read table.
                db->addTable(table.get());
            }
        }
        if (!r.atEnd())
            r.fail(TVQ::tr("trailing bytes"));
    } catch (...) {
        model.reset();
        model.setModeSilently(previousMode);
        throw;
    }
    model.setModeSilently(previousMode);
    // Rebuilding does not count as an edit, so the flag is cleared once everything is in place.
    model.setModified(false);
}

QByteArray saveTable(Table &table)
{
    ByteWriter w;
    const int block = w.beginBlock();
    writeHeader(w);
    w.i32(table.tableKind());
    writeTableBody(w, table, true);
    w.endBlock(block);
    return w.data();
}

// Starts at the header, which saveTable puts inside its block. The header is checked before the
// table is touched; on a later failure the status level is restored, but the table keeps what had
// been read by then.
void loadTable(Table &table, const QByteArray &block)
{
    ByteReader r(block);
    checkHeader(r);
    // The table kind is stepped over to reach the body, where the schema carries a kind again.
    r.i32();
    // The table takes its stored schema whatever its status level; the level stays.
    const int status = table.status();
    table.setStatusLevel(0);
    try {
        readTableBody(r, table);
        if (!r.atEnd())
            r.fail(TVQ::tr("trailing bytes"));
    } catch (...) {
        table.setStatusLevel(status);
        throw;
    }
    table.setStatusLevel(status);
}

} // namespace tvqe::stream
