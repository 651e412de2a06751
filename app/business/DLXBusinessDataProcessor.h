// Keeps an open project's business records consistent with its model revisions: removes what a
// revision brought and fills the rebar summary. Reports progress and failures through the
// central processing unit's observer interface.
#pragma once

#include "TVQDatabase.h"
#include "TVQModel.h"

#include <QString>

#include <vector>

class DLXProgressTicker;
class DLXProject;
class IDLXBizObserver;
class TVQTable;

// One rebar row as the rebar summary needs it.
struct RebarSummaryBar
{
    quint64 edoId = 0;
    QString levelName;
    double diameter = 0;
    qint32 jointCount = 0;
    qint32 type = 0;
    qint32 barClass = 0;
    qint32 jointType = 0;
    double totalWeight = 0;
};

class DLXBusinessDataProcessor
{
public:
    DLXBusinessDataProcessor(DLXProject *project, IDLXBizObserver *observer);

    // Carries the matched quantity-item links of the previous revision's elements and filter
    // conditions over to their counterparts of the revision (same key), re-matches the links
    // of every record that got none, then removes the previous revision (when not 0).
    void relinkRevision(quint64 revisionId, quint64 previousRevisionId);
    // The carry-over and matching for one pair of item and link tables; budgetFileId 0 places
    // no restriction on the quantity items matched. The passes move the progress given.
    void relinkRecords(const TVQTable &items, const TVQTable &links, const QString &linkField,
                       quint64 revisionId, quint64 previousRevisionId, quint64 budgetFileId,
                       DLXProgressTicker *progress = nullptr);
    // Recomputes the mark of the contract of a cost record (by its object id).
    void updateContractMark(quint64 contractCostObjectId);
    // Detaches every link of the table from the quantity item.
    void unlinkQuantityItem(const TVQTable &links, quint64 bqItemId);

    // Deletes everything the revision brought, and every row that refers to it, in one edit
    // bracket: all of it or, on any failure, nothing.
    void removeRevision(quint64 revisionId);

    // Writes each summary item's rows for the EDOs of the revision (0: all revisions) from the
    // rebar rows; an item's earlier rows for those EDOs are replaced, never added to.
    void buildRebarSummary(const std::vector<RebarSummaryBar> &bars, quint64 revisionId);
    // Builds the summary again from the rebar details of every rebar EDO of the project.
    void rebuildRebarSummary();

private:
    // The records relinkRecords reads for a pair of tables.
    int relinkPassCount(const TVQTable &items, const TVQTable &links) const;

    DLXProject *m_project;
    IDLXBizObserver *m_observer;
    TVQModel m_model;
    TVQDatabase m_database;
};
