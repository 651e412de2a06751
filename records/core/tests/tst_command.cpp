/*
 * Checks that edits to the floor table come back from fetchCommand as commands, and that undoing
 * and redoing those commands restores the table. A test starts from two floors with no command
 * pending, makes its edits, fetches the command and compares text snapshots of the table taken
 * before and after. Later tests carry commands through a stream: saved and loaded whole, cut
 * short, or built by hand with CommandBytes. Damaged data has to end in a TVQException, either
 * while it is loaded or when the command is redone.
 */
#include "TestModel.h"

#include "GIStreamImpl.h"
#include "TVQCommand.h"
#include "TVQCommandEntry.h"
#include "TVQCommandGroup.h"
#include "TVQCommandItem.h"
#include "TVQCommandPersist.h"
#include "TVQDeleteRecordsCommand.h"
#include "TVQEnums.h"
#include "TVQRecordStream.h"
#include "TVQRecordsCommand.h"
#include "TVQUpdateFieldCommand.h"
#include "TVQView.h"
#include "TVQWriteRecordsCommand.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace testmodel;

namespace {

// The bytes a COM stream holds, read from its start.
QByteArray bytesOf(IStream *stream)
{
    QByteArray bytes;
    char chunk[256];
    ULONG read = 0;
    LARGE_INTEGER zero{0};
    // After a write the stream stands at its end, so it is rewound before reading.
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    // A successful read of zero bytes marks the end. With full chunks, 600 bytes arrive as 256,
    // 256 and 88, and the count in read keeps stale bytes of the last chunk out.
    while (SUCCEEDED(stream->Read(chunk, sizeof chunk, &read)) && read > 0)
        bytes.append(chunk, int(read));
    // Takes one reference from the caller: a test that goes on using its stream calls AddRef right
    // before passing it.
    stream->Release();
    return bytes;
}

// A command as a log stores it: the 16-bit type, then the block that loadFromStream reads.
class CommandBytes
{
public:
    // The writers answer the object itself, so a command is written as one chain in the order of
    // its bytes.
    CommandBytes &u16(quint16 v) { return raw(v, 2); }
    // A negative value keeps its two's complement bits: -3 is stored as fd ff ff ff.
    CommandBytes &i32(qint32 v) { return raw(quint32(v), 4); }
    CommandBytes &u32(quint32 v) { return raw(v, 4); }
    CommandBytes &u64(quint64 v) { return raw(v, 8); }
    // A 32-bit byte count goes before the data, so text("DB") gives 02 00 00 00 44 42.
    CommandBytes &bytes(const QByteArray &b)
    {
        u32(quint32(b.size()));
        m_data.append(b);
        return *this;
    }
    CommandBytes &text(const char *t) { return bytes(QByteArray(t)); }
    // Undo, redo and description texts.
    CommandBytes &texts() { return text("").text("").text(""); }
    // Where a record of the floor table lives.
    CommandBytes &ref(qint32 id, quint64 uniqueId, qint32 position)
    {
        return text("DB").text("Floor").i32(id).u64(uniqueId).i32(position);
    }
    // Puts the total size before the collected data, using a second object so that m_data stays as
    // it is. The type is not part of the answer; the test hands it to createCommand.
    QByteArray block() const
    {
        CommandBytes framed;
        return framed.bytes(m_data).m_data;
    }

private:
    CommandBytes &raw(quint64 v, int size)
    {
        // Lowest byte first, whatever the byte order of the machine: 0x0102 with size 2 gives 02
        // 01.
        for (int i = 0; i < size; ++i)
            m_data.append(char(v >> (8 * i)));
        return *this;
    }
    QByteArray m_data;
};

// Each test gets a model of its own with Ground at position 0 and First at position 1. The
// positions written in the tests count on these two.
class CommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        addFloor(floors, QStringLiteral("Ground"), 1, 0.0);
        addFloor(floors, QStringLiteral("First"), 2, 3.0);
        // Takes away the command of the two appends, which would otherwise be mixed into the first
        // command a test fetches.
        model.fetchCommand();
    }

    // Name, id and unique id of every record, in table order.
    QStringList snapshot() const
    {
        // Ids are part of a row so that a record made anew with the same texts does not pass for
        // the restored one. Elevation is there because the update case changes nothing else.
        QStringList rows;
        for (int i = 0; i < floors.recordCount(); ++i) {
            const TVQRecord r = floors.record(i);
            rows << QStringLiteral("%1/%2/%3/%4")
                        .arg(r.asString(QStringLiteral("Name")))
                        .arg(r.id())
                        .arg(r.uniqueId())
                        .arg(r.asFloat(QStringLiteral("Elevation")));
        }
        return rows;
    }

    // Has to stay declared before floors, whose initializer reads the table from it.
    TVQModel model = floorModel();
    TVQTable floors = model.tableByName(QStringLiteral("DB"), QStringLiteral("Floor"));
};

} // namespace

TEST_F(CommandTest, NothingChangedNothingToFetch)
{
    EXPECT_TRUE(model.fetchCommand().isEmpty());
}

TEST_F(CommandTest, FieldEditBecomesAnUpdateCommandWithFieldEntries)
{
    const TVQRecord first = floors.record(1);
    first.setAsString(QStringLiteral("Name"), QStringLiteral("Upper"));
    const TVQCommand command = model.fetchCommand();
    ASSERT_EQ(command.commandType(), ctUpdateField);
    // A typed view of a command is empty when the command is of another kind, so isEmpty tells
    // whether the conversion fits.
    const TVQUpdateFieldCommand update = TVQUpdateFieldCommand::from(command);
    ASSERT_FALSE(update.isEmpty());
    EXPECT_EQ(update.item().tableName(), QStringLiteral("Floor"));
    EXPECT_EQ(update.item().uniqueId().toULongLong(), first.uniqueId());
    EXPECT_EQ(update.fieldName(), QStringLiteral("Name"));

    // Gives loadFieldFromStream a Name field to decode into, leaving the edited record alone.
    const TVQRecord scratch = floors.newRecord();
    for (const auto &[stream, expected] : {std::pair{update.oldValueStream(), "First"},
                                           std::pair{update.newValueStream(), "Upper"}}) {
        QByteArray bytes = bytesOf(stream);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        tvq::loadFieldFromStream(&buffer, scratch.fieldByName(QStringLiteral("Name")), true, -1,
                                 false, true);
        EXPECT_EQ(scratch.asString(QStringLiteral("Name")), QLatin1String(expected));
    }
    // A single edit comes back as the update command itself, not as a group of one.
    EXPECT_TRUE(TVQCommandGroup::from(command).isEmpty());
    EXPECT_TRUE(model.fetchCommand().isEmpty());
}

TEST_F(CommandTest, TwoAppendsAreOneWriteCommandWithTwoRecordImages)
{
    addFloor(floors, QStringLiteral("Second"), 2, 6.0);
    addFloor(floors, QStringLiteral("Roof"), 3, 9.0);
    const TVQCommand command = model.fetchCommand();
    const TVQRecordsCommand written = TVQRecordsCommand::writeRecords(command);
    ASSERT_FALSE(written.isEmpty());
    EXPECT_TRUE(TVQRecordsCommand::deleteRecords(command).isEmpty());
    // Both ways to the typed command have to agree on its kind: the named functions of
    // TVQRecordsCommand and the from functions of the two classes.
    EXPECT_EQ(TVQWriteRecordsCommand::from(command), written);
    EXPECT_TRUE(TVQDeleteRecordsCommand::from(command).isEmpty());
    ASSERT_EQ(written.count(), 2);
    for (int i = 0; i < 2; ++i) {
        const TVQCommandEntry entry = written.item(i);
        EXPECT_EQ(entry.item().tableName(), QStringLiteral("Floor"));
        // The fixture's floors hold positions 0 and 1, so entry i belongs to the record at 2 + i.
        EXPECT_EQ(entry.item().uniqueId().toULongLong(), floors.record(2 + i).uniqueId());
        QByteArray image = bytesOf(entry.recordStream());
        EXPECT_TRUE(image.startsWith(QByteArray::fromHex("ffffffff00000000")));
        QBuffer buffer(&image);
        buffer.open(QIODevice::ReadOnly);
        const TVQRecord scratch = floors.newRecord();
        tvq::loadRecordFromStream(&buffer, scratch, true, -1, false);
        EXPECT_EQ(scratch.asString(QStringLiteral("Name")),
                  floors.record(2 + i).asString(QStringLiteral("Name")));
    }
}

TEST_F(CommandTest, UndoAndRedoRestoreRecordsExactly)
{
    struct Case
    {
        const char *what;
        std::function<void(const TVQTable &)> change;
        // Moves and sorts have kinds of their own: as a delete and a write they would reach the
        // change log as records removed and made anew.
        std::uint16_t type;
    };
    const Case cases[] = {
        {"insert", [](const TVQTable &t) { addFloor(t, QStringLiteral("Roof"), 3, 9.0); },
         ctWriteRecords},
        {"delete", [](const TVQTable &t) { t.deleteRecord(t.record(0)); }, ctDeleteRecords},
        // Single deletions in a row share one command; each left the others' positions moved.
        {"deletes in a row",
         [](const TVQTable &t) {
             t.deleteRecord(t.record(0));
             // The first deletion moved First to position 0, so the same call now removes that one
             // and leaves the table empty.
             t.deleteRecord(t.record(0));
         },
         ctDeleteRecords},
        {"move", [](const TVQTable &t) { t.moveRecord(0, 1); }, ctMoveRecord},
        {"update",
         [](const TVQTable &t) { t.record(1).setAsFloat(QStringLiteral("Elevation"), 4.5); },
         ctUpdateField},
        {"sort", [](const TVQTable &t) { t.sort(QStringLiteral("Name")); }, ctReorderRecords},
        {"clear", [](const TVQTable &t) { t.clear(); }, ctDeleteRecords},
        {"mixed",
         [](const TVQTable &t) {
             // Edits of different kinds come back as one ctGroup command. The positions count on
             // the edits before them: record(1) in the last line is not the record(1) deleted just
             // above it.
             const TVQRecord roof = addFloor(t, QStringLiteral("Roof"), 3, 9.0);
             roof.setAsString(QStringLiteral("Name"), QStringLiteral("Attic"));
             t.moveRecord(2, 0);
             t.deleteRecord(t.record(1));
             t.record(1).setIsNull(QStringLiteral("Elevation"), true);
         },
         ctGroup},
    };
    for (const Case &c : cases) {
        // Fills the new model the previous case left behind. In the first case it adds to the
        // floors the framework's own SetUp call made, so that case starts from four records.
        SetUp();
        const QStringList before = snapshot();
        const TVQRecord first = floors.record(0);
        c.change(floors);
        const QStringList after = snapshot();
        const TVQCommand command = model.fetchCommand();
        ASSERT_FALSE(command.isEmpty()) << c.what;
        EXPECT_EQ(command.commandType(), c.type) << c.what;
        command.undo();
        EXPECT_EQ(snapshot(), before) << c.what;
        // Undo has to bring back a record equal to the handle taken before the change, beyond the
        // values the snapshot covers.
        EXPECT_EQ(floors.recordById(first.id()), first) << c.what;
        command.redo();
        EXPECT_EQ(snapshot(), after) << c.what;
        // A second undo shows that redo left the command usable; the fetch after it shows that
        // undo and redo are not recorded as new edits.
        command.undo();
        EXPECT_TRUE(model.fetchCommand().isEmpty()) << c.what << ": undo made a command";
        model = floorModel();
        // Fetched again because the old handle belongs to the table of the replaced model.
        floors = model.tableByName(QStringLiteral("DB"), QStringLiteral("Floor"));
    }
}

TEST_F(CommandTest, UndoTellsTheViews)
{
    // First alone has FloorType 2, so the view begins with one record. The appended floor makes it
    // two, and undo has to take it out of the existing view again.
    const TVQView view = floors.createView(QStringLiteral("FloorType = 2"));
    addFloor(floors, QStringLiteral("Second"), 2, 6.0);
    EXPECT_EQ(view.recordCount(), 2);
    model.fetchCommand().undo();
    EXPECT_EQ(view.recordCount(), 1);
}

TEST_F(CommandTest, PersistedCommandStillUndoesAndRedoes)
{
    const QStringList before = snapshot();
    addFloor(floors, QStringLiteral("Roof"), 3, 9.0);
    floors.record(0).setAsString(QStringLiteral("Name"), QStringLiteral("Base"));
    floors.moveRecord(2, 1);
    floors.deleteRecord(floors.record(2));
    const QStringList after = snapshot();
    TVQCommand original = model.fetchCommand();
    original.setUndoText(QStringLiteral("Undo edits"));

    auto *stream = new GIStreamImpl;
    // The test's own reference, held until the Release after loading.
    stream->AddRef();
    TVQCommandPersist::from(original).saveToStream(stream->stream());
    // Lets go of the fetched command, so that the undo below works from what was loaded.
    original = TVQCommand();
    // The added reference is the one bytesOf releases, which keeps the stream usable for loading.
    const QByteArray bytes = bytesOf((stream->AddRef(), stream->stream()));
    ASSERT_GE(bytes.size(), 2);
    // Low byte first: bytes 34 12 give 0x1234. The quint8 casts keep a byte of 0x80 or more from
    // being sign-extended.
    const std::uint16_t type = std::uint16_t(quint8(bytes[0]) | (quint8(bytes[1]) << 8));
    EXPECT_EQ(type, ctGroup);

    LARGE_INTEGER two{2};
    // The type in the first two bytes goes to createCommand, so loadFromStream has to start at the
    // block behind it.
    stream->Seek(two, STREAM_SEEK_SET, nullptr);
    const TVQCommand loaded = model.createCommand(type);
    TVQCommandPersist::from(loaded).loadFromStream(stream->stream());
    stream->Release();
    EXPECT_EQ(loaded.undoText(), QStringLiteral("Undo edits"));
    // One entry for each edit: append, rename, move and delete.
    EXPECT_EQ(TVQCommandGroup::from(loaded).count(), 4);
    loaded.undo();
    EXPECT_EQ(snapshot(), before);
    loaded.redo();
    EXPECT_EQ(snapshot(), after);
}

TEST_F(CommandTest, DamagedCommandStreamsAreRefused)
{
    floors.record(0).setAsString(QStringLiteral("Name"), QStringLiteral("Base"));
    auto *stream = new GIStreamImpl;
    stream->AddRef();
    TVQCommandPersist::from(model.fetchCommand()).saveToStream(stream->stream());
    const QByteArray bytes = bytesOf((stream->AddRef(), stream->stream()));
    stream->Release();
    // Tries each length that keeps the type but loses at least the last byte. With 50 saved bytes
    // the sizes run from 2 to 49, which gives blocks of 0 to 47 bytes.
    for (int size = 2; size < bytes.size(); ++size) {
        auto *cut = new GIStreamImpl;
        cut->AddRef();
        ULONG written = 0;
        cut->Write(bytes.constData() + 2, ULONG(size - 2), &written);
        LARGE_INTEGER zero{0};
        cut->Seek(zero, STREAM_SEEK_SET, nullptr);
        // A new command for each length, so that a failed load cannot affect the next one.
        const TVQCommand empty = model.createCommand(ctUpdateField);
        EXPECT_THROW(TVQCommandPersist::from(empty).loadFromStream(cut->stream()), TVQException)
            << size;
        cut->Release();
    }
    // An unknown type is refused on creation, before there is a command to load data into.
    EXPECT_THROW(model.createCommand(77), TVQException);
}

// Commands read from a damaged log: refused with the engine's exception, the table left whole.
TEST_F(CommandTest, DamagedRecordCommandsAreRefusedAndLeaveTheTable)
{
    // A valid image of Ground, used whole in the first case and cut to its first 12 bytes in the
    // second.
    QByteArray image;
    {
        QBuffer buffer(&image);
        buffer.open(QIODevice::WriteOnly);
        tvq::saveRecordToStream(&buffer, floors.record(0), true);
    }
    const quint64 first = floors.record(0).uniqueId();
    const quint64 second = floors.record(1).uniqueId();
    // The reorder cases hold two counted lists of unique ids, the present order and then the new
    // one. The new one either names the first record twice or has one entry for a table of two.
    const struct
    {
        const char *what;
        std::uint16_t type;
        CommandBytes data;
        bool refusedAsRead; // otherwise refused when it is redone
    } cases[] = {
        {"negative record position", ctWriteRecords,
         CommandBytes().texts().u32(1).ref(9, 900, -3).bytes(image), true},
        {"record image cut short", ctWriteRecords,
         CommandBytes().texts().u32(1).ref(9, 900, 0).bytes(image.left(12)), false},
        {"new order names a record twice", ctReorderRecords,
         CommandBytes().texts().ref(0, 0, 0).u32(2).u64(first).u64(second).u32(2).u64(first).u64(
             first),
         false},
        {"new order misses a record", ctReorderRecords,
         CommandBytes().texts().ref(0, 0, 0).u32(2).u64(first).u64(second).u32(1).u64(second),
         false},
    };
    const QStringList before = snapshot();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto *stream = new GIStreamImpl;
        stream->AddRef();
        const QByteArray bytes = c.data.block();
        ULONG written = 0;
        stream->Write(bytes.constData(), ULONG(bytes.size()), &written);
        LARGE_INTEGER zero{0};
        stream->Seek(zero, STREAM_SEEK_SET, nullptr);
        const TVQCommand command = model.createCommand(c.type);
        if (c.refusedAsRead) {
            EXPECT_THROW(TVQCommandPersist::from(command).loadFromStream(stream->stream()),
                         TVQException);
        } else {
            // Bad content inside a well-formed block gets through loading, so the refusal is
            // expected from redo.
            TVQCommandPersist::from(command).loadFromStream(stream->stream());
            EXPECT_THROW(command.redo(), TVQException);
        }
        stream->Release();
        EXPECT_EQ(snapshot(), before);
        // The snapshot walks the table by position; these two lines check that lookup by unique id
        // still works as well.
        EXPECT_EQ(floors.recordByUniqueId(first), floors.record(0));
        EXPECT_EQ(floors.recordByUniqueId(second), floors.record(1));
    }
}
