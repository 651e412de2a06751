// Pastes the clipboard's records next to the current row through the paste operator. Before
// each record is inserted, the field values named for the paste are checked against it.
#pragma once

#include "TVQDataSourceOperatorAction.h"
#include "TVQPasteOperator.h"

#include <QPair>
#include <QVector>

class TVQPasteAction : public TVQDataSourceOperatorAction,
                       public ITVQDataSourceCanPasteEvent,
                       public ITVQAfterBuildDataTransferRule,
                       public ITVQBeforePasteFromClipbrdEvent,
                       public ITVQClipbrdAfterInsertEvent,
                       public ITVQMatchRecordEvent
{
    Q_OBJECT
public:
    using TVQDataSourceOperatorAction::TVQDataSourceOperatorAction;

    TVQDataSourceOperator *editOperator() const override { return m_operator.get(); }
    bool calcEnabled() override;

    bool pasteBefore = true;
    // The field that numbers pasted records among their brothers; empty means "_SeqNo".
    QString orderFieldName;
    // (field name, value text) pairs every pasted record must be able to take.
    QVector<QPair<QString, QString>> fieldValues;

signals:
    void canPaste(int format, bool &can) override;
    void afterBuildDataTransferRule(TVQClipbrdRule *rule, TVQModel clipboardModel,
                                    TVQDataTransferRule *transferRule) override;
    void beforePasteFromClipbrd(TVQClipbrdRule *rule, TVQModel clipboardModel,
                                bool &proceed) override;
    void clipbrdAfterInsert(TVQClipbrdRule *rule, TVQRecord record,
                            TVQDataTransferContext *context) override;
    void clipbrdBeforeInsert(TVQClipbrdRule *rule, TVQRecord record,
                             TVQDataTransferContext *context, int &insertIndex, bool &insert);
    void matchRecord(TVQDataTransfer *transfer, TVQClipbrdRule *rule, TVQRecord sourceRecord,
                     TVQTable targetTable, TVQRecord &matchedRecord, bool &match,
                     bool &apply) override;

public slots:
    void executeTarget() override;

public:
    // Makes a paste operator whose sinks point at an owner that answers the paste events; the
    // before-insert event goes to its own receiver.
    template<class Owner>
    static std::unique_ptr<TVQPasteOperator>
    makePasteOperator(Owner *owner, ITVQClipbrdBeforeInsertEvent *beforeInsert)
    {
        auto op = std::make_unique<TVQPasteOperator>();
        op->setCanPasteEvent(owner);
        op->setAfterBuildDataTransferRuleEvent(owner);
        op->setBeforePasteFromClipbrdEvent(owner);
        op->setClipbrdAfterInsertEvent(owner);
        op->setClipbrdBeforeInsertEvent(beforeInsert);
        op->setMatchRecordEvent(owner);
        return op;
    }

private:
    // Checks the field values against the record, then emits clipbrdBeforeInsert.
    class BeforeInsertCheck : public ITVQClipbrdBeforeInsertEvent
    {
    public:
        explicit BeforeInsertCheck(TVQPasteAction *action)
            : m_action(action)
        {}
        void clipbrdBeforeInsert(TVQClipbrdRule *rule, TVQRecord record,
                                 TVQDataTransferContext *context, int &insertIndex,
                                 bool &insert) override;

    private:
        TVQPasteAction *m_action;
    };

    void checkFieldValues(const TVQRecord &record) const;

    BeforeInsertCheck m_beforeInsertCheck{this};
    std::unique_ptr<TVQPasteOperator> m_operator = makePasteOperator(this, &m_beforeInsertCheck);
};
