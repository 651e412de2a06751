/*
 * Supplies the clipboard rule for a copy and holds it for reuse. prepareRule rebuilds it on every
 * call, while ensureRule fills it only when absent; both load a file when a source is set and
 * otherwise turn to the default rule. The default starts at the current record's table and follows
 * foreign keys in both directions, adding entries for the tables it reaches. That walk relies on
 * builder marks in the entries, which normalizeFieldLists clears, so it must run last.
 */
#include "TVQClipbrdRuleSource.h"

#include "TVQClipbrdRule.h"
#include "TVQDatabase.h"
#include "TVQEnums.h"
#include "TVQFieldSchemas.h"
#include "TVQForeignKeyFieldSchema.h"
#include "TVQForeignKeyFieldSchemas.h"
#include "TVQTableSchema.h"
#include "TVQTableSchemaList.h"
#include "XKQException.h"
#include "XKQTr.h"

#include <QFile>

namespace {

constexpr int appendMode = 0;
constexpr int appendOverrideMode = 2;

// Entries are stored and looked up under this same result, which is empty for a table outside any
// database.
QString databaseNameOf(const TVQTable &table)
{
    const TVQDatabase database = table.database();
    return database.isEmpty() ? QString() : database.name();
}

QStringList withName(const QStringList &names, const QString &name)
{
    return names + QStringList{name};
}

TVQClipbrdTable *addMaster(TVQClipbrdTables &tables, const TVQTableSchema &schema)
{
    TVQClipbrdTable *master = tables.add(-1);
    master->setDatabaseName(databaseNameOf(schema.table()));
    master->setTableName(schema.tableName());
    master->setTransferMode(appendOverrideMode);
    master->setIgnoreDetailRecordWhenOverride(false);
    TVQClipbrdField *all = master->fields()->item(0);
    all->setIsImportField(true);
    all->setIsOverrideField(false);
    const QString key = schema.primaryKeyFieldName();
    // With a primary key, a separate item for that field carries the match. Without one the match
    // falls to item 0, so the entry has a match key either way.
    if (key.isEmpty()) {
        all->setIsMatchKey(true);
        return master;
    }
    TVQClipbrdField *keyField = master->fields()->add(-1);
    keyField->setFieldName(key);
    keyField->setIsMatchKey(true);
    keyField->setIsImportField(true);
    keyField->setIsOverrideField(false);
    return master;
}

// Unlike a master, a detail matches on item 0 even when its table has a primary key.
TVQClipbrdTable *addDetail(TVQClipbrdTables &tables, const TVQTable &table)
{
    TVQClipbrdTable *detail = tables.add(-1);
    detail->setDatabaseName(databaseNameOf(table));
    detail->setTableName(table.tableName());
    detail->setTransferMode(appendMode);
    detail->fields()->item(0)->setIsMatchKey(true);
    return detail;
}

// Keeps the first of equal names, in order: A, B, A becomes A, B. The comparison is exact, so
// names differing in case both stay.
QStringList withoutRepeats(const QStringList &names)
{
    QStringList kept;
    for (const QString &name : names) {
        if (!kept.contains(name))
            kept << name;
    }
    return kept;
}

} // namespace

// Defined here because the header only forward-declares TVQClipbrdRule, and destroying the
// unique_ptr needs the complete type.
TVQClipbrdRuleSource::TVQClipbrdRuleSource() = default;
TVQClipbrdRuleSource::~TVQClipbrdRuleSource() = default;

void TVQClipbrdRuleSource::setRuleSource(const QString &source)
{
    if (source.compare(m_ruleSource, Qt::CaseInsensitive) == 0)
        return;
    m_ruleSource = source;
    m_rule.reset();
}

void TVQClipbrdRuleSource::setRuleIsFile(int isFile)
{
    if (isFile == m_ruleIsFile)
        return;
    m_ruleIsFile = isFile;
    m_rule.reset();
}

void TVQClipbrdRuleSource::buildDefaultRule(TVQClipbrdRule &rule, const TVQTable &table)
{
    rule.setRefModel(table.model());
    // The main entry needs its names before the walk starts: addLinkedTables finds it by them and
    // uses the result without a null check.
    rule.mainTable()->setDatabaseName(databaseNameOf(table));
    rule.mainTable()->setTableName(table.tableName());
    addLinkedTables(table, rule.refModel(), rule);
    normalizeFieldLists(rule);
}

void TVQClipbrdRuleSource::addLinkedTables(const TVQTable &table, const TVQModel &model,
                                           TVQClipbrdRule &rule)
{
    TVQClipbrdTables &tables = *rule.tables();
    TVQClipbrdTable *entry = tables.find(databaseNameOf(table), table.tableName());
    if (entry->builderMark() == 1)
        return;
    // Marked before any neighbour is followed, which ends the recursion on cycles. A table that
    // refers to itself is queued once more, and that second visit returns at the check above.
    entry->setBuilderMark(1);
    const TVQTableSchema schema = table.tableSchema();
    QVector<TVQTable> toExpand;
    const TVQTableSchemaList masters = schema.masterTableSchemas();
    const TVQFieldSchemas fields = schema.fieldSchemas();
    for (int m = 0; m < masters.count(); ++m) {
        const TVQTableSchema master = masters.item(m);
        const QString masterDatabase = databaseNameOf(master.table());
        bool linked = false;
        // Several fields may refer to one master, say a billing and a shipping customer, so the
        // search goes on after a match and records each field name.
        for (int f = 0; f < fields.count(); ++f) {
            const TVQFieldSchema field = fields.item(f);
            if (field.fieldKind() != tvq::fkForeignKey)
                continue;
            const TVQForeignKeyFieldSchema key = TVQForeignKeyFieldSchema::from(field);
            if (key.isEmpty() ||
                key.masterTableName().compare(master.tableName(), Qt::CaseInsensitive) != 0)
                continue;
            linked = true;
            TVQClipbrdTable *masterEntry = tables.find(masterDatabase, master.tableName());
            if (!masterEntry)
                masterEntry = addMaster(tables, master);
            else if (masterEntry->builderMark() == 1)
                continue;
            entry->setFilterMasterFieldNames(
                withName(entry->filterMasterFieldNames(), field.fieldName()));
        }
        if (linked)
            toExpand.append(master.table());
    }
    const TVQForeignKeyFieldSchemas details = schema.referencingForeignKeys();
    QVector<TVQTable> detailTables;
    for (int d = 0; d < details.count(); ++d) {
        const TVQForeignKeyFieldSchema key = details.item(d);
        if (!key.isDetailKey())
            continue;
        const TVQTable detailTable = key.tableSchema().table();
        TVQClipbrdTable *detailEntry =
            tables.find(databaseNameOf(detailTable), detailTable.tableName());
        if (!detailEntry)
            detailEntry = addDetail(tables, detailTable);
        else if (detailEntry->builderMark() == 1)
            continue;
        // The name is that of the detail's own key field, so it is stored on the detail's entry
        // and not on the current one.
        detailEntry->setFilterByMasterFieldNames(
            withName(detailEntry->filterByMasterFieldNames(), key.fieldName()));
        detailTables.append(detailTable);
    }
    // Expansion waits until the direct links are recorded. Following a master at once could mark
    // one of this table's details as expanded, and the loop above would then skip its link.
    for (const TVQTable &next : toExpand + detailTables)
        addLinkedTables(next, model, rule);
}

void TVQClipbrdRuleSource::normalizeFieldLists(TVQClipbrdRule &rule)
{
    for (const auto &entry : *rule.tables()) {
        // With a mark left at 1, a later addLinkedTables for that table would return at once.
        entry->setBuilderMark(0);
        entry->setFilterByMasterFieldNames(withoutRepeats(entry->filterByMasterFieldNames()));
        entry->setFilterMasterFieldNames(withoutRepeats(entry->filterMasterFieldNames()));
    }
}

void TVQClipbrdRuleSource::buildDefault(const TVQRecord &currentRecord)
{
    // When default rules are not allowed, m_rule stays as the caller left it: blank from
    // prepareRule, null from ensureRule.
    if (!m_defaultRuleAllowed)
        return;
    m_rule = std::make_unique<TVQClipbrdRule>();
    if (!currentRecord.isEmpty())
        buildDefaultRule(*m_rule, currentRecord.table());
}

// A rule file kind other than 0 lets ruleFileName turn the source into the path; 0 takes the
// source as the path itself.
void TVQClipbrdRuleSource::loadSource(TVQClipbrdRule &rule) const
{
    rule.loadFromFile(m_ruleIsFile == 0 ? m_ruleSource : ruleFileName());
}

void TVQClipbrdRuleSource::prepareRule(const TVQRecord &currentRecord)
{
    // The previous rule is destroyed here, so pointers obtained earlier from clipbrdRule are no
    // longer valid.
    m_rule = std::make_unique<TVQClipbrdRule>();
    if (m_ruleSource.isEmpty()) {
        buildDefault(currentRecord);
        return;
    }
    if (m_ruleIsFile != 0) {
        const QString name = ruleFileName();
        if (name.isEmpty())
            raiseXKQException(TVQ::tr("Error property, file name is not specified"));
        if (!QFile::exists(name))
            raiseXKQException(
                TVQ::tr("[%1] property set error, file [%2] not exist").arg(QString(), name));
    }
    loadSource(*m_rule);
}

void TVQClipbrdRuleSource::ensureRule(const TVQRecord &currentRecord)
{
    if (m_rule)
        return;
    if (m_ruleSource.isEmpty()) {
        buildDefault(currentRecord);
        return;
    }
    if (m_ruleIsFile != 0 && (ruleFileName().isEmpty() || !QFile::exists(ruleFileName())))
        return;
    // Loading into a local keeps m_rule null if loadSource raises, so the next call tries again.
    auto rule = std::make_unique<TVQClipbrdRule>();
    loadSource(*rule);
    m_rule = std::move(rule);
}
