// Deletes the current row's record through the delete operator, after an optional confirmation.
#pragma once

#include "TVQDataSourceOperatorAction.h"
#include "TVQDeleteOperator.h"

class TVQDeleteAction : public TVQDataSourceOperatorAction,
                        public ITVQDataSourceCanDeleteEvent,
                        public ITVQDataSourceBeforeDeleteEvent,
                        public ITVQDataSourceAfterDeleteEvent,
                        public ITVQDataSourceQueryForeignKeyVal
{
    Q_OBJECT
public:
    // The engine's code of a record that others still refer to.
    static constexpr int referencedCode = 6005;

    using TVQDataSourceOperatorAction::TVQDataSourceOperatorAction;

    TVQDataSourceOperator *editOperator() const override { return m_operator.get(); }
    bool calcEnabled() override;

    bool cascade = true;
    // Asked with Yes and No before the delete; empty: no question.
    QString confirmText;
    // Shown instead of the engine's message when the record is still referred to.
    QString referencedText;

signals:
    void canDelete(TVQRecord record, bool &can) override;
    void beforeDelete(TVQRecord record, TVQCustomRowNode *row) override;
    void afterDelete(TVQRecord record) override;
    void queryForeignKeyVal(TVQCustomRowNode *row, TVQRecord detail, bool &handled) override;

public slots:
    void executeTarget() override;

private:
    std::unique_ptr<TVQDeleteOperator> makeOperator();

    std::unique_ptr<TVQDeleteOperator> m_operator = makeOperator();
};
