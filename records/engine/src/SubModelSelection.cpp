/*
 * Chooses the records of a source model that go into a sub-model. Selection filters each table's
 * records into candidates, turns the tables' master fields into directed links, and then spreads
 * from the tables that no other table links to. Each record taken pulls in the linked candidates
 * with a matching key, until nothing new turns up.
 */
#include "SubModelSelection.h"

#include "EngineErrors.h"
#include "FieldSchema.h"
#include "FieldValue.h"
#include "Model.h"
#include "Record.h"
#include "SubModel.h"
#include "TVQEnums.h"
#include "Table.h"
#include "TableSchema.h"
#include "XKQTr.h"

#include <QHash>

#include <memory>

namespace tvqe {

namespace {

// How one side of a link names a record: by a field's value, or by the record's own key as
// foreign keys hold it (the id, or the unique id for a dtUInt64 key).
struct KeySide
{
    int field = -1;         // -1: the record's own key
    bool reference = false; // the field is a foreign key: its value is a key
    bool byUniqueId = false;

    // Both sides of a link are compared as text: a foreign key holding 7 gives "7", and so does a
    // record whose id is 7. A null result keeps the record out of the link.
    QString of(Record *record) const
    {
        if (field < 0)
            return byUniqueId ? QString::number(record->uniqueId()) : QString::number(record->id());
        const QVariant &value = record->valueAt(field).data;
        if (!value.isValid())
            return QString(); // null names nothing
        if (!reference)
            return value.toString();
        return byUniqueId ? QString::number(values::toUInt64(value))
                          : QString::number(values::toInt64(value));
    }
};

// A record of `from` taken makes the records of `to` whose key equals its key taken.
struct Link
{
    int from;
    KeySide fromKey;
    int to;
    KeySide toKey;
};

// The constructor does the whole selection and taken() reads it out. Records and tables are
// borrowed, so the object must not outlive its arguments.
class Selection
{
public:
    Selection(Model &source, const QVector<SubModelSource> &tables,
              const FilterMatcher::Variables &parameters);
    QVector<QVector<Record *>> taken() const;

private:
    void addLinks(int table);
    int tableOfMaster(FieldSchema &key) const;
    void take(int table, int candidate);
    void run();

    Model &m_source;
    const QVector<SubModelSource> &m_tables;
    QVector<QVector<Record *>> m_candidates; // the records that pass each table's filter
    QVector<QVector<bool>> m_taken;
    QVector<Link> m_links;
    // Per link, its target's candidates by their key.
    QVector<QHash<QString, QVector<int>>> m_targets;
    QVector<QPair<int, int>> m_pending; // table, candidate
};

// The key's data type decides between id and unique id, so both sides of a link must be built from
// the same key field.
KeySide foreignKeySide(int field, FieldSchema &schema)
{
    return {field, true, schema.dataType() == tvq::dtUInt64};
}

Selection::Selection(Model &source, const QVector<SubModelSource> &tables,
                     const FilterMatcher::Variables &parameters)
    : m_source(source)
    , m_tables(tables)
{
    // A record that fails its table's filter is no candidate, so no link can take it or lead on
    // through it.
    for (const SubModelSource &table : tables) {
        const FilterMatcher filter(table.from, table.def->filter, parameters);
        QVector<Record *> passing;
        for (const Ref<Record> &record : table.from->records()) {
            if (filter.matches(record.get()))
                passing.append(record.get());
        }
        m_candidates.append(passing);
        m_taken.append(QVector<bool>(passing.size(), false));
    }
    for (int i = 0; i < tables.size(); ++i)
        addLinks(i);
    run();
}

// Answers a position in m_tables, or -1 for a field that is no foreign key or whose master is not
// among the tables. If two entries share a source table, the first one counts.
int Selection::tableOfMaster(FieldSchema &key) const
{
    if (key.fieldKind() != tvq::fkForeignKey)
        return -1;
    const Table *master = m_source.resolveTable(key.masterTableName());
    for (int i = 0; master && i < m_tables.size(); ++i) {
        if (m_tables[i].from == master)
            return i;
    }
    return -1;
}

void Selection::addLinks(int table)
{
    const SubModelTable &def = *m_tables[table].def;
    TableSchema *schema = m_tables[table].from->schema();
    // A foreign key of this table to a table of the sub-model, by name; -1 when it is none.
    const auto masterOf = [&](const QString &name) {
        const int own = schema->indexOfField(name);
        return own >= 0 ? tableOfMaster(*schema->fieldAt(own)) : -1;
    };
    QVector<bool> pairedPlaces(def.masterFields.size(), false);
    // These keys make this table the detail: with customers 3 and 7 taken, candidate orders whose
    // key is 3 or 7 follow, while one with 5 or null is not taken through this link.
    for (int place = 0; place < def.byMasterFields.size(); ++place) {
        const int key = schema->indexOfField(def.byMasterFields[place]);
        if (key < 0)
            throwNoField(def.byMasterFields[place]);
        FieldSchema &keySchema = *schema->fieldAt(key);
        const int master = tableOfMaster(keySchema);
        if (master < 0)
            throwEngineError(TVQ::tr("Field %1 of table %2 refers to no table of the sub-model")
                                 .arg(keySchema.fieldName(), def.source));
        KeySide masterSide = foreignKeySide(-1, keySchema);
        KeySide detailSide = foreignKeySide(key, keySchema);
        // The entry at the same place in masterFields can name a field of the master to match
        // instead of the master's own key. Both sides then compare plain field values, so
        // reference is switched off.
        if (place < def.masterFields.size() && masterOf(def.masterFields[place]) < 0) {
            masterSide.field =
                m_tables[master].from->schema()->indexOfField(def.masterFields[place]);
            pairedPlaces[place] = masterSide.field >= 0;
            if (pairedPlaces[place])
                detailSide.reference = masterSide.reference = false;
            else
                masterSide.field = -1;
        }
        m_links.append({master, masterSide, table, detailSide});
    }
    // The opposite direction: records of this table pull in the master their key names. A name
    // that is no such key and was not paired above is refused.
    for (int place = 0; place < def.masterFields.size(); ++place) {
        const QString &name = def.masterFields[place];
        const int master = masterOf(name);
        if (master >= 0) {
            const int own = schema->indexOfField(name);
            FieldSchema &keySchema = *schema->fieldAt(own);
            m_links.append(
                {table, foreignKeySide(own, keySchema), master, foreignKeySide(-1, keySchema)});
        } else if (!pairedPlaces[place]) {
            throwEngineError(TVQ::tr("%1 is neither a foreign key of table %2 to a table of the "
                                     "sub-model nor a field of its master")
                                 .arg(name, def.source));
        }
    }
}

void Selection::take(int table, int candidate)
{
    if (m_taken[table][candidate])
        return;
    // Marked before it is queued, so a candidate is queued at most once and circular links come to
    // an end.
    m_taken[table][candidate] = true;
    m_pending.append({table, candidate});
}

void Selection::run()
{
    QVector<bool> reached(m_tables.size(), false);
    for (const Link &link : m_links) {
        // A table's links to itself add nothing to what its filter gives.
        reached[link.to] = reached[link.to] || link.from != link.to;
        // One index is built per link, in link order, so that the same position serves m_links and
        // m_targets below.
        QHash<QString, QVector<int>> byKey;
        const QVector<Record *> &targets = m_candidates[link.to];
        for (int i = 0; i < targets.size(); ++i) {
            const QString key = link.toKey.of(targets[i]);
            if (!key.isNull())
                byKey[key].append(i);
        }
        m_targets.append(byKey);
    }
    // Tables that no other table links to are the starting points and give all their candidates. A
    // reached table starts empty and gains records through links alone.
    for (int table = 0; table < m_tables.size(); ++table) {
        for (int i = 0; !reached[table] && i < m_candidates[table].size(); ++i)
            take(table, i);
    }
    // The last one queued is handled first, which does not affect the result, since taken() goes
    // by the marks.
    while (!m_pending.isEmpty()) {
        const auto [table, candidate] = m_pending.takeLast();
        Record *record = m_candidates[table][candidate];
        for (int l = 0; l < m_links.size(); ++l) {
            const Link &link = m_links[l];
            if (link.from != table)
                continue;
            const QString key = link.fromKey.of(record);
            if (key.isNull())
                continue;
            for (int target : m_targets[l].value(key))
                take(link.to, target);
        }
    }
}

// Walking the candidates keeps the source table's record order, whatever order they were taken in.
// A table with nothing taken still gets an empty list, so positions match the tables.
QVector<QVector<Record *>> Selection::taken() const
{
    QVector<QVector<Record *>> result;
    for (int table = 0; table < m_tables.size(); ++table) {
        QVector<Record *> records;
        for (int i = 0; i < m_candidates[table].size(); ++i) {
            if (m_taken[table][i])
                records.append(m_candidates[table][i]);
        }
        result.append(records);
    }
    return result;
}

} // namespace

// The pointers returned still refer to the source model's own records.
QVector<QVector<Record *>> selectSubModelRecords(Model &source,
                                                 const QVector<SubModelSource> &tables,
                                                 const FilterMatcher::Variables &parameters)
{
    return Selection(source, tables, parameters).taken();
}

} // namespace tvqe
