// The tables of a clipboard rule: which records of a table a copy takes, how its master-link
// fields are named and in which mode a paste writes them.
#pragma once

#include "TVQClipbrdField.h"
#include "TVQItemList.h"
#include "TVQModel.h"
#include "TVQTableSchema.h"

#include <QString>
#include <QStringList>
#include <memory>

class TVQClipbrdTables;

class TVQClipbrdTable
{
public:
    explicit TVQClipbrdTable(TVQClipbrdTables *owner);
    virtual ~TVQClipbrdTable();

    TVQClipbrdTables *owner() const { return m_owner; }
    QString databaseName() const { return m_databaseName; }
    void setDatabaseName(const QString &name) { m_databaseName = name.trimmed(); }
    QString tableName() const { return m_tableName; }
    void setTableName(const QString &name) { m_tableName = name.trimmed(); }
    QStringList filterByMasterFieldNames() const { return m_filterByMasterFieldNames; }
    void setFilterByMasterFieldNames(const QStringList &names)
    {
        m_filterByMasterFieldNames = names;
    }
    QStringList filterMasterFieldNames() const { return m_filterMasterFieldNames; }
    void setFilterMasterFieldNames(const QStringList &names) { m_filterMasterFieldNames = names; }
    QString filterByMasterFieldNamesText() const;
    void setFilterByMasterFieldNamesText(const QString &text);
    QString filterMasterFieldNamesText() const;
    void setFilterMasterFieldNamesText(const QString &text);
    const TVQTableSchema &tableSchema() const { return m_tableSchema; }
    TVQClipbrdFields *fields() const { return m_fields.get(); }
    int transferMode() const { return m_transferMode; }
    void setTransferMode(int mode) { m_transferMode = mode; }
    QString filter() const { return m_filter; }
    void setFilter(const QString &filter) { m_filter = filter.trimmed(); }
    bool ignoreDetailRecordWhenOverride() const { return m_ignoreDetailRecordWhenOverride; }
    void setIgnoreDetailRecordWhenOverride(bool value) { m_ignoreDetailRecordWhenOverride = value; }
    qint64 builderMark() const { return m_builderMark; }
    void setBuilderMark(qint64 mark) { m_builderMark = mark; }
    QString listSeparator() const { return m_listSeparator; }

    // Resolves the table and its fields in the model; throws on a name that does not resolve.
    void bind(const TVQModel &model);

private:
    QStringList splitList(const QString &text) const;

    TVQClipbrdTables *m_owner;
    QString m_databaseName;
    QString m_tableName;
    QStringList m_filterByMasterFieldNames;
    QStringList m_filterMasterFieldNames;
    TVQTableSchema m_tableSchema;
    std::unique_ptr<TVQClipbrdFields> m_fields;
    int m_transferMode = 0;
    QString m_filter;
    bool m_ignoreDetailRecordWhenOverride = false;
    qint64 m_builderMark = 0;
    QString m_listSeparator = QStringLiteral(",");
};

class TVQClipbrdTables : public TVQItemList<TVQClipbrdTable>
{
public:
    virtual ~TVQClipbrdTables() = default;

    TVQClipbrdTable *item(int index) const;
    // Before the item at the index; a negative index or count appends.
    TVQClipbrdTable *add(int index);
    TVQClipbrdTable *find(const QString &databaseName, const QString &tableName) const;
    // Binds every table; a list without tables has no main table and fails.
    void prepare(const TVQModel &model);
};
