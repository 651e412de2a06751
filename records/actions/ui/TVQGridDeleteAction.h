// Deletes the records of the rows selected in the view through the delete operator. The
// action's enabled expression also decides, record by record, which records may go.
#pragma once

#include "TVQDeleteOperator.h"
#include "TVQGridOperatorAction.h"

class TVQGridDeleteAction : public TVQGridOperatorAction,
                            public ITVQDataSourceCanBatchDeleteEvent,
                            public ITVQDataSourceBeforeDeleteEvent,
                            public ITVQDataSourceAfterDeleteEvent,
                            public ITVQDataSourceQueryForeignKeyVal
{
    Q_OBJECT
public:
    using TVQGridOperatorAction::TVQGridOperatorAction;

    TVQDataSourceOperator *editOperator() const override { return m_operator.get(); }
    bool calcEnabled() override;

    bool cascade = true;
    bool allMustPass = false;
    // Asked with Yes and No before the delete; empty: no question.
    QString confirmText;

signals:
    void canDelete(TVQRecord record, bool &can);
    void canBatchDelete(TVQCustomRowNodeVector rowNodeArray, bool &can) override;
    void beforeDelete(TVQRecord record, TVQCustomRowNode *row) override;
    void afterDelete(TVQRecord record) override;
    void queryForeignKeyVal(TVQCustomRowNode *row, TVQRecord detail, bool &handled) override;

public slots:
    void executeTarget() override;

private:
    // The enabled expression on the record the operator is about to delete, then the signal.
    class RecordCheck : public ITVQDataSourceCanDeleteEvent
    {
    public:
        explicit RecordCheck(TVQGridDeleteAction *action)
            : m_action(action)
        {}
        void canDelete(TVQRecord record, bool &can) override;

    private:
        TVQGridDeleteAction *m_action;
    };

    std::unique_ptr<TVQDeleteOperator> makeOperator();

    RecordCheck m_recordCheck{this};
    std::unique_ptr<TVQDeleteOperator> m_operator = makeOperator();
};
