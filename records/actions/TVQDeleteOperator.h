// Deletes the records of one row or of selected rows, with their subtrees (cascade) or handing
// the row's children and detail records to a surviving neighbour.
#pragma once

#include "TVQDataSourceEvents.h"
#include "TVQDataSourceOperator.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>

class TVQRecordKeyLookup;

class TVQDeleteOperator : public TVQDataSourceOperator
{
public:
    void setCanDeleteEvent(ITVQDataSourceCanDeleteEvent *sink) { m_canDelete = sink; }
    void setCanBatchDeleteEvent(ITVQDataSourceCanBatchDeleteEvent *sink)
    {
        m_canBatchDelete = sink;
    }
    void setBeforeDeleteEvent(ITVQDataSourceBeforeDeleteEvent *sink) { m_beforeDelete = sink; }
    void setAfterDeleteEvent(ITVQDataSourceAfterDeleteEvent *sink) { m_afterDelete = sink; }
    void setQueryForeignKeyValEvent(ITVQDataSourceQueryForeignKeyVal *sink)
    {
        m_queryForeignKey = sink;
    }

    // Check texts: empty when the delete is allowed. The check of one row asks only the data
    // source's rules, so that a header or total row below a deleted row refuses nothing.
    QString deleteCheckText(TVQCustomRowNode *row) const;
    QString deleteRowError(TVQCustomRowNode *row) const { return deleteCheckText(row); }
    QString deleteError(TVQCustomRowNode *row, bool cascade) const;
    // Without allMustPass one passing row is enough; when none passes the first row's refusal
    // is the answer, so that a delete the rules refuse for every row is reported.
    QString deleteRowsError(const TVQCustomRowNodeVector &rows, bool cascade,
                            bool allMustPass) const;
    bool canDeleteRow(TVQCustomRowNode *row, bool cascade) const;
    void checkDeleteRow(TVQCustomRowNode *row, bool cascade) const;
    // The rules' check and the batch event decide; rows the can-delete event refuses are left
    // to the delete, which skips them.
    bool canDeleteRows(const TVQCustomRowNodeVector &rows, bool cascade, bool allMustPass) const;
    void checkDeleteRows(const TVQCustomRowNodeVector &rows, bool cascade, bool allMustPass) const;

    // The before-delete step, inside an edit: without cascade the children and detail records
    // of the rows go to surviving neighbours; with cascade they go with the rows.
    void prepareDelete(TVQCustomRowNode *row, bool cascade);
    void prepareDeleteAll(const TVQCustomRowNodeVector &rows, bool cascade);

    void deleteRow(TVQCustomRowNode *row, bool cascade);
    // After the rules' check of the rows, the rows and (with cascade) the rows below them are
    // deleted in one edit, except those the rules or the can-delete event refuse and, with
    // cascade, the rows above a refused one; when every row is refused nothing happens.
    void deleteRows(const TVQCustomRowNodeVector &rows, bool cascade, bool allMustPass);

private:
    struct Deletion
    {
        TVQCustomRowNodeVector rows;
        QSet<const TVQCustomRowNode *> rowSet;
        QVector<TVQRecord> records;
        // The row each listed record was taken from: the before-delete event is told that row,
        // not whichever row of the data source shows the record too.
        QHash<ITVQRecord *, TVQCustomRowNode *> rowOfRecord;
        // Per receiving row and view, the record last handed to it: the next ones follow it.
        QHash<QPair<const TVQCustomRowNode *, const TVQViewNode *>, TVQRecord> handedOver;
    };

    bool refuses(TVQCustomRowNode *row) const;
    QSet<const TVQCustomRowNode *> keptRows(const TVQCustomRowNodeVector &all, bool cascade) const;
    void addRows(Deletion &deletion, TVQCustomRowNode *row, bool cascade) const;
    static TVQRecord recordAfterRow(const TVQCustomRowNode *row, bool cascade);
    static TVQRecord recordAfterRows(const TVQCustomRowNodeVector &all, const Deletion &deletion);
    void remove(Deletion &deletion, bool cascade);
    TVQCustomRowNode *rowOfRecord(const Deletion &deletion, const TVQRecord &record) const;
    // Hands what the deleted rows hold (children, details) over to the surviving rows.
    void handOverAll(Deletion &deletion);
    void handOver(TVQCustomRowNode *row, Deletion &deletion, TVQRecordKeyLookup &lookup);
    // Moves records handed to the receiver behind its own rows of the view (and behind those
    // handed to it before), keeping their order.
    static void placeAfterOwnRows(const TVQCustomRowNode *receiver, const TVQViewNode *view,
                                  QVector<TVQRecord> records, Deletion &deletion);
    void setForeignKey(TVQCustomRowNode *row, const TVQRecord &detail, const QString &fieldName,
                       const TVQRecord &receiver, const QString &receiverKeyName);

    ITVQDataSourceCanDeleteEvent *m_canDelete = nullptr;
    ITVQDataSourceCanBatchDeleteEvent *m_canBatchDelete = nullptr;
    ITVQDataSourceBeforeDeleteEvent *m_beforeDelete = nullptr;
    ITVQDataSourceAfterDeleteEvent *m_afterDelete = nullptr;
    ITVQDataSourceQueryForeignKeyVal *m_queryForeignKey = nullptr;
};
