// The command log over any device. Layout (int32 little-endian): saved point, cursor, gap, then
// records "n, n bytes of the command's stream, n". Every header value and record length is
// checked against the bytes present before it is used, and the device is cut whenever the
// log's end moves down, so dropped commands never come back as redoable.
#pragma once

#include "ITVQBaseCommandLog.h"

#include <QIODevice>

class TVQCustomCommandLog : public ITVQBaseCommandLog, public ITVQVisitCommandProc
{
public:
    static constexpr int HeaderSize = 12;

    TVQCustomCommandLog(QIODevice *device, const TVQModel &model, bool ownsDevice);
    virtual ~TVQCustomCommandLog();

    void append(const TVQCommand &command) override;
    int undo() override;
    int redo() override;
    bool canUndo() const override;
    bool canRedo() const override;
    int undoTexts(int count, QStringList &texts) override;
    int redoTexts(int count, QStringList &texts) override;
    void reset() override;
    void commit() override;
    int undoToSavedPoint() override;
    bool isModified() const override;
    void undoTo(int position) override;
    int position() const override { return m_cursor; }
    void visit(const TVQModel &model, const TVQCommand &command, bool redo) override;

    virtual TVQCommand createCommand(quint16 type) const;
    virtual void flush();

    // Attaches to the device: an empty one is reset, any other must hold a sound header.
    void attach(QIODevice *device, const TVQModel &model, bool ownsDevice);
    TVQCommand readCommand(bool forward);
    void visitChanges(ITVQVisitCommandProc *visitor);
    // Visits the commands between the position (a record boundary from the saved point to the
    // end) and the cursor: forward when the cursor lies after it, undone when it lies before.
    void visitChangesFrom(int position, ITVQVisitCommandProc *visitor);
    void replayChanges() { visitChanges(this); }
    // A digest of the records below the position: whether those are still the ones there.
    QByteArray digestBelow(int position) const;
    TVQModel model() const { return m_model; }
    void copyTo(QIODevice *target) const;
    bool isEmpty() const { return m_end == HeaderSize; }
    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }
    void setObserver(ITVQCommandLogObserver *observer) { m_observer = observer; }
    int savedPoint() const { return m_savedPoint; }
    int gap() const { return m_gap; }
    int end() const { return m_end; }

protected:
    QIODevice *device() const { return m_device; }
    void releaseDevice();
    // Puts a device holding a copy of the log in place of the present one; the header values
    // in memory, the observer and the active state stay as they are.
    void replaceDevice(QIODevice *device, bool ownsDevice);

private:
    void requireActive() const;
    void appendOnce(const TVQCommand &command);
    int step(bool forward);
    int listTexts(int count, QStringList &texts, bool forward);
    bool stepOverGap(bool forward);
    bool hasCommand(bool forward) const;
    void readHeader();
    void writeHeader();
    void setEnd(int end);
    qint32 readInt32At(qint64 position) const;
    void writeAt(qint64 position, const QByteArray &bytes);

    QIODevice *m_device = nullptr;
    bool m_ownsDevice = false;
    TVQModel m_model;
    int m_savedPoint = HeaderSize;
    int m_cursor = HeaderSize;
    int m_gap = 0;
    int m_end = HeaderSize;
    bool m_active = false;
    ITVQCommandLogObserver *m_observer = nullptr;
};
