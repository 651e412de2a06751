// The command log: its byte layout, stepping back and forth, the saved point and its gap, and
// logs that were damaged or written by someone else.
#include "TestModel.h"

#include "TVQCommandPersist.h"
#include "TVQEnums.h"
#include "TVQFileCommandLog.h"
#include "TVQPersist.h"
#include "TVQStreamCommandLog.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

using testmodel::addFloor;

// Encodes a value as the log stores it. The array may start uninitialized because qToLittleEndian
// fills all four bytes.
QByteArray le32(qint32 v)
{
    QByteArray b(4, Qt::Uninitialized);
    qToLittleEndian(v, b.data());
    return b;
}

// The exact 12 bytes expected at the start of a device, in the order the log keeps them.
QByteArray header(qint32 saved, qint32 cursor, qint32 gap)
{
    return le32(saved) + le32(cursor) + le32(gap);
}

// A buffer that refuses every write while it is armed.
class RefusingBuffer : public QBuffer
{
public:
    bool refuse = false;

protected:
    qint64 writeData(const char *data, qint64 len) override
    {
        // QIODevice reports a failed write as -1. The base is not called then, so the stored bytes
        // stay untouched.
        return refuse ? -1 : QBuffer::writeData(data, len);
    }
};

// Gives each test a floor model and a log on a buffer whose bytes can be inspected directly.
// Members are destroyed in reverse order, so the log goes before the buffer that it points to but
// does not own.
struct CommandLogTest : ::testing::Test
{
    TVQModel model = testmodel::floorModel();
    TVQTable floors = model.tableByName(QStringLiteral("DB"), QStringLiteral("Floor"));
    QBuffer buffer;
    std::unique_ptr<TVQCustomCommandLog> log;

    void SetUp() override
    {
        buffer.open(QIODevice::ReadWrite);
        log = std::make_unique<TVQCustomCommandLog>(&buffer, model, false);
        // The result is dropped so that nothing gathered while building the model ends up in the
        // first logged edit.
        model.fetchCommand();
    }
    // One logged edit: a floor named so.
    void edit(const char *name)
    {
        addFloor(floors, QLatin1String(name), 1, 0.0);
        log->append(model.fetchCommand());
    }
    QStringList names() const
    {
        QStringList list;
        for (int i = 0; i < floors.recordCount(); ++i)
            list.append(floors.record(i).asString(QStringLiteral("Name")));
        return list;
    }
};

// 0c000000 is 12 in little-endian: the saved point and the cursor both stand right behind the
// 12-byte header, and the gap is 0. With no records on either side, both steps return -1.
TEST_F(CommandLogTest, NewLogHoldsTheBareHeader)
{
    EXPECT_EQ(buffer.data(), QByteArray::fromHex("0c000000"
                                                 "0c000000"
                                                 "00000000"));
    EXPECT_EQ(log->undo(), -1);
    EXPECT_EQ(log->redo(), -1);
    EXPECT_FALSE(log->canUndo());
    EXPECT_FALSE(log->canRedo());
}

TEST_F(CommandLogTest, RecordIsFramedByItsLengthOnBothSides)
{
    addFloor(floors, QStringLiteral("A"), 1, 0.0);
    const TVQCommand command = model.fetchCommand();
    log->append(command);
    const QByteArray bytes = buffer.data();
    // The leading length is the first thing after the header. The whole device is then 12 bytes of
    // header, 4 of length, n of stream and 4 of length again, or 12 + n + 8. The stream itself
    // starts at 12 + 4 = 16, where the type is checked below.
    const qint32 n = qFromLittleEndian<qint32>(bytes.constData() + 12);
    ASSERT_EQ(bytes.size(), 12 + n + 8);
    EXPECT_EQ(bytes.left(12), header(12, 12 + n + 8, 0));
    EXPECT_EQ(bytes.mid(16, 2), QByteArray::fromHex("0100")); // records written, type 1 low first
    EXPECT_EQ(bytes.right(4), le32(n));
    EXPECT_EQ(log->position(), 12 + n + 8);
    EXPECT_EQ(log->undo(), 1);
    EXPECT_EQ(names(), QStringList());
    EXPECT_EQ(log->redo(), 1);
    EXPECT_EQ(names(), QStringList({"A"}));
}

TEST_F(CommandLogTest, ListsTextsWithoutMovingTheCursor)
{
    edit("A");
    edit("B");
    QStringList texts;
    // Asking for more texts than there are commands returns the number found, here 2 of 3.
    EXPECT_EQ(log->undoTexts(3, texts), 2);
    EXPECT_EQ(texts.size(), 2);
    EXPECT_EQ(log->position(), buffer.size());
    EXPECT_EQ(log->redoTexts(3, texts), 0);
}

// Three edits are committed, two are undone and a fourth is logged. B and C are then part of the
// saved state but no longer applied, so their records must stay below the saved point, covered by
// the gap, while D goes above it.
TEST_F(CommandLogTest, GapBelowTheSavedPointIsVisitedAndCommittedAway)
{
    edit("A");
    edit("B");
    edit("C");
    log->commit();
    const int saved = log->position();
    QTemporaryDir dir;
    const QString savedCopy = dir.filePath(QStringLiteral("saved.TVQ"));
    // Saved right after the commit, so this copy holds A, B and C, the state that the saved point
    // stands for.
    TVQPersist::of(model.intf()).saveToFile(savedCopy, false, false);

    log->undo();
    log->undo();
    edit("D");
    EXPECT_EQ(log->savedPoint(), saved);
    EXPECT_GT(log->gap(), 0);
    EXPECT_FALSE(log->canRedo());
    EXPECT_EQ(buffer.size(), log->end());

    struct Recorder : ITVQVisitCommandProc
    {
        QList<bool> flags;
        void visit(const TVQModel &, const TVQCommand &, bool redo) override { flags.append(redo); }
    } recorder;
    log->visitChanges(&recorder);
    // Going from the saved state to the current one means undoing C, undoing B and redoing D. The
    // visit leaves the cursor at the end, where it was.
    EXPECT_EQ(recorder.flags, (QList<bool>{false, false, true}));
    EXPECT_EQ(log->position(), log->end());

    // The saved copy with the changes replayed is the current model.
    const TVQModel copy = testmodel::engine().createModel(false);
    TVQPersist::of(copy.intf()).loadFromFile(savedCopy, false, false);
    QBuffer copyBytes;
    copyBytes.open(QIODevice::ReadWrite);
    // The header is copied too, so the second log attaches with the same saved point, cursor and
    // gap. Replaying passes that log as its own visitor, which applies the changes to its model:
    // A, B, C becomes A, D.
    log->copyTo(&copyBytes);
    TVQCustomCommandLog replay(&copyBytes, copy, false);
    replay.replayChanges();
    const TVQTable copied = copy.tableByName(QStringLiteral("DB"), QStringLiteral("Floor"));
    QStringList copiedNames;
    for (int i = 0; i < copied.recordCount(); ++i)
        copiedNames.append(copied.record(i).asString(QStringLiteral("Name")));
    EXPECT_EQ(copiedNames, names());
    EXPECT_EQ(names(), QStringList({"A", "D"}));

    // After the commit the current state is the saved one, so the gap closes and the saved point
    // joins the cursor at the end of the log.
    log->commit();
    EXPECT_EQ(log->gap(), 0);
    EXPECT_EQ(log->savedPoint(), log->position());
    EXPECT_EQ(buffer.size(), log->end());
    EXPECT_EQ(buffer.data().left(12), header(log->position(), log->position(), 0));
    EXPECT_FALSE(log->canRedo());
    EXPECT_FALSE(log->isModified());
}

// Checks the two positions that surround a gap. With A saved, undone and followed by B, undoing B
// stops on the saved point, and one more undo finds no command but moves the cursor below the gap,
// to 12.
TEST_F(CommandLogTest, UndoThatFindsNothingBelowTheGapStaysBelowIt)
{
    edit("A");
    log->commit();
    log->undo();
    edit("B");
    EXPECT_EQ(log->undo(), 1);
    EXPECT_EQ(log->position(), log->savedPoint()) << "back on the saved point, A still undone";
    // The cursor equals the saved point here, yet the log counts as modified: the gap also has to
    // be 0 for the two states to match.
    EXPECT_TRUE(log->isModified());
    EXPECT_EQ(log->undo(), -1);
    // A is saved but no longer applied: the model differs from its saved state.
    EXPECT_EQ(names(), QStringList());
    EXPECT_EQ(log->position(), 12);
    EXPECT_TRUE(log->isModified());
    EXPECT_FALSE(log->canUndo());
    EXPECT_TRUE(log->canRedo());

    // Redo still finds B above the gap, and a commit from here keeps B redoable.
    EXPECT_EQ(log->redo(), 1);
    EXPECT_EQ(names(), QStringList({"B"}));
    log->undo();
    EXPECT_EQ(log->undo(), -1);
    // The cursor is at 12, with A's record in the gap and B's above it. Committing makes 12 the
    // saved point and drops A, and since redo reads from the cursor, B's record must now start
    // right behind the header.
    log->commit();
    EXPECT_FALSE(log->isModified());
    EXPECT_EQ(buffer.data().left(12), header(12, 12, 0));
    EXPECT_EQ(buffer.size(), log->end());
    EXPECT_EQ(log->redo(), 1);
    EXPECT_EQ(names(), QStringList({"B"}));
}

// Logging C after undoing B replaces B, and the device must end where C ends. A second log
// attached to the same buffer has only the bytes to go by, so leftover bytes of B would show up
// there as redoable.
TEST_F(CommandLogTest, DroppedRedoBranchIsCutFromTheDevice)
{
    edit("A");
    edit("B");
    log->undo();
    edit("C");
    EXPECT_EQ(buffer.size(), log->end());
    TVQCustomCommandLog reopened(&buffer, model, false);
    EXPECT_FALSE(reopened.canRedo());
    log->reset();
    EXPECT_EQ(buffer.data(), header(12, 12, 0));
    EXPECT_FALSE(log->canRedo());
}

// The first append succeeds and gives the bytes to compare with. The second is refused by the
// buffer and must throw, leaving header, record and cursor as they were, although floor B is
// already in the model.
TEST_F(CommandLogTest, FailedAppendLeavesTheLogAsItWas)
{
    RefusingBuffer refusing;
    refusing.open(QIODevice::ReadWrite);
    TVQCustomCommandLog failing(&refusing, model, false);
    addFloor(floors, QStringLiteral("A"), 1, 0.0);
    failing.append(model.fetchCommand());
    const QByteArray before = refusing.data();
    addFloor(floors, QStringLiteral("B"), 1, 0.0);
    refusing.refuse = true;
    EXPECT_THROW(failing.append(model.fetchCommand()), TVQException);
    refusing.refuse = false;
    EXPECT_EQ(refusing.data(), before);
    EXPECT_FALSE(failing.canRedo());
    EXPECT_EQ(failing.position(), before.size());
}

TEST_F(CommandLogTest, InactiveLogRefusesToStep)
{
    log->setActive(false);
    // Caught by hand because the message is checked as well as the type.
    try {
        log->undo();
        FAIL();
    } catch (const TVQException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Command Log File Operation Is Not Allowed"));
    }
    // The query answers false on an inactive log, while undo and reset throw.
    EXPECT_FALSE(log->canUndo());
    EXPECT_THROW(log->reset(), TVQException);
}

// Logs damaged on disk or written by someone else: each is refused with TVQException when it is
// attached or when a step reads the damaged record, and the cursor stays where it was.
struct HostileCase
{
    const char *name;
    // Takes the bytes of a sound log with one record, and n, the length of its stream, and returns
    // the damaged bytes.
    std::function<QByteArray(const QByteArray &good, qint32 n)> damage;
    // True when the header values and the device size are enough to show the damage, false when it
    // only shows once the record is read.
    bool failsOnAttach;
};

// The cases cut the sound log at fixed offsets: saved point at 0, cursor at 4, gap at 8, leading
// length at 12, stream at 16 and trailing length at 16 + n. Undo reads backwards, so a bad
// trailing length is met first. The record cut short fails on attach because the header still puts
// the cursor at 12 + n + 8, 3 bytes past the new end.
const HostileCase hostileCases[] = {
    {"shorter than the header", [](const QByteArray &, qint32) { return QByteArray(5, 0); }, true},
    {"saved point inside the header",
     [](const QByteArray &g, qint32) { return le32(4) + g.mid(4); }, true},
    {"cursor past the end",
     [](const QByteArray &g, qint32) { return g.left(4) + le32(1 << 30) + g.mid(8); }, true},
    {"negative gap", [](const QByteArray &g, qint32) { return g.left(8) + le32(-8) + g.mid(12); },
     true},
    {"gap below the header",
     [](const QByteArray &g, qint32) { return g.left(8) + le32(1 << 20) + g.mid(12); }, true},
    {"negative length", [](const QByteArray &g, qint32 n) { return g.left(12 + 4 + n) + le32(-5); },
     false},
    {"huge length",
     [](const QByteArray &g, qint32 n) { return g.left(12 + 4 + n) + le32(0x7ffffff0); }, false},
    {"copies disagree",
     [](const QByteArray &g, qint32 n) { return g.left(12) + le32(n - 1) + g.mid(16); }, false},
    {"length without type",
     [](const QByteArray &g, qint32) {
         // A well-framed record whose stream is a single byte: 4 + 1 + 4 = 9 bytes, so the cursor
         // is 12 + 9 = 21, exactly the end. Both lengths agree, and only the missing second byte
         // of the 16-bit type makes it bad.
         return g.left(4) + le32(12 + 9) + g.mid(8, 4) + le32(1) + QByteArray(1, 1) + le32(1);
     },
     false},
    {"record cut short", [](const QByteArray &g, qint32) { return g.left(g.size() - 3); }, true},
};

class HostileLogs : public ::testing::TestWithParam<HostileCase>
{};

// Writes one sound record through a memory log, damages the copied bytes and attaches a new log to
// them. Depending on the case, either the constructor or the undo must throw.
TEST_P(HostileLogs, AreRefused)
{
    const TVQModel model = testmodel::floorModel();
    const TVQTable floors = model.tableByName(QStringLiteral("DB"), QStringLiteral("Floor"));
    QByteArray good;
    {
        TVQStreamCommandLog writer(model);
        addFloor(floors, QStringLiteral("A"), 1, 0.0);
        writer.append(model.fetchCommand());
        QBuffer out(&good);
        out.open(QIODevice::WriteOnly);
        writer.copyTo(&out);
    }
    const qint32 n = qFromLittleEndian<qint32>(good.constData() + 12);
    QByteArray bytes = GetParam().damage(good, n);
    QBuffer device(&bytes);
    device.open(QIODevice::ReadWrite);
    if (GetParam().failsOnAttach) {
        EXPECT_THROW(TVQCustomCommandLog(&device, model, false), TVQException);
        return;
    }
    TVQCustomCommandLog log(&device, model, false);
    const int cursor = log.position();
    EXPECT_THROW(
        {
            log.undo();
            log.undo();
        },
        TVQException);
    // The cursor began at the end of the log, and a refused step must not push it further.
    EXPECT_LE(log.position(), cursor);
}

INSTANTIATE_TEST_SUITE_P(CommandLog, HostileLogs, ::testing::ValuesIn(hostileCases),
                         [](const auto &info) {
                             // Test names in gtest may hold only letters, digits and underscores,
                             // so "negative gap" becomes "negative_gap". The cast is needed
                             // because isalnum is undefined for negative char values.
                             std::string name = info.param.name;
                             for (char &c : name)
                                 c = isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(FileCommandLog, GoesOnFromItsFileAndMovesWhole)
{
    QTemporaryDir dir;
    const TVQModel model = testmodel::floorModel();
    const TVQTable floors = model.tableByName(QStringLiteral("DB"), QStringLiteral("Floor"));
    const QString first = dir.filePath(QStringLiteral("logs/first.log"));
    {
        // The logs folder does not exist yet, so this also relies on the path being created.
        // Leaving the block closes the file, and the next log has to pick up its state from disk.
        TVQFileCommandLog log(first, model);
        addFloor(floors, QStringLiteral("A"), 1, 0.0);
        log.append(model.fetchCommand());
    }
    TVQFileCommandLog log(first, model);
    EXPECT_TRUE(log.canUndo());
    const int cursor = log.position();
    const QString second = dir.filePath(QStringLiteral("moved/second.log"));
    log.moveTo(second);
    EXPECT_FALSE(QFile::exists(first));
    EXPECT_EQ(log.fileName(), second);
    EXPECT_EQ(log.position(), cursor);
    // The model still holds floor A from the first log, so the record read from the moved file can
    // be undone on it.
    EXPECT_EQ(log.undo(), 1);
    EXPECT_EQ(floors.recordCount(), 0);

    // A target that cannot be written leaves the log where it was.
    QDir(dir.path()).mkpath(QStringLiteral("taken"));
    // The target is an existing folder, so the move throws before the device is swapped. The redo
    // below shows that the log still works on the second file.
    EXPECT_THROW(log.moveTo(dir.filePath(QStringLiteral("taken"))), TVQException);
    EXPECT_TRUE(QFile::exists(second));
    EXPECT_EQ(log.redo(), 1);
}

// Notes how the log applied each command: 1 undone, 2 redone.
struct AppliedCommands : ITVQCommandLogObserver
{
    void commandApplied(ITVQBaseCommandLog *, const TVQCommand &, int how) override
    {
        hows.append(how);
    }
    QVector<int> hows;
};

TEST(FileCommandLog, AMovedLogStillTellsItsObserver)
{
    QTemporaryDir dir;
    const TVQModel model = testmodel::floorModel();
    const TVQTable floors = model.tableByName(QStringLiteral("DB"), QStringLiteral("Floor"));
    TVQFileCommandLog log(dir.filePath(QStringLiteral("first.log")), model);
    addFloor(floors, QStringLiteral("A"), 1, 0.0);
    log.append(model.fetchCommand());
    AppliedCommands observer;
    // Set after the append and before the move, so the list holds only the two steps made on the
    // new file. The observer must outlast the change of device.
    log.setObserver(&observer);
    log.moveTo(dir.filePath(QStringLiteral("second.log")));
    EXPECT_EQ(log.undo(), 1);
    EXPECT_EQ(log.redo(), 1);
    EXPECT_EQ(observer.hows, QVector<int>({1, 2}));
}

} // namespace
