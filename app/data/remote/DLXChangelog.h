// The record edits of an open project as the data server replays them: per changed table the
// inserted, updated and deleted records, and per inserted or updated record the changed fields
// with new and old values. Serialised little-endian; travels inside a remote-call value with an
// int32 byte count in front.
#pragma once

#include "DLXTableChange.h"

#include <QHash>

#include <memory>
#include <vector>

class QDataStream;
class TVQModel;
class TVQStreamCommandLog;

namespace CorvaneNet {
class ByteStream;
}

class DLXChangelog
{
public:
    DLXChangelog();
    DLXChangelog(const DLXChangelog &other);
    DLXChangelog &operator=(const DLXChangelog &other);
    virtual ~DLXChangelog();

    int tableCount() const { return int(m_tables.size()); }
    DLXTableChange *table(int index) const { return m_tables[std::size_t(index)].get(); }
    DLXTableChange *findTable(const QString &tableName) const;
    // Takes ownership; throws XKQException (and keeps nothing) when the table name is present.
    void addTableChange(std::unique_ptr<DLXTableChange> change);
    qint32 trailer() const { return m_trailer; }
    void setTrailer(qint32 trailer) { m_trailer = trailer; }

    // Throws XKQException on a short or malformed device; the log then holds what was read
    // before the fault.
    void loadFromStream(QIODevice *device);
    void saveToStream(QIODevice *device) const;
    virtual void load(QDataStream &stream);
    virtual void save(QDataStream &stream) const;

    // Fills this empty log from the pending commands of the command log and numbers it.
    void buildFrom(TVQStreamCommandLog *commandLog);
    // The same for the commands from a position of the command log up to its cursor (see
    // TVQCustomCommandLog::visitChangesFrom): the edits made since that position.
    void buildSince(TVQStreamCommandLog *commandLog, int position);
    // Gives every record entry its replay order: all inserts, then all updates, then all
    // deletes, each pass in the model's table order.
    void numberEntries(const TVQModel &model);

    bool isEmpty() const;

private:
    std::vector<std::unique_ptr<DLXTableChange>> m_tables;
    QHash<QString, DLXTableChange *> m_byName;
    qint32 m_trailer = 0;
};

// The framing inside a remote-call value: an int32 byte count and the serialised log. Reading
// throws CorvaneNet::StreamError on a short stream and XKQException on a malformed log.
void writeChangelog(CorvaneNet::ByteStream &stream, const DLXChangelog &changelog);
void readChangelog(CorvaneNet::ByteStream &stream, DLXChangelog &changelog);
