// Pastes the clipboard's records into the view of a row: top records of the paste go next to
// the row (before or after it, in their order), their details and children follow them.
#pragma once

#include "TVQClipbrdExecuter.h"
#include "TVQDataSourceEvents.h"
#include "TVQDataSourceOperator.h"

#include <memory>

class TVQPasteOperator : public TVQDataSourceOperator, public ITVQClipbrdExecuteInsertEvent
{
public:
    TVQPasteOperator();
    ~TVQPasteOperator() override;

    TVQClipbrdExecuter &executer() const { return *m_executer; }
    void setCanPasteEvent(ITVQDataSourceCanPasteEvent *sink) { m_canPaste = sink; }
    void setBeforeInsertEvent(ITVQDataSourceBeforeInsertEvent *sink) { m_beforeInsert = sink; }
    void setAfterInsertEvent(ITVQDataSourceAfterInsertEvent *sink) { m_afterInsert = sink; }

    // The view a paste onto the row goes to: the row's own, else its first accepted detail
    // view, else its master view; empty when none is accepted.
    TVQView pasteTargetView(TVQCustomRowNode *row) const;
    QString pasteError(TVQCustomRowNode *row) const;
    bool canPaste(TVQCustomRowNode *row) const;
    void checkPaste(TVQCustomRowNode *row) const;

    // One edit: a paste that fails (bad clipboard data, a transfer error) leaves no record.
    void paste(TVQCustomRowNode *row, bool before);

    void executeInsert(TVQClipbrdRule *rule, TVQRecord record, TVQDataTransferContext *context,
                       bool &handled) override;

private:
    struct Context
    {
        TVQView targetView;
        TVQRecord anchor;
        bool before = false;
        QString parentKeyName;
    };

    bool accepts(TVQCustomRowNode *row, const TVQViewNode *node) const;

    std::unique_ptr<TVQClipbrdExecuter> m_executer;
    Context m_context;
    ITVQDataSourceCanPasteEvent *m_canPaste = nullptr;
    ITVQDataSourceBeforeInsertEvent *m_beforeInsert = nullptr;
    ITVQDataSourceAfterInsertEvent *m_afterInsert = nullptr;
};
