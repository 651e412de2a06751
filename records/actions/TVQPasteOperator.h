// Pastes the clipboard's records at a row through the insert operator: top records of the paste
// are placed as an insert at the row places a record (before or after it, in their order, with
// order numbers); records under another pasted record are appended, the tree keeps them there.
#pragma once

#include "TVQClipbrdExecuter.h"
#include "TVQDataSourceEvents.h"
#include "TVQInsertOperator.h"

#include <memory>

class TVQPasteOperator : public TVQInsertOperator, public ITVQClipbrdExecuteInsertEvent
{
public:
    TVQPasteOperator();
    ~TVQPasteOperator() override;

    void setCanPasteEvent(ITVQDataSourceCanPasteEvent *sink) { m_canPaste = sink; }
    // The paste events are the executer's: these hand their sinks to it.
    void setAfterBuildDataTransferRuleEvent(ITVQAfterBuildDataTransferRule *sink)
    {
        m_executer->setAfterBuildDataTransferRuleHandler(sink);
    }
    void setBeforePasteFromClipbrdEvent(ITVQBeforePasteFromClipbrdEvent *sink)
    {
        m_executer->setBeforePasteFromClipbrdHandler(sink);
    }
    void setClipbrdAfterInsertEvent(ITVQClipbrdAfterInsertEvent *sink)
    {
        m_executer->setClipbrdAfterInsertHandler(sink);
    }
    void setClipbrdBeforeInsertEvent(ITVQClipbrdBeforeInsertEvent *sink)
    {
        m_executer->setClipbrdBeforeInsertHandler(sink);
    }
    void setMatchRecordEvent(ITVQMatchRecordEvent *sink)
    {
        m_executer->setMatchRecordHandler(sink);
    }

    // The view a paste onto the row goes to: the row's own, else its first accepted detail
    // view, else its master view; empty when none is accepted.
    TVQView pasteTargetView(TVQCustomRowNode *row) const;
    QString pasteError(TVQCustomRowNode *row) const;
    bool canPaste(TVQCustomRowNode *row) const;
    void checkPaste(TVQCustomRowNode *row) const;

    // One edit: a paste that fails (bad clipboard data, a refused insert, a transfer error)
    // leaves no record. An empty order field name means "_SeqNo".
    void paste(TVQCustomRowNode *row, bool before, const QString &orderFieldName = QString());

    void executeInsert(TVQClipbrdRule *rule, TVQRecord record, TVQDataTransferContext *context,
                       bool &handled) override;

private:
    struct Context
    {
        TVQView targetView;
        TVQCustomRowNode *row = nullptr;
        TVQRecord anchor;
        bool before = false;
        int parentKeyIndex = -1;
        QString orderFieldName;
    };

    bool accepts(TVQCustomRowNode *row, const TVQViewNode *node) const;
    TVQCustomRowNode *parentOfPastedRows() const;

    std::unique_ptr<TVQClipbrdExecuter> m_executer;
    Context m_context;
    ITVQDataSourceCanPasteEvent *m_canPaste = nullptr;
};
