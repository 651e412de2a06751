/*
 * Pins the byte form of a change log and the rules its containers keep. sampleLog() builds one log
 * by hand and kSampleHex holds the bytes it must give; bytesOf() and load() carry a log to and
 * from bytes, so tests can compare whole logs without walking their objects. The malformed logs
 * are the same bytes patched at fixed offsets, so a change to the sample has to be made in the
 * builder, the hex text and the offsets together.
 */
#include "DLXChangelog.h"
#include "MemoryStream.h"
#include "XKQException.h"

#include <gtest/gtest.h>

#include <QBuffer>

namespace {

QByteArray bytesOf(const DLXChangelog &log)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    log.saveToStream(&buffer);
    return buffer.data();
}

// The bytes are taken by value because QBuffer wants a pointer to an array it may change; the
// local copy lives until the load is done.
void load(DLXChangelog &log, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    log.loadFromStream(&buffer);
}

// The entry knows its table but is not in it until addRecordChange() takes it over. An order that
// is not set is written as 0, as the delete of 9 shows.
std::unique_ptr<DLXRecordChange> recordChange(DLXTableChange *table, quint64 id, int kind)
{
    auto change = std::make_unique<DLXRecordChange>(table);
    change->setObjectId(id);
    change->setKind(kind);
    return change;
}

// Floor: an insert of id 7 with Name "A" (type 0) and an int Level 3 (type 2), a delete of 9,
// an update of 8 whose Level went from 1 to 2 and a field of type 100.
DLXChangelog sampleLog()
{
    DLXChangelog log;
    auto table = std::make_unique<DLXTableChange>(&log);
    table->setTableName(QStringLiteral("Floor"));
    table->setKeyFieldName(QStringLiteral("ID"));
    table->setTableFlag(true);

    auto insert = recordChange(table.get(), 7, DLXRecordChange::Insert);
    insert->setOrder(0);
    auto name = std::make_unique<DLXFieldChange>(insert.get());
    // fieldIndex() adds a name it has not met and answers its place, so Name, Level and Guid
    // become 0, 1 and 2 in the order of their first use. The second question for Level gives 1
    // again, and the names are written in this order.
    name->setFieldIndex(table->fieldIndex(QStringLiteral("Name")));
    name->setDataType(0);
    name->newValue()->setAsString(QStringLiteral("A"));
    name->setSchemaFlag(true);
    insert->addFieldChange(std::move(name));
    auto level = std::make_unique<DLXFieldChange>(insert.get());
    level->setFieldIndex(table->fieldIndex(QStringLiteral("Level")));
    level->setDataType(2);
    level->newValue()->setAsInteger(3);
    level->setCalculated(true);
    insert->addFieldChange(std::move(level));
    table->addRecordChange(std::move(insert));

    table->addRecordChange(recordChange(table.get(), 9, DLXRecordChange::Delete));

    auto update = recordChange(table.get(), 8, DLXRecordChange::Update);
    update->setOrder(1);
    auto changed = std::make_unique<DLXFieldChange>(update.get());
    changed->setFieldIndex(table->fieldIndex(QStringLiteral("Level")));
    changed->setDataType(2);
    changed->newValue()->setAsInteger(2);
    changed->oldValue()->setAsInteger(1);
    update->addFieldChange(std::move(changed));
    auto guid = std::make_unique<DLXFieldChange>(update.get());
    guid->setFieldIndex(table->fieldIndex(QStringLiteral("Guid")));
    // Type 100 has no value objects, so newValue() and oldValue() are left alone here.
    guid->setDataType(100);
    update->addFieldChange(std::move(guid));
    table->addRecordChange(std::move(update));

    log.addTableChange(std::move(table));
    log.setTrailer(5);
    return log;
}

// Integers are little-endian. A record entry is id, kind byte, order and field count; a field
// change is index, type byte, new value, old value, calculated flag and schema flag. A value
// starts with its null byte, so a new 3 is 00 03000000 and a null is 01 alone. Type 100 (64 in
// hex) writes not even null bytes: the two zeros behind it are the flags.
const char kSampleHex[] = "01000000" // one table
                          "05"
                          "466c6f6f72" // "Floor"
                          "02"
                          "4944" // key "ID"
                          "01"   // table flag
                          "03000000"
                          "04"
                          "4e616d65"
                          "05"
                          "4c6576656c"
                          "04"
                          "47756964"
                          "03000000" // three records
                          "0700000000000000"
                          "00"
                          "00000000" // insert 7, order 0
                          "02000000"
                          "00000000"
                          "00"
                          "00"
                          "0141"
                          "01"
                          "00"
                          "01" // Name: new "A", old null, flags
                          "01000000"
                          "02"
                          "0003000000"
                          "01"
                          "01"
                          "00" // Level: new 3, old null, calculated
                          "0900000000000000"
                          "01"
                          "00000000"
                          "00000000" // delete 9
                          "0800000000000000"
                          "02"
                          "01000000" // update 8, order 1
                          "02000000"
                          "01000000"
                          "02"
                          "0002000000"
                          "0001000000"
                          "00"
                          "00" // Level 1 -> 2
                          "02000000"
                          "64"
                          "00"
                          "00"        // Guid: type 100, no values
                          "05000000"; // trailer

} // namespace

// The table count and the trailer take four bytes each, so a log without tables is eight zero
// bytes.
TEST(ChangelogForm, EmptyLogIsCountAndTrailer)
{
    DLXChangelog log;
    EXPECT_EQ(QByteArray::fromHex("0000000000000000"), bytesOf(log));
}

TEST(ChangelogForm, GoldenBytesAndTheirWayBack)
{
    const DLXChangelog log = sampleLog();
    const QByteArray bytes = bytesOf(log);
    EXPECT_EQ(QByteArray(kSampleHex), bytes.toHex());

    DLXChangelog back;
    load(back, bytes);
    // Writing the loaded log again and getting the same bytes shows that reading dropped nothing
    // the form carries.
    EXPECT_EQ(bytes, bytesOf(back));
    EXPECT_EQ(5, back.trailer());
    const DLXTableChange *table = back.findTable(QStringLiteral("Floor"));
    ASSERT_TRUE(table);
    EXPECT_EQ(1, table->findRecordChange(9, DLXRecordChange::Delete));
    // The entry stores only the index 1; the name comes from the table's list of names, which must
    // have been read back in the same order.
    EXPECT_EQ(QStringLiteral("Level"), table->record(2)->fieldChange(0)->fieldName());

    // Copies are deep, and the framing puts the byte count in front.
    const DLXChangelog copy(back);
    // The original is changed after the copy was made. If the two shared the value, the copy would
    // now write "B".
    back.table(0)->record(0)->fieldChange(0)->newValue()->setAsString(QStringLiteral("B"));
    EXPECT_EQ(bytes, bytesOf(copy));
    CorvaneNet::MemoryStream framed;
    writeChangelog(framed, copy);
    EXPECT_EQ(bytes.size() + 4, int(framed.Bytes().size()));
    DLXChangelog read;
    // Reads from the stream that was just written, without rewinding it.
    readChangelog(framed, read);
    EXPECT_EQ(bytes, bytesOf(read));
}

// What must be unique is the name among tables, the id together with the kind among a table's
// entries, and the field index among an entry's changes. The counts after each throw show that the
// refused object was not half added.
TEST(ChangelogForm, DuplicatesAreRefusedAndLeaveTheContainerAsItWas)
{
    DLXChangelog log = sampleLog();
    auto again = std::make_unique<DLXTableChange>(&log);
    again->setTableName(QStringLiteral("Floor"));
    EXPECT_THROW(log.addTableChange(std::move(again)), XKQException);
    EXPECT_EQ(1, log.tableCount());

    DLXTableChange *table = log.table(0);
    EXPECT_THROW(table->addRecordChange(recordChange(table, 7, DLXRecordChange::Insert)),
                 XKQException);
    EXPECT_EQ(3, table->recordCount());
    // Another kind for the same id is a separate entry.
    table->addRecordChange(recordChange(table, 7, DLXRecordChange::Update));
    EXPECT_EQ(4, table->recordCount());

    auto name = std::make_unique<DLXFieldChange>(table->record(0));
    // Index 0 is Name, which the insert of 7 already carries.
    name->setFieldIndex(0);
    EXPECT_THROW(table->record(0)->addFieldChange(std::move(name)), XKQException);
    EXPECT_EQ(2, table->record(0)->fieldChangeCount());
}

// Entries behind the removed one move up, 9 from place 1 to 0 and 8 from 2 to 1. The lookup by id
// has to move with them, or it would point one entry too far.
TEST(ChangelogForm, RemovingAnEntryKeepsTheIndexesOfTheOthers)
{
    DLXChangelog log = sampleLog();
    DLXTableChange *table = log.table(0);
    table->removeRecordChangeAt(0);
    EXPECT_EQ(-1, table->findRecordChange(7, DLXRecordChange::Insert));
    EXPECT_EQ(0, table->findRecordChange(9, DLXRecordChange::Delete));
    EXPECT_EQ(1, table->findRecordChange(8, DLXRecordChange::Update));
    EXPECT_EQ(8u, table->record(1)->objectId());
}

TEST(ChangelogForm, MalformedLogsGiveAnErrorNeverACrash)
{
    const QByteArray good = QByteArray::fromHex(kSampleHex);
    // Overwrites as many bytes as the patch has, so the length stays the same and the offsets
    // below hold for each patch.
    auto patched = [&good](int offset, const char *hex) {
        QByteArray bytes = good;
        const QByteArray patch = QByteArray::fromHex(hex);
        bytes.replace(offset, patch.size(), patch);
        return bytes;
    };
    // Offsets in the sample: field name count at 14, record count at 34, the insert's kind at
    // 46, the Name change's field index at 55.
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    // 30 bytes end right behind the length byte of "Guid", so its text is missing. ffffffff is -1
    // and ffffff7f is 2147483647. Index 9 lies outside the three names, and index 1 makes the Name
    // change a second change of Level, which the rule against duplicates refuses while loading.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"cut inside the table", good.left(30)},
        {"cut before the trailer", good.left(good.size() - 2)},
        {"negative table count", patched(0, "ffffffff")},
        {"huge table count", patched(0, "ffffff7f")},
        {"huge field name count", patched(14, "ffffff7f")},
        {"huge record count", patched(34, "ffffff7f")},
        {"unknown record kind", patched(46, "07")},
        {"field index outside the names", patched(55, "09000000")},
        {"negative field index", patched(55, "ffffffff")},
        {"field name repeated", patched(55, "01000000")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DLXChangelog log;
        // The type matters: a huge count must end in an XKQException, and a std::bad_alloc from
        // trying to reserve room for it would fail the case.
        EXPECT_THROW(load(log, c.bytes), XKQException);
    }
    // A framing count beyond the stream.
    CorvaneNet::MemoryStream framed(std::vector<char>{0x10, 0, 0, 0, 1, 2});
    DLXChangelog log;
    // The count announces 16 bytes and two follow. Here the kind of exception is left open.
    EXPECT_THROW(readChangelog(framed, log), std::exception);
}
