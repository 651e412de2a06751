// One table of a sub-model: the source table it takes, its name in the sub-model, its filter,
// master link, sort order, field selections and constraint rules. String setters trim; names
// compare without regard to case.
#pragma once

#include "TVQSubModelFieldInfos.h"
#include "TVQSubModelRuleDefs.h"

#include "CTVQExtPropDefs.h"

#include <QStringList>
#include <QVariant>

class TVQSubModelTableInfos;

// The rule lists are members that point back to this table, so its address must not change while
// it is in use. With copying deleted there is no move either, and assign() transfers the content
// instead.
class TVQSubModelTableInfo
{
public:
    // A null owner is allowed; index() then gives -1.
    explicit TVQSubModelTableInfo(TVQSubModelTableInfos *owner);
    TVQSubModelTableInfo(const TVQSubModelTableInfo &) = delete;
    TVQSubModelTableInfo &operator=(const TVQSubModelTableInfo &) = delete;

    TVQSubModelTableInfos *owner() const { return m_owner; }
    // Searched for on each call, so it stays right after tables are inserted or removed. Gives -1
    // for a table its owner does not hold.
    int index() const;
    QString separator() const;

    QString databaseName() const { return m_databaseName; }
    void setDatabaseName(const QString &name) { m_databaseName = name.trimmed(); }
    // Returns what was set, possibly empty; the effective getters below apply the fallback to the
    // source name.
    QString resultDatabaseName() const { return m_resultDatabaseName; }
    void setResultDatabaseName(const QString &name) { m_resultDatabaseName = name.trimmed(); }
    QString tableName() const { return m_tableName; }
    // An empty table name has an effect on the stream form: save() then leaves out the filter and
    // both master name lists.
    void setTableName(const QString &name) { m_tableName = name.trimmed(); }
    QString resultTableName() const { return m_resultTableName; }
    void setResultTableName(const QString &name) { m_resultTableName = name.trimmed(); }
    QString fromSelect() const { return m_fromSelect; }
    void setFromSelect(const QString &text) { m_fromSelect = text.trimmed(); }
    QString displayName() const { return m_displayName; }
    void setDisplayName(const QString &text) { m_displayName = text.trimmed(); }
    QString aliasName() const { return m_aliasName; }
    void setAliasName(const QString &text) { m_aliasName = text.trimmed(); }
    QString catalog() const { return m_catalog; }
    void setCatalog(const QString &text) { m_catalog = text.trimmed(); }
    QVariant primaryKeyMinVal() const { return m_primaryKeyMinVal; }
    void setPrimaryKeyMinVal(const QVariant &value) { m_primaryKeyMinVal = value; }
    QString extData() const { return m_extData; }
    void setExtData(const QString &text) { m_extData = text.trimmed(); }
    // A const table still hands out definitions that can be changed, since they are held through a
    // reference object and not as a direct member.
    CXKQExtPropDefs &extPropDefs() const { return *m_extPropDefs; }
    bool commandEnable() const { return m_commandEnable; }
    void setCommandEnable(bool value) { m_commandEnable = value; }
    bool applyUpdateEnable() const { return m_applyUpdateEnable; }
    void setApplyUpdateEnable(bool value) { m_applyUpdateEnable = value; }
    bool isPropTable() const { return m_isPropTable; }
    void setIsPropTable(bool value) { m_isPropTable = value; }
    bool discardMacroDefs() const { return m_discardMacroDefs; }
    void setDiscardMacroDefs(bool value) { m_discardMacroDefs = value; }
    bool isIntersectionSet() const { return m_isIntersectionSet; }
    void setIsIntersectionSet(bool value) { m_isIntersectionSet = value; }
    QString filter() const { return m_filter; }
    void setFilter(const QString &text) { m_filter = text.trimmed(); }
    QStringList filterByMasterFieldNames() const { return m_filterByMasterFieldNames; }
    // The name lists are stored as given, without trimming. A name must not contain the separator,
    // because the stream form joins the list with it and splits at it again.
    void setFilterByMasterFieldNames(const QStringList &names)
    {
        m_filterByMasterFieldNames = names;
    }
    QStringList filterMasterFieldNames() const { return m_filterMasterFieldNames; }
    void setFilterMasterFieldNames(const QStringList &names) { m_filterMasterFieldNames = names; }
    QStringList sortFieldNames() const { return m_sortFieldNames; }
    void setSortFieldNames(const QStringList &names) { m_sortFieldNames = names; }

    // "Database.Table", or the table name alone for an empty database name.
    QString sourceFullName() const;
    // Cuts at the last "."; a text without one is a table name with an empty database name.
    void setSourceFullName(const QString &text);
    // Built from the effective names, so it follows the source name wherever no result name is
    // set.
    QString resultFullName() const;
    void setResultFullName(const QString &text);
    // Can still be empty when the source database is empty too; the default database name is not
    // filled in here.
    QString effectiveResultDatabaseName() const;
    QString effectiveResultTableName() const;
    // An empty source database stands for the default one in this test, which ignores case.
    bool isSourceDatabase(const QString &name) const;
    // Without a result database of its own, the table counts as part of both the default database
    // and its source database.
    bool isResultDatabase(const QString &name) const;

    // The lists live as long as the table, and load() refills them in place: a reference to a list
    // survives loading, but pointers to its items do not.
    TVQSubModelFieldInfos &fieldInfos() { return m_fieldInfos; }
    const TVQSubModelFieldInfos &fieldInfos() const { return m_fieldInfos; }
    TVQSubModelRuleDefs &insertRuleDefs() { return m_insertRuleDefs; }
    const TVQSubModelRuleDefs &insertRuleDefs() const { return m_insertRuleDefs; }
    TVQSubModelRuleDefs &deleteRuleDefs() { return m_deleteRuleDefs; }
    const TVQSubModelRuleDefs &deleteRuleDefs() const { return m_deleteRuleDefs; }
    TVQSubModelRuleDefs &moveRuleDefs() { return m_moveRuleDefs; }
    const TVQSubModelRuleDefs &moveRuleDefs() const { return m_moveRuleDefs; }
    TVQSubModelRuleDefs &modifyRuleDefs() { return m_modifyRuleDefs; }
    const TVQSubModelRuleDefs &modifyRuleDefs() const { return m_modifyRuleDefs; }
    TVQSubModelReadonlyRuleDefs &readonlyRuleDefs() { return m_readonlyRuleDefs; }
    const TVQSubModelReadonlyRuleDefs &readonlyRuleDefs() const { return m_readonlyRuleDefs; }

    // Copies the other table through its XML form.
    void assign(const TVQSubModelTableInfo &other);

    // The table record of the stream form; loading stores the texts untrimmed.
    void save(QIODevice *device) const;
    // Reads in exactly the order save() writes, with no marks between the values, so a change to
    // one method needs the same change in the other. Raising midway leaves the table partly
    // replaced.
    void load(QIODevice *device);

private:
    // Not owned, and null for a table that stands outside a list.
    TVQSubModelTableInfos *m_owner;
    QString m_databaseName;
    // Empty means "same as the source", as it does for the result table name.
    QString m_resultDatabaseName;
    QString m_tableName;
    QString m_resultTableName;
    QString m_fromSelect;
    QString m_displayName;
    QString m_aliasName;
    QString m_catalog;
    // Starts as the integer 1 and not as a null variant.
    QVariant m_primaryKeyMinVal{1};
    QString m_extData;
    // Created along with the table, so that extPropDefs(), save() and load() can use it without a
    // null test.
    XKQExtPropDefsRef m_extPropDefs{new CTVQExtPropDefs};
    // The first two flags start as true and the other three as false; loading from a stream sets
    // all five.
    bool m_commandEnable = true;
    bool m_applyUpdateEnable = true;
    bool m_isPropTable = false;
    bool m_discardMacroDefs = false;
    bool m_isIntersectionSet = false;
    // The filter and the two lists below are in the stream only for a table with a table name.
    QString m_filter;
    QStringList m_filterByMasterFieldNames;
    QStringList m_filterMasterFieldNames;
    // Unlike the two lists above, this one is written for every table.
    QStringList m_sortFieldNames;
    TVQSubModelFieldInfos m_fieldInfos{this};
    // The list's constructor keeps the pointer without using it, which matters here because the
    // table is still being constructed.
    TVQSubModelRuleDefs m_insertRuleDefs{this};
    TVQSubModelRuleDefs m_deleteRuleDefs{this};
    TVQSubModelRuleDefs m_moveRuleDefs{this};
    TVQSubModelRuleDefs m_modifyRuleDefs{this};
    TVQSubModelReadonlyRuleDefs m_readonlyRuleDefs{this};
};
