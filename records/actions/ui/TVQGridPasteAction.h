// Pastes into the view: text on the clipboard goes into the cells from the current cell on,
// records from another copy go next to the current row through the paste operator.
#pragma once

#include "TVQGridOperatorAction.h"
#include "TVQPasteAction.h"
#include "TVQPasteOperator.h"

class TVQGridPasteAction : public TVQGridOperatorAction,
                           public ITVQDataSourceCanPasteEvent,
                           public ITVQAfterBuildDataTransferRule,
                           public ITVQBeforePasteFromClipbrdEvent,
                           public ITVQClipbrdAfterInsertEvent,
                           public ITVQClipbrdBeforeInsertEvent,
                           public ITVQMatchRecordEvent
{
    Q_OBJECT
public:
    using TVQGridOperatorAction::TVQGridOperatorAction;

    TVQDataSourceOperator *editOperator() const override { return m_operator.get(); }
    bool calcEnabled() override;

    bool pasteBefore = true;
    // The field that numbers pasted records among their brothers; empty means "_SeqNo".
    QString orderFieldName;

signals:
    void canPaste(int format, bool &can) override;
    void afterBuildDataTransferRule(TVQClipbrdRule *rule, TVQModel clipboardModel,
                                    TVQDataTransferRule *transferRule) override;
    void beforePasteFromClipbrd(TVQClipbrdRule *rule, TVQModel clipboardModel,
                                bool &proceed) override;
    void clipbrdAfterInsert(TVQClipbrdRule *rule, TVQRecord record,
                            TVQDataTransferContext *context) override;
    void clipbrdBeforeInsert(TVQClipbrdRule *rule, TVQRecord record,
                             TVQDataTransferContext *context, int &insertIndex,
                             bool &insert) override;
    void matchRecord(TVQDataTransfer *transfer, TVQClipbrdRule *rule, TVQRecord sourceRecord,
                     TVQTable targetTable, TVQRecord &matchedRecord, bool &match,
                     bool &apply) override;

public slots:
    void executeTarget() override;

private:
    TVQCustomRowNode *currentRow() const;
    std::unique_ptr<TVQPasteOperator> makeOperator();

    std::unique_ptr<TVQPasteOperator> m_operator = makeOperator();
};
