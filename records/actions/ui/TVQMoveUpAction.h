// Moves the current row up through the move-up operator.
#pragma once

#include "TVQMoveAction.h"
#include "TVQMoveUpOperator.h"

// Adds the move-up operator and its permission signal to the shared move options.
class TVQMoveUpAction : public TVQMoveAction, public ITVQDataSourceCanMoveUpEvent
{
    Q_OBJECT
public:
    using TVQMoveAction::TVQMoveAction;

    TVQDataSourceOperator *editOperator() const override { return m_operator.get(); }
    bool calcEnabled() override;

signals:
    // The operator calls this as an interface method; receivers change the answer through can
    // before the call returns.
    void canMoveUp(TVQCustomRowNode *row, bool &can) override;

public slots:
    void executeTarget() override;

private:
    std::unique_ptr<TVQMoveUpOperator> makeOperator();

    std::unique_ptr<TVQMoveUpOperator> m_operator = makeOperator();
};
