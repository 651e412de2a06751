// Copies records selected by a clipboard rule out of a model onto the system clipboard (or a
// device), and pastes them into another model through a data transfer. The payload is the
// clipboard model's self-delimiting stream block followed by the rule's XML.
#pragma once

#include "TVQClipbrdEvents.h"
#include "TVQDataTransfer.h"
#include "TVQDataTransferEvents.h"
#include "TVQRecordList.h"

#include <QString>

class QIODevice;

class TVQClipbrdExecuter : public ITVQDataTransferMatchRecordEvent,
                           public ITVQDataTransferBeforeInsertEvent,
                           public ITVQDataTransferAfterInsertEvent,
                           public ITVQDataTransferExecuteInsertEvent
{
public:
    TVQClipbrdExecuter();
    ~TVQClipbrdExecuter() override;
    TVQClipbrdExecuter(const TVQClipbrdExecuter &) = delete;
    TVQClipbrdExecuter &operator=(const TVQClipbrdExecuter &) = delete;

    void setQueryClipbrdFmtStrHandler(ITVQQueryClipbrdFmtStrEvent *h) { m_queryFmtStr = h; }
    void setBeforeCopyToClipbrdHandler(ITVQBeforeCopyToClipbrdEvent *h) { m_beforeCopy = h; }
    void setClipbrdBeforeInsertHandler(ITVQClipbrdBeforeInsertEvent *h) { m_beforeInsert = h; }
    void setClipbrdAfterInsertHandler(ITVQClipbrdAfterInsertEvent *h) { m_afterInsert = h; }
    void setBeforePasteFromClipbrdHandler(ITVQBeforePasteFromClipbrdEvent *h) { m_beforePaste = h; }
    void setMatchRecordHandler(ITVQMatchRecordEvent *h) { m_matchRecord = h; }
    void setClipbrdExecuteInsertHandler(ITVQClipbrdExecuteInsertEvent *h) { m_executeInsert = h; }
    void setAfterBuildDataTransferRuleHandler(ITVQAfterBuildDataTransferRule *h)
    {
        m_afterBuild = h;
    }

    // Without a device the payload goes to the system clipboard, which is left unchanged when
    // the copy fails.
    void copy(int format, const QString &filter, const TVQModel &model, TVQClipbrdRule *rule,
              QIODevice *device = nullptr);
    void copyRecord(int format, const TVQRecord &record, TVQClipbrdRule *rule,
                    QIODevice *device = nullptr);
    // An empty list is refused with "No Record Selected; Unable to Copy".
    void copyRecords(int format, const TVQRecordList &records, TVQClipbrdRule *rule,
                     QIODevice *device = nullptr);
    // Pasted records of the table land at insertIndex, insertIndex + 1, ... (-1: where the
    // transfer puts them). A table outside any database pastes nothing. A payload that is not
    // a clipboard model and rule raises "Invalid Clipboard Data".
    void paste(int format, const TVQTable &table, int insertIndex, QIODevice *device = nullptr);

    bool queryFormatName(int format, const QString &databaseName, const QString &tableName);
    // False for a table outside any database.
    bool queryTableFormatName(int format, const TVQTable &table);

    // The key filter of a copy: "[Key] = value" or "[Key] in [v1,v2]", values as literals.
    static QString keyFilter(const TVQTableSchema &schema, const QVector<QVariant> &keys);

    void matchRecord(TVQRecord sourceRecord, TVQTable targetTable, TVQRecord &matchedRecord,
                     bool &match, bool &apply) override;
    void beforeInsert(TVQRecord targetRecord, TVQDataTransferContext context, int &insertIndex,
                      bool &insert) override;
    void afterInsert(TVQRecord targetRecord, TVQDataTransferContext context) override;
    void executeInsert(TVQRecord targetRecord, TVQDataTransferContext context,
                       bool &handled) override;

private:
    void announceFormatName(int format, QString name);
    void writePayload(const TVQModel &clipboardModel, const TVQClipbrdRule &rule,
                      QIODevice *device);
    void readPayload(QIODevice *device, TVQModel &clipboardModel, TVQClipbrdRule &rule);
    void transferInto(const TVQModel &clipboardModel, TVQClipbrdRule &rule, const TVQTable &table);

    TVQTable m_pasteTable;
    int m_nextInsertIndex = -1;
    TVQClipbrdRule *m_currentRule = nullptr;
    TVQTable m_executeInsertTable;
    TVQDataTransfer m_transfer;

    ITVQQueryClipbrdFmtStrEvent *m_queryFmtStr = nullptr;
    ITVQBeforeCopyToClipbrdEvent *m_beforeCopy = nullptr;
    ITVQClipbrdBeforeInsertEvent *m_beforeInsert = nullptr;
    ITVQClipbrdAfterInsertEvent *m_afterInsert = nullptr;
    ITVQBeforePasteFromClipbrdEvent *m_beforePaste = nullptr;
    ITVQMatchRecordEvent *m_matchRecord = nullptr;
    ITVQClipbrdExecuteInsertEvent *m_executeInsert = nullptr;
    ITVQAfterBuildDataTransferRule *m_afterBuild = nullptr;
};
