/*
 * Checks that models, tables and single fields survive being written to files and streams, and
 * that damaged data is refused with an exception. Most tests start from one richly filled model,
 * save it, cut or overwrite the bytes where needed, and load them into another model for
 * comparison. Streams live in memory, and reading and writing share one position, so a stream just
 * written must be rewound before it is read. Several tests load into the same target again after
 * refused loads, which also shows that a failure leaves it usable.
 */
#include "TestModel.h"

#include "GIStreamImpl.h"
#include "TVQEnums.h"
#include "TVQLookupItem.h"
#include "TVQLookupItems.h"
#include "TVQNestedTableFieldSchema.h"
#include "TVQPersist.h"
#include "TVQStreamPersist.h"

#include <QBuffer>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace testmodel;
using namespace tvq;

namespace {

// A COM stream over an in-memory byte array.
class MemoryStream
{
public:
    // Keeps its own copy of the bytes and opens at position 0, so a stream built from saved data
    // can be read at once without rewind().
    explicit MemoryStream(const QByteArray &bytes = QByteArray())
        : m_bytes(bytes)
    {
        m_buffer.setBuffer(&m_bytes);
        m_buffer.open(QIODevice::ReadWrite);
        m_stream = new GIStreamImpl(&m_buffer);
        // Takes the reference that the destructor gives back. The buffer is a member and is
        // destroyed after the destructor's body, so it still exists while the stream is released.
        m_stream->AddRef();
    }
    ~MemoryStream() { m_stream->Release(); }
    IStream *stream() { return m_stream->stream(); }
    // Shows the live array, which grows as the stream is written. The reference ends with this
    // object, so a test that needs the bytes for longer copies them.
    const QByteArray &bytes() const { return m_bytes; }
    void rewind() { m_buffer.seek(0); }

private:
    QByteArray m_bytes;
    QBuffer m_buffer;
    GIStreamImpl *m_stream;
};

// Calls itself once per level: depth 1 gives Part and Inner, and that Inner, filled at depth 0,
// holds Part alone. The call from richModel therefore ends with Nest containing Inner.
void fillNestedSchema(const TVQTableSchema &schema, int depth)
{
    const TVQFieldSchemas fields = schema.fieldSchemas();
    TVQFieldSchema name = fields.createFieldSchema(fkNormalData);
    name.setFieldName(QStringLiteral("Part"));
    name.setDataType(dtString);
    if (depth > 0) {
        TVQFieldSchema inner = fields.createFieldSchema(fkNestedTable);
        inner.setFieldName(QStringLiteral("Inner"));
        fillNestedSchema(TVQNestedTableFieldSchema::from(inner).nestedTableSchema(), depth - 1);
    }
}

// A model with every field kind and data type, nested tables two deep and extended properties.
TVQModel richModel()
{
    const TVQModel model = engine().createModel(false);
    // The schema is built in design mode, and the model is switched to operating mode before the
    // first record is made.
    model.setMode(mmDesign);
    model.setName(QStringLiteral("Rich"));
    // Parent points back to the same table, so records can have masters among themselves. The list
    // holds 22 fields, and the table stream test checks that number, so a field added here changes
    // it there too.
    const TVQTable t = addTable(
        model, QStringLiteral("Everything"),
        {{"ID", fkPrimaryKey, dtUInt64},   {"Parent", fkForeignKey, dtUInt64, "DB.Everything"},
         {"S", fkNormalData, dtString},    {"B", fkNormalData, dtBoolean},
         {"L", fkNormalData, dtLongInt},   {"Sh", fkNormalData, dtShortInt},
         {"By", fkNormalData, dtByte},     {"Sm", fkNormalData, dtSmallInt},
         {"W", fkNormalData, dtWord},      {"D", fkNormalData, dtDouble},
         {"Dec", fkNormalData, dtDecimal}, {"DT", fkNormalData, dtDateTime},
         {"T", fkNormalData, dtText},      {"Bl", fkNormalData, dtBlob},
         {"I64", fkNormalData, dtInt64},   {"G", fkNormalData, dtGUID},
         {"U64", fkNormalData, dtUInt64},  {"En", fkEnum, dtLongInt},
         {"Ex", fkExpr, dtText},           {"Ca", fkCalc, dtDouble},
         {"NE", fkNullExprData, dtDouble}, {"Nest", fkNestedTable, dtTable}});
    const TVQTableSchema schema = t.tableSchema();
    // These settings are given values of their own, so that the tests reading them back can tell a
    // restored setting from an untouched one.
    schema.setShortText(0, QStringLiteral("short"));
    schema.setLongText(2, QStringLiteral("long text"));
    schema.setLogFlag(true);
    schema.setPrimaryKeyMinValue(7);
    schema.extPropDefs().add().setCode(QStringLiteral("TableCode"));
    const TVQFieldSchema en = schema.fieldSchemaByName(QStringLiteral("En"));
    en.lookupItems().add(QStringLiteral("One"), QStringLiteral("1"));
    en.setLookupKind(lkList);
    en.setLookupText(4, QStringLiteral("DB.Everything"));
    en.setAliasName(QStringLiteral("Enumeration"));
    en.setPrecision(3);
    en.extPropDefs().add().setCode(QStringLiteral("DataType"));
    fillNestedSchema(
        TVQNestedTableFieldSchema::from(schema.fieldSchemaByName(QStringLiteral("Nest")))
            .nestedTableSchema(),
        1);
    const TVQExtPropDef revision = model.extPropDefs().add();
    revision.setCode(QStringLiteral("Revision"));
    revision.setValue(QStringLiteral("12"));
    model.setMode(mmOperating);

    // Values depend on i, so mixed-up records show. For i = 2 the unique id is 1002, the tag 20
    // and the text starts with "text 2".
    for (int i = 0; i < 3; ++i) {
        const TVQRecord r = t.newRecord();
        r.setUniqueId(1000 + i);
        // Records 1 and 2 name the first record as their parent by its unique id 1000, which is
        // why the unique ids are set by hand.
        if (i > 0)
            r.setAsUInt64(QStringLiteral("Parent"), 1000);
        r.setAsString(QStringLiteral("S"), QStringLiteral("text %1 \u00e9\u4e2d").arg(i));
        r.setAsBoolean(QStringLiteral("B"), i % 2);
        r.setAsInteger(QStringLiteral("L"), -i * 100000);
        r.setAsInteger(QStringLiteral("Sh"), -i);
        r.setAsInteger(QStringLiteral("By"), i);
        r.setAsInteger(QStringLiteral("Sm"), i * 1000);
        r.setAsInteger(QStringLiteral("W"), i * 2000);
        r.setAsFloat(QStringLiteral("D"), i / 3.0);
        r.setAsFloat(QStringLiteral("Dec"), 1.5 * i);
        r.setAsFloat(QStringLiteral("DT"), 45000.25 + i);
        r.setAsText(QStringLiteral("T"), QString(300, QLatin1Char('x')));
        // The length is given because the data starts with a zero byte; without it the array would
        // end there and be empty.
        r.setValue(QStringLiteral("Bl"), QByteArray("\0\1\2blob", 7));
        // Passes the 32-bit range from i = 1 on, so a value cut to 32 bits would not come back the
        // same.
        r.setAsInt64(QStringLiteral("I64"), -(qint64(1) << 40) * i);
        r.setAsGuid(QStringLiteral("G"), guidFromString("{0C5D3108-B7B9-4FFE-A233-AA19E6A5FCD0}"));
        // Stays at the very top of the unsigned range, where reading the value as signed would
        // make it negative.
        r.setAsUInt64(QStringLiteral("U64"), ~0ull - i);
        r.setAsInteger(QStringLiteral("En"), 1);
        r.setExpression(QStringLiteral("Ex"), QStringLiteral("D * 2"));
        r.fieldByName(QStringLiteral("Ca")).setIsInvalid(true);
        r.setExtStatus(QStringLiteral("NE"), true);
        r.setTag(i * 10);
        t.appendRecord(r);
        const TVQTable nested = r.nestedTable(QStringLiteral("Nest"));
        // Record i gets i parts, each with one record in its Inner table: the first record's
        // nested table stays empty and the third holds two parts.
        for (int j = 0; j < i; ++j) {
            const TVQRecord part =
                nested.addRecordWithValues(QStringLiteral("Part"), QStringLiteral("p%1").arg(j));
            part.nestedTable(QStringLiteral("Inner"))
                .addRecordWithValues(QStringLiteral("Part"), QStringLiteral("deep"));
        }
    }
    return model;
}

TVQPersist persistOf(const TVQModel &model)
{
    return TVQPersist::of(model.intf());
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// WriteOnly empties an existing file first, so a shorter cut leaves no tail of the longer one. The
// file is closed when the function returns, so a load that follows sees all the bytes.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

class PersistenceTest : public ::testing::Test
{
protected:
    // Puts the name inside the test's own temporary folder, which is removed with its files when
    // the test ends.
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }
    QTemporaryDir m_dir;
};

} // namespace

// Equal bytes alone would not reveal something that both saves leave out, so the values are also
// checked one by one after the load. The two saves pass different flags and must still produce the
// same file.
TEST_F(PersistenceTest, SaveLoadSaveIsByteIdentical)
{
    persistOf(richModel()).saveToFile(path("first.TVQ"), true, true);
    const TVQModel loaded = engine().createModel(false);
    persistOf(loaded).loadFromFile(path("first.TVQ"), false, false);
    persistOf(loaded).saveToFile(path("second.TVQ"), false, false);
    EXPECT_EQ(readFile(path("first.TVQ")), readFile(path("second.TVQ")));

    const TVQTable t = loaded.tableByName(QStringLiteral("DB"), QStringLiteral("Everything"));
    ASSERT_EQ(t.recordCount(), 3);
    // The last record carries the most: a parent, two nested parts and values that are not zero.
    const TVQRecord r = t.record(2);
    EXPECT_EQ(r.uniqueId(), 1002u);
    EXPECT_EQ(r.masterRecord(QStringLiteral("Parent")), t.record(0));
    EXPECT_EQ(r.asString(QStringLiteral("S")), QStringLiteral("text 2 \u00e9\u4e2d"));
    EXPECT_EQ(r.asUInt64(QStringLiteral("U64")), ~0ull - 2);
    EXPECT_EQ(r.value(QStringLiteral("Bl")).toByteArray(), QByteArray("\0\1\2blob", 7));
    EXPECT_EQ(r.expression(QStringLiteral("Ex")), QStringLiteral("D * 2"));
    EXPECT_TRUE(r.isInvalid(QStringLiteral("Ca")));
    EXPECT_TRUE(r.extStatus(QStringLiteral("NE")));
    EXPECT_EQ(r.tag(), 20);
    const TVQTable nested = r.nestedTable(QStringLiteral("Nest"));
    ASSERT_EQ(nested.recordCount(), 2);
    EXPECT_EQ(nested.record(1)
                  .nestedTable(QStringLiteral("Inner"))
                  .record(0)
                  .asString(QStringLiteral("Part")),
              QStringLiteral("deep"));
    // The nested table must lead back to the record that owns it, a link that has to be set up
    // again on loading.
    EXPECT_EQ(nested.ownerField().record(), r);
    EXPECT_EQ(t.tableSchema().primaryKeyMinValue(), 7);
    EXPECT_TRUE(t.tableSchema().logFlag());
    EXPECT_EQ(t.tableSchema().fieldSchemaByName(QStringLiteral("En")).lookupItems().count(), 1);
    // Filling the model from a file does not count as a change to it.
    EXPECT_FALSE(loaded.isModified());
}

// A long save tells how far it has come while it writes the records (every few thousand), packs
// and stores them, and writes the same file as a save that reports nothing.
TEST_F(PersistenceTest, ASaveWithProgressReportsAsItGoesAndWritesTheSameFile)
{
    const TVQModel model = richModel();
    const TVQTable t = model.tableByName(QStringLiteral("DB"), QStringLiteral("Everything"));
    for (int i = 0; i < 20000; ++i) {
        const TVQRecord r = t.newRecord();
        // Starts at 5000 to keep clear of 1000 to 1002, which the three records of richModel
        // already have.
        r.setUniqueId(5000 + i);
        r.setAsString(QStringLiteral("S"), QStringLiteral("row %1").arg(i * 7919));
        t.appendRecord(r);
    }
    persistOf(model).saveToFile(path("plain.TVQ"), false, false);
    std::vector<std::pair<int, int>> reports;
    persistOf(model).saveToFile(path("reported.TVQ"), [&](int done, int total) {
        reports.emplace_back(done, total);
    });
    EXPECT_EQ(readFile(path("reported.TVQ")), readFile(path("plain.TVQ")));
    // Has to stop the test here, since front() and back() need at least one report.
    ASSERT_FALSE(reports.empty());
    const int total = reports.front().second;
    EXPECT_EQ(reports.back(), std::make_pair(total, total));
    int previous = 0;
    int whileWriting = 0;
    for (const auto &[done, of] : reports) {
        EXPECT_EQ(of, total);
        // Progress may stand still between two reports but must not go back, and the total must be
        // the same in each.
        EXPECT_GE(done, previous);
        // Counts the reports strictly between zero and half the total, the stretch in which the
        // records are written.
        if (done > 0 && done < total / 2)
            ++whileWriting;
        previous = done;
    }
    // 20,003 records over the first half: each thousandth of it is heard.
    EXPECT_GE(whileWriting, 450);
}

TEST_F(PersistenceTest, FileHoldsTheExtendedPropertiesAsXml)
{
    persistOf(richModel()).saveToFile(path("props.TVQ"), false, false);
    QDomDocument doc;
    // The whole file has to parse as XML. Namespaces are not processed, so elements are looked up
    // with their prefix as part of the name.
    ASSERT_TRUE(doc.setContent(readFile(path("props.TVQ"))));
    const QDomElement defs =
        doc.documentElement().firstChildElement(QStringLiteral("c:ExtPropDefs"));
    ASSERT_FALSE(defs.isNull());
    const QDomElement def = defs.firstChildElement();
    EXPECT_EQ(def.firstChildElement(QStringLiteral("a:Code")).text(), QStringLiteral("Revision"));
    EXPECT_EQ(def.firstChildElement(QStringLiteral("a:Value")).text(), QStringLiteral("12"));
}

TEST_F(PersistenceTest, DamagedFilesAreRefused)
{
    persistOf(richModel()).saveToFile(path("good.TVQ"), false, false);
    const QByteArray good = readFile(path("good.TVQ"));
    const TVQModel target = engine().createModel(false);
    // Starts with an empty file and goes on in steps of 41 bytes, always short of the full length.
    // The same target takes each refused load.
    for (int size = 0; size < good.size(); size += 41) {
        writeFile(path("cut.TVQ"), good.left(size));
        EXPECT_THROW(persistOf(target).loadFromFile(path("cut.TVQ"), false, false), TVQException)
            << size;
    }
    QByteArray badSize = good;
    // Puts a 9 in front of each stated size, so that 120, for example, would read 9120 and no
    // longer fit the data.
    badSize.replace("Size=\"", "Size=\"9");
    writeFile(path("size.TVQ"), badSize);
    EXPECT_THROW(persistOf(target).loadFromFile(path("size.TVQ"), false, false), TVQException);
    EXPECT_THROW(persistOf(target).loadFromFile(path("missing.TVQ"), false, false), TVQException);
}

TEST_F(PersistenceTest, FailedSaveLeavesTheOldFileWhole)
{
    persistOf(richModel()).saveToFile(path("kept.TVQ"), false, false);
    const QByteArray before = readFile(path("kept.TVQ"));
    EXPECT_THROW(persistOf(floorModel()).saveToFile(path("no-folder/x.TVQ"), false, false),
                 TVQException);
    EXPECT_EQ(readFile(path("kept.TVQ")), before);
}

TEST(ModelStream, EveryTruncationIsRefused)
{
    MemoryStream saved;
    persistOf(richModel()).saveToStream(saved.stream(), true, 0);
    const QByteArray bytes = saved.bytes();
    const TVQModel target = engine().createModel(false);
    // Tries each length from 0 up to one byte short, so an end in the middle of a number, a text
    // or a record is met as well.
    for (int size = 0; size < bytes.size(); ++size) {
        MemoryStream cut(bytes.left(size));
        EXPECT_THROW(persistOf(target).loadFromStream(cut.stream(), false, false), TVQException)
            << size;
    }
    // The complete data must still load into the model that has just refused all the shorter ones.
    MemoryStream whole(bytes);
    persistOf(target).loadFromStream(whole.stream(), false, false);
    EXPECT_EQ(target.tableByName(QString(), QStringLiteral("Everything")).recordCount(), 3);
}

// A refused load leaves the model empty in the mode it had, ready for the next load.
TEST(ModelStream, CorruptedCountsAndLengthsAreRefusedOrReadSafely)
{
    MemoryStream saved;
    persistOf(richModel()).saveToStream(saved.stream(), true, 0);
    const QByteArray bytes = saved.bytes();
    // Written over a count or a length, the first is the largest unsigned number, the second the
    // largest signed one, and the third over 16 million, all far more than the stream holds.
    const quint32 values[] = {0xFFFFFFFFu, 0x7FFFFFFFu, 0x01000000u, 0x00010001u};
    const TVQModel target = engine().createModel(false);
    target.setMode(mmOperating);
    int refused = 0;
    for (quint32 value : values) {
        // Skips the stream's own length so that the model data itself is damaged.
        for (int at = 4; at + 4 <= bytes.size(); ++at) {
            QByteArray damaged = bytes;
            // Writes the lowest byte first, so 0x00010001 becomes 01 00 01 00. The loop's bound
            // keeps all four bytes inside the array.
            for (int i = 0; i < 4; ++i)
                damaged[at + i] = char((value >> (8 * i)) & 0xFF);
            MemoryStream in(damaged);
            // Not each change must be refused: one that lands in a text or a plain value can still
            // give readable data. Refused or not, the mode has to stay as it was.
            try {
                persistOf(target).loadFromStream(in.stream(), false, false);
            } catch (const TVQException &) {
                ++refused;
                ASSERT_EQ(target.databaseCount(), 0) << at;
                ASSERT_EQ(target.extPropDefs().count(), 0) << at;
                ASSERT_TRUE(target.name().isEmpty()) << at;
            }
            ASSERT_EQ(target.mode(), mmOperating) << at;
        }
    }
    // Without a single refusal the checks in the handler would never have run.
    EXPECT_GT(refused, 0);

    MemoryStream good(bytes);
    persistOf(target).loadFromStream(good.stream(), false, false);
    EXPECT_EQ(target.name(), QStringLiteral("Rich"));
    EXPECT_EQ(target.tableByName(QString(), QStringLiteral("Everything")).recordCount(), 3);
    EXPECT_EQ(target.mode(), mmOperating);
}

// Writes the same table twice in a row and loads once: three records, not six, show that loading
// stops at the end of its own block.
TEST(TableStream, TableBlockRoundTripsAtTheStreamPosition)
{
    const TVQModel source = richModel();
    const TVQTable table = source.tableByName(QString(), QStringLiteral("Everything"));
    MemoryStream stream;
    const TVQStreamPersist persist = TVQStreamPersist::of(table.intf());
    ASSERT_FALSE(persist.isEmpty());
    persist.saveToStream(stream.stream(), false, true);
    persist.saveToStream(stream.stream(), false, true);
    // Both blocks hold the same data, so half the stream is the length of one.
    const int oneBlock = stream.bytes().size() / 2;

    const TVQModel target = floorModel();
    const TVQTable copy = target.tableByName(QString(), QStringLiteral("Room"));
    copy.setStatusLevel(0);
    stream.rewind();
    TVQStreamPersist::of(copy.intf()).loadFromStream(stream.stream(), false);
    ASSERT_EQ(copy.recordCount(), 3);
    // Room had its own four fields before; the loaded block brings its schema along and replaces
    // them.
    EXPECT_EQ(copy.tableSchema().fieldSchemas().count(), 22);
    EXPECT_EQ(copy.record(1).asString(QStringLiteral("S")),
              table.record(1).asString(QStringLiteral("S")));
    EXPECT_EQ(copy.record(2).nestedTable(QStringLiteral("Nest")).recordCount(), 2);

    // One byte short of the first block, so the load runs out of data just before its end.
    MemoryStream cut(stream.bytes().left(oneBlock - 1));
    EXPECT_THROW(TVQStreamPersist::of(copy.intf()).loadFromStream(cut.stream(), false),
                 TVQException);
    // This interface is offered by tables. Asking the model for it gives an empty wrapper rather
    // than an exception.
    EXPECT_TRUE(TVQStreamPersist::of(source.intf()).isEmpty());
}

TEST(FieldStream, BlobCopiedThroughAStreamArrivesUnchanged)
{
    const TVQModel model = richModel();
    const TVQTable t = model.tableByName(QString(), QStringLiteral("Everything"));
    MemoryStream stream;
    t.record(0).fieldByName(QStringLiteral("Bl")).saveToStream(stream.stream());
    stream.rewind();
    const TVQField target = t.record(1).fieldByName(QStringLiteral("Bl"));
    // Both records hold the same blob from the start, so the target is cleared first; otherwise
    // the comparison would pass even if nothing had been read.
    target.setIsNull(true);
    target.loadFromStream(stream.stream());
    EXPECT_EQ(target.value().toByteArray(), QByteArray("\0\1\2blob", 7));
}
