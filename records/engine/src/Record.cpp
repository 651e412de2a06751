/*
 * Keeps one row's values in step with its table's schema and carries changes to the table, the
 * undo journal and the event sinks. Values sit in a vector by field index; the schema logs field
 * insertions and removals, and a record replays those it has missed when it is next used. Stores
 * by value end in writeValue, which asks the before sinks, swaps the value, updates ids and table,
 * journals, then tells the after sinks; restoreValue skips all of that. Master, parent and detail
 * lookups start from the key values on each call, so the record keeps no links to other records.
 */
#include "Record.h"

#include "DataValue.h"
#include "EngineErrors.h"
#include "EventLists.h"
#include "Field.h"
#include "FieldSchema.h"
#include "FilterMatcher.h"
#include "Jxp.h"
#include "Model.h"
#include "RecordList.h"
#include "TVQEnums.h"
#include "TVQException.h"
#include "Table.h"
#include "TableSchema.h"
#include "XKQTr.h"

namespace tvqe {

// A new record starts at the end of the schema's change log, because its values are sized for the
// current layout and replaying older changes would shift them. Until attach it holds a counted
// reference to its table.
Record::Record(Table *home)
    : m_table(home)
    , m_keepTable(home)
    , m_schema(home->schema())
{
    m_layoutSeen = m_schema->layoutChanges().size();
    m_values.resize(m_schema->fieldCount());
}

Record::~Record()
{
    // Someone else may still hold a nested table, so each one is told that its owner is gone
    // before the values are destroyed.
    for (FieldValue &v : m_values) {
        if (v.nested)
            v.nested->detachOwner();
    }
}

Model *Record::model() const
{
    return m_table ? m_table->modelImpl() : nullptr;
}

// Once in the table the record keeps only the plain pointer, so it does not hold its own table
// alive; orphan clears that pointer when the table goes.
void Record::attach()
{
    m_inTable = true;
    m_wasInserted = true;
    m_keepTable = Ref<Table>();
}

void Record::detach()
{
    // Keeps the home table alive for as long as the removed record can be put back.
    m_keepTable = Ref<Table>(m_table);
    // m_wasInserted stays set, and together with this it makes isDeleted answer true.
    m_inTable = false;
    m_position = -1;
}

void Record::orphan()
{
    m_table = nullptr;
    m_inTable = false;
    m_position = -1;
}

// Replays the layout changes missed since the last call, strictly in log order, since each index
// counts in the layout left by the change before it. Values A, B, C with an insertion at 1 and
// then a removal at 0 become A, new, B, C and then new, B, C.
void Record::syncLayout()
{
    const QVector<LayoutChange> &changes = m_schema->layoutChanges();
    // Every read and write comes here: a record whose table kept its layout has nothing to do.
    if (m_layoutSeen >= changes.size())
        return;
    for (; m_layoutSeen < changes.size(); ++m_layoutSeen) {
        const LayoutChange &change = changes[m_layoutSeen];
        if (change.insert) {
            m_values.insert(m_values.begin() + change.index, FieldValue());
            // m_fields may be shorter than m_values, as field objects are made on demand; a change
            // beyond its end moves nothing in it.
            if (size_t(change.index) <= m_fields.size())
                m_fields.insert(m_fields.begin() + change.index, nullptr);
        } else {
            m_values.erase(m_values.begin() + change.index);
            if (size_t(change.index) < m_fields.size()) {
                if (m_fields[change.index]) {
                    m_fields[change.index]->retire();
                    // Callers may still hold the field object of a removed field, so it is retired
                    // and kept until the record itself dies.
                    m_retiredFields.push_back(std::move(m_fields[change.index]));
                }
                m_fields.erase(m_fields.begin() + change.index);
            }
        }
    }
    // The surviving field objects remember their index and must follow the shift.
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i])
            m_fields[i]->setIndex(int(i));
    }
}

// Syncs before it checks, so the index is judged against the current layout. Code that has called
// this may use m_values[index] directly.
int Record::checkedIndex(int index)
{
    syncLayout();
    if (index < 0 || std::size_t(index) >= m_values.size())
        throwIndexError(index, int(m_values.size()));
    return index;
}

// The reference points into m_values: a later layout change can move or erase what it refers to.
const FieldValue &Record::valueAt(int index)
{
    return m_values[checkedIndex(index)];
}

// Runs before writeValue touches anything, so a refusal leaves the old value in place. The sinks
// of the whole table's fields are asked first, then those of this field; they share one canChange
// flag, which is read after both lists have run.
void Record::beforeUpdate(int index, const FieldValue &value, bool expressionUpdate)
{
    FieldSchema *fs = m_schema->fieldAt(index);
    const QVariant newValue = values::toVariant(fs->dataType(), value.data);
    bool canChange = true;
    ITVQField *f = field(index);
    const auto ask = [&](EventList &list) {
        list.fire<ITVQBeforeUpdateFieldEvent>([&](auto *sink) {
            sink->beforeUpdateField(f, &newValue, expressionUpdate, &canChange);
        });
    };
    try {
        ask(m_schema->fieldLists().before());
        ask(fs->fieldLists().before());
    } catch (...) {
        // field() handed out a counted reference, which has to be given back on the throwing path
        // as well.
        f->Release();
        throw;
    }
    f->Release();
    if (!canChange)
        throwVetoed(TVQ::tr("Changing field %1").arg(fs->fieldName()));
}

void Record::afterUpdate(int index, bool expressionUpdate)
{
    ITVQField *f = field(index);
    // The Ref takes its own count before the one from field() is dropped, so the field is released
    // even if a sink throws.
    Ref<ITVQField> keep(f);
    f->Release();
    const auto tell = [&](EventList &list) {
        list.fire<ITVQAfterUpdateFieldEvent>(
            [&](auto *sink) { sink->afterUpdateField(f, expressionUpdate); });
    };
    tell(m_schema->fieldLists().after());
    tell(m_schema->fieldAt(index)->fieldLists().after());
}

// The order matters: the before sinks may throw, so they come first; the old entry and old unique
// id are taken before the swap, because afterWrite can change the id; the journal then gets both
// sides. A record outside a table raises no events and is not journaled, but still marks its model
// as modified.
void Record::writeValue(int index, FieldValue value, bool expressionUpdate)
{
    checkedIndex(index);
    const bool raise = m_inTable && m_table && m_table->raisesEvents();
    if (raise)
        beforeUpdate(index, value, expressionUpdate);
    Model *owner = model();
    const bool journal = owner && m_inTable && owner->journaling();
    const bool entries = journal && owner->keepsCommands();
    const QByteArray oldEntry = entries ? owner->fieldEntry(this, index) : QByteArray();
    const quint64 oldUniqueId = m_uniqueId;
    FieldValue old = std::move(m_values[index]);
    m_values[index] = std::move(value);
    afterWrite(index);
    if (journal) {
        owner->recordWrite(this, index, {old, m_values[index]}, oldUniqueId,
                           {oldEntry, entries ? owner->fieldEntry(this, index) : QByteArray()});
    } else if (owner) {
        owner->setModified(true);
    }
    if (raise)
        afterUpdate(index, expressionUpdate);
}

// Neither the unique id nor the table hears of this write, even when the field is the primary key;
// the caller answers for keeping them in step.
void Record::restoreValue(int index, FieldValue value)
{
    m_values[checkedIndex(index)] = std::move(value);
}

void Record::afterWrite(int index)
{
    // A primary key that holds 64-bit object ids is the record's unique id.
    FieldSchema *fs = m_schema->fieldAt(index);
    if (fs->fieldKind() == tvq::fkPrimaryKey && fs->dataType() == tvq::dtUInt64) {
        const quint64 key = values::toUInt64(m_values[index].data);
        // A key of 0 leaves the unique id alone. Otherwise the table is told while the old id
        // still stands: with id 7 and key 9 it hears 7 and 9, and only then does m_uniqueId become
        // 9.
        if (key != 0 && key != m_uniqueId) {
            if (m_inTable && m_table)
                m_table->changeUniqueId(this, m_uniqueId, key);
            m_uniqueId = key;
        }
    }
    if (m_inTable && m_table)
        m_table->noteFieldWritten(this, index);
}

// The nested table is created on first access and stays in the value from then on; fields of other
// kinds throw.
Table *Record::nestedTableAt(int index)
{
    checkedIndex(index);
    FieldValue &v = m_values[index];
    if (!v.nested) {
        if (m_schema->fieldAt(index)->fieldKind() != tvq::fkNestedTable)
            throw TVQFieldException(QStringLiteral("Field %1 holds no table")
                                        .arg(m_schema->fieldAt(index)->fieldName()));
        v.nested = Ref<Table>(Table::createNested(this, index));
    }
    return v.nested.get();
}

// An unknown name gives null here, where fieldByName throws.
ITVQField *Record::findField(const QString &name)
{
    syncLayout();
    const int index = m_schema->indexOfField(name);
    return index < 0 ? nullptr : field(index);
}

Record *Record::parentOf(const QString &parentKeyField)
{
    int index = -1;
    // Without a name, the first foreign key that refers back to the record's own table is the
    // parent key.
    if (parentKeyField.isEmpty()) {
        const QString own = m_schema->tableName();
        for (int i = 0; i < m_schema->fieldCount() && index < 0; ++i) {
            FieldSchema *fs = m_schema->fieldAt(i);
            if (fs->fieldKind() == tvq::fkForeignKey && sameTableName(fs->masterTableName(), own))
                index = i;
        }
    } else {
        index = m_schema->indexOfField(parentKeyField);
    }
    if (index < 0 || !m_table)
        return nullptr;
    const FieldValue &v = valueAt(index);
    if (!v.data.isValid())
        return nullptr;
    return m_table->findByReference(m_schema->fieldAt(index)->dataType(), v.data);
}

// Counts the steps up to a record without a parent: 0 for a top record, 2 for a grandchild. In a
// table of 5 records a cycle ends the loop with 6, a depth no real chain there can reach.
int Record::level(const QString &parentKeyField)
{
    int depth = 0;
    Record *current = this;
    // The bound stops a cycle of parent keys from looping for ever.
    const int limit = m_table ? m_table->recordCountValue() : 0;
    while ((current = current->parentOf(parentKeyField)) && depth <= limit)
        ++depth;
    return depth;
}

bool Record::hasParent(const QString &parentKeyField)
{
    return parentOf(parentKeyField) != nullptr;
}

// Expects an index that has already been checked, as the schema is asked before valueAt. Null
// means no foreign key, no value, no model, no such table or no matching record.
Record *Record::masterOf(int index)
{
    FieldSchema *fs = m_schema->fieldAt(index);
    const FieldValue &v = valueAt(index);
    Model *owner = model();
    if (fs->fieldKind() != tvq::fkForeignKey || !v.data.isValid() || !owner)
        return nullptr;
    Table *master = owner->resolveTable(fs->masterTableName());
    return master ? master->findByReference(fs->dataType(), v.data) : nullptr;
}

ITVQRecord *Record::masterRecord(const QString &foreignKeyField)
{
    return masterRecordAt(fieldIndexOf(foreignKeyField));
}

ITVQRecord *Record::masterRecordAt(int foreignKeyFieldIndex)
{
    return give(masterOf(checkedIndex(foreignKeyFieldIndex)));
}

ITVQRecord *Record::parentRecord(const QString &parentKeyField)
{
    return give(parentOf(parentKeyField));
}

// Tries every field and compares record objects, not ids, so a record with the same id in another
// table does not count.
bool Record::isDetailOf(ITVQRecord *master)
{
    if (!master)
        return false;
    const int count = fieldCount();
    for (int i = 0; i < count; ++i) {
        if (masterOf(i) == static_cast<Record *>(master))
            return true;
    }
    return false;
}

void Record::setMasterRecord(ITVQRecord *master, const QString &foreignKeyField)
{
    const int index = fieldIndexOf(foreignKeyField);
    FieldSchema *fs = m_schema->fieldAt(index);
    if (fs->fieldKind() != tvq::fkForeignKey)
        throw TVQFieldException(
            QStringLiteral("Field %1 is not a foreign key").arg(fs->fieldName()));
    if (!master)
        throwEngineError(QStringLiteral("No record given"));
    Record *target = static_cast<Record *>(master);
    Model *owner = model();
    // The target must live in the very table the field refers to, otherwise its id would be looked
    // up in the wrong one.
    if (!owner || !target->home() || target->home() != owner->resolveTable(fs->masterTableName()))
        throw TVQFieldException(QStringLiteral("Field %1 refers to table %2")
                                    .arg(fs->fieldName(), fs->masterTableName()));
    // A 64-bit key holds the master's unique id, any other type its plain id. Storing goes the
    // normal way, with events and undo.
    storeValueAt(index, fs->dataType() == tvq::dtUInt64 ? QVariant(quint64(target->uniqueId()))
                                                        : QVariant(target->id()));
}

// An unknown table throws, but a table without a key to this one gives an empty list. Otherwise
// the records passing the filter are scanned one by one for this record's id.
ITVQRecordList *Record::detailRecords(const QString &detailTable, const QString &filter, bool)
{
    Model *owner = model();
    Table *detail = owner ? owner->resolveTable(detailTable) : nullptr;
    if (!detail)
        throwNoTable(detailTable);
    Ref<RecordList> list(new RecordList);
    FieldSchema *key = nullptr;
    const int keyIndex = detail->detailKeyIndex(m_schema->tableName(), &key);
    if (keyIndex < 0)
        return list.give();
    const QVariant own = key->dataType() == tvq::dtUInt64 ? QVariant(m_uniqueId) : QVariant(m_id);
    for (Record *candidate : detail->matching(filter)) {
        const FieldValue &v = candidate->valueAt(keyIndex);
        if (v.data.isValid() && values::toUInt64(v.data) == values::toUInt64(own))
            list->append(candidate);
    }
    return list.give();
}

ITVQTable *Record::table()
{
    return give(m_table);
}

int Record::recNo()
{
    return m_inTable && m_table ? m_table->positionOf(this) : -1;
}

// The table is told first, while m_id still holds the old id it knows the record by.
void Record::setId(int id)
{
    if (m_inTable && m_table)
        m_table->changeId(this, m_id, id);
    m_id = id;
}

// Sets both ids without telling the table or writing the key field.
void Record::setIds(int id, quint64 uniqueId)
{
    m_id = id;
    m_uniqueId = uniqueId;
}

QVariant Record::primaryKeyValue()
{
    syncLayout();
    const int index = m_schema->primaryKeyFieldIndex();
    if (index < 0)
        return QVariant();
    return values::toVariant(m_schema->fieldAt(index)->dataType(), m_values[index].data);
}

void Record::setPrimaryKeyValue(const QVariant &value)
{
    syncLayout();
    const int index = m_schema->primaryKeyFieldIndex();
    if (index < 0)
        throwEngineError(TVQ::tr("Table %1 has no primary key").arg(m_schema->tableName()));
    storeValueAt(index, value);
}

// The id is set before the key field is written, so afterWrite finds the two equal and does not
// report the change to the table a second time.
void Record::setUniqueId(std::uint64_t uniqueId)
{
    if (m_inTable && m_table)
        m_table->changeUniqueId(this, m_uniqueId, uniqueId);
    m_uniqueId = uniqueId;
    syncLayout();
    const int key = m_schema->primaryKeyFieldIndex();
    if (key >= 0 && m_schema->fieldAt(key)->dataType() == tvq::dtUInt64) {
        FieldValue v = m_values[key];
        v.data = QVariant(quint64(uniqueId));
        v.status &= quint8(~(fsNull | fsDataNull));
        writeValue(key, v);
    }
}

int Record::fieldCount()
{
    syncLayout();
    return int(m_values.size());
}

// One field object per index is made on first use and reused, so repeated calls give the same
// object. The record owns it; the caller gets a counted reference.
ITVQField *Record::field(int index)
{
    checkedIndex(index);
    if (m_fields.size() < m_values.size())
        m_fields.resize(m_values.size());
    if (!m_fields[index])
        m_fields[index] = std::make_unique<Field>(this, index);
    return give(static_cast<ITVQField *>(m_fields[index].get()));
}

ITVQField *Record::fieldByName(const QString &name)
{
    return field(fieldIndexOf(name));
}

void Record::storeValueAt(int index, const QVariant &value)
{
    FieldSchema *fs = m_schema->fieldAt(checkedIndex(index));
    if (fs->fieldKind() == tvq::fkNestedTable)
        throwHoldsTable(fs->fieldName());
    // Starts from a copy of the present value so that status bits other than the three cleared
    // below survive.
    FieldValue v = valueAt(index);
    v.data = values::toStorage(fs->dataType(), value, fs->fieldName());
    v.status &= quint8(~(fsNull | fsDataNull | fsInvalid));
    writeValue(index, v);
}

int Record::dataTypeAt(int index)
{
    return m_schema->fieldAt(checkedIndex(index))->dataType();
}

QVariant Record::readValueAt(int index)
{
    // dataTypeAt also syncs and checks the index, which makes the direct access below valid.
    const int dataType = dataTypeAt(index);
    return values::toVariant(dataType, m_values[index].data);
}

QString Record::readStringAt(int index)
{
    const int dataType = dataTypeAt(index);
    return values::toText(dataType, m_values[index].data);
}

int Record::readIntegerAt(int index)
{
    const int dataType = dataTypeAt(index);
    const QVariant &v = m_values[index].data;
    // Booleans become 0 or 1. Wider numbers are cut to 32 bits, so 4294967297 reads as 1;
    // readInt64At keeps them whole.
    return dataType == tvq::dtBoolean ? int(v.toBool()) : int(values::toInt64(v));
}

qint64 Record::readInt64At(int index)
{
    return values::toInt64(valueAt(index).data);
}

quint64 Record::readUInt64At(int index)
{
    return values::toUInt64(valueAt(index).data);
}

double Record::readFloatAt(int index)
{
    return values::toDouble(valueAt(index).data);
}

bool Record::readBooleanAt(int index)
{
    return values::toBoolean(valueAt(index).data);
}

// Looks at the fsNull state alone, not at fsDataNull or at whether there is data.
bool Record::readIsNullAt(int index)
{
    return (valueAt(index).status & fsNull) != 0;
}

int Record::fieldIndexOf(const QString &name)
{
    syncLayout();
    const int index = m_schema->indexOfField(name);
    if (index < 0)
        throwNoField(name);
    return index;
}

} // namespace tvqe

namespace tvqe {

// A removed record still has its table and can evaluate; only an orphaned one throws.
Table *Record::evaluationTable() const
{
    if (!m_table)
        throwEngineError(QStringLiteral("The record belongs to no table"));
    return m_table;
}

IJXPData *Record::evaluate(const QString &expression)
{
    return give(new DataValue(FilterMatcher(evaluationTable(), expression).evaluate(this)));
}

QString Record::evaluateAsString(const QString &expression)
{
    // evaluate returns a counted reference; adopt takes it over, so the value is released once its
    // text is read.
    return tvq::adopt(evaluate(expression))->asString();
}

ITVQExprEvaluator *Record::createEvaluator(const QString &expression)
{
    return give(new Evaluator(evaluationTable(), this, expression));
}

ITVQParsedExpr *Record::parseExpr(const QString &expression)
{
    return evaluationTable()->parseExpr(expression);
}

IJXPEngine *Record::expressionEngine()
{
    return evaluationTable()->expressionEngine();
}

} // namespace tvqe
