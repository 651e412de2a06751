// The source and target table lists of a transfer rule. Removing a table also removes the table
// rules that read from it (source) or write to it (target).
#pragma once

#include "TVQItemList.h"
#include "TVQTransferTable.h"

#include <memory>

class TVQDataTransferRule;

class TVQTransferTables : protected TVQItemList<TVQTransferTable>
{
public:
    explicit TVQTransferTables(TVQDataTransferRule *owner);
    virtual ~TVQTransferTables();
    virtual void prepare(const TVQModel &model) = 0;
    // Also removes the table rules that read from or write to the table.
    virtual void removeTable(int index);
    // A new table of this list's kind with this list as owner, not inserted: the caller owns it.
    virtual std::unique_ptr<TVQTransferTable> createTable() = 0;

    TVQDataTransferRule *owner() const { return m_owner; }
    const TVQModel &model() const { return m_model; }
    using TVQItemList::count;
    int indexOf(const TVQTransferTable *table) const { return TVQItemList::indexOf(table); }
    TVQTransferTable *tableAt(int index) const { return TVQItemList::at(index); }
    TVQTransferTable *insertTable(int index) { return insertItem(index, createTable()); }
    void clear() { TVQItemList::clear(); }

protected:
    // The look-ups both lists share; each list answers them with its own table kind.
    TVQTransferTable *tableBySchema(const TVQTableSchema &schema) const;
    TVQTransferTable *tableByName(const QString &databaseName, const QString &tableName) const;

    TVQDataTransferRule *m_owner;
    TVQModel m_model;
};

class TVQSourceTables : public TVQTransferTables
{
public:
    using TVQTransferTables::TVQTransferTables;
    void prepare(const TVQModel &model) override;
    std::unique_ptr<TVQTransferTable> createTable() override;

    TVQSourceTable *at(int index) const { return static_cast<TVQSourceTable *>(tableAt(index)); }
    TVQSourceTable *insertTable(int index)
    {
        return static_cast<TVQSourceTable *>(TVQTransferTables::insertTable(index));
    }
    TVQSourceTable *findTableBySchema(const TVQTableSchema &schema) const
    {
        return static_cast<TVQSourceTable *>(tableBySchema(schema));
    }
    TVQSourceTable *findTable(const QString &databaseName, const QString &tableName) const
    {
        return static_cast<TVQSourceTable *>(tableByName(databaseName, tableName));
    }
};

class TVQTargetTables : public TVQTransferTables
{
public:
    using TVQTransferTables::TVQTransferTables;
    void prepare(const TVQModel &model) override;
    std::unique_ptr<TVQTransferTable> createTable() override;

    TVQTargetTable *at(int index) const { return static_cast<TVQTargetTable *>(tableAt(index)); }
    TVQTargetTable *insertTable(int index)
    {
        return static_cast<TVQTargetTable *>(TVQTransferTables::insertTable(index));
    }
    virtual TVQTargetTable *findTableBySchema(const TVQTableSchema &schema) const
    {
        return static_cast<TVQTargetTable *>(tableBySchema(schema));
    }
    virtual TVQTargetTable *findTable(const QString &databaseName, const QString &tableName) const
    {
        return static_cast<TVQTargetTable *>(tableByName(databaseName, tableName));
    }

private:
    void sortByDependency();
    void markMasters();
};
