/*
 * Writes and reads field entries, and builds records, schemas and tables from them. An entry is
 * normally a status byte, then a value if the status calls for one, then whatever the field kind
 * adds; writeFieldEntry and readFieldEntry are the two sides and have to change together. Entries
 * carry no names or lengths, so one byte too many or too few shifts all that follows. Tables in
 * the current form go through TVQStreamPersist, while data of earlier writers is decoded here by
 * version. Loading a table needs the schema first, at mmDesign, and then the records, at
 * mmLoading.
 */
#include "TVQRecordStream.h"

#include "GIStreamImpl.h"
#include "TVQEnums.h"
#include "TVQExtPropDef.h"
#include "TVQExtPropDefs.h"
#include "TVQFieldSchema.h"
#include "TVQFieldSchemas.h"
#include "TVQFields.h"
#include "TVQStreamPersist.h"
#include "TVQTableSchema.h"
#include "TVQUtils.h"
#include "XKQStreamHelpers.h"
#include "XKQTr.h"

#include <QIODevice>
#include <QVector>

namespace tvq {

namespace {

// Bits of the status byte, combined freely except that statusOf drops both null bits for an
// invalid field. A null field whose data is null too gives 0x01 | 0x08 = 0x09.
enum Status : quint8 { stNull = 0x01, stInvalid = 0x02, stDataNull = 0x08, stExtStatus = 0x20 };

// Packed so that plain integer comparison orders versions, as long as minor and patch stay below
// 256: 1.11.21 is 65536 + 2816 + 21 = 68373, and 2.1.0 is 131072 + 256 = 131328.
const int version_1_11_21 = (1 << 16) | (11 << 8) | 21;
const int version_1_12_22 = (1 << 16) | (12 << 8) | 22;
const int version_1_15_26 = (1 << 16) | (15 << 8) | 26;
const int version_1_16_30 = (1 << 16) | (16 << 8) | 30;
const int version_2_1_0 = (2 << 16) | (1 << 8);

// The comparison is strict: data written by 2.1.0 itself still takes the earlier layout.
bool isCurrent(int version)
{
    return version == -1 || version > version_2_1_0;
}

// A COM stream over the device at its current position, for the engine's own table form.
class DeviceStream
{
public:
    // The reference taken here is the one the destructor gives back. The blob code passes a null
    // device to get a scratch stream that it writes, rewinds and reads back.
    explicit DeviceStream(QIODevice *device)
        : m_stream(new GIStreamImpl(device))
    {
        m_stream->AddRef();
    }
    ~DeviceStream() { m_stream->Release(); }
    // A copy would release a reference it never took.
    DeviceStream(const DeviceStream &) = delete;
    DeviceStream &operator=(const DeviceStream &) = delete;
    IStream *stream() { return m_stream->stream(); }

private:
    GIStreamImpl *m_stream;
};

quint8 readByte(QIODevice *device)
{
    return quint8(readExactly(device, 1).at(0));
}

void writeByte(QIODevice *device, quint8 value)
{
    writeExactly(device, reinterpret_cast<const char *>(&value), 1);
}

// Puts the value together low byte first, whatever the byte order of the host: 2C 01 gives 0x2C +
// (0x01 << 8) = 300. The final cast brings the sign back, so four FF bytes read as qint32 are -1.
template<class T>
T readRaw(QIODevice *device)
{
    const QByteArray bytes = readExactly(device, sizeof(T));
    quint64 v = 0;
    for (int i = 0; i < int(sizeof(T)); ++i)
        v |= quint64(quint8(bytes[i])) << (8 * i);
    return T(v);
}

template<class T>
void writeRaw(QIODevice *device, T value)
{
    char bytes[sizeof(T)];
    // A negative value is sign-extended to 64 bits, but only the low sizeof(T) bytes are written:
    // -1 as qint32 becomes four FF bytes, which readRaw turns back into -1.
    const quint64 v = quint64(value);
    for (int i = 0; i < int(sizeof(T)); ++i)
        bytes[i] = char((v >> (8 * i)) & 0xFF);
    writeExactly(device, bytes, sizeof(T));
}

// The bit pattern travels as a 64-bit integer, so doubles share the byte order of readRaw. memcpy
// moves the bits without converting the number.
double readDouble(QIODevice *device)
{
    const quint64 bits = readRaw<quint64>(device);
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

void writeDouble(QIODevice *device, double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    writeRaw(device, bits);
}

// Invalid takes precedence: such a field yields 0x02, or 0x22 with the extended status, and its
// null state is not recorded.
quint8 statusOf(const TVQRecord &record, int index)
{
    const quint8 ext = record.extStatusAt(index) ? stExtStatus : 0;
    if (record.isInvalidAt(index))
        return stInvalid | ext;
    return quint8((record.dataIsNullAt(index) ? stDataNull : 0) |
                  (record.isNullAt(index) ? stNull : 0) | ext);
}

// Writes the bare value without type or status. The width chosen for each type here is a contract
// with readValue and skipValue, so a type added or changed in one has to be changed in all three.
void writeValue(QIODevice *device, const TVQRecord &record, int index, int dataType)
{
    switch (dataType) {
    case dtString:
        writeString(device, record.asStringAt(index), false);
        break;
    case dtBoolean:
        writeByte(device, record.asBooleanAt(index) ? 1 : 0);
        break;
    case dtLongInt:
        writeRaw<qint32>(device, record.asIntegerAt(index));
        break;
    case dtShortInt:
    case dtByte:
        // Signed and unsigned bytes look alike in the stream: -1 and 255 are both FF. readValue
        // tells them apart by the field's data type.
        writeByte(device, quint8(record.asIntegerAt(index) & 0xFF));
        break;
    case dtSmallInt:
    case dtWord:
        writeRaw<quint16>(device, quint16(record.asIntegerAt(index) & 0xFFFF));
        break;
    case dtDouble:
    case dtDecimal:
    case dtDateTime:
        writeDouble(device, record.asFloatAt(index));
        break;
    case dtText:
        writeLongString(device, record.asStringAt(index), false);
        break;
    case dtBlob: {
        DeviceStream blob(nullptr);
        record.field(index).saveToStream(blob.stream());
        LARGE_INTEGER zero{0};
        ULARGE_INTEGER size{0};
        // Seeking to the end is how the size is found. The stream must then be rewound, or Read
        // would start at the end and deliver nothing.
        blob.stream()->Seek(zero, STREAM_SEEK_END, &size);
        blob.stream()->Seek(zero, STREAM_SEEK_SET, nullptr);
        QByteArray bytes(int(size.QuadPart), Qt::Uninitialized);
        ULONG read = 0;
        blob.stream()->Read(bytes.data(), ULONG(bytes.size()), &read);
        // Only the bytes Read reported are stored, since the buffer was created uninitialized.
        writeByteArray(device, bytes.left(int(read)));
        break;
    }
    case dtInt64:
        writeRaw<qint64>(device, record.asInt64At(index));
        break;
    case dtGUID:
        writeGuid(device, record.asGuidAt(index));
        break;
    case dtUInt64:
        writeRaw<quint64>(device, record.asUInt64At(index));
        break;
    // A type not listed adds no bytes. The reading and skipping sides do nothing for it either, so
    // the position stays in step.
    default:
        break;
    }
}

// Takes the type from the field, not from the stream, so the field must have the data type the
// value was written with.
void readValue(QIODevice *device, const TVQField &field)
{
    switch (field.dataType()) {
    case dtString:
        field.setAsString(readStringValue(device, false));
        break;
    case dtBoolean:
        field.setAsBoolean(readByte(device) != 0);
        break;
    case dtLongInt:
        field.setAsInteger(readRaw<qint32>(device));
        break;
    case dtShortInt:
        // The cast to qint8 restores the sign: FF becomes -1 here, but 255 for dtByte below.
        field.setAsInteger(qint8(readByte(device)));
        break;
    case dtByte:
        field.setAsInteger(readByte(device));
        break;
    case dtSmallInt:
        field.setAsInteger(readRaw<qint16>(device));
        break;
    case dtWord:
        field.setAsInteger(readRaw<quint16>(device));
        break;
    case dtDouble:
    case dtDecimal:
    case dtDateTime:
        field.setAsFloat(readDouble(device));
        break;
    case dtText:
        field.setAsString(readLongStringValue(device, false));
        break;
    case dtBlob: {
        DeviceStream blob(nullptr);
        const QByteArray bytes = readByteArray(device);
        ULONG written = 0;
        blob.stream()->Write(bytes.constData(), ULONG(bytes.size()), &written);
        // Writing left the position at the end; the field has to load from the first byte.
        LARGE_INTEGER zero{0};
        blob.stream()->Seek(zero, STREAM_SEEK_SET, nullptr);
        field.loadFromStream(blob.stream());
        break;
    }
    case dtInt64:
        field.setAsInt64(readRaw<qint64>(device));
        break;
    case dtGUID:
        field.setAsGuid(readGuidValue(device));
        break;
    case dtUInt64:
        field.setAsUInt64(readRaw<quint64>(device));
        break;
    default:
        break;
    }
}

// Moves past a value without touching a field. Types with their own length are read and dropped;
// the others advance by the fixed width that writeValue uses.
void skipValue(QIODevice *device, int dataType)
{
    switch (dataType) {
    case dtString:
        readStringValue(device, false);
        break;
    case dtText:
        readLongStringValue(device, false);
        break;
    case dtGUID:
    case dtBlob:
        readByteArray(device);
        break;
    case dtBoolean:
    case dtShortInt:
    case dtByte:
        readExactly(device, 1);
        break;
    case dtSmallInt:
    case dtWord:
        readExactly(device, 2);
        break;
    case dtLongInt:
        readExactly(device, 4);
        break;
    case dtDouble:
    case dtDecimal:
    case dtDateTime:
    case dtInt64:
    case dtUInt64:
        readExactly(device, 8);
        break;
    default:
        break;
    }
}

// The kind decides the shape of the entry, and withCalc whether calculated results are part of it.
// The reader must be given the same withCalc, because the stream of a single entry does not record
// it.
void writeFieldEntry(QIODevice *device, const TVQRecord &record, int index, int kind, int dataType,
                     bool withCalc)
{
    const quint8 status = statusOf(record, index);
    const bool hasValue = !(status & (stNull | stInvalid));
    switch (kind) {
    case fkExpr:
        writeByte(device, status);
        if (withCalc && hasValue)
            writeValue(device, record, index, dataType);
        // The expression is written even when the field is null or invalid, and also when its
        // result is left out.
        writeLongString(device, record.expressionAt(index), false);
        break;
    case fkCalc:
        // Without calculated values this kind leaves no trace, not even a status byte, and
        // readFieldEntry skips it on the same condition.
        if (!withCalc)
            break;
        writeByte(device, status);
        if (hasValue)
            writeValue(device, record, index, dataType);
        break;
    case fkNullExprData:
        writeByte(device, status);
        // The stored data is written whenever it is not null; a result computed in its place only
        // with withCalc. Status 0x00 has a value either way, 0x08 only with withCalc, and 0x09 or
        // 0x02 never.
        if (!(status & stInvalid) && (!(status & stDataNull) || (withCalc && !(status & stNull))))
            writeValue(device, record, index, dataType);
        break;
    case fkNestedTable: {
        // A zero byte announces that a table follows; the reader takes a set low bit as no table.
        writeByte(device, 0);
        DeviceStream stream(device);
        TVQStreamPersist::of(record.nestedTableAt(index).intf())
            .saveToStream(stream.stream(), withCalc, true);
        break;
    }
    default:
        writeByte(device, status);
        if (hasValue)
            writeValue(device, record, index, dataType);
    }
}

// Reads status and value by the current rule (kinds 0 to 3).
void readStatusAndValue(QIODevice *device, const TVQField &field)
{
    const quint8 status = readByte(device);
    field.setExtStatus(status & stExtStatus);
    field.setIsInvalid(status & stInvalid);
    // No value follows an invalid status in this form, so reading on would consume the next entry.
    if (status & stInvalid)
        return;
    if (status & stNull)
        field.setIsNull(true);
    else
        readValue(device, field);
}

// The rule of writers up to 2.1.0: a value follows unless the field is null.
void readStatusAndValueBefore210(QIODevice *device, const TVQField &field)
{
    // Here the invalid bit does not suppress the value: status 0x02 is followed by value bytes,
    // which readStatusAndValue would leave unread.
    const quint8 status = readByte(device);
    if (status & stNull)
        field.setIsNull(true);
    else
        readValue(device, field);
    field.setIsInvalid(status & stInvalid);
    field.setExtStatus(status & stExtStatus);
}

// The status has to be examined even when the result is unwanted, as it alone says whether value
// bytes follow. For dtLongInt, status 0x00 moves the device by 1 + 4 bytes and 0x01 by one.
void skipStatusAndValue(QIODevice *device, int dataType)
{
    const quint8 status = readByte(device);
    if (!(status & (stNull | stInvalid)))
        skipValue(device, dataType);
}

// Stored results are put into the field only for a deleted record or while the table is loading.
// In other cases the callers skip them and leave the field's value alone.
bool readsCalculatedValue(const TVQField &field)
{
    const TVQRecord record = field.record();
    return record.isDeleted() || record.table().statusLevel() == mmLoading;
}

// Used with extension fields, where the field at the next index receives what the entry holds
// besides its value. That field must exist, so the schema has to keep the pair adjacent.
TVQField followingField(const TVQField &field)
{
    return field.record().field(field.fieldIndex() + 1);
}

// Handles the status and any stored result first and the expression text second, in the order
// writeFieldEntry lays them down.
void readExpressionEntry(QIODevice *device, const TVQField &field, bool withCalc, int version,
                         bool extensionFields)
{
    if (withCalc) {
        if (readsCalculatedValue(field)) {
            if (isCurrent(version))
                readStatusAndValue(device, field);
            else
                readStatusAndValueBefore210(device, field);
        } else {
            skipStatusAndValue(device, field.dataType());
        }
    } else {
        // Without calculated values the status byte stands alone, with no value to read or skip.
        const quint8 status = readByte(device);
        if (status & stNull)
            field.setIsNull(true);
        field.setExtStatus(status & stExtStatus);
    }
    QString text;
    // Data from before 1.15.26 has no text after a null field, and text then stays empty. The test
    // for -1 is needed because -1, the current form, is also less than every version number.
    if (!(version != -1 && version < version_1_15_26 && field.isNull()))
        text = readLongStringValue(device, false);
    // In data from before 2.1.0 an expression of a single dot is replaced by 0. Unlike the layout
    // choice in isCurrent, this leaves out 2.1.0 itself.
    if (version != -1 && version < version_2_1_0 && text == QLatin1String("."))
        text = QStringLiteral("0");
    // With extension fields the expression is kept as plain text in the neighbouring field instead
    // of being set on this one.
    if (extensionFields)
        followingField(field).setAsString(text);
    else
        field.setExpression(text);
}

void readNullExprEntry(QIODevice *device, const TVQField &field, bool withCalc, int version,
                       bool extensionFields)
{
    const quint8 status = readByte(device);
    field.setIsInvalid(status & stInvalid);
    bool dataNull = false;
    if (!(status & stInvalid)) {
        dataNull = status & stDataNull;
        // The same condition as in writeFieldEntry: a value is present if the data is not null, or
        // if a calculated one was stored in its place.
        if (!dataNull || (withCalc && !(status & stNull))) {
            readValue(device, field);
            // From 1.12.22 up to, but not including, 1.16.30 the value stands twice when
            // calculated values are stored. The second read takes the copy off the device and sets
            // the field again.
            if (withCalc && version != -1 && version >= version_1_12_22 &&
                version < version_1_16_30)
                readValue(device, field);
        } else {
            field.setIsNull(true);
        }
    }
    // The null flag of the data goes to the neighbouring field as a boolean, and this field's own
    // flag is not touched.
    if (extensionFields) {
        followingField(field).setAsBoolean(dataNull);
        return;
    }
    const TVQRecord record = field.record();
    // Null data is always recorded. The flag is cleared only while the table is loading or when
    // the record has recNo -1; otherwise a false dataNull leaves it as it was.
    if (record.table().statusLevel() == mmLoading || record.recNo() == -1 || dataNull)
        field.setDataIsNull(dataNull);
}

// The kind is a separate argument because it can differ from field.fieldKind(): for extension
// fields, fieldList may take it from the schema's _OriginFieldKind.
void readFieldEntry(QIODevice *device, const TVQField &field, int kind, bool withCalc, int version,
                    bool extensionFields)
{
    switch (kind) {
    case fkExpr:
        readExpressionEntry(device, field, withCalc, version, extensionFields);
        break;
    case fkCalc:
        if (!withCalc)
            break;
        if (readsCalculatedValue(field))
            readStatusAndValue(device, field);
        else
            skipStatusAndValue(device, field.dataType());
        break;
    case fkNullExprData:
        readNullExprEntry(device, field, withCalc, version, extensionFields);
        break;
    case fkNestedTable:
        if (!(readByte(device) & 0x01))
            loadTableRecordsFromStream(device, field.nestedTable(), -1, false);
        break;
    default:
        readStatusAndValue(device, field);
    }
}

// A field that has an entry in the stream: its position in the schema, and the kind its entry is
// to be read by.
struct ListedField
{
    int index;
    int kind;
};

QVector<ListedField> fieldList(const TVQTable &table, bool extensionFields)
{
    QVector<ListedField> list;
    const TVQFieldSchemas schemas = table.tableSchema().fieldSchemas();
    for (int i = 0; i < schemas.count(); ++i) {
        const TVQFieldSchema schema = schemas.item(i);
        int kind = schema.fieldKind();
        if (extensionFields) {
            const TVQExtPropDefs defs = schema.extPropDefs();
            // These fields have no entry of their own. The list keeps schema indexes, so if field
            // 1 of three is skipped, the entries carry the indexes 0 and 2.
            if (!defs.findByCode(QStringLiteral("_IsExtField")).isEmpty())
                continue;
            // The entry is decoded by the recorded kind where there is one. Text that is not a
            // number raises an exception, since a wrong kind would misread every later entry.
            const TVQExtPropDef origin = defs.findByCode(QStringLiteral("_OriginFieldKind"));
            if (!origin.isEmpty()) {
                bool ok = false;
                kind = origin.value().trimmed().toInt(&ok);
                if (!ok)
                    throw TVQException(tvqTr("Invalid field kind [%1]").arg(origin.value()));
            }
        }
        list.append({i, kind});
    }
    return list;
}

// Fills the target if there is one, and otherwise a new record, which joins the table at the end.
void readRecordEntry(QIODevice *device, const TVQTable &table, const TVQFields &fields,
                     const QVector<ListedField> &list, bool withCalc, int version,
                     bool extensionFields, const TVQRecord &target)
{
    const TVQRecord record = target.isEmpty() ? table.newRecord() : target;
    // The fields object is shared by all records of a load, so it must be pointed at this record
    // before any entry is read.
    fields.setRecord(record);
    for (const ListedField &listed : list)
        readFieldEntry(device, fields.field(listed.index), listed.kind, withCalc, version,
                       extensionFields);
    // Appending comes last: if an entry raises an exception, the half-read record does not reach
    // the table.
    if (target.isEmpty())
        table.appendRecord(record);
}

void readOlderTableData(QIODevice *device, const TVQTable &table, int version, bool extensionFields)
{
    // Built before the table is cleared, so an invalid field kind raises its exception while the
    // existing records are still there.
    const QVector<ListedField> list = fieldList(table, extensionFields);
    table.clear();
    const TVQFields fields = table.createFields();
    if (version >= version_1_11_21) {
        const qint32 length = readRaw<qint32>(device);
        // Checked before end is computed, so the loop below is never given an end beyond the
        // device.
        if (length < 0 || length > remainingBytes(device))
            throw TVQException(tvqTr("Corrupt record data: table of %1 bytes").arg(length));
        // The length counts from behind its own four bytes and includes the flag byte. If pos() is
        // 104 here and the length 50, the flag is at 104, records start at 105 and end is 154.
        const qint64 end = device->pos() + length;
        const bool withCalc = readByte(device) != 0;
        while (device->pos() < end)
            readRecordEntry(device, table, fields, list, withCalc, version, extensionFields, {});
        return;
    }
    // Data from before 1.11.21 has neither length nor flag: calculated values are taken as
    // present, and the table kind determines where the records stop.
    switch (table.tableKind()) {
    case tkNestedTable: {
        readRaw<qint32>(device);
        const qint32 count = readRaw<qint32>(device);
        // The stored count is one more than the number of records: a count of 4 reads three. The
        // numbers before and after are read only to move past them.
        for (qint32 i = 1; i < count; ++i)
            readRecordEntry(device, table, fields, list, true, version, extensionFields, {});
        readRaw<qint32>(device);
        break;
    }
    case tkPropTable:
        // This kind is read into its first record, which has to be created here if clearing left
        // the table without one.
        if (table.recordCount() == 0)
            table.appendRecord(table.newRecord());
        readRecordEntry(device, table, fields, list, true, version, extensionFields,
                        table.record(0));
        break;
    default:
        // Nothing marks the end, so the records must be the last thing on the device.
        while (!device->atEnd())
            readRecordEntry(device, table, fields, list, true, version, extensionFields, {});
    }
}

} // namespace

int saveRecordToStream(QIODevice *device, const TVQRecord &record, bool withCalculatedValues)
{
    // These eight bytes, -1 and then 0, mark the start of a record image; loadRecordFromStream
    // looks for exactly this pair.
    writeRaw<qint32>(device, -1);
    writeRaw<qint32>(device, 0);
    const TVQFieldSchemas schemas = record.table().tableSchema().fieldSchemas();
    const int count = record.fieldCount();
    for (int i = 0; i < count; ++i) {
        // Record fields and schema fields are matched by index alone, so both must have the same
        // order.
        const TVQFieldSchema schema = schemas.item(i);
        writeFieldEntry(device, record, i, schema.fieldKind(), schema.dataType(),
                        withCalculatedValues);
    }
    return count;
}

// Writes one bare entry without the eight leading bytes of a record image. A null device or an
// empty record writes nothing.
void saveFieldAtToStream(QIODevice *device, const TVQRecord &record, int index,
                         bool withCalculatedValues)
{
    if (!device || record.isEmpty())
        return;
    const TVQField field = record.field(index);
    writeFieldEntry(device, record, index, field.fieldKind(), field.dataType(),
                    withCalculatedValues);
}

void saveFieldToStream(QIODevice *device, const TVQField &field, bool withCalculatedValues)
{
    if (!device || field.isEmpty())
        return;
    saveFieldAtToStream(device, field.record(), field.fieldIndex(), withCalculatedValues);
}

void loadRecordFromStream(QIODevice *device, const TVQRecord &record, bool withCalculatedValues,
                          int version, bool extensionFields)
{
    // The image is read from the start of the device, wherever its position was, so the device has
    // to be seekable and begin with the record.
    device->seek(0);
    // The leading pair is optional. If the first eight bytes are anything but -1 and 0, they
    // already belong to the entries and are read again from position 0; a device of eight bytes or
    // fewer is not tested.
    if (device->size() > 8) {
        const qint32 first = readRaw<qint32>(device);
        const qint32 second = readRaw<qint32>(device);
        if (first != -1 || second != 0)
            device->seek(0);
    }
    const int count = record.fieldCount();
    for (int i = 0; i < count; ++i) {
        const TVQField field = record.field(i);
        readFieldEntry(device, field, field.fieldKind(), withCalculatedValues, version,
                       extensionFields);
    }
}

// Reads at the current position, unlike loadRecordFromStream, so several entries can be taken from
// one device in turn.
void loadFieldFromStream(QIODevice *device, const TVQField &field, bool withCalculatedValues,
                         int version, bool extensionFields, bool)
{
    if (!device || field.isEmpty())
        return;
    readFieldEntry(device, field, field.fieldKind(), withCalculatedValues, version,
                   extensionFields);
}

// The items have no tags: their order here is the format, and loadTableSchemaFromStream repeats it
// step by step.
void saveTableSchemaToStream(QIODevice *device, const TVQTable &table)
{
    const TVQTableSchema schema = table.tableSchema();
    for (int i = 0; i < 5; ++i)
        writeString(device, schema.shortText(i), false);
    for (int i = 0; i < 3; ++i)
        writeLongString(device, schema.longText(i), false);
    writeRaw<qint32>(device, schema.primaryKeyMinValue());
    writeByte(device, schema.hasRowReference() ? 1 : 0);
    writeByte(device, schema.flag(0) ? 1 : 0);
    writeByte(device, schema.logFlag() ? 1 : 0);
    const TVQExtPropDefs defs = schema.extPropDefs();
    writeRaw<qint32>(device, defs.count());
    for (int i = 0; i < defs.count(); ++i) {
        writeString(device, defs.item(i).code(), false);
        writeLongString(device, defs.item(i).value(), false);
    }
    const TVQFieldSchemas fields = schema.fieldSchemas();
    writeRaw<qint32>(device, fields.count());
    // Of each field only the kind is stored, one byte, so a loaded schema gets its fields back by
    // number and kind and nothing more.
    for (int i = 0; i < fields.count(); ++i)
        writeByte(device, quint8(fields.item(i).fieldKind()));
}

void loadTableSchemaFromStream(QIODevice *device, const TVQTable &table)
{
    // Tested before the schema is cleared, so a refused call changes nothing.
    if (table.statusLevel() != mmDesign)
        throw TVQException(tvqTr("Current operation can be executed in design period only"), 45);
    const TVQTableSchema schema = table.tableSchema();
    schema.clear();
    for (int i = 0; i < 5; ++i)
        schema.setShortText(i, readStringValue(device, false));
    for (int i = 0; i < 3; ++i)
        schema.setLongText(i, readLongStringValue(device, false));
    schema.setPrimaryKeyMinValue(readRaw<qint32>(device));
    schema.setHasRowReference(readByte(device) != 0);
    schema.setFlag(0, readByte(device) != 0);
    schema.setLogFlag(readByte(device) != 0);
    const TVQExtPropDefs defs = schema.extPropDefs();
    defs.clear();
    const qint32 definitions = readRaw<qint32>(device);
    // Bounds the count before the loop inserts anything, at five bytes or more for each
    // definition: with 20 bytes left, 4 passes and 5 is refused.
    if (definitions < 0 || definitions > remainingBytes(device) / 5)
        throw TVQException(tvqTr("Corrupt record data: %1 definitions").arg(definitions));
    for (qint32 i = 0; i < definitions; ++i) {
        const TVQExtPropDef def = defs.insert(-1);
        def.setCode(readStringValue(device, false));
        def.setValue(readLongStringValue(device, false));
    }
    const qint32 fields = readRaw<qint32>(device);
    // Each field takes one byte, so the count cannot exceed the bytes that are left.
    if (fields < 0 || fields > remainingBytes(device))
        throw TVQException(tvqTr("Corrupt record data: %1 fields").arg(fields));
    const TVQFieldSchemas schemas = schema.fieldSchemas();
    for (qint32 i = 0; i < fields; ++i)
        schemas.insertFieldSchema(-1, readByte(device));
}

void saveTableToStream(QIODevice *device, const TVQTable &table, bool withCalculatedValues)
{
    saveTableSchemaToStream(device, table);
    // The stream is opened after the schema is written, so the table data follows it directly on
    // the device.
    DeviceStream stream(device);
    TVQStreamPersist::of(table.intf()).saveToStream(stream.stream(), withCalculatedValues, true);
}

void loadTableRecordsFromStream(QIODevice *device, const TVQTable &table, int version,
                                bool extensionFields)
{
    if (table.statusLevel() != mmLoading)
        throw TVQException(tvqTr("Current operation can be executed in loading period only"), 44);
    if (!isCurrent(version)) {
        readOlderTableData(device, table, version, extensionFields);
        return;
    }
    // Called only for its check: with extension fields, an invalid _OriginFieldKind raises an
    // exception before the engine starts to read. The list itself is not used.
    fieldList(table, extensionFields);
    DeviceStream stream(device);
    TVQStreamPersist::of(table.intf()).loadFromStream(stream.stream(), extensionFields);
}

// Moves the table through the two status levels that the loaders insist on. It is left at
// mmLoading, and going on from there is up to the caller.
void loadTableFromStream(QIODevice *device, const TVQTable &table, int version,
                         bool extensionFields)
{
    table.setStatusLevel(mmDesign);
    loadTableSchemaFromStream(device, table);
    table.setStatusLevel(mmLoading);
    loadTableRecordsFromStream(device, table, version, extensionFields);
}

void loadNestedTableFromStream(QIODevice *device, const TVQField &field, int version,
                               bool extensionFields)
{
    // The leading byte exists in the current form and from 1.11.21 on; earlier data begins with
    // the table at once. A set low bit means no table follows, and the nested table stays as it
    // is.
    if (version == -1 || version >= version_1_11_21) {
        if (readByte(device) & 0x01)
            return;
    }
    loadTableRecordsFromStream(device, field.nestedTable(), version, extensionFields);
}

} // namespace tvq
