/*
 * Keeps the table changes in an owning vector that preserves their order, with a hash of raw
 * pointers beside it for lookup by name; the two are filled together and cleared together. Content
 * comes from a command log, through a builder that writes into this object, or from a device.
 * After a build, numberEntries gives the records their replay order across all tables. The
 * ByteStream functions go through a memory buffer, because the byte count has to precede the data.
 */
#include "DLXChangelog.h"

#include "ByteStream.h"
#include "DLXChangeLogBuilder.h"
#include "DLXChangeLogStream.h"
#include "TVQEngineApi.h"
#include "TVQEngineUtils.h"
#include "TVQModel.h"
#include "TVQStreamCommandLog.h"
#include "TVQTable.h"
#include "TVQTableSchema.h"
#include "TVQTableSchemaList.h"
#include "XKQException.h"
#include "XKQFormat.h"

#include <QBuffer>
#include <QDataStream>

using namespace changelogio;

namespace {

// Two short texts, the flag, two counts.
constexpr qint64 kSmallestTableChange = 1 + 1 + 1 + 4 + 4;

} // namespace

DLXChangelog::DLXChangelog() = default;

DLXChangelog::DLXChangelog(const DLXChangelog &other)
    : m_trailer(other.m_trailer)
{
    for (const auto &table : other.m_tables)
        addTableChange(std::make_unique<DLXTableChange>(*table, this));
}

DLXChangelog &DLXChangelog::operator=(const DLXChangelog &other)
{
    if (this != &other) {
        // If making this copy throws, the log still has its old content. The tables are copied
        // once more below, because those in the temporary were built with the temporary as their
        // log.
        DLXChangelog copy(other);
        m_tables.clear();
        m_byName.clear();
        for (const auto &table : copy.m_tables)
            addTableChange(std::make_unique<DLXTableChange>(*table, this));
        m_trailer = other.m_trailer;
    }
    return *this;
}

DLXChangelog::~DLXChangelog() = default;

DLXTableChange *DLXChangelog::findTable(const QString &tableName) const
{
    return m_byName.value(tableName);
}

void DLXChangelog::addTableChange(std::unique_ptr<DLXTableChange> change)
{
    if (m_byName.contains(change->tableName()))
        raiseXKQException(formatArg(QStringLiteral("表[%s]的ChangeLog已经存在,无法再次添加"),
                                    change->tableName(), QStringLiteral("%s")));
    // The hash entry comes first, since 'change' is empty after the move. The raw pointer stays
    // valid when the vector grows, as only the unique_ptr is relocated.
    m_byName.insert(change->tableName(), change.get());
    m_tables.push_back(std::move(change));
}

void DLXChangelog::loadFromStream(QIODevice *device)
{
    m_tables.clear();
    m_byName.clear();
    const qint32 count = readCount(device, kSmallestTableChange);
    for (qint32 i = 0; i < count; ++i) {
        auto table = std::make_unique<DLXTableChange>(this);
        // The name is read from the device, so the table must be loaded before addTableChange can
        // check and key it. A repeated name ends the load with an exception.
        table->loadFromStream(device);
        addTableChange(std::move(table));
    }
    m_trailer = read<qint32>(device);
}

void DLXChangelog::saveToStream(QIODevice *device) const
{
    write<qint32>(device, qint32(m_tables.size()));
    for (const auto &table : m_tables)
        table->saveToStream(device);
    write<qint32>(device, m_trailer);
}

void DLXChangelog::load(QDataStream &stream)
{
    loadFromStream(stream.device());
}

void DLXChangelog::save(QDataStream &stream) const
{
    saveToStream(stream.device());
}

void DLXChangelog::buildFrom(TVQStreamCommandLog *commandLog)
{
    DLXChangeLogBuilder builder(commandLog->model(), this);
    commandLog->visitChanges(&builder);
    // Numbering waits for the end of the visit, as a record's place depends on the kinds and
    // tables of all the others.
    numberEntries(commandLog->model());
}

void DLXChangelog::buildSince(TVQStreamCommandLog *commandLog, int position)
{
    DLXChangeLogBuilder builder(commandLog->model(), this);
    commandLog->visitChangesFrom(position, &builder);
    numberEntries(commandLog->model());
}

void DLXChangelog::numberEntries(const TVQModel &model)
{
    const TVQTableSchemaList schemas = tvq::getEngine().createTableSchemaList();
    for (const auto &table : m_tables)
        schemas.add(model.tableByName(QString(), table->tableName()).tableSchema());
    model.sortTableSchemas(schemas);

    // One counter runs through all three passes. If table A has an insert and a delete, and B,
    // sorted after A, an insert and an update, the order is A insert 0, B insert 1, B update 2, A
    // delete 3.
    int counter = 0;
    for (const int kind : {int(DLXRecordChange::Insert), int(DLXRecordChange::Update),
                           int(DLXRecordChange::Delete)}) {
        for (int i = 0; i < schemas.count(); ++i) {
            const DLXTableChange *table = findTable(schemas.item(i).tableName());
            if (!table)
                continue;
            for (int r = 0; r < table->recordCount(); ++r) {
                if (table->record(r)->kind() == kind)
                    table->record(r)->setOrder(counter++);
            }
        }
    }
}

bool DLXChangelog::isEmpty() const
{
    // Tables without records do not count, so a log can be empty while tableCount() is above zero.
    for (const auto &table : m_tables) {
        if (table->recordCount() > 0)
            return false;
    }
    return true;
}

void writeChangelog(CorvaneNet::ByteStream &stream, const DLXChangelog &changelog)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    changelog.saveToStream(&buffer);
    const QByteArray &bytes = buffer.data();
    stream.WriteVal(int(bytes.size()));
    stream.Write(bytes.constData(), unsigned(bytes.size()));
}

void readChangelog(CorvaneNet::ByteStream &stream, DLXChangelog &changelog)
{
    int count = 0;
    stream.ReadVal(count);
    QByteArray bytes(int(stream.checkedLength(count)), Qt::Uninitialized);
    stream.Read(bytes.data(), unsigned(bytes.size()));
    // A buffer of its own confines the loader to the counted bytes, so the counts inside the log
    // are bounded by its own end and not by whatever follows in the stream.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    changelog.loadFromStream(&buffer);
    // Leftover bytes mean that the count and the content disagree. The log is already filled when
    // this throws.
    if (!buffer.atEnd())
        raiseXKQException(QStringLiteral("Bytes left after a change log"));
}
