/*
 * Keeps a table's records in order together with two id maps, cached positions and per-field
 * hashes, and keeps them in step through each edit. Public edits such as insertRecord,
 * deleteRecord and moveRecord ask the before-sinks, change the data through placeRecord,
 * takeRecord or shiftRecord, journal the step with the model and then tell the after-sinks. Those
 * three low-level methods neither journal nor raise record events, but they do drop the caches and
 * inform views and evaluators. Searches go either through the hashes of lookup or through a
 * FilterMatcher scan in table order. Ids must be settled by assignIds before a record is placed,
 * because both maps are keyed by them.
 */
#include "Table.h"

#include "DataValue.h"
#include "Database.h"
#include "EngineErrors.h"
#include "EventLists.h"
#include "FieldSchema.h"
#include "FieldValue.h"
#include "Fields.h"
#include "FilterMatcher.h"
#include "Index.h"
#include "Jxp.h"
#include "Model.h"
#include "Persist.h"
#include "Record.h"
#include "RecordList.h"
#include "SqlQuery.h"
#include "TVQEnums.h"
#include "TVQException.h"
#include "TableSchema.h"
#include "View.h"
#include "XKQTr.h"

#include <QRandomGenerator>

#include <algorithm>
#include <vector>

namespace tvqe {

namespace {

// Turns a stored value into a hash key whose prefix keeps the kinds apart: the text 5 gives s:5
// and the number 5 gives n:5, so they never meet.
QString lookupKey(const QVariant &stored)
{
    switch (stored.type()) {
    case QVariant::String:
        return QLatin1String("s:") + stored.toString();
    case QVariant::Double: {
        // A whole double shares the prefix of the integers, so 2.0 and 2 both give n:2. 2.5 takes
        // the d: form, where 17 digits are enough to keep any two different doubles apart.
        const double d = stored.toDouble();
        if (d == double(qint64(d)))
            return QLatin1String("n:") + QString::number(qint64(d));
        return QLatin1String("d:") + QString::number(d, 'g', 17);
    }
    // Handled apart from the signed types so that values above the signed 64-bit maximum keep
    // their digits instead of turning negative.
    case QVariant::ULongLong:
        return QLatin1String("n:") + QString::number(stored.toULongLong());
    case QVariant::Bool:
    case QVariant::Int:
    case QVariant::LongLong:
        return QLatin1String("n:") + QString::number(stored.toLongLong());
    default:
        return QLatin1String("x:") + stored.toString();
    }
}

// The cast is unchecked: it relies on the interface pointer being one of the engine's own Record
// objects.
Record *asRecord(ITVQRecord *record)
{
    if (!record)
        throwEngineError(QStringLiteral("No record given"));
    return static_cast<Record *>(record);
}

} // namespace

Table::Table(int kind, std::shared_ptr<ModelLink> link, Database *database)
    : m_kind(kind)
    , m_link(std::move(link))
    , m_database(database)
    , m_schema(new TableSchema(kind))
{
    m_schema->setTable(this);
    // The table starts at its model's current level; without a model it stays at 0.
    if (Model *owner = modelImpl())
        m_status = owner->mode();
}

Table::~Table()
{
    // The schema is reference-counted and may outlive the table, so its back pointer is cleared. A
    // nested table's shared schema may name another main table, and then it is left alone.
    if (m_schema && m_schema->mainTable() == this)
        m_schema->setTable(nullptr);
    // Records may still be held from outside, so each is told that its table is gone.
    for (const Ref<Record> &record : qAsConst(m_records))
        record->orphan();
}

// Builds the table held by one field of a record. It takes link and level from the record's home
// table; with no home it has neither model nor level.
Table *Table::createNested(Record *owner, int fieldIndex)
{
    Table *home = owner->home();
    // The constructor makes a schema of its own. It is unhooked from the table before the shared
    // one replaces it.
    auto *table = new Table(tvq::tkNestedTable, home ? home->m_link : nullptr, nullptr);
    // Every record's nested table shares the schema of the owning field.
    table->m_schema->setTable(nullptr);
    table->m_schema = Ref<TableSchema>(owner->schema()->fieldAt(fieldIndex)->nestedSchema());
    table->m_ownerRecord = owner;
    table->m_ownerFieldIndex = fieldIndex;
    table->m_status = home ? home->m_status : 0;
    return table;
}

// The link is shared and its model pointer may be null, so callers have to test the answer each
// time.
Model *Table::modelImpl() const
{
    return m_link ? m_link->model : nullptr;
}

// Changes this table alone: nested tables hold their own copy of the link from their creation, and
// the level in m_status stays as it was.
void Table::setLink(std::shared_ptr<ModelLink> link)
{
    m_link = std::move(link);
}

// Goes depth first and calls visit on a nested table before descending into it. Nested tables that
// do not exist yet are skipped, not created.
void Table::forEachNested(const std::function<void(Table *)> &visit)
{
    for (int i = 0; i < m_schema->fieldCount(); ++i) {
        if (m_schema->fieldAt(i)->fieldKind() != tvq::fkNestedTable)
            continue;
        for (const Ref<Record> &record : qAsConst(m_records)) {
            if (Table *nested = record->valueAt(i).nested.get()) {
                visit(nested);
                nested->forEachNested(visit);
            }
        }
    }
}

ITVQRecord *Table::newRecord()
{
    return give(new Record(this));
}

// The value is set before the record is appended, so assignIds can already see it when the field
// is the integer primary key.
ITVQRecord *Table::addRecordWithValues(const QString &fieldName, const QVariant &value)
{
    Ref<Record> record(new Record(this));
    ITVQField *field = record->fieldByName(fieldName);
    // fieldByName hands over a counted reference. The Ref takes its own count first, so the
    // Release cannot destroy the field and a throwing setValue leaks nothing.
    Ref<ITVQField> keep(field);
    field->Release();
    field->setValue(value);
    appendRecord(record.get());
    return record.give();
}

// A record is bound to the table it was created for, so one made by another table is refused even
// when it is in no table at present.
void Table::checkInsertable(Record *record)
{
    if (record->home() != this)
        throwEngineError(TVQ::tr("The record belongs to another table"));
    if (record->inTable())
        throwEngineError(TVQ::tr("The record is already in table %1").arg(name()));
}

void Table::setQueryIdValueEvent(IUnknown *sink)
{
    auto answering = Ref<ITVQQueryIDValueEvent>::adopt(
        sinkOf<ITVQQueryIDValueEvent>(sink, iidITVQQueryIDValueEvent()));
    // Thrown before the member is assigned, so the former sink stays in place when the new object
    // is refused.
    if (sink && !answering)
        throwEngineError(TVQ::tr("The object given to table %1 does not answer id queries")
                             .arg(name()));
    m_queryIdSink = answering;
}

// Zero stands for no id. A sink's answer that is zero or already taken is passed over, and random
// numbers are drawn until one is free.
quint64 Table::newUniqueId(Record *record)
{
    // The sink may unregister itself while it answers.
    if (const Ref<ITVQQueryIDValueEvent> sink = m_queryIdSink) {
        QVariant answer;
        sink->queryIDValue(record, &answer);
        const quint64 id = values::toUInt64(answer);
        if (id != 0 && !m_byUniqueId.contains(id))
            return id;
    }
    quint64 id = 0;
    while (id == 0 || m_byUniqueId.contains(id))
        id = QRandomGenerator::global()->generate64();
    return id;
}

// Settles both ids before placement. The record's own id wins if it is positive and free, then a
// positive free integer primary key, then m_nextId. With m_nextId 3 and key 7 the id becomes 7 and
// m_nextId 8; a following record with no id and an empty key gets 8.
void Table::assignIds(Record *record)
{
    // Asked first: a sink that throws leaves the table and the record as they were.
    quint64 uniqueId = record->uniqueId();
    if (uniqueId == 0 || m_byUniqueId.contains(uniqueId))
        uniqueId = newUniqueId(record);
    int id = record->id();
    if (id <= 0 || m_byId.contains(id)) {
        const int pk = m_schema->primaryKeyFieldIndex();
        FieldSchema *key = pk >= 0 ? m_schema->fieldAt(pk) : nullptr;
        const QVariant keyValue = key ? record->valueAt(pk).data : QVariant();
        const bool integerKey = key && valueTypeOfDataType(key->dataType()) == tvq::vtInteger;
        id = integerKey && keyValue.isValid() && !m_byId.contains(keyValue.toInt()) &&
                     keyValue.toInt() > 0
                 ? keyValue.toInt()
                 : m_nextId;
        // An empty integer key is filled with the chosen id, so key and id agree. restoreValue
        // puts the value in directly instead of going through the field's setValue.
        if (integerKey && !keyValue.isValid()) {
            FieldValue v = record->valueAt(pk);
            v.data = id;
            v.status = 0;
            record->restoreValue(pk, v);
        }
    }
    // The counter only moves up here, so a large id taken from a record or key pushes later ones
    // past it.
    m_nextId = std::max(m_nextId, id + 1);
    if (uniqueId != record->uniqueId())
        record->setUniqueId(uniqueId);
    record->setIds(id, uniqueId);
}

template<class Call>
void Table::forViews(Call call)
{
    // A view told of a change may make or drop views.
    const QVector<View *> views = m_views;
    // The loop runs over a copy, so registering or dropping views cannot upset it. The membership
    // test skips a view dropped by an earlier call, and one added meanwhile is not called in this
    // round.
    for (View *view : views) {
        if (m_views.contains(view))
            call(view);
    }
}

void Table::unregisterView(View *view)
{
    m_views.removeAll(view);
    // The next request for the whole-table view then builds a new one instead of using a dead
    // pointer.
    if (m_wholeView == view)
        m_wholeView = nullptr;
}

// Expects a checked index and settled ids, and checks neither itself.
void Table::placeRecord(int index, Record *record)
{
    m_records.insert(index, Ref<Record>(record));
    record->attach();
    m_byId.insert(record->id(), record);
    if (record->uniqueId())
        m_byUniqueId.insertOrAssign(record->uniqueId(), record);
    // Both caches go before the views are told, since a view may ask for positions or look-ups
    // while it handles the call.
    invalidatePositions();
    invalidateLookups();
    forViews([record](View *view) { view->recordPlaced(record); });
    notifyEvaluators();
}

void Table::takeRecord(int index)
{
    // This reference keeps the record alive after it leaves m_records, until the views have been
    // told.
    Ref<Record> record = m_records[index];
    m_records.remove(index);
    m_byId.remove(record->id());
    m_byUniqueId.erase(record->uniqueId());
    record->detach();
    invalidatePositions();
    invalidateLookups();
    forViews([&record](View *view) { view->recordTaken(record.get()); });
    notifyEvaluators();
}

// The target index counts after the removal: moving 0 to 2 in A, B, C, D gives B, C, A, D, so the
// moved record is found at the target.
void Table::shiftRecord(int from, int to)
{
    m_records.move(from, to);
    invalidatePositions();
    invalidateLookups();
    Record *moved = m_records[to].get();
    forViews([moved](View *view) { view->recordShifted(moved); });
    notifyEvaluators();
}

void Table::appendUnrecorded(Record *record)
{
    checkInsertable(record);
    assignIds(record);
    placeRecord(m_records.size(), record);
}

// Sorts a copy and installs it through restoreOrder, which resets the views once.
void Table::sortUnrecorded(const QString &fields)
{
    const FilterMatcher::SortKeys keys = FilterMatcher::sortKeys(this, fields);
    QVector<Ref<Record>> order = m_records;
    std::stable_sort(order.begin(), order.end(),
                     [&keys](const Ref<Record> &a, const Ref<Record> &b) {
                         return FilterMatcher::lessThan(keys, a.get(), b.get());
                     });
    restoreOrder(order);
}

// Runs the statement as an update on this table and has no result object to return.
IUnknown *Table::executeSql(const QString &statement, bool)
{
    sql::update(this, statement);
    return nullptr;
}

// The given order must hold exactly the records the table has now: the id maps are not rebuilt and
// no record is attached or detached.
void Table::restoreOrder(const QVector<Ref<Record>> &order)
{
    m_records = order;
    invalidatePositions();
    invalidateLookups();
    forViews([](View *view) { view->tableReset(); });
    notifyEvaluators();
}

int Table::checkedPosition(int index, int count) const
{
    if (index < 0 || index >= count)
        throwIndexError(index, count);
    return index;
}

// All three must hold: the table's own level is operating, it has a model, and that model raises
// events at the moment. A table without a model raises none.
bool Table::raisesEvents() const
{
    const Model *owner = modelImpl();
    return m_status == tvq::mmOperating && owner && owner->raisesEvents();
}

void Table::insertRecord(int index, ITVQRecord *record)
{
    Record *r = asRecord(record);
    checkInsertable(r);
    // An index outside the table means the end: with 3 records both -1 and 9 become 3.
    const int at = index < 0 || index > m_records.size() ? m_records.size() : index;
    RecordEventLists &events = m_schema->recordLists();
    // Read once, so the before and after events of one insertion go together even if a sink
    // changes the level.
    const bool raise = raisesEvents();
    if (raise) {
        bool canInsert = true;
        events.list(RecordEventLists::BeforeInsert)
            .fire<ITVQBeforeInsertRecordEvent>(
                [at, r, &canInsert](auto *sink) { sink->beforeInsertRecord(at, r, &canInsert); });
        // A veto throws before ids are assigned, so neither the record nor the id counter has
        // changed.
        if (!canInsert)
            throwVetoed(TVQ::tr("Inserting a record into table %1").arg(name()));
    }
    // Saved before assignIds moves the counter, because the journal entry carries the old value.
    const int nextIdBefore = m_nextId;
    assignIds(r);
    placeRecord(at, r);
    if (Model *owner = modelImpl())
        owner->recordInsert(this, r, at, nextIdBefore);
    if (raise)
        events.list(RecordEventLists::AfterInsert)
            .fire<ITVQAfterInsertRecordEvent>([r](auto *sink) { sink->afterInsertRecord(r); });
}

void Table::appendRecord(ITVQRecord *record)
{
    insertRecord(m_records.size(), record);
}

// Each record is a separate insertion with its own events and journal entry. If one is refused,
// those before it stay in the table.
void Table::appendRecords(ITVQRecordList *records)
{
    if (!records)
        return;
    const int count = records->count();
    for (int i = 0; i < count; ++i) {
        ITVQRecord *record = records->record(i);
        Ref<ITVQRecord> keep(record);
        record->Release();
        appendRecord(record);
    }
}

void Table::deleteRecord(ITVQRecord *record)
{
    Record *r = asRecord(record);
    if (!r->inTable() || r->home() != this)
        throwEngineError(TVQ::tr("The record is not in table %1").arg(name()));
    RecordEventLists &events = m_schema->recordLists();
    const bool raise = raisesEvents();
    if (raise) {
        bool canDelete = true;
        events.list(RecordEventLists::BeforeDelete)
            .fire<ITVQBeforeDeleteRecordEvent>(
                [r, &canDelete](auto *sink) { sink->beforeDeleteRecord(r, &canDelete); });
        if (!canDelete)
            throwVetoed(TVQ::tr("Deleting a record of table %1").arg(name()));
    }
    // Asked only after the sinks have run, since they may have edited the table and moved the
    // record.
    const int at = positionOf(r);
    // Holds the record through journaling and the after-event, once the table has given up its own
    // reference.
    Ref<Record> keep(r);
    takeRecord(at);
    if (Model *owner = modelImpl())
        owner->recordDelete(this, r, at);
    if (raise)
        events.list(RecordEventLists::AfterDelete)
            .fire<ITVQAfterDeleteRecordEvent>([r](auto *sink) { sink->afterDeleteRecord(r); });
}

void Table::deleteRecords(const QVector<Record *> &records)
{
    // Sinks of the deletion events see the table between single deletions, as they always did.
    RecordEventLists &events = m_schema->recordLists();
    if (raisesEvents() && !(events.list(RecordEventLists::BeforeDelete).isEmpty() &&
                            events.list(RecordEventLists::AfterDelete).isEmpty())) {
        for (Record *r : records) {
            // A sink may already have deleted a later record of the list, so each is tested again
            // before its turn.
            if (r->inTable())
                deleteRecord(r);
        }
        return;
    }
    // Each removal is journaled with the position it has in a run from the back of the table,
    // so rollback and undo put the records back as after single deletions; the records behind
    // them move once instead of once per deletion.
    QVector<std::pair<int, Record *>> placed;
    placed.reserve(records.size());
    for (Record *r : records) {
        // All records are checked before anything changes, so one that does not belong here leaves
        // the table whole.
        if (!r->inTable() || r->home() != this)
            throwEngineError(TVQ::tr("The record is not in table %1").arg(name()));
        placed.append({positionOf(r), r});
    }
    // Highest position first, which also brings duplicates together for unique. Deleting B and D
    // from A to E gives (3, D), (1, B); putting them back in reverse, B at 1 and then D at 3,
    // restores the order.
    std::sort(placed.begin(), placed.end(),
              [](const auto &a, const auto &b) { return a.first > b.first; });
    placed.erase(std::unique(placed.begin(), placed.end()), placed.end());
    if (placed.isEmpty())
        return;
    // Only the records from the first removal on move: a run from the back of the table costs
    // its own length, not the table's.
    const int first = placed.last().first;
    // One flag per place from the first removal on. For B and D among five records, first is 1 and
    // the flags are true, false, true, false.
    std::vector<bool> goes(size_t(m_records.size() - first), false);
    for (const auto &entry : qAsConst(placed))
        goes[size_t(entry.first - first)] = true;
    // The removed records stay held until they are detached and journaled; the others move
    // forward in place.
    QVector<Ref<Record>> taken;
    taken.reserve(placed.size());
    for (const auto &entry : qAsConst(placed))
        taken.append(m_records[entry.first]);
    // kept is the next place to fill. In the example C moves to 1 and E to 2, and the resize to 3
    // cuts off the emptied tail.
    int kept = first;
    for (int i = first; i < m_records.size(); ++i) {
        if (goes[size_t(i - first)])
            continue;
        if (kept != i)
            m_records[kept] = std::move(m_records[i]);
        ++kept;
    }
    m_records.resize(kept);
    invalidatePositions();
    invalidateLookups();
    Model *owner = modelImpl();
    // Views and journal hear of the removals one at a time, but by then all of the records have
    // left m_records. Evaluators are told once, after the loop.
    for (const auto &entry : qAsConst(placed)) {
        Record *r = entry.second;
        m_byId.remove(r->id());
        m_byUniqueId.erase(r->uniqueId());
        r->detach();
        forViews([r](View *view) { view->recordTaken(r); });
        if (owner)
            owner->recordDelete(this, r, entry.first);
    }
    notifyEvaluators();
}

// Both positions must exist, and the second is where the record ends up. Equal positions return
// without events or a journal entry.
void Table::moveRecord(int from, int to)
{
    checkedPosition(from, m_records.size());
    checkedPosition(to, m_records.size());
    if (from == to)
        return;
    RecordEventLists &events = m_schema->recordLists();
    const bool raise = raisesEvents();
    if (raise) {
        bool canMove = true;
        events.list(RecordEventLists::BeforeMove)
            .fire<ITVQBeforeMoveRecordEvent>([this, from, to, &canMove](auto *sink) {
                sink->beforeMoveRecord(this, from, to, &canMove);
            });
        if (!canMove)
            throwVetoed(TVQ::tr("Moving a record of table %1").arg(name()));
    }
    shiftRecord(from, to);
    if (Model *owner = modelImpl())
        owner->recordMove(this, from, to);
    if (raise)
        events.list(RecordEventLists::AfterMove)
            .fire<ITVQAfterMoveRecordEvent>(
                [this, from, to](auto *sink) { sink->afterMoveRecord(this, from, to); });
}

// Deletes through deleteRecord, so each record can be vetoed and is journaled. Going from the back
// lets positionOf use cached positions. The id counter is not reset.
void Table::clear()
{
    // One bulk change for the views: their observers rebuild once at the end.
    forViews([](View *view) { view->beginBulk(); });
    try {
        while (!m_records.isEmpty()) {
            Ref<Record> last = m_records.last();
            deleteRecord(last.get());
        }
    } catch (...) {
        // Records deleted before a veto stay deleted. The bulk change still has to be closed, or
        // the views would remain in it.
        forViews([](View *view) { view->endBulk(); });
        throw;
    }
    forViews([](View *view) { view->tableReset(); });
    forViews([](View *view) { view->endBulk(); });
}

ITVQRecord *Table::locate(const QString &fieldName, const QVariant &value)
{
    // Several key fields come as "A;B" with a list of as many values; no names find nothing.
    const QStringList names = fieldName.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (names.isEmpty())
        return nullptr;
    QVector<int> indexes;
    for (const QString &name : names) {
        const int index = m_schema->indexOfField(name.trimmed());
        // An unknown field name throws, whereas a value that fits no record just answers null.
        if (index < 0)
            throwNoField(name.trimmed());
        indexes.append(index);
    }
    const bool isList = value.type() == QVariant::List;
    // A list with a single value also works for a single name; it takes the longer path below.
    if (names.size() == 1 && !isList) {
        const QVector<Record *> found = lookup(indexes.first(), value);
        return found.isEmpty() ? nullptr : give(found.first());
    }
    const QVariantList values = value.toList();
    if (!isList || values.size() != indexes.size())
        return nullptr;
    QVector<QString> keys;
    // Starts at 1 because the first field goes through lookup, so keys at i - 1 belongs to the
    // field at i.
    for (int i = 1; i < indexes.size(); ++i) {
        FieldSchema *fs = m_schema->fieldAt(indexes.at(i));
        try {
            keys.append(lookupKey(values::toStorage(fs->dataType(), values.at(i), fs->fieldName())));
        } catch (const TVQException &) {
            // A value that cannot be converted to the field's type can equal nothing stored there.
            return nullptr;
        }
    }
    // The first key narrows through its hash; the others are compared on those records only.
    for (Record *record : lookup(indexes.first(), values.first())) {
        bool matches = true;
        for (int i = 1; i < indexes.size() && matches; ++i) {
            const FieldValue &v = record->valueAt(indexes.at(i));
            // An empty field matches no value, just as lookup leaves empty fields out of its hash.
            matches = v.data.isValid() && lookupKey(v.data) == keys.at(i - 1);
        }
        if (matches)
            return give(record);
    }
    return nullptr;
}

ITVQRecord *Table::findFirst(const QString &filter, int)
{
    const FilterMatcher matcher(this, filter);
    for (const Ref<Record> &record : qAsConst(m_records)) {
        if (matcher.matches(record.get()))
            return record.give();
    }
    return nullptr;
}

void Table::sort(const QString &fields)
{
    const FilterMatcher::SortKeys keys = FilterMatcher::sortKeys(this, fields);
    // The old order is kept for the journal. The sort is stable, so records with equal keys stay
    // in their former sequence.
    const QVector<Ref<Record>> before = m_records;
    std::stable_sort(m_records.begin(), m_records.end(),
                     [&keys](const Ref<Record> &a, const Ref<Record> &b) {
                         return FilterMatcher::lessThan(keys, a.get(), b.get());
                     });
    invalidatePositions();
    invalidateLookups();
    forViews([](View *view) { view->tableReset(); });
    if (Model *owner = modelImpl())
        owner->recordReorder(this, before);
}

ITVQRecord *Table::recordById(int id)
{
    return give(m_byId.value(id));
}

// Scans the whole table in order. The pointers are not counted, so they hold only as long as
// something else keeps the records.
QVector<Record *> Table::matching(const QString &filter)
{
    QVector<Record *> result;
    const FilterMatcher matcher(this, filter);
    for (const Ref<Record> &record : qAsConst(m_records)) {
        if (matcher.matches(record.get()))
            result.append(record.get());
    }
    return result;
}

ITVQView *Table::createView(const QString &filter, IUnknown *)
{
    return give(new View(this, {filter}, false));
}

ITVQView *Table::openView(const QString &filter, IUnknown *parameters)
{
    return createView(filter, parameters);
}

ITVQRecordList *Table::selectRecords(const QString &filter, IUnknown *)
{
    Ref<RecordList> list(new RecordList);
    for (Record *record : matching(filter))
        list->append(record);
    return list.give();
}

// The range counts table positions, not matches: first 10 and count 5 test the records at 10 to 14
// and may answer fewer than five.
ITVQRecordList *Table::selectRecordsIn(const QString &filter, int first, int count)
{
    if (first < 0 || count < 0)
        throwEngineError(QStringLiteral("Invalid record range %1, %2").arg(first).arg(count));
    Ref<RecordList> list(new RecordList);
    const FilterMatcher matcher(this, filter);
    // Added in 64 bits, as first 10 with the largest int as count would overflow. A start behind
    // the last record gives an empty list.
    const int end = int(std::min<qint64>(qint64(first) + count, m_records.size()));
    for (int i = first; i < end; ++i) {
        if (matcher.matches(m_records[i].get()))
            list->append(m_records[i].get());
    }
    return list.give();
}

ITVQFields *Table::createFields()
{
    return give(new Fields(this));
}

// Matches fields by name and skips those this table lacks. Nested tables are not copied. Each copy
// goes through appendRecord, with its events, and an integer key that is still free becomes its
// id.
void Table::copyRecordsFrom(ITVQTable *source)
{
    auto *from = static_cast<Table *>(source);
    if (!from)
        return;
    TableSchema *sourceSchema = from->schema();
    QVector<int> targetIndex;
    for (int i = 0; i < sourceSchema->fieldCount(); ++i)
        targetIndex.append(m_schema->indexOfField(sourceSchema->fieldAt(i)->fieldName()));
    for (const Ref<Record> &original : from->records()) {
        Ref<Record> copy(new Record(this));
        for (int i = 0; i < targetIndex.size(); ++i) {
            if (targetIndex[i] < 0 ||
                m_schema->fieldAt(targetIndex[i])->fieldKind() == tvq::fkNestedTable)
                continue;
            FieldValue v = original->valueAt(i);
            // Without this the copied value would carry a reference to the source record's nested
            // table.
            v.nested = Ref<Table>();
            // The two fields may differ in type, so the value is converted to the target's; a
            // failed conversion throws and leaves the copies made so far.
            if (v.data.isValid())
                v.data = values::toStorage(m_schema->fieldAt(targetIndex[i])->dataType(), v.data,
                                           m_schema->fieldAt(targetIndex[i])->fieldName());
            copy->restoreValue(targetIndex[i], v);
        }
        appendRecord(copy.get());
    }
}

ITVQIndex *Table::index()
{
    const int pk = m_schema->primaryKeyFieldIndex();
    return pk < 0 ? nullptr : give(new Index(this, m_schema->fieldAt(pk)));
}

ITVQTableSchema *Table::tableSchema()
{
    return m_schema.give();
}

Record *Table::recordAt(int index) const
{
    checkedPosition(index, m_records.size());
    return m_records[index].get();
}

ITVQRecord *Table::record(int index)
{
    return give(recordAt(index));
}

ITVQIndexes *Table::indexes()
{
    return give(new Indexes(this));
}

// Answers null for a table that is not nested, and also once detachOwner has cut the tie to the
// record.
ITVQField *Table::ownerField()
{
    return m_ownerRecord ? m_ownerRecord->field(m_ownerFieldIndex) : nullptr;
}

ITVQModel *Table::model()
{
    return give(static_cast<ITVQModel *>(modelImpl()));
}

ITVQDatabase *Table::database()
{
    return give(m_database);
}

QString Table::name()
{
    return m_schema->name();
}

void Table::setName(const QString &name)
{
    m_schema->setName(name);
}

QString Table::tableName()
{
    return m_schema->tableName();
}

// Needs a primary key field, else it answers null. Where several records share the key, the first
// in table order is returned.
ITVQRecord *Table::findRecordByKey(const QVariant &key)
{
    const int pk = m_schema->primaryKeyFieldIndex();
    if (pk < 0)
        return nullptr;
    const QVector<Record *> found = lookup(pk, key);
    return found.isEmpty() ? nullptr : give(found.first());
}

ITVQExprEvaluator *Table::createEvaluator(const QString &expression)
{
    return give(new Evaluator(this, nullptr, expression));
}

ITVQParsedExpr *Table::parseExpr(const QString &expression)
{
    return give(new ParsedExpr(this, expression));
}

IJXPEngine *Table::expressionEngine()
{
    return give(new JxpEngine(this));
}

void Table::notifyEvaluators()
{
    if (Model *owner = modelImpl())
        owner->notifyEvaluators();
}

// Evaluates with no current record, for expressions about the table as a whole.
IJXPData *Table::evaluate(const QString &expression)
{
    return give(new DataValue(FilterMatcher(this, expression).evaluate(nullptr)));
}

ITVQRecord *Table::recordByUniqueId(std::uint64_t uniqueId)
{
    return give(m_byUniqueId.value(uniqueId));
}

// The record must be in this table. Of five records, taking the one at 3 leaves the one at 1
// correct, while the last still says 4, which is now out of range and forces a recount.
int Table::positionOf(Record *record)
{
    // A removal moves only the records behind it: a record in front of every removal so far
    // still sits where its cached position says, and a run of deletions from the back of the
    // table needs no recount.
    const int cached = record->cachedPosition();
    if (!m_positionsValid && cached >= 0 && cached < m_records.size() &&
        m_records[cached].get() == record)
        return cached;
    if (!m_positionsValid) {
        for (int i = 0; i < m_records.size(); ++i)
            m_records[i]->setCachedPosition(i);
        m_positionsValid = true;
    }
    return record->cachedPosition();
}

void Table::changeId(Record *record, int oldId, int newId)
{
    if (oldId == newId)
        return;
    // Tested before either map entry is touched, so a refused id leaves the old one in force.
    if (m_byId.contains(newId))
        throwEngineError(
            TVQ::tr("Record id %1 is already used in table %2").arg(newId).arg(name()));
    m_byId.remove(oldId);
    m_byId.insert(newId, record);
    // Changing an id to 20 makes the counter at least 21, so it will not hand out 20 again.
    m_nextId = std::max(m_nextId, newId + 1);
}

void Table::changeUniqueId(Record *record, quint64 oldId, quint64 newId)
{
    if (oldId == newId)
        return;
    if (m_byUniqueId.contains(newId))
        throwEngineError(
            TVQ::tr("Unique id %1 is already used in table %2").arg(newId).arg(name()));
    m_byUniqueId.erase(oldId);
    m_byUniqueId.insertOrAssign(newId, record);
}

void Table::noteFieldWritten(Record *record, int fieldIndex)
{
    // Only this field's hash is out of date; those of other fields still hold, since no record
    // moved.
    m_lookups.remove(fieldIndex);
    forViews([record, fieldIndex](View *view) { view->fieldWritten(record, fieldIndex); });
    notifyEvaluators();
}

// The key's data type tells which id it holds: an unsigned 64-bit key names a record's unique id,
// any other type its table id.
Record *Table::findByReference(int dataType, const QVariant &key)
{
    if (dataType == tvq::dtUInt64)
        return m_byUniqueId.value(values::toUInt64(key));
    return m_byId.value(int(values::toInt64(key)));
}

// The first foreign key in field order that refers to the master is taken. With none the answer is
// -1 and the key argument is left untouched.
int Table::detailKeyIndex(const QString &masterTableName, FieldSchema **key) const
{
    for (int i = 0; i < m_schema->fieldCount(); ++i) {
        FieldSchema *fs = m_schema->fieldAt(i);
        if (fs->fieldKind() == tvq::fkForeignKey &&
            sameTableName(fs->masterTableName(), masterTableName)) {
            *key = fs;
            return i;
        }
    }
    return -1;
}

// Converts the key to the field's type first, so it meets the stored values in the same form; a
// key that cannot be converted finds nothing.
QVector<Record *> Table::lookup(int fieldIndex, const QVariant &key)
{
    FieldSchema *fs = m_schema->fieldAt(fieldIndex);
    QVariant stored;
    try {
        stored = values::toStorage(fs->dataType(), key, fs->fieldName());
    } catch (const TVQException &) {
        return {};
    }
    auto it = m_lookups.find(fieldIndex);
    if (it == m_lookups.end()) {
        QHash<QString, QVector<Record *>> hash;
        // Filling in table order keeps the records under one key in that order, which callers that
        // take the first one rely on.
        for (const Ref<Record> &record : qAsConst(m_records)) {
            const FieldValue &v = record->valueAt(fieldIndex);
            if (v.data.isValid())
                hash[lookupKey(v.data)].append(record.get());
        }
        it = m_lookups.insert(fieldIndex, hash);
    }
    // The list is returned by value, so it stays usable when a later edit drops the hash, though
    // its record pointers are not counted.
    return it->value(lookupKey(stored));
}

} // namespace tvqe

namespace tvqe {

// Each request for persistence gets a new helper object, while the whole-table view is built on
// first demand and reused until it unregisters.
void *Table::queryInterface(const IID &iid)
{
    if (iid == iidITVQStreamPersist())
        return static_cast<ITVQStreamPersist *>(new TableStreamPersist(this));
    if (iid == iidITVQView()) {
        if (!m_wholeView)
            m_wholeView = new View(this, {}, true);
        return static_cast<ITVQView *>(m_wholeView);
    }
    return EngineObject::queryInterface(iid);
}

} // namespace tvqe
