/*
 * Keeps an undo and redo journal on a seekable device: a header with saved point, cursor and gap,
 * then one record per command, framed by its length on both sides so it can be read in either
 * direction. Appending writes a record at the cursor and drops what could be redone; undo and redo
 * read the record beside the cursor, apply it to the model and store the moved cursor. When a
 * command is appended after undoing past the saved point, the saved records stay in place as a gap
 * that stepping jumps over and a commit squeezes out. A log must be attached to a device before
 * use, and positions are byte offsets on it.
 */
#include "TVQCustomCommandLog.h"

#include "TVQCommandPersist.h"

#include "GIStreamImpl.h"
#include "XKQTr.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFileDevice>
#include <QtEndian>

#include <algorithm>

namespace {

// Fixed little-endian order, matching readInt32At, keeps a log readable on machines of either byte
// order.
QByteArray int32Bytes(qint32 value)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToLittleEndian(value, bytes.data());
    return bytes;
}

[[noreturn]] void raiseDamaged()
{
    throw TVQException(TVQ::tr("The command log is damaged"), -1);
}

// The command's own stream, as its persistence interface writes it.
QByteArray commandBytes(const TVQCommand &command)
{
    // The stream is reference counted, so the reference taken here is released on both the normal
    // and the throwing path.
    auto *stream = new GIStreamImpl;
    stream->AddRef();
    try {
        TVQCommandPersist::from(command).saveToStream(stream->stream());
    } catch (...) {
        stream->Release();
        throw;
    }
    QIODevice *device = stream->device();
    // Saving leaves the stream position behind the written data, so it is rewound before reading.
    device->seek(0);
    const QByteArray bytes = device->readAll();
    stream->Release();
    return bytes;
}

} // namespace

TVQCustomCommandLog::TVQCustomCommandLog(QIODevice *device, const TVQModel &model, bool ownsDevice)
{
    attach(device, model, ownsDevice);
}

TVQCustomCommandLog::~TVQCustomCommandLog()
{
    releaseDevice();
}

// Deletes the device only if the log owns it. Both fields are cleared, so a later call, such as
// the destructor's, does not delete it twice.
void TVQCustomCommandLog::releaseDevice()
{
    if (m_ownsDevice)
        delete m_device;
    m_device = nullptr;
    m_ownsDevice = false;
}

void TVQCustomCommandLog::replaceDevice(QIODevice *device, bool ownsDevice)
{
    releaseDevice();
    m_device = device;
    m_ownsDevice = ownsDevice;
}

void TVQCustomCommandLog::attach(QIODevice *device, const TVQModel &model, bool ownsDevice)
{
    // Attaching the same device again must not release it first, or an owned device would be
    // deleted and then used.
    if (m_device != device)
        releaseDevice();
    m_model = model;
    m_device = device;
    m_ownsDevice = ownsDevice;
    m_observer = nullptr;
    // Must be set before reset, which refuses to work on an inactive log.
    m_active = true;
    // An empty device starts a new log; one with content has to carry a valid header.
    if (device->size() == 0) {
        reset();
        return;
    }
    readHeader();
}

// Takes over the stored positions only after all checks pass, so a damaged header leaves the
// fields as they were. The end is not stored: it is the device's size, which is why setEnd
// shortens the device as well.
void TVQCustomCommandLog::readHeader()
{
    const qint64 size = m_device->size();
    if (size < HeaderSize || size > std::numeric_limits<qint32>::max())
        raiseDamaged();
    const qint32 saved = readInt32At(0), cursor = readInt32At(4), gap = readInt32At(8);
    const auto inLog = [size](qint64 p) { return p >= HeaderSize && p <= size; };
    // The gap lies directly below the saved point, so it may not reach down into the header.
    if (!inLog(saved) || !inLog(cursor) || gap < 0 || saved - qint64(gap) < HeaderSize)
        raiseDamaged();
    m_savedPoint = saved;
    m_cursor = cursor;
    m_gap = gap;
    m_end = int(size);
}

qint32 TVQCustomCommandLog::readInt32At(qint64 position) const
{
    char bytes[4];
    if (position < 0 || position + 4 > m_device->size() || !m_device->seek(position) ||
        m_device->read(bytes, 4) != 4)
        raiseDamaged();
    return qFromLittleEndian<qint32>(bytes);
}

void TVQCustomCommandLog::writeAt(qint64 position, const QByteArray &bytes)
{
    if (!m_device->seek(position) || m_device->write(bytes) != bytes.size())
        throw TVQException(TVQ::tr("The command log cannot be written"), -1);
}

void TVQCustomCommandLog::writeHeader()
{
    writeAt(0, int32Bytes(m_savedPoint) + int32Bytes(m_cursor) + int32Bytes(m_gap));
}

void TVQCustomCommandLog::setEnd(int end)
{
    m_end = end;
    // A shorter log is cut on the device too: what lies behind the end must not be read back.
    if (m_device->size() > end) {
        if (auto *buffer = qobject_cast<QBuffer *>(m_device))
            buffer->buffer().truncate(end);
        else if (auto *file = qobject_cast<QFileDevice *>(m_device))
            file->resize(end);
    }
}

void TVQCustomCommandLog::requireActive() const
{
    if (!m_active)
        throw TVQException(TVQ::tr("Command Log File Operation Is Not Allowed"), -1);
}

void TVQCustomCommandLog::flush() {}

TVQCommand TVQCustomCommandLog::createCommand(quint16 type) const
{
    return m_model.createCommand(type);
}

void TVQCustomCommandLog::reset()
{
    requireActive();
    m_savedPoint = m_cursor = HeaderSize;
    m_gap = 0;
    writeHeader();
    setEnd(HeaderSize);
    m_device->seek(HeaderSize);
    flush();
}

// Keeps the whole log in memory first, because appendOnce may cut records and overwrite the header
// before it fails. Each failure puts fields and content back and tries again, up to six attempts;
// the last error goes to the caller.
void TVQCustomCommandLog::append(const TVQCommand &command)
{
    if (command.isEmpty())
        return;
    requireActive();
    const int end = m_end, cursor = m_cursor, saved = m_savedPoint, gap = m_gap;
    const qint64 devicePosition = m_device->pos();
    m_device->seek(0);
    const QByteArray content = m_device->read(m_end);
    constexpr int attempts = 6;
    for (int attempt = 1;; ++attempt) {
        try {
            appendOnce(command);
            return;
        } catch (...) {
            m_end = end;
            m_cursor = cursor;
            m_savedPoint = saved;
            m_gap = gap;
            const bool restored = m_device->seek(0) && m_device->write(content) == content.size();
            if (restored)
                setEnd(end);
            m_device->seek(devicePosition);
            // Without a restored device another attempt would build on a half-written log, so the
            // error is passed on at once.
            if (attempt == attempts || !restored)
                throw;
        }
    }
}

void TVQCustomCommandLog::appendOnce(const TVQCommand &command)
{
    const bool belowSavedPoint = m_cursor < m_savedPoint;
    // With the cursor at 60 and the saved point at 100, the record goes to 100 and the gap becomes
    // 40. The saved records from 60 to 100 stay, as visitChanges needs them to report them as
    // undone.
    const int at = belowSavedPoint ? m_savedPoint : m_cursor;
    if (belowSavedPoint)
        m_gap = m_savedPoint - m_cursor;
    const QByteArray bytes = commandBytes(command);
    // The first two bytes are read back as the command type, so a shorter record would be
    // unusable. The 8 counts the two length fields; positions must fit the header's 32-bit values.
    if (bytes.size() < 2 || qint64(at) + bytes.size() + 8 > std::numeric_limits<qint32>::max())
        throw TVQException(TVQ::tr("The command log cannot be written"), -1);
    // Commands that could still be redone from here are dropped before the new record takes their
    // place.
    if (m_end > at)
        setEnd(at);
    writeAt(at, int32Bytes(bytes.size()) + bytes + int32Bytes(bytes.size()));
    m_end = m_cursor = at + bytes.size() + 8;
    writeHeader();
    flush();
}

// Reads the record next to the cursor and moves the cursor across it, in memory only and without
// applying the command. Going back from 118 with a length of 10, the content starts at 104, the
// leading length is at 100, and 100 becomes the cursor.
TVQCommand TVQCustomCommandLog::readCommand(bool forward)
{
    // Bounds first: a record must lie wholly between the header and the end, and its two
    // length copies must agree.
    qint32 n;
    // Held in 64 bits so that a huge damaged length cannot overflow the bounds checks.
    qint64 start;
    if (forward) {
        n = readInt32At(m_cursor);
        start = qint64(m_cursor) + 4;
        if (n < 2 || start + n + 4 > m_end || readInt32At(start + n) != n)
            raiseDamaged();
    } else {
        if (m_cursor - 4 < HeaderSize + 4)
            raiseDamaged();
        n = readInt32At(m_cursor - 4);
        start = qint64(m_cursor) - 4 - n;
        if (n < 2 || start - 4 < HeaderSize || m_cursor > m_end || readInt32At(start - 4) != n)
            raiseDamaged();
    }
    m_device->seek(start);
    const QByteArray bytes = m_device->read(n);
    if (bytes.size() != n)
        raiseDamaged();
    const quint16 type = quint16(quint8(bytes[0]) | (quint8(bytes[1]) << 8));
    const TVQCommand command = createCommand(type);
    auto *stream = new GIStreamImpl;
    stream->AddRef();
    try {
        // The type was already used to create the command, so its loader gets only the bytes after
        // it.
        stream->device()->write(bytes.constData() + 2, n - 2);
        stream->device()->seek(0);
        TVQCommandPersist::from(command).loadFromStream(stream->stream());
    } catch (...) {
        stream->Release();
        throw;
    }
    stream->Release();
    m_cursor = forward ? int(start + n + 4) : int(start - 4);
    return command;
}

// Jumps between the two ends of the gap. With the saved point at 100 and a gap of 40, going back
// turns 100 into 60 and going forward turns 60 into 100; other positions stay.
bool TVQCustomCommandLog::stepOverGap(bool forward)
{
    if (m_gap == 0)
        return false;
    if (!forward && m_cursor == m_savedPoint) {
        m_cursor = m_savedPoint - m_gap;
        return true;
    }
    if (forward && m_cursor == m_savedPoint - m_gap) {
        m_cursor = m_savedPoint;
        return true;
    }
    return false;
}

// Looks only at the outer bounds, so callers step over the gap first.
bool TVQCustomCommandLog::hasCommand(bool forward) const
{
    return forward ? m_cursor < m_end : m_cursor > HeaderSize;
}

// Returns the type of the command applied, or -1 if there is none in that direction.
int TVQCustomCommandLog::step(bool forward)
{
    requireActive();
    const int cursor = m_cursor;
    try {
        // Below the gap and at the saved point stand for the same state of the model. A step
        // that finds no command past the gap keeps the cursor where it moved: below the gap the
        // log counts as changed, as the gap's commands are saved but no longer applied.
        stepOverGap(forward);
        if (!hasCommand(forward))
            return -1;
        const TVQCommand command = readCommand(forward);
        forward ? command.redo() : command.undo();
        // The cursor is stored only after the command has been applied, so the header does not run
        // ahead of the model.
        writeHeader();
        flush();
        if (m_observer)
            m_observer->commandApplied(this, command, forward ? 2 : 1);
        return command.commandType();
    } catch (...) {
        // A command that cannot be read or applied leaves the log where it was.
        m_cursor = cursor;
        throw;
    }
}

int TVQCustomCommandLog::undo()
{
    return step(false);
}

int TVQCustomCommandLog::redo()
{
    return step(true);
}

bool TVQCustomCommandLog::canUndo() const
{
    if (!m_active)
        return false;
    if (m_cursor > m_savedPoint)
        return true;
    // At the saved point the next command to undo lies below the gap, so the gap is taken off. If
    // it reaches down to the header, nothing is left to undo.
    const int cursor = (m_cursor == m_savedPoint) ? m_cursor - m_gap : m_cursor;
    return cursor > HeaderSize;
}

bool TVQCustomCommandLog::canRedo() const
{
    if (!m_active)
        return false;
    // Below the saved point the gap's bytes do not count as redoable. With cursor 60, gap 40 and
    // end 100 the sum equals the end, so there is nothing to redo.
    const int cursor = m_cursor < m_savedPoint ? m_cursor + m_gap : m_cursor;
    return cursor < m_end;
}

// Walks the cursor as undo or redo would, but only collects texts, then puts it back, also on
// failure. Fewer than count texts come back when the log ends first.
int TVQCustomCommandLog::listTexts(int count, QStringList &texts, bool forward)
{
    requireActive();
    texts.clear();
    const int cursor = m_cursor;
    try {
        while (texts.size() < count) {
            stepOverGap(forward);
            if (!hasCommand(forward))
                break;
            const TVQCommand command = readCommand(forward);
            texts.append(forward ? command.redoText() : command.undoText());
        }
    } catch (...) {
        m_cursor = cursor;
        throw;
    }
    m_cursor = cursor;
    return texts.size();
}

int TVQCustomCommandLog::undoTexts(int count, QStringList &texts)
{
    return listTexts(count, texts, false);
}

int TVQCustomCommandLog::redoTexts(int count, QStringList &texts)
{
    return listTexts(count, texts, true);
}

void TVQCustomCommandLog::commit()
{
    requireActive();
    // Moves the records behind the gap down over it. With saved point 100, gap 40 and cursor and
    // end at 118, the 18 bytes move to 60, and cursor, end and saved point become 78.
    if (m_gap > 0) {
        m_device->seek(m_savedPoint);
        const QByteArray tail = m_device->read(m_end - m_savedPoint);
        writeAt(m_savedPoint - m_gap, tail);
        // A cursor below the gap keeps its place, since the bytes before it do not move.
        if (m_cursor >= m_savedPoint)
            m_cursor -= m_gap;
        setEnd(m_end - m_gap);
    }
    m_savedPoint = m_cursor;
    m_gap = 0;
    writeHeader();
    flush();
}

// Undoes only commands after the saved point; a cursor at or below it stays where it is.
int TVQCustomCommandLog::undoToSavedPoint()
{
    while (m_cursor > m_savedPoint) {
        if (undo() < 0)
            return -1;
    }
    return m_savedPoint;
}

// The gap's commands are saved but never applied again while the gap stands, so no cursor
// position brings back the saved state.
bool TVQCustomCommandLog::isModified() const
{
    return m_cursor != m_savedPoint || m_gap > 0;
}

void TVQCustomCommandLog::undoTo(int position)
{
    while (m_cursor > position) {
        if (undo() < 0)
            return;
    }
}

void TVQCustomCommandLog::visit(const TVQModel &, const TVQCommand &command, bool redo)
{
    redo ? command.redo() : command.undo();
}

// Hands the visitor the steps that lead from the saved state to the current one. With saved point
// 100, gap 40 and cursor 118, the records from 100 down to 60 come first as undone, newest first,
// then the one at 100 as redone. The cursor serves as the reading position and is restored at the
// end.
void TVQCustomCommandLog::visitChanges(ITVQVisitCommandProc *visitor)
{
    readHeader();
    const int current = m_cursor;
    try {
        if (m_gap > 0) {
            m_cursor = m_savedPoint;
            while (m_cursor > m_savedPoint - m_gap)
                visitor->visit(m_model, readCommand(false), false);
        }
        if (current > m_savedPoint) {
            m_cursor = m_savedPoint;
            while (m_cursor < current)
                visitor->visit(m_model, readCommand(true), true);
        } else {
            m_cursor = m_savedPoint - m_gap;
            while (current < m_cursor)
                visitor->visit(m_model, readCommand(false), false);
        }
    } catch (...) {
        m_cursor = current;
        throw;
    }
    m_cursor = current;
}

void TVQCustomCommandLog::visitChangesFrom(int position, ITVQVisitCommandProc *visitor)
{
    readHeader();
    // The start may not lie before the saved point. It must also be a record boundary, as
    // readCommand looks for a length there.
    if (position < m_savedPoint || position > m_end)
        raiseDamaged();
    const int current = m_cursor;
    const bool forward = current >= position;
    try {
        m_cursor = position;
        while (forward ? m_cursor < current : m_cursor > current)
            visitor->visit(m_model, readCommand(forward), forward);
    } catch (...) {
        m_cursor = current;
        throw;
    }
    m_cursor = current;
}

QByteArray TVQCustomCommandLog::digestBelow(int position) const
{
    constexpr qint64 block = 1 << 20;
    const qint64 end = std::min(position, m_end);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // The header is left out, so undo and redo alone do not change the digest of the same records.
    // Hashing the end offset as well ties the digest to the length covered.
    hash.addData(QByteArray::number(end));
    m_device->seek(HeaderSize);
    for (qint64 left = end - HeaderSize; left > 0;) {
        const QByteArray bytes = m_device->read(std::min(left, block));
        if (bytes.isEmpty())
            break;
        hash.addData(bytes);
        left -= bytes.size();
    }
    return hash.result();
}

void TVQCustomCommandLog::copyTo(QIODevice *target) const
{
    m_device->seek(0);
    target->seek(0);
    target->write(m_device->read(m_end));
}
